// The session gate of Ttcp_dm: the hello with its PIN, the operator's login and the rule
// of which requests run before it.

#include <QHostAddress>

#include <utility>

#include "core/guests/terminals.h"
#include "core/rooms/global_lists.h"
#include "core/settings.h"
#include "platform/cp1253.h"
#include "wsserver/answer_records.h"
#include "wsserver/people_records.h"
#include "wsserver/settings_records.h"
#include "wsserver/tcp_dm.h"
#include "wsserver/ws_station.h"

namespace zento {

namespace {

QString Text(const std::string& bytes) { return Cp1253_Decode(QByteArrayView(bytes.data(), qsizetype(bytes.size()))); }

constexpr int Max_Refused_Logins = 3;

}  // namespace

void Ttcp_dm::Handle_Request(Ttcp_dm_Client& client, const TReq_Bytes& rec) {
  const uint8_t code = rec[0];
  if (code == 1 || code == 14 || code > REQ_LAST) return;
  if (!Gate_Allows(client, rec)) {
    Refuse_Request(client, rec);
    return;
  }
  switch (code) {
    case REQ_HELLO: Hello(client, rec); return;
    case REQ_LOGIN: Login(client, rec); return;
    case REQ_OPERATORS:
      if (rec[1] == REQ_OPERATORS_STATE) {
        Operators(client, rec);
        return;
      }
      break;
    default: break;
  }
  if (handlers_[code]) {
    handlers_[code](client, rec);
    return;
  }
  client.Log(QStringLiteral("Request %1 consumed: it has no handler").arg(code));
}

bool Ttcp_dm::Gate_Allows(const Ttcp_dm_Client& client, const TReq_Bytes& rec) const {
  if (!Settings.MULTI_USER || client.Logged_User != 0) return true;
  return rec[0] == REQ_HELLO || rec[0] == REQ_LOGIN || (rec[0] == REQ_OPERATORS && rec[1] == REQ_OPERATORS_STATE);
}

void Ttcp_dm::Refuse_Request(Ttcp_dm_Client& client, const TReq_Bytes& rec) {
  Deny_Request(client, rec, QStringLiteral("no operator is logged in"));
}

void Ttcp_dm::Deny_Request(Ttcp_dm_Client& client, const TReq_Bytes& rec, const QString& why) {
  Log(QStringLiteral("Request %1 from %2:%3 refused: %4")
          .arg(rec[0])
          .arg(client.Peer_Address(), client.Peer_Port(), why));
  // A waiting key writer ends on its own answer.
  if (rec[0] == REQ_WRITE_KEY) client.Send_Rec(Encode_Key_Write_Result(Decode_Write_Key_Room(rec), 0));
  else client.Send_Rec(Encode_Message_Box(QStringLiteral("Access denied.")));
}

void Ttcp_dm::Hello(Ttcp_dm_Client& client, const TReq_Bytes& rec) {
  const THello_Req hello = Decode_Hello(rec);
  client.Hello_Received = true;
  client.Description = Text(hello.Description);
  client.Program_Version = Text(hello.Version);
  client.PIN_Check = hello.PIN_Check;
  client.Client_MAC = Text(hello.MAC).toUpper();
  client.Computer_Name_ = Text(hello.Computer_Name).toUpper();
  const QString pin = Text(hello.PIN);

  // The station decides whether a PIN is needed: asked for by the hello, held for the
  // MAC, or held by the terminal of that address. It is checked against the stored hash.
  bool needed = hello.PIN_Check;
  bool good = false;
  {
    TMyThreadList<TMAC_PIN>::ListGuard pins(MAC_PIN_List);
    for (const TMAC_PIN* pair : pins.list())
      if (pair->MAC == client.Client_MAC && pair->Has_PIN()) {
        needed = true;
        good = good || pair->Check_PIN(pin);
      }
  }
  {
    TMyThreadList<TTerminal_Rec>::ListGuard terminals(Terminals_List);
    const TTerminal_Rec* terminal = Find_Terminal(Make_Who_Ref(client.Who().IP, 0));
    if (terminal != nullptr && terminal->Has_PIN()) {
      needed = true;
      good = good || Check_Terminal_PIN(terminal, pin);
    }
  }
  if (needed && !good) {
    client.Log(QStringLiteral("Hello refused: wrong or missing PIN"));
    Note_Failure(client.Who().IP);
    client.Send_Rec(Encode_Hello_Refused());
    Close_Client(client);
    return;
  }
  client.INIT_Waits_For_Login = !hello.No_INIT;
  if (Is_Client_Ready(client)) {
    Session_Became_Ready(client);
  } else if (Settings.MULTI_USER && client.Logged_User == 0 && !hello.No_INIT) {
    // Held until a login: the workstation learns that operators are in use only from
    // record 3, so it gets that record alone, without the codes and the pattern. The INIT
    // data after the login sends it again with what the operator's rights allow.
    client.Send_Rec(Encode_Hotel_Keys(Settings, TSecret_Rights{}));
  }
}

void Ttcp_dm::Login(Ttcp_dm_Client& client, const TReq_Bytes& rec) {
  const TLogin_Req request = Decode_Login(rec);
  const TWs_Station::TLogin login = station_.Check_Login(Text(request.User_Name), Text(request.Password));
  if (login.Result != TWs_Station::TLogin::Code::Accepted) {
    // An unknown name, a wrong password and the built-in operator without a password
    // answer alike.
    client.Send_Rec(Encode_Login_Result(1, 0, false, QString(), 0));
    client.Logged_User = 0;
    client.Logged_Admin = false;
    client.Allowed_Commands.clear();
    Note_Failure(client.Who().IP);
    if (++client.Refused_Logins >= Max_Refused_Logins) {
      Log(QStringLiteral("%1:%2 closed after %3 refused logins")
              .arg(client.Peer_Address(), client.Peer_Port())
              .arg(Max_Refused_Logins));
      Close_Client(client);
    }
    return;
  }
  client.Refused_Logins = 0;
  // A session that had its INIT data gets record 3 again for the new rights.
  const bool had_init = client.INIT_Sent;
  client.Send_Rec(Encode_Login_Result(0, login.User_AA, login.Is_Admin, login.User_Name, login.GS_SHOW));
  client.Logged_User = login.User_AA;
  client.Logged_Admin = login.Is_Admin;
  client.Allowed_Commands.clear();
  if (!login.Is_Admin) Send_Allowed_Commands(client, login.User_AA);
  if (Is_Client_Ready(client)) Session_Became_Ready(client);
  if (had_init) station_.Rights_Changed(client.Who());
}

void Ttcp_dm::Operators(Ttcp_dm_Client& client, const TReq_Bytes&) {
  client.Send_Rec(Encode_Users_State(station_.Users_State()));
}

void Ttcp_dm::Session_Became_Ready(Ttcp_dm_Client& client) {
  if (!client.Hello_Received) return;
  if (!client.Terminal_Saved) {
    client.Terminal_Saved = true;
    station_.Save_Terminal(client.Who(), client.Computer_Name(), client.Description, client.PIN_Check,
                           client.Client_MAC);
  }
  if (client.INIT_Waits_For_Login) {
    client.INIT_Waits_For_Login = false;
    client.INIT_Sent = true;
    Request_INIT(client);
  }
}

void Ttcp_dm::Request_INIT(Ttcp_dm_Client& client) {
  // Hellos that come while the INIT data is on its way are answered by one more INIT
  // after it: a workstation that repeats its hello does not stack them up.
  if (client.INIT_Running) {
    client.INIT_Again = true;
    return;
  }
  client.INIT_Running = true;
  station_.Request_INIT(client.Who());
}

void Ttcp_dm::INIT_Finished(const Who_Ref& who) {
  for (Ttcp_dm_Client* client : clients_) {
    if (client->Who() != who || !client->INIT_Running) continue;
    client->INIT_Running = false;
    if (std::exchange(client->INIT_Again, false) && Is_Client_Ready(*client)) Request_INIT(*client);
    return;
  }
}

}  // namespace zento
