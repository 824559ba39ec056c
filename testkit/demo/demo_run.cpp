/*
 * Plays the demo hotel against a station: simulated controllers connect, and once all of them are
 * steadily online a timer changes the rooms step by step. The current state of each controller is
 * kept in statuses_, indexed by controller number; a step changes entries there and Send passes
 * the whole status on to the simulated link. Start begins with the watch timer alone, and Watch
 * starts the step timer.
 */
#include "testkit/demo/demo_run.h"

#include "testkit/sim_hotel.h"
#include "testkit/sim_module_udp.h"
#include "testkit/sim_network_encoder.h"

namespace zento::testkit::demo {

namespace {

constexpr int Demo_Watch_Ms = 500;
// Online: every controller connected and no new link for this many watches.
constexpr int Demo_Steady_Watches = 4;

}  // namespace

TDemo_Hotel_Run::TDemo_Hotel_Run(const TDemo_Run_Options& options) : options_(options), rooms_(Demo_Hotel_Rooms()) {
  // Rooms come first in index order and the device statuses fill up to Demo_Controllers, so a
  // position here is the controller number.
  for (const TDemo_Room& room : rooms_) statuses_.push_back(Demo_Status_Of(room));
  while (static_cast<int>(statuses_.size()) < Demo_Controllers) statuses_.push_back(Demo_Device_Status());
  watch_timer_.setInterval(Demo_Watch_Ms);
  step_timer_.setInterval(options_.Step_Ms);
  connect(&watch_timer_, &QTimer::timeout, this, [this] { Watch(); });
  connect(&step_timer_, &QTimer::timeout, this, [this] { Run_Step(); });
}

TDemo_Hotel_Run::~TDemo_Hotel_Run() { Stop(); }

bool TDemo_Hotel_Run::Start(QString* why) {
  SimHotelOptions options;
  // The card encoder's index, 42, is also the number of controllers before it, 0 to 41.
  options.rooms = Demo_Card_Encoder;  // the controllers before the card encoder
  options.threads = 2;
  options.station = options_.Station;
  options.port = options_.Port;
  options.status_interval_ms = options_.Status_Interval_Ms;
  options.reconnect_ms = 1000;
  options.with_modules = true;
  options.modules_hear_broadcast = options_.Hear_Broadcast;
  hotel_ = std::make_unique<SimHotel>(options);
  if (!hotel_->start(why)) return false;
  // Gives each controller its opening status; Send transmits it at once only where the link is
  // already up.
  for (int controller = 0; controller < Demo_Card_Encoder; ++controller) Send(controller);

  // The network card encoder on this thread, known to the station by its module's MAC.
  SimModuleOptions module;
  module.address = simRoomAddress(Demo_Card_Encoder);
  module.mac = simRoomMac(Demo_Card_Encoder);
  module.hear_broadcast = options_.Hear_Broadcast;
  card_encoder_module_ = std::make_unique<SimModuleUdp>(module);
  if (!card_encoder_module_->open(why)) return false;
  card_encoder_ = std::make_unique<SimNetworkEncoder>(module.address);
  card_encoder_->controller().setReconnectInterval(options.reconnect_ms);
  card_encoder_->controller().connectToStation(options_.Station, options_.Port);
  watch_timer_.start();
  return true;
}

void TDemo_Hotel_Run::Stop() {
  // The timers stop first because Watch and Send use hotel_ without a null check. The checks below
  // let Stop run after a Start that failed halfway, and run twice.
  watch_timer_.stop();
  step_timer_.stop();
  if (hotel_) hotel_->stop();
  hotel_.reset();
  card_encoder_.reset();
  if (card_encoder_module_) card_encoder_module_->close();
  card_encoder_module_.reset();
}

void TDemo_Hotel_Run::Watch() {
  const bool encoder_online = card_encoder_ && card_encoder_->controller().isConnected();
  const bool all = hotel_->connected() == Demo_Card_Encoder && encoder_online;
  // Any missing controller or new link sets the count back to 0. Four good watches at 500 ms make
  // about two seconds, longer than the 1000 ms reconnect wait.
  steady_polls_ = all && hotel_->connects() == connects_seen_ ? steady_polls_ + 1 : 0;
  connects_seen_ = hotel_->connects();
  // Once the steps run, a lost controller neither stops them nor brings the online message again.
  if (steady_polls_ < Demo_Steady_Watches || step_timer_.isActive()) return;
  if (Say) Say(QStringLiteral("all %1 controllers online").arg(Demo_Controllers));
  step_timer_.start();
}

void TDemo_Hotel_Run::Run_Step() {
  const TDemo_Step step = Demo_Step(steps_, rooms_);
  for (const TDemo_Change& change : step.Changes) {
    Apply_Demo_Change(statuses_[static_cast<size_t>(change.Room)], change);
    Send(change.Room);
  }
  // Demo_Step counts from 0, the message from 1. Ready is called once, and after the first step at
  // the earliest, even with Ready_After_Steps at 0.
  ++steps_;
  if (Say && !step.Text.isEmpty()) Say(QStringLiteral("step %1: %2").arg(steps_).arg(step.Text));
  if (!ready_said_ && steps_ >= options_.Ready_After_Steps) {
    ready_said_ = true;
    if (Ready) Ready();
  }
}

void TDemo_Hotel_Run::Send(int controller) {
  const TDemo_Status& status = statuses_[static_cast<size_t>(controller)];
  SimPacket packet = SimPacket::status();
  packet.z1 = status.Z1;
  packet.z2 = status.Z2;
  packet.z3 = status.Z3;
  packet.z4 = status.Z4;
  packet.setTemperatureRaw(Demo_Temperature_Raw(status.Temperature));
  const bool silent = status.Silent;
  // The packet is captured by reference, so this relies on withRoom having run the callback before
  // it returns. A silent controller still stores its status but sends nothing.
  hotel_->withRoom(controller, [&](SimRoomController& link, SimModuleUdp*) {
    link.setSilent(silent);
    link.setStatus(packet);
    if (!silent && link.isConnected()) link.sendStatus();
  });
}

}  // namespace zento::testkit::demo
