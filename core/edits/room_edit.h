#pragma once
// Apply_Room_Edit: what the room window's Save and a workstation's room upload both do to
// a room. The room takes the window's fields: its tenant (a check-in or check-out with
// its events, the vacating of its PMS guests, keys and dates), number, floor, dates, key
// flags, temperature offset, note, the rules of its nine outputs, its wake-up call, its
// suite twin, its family and the hotel's high-temperature alarm settings; the other PMS
// interfaces hear of the tenant change; then the room is saved and announced.
//
// A workstation's edit needs the edit right of the room's kind, and the open room window
// hears that its room changed. Main thread.

#include <QString>

#include <cstdint>

#include "core/edits/edit_caller.h"
#include "core/edits/room_image.h"

namespace zento {

struct TRoom;
struct TIO_Channel;

// The room window's fields; the room is Room_AA, the wanted suite twin Twin_AA.
using TRoom_Edit = TRoom_Image;

// The mask a saved room is announced with: its names and the status bit 16; a room
// whose virtual flag changed is announced with every bit (GRID1_DRAW_ALL).
constexpr uint32_t Edited_Room_Changes = 0x10001;

TEdit_Result Apply_Room_Edit(const TRoom_Edit& edit, const TEdit_Caller& caller);

// The last step of a room edit: the room saved with its nine outputs and announced;
// a room that became virtual is clean. was_virtual: the virtual flag before the edit.
TEdit_Result Save_Edited_Room(TRoom* room, bool was_virtual);

// The block of an output as its sheet shows it: what Apply_Room_Edit writes back from it
// gives the output its rule again (kind, key kind, times, limits, flags, countdowns,
// follow-me). A pre-run wait or run of seconds that are no whole minutes is shown in
// whole minutes.
TRoom_Output_Block Output_Block_Of(const TIO_Channel& io);

// The text of a renaming event: "old number: " in the language, and the old number.
QString Old_Number_Text(const TRoom& room, int language);

}  // namespace zento
