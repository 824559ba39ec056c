/*
 * Makes the main window's decisions apart from its widgets: texts by name and language, icons, the
 * target of each encoder packet, the client settings panel and the check before an action. The
 * icon and packet functions answer from their arguments alone, while the panel functions read and
 * write the global client settings. TRights_Gate keeps state: Check_Rights and User_Icon_Click log
 * in through Ws_Main_View and then use Wait_For_Rights, where a timer polls until the rights
 * arrive or the time is up. An action given to Check_Rights may therefore run from the event loop,
 * after Check_Rights has returned.
 */
#include "workstation/form1_logic.h"

#include <QElapsedTimer>
#include <QHostAddress>

#include <map>
#include <string>

#include "core/events/language.h"
#include "platform/message_ids.h"
#include "workstation/client_settings.h"
#include "workstation/services/ws_main_view.h"
#include "workstation/ws_options.h"

namespace zento::ws {

namespace {

struct TText3 {
  const char* En;
  const char* El;
  const char* De;
};

const std::map<std::string, TText3>& Texts() {
  static const std::map<std::string, TText3> texts{
      {"Settings_Item", {"Terminal Connection Settings", "Ρυθμίσεις σύνδεσης τερματικού", "Verbindungseinstellungen Terminal"}},
      {"SERVER_Item", {"Server Settings", "Στοιχεία Server", "Server-Informationen"}},
      {"CLIENT_Item", {"Client Settings", "Στοιχεία τερματικού", "Terminal-Informationen"}},
      {"RxLabel1", {"Events", "Συμβάντα", "Ereignise"}},
      {"Label15", {"EVENTS  LOG", "Ημερολόγιο", "Kalender"}},
      {"LbSpeedButton2", {"Show", "Προβολή", "Anzeige"}},
      {"LbSpeedButton1", {"Print", "Εκτύπωση", "Ausdruck"}},
      {"EraseBtn", {"Delete", "Διαγραφή", "Loeschen"}},
      {"Label4", {"Room:", "Δωμάτιο:", "Zimmer:"}},
      {"Label1", {"From:", "Από:", "Von:"}},
      {"Label2", {"Until:", "Μέχρι:", "Bis:"}},
      {"CheckBox1", {"All events", "Ολα τα συμβάντα", "Alle Ereignise"}},
      {"History_Date", {"Date", "Ημέρα", "Tag"}},
      {"History_Time", {"Time", "Ωρα", "Uhrzeit"}},
      {"History_Comments", {"Comments", "Παρατηρήσεις", "Bemerkungen"}},
      {"History_Event", {"Event", "Συμβάν", "Ereignis"}},
      {"History_Room", {"Room Device", "Δωμάτιο Συσκευή", "Zimmer Geraet"}},
      {"Rooms", {"Rooms:", "Δωμάτια:", "Zimmern:"}},
      {"Connected", {"Connected\rPlease wait!", "Συνδέθηκα\rΠεριμένετε!", "Verbunden.\rBitte warten"}},
      {"Access_Denied", {"Access denied.", "Δεν έχετε πρόσβαση.", "Kein Zugriff."}},
      {"Error", {"ERROR", "ΛΑΘΟΣ", "Fehler"}},
  };
  return texts;
}

}  // namespace

void TDebug_List::Add(const QString& line) {
  // Lines that come while the list is hidden are dropped, not kept for later.
  if (!Visible) return;
  lines_ << line;
  // Trims in blocks: once the list passes Max_Lines, only the newest Kept_Lines remain, so the
  // erase does not run on every added line. Kept_Lines must not exceed Max_Lines.
  if (lines_.size() > Max_Lines) lines_.erase(lines_.begin(), lines_.end() - Kept_Lines);
}

QString Form1_Text(const char* name, int language) {
  const auto at = Texts().find(name);
  // An unknown name gives an empty text, not an error.
  if (at == Texts().end()) return {};
  const uint8_t l = Effective_Language(language);
  // Greek is the fallback for any effective language other than English and German. The table is
  // UTF-8, so it must be read with fromUtf8.
  return QString::fromUtf8(l == LANG_ENGLISH ? at->second.En : l == LANG_GERMAN ? at->second.De : at->second.El);
}

QStringList Form1_Text_Names() {
  QStringList names;
  for (const auto& [name, text] : Texts()) names << QString::fromStdString(name);
  return names;
}

QString Alive_Counters_Text(int language, int32_t connected, int32_t rooms) {
  // With 3 connected of 12 rooms the English text is "Rooms: 3/12"; the colon comes from the
  // table.
  return Form1_Text("Rooms", language) + QStringLiteral(" %1/%2").arg(connected).arg(rooms);
}

QString Form1_Caption(const QString& caption, const QString& version) { return caption + QStringLiteral(" - ") + version; }

QString Local_Address_Prefix(const QString& local_address) {
  QHostAddress address;
  // Text that is no address, or an IPv6 address, gives an empty prefix.
  if (!address.setAddress(local_address) || address.protocol() != QAbstractSocket::IPv4Protocol) return {};
  const quint32 v = address.toIPv4Address();
  // Takes the upper three bytes and ends with a dot, ready for the last number: the value
  // 0x0A010203 gives the parts 10, 1 and 2.
  return QStringLiteral("%1.%2.%3.").arg(v >> 24).arg((v >> 16) & 0xFF).arg((v >> 8) & 0xFF);
}

// A closed port wins over a busy writer, so the busy icon appears only while the port is open.
int Usb_Icon(bool open, bool writer_busy) { return !open ? USB_Icon_Closed : writer_busy ? USB_Icon_Busy : USB_Icon_Open; }
int Hid_Icon(bool present, bool writer_busy) {
  return !present ? HID_Icon_Absent : writer_busy ? HID_Icon_Busy : HID_Icon_Present;
}

// Chooses the receiver and the message from the command byte and from what is open or busy at that
// moment. A default route means the packet goes nowhere. With the writer idle, for example, 111
// goes to the key card popup with message 0, while 110 is dropped.
TPacket_Route Route_Encoder_Packet(uint8_t command, const TRouter_State& s) {
  if (!s.Link_Connected) return {};
  switch (command) {
    case 108:  // 'l': read data
      return s.Read_Wizard_Open ? TPacket_Route{TPacket_Target::Read_Wizard, WM_QUARLEN_ANSWER} : TPacket_Route{};
    case 109:  // 'm'
      return s.Read_Wizard_Open ? TPacket_Route{TPacket_Target::Read_Wizard, WM_QUARLEN_OK}
                                : TPacket_Route{TPacket_Target::Key_Card_Popup, 0};
    case 112:  // 'p': a card presented
      return {TPacket_Target::Key_Card_Popup, 0};
    case 110:  // 'n'
      return s.Writer_Busy ? TPacket_Route{TPacket_Target::Writer, WM_QUARLEN_ANSWER} : TPacket_Route{};
    case 111:  // 'o'
      return s.Writer_Busy ? TPacket_Route{TPacket_Target::Writer, WM_QUARLEN_OK}
                           : TPacket_Route{TPacket_Target::Key_Card_Popup, 0};
    case 114:  // 'r'
      if (!s.Writer_Busy) return {};
      // The writer may be working for the read wizard; the wizard then gets the OK in the writer's
      // place.
      return s.Writer_Caller_Is_Read_Wizard ? TPacket_Route{TPacket_Target::Read_Wizard, WM_QUARLEN_OK}
                                            : TPacket_Route{TPacket_Target::Writer, WM_QUARLEN_OK};
    default:
      return {};
  }
}

TUser_Icon User_Icon(bool operators_in_use, int32_t cur_user, const QString& user_name) {
  if (!operators_in_use) return {5, QString(), true};
  if (cur_user == 0) return {6, QStringLiteral("no user - click to login"), false};
  if (cur_user == -1) return {4, user_name, true};
  // For an ordinary operator the last value stays unset, so the caller has to handle a missing
  // value besides true and false.
  return {7, user_name, std::nullopt};
}

TClient_Panel Client_Panel_From_Settings() {
  // Monitor_IO wins when both settings are on, so the panel never shows the two together.
  return {Client_Desc, Inject, Minima_Show, Monitor_IO, Normal_IO && !Monitor_IO};
}

bool Accept_Client_Panel(TClient_Panel panel) {
  // Must come before the comparison below: with Monitor_IO stored on and Normal_IO off, a panel
  // with both ticked is first reduced to the stored state and asks for no rebuild.
  if (panel.Monitor_IO) panel.Normal_IO = false;
  // Compared before the globals are overwritten, otherwise the answer would always be false.
  const bool rebuild = panel.Monitor_IO != Monitor_IO || panel.Normal_IO != Normal_IO;
  // Trimmed before the cut, so leading blanks do not use up the width.
  Client_Desc = panel.Desc.trimmed().left(Client_Desc_Width);
  Inject = panel.Inject;
  Minima_Show = panel.Minima_Show;
  Monitor_IO = panel.Monitor_IO;
  Normal_IO = panel.Normal_IO;
  Save_Client_Settings();
  return rebuild;
}

void TRights_Gate::Check_Rights(std::initializer_list<int> action_ids, std::function<void()> allowed) {
  if (!Server_Options.MULTI_USER) {
    if (allowed) allowed();
    return;
  }
  // Copied because the array behind an initializer_list lives only as long as the call, and the
  // wait below can outlast it.
  std::vector<int> ids(action_ids);
  TWs_Main_View_Service& view = Ws_Main_View();
  if (view.Cur_User_AA() == 0) {
    if (!view.Do_Login()) return;  // refused: nothing opens
    Wait_For_Rights([this, ids, allowed] { Finish(ids, allowed); });
    return;
  }
  Finish(ids, allowed);
}

void TRights_Gate::User_Icon_Click(bool ready) {
  // A click during a running wait is ignored, so it cannot log out the operator whose rights are
  // still on their way.
  if (!ready || !Server_Options.MULTI_USER || Waiting()) return;
  TWs_Main_View_Service& view = Ws_Main_View();
  if (view.Cur_User_AA() != 0) {
    view.Log_Out();
    if (Update_User_Icon) Update_User_Icon();
    return;
  }
  // There is no action to run after this login; the wait serves to refresh the user icon once the
  // rights are there.
  if (view.Do_Login()) Wait_For_Rights([] {});
}

void TRights_Gate::Wait_For_Rights(std::function<void()> then) {
  // The icon is refreshed before the action runs. The lambda holds its own copy of the action,
  // since the timer calls it after this method has returned.
  auto done = [this, then] {
    if (Update_User_Icon) Update_User_Icon();
    then();
  };
  // No login needed, or the rights came already: no wait.
  if (Ws_Main_View().Cur_User_AA() == -1 || (Rights_Arrived && Rights_Arrived())) {
    done();
    return;
  }
  // The rights follow the login in records 18 (none for an administrator): wait for them,
  // at most Rights_Wait_Ms. A new wait replaces an old one, whose action is dropped.
  delete wait_;
  wait_ = new QTimer(this);
  wait_->setInterval(10);
  QElapsedTimer started;
  started.start();
  QObject::connect(wait_, &QTimer::timeout, this, [this, done, started] {
    // Reaching the time limit is not a refusal: the action goes on to Finish, which judges by the
    // rights held then. Without a Rights_Arrived callback the full time is waited.
    if (!(Rights_Arrived && Rights_Arrived()) && started.elapsed() < Rights_Wait_Ms) return;
    // The timer is still delivering its signal, so it is deleted later. wait_ is cleared before
    // done(), because the action may start a new wait whose timer would otherwise be forgotten.
    wait_->deleteLater();
    wait_ = nullptr;
    done();
  });
  wait_->start();
}

void TRights_Gate::Finish(std::vector<int> ids, const std::function<void()>& allowed) {
  // One allowed id is enough. An empty list allows nothing and ends in the denied message.
  for (int id : ids)
    if (Ws_Main_View().Is_Action_Allowed(id)) {
      if (allowed) allowed();
      return;
    }
  if (Show_Denied)
    Show_Denied(Form1_Text("Access_Denied", Language_Index), Form1_Text("Error", Language_Index));
}

}  // namespace zento::ws
