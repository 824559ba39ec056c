#pragma once
// One running instance of a program per computer, keyed by a fixed application key.
//
// The first start holds a lock file in the computer's lock folder for as long as it runs;
// the kernel lets go of the lock when the process ends, so a crashed instance blocks
// nothing. The lock folder is /run/lock/zento (/tmp/zento-lock without /run/lock), made
// by the first start that finds it missing: shared by the group "zento" where that group
// exists (a package's installation), else its maker's alone; no other user can make,
// replace or hold the lock there, and a start of a user who cannot reach it fails. The
// first start listens on a local socket in its own runtime folder (XDG_RUNTIME_DIR, else
// the temp folder) and writes where into the lock file. A later start finds the lock held,
// asks the first over that socket to come to the front and ends; a first instance of
// another user of the group cannot be reached (its socket is its user's only), and the
// later start then ends all the same.
//
// The same socket takes a close request: the program's upgrader asks the running instance
// to close (closeRequested) so that its file can be replaced, once it has made sure from
// the system who listens there.
//
// ZENTO_LOCK_FOLDER names another lock folder; tests give each program one of their own.

#include "platform/exclusive_lock.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QLocalServer;
class QLocalSocket;

namespace zento {

class SingleInstance : public QObject {
  Q_OBJECT
 public:
  enum class Outcome {
    First,           // this is the one instance; the lock is held until destruction
    AlreadyRunning,  // another instance holds the lock: see holder()
    Failed,          // the check itself could not be made: see errorText()
  };

  explicit SingleInstance(const QString& key, QObject* parent = nullptr);
  ~SingleInstance() override;

  // Takes the lock. Works before the application object exists.
  Outcome acquire();
  QString errorText() const { return error_; }
  // After AlreadyRunning: what the lock file says of the running instance.
  const LockHolder& holder() const { return holder_; }
  // The lock file (known after acquire).
  QString lockPath() const;

  // After AlreadyRunning: asks the running instance to come to the front, retrying while
  // it is still starting. False when it could not be reached within the time.
  bool askFirstToFront(int timeout_ms = 3000);
  // The same for the instance listening at `server_path` (a LockHolder's contact).
  static bool askToFront(const QString& server_path, int timeout_ms = 3000);

  // The process at the other end of a local socket, as the system tells it.
  struct Peer {
    qint64 pid = 0;
    uint uid = 0;
  };
  // Whether the listener may be asked: false refuses it, with the reason.
  using PeerCheck = std::function<bool(const Peer& peer, QString* why)>;
  // Asks the instance listening at `server_path` to close, once `accept` agreed to the
  // process that listens there. False (with the reason) when it could not be reached
  // within the time, `accept` refused it, or the request did not go out.
  static bool askToClose(const QString& server_path, const PeerCheck& accept, QString* why = nullptr,
                         int timeout_ms = 3000);

  // After First, with the application object made: listens for later starts, which then
  // emit activationRequested on the event loop, and for close requests (closeRequested).
  // False (with errorText) when the socket cannot be opened; the instance still holds its
  // lock then.
  bool listen();
  // Closes the socket again (before the application object goes); the lock stays held.
  void stopListening();
  // Where this instance listens (or would listen).
  QString serverPath() const;

  // The lock folder of this computer: ZENTO_LOCK_FOLDER when set, else /run/lock/zento
  // when /run/lock is there, else /tmp/zento-lock.
  static QString lockFolder();

 signals:
  void activationRequested();
  void closeRequested();

 private:
  void onNewConnection();
  void readRequest(QLocalSocket* socket);

  QString key_;
  QString folder_;
  QString error_;
  std::unique_ptr<ExclusiveLock> lock_;
  LockHolder holder_;
  QLocalServer* server_ = nullptr;
};

}  // namespace zento
