#pragma once
// Which operator right (a command id of ENERGEIES) allows a workstation's request. The
// station decides this for every request, whatever the workstation's own windows allow:
// a session runs a request only when its operator holds one of the rights named here
// (an administrator holds them all, and so does every session while the hotel has no
// operators). Free of Qt, like the decoders.

#include <cstdint>
#include <functional>
#include <vector>

#include "wsserver/wire_scan.h"

namespace zento {

// Operator rights that the requests name.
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

struct TRequest_Rights {
  // No right allows it (an operator erasing himself).
  bool Refused = false;
  // Every session that passed the login gate.
  bool Any_Session = false;
  // The handler checks when it knows what the request changes (a settings upload is
  // checked when its last part applies it, by the kind of the record it names).
  bool At_Apply = false;
  // Otherwise: one of Any_Of, and every one of All_Of (a list of records of several
  // kinds needs the right of each kind).
  std::vector<int> Any_Of;
  std::vector<int> All_Of;
};

// The kind (XPORT_TYPE) of the record of an AA; -1 when there is none.
using TKind_Of_AA = std::function<int(int32_t aa)>;

// The rights of the request; self_aa: the operator logged in on the session.
TRequest_Rights Request_Rights(const TReq_Bytes& rec, const TKind_Of_AA& kind_of, int32_t self_aa);

// The right that edits a record of that kind: 3 a room, 7 an automation controller, 5
// any other device.
int Edit_Right_Of_Kind(int kind);

}  // namespace zento
