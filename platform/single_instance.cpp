#include "platform/single_instance.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <QTimer>

#include <sys/socket.h>
#include <unistd.h>

#include "platform/private_files.h"

namespace zento {

namespace {

// What a later start sends to the running instance, and what its upgrader sends.
constexpr char Raise_Request[] = "raise\n";
constexpr char Close_Request[] = "close\n";
constexpr qsizetype Max_Request_Bytes = 64;
constexpr int Request_Timeout_Ms = 5000;

// The folder for the socket: XDG_RUNTIME_DIR when it is set (made when missing), else the
// temp folder. Empty, with `error`, when it cannot be used.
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

// The socket's name carries the user id, so that users sharing the temp folder do not meet.
QString socketName(const QString& key) {
  return QStringLiteral("zento-%1-%2").arg(key).arg(::getuid());
}

// The lock is one for the whole computer: its name has no user in it.
QString lockName(const QString& key) { return QStringLiteral("zento-%1.lock").arg(key); }

}  // namespace

QString SingleInstance::lockFolder() {
  const QString overridden = qEnvironmentVariable("ZENTO_LOCK_FOLDER");
  if (!overridden.isEmpty()) return QDir::cleanPath(overridden);
  // The shared folders themselves are written by every user: a folder of ours in them.
  if (QFileInfo(QStringLiteral("/run/lock")).isDir()) return QStringLiteral("/run/lock/zento");
  return QStringLiteral("/tmp/zento-lock");
}

SingleInstance::SingleInstance(const QString& key, QObject* parent) : QObject(parent), key_(key) {}

SingleInstance::~SingleInstance() { stopListening(); }

QString SingleInstance::lockPath() const { return lock_ ? lock_->path() : QString(); }

QString SingleInstance::serverPath() const {
  return folder_.isEmpty() ? QString() : folder_ + u'/' + socketName(key_);
}

SingleInstance::Outcome SingleInstance::acquire() {
  error_.clear();
  holder_ = LockHolder();
  folder_ = runtimeFolder(error_);
  if (folder_.isEmpty()) return Outcome::Failed;

  const QString lock_folder = lockFolder();
  if (!makeLockFolder(lock_folder, &error_)) return Outcome::Failed;
  lock_ = std::make_unique<ExclusiveLock>(lock_folder + u'/' + lockName(key_));
  switch (lock_->tryLock()) {
    case ExclusiveLock::Outcome::Acquired:
      // A later start of this user finds the socket through the lock, whatever its own
      // runtime folder.
      lock_->setHolder(LockHolder::thisProcess(serverPath()));
      return Outcome::First;
    case ExclusiveLock::Outcome::Held:
      holder_ = lock_->holder();
      return Outcome::AlreadyRunning;
    case ExclusiveLock::Outcome::Failed:
      break;
  }
  error_ = lock_->errorText();
  lock_.reset();
  return Outcome::Failed;
}

bool SingleInstance::askFirstToFront(int timeout_ms) {
  const QString path = holder_.contact.isEmpty() ? serverPath() : holder_.contact;
  return !path.isEmpty() && askToFront(path, timeout_ms);
}

bool SingleInstance::askToFront(const QString& server_path, int timeout_ms) {
  const QDeadlineTimer deadline(timeout_ms);
  // The running instance may hold its lock but not listen yet: try again until the time is up.
  do {
    QLocalSocket socket;
    socket.connectToServer(server_path);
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

bool SingleInstance::askToClose(const QString& server_path, const PeerCheck& accept, QString* why,
                                int timeout_ms) {
  auto fail = [why](const QString& text) {
    if (why) *why = text;
    return false;
  };
  if (server_path.isEmpty()) return fail(QStringLiteral("no contact to ask"));
  const QDeadlineTimer deadline(timeout_ms);
  QLocalSocket socket;
  // The instance may hold its lock but not listen yet: try again until the time is up.
  for (;;) {
    socket.connectToServer(server_path);
    if (socket.waitForConnected(static_cast<int>(deadline.remainingTime()))) break;
    if (deadline.hasExpired())
      return fail(QStringLiteral("cannot reach %1: %2").arg(server_path, socket.errorString()));
    QThread::msleep(100);
  }
  // Who listens there, as the kernel tells it, before anything is said.
  ucred credentials{};
  socklen_t length = sizeof credentials;
  if (::getsockopt(static_cast<int>(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0)
    return fail(QStringLiteral("cannot tell who listens at %1").arg(server_path));
  Peer peer;
  peer.pid = credentials.pid;
  peer.uid = credentials.uid;
  QString refused;
  if (accept && !accept(peer, &refused)) {
    socket.abort();
    return fail(refused);
  }
  socket.write(Close_Request, sizeof(Close_Request) - 1);
  const bool written = socket.waitForBytesWritten(static_cast<int>(deadline.remainingTime())) ||
                       socket.bytesToWrite() == 0;
  socket.disconnectFromServer();
  return written || fail(QStringLiteral("the close request did not go out: ") + socket.errorString());
}

bool SingleInstance::listen() {
  if (!lock_ || !lock_->isLocked()) return false;
  if (!server_) {
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, &SingleInstance::onNewConnection);
  }
  const QString path = serverPath();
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
  else if (line == Close_Request) emit closeRequested();
}

}  // namespace zento
