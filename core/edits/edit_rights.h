#pragma once
// The operator rights (command ids of ENERGEIES) that the edits and the workstations'
// requests name, and which of them an edit needs. An administrator holds them all, and so
// does everybody while the hotel has no operators (MULTI_USER off).

#include <cstdint>
#include <functional>

namespace zento {

enum : int {
  RIGHT_OPEN_ROOM = 1,
  RIGHT_EDIT_ROOM = 3,
  RIGHT_OPEN_DEVICE = 4,
  RIGHT_EDIT_DEVICE = 5,
  RIGHT_EDIT_AUTOMATION = 7,
  RIGHT_GROUP_CHANGE = 12,
  RIGHT_GROUP_ADD = 13,
  RIGHT_GROUP_DELETE = 14,
  RIGHT_MOVE_OCCUPANCY = 15,
  RIGHT_STAFF_CHANGE = 19,
  RIGHT_STAFF_ADD = 20,
  RIGHT_STAFF_DELETE = 21,
  RIGHT_STAFF_NET_KEYS = 22,
  RIGHT_KEY_WRITE_1 = 23,
  RIGHT_KEY_WRITE_2 = 24,
  RIGHT_KEY_WRITE_3 = 25,
  RIGHT_DELETE_ROOM = 26,
  RIGHT_DELETE_DEVICE = 27,
  RIGHT_MOVE_PMS_GUEST = 28,
  RIGHT_OPERATORS_LIST = 29,
  RIGHT_OPERATOR_CHANGE = 30,
  RIGHT_OPERATOR_ADD = 31,
  RIGHT_OPERATOR_DELETE = 32,
  RIGHT_RIGHTS = 33,
  RIGHT_CLEAN_COMMAND = 34,
  RIGHT_OUT_OF_ORDER = 35,
  RIGHT_ERASE_KEY = 41,
};

// Whether the operator who asks holds a right.
using TRight_Check = std::function<bool(int right)>;

// The right that edits a record of that kind (XPORT_TYPE): 3 a room, 7 an automation
// controller, 5 any other device.
int Edit_Right_Of_Kind(int kind);

// The right a room command needs: the clean/dirty order 34, out of order 35, every other
// command the room edit right.
int Room_Command_Right(uint8_t command);

// The right that deletes a record of that kind: 26 a room, 27 a device.
int Delete_Right_Of_Kind(int kind);

}  // namespace zento
