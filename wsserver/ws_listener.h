#pragma once
// The listening socket of the workstation port: TLS with a pre-shared key, or plain TCP.
// An address the server refuses is closed at accept, before a byte is read or sent.
//
// With TLS a connection is no workstation until its handshake is done, and a host
// without the key must not hold the port: each handshake has a deadline, and the
// handshakes under way are bounded per address and in all. A connection past its
// address's bound is closed at accept; one past the bound of all takes the place of the
// oldest handshake. A handshake that fails, runs out of time or is refused is reported
// with the peer's address as it was at accept (the socket may have closed since).

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QSslConfiguration>
#include <QString>
#include <QTcpServer>
#include <QTimer>

#include <cstdint>
#include <functional>

class QSslPreSharedKeyAuthenticator;
class QSslSocket;

namespace zento {

struct TWs_Handshake_Limits {
  // A workstation handshakes once at a time; a few more allow for a retry behind a
  // connection that has not closed yet.
  int Per_Address = 8;
  int Total = 64;
  // On a LAN a handshake takes milliseconds.
  int Deadline_Ms = 5000;
};

class TWs_Listener : public QTcpServer {
  Q_OBJECT

 public:
  enum class TRefusal {
    Failed,          // the handshake failed (another key, a peer that closed, bytes of no TLS)
    Timed_Out,       // not done within the deadline
    Address_Full,    // the peer's address had its bound of handshakes under way
    Displaced,       // the oldest handshake, ended for a newer one when all were taken
  };

  struct THooks {
    // refused(address): close the connection at once.
    std::function<bool(uint32_t address)> Refused;
    // accepted(socket): a connection ready for the protocol (with TLS, after the handshake).
    std::function<void(QSslSocket* socket)> Accepted;
    // The peer named its identity: the key for it.
    std::function<void(QSslSocket* socket, QSslPreSharedKeyAuthenticator* authenticator)> Key_Asked;
    // A connection that ended before its handshake was done.
    std::function<void(uint32_t address, TRefusal refusal, const QString& why)> Handshake_Ended;
  };

  // plain: no TLS (config and limits unused).
  TWs_Listener(bool plain, const QSslConfiguration& config, THooks hooks, TWs_Handshake_Limits limits = {},
               QObject* parent = nullptr);
  ~TWs_Listener() override;

  bool Plain() const { return plain_; }
  // The handshakes under way, of all addresses or of one.
  int Handshakes() const { return static_cast<int>(handshakes_.size()); }
  int Handshakes_Of(uint32_t address) const { return per_address_.value(address); }

 protected:
  void incomingConnection(qintptr descriptor) override;

 private:
  struct THandshake {
    QSslSocket* socket = nullptr;
    uint32_t address = 0;
    int64_t deadline_ms = 0;
  };

  void Start_Handshake(qintptr descriptor, uint32_t address);
  void Encrypted(QSslSocket* socket);
  // Takes the socket out of the handshakes; false when it was not in them.
  bool Take(QSslSocket* socket, THandshake& taken);
  // Ends a handshake under way: the socket goes and the refusal is reported.
  void End(QSslSocket* socket, TRefusal refusal, const QString& why);
  void Check_Deadlines();
  void Arm_Deadline();

  bool plain_;
  QSslConfiguration config_;
  THooks hooks_;
  TWs_Handshake_Limits limits_;
  QList<THandshake> handshakes_;  // oldest first; all have the same time allowed
  QHash<uint32_t, int> per_address_;
  QTimer deadline_;
  QElapsedTimer clock_;
};

}  // namespace zento
