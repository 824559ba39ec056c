#pragma once
// What the "Check Firebird Status" window does without widgets: one connection attempt
// to the database server, the texts it shows, and its worker thread, which tries the
// given number of times with a 10-second wait between the tries and reports each step.

#include <QString>
#include <QThread>

#include <atomic>
#include <cstdint>

namespace zento {

// One attempt: an IPv4 TCP connection to the address and port within the system's own
// connect time-out; closed again at once.
bool TryTcpConnect(uint16_t port, const QString& address);

// Label3 while a try runs: "checking ..." for a single try, else "checking (n/tries)".
QString Firebird_Checking_Text(int attempt, int tries);
// Label3 after a try.
QString Firebird_Result_Text(bool online);
// Retry_Label between two tries.
QString Firebird_Retry_Text(int seconds_left);
QString Firebird_Retry_First_Text();

// thrd1: the tries. Its signals reach the window on the window's thread.
class TFirebird_Check_Thread : public QThread {
  Q_OBJECT
 public:
  // The wait between two tries: steps of step_ms each, a retry text every steps / 10.
  static constexpr int Wait_Steps = 1000;
  static constexpr int Wait_Step_Ms = 10;

  TFirebird_Check_Thread(uint16_t port, QString address, int tries, int wait_step_ms = Wait_Step_Ms,
                         QObject* parent = nullptr);
  ~TFirebird_Check_Thread() override;

  // Ends the current wait within a step; no further try is made.
  void Stop() { requestInterruption(); }

 signals:
  void SynchBefore(int attempt, int tries);
  void SynchroResult(bool online);
  void SynchSecs(int seconds_left);

 protected:
  void run() override;

 private:
  const uint16_t port_;
  const QString address_;
  const int tries_;
  const int wait_step_ms_;
};

}  // namespace zento
