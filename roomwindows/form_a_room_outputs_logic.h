#pragma once
// The station's side of the room window's output sheets: the stored rule of an output as
// the sheets read it, the block the edit layer applies from a sheet on Save, an output
// switched by hand (its rule becomes manual at once and the module is sent the state),
// and the copy of the room's rules to the rooms of the group sheet. What the sheets
// decide is room_outputs_rules.h's. Main thread.

#include <QList>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/edits/edit_caller.h"
#include "core/edits/room_image.h"
#include "core/outputs/io_want.h"
#include "roomwindows/room_outputs_rules.h"

namespace zento {

struct TIO_Channel;
struct TRoom;

// What the output sheets reach of the station around them (its adapter fills them).
struct TRoom_Outputs_Station {
  // Sends the wanted states to the room's module, even when unchanged, never to a room
  // without a connection.
  std::function<void(TRoom* room, const TIO_States& states)> Send_IO_States;
};
extern TRoom_Outputs_Station Room_Outputs_Station;

// The stored rule of an output (read under Outputs_Lock by the caller).
TOutput_Fields Output_Fields_Of(const TIO_Channel& io);
// The block Apply_Room_Edit writes back from a saved sheet.
TRoom_Output_Block Output_Block_Of_Save(const TOutput_Fields& fields);

// An output of the room switched on or off by hand: nothing for a room without a
// connection (false); otherwise its rule becomes manual at once and the module is sent
// the state of that output ("keep" for the others).
bool Switch_Room_Output(TRoom& room, int n, bool on);

// An output of kind 9 (the outputs of associated rooms) has no radio and is saved as
// manual: the room's debug line says so once per room.
void Log_Kind_9_Saved(const TRoom& room, const std::array<uint8_t, 9>& kinds_at_open,
                      const std::array<TOutput_Sheet, 9>& sheets);

// The rooms of the group list: every ordinary room (kind 0) of the live list, sorted.
struct TGroup_Room {
  int32_t AA = 0;
  int32_t Number = 0;
  QString Text;        // its number text
  bool Is_Virtual = false;
};
QList<TGroup_Room> Group_Rooms();

// The rules of source copied to the targets (every group room but source when to_all),
// with the window's switch positions for the outputs that become manual; each target is
// saved and its module sent its states.
TEdit_Result Copy_Room_Outputs(const TRoom& source, const std::vector<int32_t>& targets, bool to_all,
                               const std::array<bool, 9>& switches);

// The caller of the room window's edits, whose output states go to the modules.
TEdit_Caller Room_Outputs_Caller();

}  // namespace zento
