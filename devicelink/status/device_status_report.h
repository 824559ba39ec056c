#pragma once
// The status report (command 101) of a special device (automation controller, parking,
// main door, access points 1..4, shop): the device's readers, alarms, relays and
// input-triggered outputs brought up to date in its record, the door opened for a staff
// member's network key that may enter, and the device's events recorded.
//
// Runs on the device's connection thread. The live fields are changed under the
// record's live lock and the outputs under Outputs_Lock(); the main thread is reached
// (Synchronize) only for a report whose reader events need texts made from room, guest
// and staff records, or whose alarm decision needs the automation controller's alarm
// switches (SET_FLAGS), so a report that changes nothing never reaches it.

#include <cstdint>

namespace zento {

class TClient_Link;

// The bits of a special device's change mask (the special-devices grid's columns).
enum : uint32_t {
  DEVICE_CHANGED_IN = 1u << 1,             // internal reader
  DEVICE_CHANGED_OUT = 1u << 2,            // external reader, door input and door relay
  DEVICE_CHANGED_BALCONY_STATE = 1u << 3,  // parking and main door: balcony contact
  DEVICE_CHANGED_DOOR_INPUT = 1u << 4,     // parking and main door: door input
  DEVICE_CHANGED_BALCONY_ALARM = 1u << 5,
  DEVICE_CHANGED_BATH_ALARM = 1u << 6,
  DEVICE_CHANGED_POWER = 1u << 7,
  DEVICE_CHANGED_RADAR = 1u << 8,
  DEVICE_CHANGED_FIRE = 1u << 9,
  DEVICE_CHANGED_AIRC_RELAY = 1u << 10,
  DEVICE_CHANGED_LIGHTS_RELAY = 1u << 11,
  DEVICE_CHANGED_TEMPER = 1u << 13,        // set by the frame reader
};

// SET_FLAGS of an automation controller: the alarms it does not raise.
enum : int32_t {
  SET_FLAGS_NO_FIRE = 2,
  SET_FLAGS_NO_BATH = 4,
  SET_FLAGS_NO_RADAR = 8,
  SET_FLAGS_NO_BALCONY = 16,
};

// Handles the link's current packet for its device (kinds 2..9) and gives the change
// mask; 0 without a room.
uint32_t DO_MONITOR_DEVICE(TClient_Link& link);

}  // namespace zento
