#pragma once
// The listening socket of the workstation port: TLS with a pre-shared key through
// QSslServer, or plain TCP. An address the server refuses is closed at accept, before a
// byte is read or sent.

#include <QSslServer>

#include <functional>

class QSslSocket;

namespace zento {

class TWs_Listener : public QSslServer {
  Q_OBJECT

 public:
  // plain: no TLS. refused(address): close the connection at once. accepted(socket): a
  // connection ready for the protocol (with TLS, after the handshake).
  TWs_Listener(bool plain, std::function<bool(uint32_t)> refused, std::function<void(QSslSocket*)> accepted,
               QObject* parent = nullptr);

  bool Plain() const { return plain_; }

 protected:
  void incomingConnection(qintptr descriptor) override;

 private:
  bool plain_;
  std::function<bool(uint32_t)> refused_;
  std::function<void(QSslSocket*)> accepted_;
};

}  // namespace zento
