#pragma once
// Ttcp_dm_Client: one accepted workstation connection. It lives in the text phase until
// "##READY", then exchanges framed records; it keeps what the workstation said of itself
// in its hello, the operator logged in on it with his rights, and the answers it waits for.

#include <QByteArray>
#include <QFile>
#include <QObject>
#include <QString>
#include <QSslSocket>

#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "core/rooms/who_ref.h"
#include "wsserver/wire/srv_rec.h"
#include "wsserver/wire/upload_images.h"
#include "wsserver/wire/wire_scan.h"

namespace zento {

using TWs_Log = std::function<void(const QString& text, int source, int category)>;

// The debug-log category of the workstation traffic.
constexpr int Ws_Log_Category = 5;

// The most bytes that may wait to be sent to one workstation. The rooms of the INIT data
// go out in one burst (263 bytes a room: under 3 MB for ten thousand rooms); a
// workstation that lets several times that pile up does not read what it is sent. It is
// disconnected, and what waited for it is let go.
constexpr qint64 Ws_Send_Queue_Limit = 16 * 1024 * 1024;

// The send buffer goes to the socket at once when it holds this many bytes.
constexpr qsizetype Ws_Flush_Bound = 64 * 1024;

class Ttcp_dm_Client : public QObject {
  Q_OBJECT

 public:
  Ttcp_dm_Client(QSslSocket* socket, TWs_Log log, qint64 send_queue_limit = Ws_Send_Queue_Limit,
                 QObject* parent = nullptr);
  ~Ttcp_dm_Client() override;

  QSslSocket* Socket() const { return socket_; }
  Who_Ref Who() const { return who_; }
  QString Peer_Address() const { return peer_address_; }
  QString Peer_Port() const { return QString::number(who_.PORT); }
  // Connected and not dropped for its send queue.
  bool Connected() const;

  // Sends 0xEF, the record, 0xFE.
  void Send_Rec(const TSrv_Rec& rec);
  // Every byte to the workstation goes through here: queued, unless that would pass the
  // send queue's bound; then nothing more is sent, the connection is logged and closed
  // (from the event loop, so that a walk over the connections is not disturbed) and
  // false is answered.
  //
  // Queued bytes gather in the connection's send buffer, in the order they were given,
  // and go to the socket (and so into as few TLS records as they fill) once the event
  // loop turns, or at once when the buffer passes Ws_Flush_Bound: a burst of pushes
  // leaves in a few writes.
  bool Write(const QByteArray& bytes);
  // Hands what the send buffer holds to the socket now (before a close, say).
  void Flush();
  // The bytes that wait to leave: in the send buffer, before encryption and after it.
  qint64 Queued_Bytes() const;
  bool Dropped() const { return dropped_; }
  // Logs description + ": " + text; the description is the workstation's own text.
  void Log(const QString& text) const;
  QString Computer_Name() const { return Computer_Name_; }

  // --- text phase and file transfer
  TLine_Splitter Lines;
  QString Download_Path;
  std::unique_ptr<QFile> Download_Stream;
  bool Download_Done = true;
  void Abandon_Download();

  // --- binary phase
  bool Ready = false;
  TFrame_Scan Frames;

  // --- hello
  bool Hello_Received = false;
  // The INIT data of this connection is on its way (asked for, its last part not yet
  // sent), and a hello came meanwhile: one more follows it, however many hellos came.
  bool INIT_Running = false;
  bool INIT_Again = false;
  QString Description;
  QString Program_Version;
  bool PIN_Check = false;
  QString Client_MAC;     // upper case
  QString Computer_Name_; // upper case
  bool INIT_Waits_For_Login = false;
  bool INIT_Sent = false;

  // --- the operator
  int32_t Logged_User = 0;  // 0 none
  bool Logged_Admin = false;
  std::set<int32_t> Allowed_Commands;
  int Refused_Logins = 0;
  bool Terminal_Saved = false;

  // --- answers waited for
  // One entry per room whose key write waits for its controller's answer (sent at, in
  // milliseconds of the server's clock).
  struct TPending_Key_Write {
    int32_t Room_AA = 0;
    bool Waiting = false;
    int64_t Since_Ms = 0;
  };
  std::vector<TPending_Key_Write> Pending_Key_Writes;
  int32_t IO_State_Room = -1;

  // --- uploads in parts
  TRoom_Upload Room_Upload;
  TDevice_Upload Device_Upload;
  // A staff member's access list (request 19).
  struct TStaff_Access_Upload {
    bool Active = false;
    bool Started = false;
    bool Last_Part = false;
    int32_t Staff_AA = 0;
    double Access_Apo = 0;
    double Access_Mexri = 0;
    double Access_Valid_Till = 0;
    std::vector<int32_t> Rooms;
  };
  TStaff_Access_Upload Staff_Upload;

 private:
  void Drop(qint64 wanted);
  bool Queue(const char* data, qsizetype size);

  // What waits for the next flush; the flush is posted once per turn of the event loop.
  QByteArray pending_;
  qint64 socket_queued_ = 0;  // what the socket held when the buffer was last empty or flushed
  bool flush_posted_ = false;

  QSslSocket* socket_;
  TWs_Log log_;
  qint64 send_queue_limit_;
  bool dropped_ = false;
  Who_Ref who_;
  QString peer_address_;
};

}  // namespace zento
