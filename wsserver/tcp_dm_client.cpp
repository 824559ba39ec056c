#include "wsserver/tcp_dm_client.h"

#include <QHostAddress>

#include <array>
#include <cstring>
#include <utility>

#include "core/routines/peer_text.h"
#include "database/data_module.h"
#include "wsserver/wire/wire_sizes.h"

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

qint64 Ttcp_dm_Client::Queued_Bytes() const {
  return pending_.size() + socket_->bytesToWrite() + socket_->encryptedBytesToWrite();
}

bool Ttcp_dm_Client::Write(const QByteArray& bytes) { return Queue(bytes.constData(), bytes.size()); }

bool Ttcp_dm_Client::Queue(const char* data, qsizetype size) {
  if (dropped_) return false;
  // What the socket holds is read once a burst: within one turn of the event loop it
  // only grows by the flushes, which read it again.
  if (pending_.isEmpty()) socket_queued_ = socket_->bytesToWrite() + socket_->encryptedBytesToWrite();
  const qint64 wanted = socket_queued_ + pending_.size() + size;
  if (wanted > send_queue_limit_) {
    Drop(wanted);
    return false;
  }
  // Room for a whole flush once: a burst then appends without growing the buffer.
  if (pending_.capacity() < Ws_Flush_Bound) pending_.reserve(Ws_Flush_Bound + qsizetype(Srv_Frame_Size));
  pending_.append(data, size);
  if (pending_.size() >= Ws_Flush_Bound) {
    Flush();
  } else if (!flush_posted_) {
    flush_posted_ = true;
    QMetaObject::invokeMethod(this, [this] {
      flush_posted_ = false;
      Flush();
    }, Qt::QueuedConnection);
  }
  return true;
}

void Ttcp_dm_Client::Flush() {
  if (pending_.isEmpty() || dropped_) return;
  // A workstation told of a change may read its rows at once: what a slice of PMS
  // records wrote is committed before the push leaves.
  if (dm1) dm1->Commit_Shared_Work();
  // Copied, not shared: the buffer keeps its room for the next burst.
  socket_->write(pending_.constData(), pending_.size());
  pending_.resize(0);
  socket_->flush();
  socket_queued_ = socket_->bytesToWrite() + socket_->encryptedBytesToWrite();
}

void Ttcp_dm_Client::Drop(qint64 wanted) {
  dropped_ = true;
  pending_.clear();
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
  // The frame is put together in the send buffer: no copy of its own per workstation.
  std::array<char, Srv_Frame_Size> frame;
  frame.front() = static_cast<char>(Frame_Start);
  std::memcpy(frame.data() + 1, rec.Bytes().data(), Srv_Rec_Size);
  frame.back() = static_cast<char>(Frame_End);
  Queue(frame.data(), frame.size());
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
