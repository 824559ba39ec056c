#pragma once
// What the operators window asks of the station (people/services/operator_peers.h): the
// operator blocks and rights to the workstations through the workstation server, when
// there is one. Main thread.

#include <functional>

#include "people/services/operator_peers.h"

namespace zento {

class TWorkstation_Server;

class TStation_Operator_Peers final : public TOperatorPeersService {
 public:
  // The workstation server; empty or null: there is none.
  std::function<TWorkstation_Server*()> Server;

  void Send_User_Rec_To_All(const std::array<uint8_t, 128>& block, int32_t extra) override;
  bool Workstation_Server_Exists() const override;
  void Send_User_Energeies(int32_t user_aa) override;

 private:
  TWorkstation_Server* Current() const { return Server ? Server() : nullptr; }
};

}  // namespace zento
