#pragma once
// A scripted main station for the workstation's tests: a server on 127.0.0.1 (TLS with a
// given pre-shared link key, or plain TCP) that answers text-phase lines from a script
// (files, versions, bytes, parameters, error lines, or silence), plays server records in
// any split after the workstation's hello (whole, in small pieces, after garbage), and
// records every line and request it gets. Records are built at raw offsets with a byte
// codec of its own (SimServerRecord), so it shares no layout with the workstation's
// decoders and a wrong offset is not mirrored on both sides.
//
// Event-driven on the thread that owns it.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QTcpServer>

#include <functional>

class QSslSocket;
class QTcpSocket;

namespace zento::testkit {

// A server record (261 bytes) built at raw offsets.
class SimServerRecord {
 public:
  explicit SimServerRecord(uint8_t type);
  SimServerRecord& u8(int offset, int value);
  SimServerRecord& i16(int offset, int value);
  SimServerRecord& i32(int offset, int64_t value);
  SimServerRecord& f64(int offset, double value);
  // string[width]: the length byte, then the characters (Latin-1 here).
  SimServerRecord& str(int offset, int width, const QByteArray& text);
  const QByteArray& bytes() const { return bytes_; }
  // 0xEF, the record, 0xFE.
  QByteArray frame() const;

  // Record 1 of a room: sub-code, AA, room number, twin AA (the twin flag of FAC1 set
  // when it is not 0), family parent AA.
  static SimServerRecord room(int sub_code, int32_t aa, int32_t number, int32_t twin_aa = 0, int32_t parent_aa = 0);

 private:
  QByteArray bytes_;
};

class SimStation : public QTcpServer {
  Q_OBJECT

 public:
  // An empty key: the plain link.
  explicit SimStation(QByteArray link_key = {}, QObject* parent = nullptr);
  ~SimStation() override;

  bool start();  // listens on 127.0.0.1, a free port
  quint16 port() const { return serverPort(); }

  // The answer to a text line (as it arrived, without its line end): the pieces are
  // written one after the other. A line without an entry gets silence.
  QHash<QByteArray, QList<QByteArray>> answers;
  // Played once the first request (the hello) arrives; the whole stream is cut into
  // pieces of `piece_size` bytes (0: one write) written `piece_delay_ms` apart.
  QByteArray records_after_hello;
  int piece_size = 0;
  int piece_delay_ms = 0;
  // Called for every request after the hello.
  std::function<void(const QByteArray& request)> on_request;

  QList<QByteArray> lines;     // every text line, in order, over all connections
  QList<QByteArray> requests;  // every 223-byte request, in order
  QStringList identities;      // the TLS identities presented
  int connections = 0;
  int handshake_failures = 0;

  // Writes bytes to the connected workstation (the latest one).
  void write(const QByteArray& bytes);
  void dropClient();

 protected:
  void incomingConnection(qintptr descriptor) override;

 private:
  void take(QTcpSocket* socket);
  void play(QByteArray stream);

  QByteArray key_;
  QTcpSocket* client_ = nullptr;
  QByteArray pending_;
  bool ready_ = false;
};

}  // namespace zento::testkit
