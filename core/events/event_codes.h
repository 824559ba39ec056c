#pragma once
// The event codes 1..69: for each, its events-list image, its event group (a bit of the
// GS_SHOW masks of the installation, the operators and the e-mail recipients) and
// whether it is kept in the event log.
//
// Threads: Event_Image_Table is written on the main thread (at start, at login, when
// the settings are loaded or saved) and read by every thread; its entries are atomic.

#include <array>
#include <atomic>
#include <cstdint>

namespace zento {

constexpr int Max_Event_Code = 69;
constexpr int Event_Code_Count = Max_Event_Code + 1;  // codes 0..69
constexpr int GS_SHOW_Bit_Count = 30;

// The event codes (GEGONOS of NEW_LOG), named after their English long names.
enum : uint8_t {
  EV_LET = 1,                     // "Letting"
  EV_VACANT = 2,
  EV_CUSTOMER_IN = 3,
  EV_CUSTOMER_OUT = 4,
  EV_CLEANER_IN = 5,
  EV_CLEANER_OUT = 6,
  EV_MAINTAINER_IN = 7,
  EV_MAINTAINER_OUT = 8,
  EV_NOT_CLEAN = 9,
  EV_NEED_SERVICE = 10,           // "Need maintenance"
  EV_PROGRAM_START = 11,
  EV_PROGRAM_STOP = 12,
  EV_FIRE_ALARM = 13,
  EV_BALCONY_ALARM = 14,          // "Balcony infraction"
  EV_WAKEN_UP = 15,
  EV_ROOM_CREATED = 16,
  EV_ROOM_REPLACED = 17,
  EV_ROOM_DELETED = 18,
  EV_ROOM_RENAMED = 19,
  EV_MINI_BAR_USED = 20,
  EV_MINI_BAR_CHECKED = 21,
  EV_BALCONY_ALARM_ENDED = 22,
  EV_MASTER_IN = 23,
  EV_MASTER_OUT = 24,
  EV_RADAR_ALARM = 25,            // radar alarm or room door opened
  EV_RADAR_ALARM_ENDED = 26,
  EV_OUT_OF_ORDER_ON = 27,        // "Out of order"
  EV_OUT_OF_ORDER_OFF = 28,       // "became functional"
  EV_BATH_BELL_ALARM = 29,
  EV_BATH_BELL_ALARM_ENDED = 30,
  EV_FIRE_ALARM_ENDED = 31,
  EV_POWER_OFF = 32,
  EV_POWER_ON = 33,
  EV_CLEAN = 34,
  EV_KEY_INTERNAL = 35,           // a key in the internal reader
  EV_KEY_EXTERNAL = 36,           // a key at the door reader
  EV_KEY_INTERNAL_OFF = 37,       // "Key internal take off"
  EV_DEVICE_DELETED = 38,
  EV_KEY_UPDATE_ERROR = 39,       // "Error while updating room data"
  EV_KEY_ERASE_ERROR = 40,        // "Error while erasing room data"
  EV_UPGRADE_FAILED = 41,         // of the room hardware's program
  EV_NEW_DEVICE = 42,
  EV_DEVICE_REPLACED = 43,
  EV_LOCAL_PROGRAMMING = 44,
  EV_WHEELCHAIR_ALARM = 45,
  EV_WHEELCHAIR_ALARM_ENDED = 46,
  EV_DEVICE_ALARM = 47,
  EV_DEVICE_ALARM_ENDED = 48,
  EV_SERVICE_DONE = 49,           // "Cancel maintenance"
  EV_AIRCOND_OPENED = 50,
  EV_AIRCOND_CLOSED = 51,
  // 52..57: outputs 1..3 of a device switched on and off (no name of their own).
  EV_OUTPUT1_ON = 52,
  EV_OUTPUT1_OFF = 53,
  EV_OUTPUT2_ON = 54,
  EV_OUTPUT2_OFF = 55,
  EV_OUTPUT3_ON = 56,
  EV_OUTPUT3_OFF = 57,
  EV_HIGH_TEMPERATURE = 58,
  EV_ROOM_NOTE = 59,              // "Other": a free text (a key cleared, a door opened by the station...)
  EV_STAFF_IN = 60,               // "Employee In"
  EV_STAFF_OUT = 61,
  EV_BALCONY_LEFT_OPEN = 62,
  EV_DEPARTURE = 63,
  EV_DISCONNECTED = 64,
  EV_NO_RESPONSE = 65,
  EV_BUTTON_PRESSED = 66,         // "pressed": the make-my-room button
  EV_BUTTON_CANCELED = 67,
  EV_DOOR_LEFT_OPEN = 68,
  EV_DOOR_LEFT_OPEN_ENDED = 69,   // "Canceled door left open"
};
static_assert(EV_DOOR_LEFT_OPEN_ENDED == Max_Event_Code);

// The GS_SHOW bit 0..29 of each code's group, -1 for a code in no group. Fixed.
extern const std::array<int32_t, Event_Code_Count> Event_Group_Table;

// The image of each code's line in the events list, -1 when the code is not shown.
extern std::array<std::atomic<int32_t>, Event_Code_Count> Event_Image_Table;

// The group bit of a code; -1 for a code in no group or outside 0..69.
int32_t Event_Group_Of(int code);
// The events-list image of a code; -1 for a hidden code or one outside 0..69.
int32_t Event_Image_Of(int code);

// The images every code has at start (before any GS_SHOW mask is applied).
void Init_Event_Images();

// For every code with a group: its group's image when the group's bit is set in mask,
// else -1 (hidden). Codes in no group keep their images.
void Apply_GS_SHOW(uint32_t mask);

// The run-time choice of the settings window to keep disconnections (code 64) in the
// event log: off at every start and never stored.
extern std::atomic<bool> Store_Disconnections;

// Whether an event of this code is inserted into the event log: every code 1..69 except
// 50, 51 (air condition on and off), 66 and 67 (button pressed and cancelled), and 64
// only while Store_Disconnections is on.
bool Event_Is_Stored(int code);

}  // namespace zento
