#pragma once
// A simulated hotel PMS on the FIAS link: a TCP server on a chosen loopback address and
// port that takes the station's connection, records every record it receives and plays a
// small script of the link: it may send LS as soon as the station connects or wait for
// the station's, answers LS with LS, asks again with LS after a greeting that lacked the
// LR records it wants (as a PMS whose setup is not complete does), sends LA after a
// delay or never, answers keep-alive LA, and checks each greeting's order and each LR's
// field list against what the test expects. Tests also make it send any record text
// (Windows-1253), split at any byte or joined with others in one write, go silent or
// close, or read slowly: a small receive buffer and a pause in its reading, so that what
// the station sends waits in the station's own socket.
//
// It speaks FIAS with a framing and field codec of its own, written from the record
// format and not shared with the station's, so that the two check each other.
//
// Event-driven on the thread that owns it; waitFor runs that thread's events with a time
// limit.

#include <QByteArray>
#include <QHostAddress>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>

#include <functional>

namespace zento::testkit {

class SimPms : public QObject {
  Q_OBJECT

 public:
  struct Script {
    bool send_ls_on_accept = false;  // the PMS greets first
    bool answer_ls = true;           // an LS from the station is answered with LS
    // LR record ids the PMS wants in a greeting; while one is missing it asks again with
    // LS (at most max_ls_repeats times), and sends its LA only once all came.
    QStringList wanted_lr;
    int max_ls_repeats = 3;
    int la_delay_ms = 0;             // after a complete greeting; -1: never
    bool answer_keep_alive_la = false;  // an LA outside a greeting is answered with LA
  };

  explicit SimPms(QObject* parent = nullptr);
  ~SimPms() override;

  Script script;
  // The field list each LR must carry, by record id ("GI" -> "G#GSGNGAGDRNSFGF").
  QMap<QString, QString> expected_fl;

  bool listen(const QHostAddress& address = QHostAddress::LocalHost, quint16 port = 0);
  // The system's receive buffer of the connections taken from now on (the listening
  // socket's, which they inherit); false when the system refuses it.
  bool setReceiveBufferSize(int bytes);
  // While paused the PMS reads nothing: what arrives stays in the system's buffers and,
  // once they are full, in the station's. Reading on again takes it all.
  void pauseReading(bool paused);
  quint16 port() const { return server_.serverPort(); }

  // Every record text received, in order, without STX and ETX (8-bit decoded).
  const QStringList& received() const { return received_; }
  // The received records' ids ("LD", "LR GI", ... with the RI of an LR).
  QStringList receivedIds() const;
  // What went against the link's rules: greeting order, an LR's field list.
  const QStringList& problems() const { return problems_; }
  int connections() const { return connections_; }
  bool connected() const { return client_ && client_->state() == QAbstractSocket::ConnectedState; }
  void clearReceived() { received_.clear(); }

  // A record text framed and sent in Windows-1253 ("GI|RN101|"); raw bytes as they are.
  void sendRecord(const QString& text);
  void sendRaw(const QByteArray& bytes);
  // The framed bytes of a record text, for tests that cut or join them.
  static QByteArray frame(const QString& text);
  // The value of a field of a record text ("" when absent), by its own codec.
  static QString field(const QString& text, const QString& tag);
  // Closes the station's connection (the server keeps listening).
  void closeClient();
  // Stops taking connections: the listening socket closes.
  void stopListening() { server_.close(); }

  bool waitFor(const std::function<bool()>& done, int timeout_ms = 5000);

 private:
  void onConnection();
  void onData();
  void onRecord(const QString& text);

  QTcpServer server_;
  QPointer<QTcpSocket> client_;
  QByteArray pending_;
  QStringList received_;
  QStringList problems_;
  int connections_ = 0;
  bool reading_paused_ = false;
  bool in_greeting_ = false;
  QStringList greeting_lr_;
  int ls_repeats_ = 0;
};

}  // namespace zento::testkit
