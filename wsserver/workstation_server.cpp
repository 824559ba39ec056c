/*
 * Builds and runs the workstation server for the main window and turns the window's messages into
 * pushes to the workstations. The first opening creates the server, registers its downloads and
 * installs the request handlers, then listens on the port setting; closing and reopening keep
 * those objects. Handle_Message reads the two message words as a connection's address, as a room
 * or staff number or as a pointer to a record, and passes them to the matching push. The database
 * info is handed over during the first opening, so it has to be set before that.
 */
#include "wsserver/workstation_server.h"

#include <QHostAddress>
#include <QTimer>

#include <utility>

#include "core/events/gs_object.h"
#include "core/guests/staff.h"
#include "core/guests/terminals.h"
#include "core/settings.h"
#include "platform/message_ids.h"
#include "platform/messages.h"
#include "wsserver/download_list.h"
#include "wsserver/wire/link_key.h"
#include "wsserver/people_records.h"
#include "wsserver/ws_requests.h"
#include "wsserver/ws_station.h"
#include "wsserver/zento_port_settings.h"

namespace zento {

namespace {

Who_Ref Who_Of(uintptr_t wParam, intptr_t lParam) {
  // The address is the low 32 bits of wParam and the port the low 16 bits of lParam. The narrowing
  // also restores a port that arrived as a negative number: -15536 becomes 50000.
  return Make_Who_Ref(static_cast<uint32_t>(wParam), static_cast<uint16_t>(lParam));
}

}  // namespace

TWorkstation_Server::TWorkstation_Server(TWs_Station& station, QString program_folder, TWindow_Side window)
    : station_(station), program_folder_(std::move(program_folder)), window_(std::move(window)) {}

// Closes the connections while the members still exist. After that requests_ is destroyed before
// server_, the reverse of their declaration, so the handlers go before the server they were built
// on.
TWorkstation_Server::~TWorkstation_Server() { Close_Terminals_Server(); }

void TWorkstation_Server::Set_Database_Info(const QString& database_path, const QString& server_version) {
  database_path_ = database_path;
  server_version_ = server_version;
}

void TWorkstation_Server::Log(const QString& text) const {
  // The callback may be left unset by the owner; calling an empty std::function would throw.
  if (window_.Log) window_.Log(text, -1, Ws_Log_Category);
}

QString TWorkstation_Server::Who_Text(const Who_Ref& who) const {
  return QHostAddress(who.IP).toString() + u':' + QString::number(who.PORT);
}

bool TWorkstation_Server::Can_Push() const {
  // A server that was never made counts as not listening, and a missing Terminating callback
  // counts as not terminating.
  if (server_ == nullptr || !server_->Listening()) return false;
  return !(window_.Terminating && window_.Terminating());
}

// The step is bound to this object, so Qt drops the steps still waiting when the object is
// destroyed and a step may use its members.
void TWorkstation_Server::Queue(std::function<void()> step) {
  // Queued calls of one thread run in the order queued, with the event loop between them.
  QMetaObject::invokeMethod(this, std::move(step), Qt::QueuedConnection);
}

void TWorkstation_Server::Open_Terminals_Server() {
  // Runs for the first opening alone. A repeated open message skips it, so the downloads and
  // handlers are not registered twice.
  if (server_ == nullptr) {
    QByteArray key;
    if (Settings.CLI_TLS) {
      QString why;
      key = Load_Or_Create_Link_Key(program_folder_, &why);
      if (key.isEmpty()) Log(QStringLiteral("No workstation link key (%1): ").arg(Link_Key_Path(program_folder_)) + why);
    }
    server_ = std::make_unique<Ttcp_dm>(station_, key);
    server_->Set_Log(window_.Log);
    // Both callbacks capture nothing and just post to the main window, which reads the state or
    // the count when it gets to the message.
    server_->On_Listening = [] { PostMessage(mainWindowHandle(), WM_WS_SERVER_STATE, 0, 0); };
    server_->On_Count_Changed = [](int count) { PostMessage(mainWindowHandle(), WM_TERMINALS_COUNT, 0, count); };
    Register_Station_Downloads(*server_, program_folder_, database_path_, server_version_);
    requests_ = std::make_unique<TWs_Requests>(*server_, *this, TWs_Requests::TWindow_Side{window_.Send_IO_States, window_.Now_Ms});
    // The handlers are installed before the port is opened, so the first connection already finds
    // them.
    requests_->Install();
  }
  Open_On_Port_Setting();
}

void TWorkstation_Server::Close_Terminals_Server() {
  // The server object and its handlers stay, which lets Reopen or another open message listen
  // again.
  if (server_ != nullptr) server_->Close_Server();
}

bool TWorkstation_Server::Reopen() {
  if (server_ == nullptr) return false;
  server_->Close_Server();
  return Open_On_Port_Setting();
}

// Needs server_ to exist; both callers see to that. The port is asked from the setting at each
// opening and not kept here, so a changed number counts from the next opening.
bool TWorkstation_Server::Open_On_Port_Setting() { return server_->Open_Server(CLI_PORT_Settings().Port()); }

QString TWorkstation_Server::Terminals_Server_Hint() const { return CLI_PORT_Settings().Get_Hint(-1); }

bool TWorkstation_Server::Renew_Link_Key() {
  QString why;
  // The namespace has to be written out: the plain name would find this method itself, which takes
  // no arguments.
  const QByteArray key = zento::Renew_Link_Key(program_folder_, &why);
  if (key.isEmpty()) {
    Log(QStringLiteral("The link key was not renewed: ") + why);
    return false;
  }
  // Reached only with a new key in hand; a failure has returned above and the running server keeps
  // the key it had. With no server yet there is nothing to update here.
  if (server_ != nullptr) server_->Set_Link_Key(key);
  Log(QStringLiteral("A new workstation link key was made; every workstation needs it now"));
  return true;
}

QString TWorkstation_Server::Terminals_Server_State_Text() const {
  if (server_ == nullptr) return QStringLiteral("Terminals: <b><font color=\"clRed\">unassigned</font></b>");
  const QString colour = server_->Listening() ? QStringLiteral("clBlue") : QStringLiteral("clRed");
  // Both values are filled in by one arg call, so a percent sign in the state name is not taken
  // for a placeholder.
  return QStringLiteral("Terminals: <b><font color=\"%1\">%2</font></b>").arg(colour, server_->State_Name());
}

// True means that the message was one of these, not that something was sent: a null pointer is
// passed over and still answered with true.
bool TWorkstation_Server::Handle_Message(unsigned msg, uintptr_t wParam, intptr_t lParam) {
  switch (msg) {
    case WM_EVENT_TO_CLIENTS: {
      // The line is the handler's in every case.
      std::unique_ptr<TGS_Object> line(reinterpret_cast<TGS_Object*>(lParam));
      // The line is deleted when this case ends, so the push may not keep a pointer to it.
      if (line != nullptr) Push_Event_Line(*line);
      return true;
    }
    case WM_OPEN_WS_SERVER: Open_Terminals_Server(); return true;
    case WM_ROOM_TO_CLIENTS: {
      // The notice and the record in lParam are borrowed: unlike the event line, they are not
      // deleted here.
      const auto* notice = reinterpret_cast<const TClient_Notice*>(wParam);
      if (notice == nullptr) return true;
      // What lParam holds depends on the sub code, so the notice has to be read first: with 4 it
      // is a room number, otherwise a pointer to the room.
      if (notice->Sub_Code == 4) Push_Room(*notice, nullptr, static_cast<int32_t>(lParam));
      else Push_Room(*notice, reinterpret_cast<const TRoom*>(lParam), 0);
      return true;
    }
    case WM_SEND_ALL_ROOMS_TO_CLIENT: SEND_ALL_ROOMS_TO_CLIENT(Who_Of(wParam, lParam)); return true;
    case WM_QUARLEN_MAC_TO_CLIENTS:
      if (lParam != 0) Push_Terminal_MAC(*reinterpret_cast<const TTerminal_Rec*>(lParam));
      return true;
    case WM_HOTEL_KEYS_TO_CLIENTS: Push_Hotel_Keys(Who_Of(wParam, lParam)); return true;
    case WM_ROOM_KEY_RESULT_TO_CLIENTS:
      Push_Key_Write_Answer(static_cast<uint8_t>(wParam), static_cast<int32_t>(lParam));
      return true;
    case WM_STAFF_TO_CLIENTS: {
      const auto* notice = reinterpret_cast<const TClient_Notice*>(wParam);
      if (notice == nullptr) return true;
      // For a deletion lParam is the staff number and no record is passed; reading it as a pointer
      // would be wrong.
      if (notice->Sub_Code == STAFF_DELETED) Push_Staff(*notice, nullptr, static_cast<int32_t>(lParam));
      else Push_Staff(*notice, reinterpret_cast<const TStaffRec*>(lParam), 0);
      return true;
    }
    case WM_ALL_STAFF_TO_CLIENT: Push_All_Staff(Who_Of(wParam, lParam)); return true;
    case WM_GROUP_TO_CLIENTS:
      // Both pointers become references in the call, so the message is dropped when either is
      // null.
      if (wParam != 0 && lParam != 0)
        Push_Arrival_Group(*reinterpret_cast<const TClient_Notice*>(wParam),
                           *reinterpret_cast<const TArrival_Group_Row*>(lParam));
      return true;
    case WM_ALL_GROUPS_TO_CLIENT: Push_All_Groups(Who_Of(wParam, lParam)); return true;
    case WM_CUSTOMER_TO_CLIENTS:
      if (wParam != 0 && lParam != 0)
        Push_Arrival_Cust(*reinterpret_cast<const TClient_Notice*>(wParam),
                          *reinterpret_cast<const TArrival_Cust_Row*>(lParam));
      return true;
    case WM_IO_STATES_TO_CLIENTS: Push_IO_States(static_cast<int32_t>(lParam)); return true;
    case WM_SEND_ALL_PMS_DATA: SEND_ALL_PMS_DATA(Who_Of(wParam, lParam)); return true;
    case WM_OTHER_ROOMS_TO_CLIENT: Push_All_Other_Rooms(Who_Of(wParam, lParam)); return true;
    case WM_STR_VARS_TO_CLIENT: Push_Str_Vars_Names(Who_Of(wParam, lParam)); return true;
    case WM_ALIVE_ROOMS_TO_CLIENTS: Push_Alive_Counters(Who_Of(wParam, lParam)); return true;
    case WM_ALARM_SOUND_TO_CLIENTS: Push_Alarm_Sounds(Who_Of(wParam, lParam)); return true;
    default: return false;
  }
}

}  // namespace zento
