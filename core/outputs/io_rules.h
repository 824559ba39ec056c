#pragma once
// The rules that start and stop outputs from what happens in a room: key outputs
// (kind 5) that follow a card in a reader, of the room's own controller or of the
// automation controllers linked to the room, and multi-condition outputs (kind 8) of
// automation controllers that count the linked rooms meeting each of their conditions.
//
// They set run states only (core/outputs/io_channel.h); the output logic switches the physical
// outputs from them. "Now" is Get_Tick_Count(). The room routines run on the room's
// connection thread; Refresh_Device_Key_IO and Recount_Device_Multi_IO on the main
// thread. Each holds Outputs_Lock() and takes one record's live lock at a time, so the
// caller must hold no live lock. No room (or controller) does nothing.

#include <cstdint>

namespace zento {

struct TRoom;
struct TRoomLive;

// --- the room's own key outputs (never of a card encoder; on an automation controller
// the outputs that follow its linked rooms are left alone)

// A key entered the internal reader: each idle key output started by that reader
// (key kind 0 or 2) that has a key delay is switched on.
void Start_Inside_Key_IOs(TRoom* room);
// The same for the external reader (key kind 1 or 2).
void Start_Outside_Key_IOs(TRoom* room);
// A reader emptied: each running key output whose reader is now empty stops, timed
// (state 3) when it has a key delay, else at once. Key kind 3 outputs, and on an
// automation controller the outputs running on their timer, are left alone.
void Stop_Key_IOs_When_Empty(TRoom* room);

// --- outputs of the automation controllers linked to the room (nothing for a card
// encoder or an automation controller itself)

// Somebody of `kind` (the room's new INSIDE_KIND) entered: each linked key output that
// follows its rooms starts (timed when it runs on its timer), remembering the kind.
void Start_Linked_Key_IOs(TRoom* room, uint8_t kind);
// The room emptied: each linked key output that follows its rooms, is not on its timer
// and is not off becomes timed when none of its linked rooms has anybody inside.
void Stop_Linked_Key_IOs(TRoom* room);
// Condition n (1..6) came on in the room: each linked multi-condition output selecting
// it counts one room more and starts (or begins its pre-wait).
void Linked_Multi_IO_Input_On(TRoom* room, int n);
// Condition n went off: each such output counts one room less; at 0 a waiting output
// goes back off, and a running one becomes timed once none of its conditions counts a
// room. Every linked output is visited, whatever an earlier one did.
void Linked_Multi_IO_Input_Off(TRoom* room, int n);

// --- an automation controller's output n (1..9) recomputed from all its linked rooms
// (only for an automation controller)

void Refresh_Device_Key_IO(TRoom* controller, int n);
void Recount_Device_Multi_IO(TRoom* controller, int n);

// Whether a linked room of device kind `kind` with these live values meets condition
// n (1..6).
bool Multi_IO_Condition_Met(const TRoomLive& live, int16_t kind, int n);

}  // namespace zento
