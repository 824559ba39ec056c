#pragma once
// The demo hotel running: the forty rooms and two devices as simulated controllers with
// their modules (they answer the discovery and the I/O datagrams), reporting their
// status, the network card encoder with its module (it writes and reads the cards the
// station sends it; it reports no status), and the scenario of demo_scenario.h played on
// the rooms once every controller is online. Says each step; Ready is called once every controller has been online for a
// while and the first steps have passed.
//
// Runs on the thread that made it (the program's main thread); the controllers run on
// worker threads of the simulated hotel.

#include <QHostAddress>
#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

#include "testkit/demo/demo_hotel.h"
#include "testkit/demo/demo_scenario.h"

namespace zento::testkit {
class SimHotel;
class SimModuleUdp;
class SimNetworkEncoder;
}

namespace zento::testkit::demo {

struct TDemo_Run_Options {
  QHostAddress Station = QHostAddress(QHostAddress::LocalHost);
  quint16 Port = 1200;
  int Step_Ms = Demo_Step_Ms;
  int Status_Interval_Ms = 2000;
  // Steps that pass before Ready.
  int Ready_After_Steps = 5;
  // The modules hear the station's broadcast discovery (inside a network namespace).
  bool Hear_Broadcast = true;
};

class TDemo_Hotel_Run : public QObject {
 public:
  explicit TDemo_Hotel_Run(const TDemo_Run_Options& options);
  ~TDemo_Hotel_Run() override;

  // Binds the modules and starts connecting; false with the reason.
  bool Start(QString* why);
  void Stop();

  std::function<void(const QString& line)> Say;
  std::function<void()> Ready;

  int Steps_Done() const { return steps_; }
  // The network card encoder (null before Start).
  SimNetworkEncoder* Card_Encoder() const { return card_encoder_.get(); }
  const TDemo_Status& Status(int controller) const { return statuses_[static_cast<size_t>(controller)]; }

 private:
  void Watch();
  void Run_Step();
  void Send(int controller);

  TDemo_Run_Options options_;
  std::vector<TDemo_Room> rooms_;
  std::vector<TDemo_Status> statuses_;
  std::unique_ptr<SimHotel> hotel_;
  std::unique_ptr<SimModuleUdp> card_encoder_module_;
  std::unique_ptr<SimNetworkEncoder> card_encoder_;
  QTimer watch_timer_;
  QTimer step_timer_;
  int64_t connects_seen_ = -1;
  int steady_polls_ = 0;
  int steps_ = 0;
  bool ready_said_ = false;
};

}  // namespace zento::testkit::demo
