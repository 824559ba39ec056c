#pragma once
// One running instance of a program per user session, keyed by a fixed application key.
//
// The first start holds a lock file in the runtime folder (XDG_RUNTIME_DIR, else the temp
// folder) for as long as it runs, and listens on a local socket beside it. A later start
// finds the lock held, asks the first over the socket to come to the front and ends. The
// lock of an instance that crashed is stale (no live process holds it) and is taken over.

#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;
class QLocalSocket;
class QLockFile;

namespace zento {

class SingleInstance : public QObject {
  Q_OBJECT
 public:
  enum class Outcome {
    First,           // this is the one instance; the lock is held until destruction
    AlreadyRunning,  // another instance holds the lock
    Failed,          // the check itself could not be made: see errorText()
  };

  explicit SingleInstance(const QString& key, QObject* parent = nullptr);
  ~SingleInstance() override;

  // Takes the lock. Works before the application object exists.
  Outcome acquire();
  QString errorText() const { return error_; }

  // After AlreadyRunning: asks the running instance to come to the front, retrying while
  // it is still starting. False when it could not be reached within the time.
  bool askFirstToFront(int timeout_ms = 3000);

  // After First, with the application object made: listens for later starts, which then
  // emit activationRequested on the event loop. False (with errorText) when the socket
  // cannot be opened; the instance still holds its lock then.
  bool listen();
  // Closes the socket again (before the application object goes); the lock stays held.
  void stopListening();

 signals:
  void activationRequested();

 private:
  void onNewConnection();
  void readRequest(QLocalSocket* socket);

  QString key_;
  QString folder_;
  QString error_;
  std::unique_ptr<QLockFile> lock_;
  QLocalServer* server_ = nullptr;
};

}  // namespace zento
