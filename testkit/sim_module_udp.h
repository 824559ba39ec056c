#pragma once
// The UDP side of a simulated Ethernet-serial module: discovery and pin setup on the
// discovery port (30718), the I/O state datagram on the GPIO port (30704).
//
// It binds its own address with a shared port, so that it receives unicast to that
// address while the station's sockets hold the same ports on 0.0.0.0. A broadcast only
// reaches it inside a network namespace (scripts/netns), where hear_broadcast opens a
// second socket on 255.255.255.255. Replies always leave from the own address, to the
// sender's address and port.
//
// Event-driven on the thread that owns it, like SimRoomController.

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QUdpSocket>

#include <array>
#include <chrono>
#include <cstdint>

namespace zento::testkit {

// What a received datagram asked for.
enum class SimModuleQuery {
  Mac_Query,          // 00 00 00 F6 on the discovery port
  Pin_Setup_Request,  // 00 00 00 E7
  Pin_Setup_Write,    // 00 00 00 C7 + the 126 record bytes
  Io_State,           // the 9 bytes 1B ... on the GPIO port
  Other,              // anything else: recorded, not answered
};

// How the module answers the I/O state datagram.
enum class SimIoAnswer {
  Answer,  // 1B + the output states (5 bytes)
  Silent,  // no answer
  Refuse,  // the single byte FF
};

struct SimModuleOptions {
  QHostAddress address;          // own address: 127.0.0.2 and up (127.0.0.1 is the station's)
  uint64_t mac = 0;              // 48 bits, the first byte the most significant
  uint8_t module_type = 0;       // 0: a plain module (reply bytes 0..2 zero), else 1 or 2 in byte 0
  uint8_t firmware_low = 0x0A;   // reply byte 6
  uint8_t firmware_high = 0x06;  // reply byte 7 (the station shows "6.a")
  quint16 discovery_port = 30718;
  quint16 gpio_port = 30704;
  bool hear_broadcast = false;   // inside a network namespace only
};

class SimModuleUdp : public QObject {
  Q_OBJECT

 public:
  struct Datagram {
    SimModuleQuery kind = SimModuleQuery::Other;
    QByteArray bytes;
    QHostAddress sender;
    quint16 sender_port = 0;
    bool broadcast = false;  // came in on the broadcast socket
    std::chrono::steady_clock::time_point at;
  };

  explicit SimModuleUdp(const SimModuleOptions& options, QObject* parent = nullptr);
  ~SimModuleUdp() override;

  // Binds the sockets; false with the reason when one cannot be bound.
  bool open(QString* error = nullptr);
  void close();
  const SimModuleOptions& options() const { return options_; }
  // The ports bound (the options' ports, or the ones the system chose for port 0).
  quint16 discoveryPort() const { return discovery_.localPort(); }
  quint16 gpioPort() const { return gpio_.localPort(); }

  // --- Behaviour ---
  // No answer to that kind of query while set.
  void setSilent(SimModuleQuery kind, bool silent);
  void setIoAnswer(SimIoAnswer how) { io_answer_ = how; }
  // The configurable-pin record (126 bytes) the module reports; a pin setup write
  // replaces it. At the start: requiredPinRecord().
  void setPinRecord(const QByteArray& record);
  QByteArray pinRecord() const { return pin_record_; }
  // The record the station requires of a room module: pin 1 and 2 function code 3, pin
  // 3 code 4 (stored as 5, 7 and 9), last byte 1.
  static QByteArray requiredPinRecord();
  // Output states, bit n-1 = output n (1..14); a 3-output plain module uses bits 0..2.
  uint16_t outputStates() const { return outputs_; }
  void setOutputStates(uint16_t states) { outputs_ = states; }
  int outputCount() const { return options_.module_type == 0 ? 3 : 9; }

  // --- What arrived ---
  const QList<Datagram>& received() const { return received_; }
  int receivedCount(SimModuleQuery kind) const;
  int repliesSent() const { return replies_sent_; }
  // Pin setups taken: each one restarts a real module.
  int restarts() const { return restarts_; }
  void clearReceived() { received_.clear(); }

  // The replies, as the module builds them.
  QByteArray discoveryReply() const;
  QByteArray pinSetupReply() const;
  QByteArray ioAnswer() const;

  // Runs the owning thread's events until that many queries of the kind have arrived.
  bool waitForQueries(SimModuleQuery kind, int n, int timeout_ms);

 signals:
  void queried(zento::testkit::SimModuleQuery kind);

 private:
  void readDiscovery(QUdpSocket* socket, bool broadcast);
  void readGpio();
  void handle(const Datagram& datagram, QUdpSocket* reply_socket);
  void reply(QUdpSocket* socket, const QByteArray& bytes, const Datagram& to);

  SimModuleOptions options_;
  QUdpSocket discovery_{this};
  QUdpSocket broadcast_{this};
  QUdpSocket gpio_{this};
  std::array<bool, 5> silent_{};
  SimIoAnswer io_answer_ = SimIoAnswer::Answer;
  QByteArray pin_record_;
  uint16_t outputs_ = 0;
  QList<Datagram> received_;
  int replies_sent_ = 0;
  int restarts_ = 0;
};

}  // namespace zento::testkit
