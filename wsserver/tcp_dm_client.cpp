#include "wsserver/tcp_dm_client.h"

#include <QHostAddress>

#include <utility>

#include "core/routines/peer_text.h"

namespace zento {

Ttcp_dm_Client::Ttcp_dm_Client(QSslSocket* socket, TWs_Log log, qint64 send_queue_limit, QObject* parent)
    : QObject(parent), socket_(socket), log_(std::move(log)), send_queue_limit_(send_queue_limit) {
  socket_->setParent(this);
  const QHostAddress peer = socket_->peerAddress();
  bool ok = false;
  const uint32_t ip = peer.toIPv4Address(&ok);
  who_ = Make_Who_Ref(ok ? ip : 0, socket_->peerPort());
  peer_address_ = ok ? QHostAddress(ip).toString() : peer.toString();
}

Ttcp_dm_Client::~Ttcp_dm_Client() { log_ = nullptr; }

bool Ttcp_dm_Client::Connected() const {
  return !dropped_ && socket_->state() == QAbstractSocket::ConnectedState;
}

qint64 Ttcp_dm_Client::Queued_Bytes() const { return socket_->bytesToWrite() + socket_->encryptedBytesToWrite(); }

bool Ttcp_dm_Client::Write(const QByteArray& bytes) {
  if (dropped_) return false;
  const qint64 wanted = Queued_Bytes() + bytes.size();
  if (wanted > send_queue_limit_) {
    Drop(wanted);
    return false;
  }
  socket_->write(bytes);
  return true;
}

void Ttcp_dm_Client::Drop(qint64 wanted) {
  dropped_ = true;
  if (log_)
    log_(QStringLiteral("Workstation %1:%2 disconnected: it does not read what it is sent (%3 bytes would wait for it, "
                        "%4 at most)")
             .arg(peer_address_, Peer_Port())
             .arg(wanted)
             .arg(send_queue_limit_),
         -1, Ws_Log_Category);
  // abort() lets the waiting bytes go; its disconnect ends the connection as any other.
  QMetaObject::invokeMethod(this, [this] { socket_->abort(); }, Qt::QueuedConnection);
}

void Ttcp_dm_Client::Send_Rec(const TSrv_Rec& rec) {
  if (Write(rec.Frame())) socket_->flush();
}

void Ttcp_dm_Client::Log(const QString& text) const {
  if (log_) log_(Escape_Peer_Text(Description) + QStringLiteral(": ") + text, -1, Ws_Log_Category);
}

void Ttcp_dm_Client::Abandon_Download() {
  Download_Stream.reset();
  Download_Path.clear();
  Download_Done = true;
}

}  // namespace zento
