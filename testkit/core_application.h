#pragma once
// The application object that sockets and timers of a test need for the thread's event
// loop: made once per test program, on its first use, and kept to the end.

#include <QCoreApplication>

namespace zento::testkit {

inline void Ensure_Core_Application() {
  static int argc = 1;
  static char name[] = "zento_tests";
  static char* argv[] = {name, nullptr};
  if (!QCoreApplication::instance()) static QCoreApplication app(argc, argv);
}

}  // namespace zento::testkit
