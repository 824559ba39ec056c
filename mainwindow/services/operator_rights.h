#pragma once
// The rights check before a guarded command of the main window (CheckRights): with
// MULTI_USER on it may ask for a login first. The operator login installs the real one;
// tests install testkit/fakes/fake_operator_rights.h. Without one the answer is the
// current login's: allowed with MULTI_USER off, else to an administrator or to an
// operator who holds one of the commands; it never opens a window.

#include <initializer_list>
#include <vector>

#include "core/services/service_slot.h"

namespace zento {

class TOperatorRightsService {
 public:
  virtual ~TOperatorRightsService() = default;

  // Whether the operator may run a command that any of the ids allows. Main thread.
  virtual bool CheckRights(const std::vector<int>& command_ids) = 0;
};

class TNo_Login_Rights final : public TOperatorRightsService {
 public:
  bool CheckRights(const std::vector<int>& command_ids) override;
};

TOperatorRightsService& Operator_Rights();

inline bool CheckRights(std::initializer_list<int> command_ids) {
  return Operator_Rights().CheckRights(std::vector<int>(command_ids));
}

}  // namespace zento
