#include "platform/single_instance.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QThread>
#include <QTimer>

#include <unistd.h>

namespace zento {

namespace {

// What a later start sends to the running instance.
constexpr char Raise_Request[] = "raise\n";
constexpr qsizetype Max_Request_Bytes = 64;
constexpr int Request_Timeout_Ms = 5000;
// A lock file older than this whose holder cannot be confirmed (an unreadable file left by
// a crash) may be removed; a live holder keeps it anyway through its kernel file lock.
constexpr int Stale_Lock_Ms = 10000;

// The folder for the lock and the socket: XDG_RUNTIME_DIR when it is set (made when
// missing), else the temp folder. Empty, with `error`, when it cannot be used.
QString runtimeFolder(QString& error) {
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (runtime.isEmpty()) return QDir::tempPath();
  if (!QFileInfo::exists(runtime)) {
    if (QDir().mkpath(runtime))
      QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                         QFileDevice::ExeOwner);
  }
  if (!QFileInfo(runtime).isDir()) {
    error = QStringLiteral("the runtime folder %1 is not a usable folder").arg(runtime);
    return {};
  }
  return QDir::cleanPath(runtime);
}

// Names carry the user id, so that users sharing the temp folder do not meet.
QString baseName(const QString& key) {
  return QStringLiteral("zento-%1-%2").arg(key).arg(::getuid());
}

QString lockErrorText(QLockFile::LockError error) {
  switch (error) {
    case QLockFile::PermissionError:
      return QStringLiteral("no permission to make the lock file");
    case QLockFile::LockFailedError:
      return QStringLiteral("the lock is held");
    default:
      return QStringLiteral("the lock file could not be made");
  }
}

// The lock file records the program name, and a later start compares it with the name of
// the process that still has that id (a crashed instance's id may have been reused). Before
// the application object exists the name is empty, so it is given the program's file name
// for the moment of locking.
class ProgramNameForLock {
 public:
  ProgramNameForLock() : saved_(QCoreApplication::applicationName()) {
    if (!saved_.isEmpty()) return;
    const QString program = QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).fileName();
    if (program.isEmpty()) return;
    QCoreApplication::setApplicationName(program);
    changed_ = true;
  }
  ~ProgramNameForLock() {
    if (changed_) QCoreApplication::setApplicationName(saved_);
  }
  ProgramNameForLock(const ProgramNameForLock&) = delete;
  ProgramNameForLock& operator=(const ProgramNameForLock&) = delete;

 private:
  QString saved_;
  bool changed_ = false;
};

}  // namespace

SingleInstance::SingleInstance(const QString& key, QObject* parent) : QObject(parent), key_(key) {}

SingleInstance::~SingleInstance() { stopListening(); }

SingleInstance::Outcome SingleInstance::acquire() {
  error_.clear();
  folder_ = runtimeFolder(error_);
  if (folder_.isEmpty()) return Outcome::Failed;

  lock_ = std::make_unique<QLockFile>(folder_ + u'/' + baseName(key_) + QStringLiteral(".lock"));
  lock_->setStaleLockTime(Stale_Lock_Ms);
  const ProgramNameForLock name_for_lock;
  if (lock_->tryLock(0)) return Outcome::First;
  if (lock_->error() == QLockFile::LockFailedError) return Outcome::AlreadyRunning;
  error_ = QStringLiteral("%1 (%2)").arg(lockErrorText(lock_->error()), folder_);
  lock_.reset();
  return Outcome::Failed;
}

bool SingleInstance::askFirstToFront(int timeout_ms) {
  if (folder_.isEmpty()) return false;
  const QString path = folder_ + u'/' + baseName(key_);
  const QDeadlineTimer deadline(timeout_ms);
  // The running instance may hold its lock but not listen yet: try again until the time is up.
  do {
    QLocalSocket socket;
    socket.connectToServer(path);
    if (socket.waitForConnected(static_cast<int>(deadline.remainingTime()))) {
      socket.write(Raise_Request, sizeof(Raise_Request) - 1);
      const bool written = socket.waitForBytesWritten(static_cast<int>(deadline.remainingTime()));
      socket.disconnectFromServer();
      if (written || socket.bytesToWrite() == 0) return true;
    }
    QThread::msleep(100);
  } while (!deadline.hasExpired());
  return false;
}

bool SingleInstance::listen() {
  if (!lock_ || !lock_->isLocked()) return false;
  if (!server_) {
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, &SingleInstance::onNewConnection);
  }
  const QString path = folder_ + u'/' + baseName(key_);
  // We hold the lock, so a socket file left there belongs to an instance that is gone.
  QLocalServer::removeServer(path);
  if (server_->listen(path)) return true;
  error_ = QStringLiteral("cannot listen on %1: %2").arg(path, server_->errorString());
  return false;
}

void SingleInstance::stopListening() {
  delete server_;
  server_ = nullptr;
}

void SingleInstance::onNewConnection() {
  while (QLocalSocket* socket = server_->nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readRequest(socket); });
    // A peer that never says anything is not kept.
    QTimer::singleShot(Request_Timeout_Ms, socket, [socket] { socket->abort(); });
    if (socket->bytesAvailable() > 0) readRequest(socket);
  }
}

void SingleInstance::readRequest(QLocalSocket* socket) {
  if (socket->bytesAvailable() > Max_Request_Bytes) {
    socket->abort();
    return;
  }
  if (!socket->canReadLine()) return;
  const QByteArray line = socket->readLine(Max_Request_Bytes);
  socket->disconnectFromServer();
  if (line == Raise_Request) emit activationRequested();
}

}  // namespace zento
