// The no-data check on every 101st pass of the loop: a controller silent for more than
// 10 s is reported once and, with room controllers on, its connection ends; card
// encoders and the time of the network setup are never watched; the door-open countdowns run with the check.

#include "devicelink/tests/client_thread_fixture.h"

#include "core/rooms/room_change_mask.h"
#include "devicelink/status/ifc_door_result.h"
#include "platform/message_ids.h"

#include <sys/socket.h>
#include <unistd.h>

#include <string_view>

namespace zento::thread_test {
namespace {

constexpr int Ev_No_Response = 65;
constexpr int Check_Passes = 101;

class SilenceTest : public ThreadTest {
 protected:
  void SetUp() override {
    ThreadTest::SetUp();
    thread_->Data_Arrived(Frame(112, 0));  // the controller spoke once
    main_window_->clear();
  }
};

TEST_F(SilenceTest, WithRoomControllersOnASilentControllerIsReportedAndDropped) {
  Advance(10000);
  EXPECT_TRUE(Passes(Check_Passes));  // exactly 10 s: not yet
  Advance(1);
  EXPECT_TRUE(Passes(Check_Passes - 1));
  EXPECT_FALSE(thread_->Loop_Pass());  // the 101st pass checks and ends the loop
  EXPECT_TRUE(thread_->No_Data());
  EXPECT_EQ(Room_Messages(WM_CHIP_STATE), (QList<intptr_t>{1}));
  EXPECT_EQ(Room_Messages(WM_ROOM_CHANGED), (QList<intptr_t>{CHANGED_NAMES}));
  EXPECT_EQ(Events_Of(Ev_No_Response), 1);
  EXPECT_EQ(Logs_With(QStringLiteral("107: 10 sec timeout (no data => dead chip)")), 1);
}

TEST_F(SilenceTest, WithoutRoomControllersTheSilenceIsReportedOnceAndTheLinkStays) {
  Settings.CONTR_YES = false;
  windows_.handles.packet_debug_window = debug_window_->handle();
  windows_.packet_debug.room_aa = room_->AA;
  Advance(10001);
  EXPECT_TRUE(Passes(3 * Check_Passes));
  EXPECT_EQ(Room_Messages(WM_CHIP_STATE), (QList<intptr_t>{1}));
  EXPECT_EQ(Room_Messages(WM_ROOM_CHANGED), (QList<intptr_t>{CHANGED_NAMES}));
  EXPECT_EQ(debug_window_->of(WM_DEBUG_TCP_TIME).size(), 1);
  EXPECT_EQ(Events_Of(Ev_No_Response), 0);
}

TEST_F(SilenceTest, SomeDevicesAndStatesAreNeverWatched) {
  const auto never_dropped = [&](const char* what) {
    SCOPED_TRACE(what);
    Advance(20000);
    EXPECT_TRUE(Passes(2 * Check_Passes));
    EXPECT_TRUE(Room_Messages(WM_CHIP_STATE).isEmpty());
  };
  room_->XPORT_TYPE = XPORT_QUARLEN;
  never_dropped("a network card encoder");
  room_->XPORT_TYPE = XPORT_ROOM;
  windows_.flags.network_setup = true;
  never_dropped("while the network setup window is open");
}

TEST_F(SilenceTest, AControllerThatNeverSpokeIsDroppedWithoutAReport) {
  auto fresh = Make_Thread(room_.get());
  Advance(10001);
  for (int i = 0; i < Check_Passes - 1; ++i) ASSERT_TRUE(fresh->Loop_Pass());
  EXPECT_FALSE(fresh->Loop_Pass());
  EXPECT_TRUE(Room_Messages(WM_CHIP_STATE).isEmpty());
  EXPECT_EQ(Events_Of(Ev_No_Response), 0);
}

// A thread that is late to read (held up elsewhere) finds the controller's bytes, or its
// close, waiting in the socket: the controller was not silent, and the link stays until
// the socket holds nothing.
TEST_F(SilenceTest, InputWaitingInTheSocketIsNoSilence) {
  for (const char* waiting : {"bytes", "the close"}) {
    SCOPED_TRACE(waiting);
    int fds[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
    auto late = Make_Thread(room_.get(), fds[0]);
    late->Data_Arrived(Frame(112, 0));
    if (std::string_view(waiting) == "bytes")
      ASSERT_EQ(::write(fds[1], "\x02", 1), 1);
    else
      ::close(fds[1]);
    Advance(10001);
    EXPECT_TRUE(Passes(late.get(), 3 * Check_Passes));

    if (std::string_view(waiting) == "bytes") {
      char byte;
      ASSERT_EQ(::read(fds[0], &byte, 1), 1);  // read at last: the socket is empty
      EXPECT_FALSE(Passes(late.get(), Check_Passes));
      ::close(fds[1]);
    }
    late.reset();
    ::close(fds[0]);
  }
  EXPECT_EQ(Events_Of(Ev_No_Response), 1);
}

TEST_F(SilenceTest, DoorOpenCountdownsRunWithTheCheck) {
  {
    auto live = room_->Lock_Live();
    live->OPEN_DOOR_WAIT = 2;
    live->PMS_OPEN_DOOR_WAIT = 2;
    live->PMS_OPEN_DOOR_CLIENT = 33;
  }
  ASSERT_TRUE(Passes(Check_Passes));
  EXPECT_EQ(room_->Live_Snapshot().OPEN_DOOR_WAIT, 1);
  EXPECT_TRUE(main_window_->of(WM_IFC_DOOR_RESULT).isEmpty());
  ASSERT_TRUE(Passes(Check_Passes));
  EXPECT_EQ(room_->Live_Snapshot().OPEN_DOOR_WAIT, 0);
  EXPECT_EQ(room_->Live_Snapshot().PMS_OPEN_DOOR_CLIENT, 0);
  const QList<testkit::ReceivedMessage> results = main_window_->of(WM_IFC_DOOR_RESULT);
  ASSERT_EQ(results.size(), 1);
  std::unique_ptr<TIfc_Door_Result> result(reinterpret_cast<TIfc_Door_Result*>(results[0].wParam));
  EXPECT_EQ(result->CLIENT, 33);
  EXPECT_EQ(result->ROOM_AA, room_->AA);
  EXPECT_EQ(result->RESULT, -1);
}

}  // namespace
}  // namespace zento::thread_test
