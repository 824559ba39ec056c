#pragma once
// TModule_Link: the station's two datagram sockets towards the Ethernet-serial modules
// of the rooms and devices.
//
//   W_UDP  (UDP 30718, default destination the broadcast 255.255.255.255:30718): the MAC
//          query, the modules' discovery replies, and the configurable-pin setup (asked
//          for, received, written).
//   W_GPIO (UDP 30704, default destination 255.255.255.255:30704): the I/O state
//          datagrams and the modules' answers (devicelink/outputs/io_outputs.h), and the output
//          exchange step the main timer runs for every connected room; the link keeps
//          the exchange of each connection thread (devicelink/outputs/gpio_exchange.h).
//
// A module proves which room it serves by its discovery reply: the reply carries the
// module's MAC, and the room with that MAC takes the sender's address and may connect
// once (its CONNECT_ALLOWED flag; the room controller server consumes it). Replies are
// taken only while a MAC query of ours is open for the sender (sent to its address, or
// to all, within Mac_Query_Reply_Window_Ms), and a known MAC from another address than
// the room's stored one does not move the room: it is logged and listed with the newly
// found devices for the operator to decide. A module's GPIO answers reach its room only
// from the room's address.
//
// The link posts its own requests (1592 open W_UDP, 1593 the MAC query, 1599 open
// W_GPIO) to its message target, the station's socket receiver. Main thread only.

#include <QByteArray>
#include <QList>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>

#include <cstdint>

#include "core/routines/log_throttle.h"
#include "devicelink/outputs/gpio_exchange.h"
#include "devicelink/outputs/io_outputs.h"
#include "devicelink/network/socket_state.h"
#include "platform/messages.h"

class QUdpSocket;

namespace zento {

struct TRoom;
class TStation_Window;

constexpr uint16_t Module_Discovery_Port = 30718;
constexpr uint16_t Module_Gpio_Port = 30704;
// How long a MAC query takes replies.
constexpr uint32_t Mac_Query_Reply_Window_Ms = 5000;
// The longest datagram read on W_UDP; a longer one is dropped.
constexpr int Module_Datagram_Limit = 1024;
// The receive buffer asked for W_UDP: the replies of ten thousand modules to one query,
// at about a kilobyte each in the system's accounting (it caps the buffer at its
// net.core.rmem_max).
constexpr int Discovery_Receive_Buffer = 16 * 1024 * 1024;

// The datagrams of the discovery socket: the MAC query, the pin setup request and the
// head of a pin setup write (followed by the 126 bytes of record 7).
QByteArray Mac_Query_Datagram();        // 00 00 00 F6
QByteArray Pin_Setup_Ask_Datagram();    // 00 00 00 E7
QByteArray Pin_Setup_Write_Datagram();  // 00 00 00 C7 + the room module's record 7

// The local address both module sockets bind to: the PC_IP setting when the station has
// more than one local address (Local_IP_List) and PC_IP is set and is neither 127.0.0.1
// nor 255.255.255.255; otherwise "0.0.0.0".
QString Wanted_Module_Local_Address();
// The station has a local address other than 127.0.0.1 (Local_IP_List).
bool Has_Usable_Local_Address();

class TModule_Link : public QObject, public TGpio_Sender {
  Q_OBJECT

 public:
  // window may be null (nothing is shown).
  explicit TModule_Link(TStation_Window* window, QObject* parent = nullptr);
  ~TModule_Link() override;

  // Where the link's own messages go (1592, 1593, 1599).
  void Set_Message_Target(WindowHandle target) { message_target_ = target; }

  // --- W_UDP
  // Message 1592: opens W_UDP unless the network setup phase is on or it is open.
  void Open_UDP();
  void Close_UDP();
  TSocket_State UDP_State() const { return udp_state_; }
  bool UDP_Connected() const { return udp_state_ == TSocket_State::Connected; }
  QString UDP_Local_Address() const { return udp_local_address_; }
  bool Post_Open_UDP();

  // Posts 1593 with the address (IPv4, first octet in the high byte; 0 = every module)
  // unless a 1593 of this link is still waiting; true when it was posted. An address
  // that finds a 1593 waiting is asked together with that one (once, and not at all when
  // that one asks every module): when a whole hotel's controllers connect at once, each
  // module is asked, not only the first.
  bool Post_Ask_For_MAC_Address(uint32_t ip);
  bool Mac_Query_Waiting() const { return mac_queries_waiting_ > 0; }
  // Message 1593: sends the MAC query to the address (0: to every module), and to the
  // addresses that waited for this message.
  void Ask_For_MAC_Address(uint32_t ip);

  // The room's module is asked for its pin setup / given the room module's pin setup.
  // Only while W_UDP is open.
  void Ask_IO_Settings(TRoom* room);
  void Send_IO_Settings(TRoom* room);

  // One datagram received on W_UDP from the sender (IPv4, first octet in the high byte).
  void UDP_Datagram(const QByteArray& bytes, uint32_t sender_ip, uint16_t sender_port);

  // --- W_GPIO
  // Message 1599: opens W_GPIO unless the network setup phase is on or it is open.
  void Open_GPIO();
  void Close_GPIO();
  TSocket_State GPIO_State() const { return gpio_state_; }
  QString GPIO_Local_Address() const { return gpio_local_address_; }
  bool Post_Open_GPIO();

  // TGpio_Sender: the datagram goes to the room's address, port 30704.
  bool Gpio_Connected() const override { return gpio_state_ == TSocket_State::Connected; }
  bool Send_Gpio(TRoom* room, const QByteArray& datagram) override;
  TGpio_Exchange* Gpio_Exchange_Of(const TRoom* room) override { return exchanges_.Of(room); }
  // A connection thread ends: its exchange goes (the room controller server tells).
  void Forget_Gpio_Exchange(const TClientThread* thread) { exchanges_.Forget(thread); }

  // The output exchange of one room, once per main-timer tick: wanted states sent, the
  // answer awaited for 6 s, a back-off of 1..9 ticks after a missing answer, and the
  // room's connection ended after the third. Only for a room with a connection thread,
  // outside the network setup phase, while W_GPIO is open, and not for card encoders.
  void Gpio_Step(TRoom* room);

  // --- the local-address rule, before each socket opens: a socket whose local address
  // is not the wanted one is closed and takes it (the W_UDP rule also moves W_GPIO);
  // then 1599 reopens W_GPIO.
  void Set_UDP_Local_Addr();
  void Set_GPIO_Local_Addr();

 private:
  void Set_UDP_State(TSocket_State state);
  void Set_GPIO_State(TSocket_State state);
  void Show_UDP_State();
  void Show_GPIO_State();
  void Socket_Error(QUdpSocket* socket, int port, const QString& suffix);
  void Read_UDP();
  void Read_GPIO();
  bool Send_UDP(const QByteArray& bytes, uint32_t ip, uint16_t port);

  // The discovery datagrams by kind.
  void Discovery_Reply(const QByteArray& bytes, uint32_t sender_ip, uint16_t sender_port);
  void Setup_Accepted(const QByteArray& bytes, uint32_t sender_ip, uint16_t sender_port);
  void Pin_Setup_Reply(const QByteArray& bytes, uint32_t sender_ip, uint16_t sender_port);
  bool Query_Open_For(uint32_t sender_ip);
  // A reply of a device that the full list of new devices does not take: logged once a
  // minute with the count of such replies.
  void New_Device_Dropped(uint64_t mac, uint32_t sender_ip);

  // Debug lines: any while the debug panel is shown; the discovery lines only with the
  // panel's "Show data" and "W_UDP" boxes; the output exchange lines with its GPIO boxes.
  void Log(const QString& text, int32_t source = -1, int category = 0) const;
  bool UDP_Log_On() const;
  void UDP_Log(const QString& text) const;

  TStation_Window* window_;
  WindowHandle message_target_ = No_Window;
  QUdpSocket* udp_;
  QUdpSocket* gpio_;
  TSocket_State udp_state_ = TSocket_State::Closed;
  TSocket_State gpio_state_ = TSocket_State::Closed;
  QString udp_local_address_ = QStringLiteral("0.0.0.0");
  QString gpio_local_address_ = QStringLiteral("0.0.0.0");
  int mac_queries_waiting_ = 0;
  // Addresses to ask with the 1593 that waits, in the order they came; the set holds
  // them and the waiting 1593s' own (0: every module).
  QList<uint32_t> asked_with_waiting_;
  QSet<uint32_t> asked_with_waiting_set_;
  // When each address was last asked (0: every module); replies are taken for a while.
  QHash<uint32_t, uint32_t> queries_;
  uint32_t queries_pruned_tick_ = 0;
  // The output exchange of each connection thread, owned here on the main thread.
  TGpio_Exchanges exchanges_;
  TLog_Throttle dropped_devices_log_;
};

}  // namespace zento
