#pragma once
// The station's side of the pickers: the plain facts of its live records for the rules
// of room_pickers_rules.h, the copy of one setting to one listed room through the edit
// layer (core/edits/room_list_edits.h), and the member list made from the ticked AAs.
// Main thread.

#include <QList>

#include <array>
#include <cstdint>
#include <memory>

#include "core/edits/edit_caller.h"
#include "roomwindows/room_pickers_rules.h"

namespace zento {

struct TRoom;

// What the pickers know of the record.
TPicker_Room Picker_Room_Of(const TRoom& room);
// Of every record of the list of all rooms and devices, in its order.
QList<TPicker_Room> Picker_Rooms();
// The AAs of the share list of the room's key slot 1..7 (empty without one).
QList<int32_t> Slot_Share_List(const TRoom& room, int slot);

// The setting the apply group copies.
struct TCopy_To_Values {
  int Mode = Copy_Facilities;
  // Mode 1: Kitchen_Has, AirC_Has, MinBar_Has, TV_Has, SuitBed, AddBed, TwoBeds,
  // DoubleBed (flags 1..8), AmeaAccess (flag 21), and the room category 1..4 (another
  // value leaves each room's category).
  std::array<bool, 8> Facilities{};
  bool Amea_Access = false;
  int Category = 0;
  int32_t Floor = 0;        // mode 2
  bool Pms_Flag = false;    // mode 3
  double Temp_Offset = 0;   // mode 4
};

// The FAC1 word mode 1 copies.
int32_t Copy_To_Facility_Word(const TCopy_To_Values& values);

// Copies the setting to the room of the AA (never the source; an AA of no room is
// skipped); mode 3 also to the room's suite twin unless that is the source. Each changed
// room is saved and announced (room-changed, mask 1). The station's own window: no rights
// are checked here.
TEdit_Result Copy_To_Room(const TCopy_To_Values& values, const TRoom* source, int32_t aa);

// The edits of the room window's pickers: the station's, with this computer's name.
TEdit_Caller Room_Window_Caller();

// The member list of the AAs: none when aas is none or empty (target freed); otherwise
// target (made when none, emptied otherwise) gets the live record of every AA found in
// the list of all rooms and devices, in order.
void Rooms_From_AA_List(const QList<int32_t>* aas, std::unique_ptr<QList<TRoom*>>& target);

}  // namespace zento
