#pragma once
// The copy-to picker and the twin picker of the workstation's room window over the
// model: the station's picker rules (roomwindows/room_pickers_rules.h) fed with the
// workstation's rooms, and the requests the copy-to picker sends, 22 rooms a request.

#include <QList>

#include <array>
#include <cstdint>
#include <vector>

#include "roomwindows/room_pickers_rules.h"
#include "workstation/ws_room.h"
#include "wsserver/wire/wire_sizes.h"

namespace zento::ws {

// What the pickers know of a room of the model.
TPicker_Room Picker_Room_Of(const TRoom& room);

// The values a copy-to mode hands on.
struct TCopy_To_Values {
  int Mode = Copy_Facilities;
  bool Wheelchair = false;             // mode 1: flag 21
  std::array<bool, 8> Facilities{};    // mode 1: flags 1..8
  int Capacity = 1;                    // mode 1: 1..4 sets flag 9..12
  int32_t Floor = 0;                   // mode 2
  bool Pms_Flag = false;               // mode 3
  double Temp_Offset = 0;              // mode 4
  int Slot = 1;                        // mode 5: the key slot 1..7
};

// The items of the copy-to picker for the source room, from the model.
QList<TCopy_To_Item> Copy_To_CS_Items(const TRoom& source, const TCopy_To_Values& values);
// The facility word of mode 1.
int32_t Copy_Facility_Word(const TCopy_To_Values& values);
// The requests of a copy-to mode for the chosen rooms: 22 rooms a request.
constexpr int Copy_To_Batch_Rooms = 22;
std::vector<TReq_Bytes> Copy_To_Requests(const TRoom& source, const TCopy_To_Values& values,
                                         const std::vector<int32_t>& rooms);

// The twin picker's candidates for the open room; no_sharers: the open room has no
// sharers list (rented rooms with sharers may then be listed).
QList<TPicker_Room> Twin_CS_Candidates(const TRoom& open, bool no_sharers);

}  // namespace zento::ws
