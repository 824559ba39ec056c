#pragma once
// What the workstation server asks of the rest of the station: the terminal rows, the
// operators' logins and rights, and the start of a workstation's INIT data. The program
// installs the data module's answers; tests give their own.

#include <QString>

#include <cstdint>
#include <vector>

#include "core/rooms/who_ref.h"
#include "wsserver/people_records.h"

namespace zento {

class TWs_Station {
 public:
  virtual ~TWs_Station() = default;

  // The session of the workstation is ready: its TERMINALS row takes the computer name,
  // the description, and the live terminal the PIN-check flag and the network-card MAC text.
  virtual void Save_Terminal(const Who_Ref& who, const QString& computer_name, const QString& description,
                             bool pin_check, const QString& client_mac) = 0;

  struct TLogin {
    enum class Code { Accepted, Refused, New_Password_Needed } Result = Code::Refused;
    int32_t User_AA = 0;
    bool Is_Admin = false;
    QString User_Name;
    uint32_t GS_SHOW = 0;
  };
  virtual TLogin Check_Login(const QString& name, const QString& password) = 0;
  // 0 with operators and an administrator, 1 with no ordinary operator, 2 without an
  // administrator.
  virtual int Users_State() = 0;
  // The command ids the operator may run.
  virtual std::vector<int32_t> Allowed_Commands(int32_t user_aa) = 0;

  // The arriving groups (AA above 0) and the customers of one, read on a query of their own.
  virtual std::vector<TArrival_Group_Row> Arrival_Groups() = 0;
  virtual std::vector<TArrival_Cust_Row> Arrival_Custs(int32_t group_aa) = 0;

  // The workstation is ready for its INIT data (the station posts it in order).
  virtual void Request_INIT(const Who_Ref& who) = 0;
  // The session's rights changed (a login): its record 3 is sent again.
  virtual void Rights_Changed(const Who_Ref& who) = 0;
};

}  // namespace zento
