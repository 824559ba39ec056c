/*
 * Runs the station's two UDP sockets to the room modules: one finds modules by MAC and checks
 * their pin setup, the other carries output states and their answers. Requests go round through
 * posted messages: opening W_UDP posts a MAC query, the query is noted with its tick, and a reply
 * is let through to a room or to the list of new devices only while that note is fresh. A reply
 * that gives a room its address also allows its connection, and the room's connection thread is
 * what Gpio_Step needs to drive the outputs. The sockets share one local-address rule, applied
 * before each bind. All state is plain members without locks, so everything must run on the main
 * thread.
 */
#include "devicelink/network/module_link.h"

#include <QHostAddress>
#include <QNetworkDatagram>
#include <QUdpSocket>

#include <algorithm>
#include <span>

#include "core/routines/address_routines.h"
#include "core/routines/date_routines.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_change_mask.h"
#include "core/rooms/room_list.h"
#include "core/rooms/room_notices.h"
#include "core/settings.h"
#include "core/guests/terminals.h"
#include "core/services/debug_log.h"
#include "core/services/main_window_flags.h"
#include "devicelink/connection/client_thread.h"
#include "devicelink/services/station_window.h"
#include "devicelink/network/module_setup_datagrams.h"
#include "devicelink/network/station_socket_errors.h"
#include "devicelink/network/xport_setup_records.h"
#include "platform/date_time.h"
#include "platform/message_ids.h"
#include "platform/socket_errors.h"

namespace zento {

namespace {

const QString Loopback_Text = QStringLiteral("127.0.0.1");
const QString Broadcast_Text = QStringLiteral("255.255.255.255");
const QString Any_Address_Text = QStringLiteral("0.0.0.0");


// Log categories of the debug panel: output resends and retries, opening of W_GPIO.
constexpr int Category_Gpio_Retry = 2;
constexpr int Category_Gpio_Open = 6;

QByteArray Datagram_Of(const TSetup_Bytes& bytes) {
  return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

// The span is a view and owns nothing: the byte array must outlive it and stay unchanged while it
// is in use.
std::span<const uint8_t> Bytes_Of(const QByteArray& bytes) {
  return {reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<std::size_t>(bytes.size())};
}

// The index must lie inside the array. The cast keeps bytes from 0x80 up positive where char is
// signed, so 0xF6 reads as 246 and not as -10.
uint8_t Byte_At(const QByteArray& bytes, int i) { return static_cast<uint8_t>(bytes.at(i)); }

// Stops at the shorter of count and the array, so a short datagram is no problem. Each byte gives
// two digits and a space: 00 F6 becomes "00 F6 ", with the space at the end.
QString Hex_Bytes(const QByteArray& bytes, int count) {
  QString text;
  for (int i = 0; i < count && i < bytes.size(); ++i)
    text += QStringLiteral("%1 ").arg(Byte_At(bytes, i), 2, 16, QLatin1Char('0')).toUpper();
  return text;
}

QString From_Text(uint32_t ip, uint16_t port) {
  return QStringLiteral("  W_UDP from ") + IP_Int_To_Str(ip) + QLatin1Char(':') + QString::number(port);
}

// Text that is empty or no address parses to a null address, and the bind then takes any IPv4
// interface instead of failing.
QHostAddress Local_Bind_Address(const QString& text) {
  QHostAddress address(text);
  return address.isNull() ? QHostAddress(QHostAddress::AnyIPv4) : address;
}

// The second test assigns the mode afresh, so Reuse_Addr wins when both settings are on.
QAbstractSocket::BindMode Bind_Mode(const TPort_Setting& setting) {
  QAbstractSocket::BindMode mode = QAbstractSocket::DefaultForPlatform;
  if (setting.Exclusive_Addr) mode = QAbstractSocket::DontShareAddress;
  if (setting.Reuse_Addr) mode = QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint;
  return mode;
}

// What a discovery reply says of its module.
struct TModule_Facts {
  // True when the first three reply bytes are all zero. Discovery_Reply asks only such a module
  // for its pin setup.
  bool plain = false;
  // 1 or 2 taken from the first reply byte, otherwise 0; Apply_Facts counts 0 as a module in
  // order.
  uint8_t type = 0;
  QString firmware;
};

// Needs at least 8 bytes. A reply that starts 01 00 00 gives plain false and type 1; one that
// starts 03 00 00 gives plain false and type 0, so it is neither plain nor a problem.
TModule_Facts Facts_Of_Reply(const QByteArray& bytes) {
  TModule_Facts facts;
  facts.plain = Byte_At(bytes, 0) == 0 && Byte_At(bytes, 1) == 0 && Byte_At(bytes, 2) == 0;
  if (!facts.plain && (Byte_At(bytes, 0) == 1 || Byte_At(bytes, 0) == 2)) facts.type = Byte_At(bytes, 0);
  facts.firmware = QString::fromStdString(Module_Firmware_Text(Byte_At(bytes, 6), Byte_At(bytes, 7)));
  return facts;
}

void Apply_Facts(TRoom* record, const TModule_Facts& facts) {
  record->PLAIN_MODULE = facts.plain;
  record->MODULE_PROBLEM = facts.type;
  record->MODULE_OK = facts.type == 0;
  record->MODULE_FIRMWARE = facts.firmware;
}

QString Mac_Text_Of(const TRoom* record) {
  // The high half is widened before the shift, because shifting a 32-bit value by 32 is undefined.
  // High 0x0102 and low 0x03040506 join to 0x010203040506.
  return Mac_Parts_To_Str((static_cast<uint64_t>(record->MAC_High()) << 32) | record->MAC_Low());
}

}  // namespace

QByteArray Mac_Query_Datagram() { return Datagram_Of(Setup_Request(SETUP_SEARCH)); }
QByteArray Pin_Setup_Ask_Datagram() { return Datagram_Of(Setup_Request(SETUP_ASK_PINS)); }

QByteArray Pin_Setup_Write_Datagram() {
  TXport_Setup_record_7 record(1);
  record.Set_Pin_Code(1, 3);
  record.Set_Pin_Code(2, 3);
  record.Set_Pin_Code(3, 4);
  for (int pin = 1; pin <= 3; ++pin) record.Set_Pin_Flag(pin, 1);
  record.Set_Last_Byte(1);
  // The span from Bytes_Of may point into a temporary of As_String, which lives until the end of
  // this full expression. Keeping the span in a variable for a later statement could leave it
  // dangling.
  return Datagram_Of(Setup_Request(SETUP_WRITE_PINS, Bytes_Of(record.As_String())));
}

QString Wanted_Module_Local_Address() {
  const QString& pc_ip = Settings.PC_IP;
  if (Local_IP_List.size() > 1 && !pc_ip.isEmpty() && pc_ip != Loopback_Text && pc_ip != Broadcast_Text)
    return pc_ip;
  return Any_Address_Text;
}

bool Has_Usable_Local_Address() {
  // Empty entries count as no address too, so an empty list answers false. Ask_For_MAC_Address and
  // Send_Gpio both ask this before they send.
  return std::any_of(Local_IP_List.begin(), Local_IP_List.end(),
                     [](const QString& address) { return !address.isEmpty() && address != Loopback_Text; });
}

// Both sockets are children of this object, so Qt deletes them with it and no delete is needed
// here.
TModule_Link::TModule_Link(TStation_Window* window, QObject* parent)
    : QObject(parent), window_(window), udp_(new QUdpSocket(this)), gpio_(new QUdpSocket(this)) {
  connect(udp_, &QUdpSocket::readyRead, this, &TModule_Link::Read_UDP);
  connect(gpio_, &QUdpSocket::readyRead, this, &TModule_Link::Read_GPIO);
}

TModule_Link::~TModule_Link() {
  // The sockets go with this object; their state is not shown any more.
  window_ = nullptr;
}

// --- logging

void TModule_Link::Log(const QString& text, int32_t source, int category) const {
  if (!Main_Window_Flags().Debug_Panel_Shown()) return;
  Debug_Line(text, source, category);
}

bool TModule_Link::UDP_Log_On() const {
  const TMainWindowFlagsService& flags = Main_Window_Flags();
  return flags.Show_Data_Checked() && flags.W_UDP_Checked() && flags.Debug_Panel_Shown();
}

void TModule_Link::UDP_Log(const QString& text) const {
  if (UDP_Log_On()) Log(text);
}

// --- W_UDP

void TModule_Link::Open_UDP() {
  if (Main_Window_Flags().Program_Closing()) return;
  if (Main_Window_Flags().Network_Setup_Phase()) {
    Log(QStringLiteral("Ζητήθηκε έναρξη του W_UDP, αλλά δε θα γίνει επειδή βρίσκομαι σε φάση XPORT_SETUP"));
    return;
  }
  if (UDP_Connected()) {
    Log(QStringLiteral("Ζητήθηκε έναρξη του W_UDP αλλά δε θα γίνει επειδή ήταν ήδη ανοιχτό"));
    return;
  }
  // Must come before the bind: it may replace udp_local_address_, which the bind uses. When it
  // does, W_GPIO is closed if need be and asked to reopen as well.
  Set_UDP_Local_Addr();
  if (!udp_->bind(Local_Bind_Address(udp_local_address_), Module_Discovery_Port,
                  Bind_Mode(Settings.UDP_PORT))) {
    Socket_Error(udp_, Module_Discovery_Port, QStringLiteral(" (W_UDP)"));
    Set_UDP_State(TSocket_State::Closed);
    return;
  }
  // Every module of the hotel answers the first query within milliseconds: room for
  // their replies until the main thread reads them (the system caps it).
  udp_->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, Discovery_Receive_Buffer);
  // Comes last because the change to Connected posts the query to every module, whose replies need
  // the bound socket and the larger buffer.
  Set_UDP_State(TSocket_State::Connected);
}

// Forgets the open queries, so after a reopening replies count only for new ones.
// mac_queries_waiting_ stays as it is: a 1593 already posted still arrives, and
// Ask_For_MAC_Address counts it down then.
void TModule_Link::Close_UDP() {
  udp_->close();
  queries_.clear();
  asked_with_waiting_.clear();
  asked_with_waiting_set_.clear();
  Set_UDP_State(TSocket_State::Closed);
}

bool TModule_Link::Post_Open_UDP() { return PostMessage(message_target_, WM_OPEN_UDP_DISCOVERY, 0, 0); }

void TModule_Link::Set_UDP_State(TSocket_State state) {
  // An unchanged state ends here, so a repeated call neither posts a second query nor redraws the
  // label.
  if (state == udp_state_) return;
  udp_state_ = state;
  // Ask every module at once.
  if (state == TSocket_State::Connected) {
    // Posts directly and not through Post_Ask_For_MAC_Address, so the query to every module goes
    // out even when another 1593 waits; this is why the waiting messages are counted and not just
    // flagged. The 0 put in the set makes later single addresses needless until a 1593 is handled.
    if (PostMessage(message_target_, WM_UDP_ASK_FOR_MAC_ADDRESS, 0, 0)) {
      ++mac_queries_waiting_;
      asked_with_waiting_set_.insert(0);
    }
  }
  if (!Main_Window_Flags().Program_Closing()) Show_UDP_State();
}

void TModule_Link::Show_UDP_State() {
  if (!window_) return;
  window_->Show_Socket_State(TStation_Socket::W_UDP,
                             Socket_State_Label(QStringLiteral("UDP"), udp_state_, TSocket_State::Connected),
                             QStringLiteral("UDP ") + udp_local_address_ + QStringLiteral(":30718 ($77FE)"));
}

void TModule_Link::Socket_Error(QUdpSocket* socket, int port, const QString& suffix) {
  const int code = Socket_Error_From_Qt(socket->error());
  // Code 0 means there is no error to show. No box appears without a window or while the program
  // closes.
  if (code == 0 || !window_ || Main_Window_Flags().Program_Closing()) return;
  window_->Show_Error_Box(Station_Socket_Error_Text(code, port, socket->errorString()),
                          Station_Socket_Error_Caption(suffix));
}

// False means only that no message was posted: the address may have joined the waiting 1593, may
// be covered already, or the post may have failed. With A posted, then B and B again, the set
// holds A and B and the list holds B once. An ip of 0 can join as well and widens the waiting
// query to every module.
bool TModule_Link::Post_Ask_For_MAC_Address(uint32_t ip) {
  if (mac_queries_waiting_ > 0) {
    // Not again for an address already asked for, nor when every module is.
    if (!asked_with_waiting_set_.contains(0) && !asked_with_waiting_set_.contains(ip)) {
      asked_with_waiting_set_.insert(ip);
      asked_with_waiting_.append(ip);
    }
    return false;
  }
  if (!PostMessage(message_target_, WM_UDP_ASK_FOR_MAC_ADDRESS, ip, 0)) return false;
  ++mac_queries_waiting_;
  asked_with_waiting_set_.insert(ip);
  return true;
}

void TModule_Link::Ask_For_MAC_Address(uint32_t ip) {
  // The test keeps the counter from going below zero when a 1593 arrives that was not counted
  // here.
  if (mac_queries_waiting_ > 0) --mac_queries_waiting_;
  // The addresses that waited share this message's fate; a query to every module asks
  // them too.
  QList<uint32_t> addresses{ip};
  // With ip 0 the list already asks every module, so the waiting addresses add nothing. With ip A
  // and B, C waiting the result is A, B, C; with B, 0, C waiting it shrinks to the single 0.
  if (ip != 0) {
    for (const uint32_t address : asked_with_waiting_) {
      if (address == 0) {
        addresses = {0};
        break;
      }
      if (address != ip) addresses.append(address);
    }
  }
  // Cleared before the checks below, so addresses are not kept when the query cannot go out.
  // Entries left in the set would make Post_Ask_For_MAC_Address turn those addresses away while a
  // later 1593 waits.
  asked_with_waiting_.clear();
  asked_with_waiting_set_.clear();
  if (Main_Window_Flags().Network_Setup_Phase()) {
    UDP_Log(QStringLiteral("Ζητήθηκε UDP_ASK_FOR_MAC_ADDRESS αλλά δε θα γίνει επειδή βρίσκομαι σε φάση XPORT_SETUP"));
    return;
  }
  if (!UDP_Connected()) {
    UDP_Log(QStringLiteral("Ζητήθηκε UDP_ASK_FOR_MAC_ADDRESS αλλά δε θα γίνει επειδή το W_UDP είναι κλειστό."));
    return;
  }
  UDP_Log(QStringLiteral("UDP_ASK_FOR_MAC_ADDRESS (") +
          (ip ? IP_Int_To_Str(ip) : QStringLiteral("all")) + QLatin1Char(')'));
  UDP_Log(QString());
  if (!Has_Usable_Local_Address()) {
    UDP_Log(QStringLiteral(" ** ERROR - There is no IP address"));
    return;
  }
  const uint32_t now = Get_Tick_Count();
  // The unsigned difference stays right when the tick counter wraps: now 5 and an earlier tick of
  // 0xFFFFFFF0 give 21 ms.
  if (now - queries_pruned_tick_ > Mac_Query_Reply_Window_Ms) {
    // Older queries are forgotten, once a window.
    queries_pruned_tick_ = now;
    // Only keeps the table small; Query_Open_For checks the age itself, so an old entry that is
    // still here opens nothing.
    queries_.removeIf([&](const auto& query) { return now - query.value() > Mac_Query_Reply_Window_Ms; });
  }
  for (const uint32_t address : addresses) {
    // Address 0 is sent as the broadcast 0xFFFFFFFF but noted under key 0, the key Query_Open_For
    // looks up. Asking an address again overwrites its tick and restarts its window; a failed send
    // notes nothing. The reply cannot overtake the note, since it is read later on this same
    // thread.
    if (Send_UDP(Mac_Query_Datagram(), address ? address : 0xFFFFFFFFu, Module_Discovery_Port))
      queries_.insert(address, now);
  }
}

// Either a query to every module or one to this sender is enough. A reply does not close the
// query, because one broadcast brings many replies: a query noted at tick 1000 takes them up to
// and including tick 6000.
bool TModule_Link::Query_Open_For(uint32_t sender_ip) {
  const uint32_t now = Get_Tick_Count();
  for (const uint32_t address : {0u, sender_ip}) {
    const auto found = queries_.constFind(address);
    if (found != queries_.constEnd() && now - found.value() <= Mac_Query_Reply_Window_Ms) return true;
  }
  return false;
}

bool TModule_Link::Send_UDP(const QByteArray& bytes, uint32_t ip, uint16_t port) {
  // writeDatagram gives -1 on failure, which never equals the size. True means the system took the
  // datagram, not that the module received it.
  return udp_->writeDatagram(bytes, QHostAddress(ip), port) == bytes.size();
}

void TModule_Link::Ask_IO_Settings(TRoom* room) {
  // An IP of 0 means the room has no address yet. The answer comes back through Read_UDP as a pin
  // record and ends in Pin_Setup_Reply.
  if (!UDP_Connected() || !room || room->IP() == 0) return;
  UDP_Log(QStringLiteral("  Ζητάω τις ρυθμίσεις ΙΟ από το XPort: ") + IP_Int_To_Str(room->IP()));
  Send_UDP(Pin_Setup_Ask_Datagram(), room->IP(), Module_Discovery_Port);
}

void TModule_Link::Send_IO_Settings(TRoom* room) {
  if (!UDP_Connected() || !room || room->IP() == 0) return;
  // Uses Log behind UDP_Log_On because UDP_Log cannot pass the room number as the line's source.
  if (UDP_Log_On()) Log(QStringLiteral("Στέλνω ρυθμίσεις ΙΟ στο XPort"), room->AA);
  Send_UDP(Pin_Setup_Write_Datagram(), room->IP(), Module_Discovery_Port);
}

void TModule_Link::Read_UDP() {
  // Reads until nothing is pending, since one readyRead can stand for several datagrams and Qt may
  // not signal again for those left unread.
  while (udp_->hasPendingDatagrams()) {
    const QNetworkDatagram datagram = udp_->receiveDatagram();
    if (!datagram.isValid()) return;
    // A datagram longer than the read buffer is a receive error: the reading stops there.
    if (datagram.data().size() > Module_Datagram_Limit) continue;
    bool ipv4 = false;
    const uint32_t sender = datagram.senderAddress().toIPv4Address(&ipv4);
    // Queries and rooms are looked up by a 32-bit IPv4 address, so a sender without one cannot be
    // matched.
    if (!ipv4) continue;
    UDP_Datagram(datagram.data(), sender, static_cast<uint16_t>(datagram.senderPort()));
  }
}

void TModule_Link::UDP_Datagram(const QByteArray& bytes, uint32_t sender_ip, uint16_t sender_port) {
  UDP_Log(QStringLiteral("W_UDP DataAvailable start"));
  const int size = static_cast<int>(bytes.size());
  // The kind decides which handler runs. The handlers read fixed offsets without testing the
  // length themselves, so a kind must be given only to datagrams long enough for its handler.
  const TDiscovery_Reply_Kind kind = Classify_Discovery_Reply(Bytes_Of(bytes));
  if (kind == TDiscovery_Reply_Kind::Search) {
    Discovery_Reply(bytes, sender_ip, sender_port);
    return;  // the reply writes its own closing lines
  }
  if (kind == TDiscovery_Reply_Kind::Pins_Taken) {
    Setup_Accepted(bytes, sender_ip, sender_port);
  } else if (kind == TDiscovery_Reply_Kind::Pin_Record) {
    Pin_Setup_Reply(bytes, sender_ip, sender_port);
  } else {
    UDP_Log(From_Text(sender_ip, sender_port) + QStringLiteral(" Unhandled bytes = ") + QString::number(size));
    UDP_Log(QStringLiteral("  [ ") + Hex_Bytes(bytes, size) + QLatin1Char(']'));
  }
  UDP_Log(QStringLiteral("W_UDP DataAvailable ends"));
  UDP_Log(QString());
}

// Sorts a reply in a fixed order: no open query drops it, a terminal's MAC drops it, a known room
// takes it or has it listed for the operator, and an unknown MAC goes to the new devices. The
// first two tests stand before any change to a room or to the list.
void TModule_Link::Discovery_Reply(const QByteArray& bytes, uint32_t sender_ip, uint16_t sender_port) {
  const auto close_log = [this] {
    UDP_Log(QStringLiteral("W_UDP DataAvailable ends"));
    UDP_Log(QString());
  };
  UDP_Log(From_Text(sender_ip, sender_port) + QStringLiteral(" [ ") + Hex_Bytes(bytes, 4) +
          QStringLiteral("] + 26 bytes"));
  // The MAC is the last six of the reply's 30 bytes, 24 to 29; sliced needs all of them to be
  // there.
  const uint64_t mac = Mac_Bytes_To_Int64(QByteArrayView(bytes).sliced(24, 6));
  // The cast keeps the lower 32 bits and the shift leaves the upper 16: 0x010203040506 splits into
  // low 0x03040506 and high 0x0102, the halves the lookups take.
  const auto mac_low = static_cast<uint32_t>(mac);
  const auto mac_high = static_cast<uint32_t>(mac >> 32);
  UDP_Log(QStringLiteral("  IP: ") + IP_Int_To_Str(sender_ip) + QStringLiteral("  MAC: ") + Mac_Parts_To_Str(mac));

  // A module speaks for a room only in answer to a query of ours.
  if (!Query_Open_For(sender_ip)) {
    UDP_Log(QStringLiteral("  *** no MAC query open for this address *** discard ***"));
    close_log();
    return;
  }
  if (Find_Terminal_By_MAC(mac_low, mac_high)) {
    UDP_Log(QStringLiteral("  *** TERMINAL MAC found *** discard ***"));
    return;
  }
  const TModule_Facts facts = Facts_Of_Reply(bytes);
  if (TRoom* room = Rooms_List.Find_By_MAC(mac_low, mac_high, Any_Kind)) {
    UDP_Log(QStringLiteral("  MAC found"));
    const uint32_t stored = room->IP();
    // A stored 0 lets the room take its first address, and the same address passes as a renewal;
    // only a different one goes to the operator.
    if (stored != 0 && stored != sender_ip) {
      // Not moved on the module's word alone: the operator decides in the list of newly
      // found devices.
      Log(QStringLiteral("  MAC ") + Mac_Parts_To_Str(mac) + QStringLiteral(" of ") + room->TITLE +
              QStringLiteral(" answered from IP ") + IP_Int_To_Str(sender_ip) + QStringLiteral(", old IP: ") +
              IP_Int_To_Str(stored) + QStringLiteral(", is it a replacement?"),
          room->AA);
      // The facts go to the listed device and not to the room, which keeps its own until the
      // operator decides. A null device means the list did not take it.
      if (TRoom* device = Get_MAC_Device(sender_ip, mac_low, mac_high)) Apply_Facts(device, facts);
      else New_Device_Dropped(mac, sender_ip);
      if (window_) window_->Update_New_Devices_Button();
      close_log();
      return;
    }
    Apply_Facts(room, facts);
    // Must precede Ask_IO_Settings below, which sends to room->IP() and does nothing while that is
    // 0.
    room->Set_IP(sender_ip);
    room->CONNECT_ALLOWED = true;
    if (Main_Window_Flags().Debug_Panel_Shown()) Post_Room_Changed(room, CHANGED_NAMES);
    if (room->PLAIN_MODULE) Ask_IO_Settings(room);
    close_log();
    return;
  }
  UDP_Log(QStringLiteral("  MAC not found"));
  // This lookup only words the log line; the device is listed either way.
  if (const TRoom* other = Rooms_List.Find_By_IP(sender_ip, Any_Kind))
    UDP_Log(QStringLiteral("  IP found, old MAC: ") + Mac_Text_Of(other) + QStringLiteral(", is it a replacement?"));
  else
    UDP_Log(QStringLiteral("  IP not found, it is a new room"));
  if (TRoom* device = Get_MAC_Device(sender_ip, mac_low, mac_high)) Apply_Facts(device, facts);
  else New_Device_Dropped(mac, sender_ip);
  if (window_) window_->Update_New_Devices_Button();
  close_log();
}

void TModule_Link::New_Device_Dropped(uint64_t mac, uint32_t sender_ip) {
  int64_t dropped = 0;
  // Note says whether a line is due now and fills in the number of dropped replies, so a full list
  // does not flood the log.
  if (!dropped_devices_log_.Note(Get_Tick_Count(), dropped)) return;
  Log(QStringLiteral("The list of new devices is full (%1): %2 found since not listed, the last MAC ")
          .arg(New_Devices_Limit)
          .arg(dropped) +
      Mac_Parts_To_Str(mac) + QStringLiteral(" from IP ") + IP_Int_To_Str(sender_ip));
}

// Changes no state; the room lookup only chooses the wording of the log line.
void TModule_Link::Setup_Accepted(const QByteArray& bytes, uint32_t sender_ip, uint16_t sender_port) {
  UDP_Log(From_Text(sender_ip, sender_port) + QStringLiteral(" [ ") + Hex_Bytes(bytes, 4) + QLatin1Char(']'));
  UDP_Log(QStringLiteral("  UDP: %1 %2 %3 %4")
              .arg(Byte_At(bytes, 0), 2, 16, QLatin1Char('0'))
              .arg(Byte_At(bytes, 1), 2, 16, QLatin1Char('0'))
              .arg(Byte_At(bytes, 2), 2, 16, QLatin1Char('0'))
              .arg(Byte_At(bytes, 3), 2, 16, QLatin1Char('0'))
              .toUpper());
  if (Rooms_List.Find_By_IP(sender_ip, Any_Kind))
    UDP_Log(QStringLiteral("  Το XPort πήρε τις ρυθμίσεις IO και θα κάνει reset"));
  else
    UDP_Log(QStringLiteral("  Το XPort πήρε τις ρυθμίσεις IO και θα κάνει reset (όμως δε βρέθηκε το αντίστοιχο δωμάτιο)"));
}

void TModule_Link::Pin_Setup_Reply(const QByteArray& bytes, uint32_t sender_ip, uint16_t sender_port) {
  UDP_Log(From_Text(sender_ip, sender_port) + QStringLiteral(" [ ") + Hex_Bytes(bytes, 4) +
          QStringLiteral("] + 126 bytes"));
  // The room is found by the sender's address alone, so it must already have its address from a
  // discovery reply.
  TRoom* room = Rooms_List.Find_By_IP(sender_ip, Any_Kind);
  if (!room) {
    UDP_Log(QStringLiteral("  Ηρθαν οι IO ρυθμίσεις του XPort από ΑΣΧΕΤΗ διεύθυνση (δε βρέθηκε το αντίστοιχο δωμάτιο): ") +
            IP_Int_To_Str(sender_ip));
    return;
  }
  UDP_Log(QStringLiteral("  Ηρθαν οι IO ρυθμίσεις του XPort από διεύθυνση: ") + IP_Int_To_Str(sender_ip));
  TXport_Setup_record_7 record;
  // Skips the 4 head bytes; the record's 126 bytes follow them.
  record.Load(bytes.mid(4, TXport_Setup_record_7::Size));
  if (record.Is_Room_Pin_Setup()) {
    UDP_Log(QStringLiteral("  Οι ρυθμίσεις IO βρέθηκαν ΕΝΤΑΞΕΙ. Τώρα θα τις συγχρονίσω με τις αποθηκευμένες τιμές."));
    TIO_States states{};
    // Starts each output from the room's stored value as a definite on or off, before
    // Build_IO_States applies the rules. IO_Count must not exceed the nine entries of TIO_States.
    for (int n = 0; n < IO_Count; ++n) states[n] = room->IO[n].IO_ON ? IO_WANT_ON : IO_WANT_OFF;
    Build_IO_States(room, states);
    // The two true arguments send the states even when they match the module's last answer and
    // even when the room has no connection thread yet.
    Send_IO_States(*this, room, states, true, true);
  } else {
    UDP_Log(QStringLiteral("  Οι ρυθμίσεις ΙΟ του XPort βρέθηκαν διαφορετικές. Τώρα στέλνω ρυθμίσεις στο XPORT"));
    Send_IO_Settings(room);
  }
}

// --- the local-address rule

void TModule_Link::Set_UDP_Local_Addr() {
  const QString wanted = Wanted_Module_Local_Address();
  if (udp_local_address_ == wanted) return;
  // Closes before the address changes, because a bound socket keeps its old address. W_UDP is not
  // reopened here: Open_UDP binds it right after this call.
  if (udp_state_ != TSocket_State::Closed) Close_UDP();
  udp_local_address_ = wanted;
  if (gpio_local_address_ != wanted) {
    if (gpio_state_ != TSocket_State::Closed) Close_GPIO();
    gpio_local_address_ = wanted;
  }
  // Posted also when W_GPIO was closed or did not change; Open_GPIO ignores the request if the
  // socket is open by then.
  Post_Open_GPIO();
}

void TModule_Link::Set_GPIO_Local_Addr() {
  const QString wanted = Wanted_Module_Local_Address();
  if (gpio_local_address_ == wanted) return;
  if (gpio_state_ != TSocket_State::Closed) Close_GPIO();
  gpio_local_address_ = wanted;
  // Called from Open_GPIO, the bind follows at once, so this message normally finds the socket
  // open and ends there. If that bind failed, it gives one more attempt, and no further one, since
  // the address now matches.
  Post_Open_GPIO();
}

// --- W_GPIO

void TModule_Link::Open_GPIO() {
  if (Main_Window_Flags().Program_Closing()) return;
  if (Main_Window_Flags().Network_Setup_Phase()) {
    Log(QStringLiteral("Ζητήθηκε έναρξη του W_GPIO, αλλά δε θα γίνει επειδή βρίσκομαι σε φάση XPORT_SETUP"), -1,
        Category_Gpio_Open);
    return;
  }
  if (Gpio_Connected()) {
    Log(QStringLiteral("Ζητήθηκε έναρξη του W_GPIO_UDP αλλά δε θα γίνει επειδή ήταν ήδη ανοιχτό"), -1,
        Category_Gpio_Open);
    return;
  }
  Set_GPIO_Local_Addr();
  if (!gpio_->bind(Local_Bind_Address(gpio_local_address_), Module_Gpio_Port, Bind_Mode(Settings.GPI_PORT))) {
    Socket_Error(gpio_, Module_Gpio_Port, QStringLiteral(" (W_GPIO)"));
    Set_GPIO_State(TSocket_State::Closed);
    return;
  }
  Set_GPIO_State(TSocket_State::Connected);
}

void TModule_Link::Close_GPIO() {
  gpio_->close();
  Set_GPIO_State(TSocket_State::Closed);
}

bool TModule_Link::Post_Open_GPIO() { return PostMessage(message_target_, WM_OPEN_GPIO, 0, 0); }

void TModule_Link::Set_GPIO_State(TSocket_State state) {
  if (state == gpio_state_) return;
  gpio_state_ = state;
  if (!Main_Window_Flags().Program_Closing()) Show_GPIO_State();
}

void TModule_Link::Show_GPIO_State() {
  if (!window_) return;
  window_->Show_Socket_State(TStation_Socket::W_GPIO,
                             Socket_State_Label(QStringLiteral("GPIO"), gpio_state_, TSocket_State::Connected),
                             QStringLiteral("GPIO ") + gpio_local_address_ + QStringLiteral(":30704 ($77F0)"));
}

bool TModule_Link::Send_Gpio(TRoom* room, const QByteArray& datagram) {
  // False tells the caller that nothing went out: socket closed, no room, or a room without an
  // address.
  if (!Gpio_Connected() || !room || room->IP() == 0) return false;
  if (!Has_Usable_Local_Address()) {
    const TMainWindowFlagsService& flags = Main_Window_Flags();
    if (flags.Gpio_Ping_Checked() && flags.Debug_Filter_Shows(room->AA))
      Log(room->TITLE + QStringLiteral(":  ** ERROR - There is no computer IP address"), room->AA,
          Category_Gpio_Retry);
    return false;
  }
  return gpio_->writeDatagram(datagram, QHostAddress(room->IP()), Module_Gpio_Port) == datagram.size();
}

void TModule_Link::Read_GPIO() {
  while (gpio_->hasPendingDatagrams()) {
    const QNetworkDatagram datagram = gpio_->receiveDatagram();
    if (!datagram.isValid()) return;
    bool ipv4 = false;
    const uint32_t sender = datagram.senderAddress().toIPv4Address(&ipv4);
    if (!ipv4) continue;
    On_Gpio_Datagram(*this, datagram.data(), sender);
  }
}

// Works as a small state machine: 0 sends when needed, 1 waits for the answer, 2 backs off before
// a resend. The step from 0 to 1 is not made here; Send_IO_States moves the exchange when it
// sends.
void TModule_Link::Gpio_Step(TRoom* room) {
  if (!room) return;
  TClientThread* thread = room->THREAD;
  if (!thread || Main_Window_Flags().Network_Setup_Phase() || !Gpio_Connected() || room->XPORT_TYPE == XPORT_QUARLEN)
    return;
  // Dereferenced without a test, so it relies on the check above that the room has a thread, whose
  // exchange this is.
  TGpio_Exchange& exchange = *exchanges_.Of(room);
  TIO_States states{};
  switch (exchange.Gpio_State()) {
    case 0:
      Build_IO_States(room, states);
      // Until the module has answered once there is nothing to compare with, so the states are
      // sent regardless of differences.
      Send_IO_States(*this, room, states, !exchange.Gpio_Answered(), false);
      break;
    case 1: {
      if (!exchange.Gpio_Answer_Timeout()) break;
      exchange.Set_Gpio_State(2);
      // While tries remain, the exchange stays in state 2 and waits out its delay; with none left
      // the connection is ended below.
      if (exchange.Gpio_Tries() > 0) {
        const TMainWindowFlagsService& flags = Main_Window_Flags();
        if (flags.Gpio_Pong_Checked() || flags.Gpio_Ping_Checked())
          Log(room->TITLE + QStringLiteral(": new resend tries = ") + QString::number(exchange.Gpio_Delay()),
              room->AA, Category_Gpio_Retry);
        break;
      }
      Log(room->TITLE + QStringLiteral(": Killing thread because GPIO failed 3 times"), room->AA,
          Category_Gpio_Retry);
      // The thread keeps its room link: its end counts the room offline.
      room->THREAD = nullptr;
      // The room lets go of the thread first, so the next tick stops at the check at the top.
      // Forget uses the local pointer for that reason, and exchange must not be used after it.
      thread->Kill_Thread();
      exchanges_.Forget(thread);
      break;
    }
    case 2:
      if (!exchange.Gpio_Delay_Done()) break;
      // Back to 0 before sending, so that Send_IO_States starts a fresh exchange. The states go
      // out even without differences, because the module never confirmed the last ones.
      exchange.Set_Gpio_State(0);
      Build_IO_States(room, states);
      Send_IO_States(*this, room, states, true, false);
      break;
    default:
      break;
  }
}

}  // namespace zento
