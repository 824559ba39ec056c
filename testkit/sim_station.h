#pragma once
// A scripted main station for the workstation's tests: a server on 127.0.0.1 (TLS with a
// given pre-shared link key, or plain TCP) that answers text-phase lines from a script
// (files, versions, bytes, parameters, error lines, or silence), plays server records in
// any split after the workstation's hello (whole, in small pieces, after garbage), and
// records every line and request it gets. Records are built at raw offsets with a byte
// codec of its own (SimServerRecord), so it shares no layout with the workstation's
// decoders and a wrong offset is not mirrored on both sides.
//
// Taught the key road (key_road.enabled), it answers a workstation's key writer as the
// main station does: request 21 sub-code 3 (is the room online?) with record 29 sub-code 4
// and the online flag, request 4 with record 4 (the next card serial), request 2 with
// record 6 answer 1 for the room and its twin (or 0, or nothing), request 5 with record 6
// answer 2, request 20 with record 28; a job of n keys it starts with record 29 sub-code
// 1 goes on key by key (request 21 sub-code 2 answered with sub-code 4, sub-code 7 with
// the next key's sub-code 1). Each answer may come late or not at all.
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
  SimServerRecord& raw(int offset, const QByteArray& bytes);
  const QByteArray& bytes() const { return bytes_; }
  // 0xEF, the record, 0xFE.
  QByteArray frame() const;

  // Record 1 of a room: sub-code, AA, room number, twin AA (the twin flag of FAC1 set
  // when it is not 0), family parent AA.
  static SimServerRecord room(int sub_code, int32_t aa, int32_t number, int32_t twin_aa = 0, int32_t parent_aa = 0);

 private:
  QByteArray bytes_;
};

// The station's side of the key writer's requests.
struct SimKeyRoad {
  bool enabled = false;
  int online = 1;                    // record 29 sub-code 4's online flag; -1 no answer
  int32_t twin_aa = 0;               // the twin of the room (answers record 6 too)
  uint32_t next_serial = 0x01020304; // record 4's serial, counting up; 0 no answer
  int room_answer = 1;               // record 6 to request 2: 1, 0, or -1 no answer
  bool twin_answers = true;          // the twin's controller answers request 2 as well
  int key_data_answer = 2;           // record 6 to request 5; -1 no answer
  int staff_result = 1;              // record 28's result to request 20; -1 no answer
  int delay_ms = 0;                  // every answer this late
  // A job of the station (sendKeyJob): the key it makes for each key.
  int32_t job_room_aa = 0;
  int32_t job_room_number = 0;
  int job_key_type = 0;
  // What came back of the station's job: request 21 sub-codes 6 and 7 with their codes.
  QList<std::pair<int, int>> job_answers;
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

  SimKeyRoad key_road;
  // Record 29 sub-code 1: a job of `count` keys for this workstation's encoder, its tag
  // the text at 6 (the key road's job fields make each key).
  void sendKeyJob(const QByteArray& tag, int count, int error_code = 0);
  // The requests of that code received so far.
  QList<QByteArray> requestsOf(int code) const;

  // Writes bytes to the connected workstation (the latest one).
  void write(const QByteArray& bytes);
  void dropClient();

 protected:
  void incomingConnection(qintptr descriptor) override;

 private:
  void take(QTcpSocket* socket);
  void play(QByteArray stream);
  void answerKeyRoad(const QByteArray& request);
  void later(const QByteArray& record);
  SimServerRecord keyJob(int phase, int index) const;

  QByteArray key_;
  QTcpSocket* client_ = nullptr;
  QByteArray pending_;
  bool ready_ = false;
  QByteArray job_tag_;
  int job_count_ = 0;
};

}  // namespace zento::testkit
