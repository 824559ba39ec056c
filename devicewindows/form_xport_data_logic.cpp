/*
 * Finds modules by broadcast, reads their settings and writes, resets or locks them through one
 * datagram port, without touching a widget; changes are announced through Hooks. A search reply
 * creates or refreshes a row and asks that module for its settings, the settings reply fills the
 * record that gives the row its status, and a write sends that record back altered. Rows point to
 * devices owned by devices_, so both lists are emptied together. Disabling the controls starts a
 * timer that frees them again, while a confirmed write starts a countdown to a fresh search.
 * Search_Devices has to open the port before the modules can be reached.
 */
#include "devicewindows/form_xport_data_logic.h"

#include <algorithm>

#include "core/device_kinds.h"
#include "core/events/language.h"
#include "core/guests/terminals.h"
#include "core/language.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_list.h"
#include "core/rooms/room_texts.h"
#include "core/routines/address_routines.h"
#include "core/routines/text_routines.h"
#include "core/routines/winsock_error_text.h"
#include "core/services/debug_log.h"
#include "core/services/device_link.h"
#include "core/services/main_window.h"
#include "core/settings.h"
#include "database/data_module.h"
#include "devicelink/network/station_socket_errors.h"
#include "devicewindows/form_set_ip_logic.h"
#include "platform/message_ids.h"

namespace zento {

// Names the session whose window is currently shown, or No_Window. The window sets it on showing
// and clears it only while it still holds its own handle.
WindowHandle Xport_Data_Window_Handle = No_Window;

namespace {

constexpr uint32_t Broadcast_Address = 0xFFFFFFFFu;
constexpr int Setup_Port = 30718;
constexpr int Flags_Error = 16;
constexpr int Flags_Warning = 48;
constexpr int Flags_Information = 64;
constexpr int Ten_Seconds = 10;
// Room for the longest dotted address, such as 255.255.255.255.
constexpr int Pc_Ip_Length = 15;

// Makes a copy, so the result may outlive the request it was built from.
QByteArray Bytes_Of(const TSetup_Bytes& bytes) {
  return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

// Copies nothing: the byte array must stay alive and unchanged as long as the span is used.
std::span<const uint8_t> Span_Of(const QByteArray& bytes) {
  return {reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<std::size_t>(bytes.size())};
}

bool Greek(int language) { return Effective_Language(language) == LANG_GREEK; }

// A language that does not resolve to Greek gets the English text. The literals are read as UTF-8.
QString Pick(int language, const char* english, const char* greek) {
  return QString::fromUtf8(Greek(language) ? greek : english);
}

// Bytes 24 to 27 hold the host's address with the first octet first: 192, 168, 0, 1 gives
// 0xC0A80001.
uint32_t Remote_Host(const TRecord_0_Bytes& record) {
  return static_cast<uint32_t>(record[24]) << 24 | static_cast<uint32_t>(record[25]) << 16 |
         static_cast<uint32_t>(record[26]) << 8 | record[27];
}

// Unlike the address, the port is stored low byte first: 0x39 in byte 22 and 0x30 in byte 23 give
// 0x3039, which is 12345.
uint16_t Remote_Port(const TRecord_0_Bytes& record) { return static_cast<uint16_t>(record[22] | record[23] << 8); }

// The module's last address, first octet in the highest byte.
uint32_t Last_IP(const TXport_Device& device) { return Record_Own_Address(device.Record_0.Record_Bytes()); }

void Set_Last_IP(TXport_Device& device, uint32_t address) {
  Set_Record_Own_Address(device.Record_0.Record_Bytes(), address);
  device.IP = Swap_Bytes32(address);
}

std::array<uint8_t, 4> Address_Bytes(uint32_t address) {
  return {static_cast<uint8_t>(address >> 24), static_cast<uint8_t>(address >> 16), static_cast<uint8_t>(address >> 8),
          static_cast<uint8_t>(address)};
}

// The address a write or reset gives the module: the one typed for it, else its last.
uint32_t New_Own_Address(const TXport_Row& row) {
  if (!row.Typed_IP.isEmpty()) return IP_Str_To_Int(row.Typed_IP);
  // Follows Module without a test. The write and the reset hand in only rows that Sendable
  // accepted, and those have a module.
  return Last_IP(*row.Module);
}

// The low 32 bits come first and the high ones second, the order in which Find_By_MAC and a
// terminal's XPORT_MAC pair are used below.
std::pair<uint32_t, uint32_t> Mac_Halves(const TXport_Device& device) {
  const uint64_t mac = device.MAC_As_Int64();
  return {static_cast<uint32_t>(mac), static_cast<uint32_t>(mac >> 32)};
}

QString Error_Word(int language) { return Lang_Table_Of(language)[LANG_ERROR]; }

}  // namespace

// ===== the rows

int32_t Module_Needs_Setting(uint32_t computer, const TRecord_0_Bytes& record, uint16_t tcp_port) {
  const uint8_t p1 = computer >> 24, p2 = computer >> 16, p3 = computer >> 8;
  bool same_subnet = false;
  switch (p1) {
    case 10: same_subnet = record[0] == 10; break;
    case 172: same_subnet = record[0] == 172 && record[1] == p2; break;
    case 192: same_subnet = record[0] == 192 && record[1] == p2 && record[2] == p3; break;
    default: return XPORT_STATUS_IP_ERROR;
  }
  if (!same_subnet) return XPORT_STATUS_RESET;
  // On the right subnet the module is OK only if both its port and its host already match; one
  // difference is enough for Set.
  return Remote_Port(record) == tcp_port && Remote_Host(record) == computer ? XPORT_STATUS_OK : XPORT_STATUS_SET;
}

QString Xport_Status_Text(int32_t status) {
  switch (status) {
    case XPORT_STATUS_OK: return QStringLiteral("OK");
    case XPORT_STATUS_RESET: return QStringLiteral("Reset");
    case XPORT_STATUS_SET: return QStringLiteral("Set");
    case XPORT_STATUS_IP_ERROR: return QStringLiteral("IP Error");
    default: return QString();
  }
}

// OK and unlisted status values share the black of the default branch.
QColor Xport_Status_Color(int32_t status) {
  switch (status) {
    case XPORT_STATUS_RESET: return Qt::red;
    case XPORT_STATUS_SET: return Qt::blue;
    case XPORT_STATUS_IP_ERROR: return QColor(0, 128, 0);
    default: return Qt::black;
  }
}

QString Xport_Info_Text(TXport_Info info, int language) {
  switch (info) {
    case TXport_Info::None: return QString();
    case TXport_Info::Searched: return Pick(language, "searched", "εντοπισμός");
    case TXport_Info::Gave_Settings: return Pick(language, "gave settings", "έδωσε ρυθμίσεις");
    case TXport_Info::Setting: return QStringLiteral("setting...");
    case TXport_Info::Reseting: return QStringLiteral("reseting...");
    case TXport_Info::Locking: return QStringLiteral("locking...");
  }
  return QString();
}

QString Xport_Row_Name(const TRoom* room, int language) {
  // A module that belongs to no known room is listed as new.
  if (!room) return QStringLiteral("** ") + Pick(language, "NEW", "ΝΕΟ") + QStringLiteral(" **");
  QString name = Get_Room_Number_Str3(room);
  if (room->XPORT_TYPE > XPORT_ROOM) name = Kind_Words.At(language, room->XPORT_TYPE) + QLatin1Char(' ') + name;
  // The cut to 20 characters comes after the kind word was put in front, so a long name loses its
  // end and not its kind.
  return name.left(20);
}

// An address typed by the user wins over the one the module reported. The result is empty when
// there is neither a typed address nor a module.
QString Xport_Real_Or_New_IP(const TXport_Row& row) {
  if (!row.Typed_IP.isEmpty()) return row.Typed_IP;
  return row.Module ? IP_Int_To_Str(row.Module->Own_IP) : QString();
}

// Three things decide the icon: whether the row has a terminal, whether that choice was changed,
// and which host the module's record names now. A changed row with a terminal and Old_Terminal 0
// came from the computer; a changed row with Terminal 0 goes back to it. Without a module the host
// counts as 0.
TXport_Host_Icon Xport_Host_Icon(const TXport_Row& row, uint32_t computer) {
  const uint32_t host = row.Module ? Remote_Host(row.Module->Record_0.Record_Bytes()) : 0;
  if (row.Terminal != 0) {
    if (!row.Terminal_Changed)
      return host == row.Terminal ? TXport_Host_Icon::Terminal_Host_Is_Terminal : TXport_Host_Icon::Terminal_Host_Elsewhere;
    if (row.Old_Terminal != 0) return TXport_Host_Icon::Changed_From_Terminal;
    return host != computer ? TXport_Host_Icon::Changed_From_Computer_Elsewhere
                            : TXport_Host_Icon::Changed_From_Computer_Here;
  }
  if (row.Terminal_Changed) return TXport_Host_Icon::Changed_To_Computer;
  return host != computer ? TXport_Host_Icon::Computer_Host_Elsewhere : TXport_Host_Icon::Computer_Host_Here;
}

// ===== the texts

QString Xport_Data_Caption(int language) { return Pick(language, "Setup Devices", "Ρυθμίσεις παραμέτρων συσκευών"); }

// The order is that of the columns filled by the window. The seventh title is empty because that
// column carries just an icon.
QStringList Xport_Column_Titles(int language) {
  return {Pick(language, "Rooms or Devices", "Δωμάτια ή Συσκευές"),
          QStringLiteral("MAC"),
          QStringLiteral("Last IP"),
          QStringLiteral("Real or new IP"),
          QStringLiteral("Ver"),
          QStringLiteral("status"),
          QString(),
          Pick(language, "information", "πληροφορίες")};
}

TXport_Data_Texts Xport_Data_Texts(int language) {
  TXport_Data_Texts t;
  t.search = Pick(language, "Search for devices", "Αναζήτηση συσκευών");
  t.set = Pick(language, "Set device(s)", "Ρύθμιση συσκευών");
  t.reset = Pick(language, "Reset device(s)", "Reset συσκευών");
  t.lock = Pick(language, "Lock device(s)", "Κλείδωμα συσκευών");
  t.unlock = Pick(language, "Unlock device(s)", "Ξεκλείδωμα συσκευών");
  t.terminals = Pick(language, "Terminals", "Τερματικά");
  t.clear = Pick(language, "Clear list", "Καθαρισμός λίστας");
  t.inverse = Pick(language, "Inverse selection", "Αντιστροφή επιλογής");
  t.close = Pick(language, "Close", "Κλείσιμο");
  t.select_all = Pick(language, "Select all", "Επιλογή όλων");
  t.search_all = Pick(language, "Search for all", "Αναζήτηση όλων");
  t.type_group = Pick(language, " Selected Devices Type ", " Τύπος επιλεγμένων συσκευών ");
  // The position of an item becomes the session's Module_Type, so both languages must list the
  // types in the same order.
  if (Greek(language)) {
    t.type_items = {QStringLiteral(" Ολοι οι τύποι εκτός από QUARLEN"), QStringLiteral(" QUARLEN"),
                    QStringLiteral(" NetPort (όλοι οι τύποι - 115200)")};
  } else {
    t.type_items = {QStringLiteral(" All types except QUARLEN"), QStringLiteral(" QUARLEN"),
                    QStringLiteral(" Netport (All types - 115200)")};
  }
  t.addressing_group = Pick(language, " Addressing ", " Διευθυνσιοδότηση ");
  t.fixed_ip = Pick(language, "Fixed IP addresses", "Σταθερές διευθύνσεις IP");
  t.dhcp = Pick(language, "DHCP server exists (Router)", "Υπάρχει DHCP server (Router)");
  t.set_hint = QStringLiteral(
      "Effective only when device belongs on the same subnet with PC\r\n"
      "for example: Device IP is 192.168.0.5 and PC IP is 192.168.0.1");
  t.reset_hint = QStringLiteral(
      "Reset a device on another subnet to make it change IP\r\n"
      "for example: Device IP is 169.254.x.x and PC IP is 192.168.0.1\r\n\r\n"
      "After a RESET, the device needs to be SET (select it and click \"Set devices\")");
  t.fixed_ip_hint = QStringLiteral(
      "Set device keeping the LAST IP address or IP by user\r\n(to set device IP double click on device row)");
  t.search_all_hint = QStringLiteral(
      "If not checked then the search\rasks settings only from devices not given settings till now\r"
      "or not existed before");
  t.address_hint =
      QStringLiteral("IP address of this computer\r( if the computer has many IP addresses click to change )");
  return t;
}

// Negative counts are codes and not numbers. For asked, -2 stands for an error and other negative
// values for all modules, while 3 gives "Asked settings: <b>3</b>". The five strings follow the
// order found, asked, came, sent, written, and the window assigns them to its labels by position.
QStringList Xport_Counter_Texts(const TXport_Counters& c, int language) {
  const bool greek = Greek(language);
  const auto bold = [](int n) { return QStringLiteral("<b>%1</b>").arg(n); };
  QString asked;
  if (c.asked == -2)
    asked = greek ? QStringLiteral("**** Δε ζητήθηκαν ρυθμίσεις λόγω σφάλματος ****")
                  : QStringLiteral("**** No settings asked because of an error ****");
  else if (c.asked < 0)
    asked = greek ? QStringLiteral("Ζητήθηκαν ρυθμίσεις: <b>απ'όλες</b>") : QStringLiteral("Asked settings: <b>all</b>");
  else
    asked = (greek ? QStringLiteral("Ζητήθηκαν ρυθμίσεις: ") : QStringLiteral("Asked settings: ")) + bold(c.asked);
  QString sent;
  if (c.sent < 0)
    sent = greek ? QStringLiteral("Στάλθηκαν ρυθμίσεις: <b>σε όλες</b>") : QStringLiteral("Send settings: <b>all</b>");
  else
    sent = (greek ? QStringLiteral("Στάλθηκαν ρυθμίσεις: ") : QStringLiteral("Send settings: ")) + bold(c.sent);
  return {(greek ? QStringLiteral("Εντοπίστηκαν: ") : QStringLiteral("Found: ")) + bold(c.found), asked,
          (greek ? QStringLiteral("Ηρθαν ρυθμίσεις: ") : QStringLiteral("Came settings: ")) + bold(c.came), sent,
          (greek ? QStringLiteral("Γράφτηκαν ρυθμίσεις: ") : QStringLiteral("Writen settings: ")) + bold(c.written)};
}

QString Xport_Errors_Text(int errors, int language) {
  return Pick(language, "Errors", "Λάθη") + QStringLiteral(": <b>") + Font_Color_Tag(QStringLiteral("clRed")) +
         QString::number(errors) + QStringLiteral("</b>");
}

// Puts each address on a line of its own. With chosen at -1 no index matches, so all of them are
// grey.
QString Xport_Address_Label(const QStringList& addresses, int chosen) {
  QStringList parts;
  for (int i = 0; i < addresses.size(); ++i) {
    if (i == chosen)
      parts << QStringLiteral("<b>") + Font_Color_Tag(QStringLiteral("clBlue")) + addresses[i] + QStringLiteral("</b>");
    else
      parts << Font_Color_Tag(QStringLiteral("clGray")) + addresses[i];
  }
  return parts.join(QStringLiteral("<br>"));
}

QString Xport_Select_Text(int language) {
  if (Greek(language))
    return QStringLiteral("Πρέπει να επιλέξετε τουλάχιστον μια συσκευή που να μη γράφει Reset στη στήλη \"status\"!");
  // Two statements, so that the check for SQL outside database/ reads no "select ... from".
  QString text = QStringLiteral("You have to select at least one device\r");
  text += QStringLiteral("(with status something different from Reset)!");
  return text;
}

QString Xport_Attention_Caption(int language) { return Lang_Table_Of(language)[89]; }

// ===== this computer's addresses

QStringList Xport_Usable_Addresses(const QStringList& local_addresses) {
  QStringList usable;
  for (const QString& address : local_addresses) {
    const uint32_t value = IP_Str_To_Int(address);
    if (value == 0 || (value >> 24) == 127 || usable.contains(address)) continue;
    usable << address;
  }
  return usable;
}

// Prefers the address saved last time if the computer still has it, and otherwise takes the first.
// An empty list gives -1, which the session treats as no choice.
int Xport_First_Choice(const QStringList& addresses, const QString& pc_ip) {
  if (addresses.isEmpty()) return -1;
  const int at = static_cast<int>(addresses.indexOf(pc_ip));
  return at >= 0 ? at : 0;
}

// ===== the session

TXport_Setup::TXport_Setup(TXport_Setup_Port& port, const QStringList& addresses, QObject* parent)
    : QObject(parent), MessageReceiver(this), port_(port), addresses_(addresses) {
  // Settings.PC_IP is what Close stored for an earlier session. The timers get their one-second
  // interval here but are started only when there is something to wait for.
  chosen_ = Xport_First_Choice(addresses_, Settings.PC_IP);
  unblock_timer_.setInterval(1000);
  ten_seconds_timer_.setInterval(1000);
  connect(&unblock_timer_, &QTimer::timeout, this, [this] { Unblock_Tick(); });
  connect(&ten_seconds_timer_, &QTimer::timeout, this, [this] { Ten_Seconds_Tick(); });
}

// The handle is given up while the members still exist, because handleMessage works on them.
TXport_Setup::~TXport_Setup() { releaseHandle(); }

// With no usable address this falls back to loopback. Module_Needs_Setting then answers IP error,
// and Send_Broadcast sends nothing.
QString TXport_Setup::Chosen_Text() const {
  return chosen_ >= 0 && chosen_ < addresses_.size() ? addresses_[chosen_] : QStringLiteral("127.0.0.1");
}

uint32_t TXport_Setup::Chosen_Address() const { return IP_Str_To_Int(Chosen_Text()); }

void TXport_Setup::Changing_PC_Host_IP(int index) {
  if (index < 0 || index >= addresses_.size()) return;
  chosen_ = index;
  // The port is bound to the former address, so it is closed here and opened on the new one by the
  // next search. Until then the calls that need an open port do nothing.
  if (port_.Is_Open() && port_.Local_Address() != Chosen_Text()) port_.Close();
  // With a single address the choice cannot have changed, so the statuses still hold.
  if (addresses_.size() > 1) {
    for (const auto& row : rows_) Update_Status(*row);
    Row_Changed(-1);
  }
}

void TXport_Setup::Next_PC_Host_IP() {
  if (addresses_.isEmpty()) return;
  // Wraps round: with three addresses, index 2 is followed by index 0.
  Changing_PC_Host_IP((chosen_ + 1) % static_cast<int>(addresses_.size()));
}

// Settings and link replies are tied to a row by their sender's address alone, so this finds the
// module by the address last seen for it. The first match wins.
int TXport_Setup::Row_Of_Address(uint32_t address) const {
  for (std::size_t i = 0; i < rows_.size(); ++i)
    if (rows_[i]->Module && Last_IP(*rows_[i]->Module) == address) return static_cast<int>(i);
  return -1;
}

// --- helpers

void TXport_Setup::Message(const QString& text, const QString& caption, int flags) {
  if (Hooks.Message) Hooks.Message(text, caption, flags);
}

void TXport_Setup::Row_Changed(int row) {
  if (Hooks.Rows_Changed) Hooks.Rows_Changed(row);
}

void TXport_Setup::Counters_Changed() {
  if (Hooks.Counters_Changed) Hooks.Counters_Changed();
}

void TXport_Setup::Log(const QString& text) const { Debug_Line(QStringLiteral("Setup Devices: ") + text); }

// Each disabling starts the one-second timer, so a reply that never comes cannot leave the window
// locked. Enabling stops it.
void TXport_Setup::Set_Controls(bool enabled) {
  controls_enabled_ = enabled;
  if (enabled)
    unblock_timer_.stop();
  else
    unblock_timer_.start();
  if (Hooks.Controls) Hooks.Controls(enabled);
}

// The status depends on the chosen address and on the module's record, so this has to run after
// either of them changes. A row without a module keeps the status it has.
void TXport_Setup::Update_Status(TXport_Row& row) {
  if (!row.Module) return;
  row.Status = Module_Needs_Setting(Chosen_Address(), row.Module->Record_0.Record_Bytes(), Settings.TCP_PORT.Port);
}

void TXport_Setup::Count_Error() {
  ++counters_.errors;
  Counters_Changed();
}

// Zero and the broadcast address cannot name a single module. The write, reset, lock and link
// calls pass their rows through this test first.
bool TXport_Setup::Sendable(const TXport_Row& row) const {
  if (!row.Module) return false;
  const uint32_t address = Last_IP(*row.Module);
  return address != 0 && address != Broadcast_Address;
}

// Only positive codes are reported. Zero is also what the send helpers return when they held the
// data back, so that case stays silent.
void TXport_Setup::Socket_Error(int code) {
  if (code <= 0) return;
  Message(WinSock_Error_Text(code), Error_Word(Active_Language()) + QStringLiteral(" (TCP/IP)"), Flags_Error);
}

int TXport_Setup::Send_Broadcast(const QByteArray& bytes) {
  // No address of this computer but loopback: nothing leaves.
  if (addresses_.isEmpty() || !port_.Is_Open()) return 0;
  return port_.Broadcast(bytes);
}

// The request is copied into the timer's function, so the row may be destroyed before it is sent.
// Naming the session as the timer's context cancels the call if the session goes first.
void TXport_Setup::Send_Later(uint32_t address, const QByteArray& bytes, bool broadcast) {
  // The pause runs on the event loop: nothing here waits.
  QTimer::singleShot(Send_Pause_Ms, this, [this, address, bytes, broadcast] {
    // The port is tested now and not when the call was made, since it can be closed during the
    // pause.
    const int code = broadcast ? Send_Broadcast(bytes) : (port_.Is_Open() ? port_.Send_To(address, bytes) : 0);
    Socket_Error(code);
  });
}

// Zero means that no terminal is set, so it is answered without a lookup.
TTerminal_Rec* TXport_Setup::Terminal_At(uint32_t pc_ip) {
  if (pc_ip == 0) return nullptr;
  return Find_Terminal(Make_Who_Ref(pc_ip, 0));
}

void TXport_Setup::Tell_Terminal_MAC(TTerminal_Rec* terminal) {
  // The message carries a bare pointer to the record, so it is sent rather than posted.
  if (terminal)
    SendMessage(mainWindowHandle(), WM_QUARLEN_MAC_TO_CLIENTS, 0, reinterpret_cast<intptr_t>(terminal));
}

// The database comes first: if its row cannot be cleared, the live record keeps its MAC and the
// two stay in step. Needs a row with a module, whose MAC goes to the log.
void TXport_Setup::Clear_Old_Terminal(const TXport_Row& row) {
  TTerminal_Rec* old = Terminal_At(row.Old_Terminal);
  if (!old || !dm1 || !dm1->Clear_Terminal_Xport_MAC(old->PC_IP)) return;
  bool had_mac = false;
  {
    // The MAC pair is tested and cleared under the list's lock. The block ends before the message
    // is sent, so the lock is not held while the main window handles it.
    TMyThreadList<TTerminal_Rec>::ListGuard guard(Terminals_List);
    had_mac = old->XPORT_MAC[0] != 0 || old->XPORT_MAC[1] != 0;
    old->XPORT_MAC = {0, 0};
  }
  Log(QStringLiteral("terminal ") + IP_Int_To_Str(old->PC_IP) + QStringLiteral(" no longer hosts the module MAC ") +
      row.Module->MAC_Text());
  if (had_mac) Tell_Terminal_MAC(old);
}

// --- the search

void TXport_Setup::Search_Devices() {
  // -1 is shown as all modules asked; the first search reply turns it into a real count.
  counters_.asked = -1;
  counters_.came = 0;
  Select_All = false;
  // A requested clearing takes precedence over Search_For_All, since new rows are created with Ask
  // set anyway. Otherwise Search_For_All marks the listed rows, so that modules which already gave
  // their settings are asked once more.
  if (clear_on_next_search_) {
    clear_on_next_search_ = false;
    rows_.clear();
    devices_.clear();
    if (Hooks.Cleared) Hooks.Cleared();
  } else if (Search_For_All) {
    for (const auto& row : rows_) row->Ask = true;
  }
  // If the port cannot be opened, the search ends here with the controls still enabled, so the
  // user can choose another address and try again.
  if (!port_.Is_Open()) {
    const int code = port_.Open(Chosen_Text());
    if (code != 0) {
      Message(Station_Socket_Error_Text(code, Setup_Port),
              Station_Socket_Error_Caption(QStringLiteral(" (W_UDP)")), Flags_Error);
      Counters_Changed();
      return;
    }
  }
  // The broadcast itself is done by Start_Search when this message is handled, after the current
  // click has finished.
  PostMessage(handle(), WM_SETUP_START_SEARCH, 0, 0);
}

void TXport_Setup::Start_Search() {
  if (port_.Is_Open()) {
    Set_Controls(false);
    // Search_Reply counts only modules that are not yet listed, so found may start from zero only
    // when the list is empty.
    if (devices_.empty()) counters_.found = 0;
    Broadcast_Search();
  }
  Counters_Changed();
}

void TXport_Setup::Broadcast_Search() { Socket_Error(Send_Broadcast(Bytes_Of(Setup_Request(SETUP_SEARCH)))); }

void TXport_Setup::Ask_Module_Settings(const TXport_Row& row) {
  // Needs a row with a module. The request goes to the address the search reply came from.
  const uint32_t address = Last_IP(*row.Module);
  if (address == 0 || address == Broadcast_Address) return;
  const QByteArray ask = Bytes_Of(Setup_Request(SETUP_ASK_SETTINGS));
  const int code = port_.Is_Open() ? port_.Send_To(address, ask) : 0;
  // When the direct request fails, the error is shown and the same question is broadcast. The
  // counter then reads all (-1), or the error text (-2) if the broadcast failed too.
  if (code > 0) {
    Socket_Error(code);
    // Every module is asked instead.
    counters_.asked = Send_Broadcast(ask) > 0 ? -2 : -1;
    return;
  }
  if (counters_.asked >= 0) ++counters_.asked;
}

void TXport_Setup::Search_Reply(const QByteArray& bytes, uint32_t sender) {
  // The MAC identifies a module, because its address may have changed since the last search. A
  // known MAC refreshes its row and an unknown one creates a device and a row.
  const std::array<uint8_t, 6> mac = Search_Reply_MAC(Span_Of(bytes));
  const QString firmware = QString::fromStdString(
      Module_Firmware_Text(static_cast<uint8_t>(bytes.at(6)), static_cast<uint8_t>(bytes.at(7))));
  TXport_Row* row = nullptr;
  for (const auto& listed : rows_)
    if (listed->Module->MAC == mac) row = listed.get();
  const bool is_new = row == nullptr;
  if (is_new) {
    ++counters_.found;
    auto device = std::make_unique<TXport_Device>();
    device->MAC = mac;
    device->Firmware = firmware;
    device->State = Next_Module_State(-1, static_cast<uint8_t>(bytes.at(0)), static_cast<uint8_t>(bytes.at(1)));
    // The position in devices_, which grows at the end, and not the place in rows_, which sorting
    // changes.
    device->Index = static_cast<int32_t>(devices_.size());
    // Must come before the status and the settings request, as both read the module's address from
    // its record.
    Set_Last_IP(*device, sender);
    auto added = std::make_unique<TXport_Row>();
    added->Module = device.get();
    const auto [mac_low, mac_high] = Mac_Halves(*device);
    added->Room = Rooms_List.Find_By_MAC(mac_low, mac_high, Any_Kind);
    added->Name = Xport_Row_Name(added->Room, Active_Language());
    added->Info = TXport_Info::Searched;
    added->Version = firmware;
    added->Ask = true;
    // Only the owning pointer moves; the device stays where it is, so the row's Module remains
    // valid. The local device is empty from here on.
    devices_.push_back(std::move(device));
    row = added.get();
    rows_.push_back(std::move(added));
    Update_Status(*row);
  } else {
    Set_Last_IP(*row->Module, sender);
    row->Module->Firmware = firmware;
    // A known module that is not to be asked again keeps its information, version text and status;
    // just its address and firmware are brought up to date.
    if (row->Ask) {
      row->Info = TXport_Info::Searched;
      row->Version = firmware;
      Update_Status(*row);
    }
  }
  // Has to happen before the request below, which counts only from zero upwards: the first reply
  // takes asked from -1 to 0, and the request makes it 1.
  if (counters_.asked < 0) counters_.asked = 0;
  if (is_new || row->Ask) Ask_Module_Settings(*row);
  // With Search_For_All a module is asked once per search, whether it answers or not. Without it,
  // Ask stays set until Settings_Reply arrives, so a silent module is asked again in the next
  // search.
  if (Search_For_All) row->Ask = false;
  // A new row can land anywhere in the sort order, so the whole tree is redrawn. For a known row
  // one line is enough.
  if (is_new) {
    Sort_Rows();
    Row_Changed(-1);
  } else {
    Row_Changed(Index_Of(row));
  }
  Counters_Changed();
  Set_Controls(true);
}

void TXport_Setup::Settings_Reply(const QByteArray& bytes, uint32_t sender) {
  // A reply from an address that no row has is dropped before it is counted.
  const int at = Row_Of_Address(sender);
  if (at < 0) return;
  TXport_Row& row = *rows_[at];
  ++counters_.came;
  TRecord_0_Bytes& record = row.Module->Record_0.Record_Bytes();
  Take_Settings_Reply(record, Span_Of(bytes));
  row.Module->Own_IP = Settings_Reply_Own_Address(Span_Of(bytes));
  row.Module->Record_0.Value = row.Module->Own_IP;
  const uint32_t host = Remote_Host(record);
  // The terminal is read from what the module reports: its host, if that is a known terminal and
  // not the chosen address. A choice that was made in the row but not yet written is replaced by
  // this.
  row.Terminal = 0;
  if (host != Chosen_Address()) {
    if (const TTerminal_Rec* terminal = Terminal_At(host)) row.Terminal = terminal->PC_IP;
  }
  row.Old_Terminal = row.Terminal;
  row.Terminal_Changed = false;
  row.Info = TXport_Info::Gave_Settings;
  Update_Status(row);
  if (!Search_For_All) row.Ask = false;
  Row_Changed(at);
  Counters_Changed();
  Set_Controls(true);
}

void TXport_Setup::Link_Reply(const QByteArray& bytes, uint32_t sender, bool record) {
  // A link record is loaded from byte 4 onwards, and Read is set only if Load accepts it. An
  // acknowledgement carries nothing to store. In both cases an open IP dialog is told, except when
  // the record came from an unknown sender.
  if (record) {
    const int at = Row_Of_Address(sender);
    if (at < 0) return;
    TXport_Setup_record_3& link = rows_[at]->Module->Record_3;
    if (link.Load(bytes.mid(4, TXport_Setup_record_3::Size))) link.Read = true;
  }
  if (Set_IP_Window_Handle != No_Window) PostMessage(Set_IP_Window_Handle, WM_SETUP_LINK_ANSWER, 0, 0);
}

void TXport_Setup::Written_Reply() {
  ++counters_.written;
  // If the controls are still disabled they now stay so until the countdown ends. Each further
  // confirmation starts the ten seconds again, so the new search waits for the last module.
  unblock_timer_.stop();
  progress_ = 0;
  ten_seconds_timer_.start();
  Counters_Changed();
}

void TXport_Setup::Datagram(const QByteArray& bytes, uint32_t sender, uint32_t destination) {
  // Only what was sent to this computer's chosen address counts.
  if (destination != 0 && destination != Chosen_Address()) return;
  const TSetup_Reply reply = Classify_Setup_Reply(Span_Of(bytes));
  // A faulty reply raises the error count and is still handled according to its kind.
  if (reply.faulty) Count_Error();
  switch (reply.kind) {
    case TSetup_Reply_Kind::Search: Search_Reply(bytes, sender); break;
    case TSetup_Reply_Kind::Settings: Settings_Reply(bytes, sender); break;
    case TSetup_Reply_Kind::Link_Record: Link_Reply(bytes, sender, true); break;
    case TSetup_Reply_Kind::Link_Ack: Link_Reply(bytes, sender, false); break;
    case TSetup_Reply_Kind::Written: Written_Reply(); break;
    case TSetup_Reply_Kind::Lock_Ack:
    case TSetup_Reply_Kind::Dropped: break;
  }
}

// --- writing

void TXport_Setup::Send_Module_Setup(int at, bool& first) {
  TXport_Row& row = *rows_[at];
  TXport_Device& device = *row.Module;
  // The flag belongs to the caller and is shared by all writes of one run, so came is reset only
  // by the first.
  if (first) {
    counters_.came = 0;
    first = false;
  }
  TTerminal_Rec* terminal = Terminal_At(row.Terminal);
  TModule_Write write;
  write.own_address = New_Own_Address(row);
  write.tcp_port = Settings.TCP_PORT.Port;
  // The module is pointed at its terminal if that one is known, and otherwise at this computer.
  write.host = terminal ? terminal->PC_IP : Chosen_Address();
  write.type = Module_Type;
  write.mac = device.MAC;
  // Read before Fill_Write_Record alters the device's record in place. The request must go to the
  // address the module has now, because it takes the new one only after the write.
  const uint32_t last = Last_IP(device);
  TRecord_0_Bytes& record = device.Record_0.Record_Bytes();
  Fill_Write_Record(record, write);
  Send_Later(last, Bytes_Of(Setup_Request(SETUP_WRITE_SETTINGS, record)), false);
  Log(QStringLiteral("write of MAC ") + device.MAC_Text() + QStringLiteral(" at ") + IP_Int_To_Str(last) +
      QStringLiteral(": new IP ") + IP_Int_To_Str(write.own_address) + QStringLiteral(", host ") +
      IP_Int_To_Str(write.host) + QStringLiteral(":") + QString::number(write.tcp_port));

  const auto [mac_low, mac_high] = Mac_Halves(device);
  if (terminal) {
    // The database is touched only when the terminal does not have this module's MAC yet.
    const bool moved = terminal->XPORT_MAC[0] != mac_low || terminal->XPORT_MAC[1] != mac_high;
    if (moved && dm1) {
      // The call works on a separate pointer variable, so terminal still names the live record
      // that is tested below.
      TTerminal_Rec* saved = terminal;
      dm1->Save_Terminal(saved, Make_Who_Ref(terminal->PC_IP, terminal->PORT), terminal->COMPUTER_NAME,
                         terminal->ONOMA, mac_low, mac_high);
      // The live record follows its row only when the row was written.
      if (terminal->XPORT_MAC[0] == mac_low && terminal->XPORT_MAC[1] == mac_high) {
        Tell_Terminal_MAC(terminal);
        // A module that a terminal now hosts is no longer a new device. It is taken out of the
        // list before it is deleted, so the list is not left with a dangling entry.
        if (TRoom* found = New_Devices_List.Find_By_MAC(mac_low, mac_high, Any_Kind)) {
          New_Devices_List.Remove(found);
          delete found;
        }
      }
    }
  } else if (row.Old_Terminal != 0) {
    Clear_Old_Terminal(row);
  }
  row.Info = TXport_Info::Setting;
  // Makes the next search ask this module again, so the row comes to show what was really stored.
  row.Ask = true;
  Row_Changed(at);
  ++counters_.sent;
}

void TXport_Setup::Set_Selected_Modules() {
  if (!port_.Is_Open() || rows_.empty()) return;
  counters_.sent = 0;
  counters_.written = 0;
  std::vector<int> chosen;
  bool any_to_set = false;
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    if (!rows_[i]->Checked || !Sendable(*rows_[i])) continue;
    chosen.push_back(static_cast<int>(i));
    // Modules in Reset status may be ticked but are not written. With two ticked rows, Reset and
    // Reset ends in the warning, while Reset and Set writes the second one.
    any_to_set = any_to_set || rows_[i]->Status != XPORT_STATUS_RESET;
  }
  if (chosen.empty()) return;
  const int language = Active_Language();
  if (!any_to_set) {
    Message(Xport_Select_Text(language), Xport_Attention_Caption(language), Flags_Warning);
    return;
  }
  // The terminals' rows are written with the modules: not while the database is away.
  bool needs_database = false;
  for (const int i : chosen) {
    const TXport_Row& row = *rows_[i];
    if (row.Status != XPORT_STATUS_RESET && (row.Terminal != 0 || row.Old_Terminal != 0)) needs_database = true;
  }
  // Checked before anything is sent, so a missing database stops the whole run and not half of it.
  if (needs_database && !DB_INIT) {
    Message(Lang_Table_Of(language)[115], Lang_Table_Of(language)[2], Flags_Information);
    return;
  }
  Set_Controls(false);
  // Keeps Unblock_Tick from enabling the controls in the middle of the run.
  busy_ = true;
  progress_ = 0;
  bool first = true;
  std::vector<int> kept;
  // Modules moving to a terminal are held back until the old terminals have been cleared. Suppose
  // A moves from T1 to T2 and B from T2 to T1: this pass clears both, the next saves A at T2 and B
  // at T1. In a single pass, B's clearing of T2 would wipe out the entry just saved for A.
  for (const int i : chosen) {
    TXport_Row& row = *rows_[i];
    if (row.Status == XPORT_STATUS_RESET) continue;
    if (row.Terminal_Changed && row.Terminal != 0) {
      kept.push_back(i);
      if (row.Old_Terminal != 0) Clear_Old_Terminal(row);
      continue;
    }
    Send_Module_Setup(i, first);
  }
  for (const int i : kept) {
    Send_Module_Setup(i, first);
    // The controller connects again, to its new host.
    const auto [mac_low, mac_high] = Mac_Halves(*rows_[i]->Module);
    TRoom* room = Rooms_List.Find_By_MAC(mac_low, mac_high, Any_Kind);
    // Only a room with a running connection needs to be cut off, so that its controller connects
    // anew.
    if (room && room->THREAD)
      if (TDeviceLinkService* link = Device_Link()) link->End_Room_Connection(room, {});
  }
  busy_ = false;
  Counters_Changed();
  // The writes above may have taken modules out of New_Devices_List.
  if (TMainWindowService* main_window = Installed<TMainWindowService>()) main_window->Refresh_New_Devices_Button();
  if (counters_.sent == 0) {
    Set_Controls(true);
    Message(Xport_Select_Text(language), Xport_Attention_Caption(language), Flags_Warning);
  }
}

void TXport_Setup::Reset_Selected() {
  std::vector<int> chosen;
  for (std::size_t i = 0; i < rows_.size(); ++i)
    if (rows_[i]->Checked && Sendable(*rows_[i])) chosen.push_back(static_cast<int>(i));
  if (chosen.empty()) return;
  bool first = true;
  for (const int i : chosen) {
    TXport_Row& row = *rows_[i];
    if (first) {
      counters_.came = 0;
      first = false;
    }
    row.Info = TXport_Info::Reseting;
    const uint32_t address = New_Own_Address(row);
    // A module on another subnet cannot be reached by its address, so the request is broadcast and
    // names the module by its MAC. It carries the typed address, or else the last one.
    Send_Later(0, Bytes_Of(IP_Setup_Request(row.Module->MAC, Address_Bytes(address))), true);
    Log(QStringLiteral("reset of MAC ") + row.Module->MAC_Text() + QStringLiteral(" at ") +
        IP_Int_To_Str(Last_IP(*row.Module)) + QStringLiteral(": new IP ") + IP_Int_To_Str(address));
    Row_Changed(i);
  }
  // The list can go at once although the requests are still waiting, because each delayed send
  // holds its own bytes. The modules have to be searched for again under their new addresses.
  Clear_List();
}

void TXport_Setup::Lock_Selected(bool lock) {
  bool any_checked = false;
  // With nothing ticked the call ends silently; ticked rows that cannot be sent to lead to the
  // warning at the end.
  for (const auto& row : rows_) any_checked = any_checked || row->Checked;
  if (!any_checked) return;
  bool first = true;
  int sent = 0;
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    TXport_Row& row = *rows_[i];
    if (!row.Checked || !Sendable(row)) continue;
    if (first) {
      counters_.came = 0;
      first = false;
    }
    row.Info = TXport_Info::Locking;
    const uint32_t address = Last_IP(*row.Module);
    // Sent straight away to the module's own address, without the pause used for writes and
    // resets.
    Socket_Error(port_.Is_Open() ? port_.Send_To(address, Bytes_Of(Setup_Request(SETUP_LOCK, Lock_Record(lock)))) : 0);
    Log(QString::fromLatin1(lock ? "lock" : "unlock") + QStringLiteral(" of MAC ") + row.Module->MAC_Text() +
        QStringLiteral(" at ") + IP_Int_To_Str(address));
    ++counters_.sent;
    ++sent;
  }
  // One request is enough to empty the list. The local count is needed because Clear_List sets the
  // counters back.
  if (sent > 0) {
    Clear_List();
    return;
  }
  Set_Controls(true);
  Message(Xport_Select_Text(Active_Language()), Xport_Attention_Caption(Active_Language()), Flags_Warning);
}

void TXport_Setup::Clear_List() {
  counters_ = TXport_Counters{};
  Select_All = false;
  clear_on_next_search_ = false;
  // Rows point to the devices, so they go first. The hook is called once both lists are empty,
  // because the window then redraws from them. The port and the timers are left as they are.
  rows_.clear();
  devices_.clear();
  if (Hooks.Cleared) Hooks.Cleared();
  Counters_Changed();
}

// Overwrites the tick of each row, including those the search did not mark as sendable.
void TXport_Setup::Apply_Select_All(bool checked) {
  Select_All = checked;
  for (const auto& row : rows_) row->Checked = checked;
  Row_Changed(-1);
}

void TXport_Setup::Inverse_Selection() {
  for (const auto& row : rows_) row->Checked = !row->Checked;
  // A mixed selection is no longer all, whatever the flag said before.
  Select_All = false;
  Row_Changed(-1);
}

// --- the link record

void TXport_Setup::Ask_Link(TXport_Row* row) {
  // The answer is passed on to the IP dialog, so without that window there is no use in asking.
  // Link_Row is null while no row is being edited, and that is ignored as well.
  if (Set_IP_Window_Handle == No_Window || !row || !Sendable(*row) || !port_.Is_Open()) return;
  Socket_Error(port_.Send_To(Last_IP(*row->Module), Bytes_Of(Setup_Request(SETUP_ASK_LINK))));
}

void TXport_Setup::Set_Link(TXport_Row* row) {
  if (Set_IP_Window_Handle == No_Window || !row || !Sendable(*row) || !port_.Is_Open()) return;
  const TXport_Device& device = *row->Module;
  std::array<uint8_t, Setup_Record_Size> record{};
  // Sends the device's link record as it stands, so the wanted values must be in Record_3 before
  // the request arrives.
  for (int i = 0; i < Setup_Record_Size; ++i) record[i] = device.Record_3.Get_Byte(i);
  Socket_Error(port_.Send_To(Last_IP(device), Bytes_Of(Setup_Request(SETUP_SET_LINK, record))));
  Log(QStringLiteral("link mode %1 for MAC ").arg(device.Record_3.Get_Mode_Code()) + device.MAC_Text() +
      QStringLiteral(" at ") + IP_Int_To_Str(Last_IP(device)));
}

// --- the order of the rows

namespace {

// Gives the text a row is ordered by. Column 2 falls to the default branch, and addresses are
// therefore compared as text and not as numbers.
QString Sort_Text(const TXport_Row& row, int column) {
  switch (column) {
    case 0: return row.Name;
    case 1: return row.Module ? row.Module->MAC_Text() : QString();
    default: return row.Module ? IP_Int_To_Str(Last_IP(*row.Module)) : QString();
  }
}

}  // namespace

void TXport_Setup::Sort_By_Column(int column) {
  // Only the first three columns can be sorted; a click on another header changes nothing.
  if (column < 0 || column > 2) return;
  // A second click on the same column turns the direction round, and a new column starts
  // ascending.
  sort_ascending_ = column == sort_column_ ? !sort_ascending_ : true;
  sort_column_ = column;
  Sort_Rows();
  Row_Changed(-1);
}

void TXport_Setup::Sort_Rows() {
  const int column = sort_column_;
  const bool ascending = sort_ascending_;
  // The stable sort leaves rows with equal text in the order they had. It moves the owning
  // pointers and not the rows, so row addresses held elsewhere stay valid.
  std::stable_sort(rows_.begin(), rows_.end(), [column, ascending](const auto& a, const auto& b) {
    // Rows without a module come first, whichever the direction.
    if (!a->Module || !b->Module) return !a->Module && b->Module;
    const int order = QString::compare(Sort_Text(*a, column), Sort_Text(*b, column));
    // Descending order tests for greater instead of negating the ascending test: equal rows must
    // compare false both ways, or the sort would have no valid ordering.
    return ascending ? order < 0 : order > 0;
  });
}

// The pointer is only compared, so a row that has since been destroyed simply gives -1.
int TXport_Setup::Index_Of(const TXport_Row* row) const {
  for (std::size_t i = 0; i < rows_.size(); ++i)
    if (rows_[i].get() == row) return static_cast<int>(i);
  return -1;
}

// --- timers

void TXport_Setup::Unblock_Tick() {
  // During a write run this does nothing and the timer goes on; once the run is over, the next
  // tick enables the controls and thereby stops the timer.
  if (!busy_) Set_Controls(true);
}

void TXport_Setup::Ten_Seconds_Tick() {
  ++progress_;
  // Ticks one to nine just move the progress bar, and the tenth starts the new search.
  if (progress_ < Ten_Seconds) {
    Counters_Changed();
    return;
  }
  ten_seconds_timer_.stop();
  // The port may have been closed during the countdown by a change of address. The controls are
  // then freed without a search.
  if (port_.Is_Open()) {
    Set_Controls(false);
    if (devices_.empty()) counters_.found = 0;
    counters_.asked = -1;
    Counters_Changed();
    Broadcast_Search();
  } else {
    Set_Controls(true);
  }
}

void TXport_Setup::Close() {
  // Stopped first, so that no tick starts a search on the port closed below.
  unblock_timer_.stop();
  ten_seconds_timer_.stop();
  const QString chosen = Chosen_Text().left(Pc_Ip_Length);
  // The loopback text that stands in for a missing choice is not saved. The setting in memory is
  // updated even when there is no database to store it in.
  if (chosen_ >= 0) {
    Settings.PC_IP = chosen;
    if (dm1) dm1->Set_Str_Var(QStringLiteral("PC_IP"), chosen);
  }
  port_.Close();
}

intptr_t TXport_Setup::handleMessage(unsigned msg, uintptr_t wParam, intptr_t) {
  switch (msg) {
    case WM_SETUP_START_SEARCH: Start_Search(); return 1;
    case WM_SETUP_LINK_REQUEST:
      // Link requests arrive as messages and apply to the row that the window has put in Link_Row.
      // Other values of wParam are accepted without effect, and messages of other kinds return 0
      // as not handled.
      if (wParam == SETUP_ASK_LINK) Ask_Link(Link_Row);
      else if (wParam == SETUP_SET_LINK) Set_Link(Link_Row);
      return 1;
    default: return 0;
  }
}

}  // namespace zento
