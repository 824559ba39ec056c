#pragma once
// A simulated room controller on the TCP link to the station: it connects from an
// address of its own (any of 127.0.0.0/8, as each room has its own address on the
// hotel LAN), sends status frames, records what the station sends and answers commands
// by a small script. It can also misbehave on purpose: garbage, split, faulty or stray
// bytes, silence, a closed link.
//
// Event-driven on the thread that owns it; the waitFor... helpers run that thread's
// events with a time limit, so a test drives it from its main thread.

#include "testkit/sim_frame.h"

#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <optional>

namespace zento::testkit {

// Totals that many controllers share (the simulated hotel); bumped from their threads.
struct SimCounters {
  std::atomic<int64_t> frames_sent{0};
  std::atomic<int64_t> frames_received{0};
  std::atomic<int64_t> connects{0};  // links that came up
  std::atomic<int> connected{0};     // links up now
};

// How the controller answers one command.
enum class SimAnswer {
  Echo,    // the same X, Y and D1..D20, with the controller's own Z1..Z4, T1, T2
  Silent,  // no answer
};

class SimRoomController : public QObject {
  Q_OBJECT

 public:
  struct Received {
    SimPacket packet;
    std::chrono::steady_clock::time_point at;
  };
  // Builds the answer to a command; nothing means no answer.
  using AnswerFunction = std::function<std::optional<SimPacket>(const SimPacket& command)>;

  // own_address: the address the controller's socket binds to, e.g. 127.0.0.5.
  explicit SimRoomController(const QHostAddress& own_address, QObject* parent = nullptr);
  ~SimRoomController() override;

  QHostAddress ownAddress() const { return own_address_; }

  // --- Link ---
  // Starts connecting to the station's controller port; see waitForConnected.
  void connectToStation(const QHostAddress& station, quint16 port);
  bool isConnected() const;
  // After the link drops or a connection attempt fails, connect again after ms (the
  // module does so on its own). 0, the default: stay unconnected.
  void setReconnectInterval(int ms) { reconnect_ms_ = ms; }
  // Closes the link (the module's FIN) or resets it (RST); no reconnect follows.
  void disconnectFromStation();
  void abortConnection();
  int connectCount() const { return connect_count_; }
  int disconnectCount() const { return disconnect_count_; }
  QString lastError() const { return last_error_; }

  // --- Status reports ---
  // The status the controller reports (X 101 unless changed); answers carry its
  // Z1..Z4, T1 and T2 as well.
  SimPacket& status() { return status_; }
  void setStatus(const SimPacket& status) { status_ = status; }
  void sendStatus() { sendPacket(status_); }
  // A status frame every interval_ms while connected, the first one after first_ms
  // (the interval when negative).
  void startStatus(int interval_ms, int first_ms = -1);
  void stopStatus();

  // --- Sending, sound or not (ignored while unconnected) ---
  void sendPacket(const SimPacket& packet);
  void sendRaw(const QByteArray& bytes);
  // The bytes in two writes: the first first_size bytes, then after pause_ms the rest.
  void sendSplit(const QByteArray& bytes, int first_size, int pause_ms);
  // Frames sent so far (sendPacket, sendStatus, answers).
  int framesSent() const { return frames_sent_; }

  // --- The answer script ---
  // Defaults: Echo for 100 write key, 102 clear keys, 107 dirty, 112 save id and 116 make
  // my room; Silent for every other command.
  void setAnswer(uint8_t command, SimAnswer how);
  void setAnswerFunction(uint8_t command, AnswerFunction answer);
  // Answers go out after this pause (0: at once).
  void setAnswerDelay(int ms) { answer_delay_ms_ = ms; }
  // A dead chip: no answers and no status reports while set; the link stays up.
  void setSilent(bool silent) { silent_ = silent; }

  // --- What the station sent ---
  const QList<Received>& received() const { return received_; }
  int receivedCount() const { return static_cast<int>(received_.size()); }
  int receivedCount(uint8_t command) const;
  // The last frame with that command, if any.
  std::optional<SimPacket> lastReceived(uint8_t command) const;
  // Every byte received, frames or not (firmware blocks travel unframed).
  const QByteArray& receivedBytes() const { return received_bytes_; }
  // Bytes of the stream that belonged to no sound frame.
  int droppedBytes() const { return reader_.droppedBytes(); }
  void clearReceived();
  // Recording can be turned off (counting goes on) for long runs.
  void setRecording(bool on) { recording_ = on; }
  void setCounters(SimCounters* counters) { counters_ = counters; }

  // --- Bounded waits (run the owning thread's events) ---
  bool waitForConnected(int timeout_ms);
  bool waitForDisconnected(int timeout_ms);
  bool waitForFrames(int n, int timeout_ms);
  bool waitForCommand(uint8_t command, int timeout_ms, int count = 1);

 signals:
  void connected();
  void disconnected();
  void frameReceived(const zento::testkit::SimPacket& packet);
  // Every read, frames or not: a firmware upgrade's raw blocks are seen here.
  void bytesReceived(const QByteArray& bytes);

 private:
  void openSocket();
  void onConnected();
  void onUnconnected();
  void onReadyRead();
  void answer(const SimPacket& command);
  void writeNow(const QByteArray& bytes);

  QHostAddress own_address_;
  QHostAddress station_;
  quint16 station_port_ = 0;
  QPointer<QTcpSocket> socket_;
  bool was_connected_ = false;
  bool user_closed_ = false;
  int reconnect_ms_ = 0;
  QTimer reconnect_timer_{this};
  int connect_count_ = 0;
  int disconnect_count_ = 0;
  QString last_error_;

  SimPacket status_ = SimPacket::status();
  QTimer status_timer_{this};
  QTimer status_first_timer_{this};
  int status_interval_ms_ = 0;

  std::map<uint8_t, AnswerFunction> answers_;
  int answer_delay_ms_ = 0;
  bool silent_ = false;

  SimFrameReader reader_;
  QList<Received> received_;
  QByteArray received_bytes_;
  int frames_sent_ = 0;
  bool recording_ = true;
  SimCounters* counters_ = nullptr;
};

}  // namespace zento::testkit
