#pragma once
// The process-wide side of the Firebird client: the master interface, the provider that
// opens databases and services, the root folder of the embedded engine, and the one error
// observer that hears of every database error of every connection of the process.

#include "database/fb/fb_error.h"

#include <QString>

#include <functional>

namespace Firebird {
class IMaster;
class IProvider;
class IUtil;
}  // namespace Firebird

namespace zento {

// Windows-1253, the character set of our databases and connections.
constexpr unsigned Fb_Charset_None = 0;
constexpr unsigned Fb_Charset_Octets = 1;
constexpr unsigned Fb_Charset_Unicode_Fss = 3;
constexpr unsigned Fb_Charset_Utf8 = 4;
constexpr unsigned Fb_Charset_Win1253 = 54;

class FbClient {
 public:
  static Firebird::IMaster* master();
  static Firebird::IUtil* util();
  // The dispatcher: picks the embedded engine or the network client by the database name.
  static Firebird::IProvider* provider();

  // Points the embedded engine at its root folder (firebird.conf, plugins, intl,
  // messages), by its real path. Must run before the first database call of the process;
  // keeps a FIREBIRD value that is already set. False when the folder has no firebird.conf.
  // When the root holds a folder "lock" (an installed package makes it, writable by the
  // installation's group and setgid), the engine keeps its lock files there instead of
  // /tmp/firebird (FIREBIRD_LOCK, unless already set): the programs of different users on
  // this computer (authgate's service as root, the main station as the desk's user) then
  // share them, where each user's own files in /tmp/firebird would keep the others out.
  static bool useRootFolder(const QString& folder);

  // Ends the client's and the embedded engine's threads. The programs call it last, after
  // their own stop, so that leaving main never races those threads; no database call may
  // follow.
  static void shutdown();

  // The client library takes SIGINT and SIGTERM for a shutdown of its own when it first
  // opens a database or a service manager. The programs stop in their own order (what is
  // queued is stored first, the engine goes last), so every open keeps the handlers the
  // process had: this guard saves them and puts them back. A signal that comes during the
  // open itself meets the library's handler; its shutdown for a signal is refused (see
  // master()) and the signal is handed on to the process's own handler.
  class SignalHandlersKept {
   public:
    SignalHandlersKept();
    ~SignalHandlersKept();
    SignalHandlersKept(const SignalHandlersKept&) = delete;
    SignalHandlersKept& operator=(const SignalHandlersKept&) = delete;

   private:
    struct Saved;
    Saved* saved_;
  };

  // Called for every error of the layer's objects, on the thread that met it.
  // `className` and `objectName` say which object: "FbStatement", "Q1".
  using ErrorObserver =
      std::function<void(const FbError& error, const QString& className, const QString& objectName)>;
  static void setErrorObserver(ErrorObserver observer);
  static void reportError(const FbError& error, const QString& className, const QString& objectName);
};

}  // namespace zento
