/*
 * Spreads the simulated rooms over worker threads and reaches them from the caller's thread. Each
 * worker has a context object living on its thread, and runOn queues a call there and waits for
 * it; rooms are built, visited and deleted that way, so their sockets and timers stay on one
 * thread. The room list gets its size in the constructor and keeps it, while the counters are
 * shared by the controllers of all threads. withRoom and withEachRoom work only between start()
 * and stop().
 */
#include "testkit/sim_hotel.h"

#include "platform/thread_handover.h"
#include "testkit/sim_wait.h"

#include <QMutex>
#include <QSemaphore>

namespace zento::testkit {

QHostAddress simRoomAddress(int index) {
  // 254 rooms per third octet, then on to the second one.
  const auto q = static_cast<quint32>(index / 254);
  const quint32 fourth = 1 + static_cast<quint32>(index % 254);
  const quint32 third = 1 + q % 255;
  const quint32 second = q / 255;
  return QHostAddress((127u << 24) | (second << 16) | (third << 8) | fourth);
}

uint64_t simRoomMac(int index) { return 0x020000000000ULL | static_cast<uint64_t>(index + 1); }

SimHotel::SimHotel(const SimHotelOptions& options) : options_(options) {
  const int threads = std::max(1, options_.threads);
  rooms_.resize(static_cast<size_t>(std::max(0, options_.rooms)));
  for (int i = 0; i < rooms(); ++i) {
    Room& room = rooms_[static_cast<size_t>(i)];
    room.address = simRoomAddress(options_.first_index + i);
    room.mac = simRoomMac(options_.first_index + i);
    // Rooms are dealt out in turn: with two threads the even ones go to worker 0, the odd ones to
    // worker 1.
    room.thread = i % threads;
  }
  for (int w = 0; w < threads; ++w) workers_.push_back(std::make_unique<Worker>());
}

SimHotel::~SimHotel() { stop(); }

// Must not be called from worker w's own thread: the wait would block the thread that has to run
// fn.
bool SimHotel::runOn(int w, const std::function<void()>& fn, int timeout_ms) {
  // The call may still be queued when the wait gives up: it then must not run, since
  // fn may refer to the caller's frame.
  struct Call {
    QMutex mutex;
    QSemaphore done;
    bool abandoned = false;
  };
  // Shared by the waiter and the queued call, since either may be the last to let go of it.
  auto call = std::make_shared<Call>();
  Queue_Call(workers_[static_cast<size_t>(w)]->context, [call, fn] {
    // Held while fn runs, so a waiter whose time is up blocks on its own lock until fn has
    // finished. The wait can therefore exceed timeout_ms, but fn does not run on after the caller
    // has returned.
    QMutexLocker lock(&call->mutex);
    if (call->abandoned) return;
    fn();
    Handed_Over(call.get());
    call->done.release();
  });
  if (call->done.tryAcquire(1, timeout_ms)) {
    Taken_Over(call.get());
    return true;
  }
  QMutexLocker lock(&call->mutex);
  call->abandoned = true;
  // fn may have finished between the timeout and the lock; its permit is then there and the call
  // counts as run.
  if (!call->done.tryAcquire(1, 0)) return false;
  Taken_Over(call.get());
  return true;
}

// Runs on the room's worker thread, which the new objects thereby belong to. They have no parent;
// stop() deletes them.
void SimHotel::buildRoom(int i, QString* error) {
  Room& room = rooms_[static_cast<size_t>(i)];
  if (options_.with_modules) {
    SimModuleOptions module;
    module.address = room.address;
    module.mac = room.mac;
    module.discovery_port = options_.discovery_port;
    module.gpio_port = options_.gpio_port;
    module.hear_broadcast = options_.modules_hear_broadcast;
    room.module = new SimModuleUdp(module);
    QString why;
    // Keeps the first reason only. The controller is still built when the module's sockets fail.
    if (!room.module->open(&why) && error->isEmpty())
      *error = room.address.toString() + QStringLiteral(": ") + why;
  }
  room.controller = new SimRoomController(room.address);
  room.controller->setCounters(&counters_);
  room.controller->setRecording(false);
  room.controller->setReconnectInterval(options_.reconnect_ms);
  // With 1000 ms and 10 rooms, room 3 gets a first delay of 300 ms. The product is taken in 64
  // bits because interval times room number can exceed an int.
  if (options_.status_interval_ms > 0) {
    // Spread the first reports over one interval, so that the load is even.
    const int first = static_cast<int>(int64_t{options_.status_interval_ms} * i / std::max(1, rooms()));
    room.controller->startStatus(options_.status_interval_ms, first);
  }
  room.controller->connectToStation(options_.station, options_.port);
}

bool SimHotel::start(QString* error) {
  if (started_) return true;
  // Set before anything can fail, so that stop() also clears up after a start that returned false.
  started_ = true;
  for (auto& worker : workers_) {
    worker->context = new QObject;
    worker->context->moveToThread(&worker->thread);
    // The context is deleted as its thread finishes, which is why stop() only resets the pointer.
    QObject::connect(&worker->thread, &QThread::finished, worker->context, &QObject::deleteLater);
    worker->thread.start();
  }
  QString why;
  // The workers build one after another, so only one thread at a time writes to why.
  for (int w = 0; w < static_cast<int>(workers_.size()); ++w) {
    const bool ran = runOn(
        w,
        [&] {
          for (int i = 0; i < rooms(); ++i)
            if (rooms_[static_cast<size_t>(i)].thread == w) buildRoom(i, &why);
        },
        30000);
    if (!ran && why.isEmpty()) why = QStringLiteral("a worker thread did not answer");
  }
  if (error != nullptr) *error = why;
  return why.isEmpty();
}

void SimHotel::stop() {
  if (!started_) return;
  started_ = false;
  // The rooms go first, while the event loops still run: their sockets and timers have to be
  // closed on the thread they live on.
  for (int w = 0; w < static_cast<int>(workers_.size()); ++w) {
    runOn(
        w,
        [&] {
          for (Room& room : rooms_) {
            if (room.thread != w) continue;
            delete room.controller;
            delete room.module;
            room.controller = nullptr;
            room.module = nullptr;
          }
        },
        10000);
  }
  for (auto& worker : workers_) {
    worker->thread.quit();
    worker->thread.wait(10000);
    worker->context = nullptr;
  }
}

bool SimHotel::waitForConnected(int n, int timeout_ms) {
  return simWaitUntil([&] { return connected() >= n; }, timeout_ms);
}

// n is a running total, not an increase: to wait for 50 more, pass framesSent() + 50.
bool SimHotel::waitForFramesSent(int64_t n, int timeout_ms) {
  return simWaitUntil([&] { return framesSent() >= n; }, timeout_ms);
}

bool SimHotel::waitForFramesReceived(int64_t n, int timeout_ms) {
  return simWaitUntil([&] { return framesReceived() >= n; }, timeout_ms);
}

bool SimHotel::withRoom(int room, const std::function<void(SimRoomController&, SimModuleUdp*)>& fn,
                        int timeout_ms) {
  // Without a start the controller pointers are null, so started_ has to be checked before they
  // are dereferenced.
  if (!started_ || room < 0 || room >= rooms()) return false;
  Room& r = rooms_[static_cast<size_t>(room)];
  return runOn(r.thread, [&] { fn(*r.controller, r.module); }, timeout_ms);
}

bool SimHotel::withEachRoom(const std::function<void(int, SimRoomController&, SimModuleUdp*)>& fn,
                            int timeout_ms) {
  if (!started_) return false;
  bool all = true;
  for (int w = 0; w < static_cast<int>(workers_.size()); ++w) {
    // runOn stands left of && so that the remaining threads still get their call after one has
    // failed.
    all = runOn(
              w,
              [&] {
                for (int i = 0; i < rooms(); ++i) {
                  Room& r = rooms_[static_cast<size_t>(i)];
                  if (r.thread == w) fn(i, *r.controller, r.module);
                }
              },
              timeout_ms) &&
          all;
  }
  return all;
}

}  // namespace zento::testkit
