#pragma once
// Another process of this computer seen from here, by its process id: the program file it
// runs and the moment it ends. The end is heard from the kernel (a pidfd that becomes
// readable), so that a waiter needs no polling loop; where the kernel has no pidfd, the
// process's /proc entry is looked at every 100 ms instead.

#include <QObject>
#include <QString>

class QSocketNotifier;
class QTimer;

namespace zento {

// The program file process `pid` runs (/proc/<pid>/exe), empty when it cannot be told
// (no such process, or another user's).
QString Process_Executable(qint64 pid);

class ProcessEndWatch : public QObject {
  Q_OBJECT
 public:
  explicit ProcessEndWatch(QObject* parent = nullptr);
  ~ProcessEndWatch() override;

  // Starts watching `pid`; false (with errorText) when there is no such process. A
  // process that has ended by then emits ended on the next pass of the event loop.
  bool watch(qint64 pid);
  bool hasEnded() const;
  QString errorText() const { return error_; }

 signals:
  void ended();

 private:
  void checkProcDirectory();
  void report();

  qint64 pid_ = 0;
  int pidfd_ = -1;
  bool ended_ = false;
  QSocketNotifier* notifier_ = nullptr;
  QTimer* poll_ = nullptr;
  QString error_;
};

}  // namespace zento
