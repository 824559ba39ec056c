#pragma once
// Which operator right (a command id of ENERGEIES) allows a workstation's request. The
// station decides this for every request, whatever the workstation's own windows allow:
// a session runs a request only when its operator holds one of the rights named here
// (an administrator holds them all, and so does every session while the hotel has no
// operators). Free of Qt, like the decoders.

#include <cstdint>
#include <functional>
#include <vector>

#include "core/edits/edit_rights.h"
#include "wsserver/wire/wire_scan.h"

namespace zento {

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

}  // namespace zento
