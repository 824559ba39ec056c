#pragma once
// The types of the server records (byte 0 of a record) and the widths their layouts share.

#include <cstdint>

namespace zento {

// Record types.
enum : uint8_t {
  SRV_EVENT_LINE = 0,
  SRV_ROOM = 1,
  SRV_TERMINAL_MAC = 2,
  SRV_HOTEL_KEYS = 3,
  SRV_CARD_SERIAL = 4,
  SRV_KEY_WRITE_RESULT = 6,
  SRV_STAFF = 7,
  SRV_ARRIVAL_GROUP = 8,
  SRV_ARRIVAL_CUST = 9,
  SRV_CUST_CHECK_IN = 10,
  SRV_ROOM_DETAILS = 11,
  SRV_OUTPUT_SETTINGS = 12,
  SRV_ROOM_MESSAGE = 13,
  SRV_IO_STATES = 14,
  SRV_SLOT_OWNERS = 15,
  SRV_PMS_GUESTS = 16,
  SRV_LOGIN_RESULT = 17,
  SRV_ALLOWED_COMMANDS = 18,
  SRV_OPERATORS = 19,
  SRV_RIGHTS_ROW = 20,
  SRV_MOVE_RESULT = 21,
  SRV_DELETE_RESULT = 23,
  SRV_NEW_VERSION = 24,
  SRV_STAFF_SAVE_RESULT = 25,
  SRV_STAFF_ACTION_RESULT = 26,
  SRV_STAFF_NET_KEY_ROOMS = 27,
  SRV_STAFF_KEY_RESULT = 28,
  SRV_KEY_JOB = 29,
  SRV_PMS_GUEST_KEYS = 30,
  SRV_CLEAR_PMS_DATA = 31,
  SRV_EXTRA_KEYS = 32,
  SRV_NAMED_SETTINGS = 33,
  SRV_OUTPUT_NAMES = 34,
  SRV_DEVICE_ANSWER_END = 35,
  SRV_LINKED_ROOMS = 36,
  SRV_FAMILY_ROOM = 37,
  SRV_HELLO_REFUSED = 38,
  SRV_ALARM_SOUND = 39,
  SRV_ROOM_COUNTERS = 40,
  SRV_MESSAGE_BOX = 41,
};

// The width of the result texts of records 21, 23 and 28, the same as the message box's.
constexpr int Result_Text_Width = 80;

}  // namespace zento
