/*
 * Turns a raw workstation request into the rights that allow it, without checking them against an
 * operator. Request_Rights picks by request code and passes room, operator and people requests to
 * helpers that look at the sub-code or action. Where the right depends on the record touched, the
 * AA is decoded from the request and kind_of gives its kind, which selects the right. Codes,
 * sub-codes and actions with no case of their own come out as Any_Session.
 */
#include "wsserver/request_rights.h"

#include <algorithm>

#include "wsserver/wire/request_decoders.h"

namespace zento {

namespace {

TRequest_Rights Any_Of(std::vector<int> rights) {
  TRequest_Rights r;
  r.Any_Of = std::move(rights);
  return r;
}

TRequest_Rights Any_Session() {
  TRequest_Rights r;
  r.Any_Session = true;
  return r;
}

TRequest_Rights At_Apply() {
  TRequest_Rights r;
  r.At_Apply = true;
  return r;
}

TRequest_Rights Refused() {
  TRequest_Rights r;
  r.Refused = true;
  return r;
}

// The edit right of one record; a record that is not there needs the room right (the
// handler then does nothing).
TRequest_Rights Edit_Right_Of(const TKind_Of_AA& kind_of, int32_t aa) {
  return Any_Of({Edit_Right_Of_Kind(kind_of(aa))});
}

// A change to a list of records needs the edit right of each kind in it.
TRequest_Rights Edit_Rights_Of_List(const TKind_Of_AA& kind_of, const std::vector<int32_t>& aas) {
  // Collects each needed right once, so a list of twenty records of one kind still asks for a
  // single right.
  std::vector<int> rights;
  for (const int32_t aa : aas) {
    const int kind = kind_of(aa);
    // An AA without a record adds no right of its own; it neither blocks the request nor widens
    // what it needs.
    if (kind < 0) continue;
    const int right = Edit_Right_Of_Kind(kind);
    if (std::find(rights.begin(), rights.end(), right) == rights.end()) rights.push_back(right);
  }
  // An empty list, or one where no AA has a record, still asks for the room right, so the result
  // never goes out with no condition in it.
  if (rights.empty()) rights.push_back(RIGHT_EDIT_ROOM);
  TRequest_Rights r;
  // One right goes into Any_Of and several into All_Of. Two records whose kinds need different
  // rights therefore require both, where Any_Of would let either one pass.
  if (rights.size() == 1) r.Any_Of = rights;
  else r.All_Of = rights;
  return r;
}

TRequest_Rights Room_Request_Rights(const TReq_Bytes& rec, const TKind_Of_AA& kind_of) {
  switch (Req_Sub_Code(rec)) {
    case ROOM_PART_GENERAL:
    case ROOM_PART_MESSAGE:
    case ROOM_PART_OUTPUT: return At_Apply();
    case ROOMS_COPY_OUTPUTS: {
      TRoom_List_Req list = Decode_Room_List(rec);
      // The room named beside the list is checked with it; otherwise a request could pass on the
      // rights for the listed rooms alone.
      list.Rooms.push_back(list.Room_AA);
      return Edit_Rights_Of_List(kind_of, list.Rooms);
    }
    case ROOMS_KEY_OPTIONS:
    case ROOMS_FLOOR:
    case ROOMS_PMS_ENABLED:
    case ROOMS_TEMP_OFFSET: return Edit_Rights_Of_List(kind_of, Decode_Room_List(rec).Rooms);
    case ROOM_SHARE_KEY: {
      TRoom_List_Req list = Decode_Room_List(rec);
      list.Rooms.push_back(list.Room_AA);
      return Edit_Rights_Of_List(kind_of, list.Rooms);
    }
    case ROOM_SET_OUTPUTS: return Edit_Right_Of(kind_of, Decode_Set_Outputs(rec).Room_AA);
    case ROOM_ERASE_SLOT: return Any_Of({RIGHT_ERASE_KEY});
    case ROOM_COMMAND: return Any_Of({Room_Command_Right(Decode_Room_Command(rec).Command)});
    default: return Any_Session();  // ignored
  }
}

TRequest_Rights Operator_Request_Rights(const TReq_Bytes& rec, int32_t self_aa) {
  const int32_t aa = Decode_Operator(rec).AA;
  switch (Req_Sub_Code(rec)) {
    case OPERATORS_LIST: return Any_Of({RIGHT_OPERATORS_LIST});
    case OPERATOR_ADD: return Any_Of({RIGHT_OPERATOR_ADD});
    case OPERATOR_CHANGE:
      // An operator may change his own record without the change right. The test for 0 keeps a
      // session with no operator from matching a request whose AA is 0.
      if (self_aa != 0 && aa == self_aa) return Any_Session();
      return Any_Of({RIGHT_OPERATOR_CHANGE});
    case OPERATOR_DELETE:
      // This comes before the delete right, so holding that right does not let an operator erase
      // himself.
      if (self_aa != 0 && aa == self_aa) return Refused();
      return Any_Of({RIGHT_OPERATOR_DELETE});
    default: return Any_Session();
  }
}

// Requests 26 and 27 by their action.
TRequest_Rights People_Rights(uint8_t action) {
  switch (action) {
    case PEOPLE_ACTION_ADD: return Any_Of({RIGHT_GROUP_ADD});
    case PEOPLE_ACTION_CHANGE: return Any_Of({RIGHT_GROUP_CHANGE});
    case PEOPLE_ACTION_DELETE: return Any_Of({RIGHT_GROUP_DELETE});
    default: return Any_Session();
  }
}

}  // namespace

TRequest_Rights Request_Rights(const TReq_Bytes& rec, const TKind_Of_AA& kind_of, int32_t self_aa) {
  // Holding one of the three is enough for the key requests below.
  const std::vector<int> key_rights{RIGHT_KEY_WRITE_1, RIGHT_KEY_WRITE_2, RIGHT_KEY_WRITE_3};
  switch (Req_Code(rec)) {
    case REQ_WRITE_KEY:
    case REQ_KEY_REPORT:
    case REQ_CARD_SERIAL:
    case REQ_KEY_DATA:
    case REQ_ARRIVAL_KEY:
    case REQ_KEY_JOB: return Any_Of(key_rights);
    // RIGHT_KEY_WRITE_1 alone does not allow a staff key.
    case REQ_STAFF_KEY: return Any_Of({RIGHT_KEY_WRITE_2, RIGHT_KEY_WRITE_3});
    case REQ_ARRIVAL_CHECK_IN: return Any_Of({RIGHT_MOVE_OCCUPANCY});
    // Only a kind above 0 asks for the device right; kind 0 and a missing record (-1) both ask for
    // the room right.
    case REQ_QUERY: return Any_Of({kind_of(Decode_Query(rec).Room_AA) > 0 ? RIGHT_OPEN_DEVICE : RIGHT_OPEN_ROOM});
    case REQ_ROOM_UPLOAD: return Room_Request_Rights(rec, kind_of);
    case REQ_DEVICE_UPLOAD: return At_Apply();
    case REQ_ERASE_EXTRA_KEYS: return Edit_Right_Of(kind_of, Decode_Erase_Extra_Keys(rec).Owner_AA);
    case REQ_NET_CREDENTIALS: return Any_Of({RIGHT_EDIT_ROOM});
    case REQ_MOVE_CUSTOMER: {
      const TMove_Req move = Decode_Move(rec);
      // Tested before the destination: with PMS_AA 0, a destination of -1 still needs the
      // occupancy right, not the room edit right.
      if (move.PMS_AA == 0) return Any_Of({RIGHT_MOVE_OCCUPANCY});
      return Any_Of({move.Destination_AA == -1 ? RIGHT_EDIT_ROOM : RIGHT_MOVE_PMS_GUEST});
    }
    case REQ_DELETE_ROOM: {
      const int kind = kind_of(Decode_Delete_Room(rec).Room_AA);
      // With no record there is no kind to choose by, so either delete right will do.
      if (kind < 0) return Any_Of({RIGHT_DELETE_ROOM, RIGHT_DELETE_DEVICE});
      return Any_Of({Delete_Right_Of_Kind(kind)});
    }
    case REQ_OPERATORS: return Operator_Request_Rights(rec, self_aa);
    case REQ_RIGHTS:
    case REQ_SAVE_RIGHTS: return Any_Of({RIGHT_RIGHTS});
    case REQ_STAFF_MEMBER:
      switch (Decode_Staff_Member(rec).Action) {
        case STAFF_ADD: return Any_Of({RIGHT_STAFF_ADD});
        case STAFF_CHANGE: return Any_Of({RIGHT_STAFF_CHANGE});
        case STAFF_DELETE: return Any_Of({RIGHT_STAFF_DELETE});
        default: return Any_Session();
      }
    case REQ_STAFF_ACTION:
      // Action 4 needs the same right as REQ_STAFF_ACCESS; every other action counts as a change
      // of the member.
      return Any_Of({Decode_Staff_Action(rec).Action == 4 ? RIGHT_STAFF_NET_KEYS : RIGHT_STAFF_CHANGE});
    case REQ_STAFF_ACCESS: return Any_Of({RIGHT_STAFF_NET_KEYS});
    case REQ_ARRIVAL_GROUP: return People_Rights(Decode_Arrival_Group(rec).Action);
    case REQ_ARRIVAL_CUST: return People_Rights(Decode_Arrival_Cust(rec).Action);
    default: return Any_Session();  // hello, login, service request, sound stop
  }
}

}  // namespace zento
