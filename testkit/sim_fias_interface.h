#pragma once
// A simulated other FIAS interface program: a TCP server on a chosen loopback port that
// takes the station's connection, decodes every 149-byte frame it receives (0xDD, a
// 147-byte record whose byte 0 is the 8-bit sum of bytes 1..146, 0xEE) and, as the test
// says, sends LR with chosen flags, LA, DR and RE requests (door, exec, resend), any bytes
// (garbage, split frames), and stops or closes.
//
// Its frame codec is its own, written from the record layout and not shared with the
// station's, so that the two check each other. Event-driven on the thread that owns it.

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>

#include <array>
#include <cstdint>

namespace zento::testkit {

class SimFiasInterface : public QObject {
  Q_OBJECT

 public:
  using Bytes = std::array<uint8_t, 147>;

  // One received record with typed reads of its fields (offsets into the 147 bytes).
  struct Record {
    Bytes bytes{};
    int kind() const { return bytes[1]; }
    int32_t int32(int offset) const;
    double real(int offset) const;
    QString text(int offset, int width) const;  // Latin-1 view of the 8-bit text
    bool flag(int offset) const { return bytes[std::size_t(offset)] != 0; }
  };

  explicit SimFiasInterface(QObject* parent = nullptr);
  ~SimFiasInterface() override;

  bool listen(quint16 port = 0);
  quint16 port() const { return server_.serverPort(); }
  // Stops listening and closes the station's connection.
  void stop();
  // Closes the station's connection and keeps listening.
  void closePeer();
  bool connected() const;
  int accepted() const { return accepted_; }

  const QList<Record>& received() const { return received_; }
  QList<Record> receivedOf(int kind) const;
  int badFrames() const { return bad_frames_; }
  void clearReceived() { received_.clear(); }

  // A record's frame with the sum of this codec.
  static QByteArray frame(Bytes record);
  // Records to send; the flags of an LR are its bytes 27..95.
  static Bytes lr(const std::array<bool, 69>& flags);
  static Bytes la();
  static Bytes dr();
  static Bytes re(int32_t db_aa, const QString& rn, bool door, bool exec, bool resend, const QString& ws = {});
  void send(const Bytes& record);
  void sendRaw(const QByteArray& bytes);

  bool waitConnected(int timeout_ms = 5000);
  bool waitReceived(int count, int timeout_ms = 5000);

 private:
  void onConnection();
  void onData();

  QTcpServer server_;
  QPointer<QTcpSocket> peer_;
  QByteArray buffer_;
  QList<Record> received_;
  int bad_frames_ = 0;
  int accepted_ = 0;
};

}  // namespace zento::testkit
