#pragma once
// Run states of a room's or device's outputs that its status reports set directly (the
// key, multi-condition and thermostat outputs follow their own rules, core/outputs/io_rules.h).
// Each takes Outputs_Lock() and then one record's live lock at a time: call them on the
// connection thread holding no live lock. Nothing for no room.

#include <cstdint>

namespace zento {

struct TRoom;

// Output kinds that the status reports drive by number.
enum : uint8_t {
  IO_KIND_PAY_TV = 2,     // on again when the guest leaves
  IO_KIND_INPUTS = 6,     // follows the alarm inputs
  IO_KIND_MAGNETIC = 7,   // follows the mini bar or the guest's exit (IO_MAG_KIND)
};

// IO_MAG_KIND of a kind 7 output.
enum : uint8_t {
  IO_MAG_CUSTOMER_EXIT = 1,
  IO_MAG_MINI_BAR = 2,
  IO_MAG_BOTH = 3,
};

// Each of the room's outputs of that kind goes off: after its key delay (run state 3,
// the tick stamped) when it has one, else at once (run state 0).
void Release_Outputs_Of_Kind(TRoom* room, uint8_t io_kind);

// The guest left the room: its pay-TV outputs (kind 2) and, of the automation outputs
// linked to it, those of kind 7 that follow the guest's exit (IO_MAG_KIND 1 or 3) go on
// (run state 2).
void Start_Customer_Exit_Outputs(TRoom* room);

}  // namespace zento
