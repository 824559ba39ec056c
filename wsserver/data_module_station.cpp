/*
 * Answers the workstation server by passing its questions to the data module and translating the
 * results into the station's own types. Each call that uses dm1 checks it first, so the server
 * gets a neutral answer while there is no data module. The two calls that start a larger transfer
 * only post a message to the main window with the workstation's IP and PORT.
 */
#include "wsserver/data_module_station.h"

#include "core/guests/terminals.h"
#include "core/rooms/global_lists.h"
#include "database/data_module.h"
#include "platform/message_ids.h"
#include "platform/messages.h"

namespace zento {

void TData_Module_Ws_Station::Save_Terminal(const Who_Ref& who, const QString& computer_name,
                                            const QString& description, bool pin_check, const QString& client_mac) {
  // Without a data module neither the terminal row nor its PIN setting is touched.
  if (dm1 == nullptr) return;
  TTerminal_Rec* terminal = nullptr;
  dm1->Save_Terminal(terminal, who, computer_name, description.left(Terminal_Name_Length), 0, 0);
  // Only a hello that asks for the PIN check gives the terminal the PIN of its MAC; one
  // without never takes a terminal's PIN away.
  if (pin_check) Set_Terminal_Client_MAC(who.IP, true, client_mac);
}

// Without a data module the login is returned as constructed, with no field filled in.
TWs_Station::TLogin TData_Module_Ws_Station::Check_Login(const QString& name, const QString& password) {
  TLogin login;
  if (dm1 == nullptr) return login;
  const Tdm1::TLogin_Result result = dm1->Check_Login(name, password);
  switch (result.Code) {
    case Tdm1::TLogin_Code::Accepted: login.Result = TLogin::Code::Accepted; break;
    case Tdm1::TLogin_Code::New_Password_Needed: login.Result = TLogin::Code::New_Password_Needed; break;
    // Every code other than the two above counts as a refusal, so a code added to the data module
    // later does not let anyone in until it is mapped here.
    default: login.Result = TLogin::Code::Refused; break;
  }
  // The user fields are copied whatever the code was; look at Result before using them.
  login.User_AA = result.User_AA;
  login.Is_Admin = result.Is_Admin;
  login.User_Name = result.User_Name;
  login.GS_SHOW = result.GS_SHOW;
  return login;
}

int TData_Module_Ws_Station::Users_State() { return dm1 != nullptr ? dm1->Users_State() : 1; }

// An empty list can mean no data module as well as a user without commands.
std::vector<int32_t> TData_Module_Ws_Station::Allowed_Commands(int32_t user_aa) {
  return dm1 != nullptr ? dm1->Allowed_Command_Ids(user_aa) : std::vector<int32_t>{};
}

std::vector<TArrival_Group_Row> TData_Module_Ws_Station::Arrival_Groups() {
  return dm1 != nullptr ? dm1->Read_Arrival_Groups() : std::vector<TArrival_Group_Row>{};
}

std::vector<TArrival_Cust_Row> TData_Module_Ws_Station::Arrival_Custs(int32_t group_aa) {
  return dm1 != nullptr ? dm1->Read_Arrival_Custs(group_aa) : std::vector<TArrival_Cust_Row>{};
}

void TData_Module_Ws_Station::Request_INIT(const Who_Ref& who) {
  PostMessage(mainWindowHandle(), WM_SEND_ALL_ROOMS_TO_CLIENT, who.IP, who.PORT);
}

void TData_Module_Ws_Station::Rights_Changed(const Who_Ref& who) {
  PostMessage(mainWindowHandle(), WM_HOTEL_KEYS_TO_CLIENTS, who.IP, who.PORT);
}

}  // namespace zento
