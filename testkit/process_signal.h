#pragma once
// Sends a signal to a program a test started. A program that already ended (or never
// started) has process id 0, and kill(0, ...) would signal the test's own process group,
// CTest and the shell with it: such a call is refused.

#include <QProcess>

#include <csignal>
#include <sys/types.h>

namespace zento::testkit {

inline bool Signal_Process(const QProcess& process, int signal_number) {
  const auto pid = static_cast<pid_t>(process.processId());
  return pid > 0 && ::kill(pid, signal_number) == 0;
}

}  // namespace zento::testkit
