#include "database/fb/fb_client.h"

#include <firebird/Interface.h>
#include <ibase.h>

#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <cstdlib>
#include <mutex>

namespace zento {

namespace {

std::mutex observerMutex;
FbClient::ErrorObserver& observerSlot() {
  static FbClient::ErrorObserver observer;
  return observer;
}

// The engine's own handler of SIGINT and SIGTERM, which it puts in place while a database
// or a service manager is opened, would shut the engine down under the open (a first start
// stopped by the system then left a half-made database behind). It hands the signal on to
// the handler the process had, after asking here: a shutdown for a signal is refused, so
// the program's own stop runs instead and ends the engine last (FbClient::shutdown).
int Refuse_Shutdown_For_Signal(const int reason, const int /*mask*/, void* /*arg*/) {
  return reason == fb_shutrsn_signal ? 1 : 0;
}

Firebird::IMaster* Master_With_Shutdown_Guard() {
  Firebird::IMaster* const master = Firebird::fb_get_master_interface();
  ISC_STATUS_ARRAY status{};
  fb_shutdown_callback(status, Refuse_Shutdown_For_Signal, fb_shut_confirmation, nullptr);
  return master;
}

}  // namespace

Firebird::IMaster* FbClient::master() {
  static Firebird::IMaster* const instance = Master_With_Shutdown_Guard();
  return instance;
}

Firebird::IUtil* FbClient::util() {
  static Firebird::IUtil* const instance = master()->getUtilInterface();
  return instance;
}

Firebird::IProvider* FbClient::provider() {
  // Kept for the life of the process; the client library tears it down at exit.
  static Firebird::IProvider* const instance = master()->getDispatcher();
  return instance;
}

bool FbClient::useRootFolder(const QString& folder) {
  if (!QFileInfo::exists(folder + QStringLiteral("/firebird.conf"))) return false;
  // The engine finds its character-set module only under the real path of its root: a
  // root reached through a link (a program folder laid out with links) fails every
  // WIN1253 attach with "bad parameters on attach ... CHARACTER SET".
  const QFileInfo root(folder);
  const QString real = root.canonicalFilePath();
  const QString used = real.isEmpty() ? root.absoluteFilePath() : real;
  setenv("FIREBIRD", QFile::encodeName(used).constData(), 0);
  const QString lock = used + QStringLiteral("/lock");
  if (QFileInfo(lock).isDir()) setenv("FIREBIRD_LOCK", QFile::encodeName(lock).constData(), 0);
  return true;
}

void FbClient::shutdown() {
  Firebird::IStatus* status = master()->getStatus();
  Firebird::CheckStatusWrapper wrapper(status);
  provider()->shutdown(&wrapper, 5000, fb_shutrsn_app_stopped);
  status->dispose();
}

struct FbClient::SignalHandlersKept::Saved {
  struct sigaction interrupt {};
  struct sigaction terminate {};
};

FbClient::SignalHandlersKept::SignalHandlersKept() : saved_(new Saved) {
  ::sigaction(SIGINT, nullptr, &saved_->interrupt);
  ::sigaction(SIGTERM, nullptr, &saved_->terminate);
}

FbClient::SignalHandlersKept::~SignalHandlersKept() {
  ::sigaction(SIGINT, &saved_->interrupt, nullptr);
  ::sigaction(SIGTERM, &saved_->terminate, nullptr);
  delete saved_;
}

void FbClient::setErrorObserver(ErrorObserver observer) {
  std::lock_guard lock(observerMutex);
  observerSlot() = std::move(observer);
}

void FbClient::reportError(const FbError& error, const QString& className,
                           const QString& objectName) {
  ErrorObserver observer;
  {
    std::lock_guard lock(observerMutex);
    observer = observerSlot();
  }
  if (!observer) return;
  try {
    observer(error, className, objectName);
  } catch (...) {
    // An observer that throws must not turn a reported error into a crash.
  }
}

}  // namespace zento
