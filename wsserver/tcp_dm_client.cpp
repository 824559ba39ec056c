#include "wsserver/tcp_dm_client.h"

#include <utility>

namespace zento {

Ttcp_dm_Client::Ttcp_dm_Client(QTcpSocket* socket, TWs_Log log, QObject* parent)
    : QObject(parent), socket_(socket), log_(std::move(log)) {
  socket_->setParent(this);
  const QHostAddress peer = socket_->peerAddress();
  bool ok = false;
  const uint32_t ip = peer.toIPv4Address(&ok);
  who_ = Make_Who_Ref(ok ? ip : 0, socket_->peerPort());
  peer_address_ = ok ? QHostAddress(ip).toString() : peer.toString();
}

Ttcp_dm_Client::~Ttcp_dm_Client() { log_ = nullptr; }

bool Ttcp_dm_Client::Connected() const { return socket_->state() == QAbstractSocket::ConnectedState; }

void Ttcp_dm_Client::Send_Rec(const TSrv_Rec& rec) {
  socket_->write(rec.Frame());
  socket_->flush();
}

void Ttcp_dm_Client::Log(const QString& text) const {
  if (log_) log_(Description + QStringLiteral(": ") + text, -1, Ws_Log_Category);
}

void Ttcp_dm_Client::Abandon_Download() {
  Download_Stream.reset();
  Download_Path.clear();
  Download_Done = true;
}

}  // namespace zento
