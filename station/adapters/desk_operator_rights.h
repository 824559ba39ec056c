#pragma once
// The rights check of the main station answered by its operator login: with MULTI_USER on
// and nobody logged in, the login window opens first.

#include "mainwindow/login_logic.h"
#include "mainwindow/services/operator_rights.h"

namespace zento {

class TDesk_Operator_Rights final : public TOperatorRightsService {
 public:
  explicit TDesk_Operator_Rights(TOperator_Login& login) : login_(login) {}
  bool CheckRights(const std::vector<int>& command_ids) override { return login_.CheckRights(command_ids); }

 private:
  TOperator_Login& login_;
};

}  // namespace zento
