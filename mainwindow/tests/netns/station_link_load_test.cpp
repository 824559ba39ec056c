// Five hundred simulated controllers, each from its own loopback address with its module
// on the same address, against one station link on a database of its own: all are
// taken after their modules answered the discovery, every status frame they send is
// handled, and once they are gone and the threads are ended none is left.
#include "mainwindow/tests/netns/station_link_fixture.h"

#include <QElapsedTimer>

#include "testkit/sim_hotel.h"
#include "testkit/sim_hotel_rooms.h"

namespace zento::link_test {
namespace {

using testkit::SimHotel;
using testkit::SimHotelOptions;
using testkit::SimModuleUdp;
using testkit::SimRoomController;

constexpr int Rooms = 500;
constexpr int Report_Ms = 1000;
constexpr int Run_Ms = 5000;

class StationLinkLoadTest : public StationLinkFixture {
 protected:
  void TearDown() override {
    if (hotel_) hotel_->stop();
    hotel_.reset();
    StationLinkFixture::TearDown();
  }

  int Bound_Rooms() const {
    int bound = 0;
    for (const TRoom* room : Rooms_List.RawList())
      if (room->THREAD) ++bound;
    return bound;
  }

  // No frame was handled for half a second.
  static bool Quiet() {
    int64_t last = -1;
    QElapsedTimer still;
    return processUntil(
        [&] {
          const int64_t now = TClientThread::Frames_Handled();
          if (now != last) {
            last = now;
            still.start();
          }
          return still.elapsed() >= 500;
        },
        10000);
  }

  // Runs fn on every room's controller (on the room's thread).
  void For_Every_Controller(const std::function<void(int, SimRoomController&)>& fn) {
    for (int i = 0; i < Rooms; ++i)
      ASSERT_TRUE(hotel_->withRoom(i, [&](SimRoomController& controller, SimModuleUdp*) { fn(i, controller); }));
  }

  std::unique_ptr<SimHotel> hotel_;
};

TEST_F(StationLinkLoadTest, FiveHundredControllersReportingEverySecondAreAllHandled) {
  // The rooms of the hotel, known by their modules' MACs.
  testkit::addSimHotelRooms(Rooms);

  // The modules listen before the station asks every module at once.
  SimHotelOptions options;
  options.rooms = Rooms;
  options.threads = 4;
  options.port = Station_Port;
  options.status_interval_ms = Report_Ms;
  options.reconnect_ms = 500;
  options.with_modules = true;
  options.modules_hear_broadcast = true;
  hotel_ = std::make_unique<SimHotel>(options);
  QString error;
  ASSERT_TRUE(hotel_->start(&error)) << error.toStdString();
  Start_Link();

  ASSERT_TRUE(processUntil([&] { return Bound_Rooms() == Rooms && hotel_->connected() == Rooms; }, 90000))
      << Bound_Rooms() << " rooms taken, " << hotel_->connected() << " controllers connected";
  EXPECT_EQ(Server().Thread_Count(), Rooms);
  EXPECT_EQ(Server().Connected_Rooms(), Rooms);

  // The counted run starts from a quiet link: no report on its way.
  For_Every_Controller([](int, SimRoomController& controller) {
    controller.stopStatus();
    controller.setRecording(false);
  });
  ASSERT_TRUE(Quiet());
  const int64_t handled_before = TClientThread::Frames_Handled();
  const int64_t sent_before = hotel_->framesSent();
  // One report a second from every controller, spread over the second.
  For_Every_Controller([](int i, SimRoomController& controller) { controller.startStatus(Report_Ms, i * Report_Ms / Rooms); });
  QElapsedTimer running;
  running.start();
  processUntil([&] { return running.elapsed() >= Run_Ms; }, Run_Ms + 1000);
  For_Every_Controller([](int, SimRoomController& controller) { controller.stopStatus(); });

  const int64_t sent = hotel_->framesSent() - sent_before;
  EXPECT_GE(sent, int64_t{Rooms} * (Run_Ms / Report_Ms - 1));
  EXPECT_TRUE(processUntil([&] { return TClientThread::Frames_Handled() - handled_before >= sent; }, 20000));
  EXPECT_EQ(TClientThread::Frames_Handled() - handled_before, sent) << "frames sent: " << sent;
  EXPECT_EQ(Bound_Rooms(), Rooms) << "a connection was lost under load";

  hotel_->stop();
  EXPECT_TRUE(Server().Kill_All_Threads());
  EXPECT_TRUE(processUntil([&] { return Server().Thread_Count() == 0 && Server().Live_Threads() == 0; }, 10000));
  EXPECT_EQ(Server().Thread_Count(), 0);
  EXPECT_EQ(Server().Live_Threads(), 0);
  EXPECT_EQ(Server().Connected_Rooms(), 0);
}

}  // namespace
}  // namespace zento::link_test
