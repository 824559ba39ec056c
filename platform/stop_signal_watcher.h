#pragma once
// Turns the stop requests of the system (SIGTERM, SIGINT) into a Qt signal on the thread
// that made the watcher, so that a stop from outside ends a program the same way as its
// own close does. The signal handler only writes one byte into a pipe; everything else
// happens on the event loop. One watcher at a time.

#include <QObject>

class QSocketNotifier;

namespace zento {

class StopSignalWatcher : public QObject {
  Q_OBJECT
 public:
  explicit StopSignalWatcher(QObject* parent = nullptr);
  // Puts the handlers back that were there before.
  ~StopSignalWatcher() override;

  // False when the handlers could not be installed (or another watcher has them).
  bool isWatching() const { return notifier_ != nullptr; }

 signals:
  void stopRequested(int signal_number);

 private:
  void readPipe();

  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace zento
