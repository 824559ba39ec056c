#pragma once
// The station's answers to the workstation server from the data module (dm1) and the
// main window's messages: the terminal rows, the logins, the rights, the groups and the
// start of the INIT data (message 1619) and of a session's record 3 (message 1621).

#include "wsserver/ws_station.h"

namespace zento {

class TData_Module_Ws_Station : public TWs_Station {
 public:
  void Save_Terminal(const Who_Ref& who, const QString& computer_name, const QString& description, bool pin_check,
                     const QString& client_mac) override;
  TLogin Check_Login(const QString& name, const QString& password) override;
  int Users_State() override;
  std::vector<int32_t> Allowed_Commands(int32_t user_aa) override;
  std::vector<TArrival_Group_Row> Arrival_Groups() override;
  std::vector<TArrival_Cust_Row> Arrival_Custs(int32_t group_aa) override;
  void Request_INIT(const Who_Ref& who) override;
  void Rights_Changed(const Who_Ref& who) override;
};

}  // namespace zento
