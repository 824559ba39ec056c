#pragma once
// What the operators window asks of the station around it: telling the workstations of
// an operator's change (record 19 with the operator block, never a password) and of his
// new rights (records 18), and putting the logged-in operator's new events mask to work
// in the events list. The station installs the one over its workstation server and
// main window; tests install their own. Without one installed nothing is sent. Main
// thread.

#include <array>
#include <cstdint>

#include "core/services/service_slot.h"

namespace zento {

class TOperatorPeersService {
 public:
  virtual ~TOperatorPeersService() = default;
  // Record 19 with the block and the 32-bit value after it, to every ready workstation;
  // nothing without a workstation server.
  virtual void Send_User_Rec_To_All(const std::array<uint8_t, 128>& block, int32_t extra) = 0;
  // Whether the workstation server exists.
  virtual bool Workstation_Server_Exists() const = 0;
  // The operator's allowed commands to the workstations he is logged in at.
  virtual void Send_User_Energeies(int32_t user_aa) = 0;
};

class TNo_Operator_Peers final : public TOperatorPeersService {
 public:
  void Send_User_Rec_To_All(const std::array<uint8_t, 128>&, int32_t) override {}
  bool Workstation_Server_Exists() const override { return false; }
  void Send_User_Energeies(int32_t) override {}
};

inline TOperatorPeersService& Operator_Peers() { return Installed_Or<TOperatorPeersService, TNo_Operator_Peers>(); }

}  // namespace zento
