#pragma once
// Many simulated room controllers at once, for the load test and the benchmark: room i
// connects from its own loopback address (simRoomAddress) and sends its status every
// few milliseconds; optionally each room also has the UDP side of its module on the same
// address, answering discovery with simRoomMac. The rooms run on a few worker threads of
// their own; the totals are counted across them.

#include "testkit/sim_module_udp.h"
#include "testkit/sim_room_controller.h"

#include <QHostAddress>
#include <QThread>

#include <functional>
#include <memory>
#include <vector>

namespace zento::testkit {

// The address of simulated room number index (0-based): 127.0.1.1, 127.0.1.2, ...,
// 127.0.1.254, 127.0.2.1, ... (never an address ending in 0 or 255, never 127.0.0.x).
QHostAddress simRoomAddress(int index);
// The module MAC of simulated room number index: 02-00-00-00-hh-ll with hhll = index + 1
// (a locally administered address).
uint64_t simRoomMac(int index);

struct SimHotelOptions {
  int rooms = 10;
  int threads = 2;
  QHostAddress station = QHostAddress(QHostAddress::LocalHost);
  quint16 port = 1200;
  int status_interval_ms = 1000;  // 0: no status reports
  int reconnect_ms = 1000;        // after a closed link or a failed attempt; 0: stay away
  int first_index = 0;            // room i uses address and MAC number first_index + i
  bool with_modules = false;      // a SimModuleUdp per room on the room's address
  quint16 discovery_port = 30718;
  quint16 gpio_port = 30704;
  bool modules_hear_broadcast = false;  // inside a network namespace only
};

class SimHotel {
 public:
  explicit SimHotel(const SimHotelOptions& options);
  ~SimHotel();
  SimHotel(const SimHotel&) = delete;
  SimHotel& operator=(const SimHotel&) = delete;

  // Starts the threads, builds the rooms on them and starts connecting; false with the
  // reason when a module's sockets cannot be bound or a thread does not answer.
  bool start(QString* error = nullptr);
  // Closes every link and ends the threads.
  void stop();

  int rooms() const { return static_cast<int>(rooms_.size()); }
  QHostAddress address(int room) const { return rooms_[static_cast<size_t>(room)].address; }
  uint64_t mac(int room) const { return rooms_[static_cast<size_t>(room)].mac; }

  int connected() const { return counters_.connected; }
  int64_t connects() const { return counters_.connects; }
  int64_t framesSent() const { return counters_.frames_sent; }
  int64_t framesReceived() const { return counters_.frames_received; }

  // Bounded waits; they run the calling thread's events meanwhile (the station's).
  bool waitForConnected(int n, int timeout_ms);
  bool waitForFramesSent(int64_t n, int timeout_ms);
  bool waitForFramesReceived(int64_t n, int timeout_ms);

  // Runs fn with the room's controller (and module, null without modules) on the
  // room's thread and waits for it, at most timeout_ms. False when it did not run.
  bool withRoom(int room, const std::function<void(SimRoomController&, SimModuleUdp*)>& fn,
                int timeout_ms = 5000);
  // Runs fn with every room (its number, controller and module) on the room's thread, one
  // call for all the rooms of a thread, and waits for each thread at most timeout_ms.
  // False when a thread did not run it.
  bool withEachRoom(const std::function<void(int room, SimRoomController&, SimModuleUdp*)>& fn,
                    int timeout_ms = 30000);

 private:
  struct Room {
    QHostAddress address;
    uint64_t mac = 0;
    int thread = 0;
    SimRoomController* controller = nullptr;  // lives on its thread
    SimModuleUdp* module = nullptr;
  };
  struct Worker {
    QThread thread;
    QObject* context = nullptr;  // lives on the thread; receives the calls
  };

  // Runs fn on worker w's thread and waits at most timeout_ms.
  bool runOn(int w, const std::function<void()>& fn, int timeout_ms);
  void buildRoom(int room, QString* error);

  SimHotelOptions options_;
  std::vector<Room> rooms_;
  std::vector<std::unique_ptr<Worker>> workers_;
  SimCounters counters_;
  bool started_ = false;
};

}  // namespace zento::testkit
