#pragma once
// A simulated workstation on the main station's workstation port, written from the
// protocol's layouts with a byte codec of its own (it shares no code with the station's
// server, so a wrong offset is not mirrored on both sides). It speaks TLS with a
// pre-shared link key, or plain TCP; runs the text phase line by line and downloads
// files; sends "##READY" and framed requests built from raw offsets; and decodes every
// record it receives into named fields. It misbehaves on request through sendRaw.
//
// Event-driven on the thread that owns it; the waitFor... helpers run that thread's
// events with a time limit.

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSslSocket>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace zento::testkit {

// A request record (223 bytes) built at raw offsets.
class SimRequest {
 public:
  explicit SimRequest(uint8_t code);
  SimRequest& u8(int offset, int value);
  SimRequest& i16(int offset, int value);
  SimRequest& i32(int offset, int64_t value);
  SimRequest& f64(int offset, double value);
  // string[width]: the length byte, then the text in Windows-1253.
  SimRequest& str(int offset, int width, const QString& text);
  const QByteArray& bytes() const { return bytes_; }
  // 0xEF, the record, 0xFE.
  QByteArray frame() const;

 private:
  QByteArray bytes_;
};

// A record the workstation received: its type, its bytes and its fields by name (the
// layouts of the record types; for lists, "name.n" with n from 1).
struct SimRecord {
  int type = -1;
  QByteArray bytes;  // the 261 record bytes
  QVariantMap fields;

  QVariant operator[](const QString& name) const { return fields.value(name); }
  int integer(const QString& name) const { return fields.value(name).toInt(); }
  double real(const QString& name) const { return fields.value(name).toDouble(); }
  QString text(const QString& name) const { return fields.value(name).toString(); }
};

// Decodes one 261-byte record by the layout of its type.
SimRecord simDecodeRecord(const QByteArray& bytes);

class SimWorkstation : public QObject {
  Q_OBJECT

 public:
  explicit SimWorkstation(QObject* parent = nullptr);
  ~SimWorkstation() override;

  // --- link ---
  // TLS with the pre-shared key (32 bytes) and the identity (the computer name); an empty
  // key connects in plain TCP.
  // own_address: the local address to connect from (any of 127.0.0.0/8); empty for any.
  void connectTo(quint16 port, const QByteArray& link_key, const QString& identity = QStringLiteral("SIMDESK"),
                 const QString& host = QStringLiteral("127.0.0.1"), const QString& own_address = QString());
  // Connected (and, with TLS, encrypted). False when the handshake failed or timed out.
  bool waitForConnected(int timeout_ms = 5000);
  bool waitForDisconnected(int timeout_ms = 5000);
  bool isConnected() const;
  bool handshakeFailed() const { return handshake_failed_; }
  quint16 localPort() const;
  void disconnectFromStation();

  // --- text phase ---
  void sendLine(const QByteArray& line);
  // The next line the station sent (without CR LF); none within the time.
  std::optional<QByteArray> waitForLine(int timeout_ms = 5000);
  // "<name>#GIVE" and the whole answer: the name line, the size line and that many bytes.
  // None when any part is missing or a size does not match.
  struct Download {
    QByteArray name_line;
    qint64 size = -1;
    QByteArray data;
  };
  std::optional<Download> download(const QByteArray& name, int timeout_ms = 10000);
  // Bytes of a transfer in flight that the station has sent so far.
  QByteArray rawBytes() const { return text_buffer_; }
  void sendReady();

  // --- binary phase ---
  void sendRequest(const SimRequest& request) { sendRaw(request.frame()); }
  void sendRaw(const QByteArray& bytes);
  // Request builders of the common requests.
  void sendHello(const QString& description, const QString& version, bool pin_check, const QString& pin,
                 const QString& mac, bool no_init, const QString& computer_name);
  void sendLogin(const QString& user, const QString& password);

  // A workstation that does not read: it takes nothing more from its socket, so that
  // the link's buffers fill and the station's queue to it grows. Reading again takes
  // what waited.
  void setReading(bool reading);

  // A workstation of a load benchmark only counts the sound records it receives; it
  // neither decodes nor keeps them.
  void setKeepRecords(bool keep) { keep_records_ = keep; }
  // Every sound record received, kept or not.
  int recordCount() const { return record_count_; }

  // Every record received so far, in order.
  const QList<SimRecord>& records() const { return records_; }
  QList<SimRecord> recordsOfType(int type) const;
  void clearRecords() { records_.clear(); }
  // Waits until a record of the type arrived (after `after` records); gives it.
  std::optional<SimRecord> waitForRecord(int type, int timeout_ms = 5000, int after = 0);
  // Waits until done() holds.
  bool waitFor(const std::function<bool()>& done, int timeout_ms = 5000);
  // Frames the station sent that were not sound (start and end byte, length).
  int badFrames() const { return bad_frames_; }

 private:
  void onReadyRead();

  QSslSocket* socket_ = nullptr;
  QByteArray key_;
  QString identity_;
  bool plain_ = false;
  bool encrypted_ = false;
  bool handshake_failed_ = false;
  bool binary_ = false;
  bool reading_ = true;
  QByteArray text_buffer_;
  QByteArray frame_buffer_;
  QList<SimRecord> records_;
  bool keep_records_ = true;
  int record_count_ = 0;
  int bad_frames_ = 0;
};

}  // namespace zento::testkit
