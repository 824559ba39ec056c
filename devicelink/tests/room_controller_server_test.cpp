// The room controller server without the module sockets: the module link stays closed
// and its requests (1592, 1593) go to a recorder, so nothing here opens the fixed UDP
// ports; the discovery side runs in tests/netns.
#include <gtest/gtest.h>

#include <QFile>
#include <QTcpServer>

#include "core/events/language.h"
#include "devicelink/network/module_link.h"
#include "devicelink/network/room_controller_server.h"
#include "devicelink/tests/station_fixture.h"
#include "platform/message_ids.h"

namespace zento::station_test {
namespace {

class RoomControllerServerTest : public ServerFixture {
 protected:
  // A connection from the address, handed to the server as its listening socket hands it
  // on; the controller's end goes to `peer`. False when it could not be made.
  bool Session_From(const QString& address, std::unique_ptr<QTcpSocket>& peer) {
    const intptr_t handle = Accepted_From(address, peer);
    if (handle < 0) return false;
    server_->Session_Available(handle);
    return true;
  }

  // Requests the server made of the module link and of itself.
  int Posted(unsigned msg) {
    QCoreApplication::processEvents();
    return target_->count(msg);
  }
};

TEST_F(RoomControllerServerTest, OpeningListensShowsTheStateAndAsksForTheDiscoverySocket) {
  server_->Open();
  ASSERT_EQ(server_->State(), TSocket_State::Listening);
  EXPECT_NE(server_->Port(), 0);
  EXPECT_EQ(window_.tcp_label, QStringLiteral("TCP: <b><font color=\"clBlue\">Listening"));
  EXPECT_EQ(window_.tcp_hint, QStringLiteral("TCP 0"));
  EXPECT_TRUE(window_.grids_enabled);
  EXPECT_EQ(Posted(WM_OPEN_UDP_DISCOVERY), 1);

  // Open again while listening: nothing.
  server_->Open();
  EXPECT_EQ(Posted(WM_OPEN_UDP_DISCOVERY), 1);
  server_->Close();
  EXPECT_EQ(window_.tcp_label, QStringLiteral("TCP: <b><font color=\"clRed\">Closed"));

  // In the network setup phase the discovery socket stays closed.
  windows_.flags.network_setup = true;
  server_->Open();
  EXPECT_EQ(server_->State(), TSocket_State::Listening);
  EXPECT_EQ(Posted(WM_OPEN_UDP_DISCOVERY), 1);
}

TEST_F(RoomControllerServerTest, APortInUseIsReportedAndDisablesTheGrids) {
  QTcpServer other;
  ASSERT_TRUE(other.listen(QHostAddress(QHostAddress::LocalHost), 0));
  Settings.TCP_PORT.Port = other.serverPort();
  server_->Open();
  EXPECT_EQ(server_->State(), TSocket_State::Closed);
  EXPECT_FALSE(window_.grids_enabled);
  ASSERT_EQ(window_.calls().size(), 1);
  EXPECT_EQ(window_.calls()[0], QStringLiteral("Show_Error_Box(TCP or UDP port: %1 seems to be occupied by "
                                             "another\rprogram. Select some other port number from "
                                             "Settings!, ERROR (TCP/IP))")
                                  .arg(other.serverPort()));
  EXPECT_EQ(Posted(WM_OPEN_UDP_DISCOVERY), 0);
}

TEST_F(RoomControllerServerTest, ABackgroundFailureIsLoggedShownAndTheServerReopens) {
  server_->Open();
  server_->Background_Exception(QStringLiteral("out of handles"));
  EXPECT_EQ(server_->State(), TSocket_State::Closed);
  EXPECT_EQ(Posted(WM_OPEN_TCP_SERVER), 1);
  ASSERT_EQ(window_.calls().size(), 1);
  EXPECT_TRUE(window_.calls()[0].startsWith(QStringLiteral("Show_Error_Box(out of handles\r")));

  server_->Background_Exception(QStringLiteral("second"));
  QFile log(Program_Folder + QStringLiteral("Errors_ServerSocket.log"));
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  const QString text = QString::fromLatin1(log.readAll());
  EXPECT_EQ(text.count(QStringLiteral("==========================\r\nZento net Version: ")), 2);
  EXPECT_TRUE(text.contains(QStringLiteral("ERROR (Server TCP/IP)\r")));
  EXPECT_TRUE(text.contains(QStringLiteral("\r-------------------\rout of handles\r")));
  EXPECT_TRUE(text.endsWith(QStringLiteral("\r==========================\r")));
}

TEST_F(RoomControllerServerTest, AConnectionWithoutAConfirmedRoomIsClosedAtOnce) {
  Add_Room(1, QStringLiteral("127.0.0.5"), 0x0200000000A1, XPORT_ROOM, /*confirmed=*/false);
  struct Case {
    const char* from;
    bool setup_phase;
    int open_requests;  // the discovery socket is closed: it is asked to open
  };
  const Case cases[] = {{"127.0.0.9", false, 1}, {"127.0.0.5", false, 1}, {"127.0.0.9", true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    target_->clear();
    windows_.flags.network_setup = c.setup_phase;
    std::unique_ptr<QTcpSocket> peer;
    ASSERT_TRUE(Session_From(QString::fromLatin1(c.from), peer));
    EXPECT_TRUE(Closed_By_Station(*peer));
    EXPECT_EQ(Posted(WM_OPEN_UDP_DISCOVERY), c.open_requests);
    EXPECT_EQ(Posted(WM_UDP_ASK_FOR_MAC_ADDRESS), 0);
    EXPECT_EQ(server_->Thread_Count(), 0);
  }
  EXPECT_EQ(Rooms_List.RawList()[0]->THREAD, nullptr);
}

TEST_F(RoomControllerServerTest, AConfirmedRoomIsBoundToANewThread) {
  struct Case {
    int16_t kind;
    bool mon_io;
    QList<uint32_t> masks;  // at the bind
    int connected;
  };
  const Case cases[] = {{XPORT_ROOM, false, {0x3}, 1},
                        {XPORT_ROOM, true, {0x3FFFF}, 1},
                        {XPORT_ACCESS1, false, {0x3FFF}, 0},
                        {-1, false, {}, 0}};
  int32_t aa = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " MON_IO " << c.mon_io);
    Settings.MON_IO = c.mon_io;
    ++aa;
    const QString address = QStringLiteral("127.0.0.%1").arg(10 + aa);
    TRoom* room = Add_Room(aa, address, 0x020000000000 + aa, c.kind, /*confirmed=*/true);
    std::unique_ptr<QTcpSocket> peer;
    const intptr_t handle = Accepted_From(address, peer);
    ASSERT_GE(handle, 0);
    // Counted once the connection is in, before the server takes it.
    const int threads_before = server_->Thread_Count();
    server_->Session_Available(handle);

    ASSERT_NE(room->THREAD, nullptr);
    EXPECT_EQ(room->THREAD->Room(), room);
    EXPECT_EQ(server_->Thread_Count(), threads_before + 1);
    EXPECT_EQ(window_.thread_label, QStringLiteral("Threads: <b>%1</b>").arg(threads_before + 1));
    EXPECT_EQ(server_->Connected_Rooms(), c.connected);
    EXPECT_FALSE(room->CONNECT_ALLOWED) << "one connection consumes the confirmation";
    EXPECT_EQ(room->Live_Snapshot().FRESH_CONNECT, (std::array<bool, 2>{true, true}));
    const QList<uint32_t> masks = Room_Changed_Masks(room);
    EXPECT_EQ(masks.mid(0, c.masks.size()), c.masks);
    server_->Kill_All_Threads();
    EXPECT_EQ(server_->Connected_Rooms(), 0);
  }
}

TEST_F(RoomControllerServerTest, TheEndOfAThreadTakesItsRoomOfflineOnce) {
  TRoom* room = Add_Room(1, QStringLiteral("127.0.0.5"), 0x0200000000A1);
  TRoom* encoder = Add_Room(2, QStringLiteral("127.0.0.6"), 0x0200000000A2, XPORT_QUARLEN);
  struct Case {
    const char* name;
    TRoom* record;
    bool linked;           // the record still links the ending thread (not dropped before)
    bool newer;            // a newer thread has taken the record since (it is counted apart)
    QList<uint32_t> masks;
    int connected_after;   // starting from 1
    int key_updates;
  };
  const Case cases[] = {
      {"room ends", room, true, false, {0x3}, 0, 0},
      {"room dropped by the output exchange", room, false, false, {0x3}, 0, 0},
      {"room taken over by a newer thread", room, false, true, {0x3}, 0, 0},
      {"encoder ends", encoder, true, false, {0x3FFF}, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server_->Inc_Connected_Rooms();
    main_window_->clear();
    window_.key_button_updates = 0;
    TClientThread ending(-1);
    TClientThread newer(-1);
    ending.Set_Room(c.record);
    c.record->THREAD = c.linked ? &ending : (c.newer ? &newer : nullptr);
    server_->ClientThreadTerminate(&ending);
    EXPECT_EQ(ending.Room(), nullptr);
    EXPECT_EQ(c.record->THREAD, c.newer ? &newer : nullptr);
    EXPECT_EQ(Room_Changed_Masks(c.record), c.masks);
    EXPECT_EQ(server_->Connected_Rooms(), c.connected_after);
    EXPECT_EQ(window_.key_button_updates, c.key_updates);

    // A detached thread's end changes nothing.
    server_->ClientThreadTerminate(&ending);
    EXPECT_EQ(server_->Connected_Rooms(), c.connected_after);
    c.record->THREAD = nullptr;
    while (server_->Connected_Rooms() > 0) server_->Dec_Connected_Rooms();
  }
}

TEST_F(RoomControllerServerTest, KillAllThreadsEndsEveryConnectionAndWaitsForIt) {
  std::vector<std::unique_ptr<QTcpSocket>> peers;
  std::vector<TRoom*> rooms = {Add_Room(1, QStringLiteral("127.0.0.5"), 0xA1, XPORT_ROOM, true),
                               Add_Room(2, QStringLiteral("127.0.0.6"), 0xA2, XPORT_ROOM, true),
                               Add_Room(3, QStringLiteral("127.0.0.7"), 0xA3, XPORT_AUTOMATION, true)};
  for (TRoom* room : rooms) {
    std::unique_ptr<QTcpSocket> peer;
    ASSERT_TRUE(Session_From(QHostAddress(room->IP()).toString(), peer));
    peers.push_back(std::move(peer));
  }
  EXPECT_TRUE(server_->Kill_All_Threads(5000));
  EXPECT_EQ(server_->Live_Threads(), 0);
  EXPECT_EQ(server_->Connected_Rooms(), 0);
  for (TRoom* room : rooms) EXPECT_EQ(room->THREAD, nullptr);
  for (auto& peer : peers) EXPECT_TRUE(Closed_By_Station(*peer));
}

TEST_F(RoomControllerServerTest, ASecondConnectionOfARoomReplacesTheFirstWithoutTouchingTheRoom) {
  TRoom* room = Add_Room(1, QStringLiteral("127.0.0.5"), 0xA1, XPORT_ROOM, true);
  std::unique_ptr<QTcpSocket> first;
  ASSERT_TRUE(Session_From(QStringLiteral("127.0.0.5"), first));
  TClientThread* old_thread = room->THREAD;
  ASSERT_NE(old_thread, nullptr);

  room->CONNECT_ALLOWED = true;  // the module answered discovery again
  std::unique_ptr<QTcpSocket> second;
  ASSERT_TRUE(Session_From(QStringLiteral("127.0.0.5"), second));
  TClientThread* new_thread = room->THREAD;
  ASSERT_NE(new_thread, nullptr);
  EXPECT_NE(new_thread, old_thread);
  EXPECT_EQ(server_->Connected_Rooms(), 1);

  // The old connection ends; the room stays with the new one.
  EXPECT_TRUE(Closed_By_Station(*first));
  EXPECT_TRUE(processUntil([&] { return server_->Live_Threads() == 1; }, 5000));
  EXPECT_EQ(room->THREAD, new_thread);
  EXPECT_EQ(new_thread->Room(), room);
  EXPECT_EQ(server_->Connected_Rooms(), 1);
  EXPECT_EQ(Room_Changed_Masks(room), (QList<uint32_t>{0x3, 0x3}));
  EXPECT_EQ(second->state(), QAbstractSocket::ConnectedState);

  // The controller closing its connection ends the thread and the room goes offline.
  second->disconnectFromHost();
  EXPECT_TRUE(processUntil([&] { return room->THREAD == nullptr && server_->Live_Threads() == 0; }, 5000));
  EXPECT_EQ(server_->Connected_Rooms(), 0);
  EXPECT_TRUE(processUntil([&] { return server_->Thread_Count() == 0; }, 5000));
  EXPECT_EQ(window_.thread_label, QStringLiteral("Threads: <b>0</b>"));
}

TEST_F(RoomControllerServerTest, ARecordThatGoesIsFreedOnlyAfterItsThreadsHaveEnded) {
  TRoom* going = Add_Room(1, QStringLiteral("127.0.0.5"), 0xA1, XPORT_ROOM, true);
  TRoom* staying = Add_Room(2, QStringLiteral("127.0.0.6"), 0xA2, XPORT_ROOM, true);
  std::vector<std::unique_ptr<QTcpSocket>> peers;
  for (TRoom* room : {going, staying}) {
    std::unique_ptr<QTcpSocket> peer;
    ASSERT_TRUE(Session_From(QHostAddress(room->IP()).toString(), peer));
    peers.push_back(std::move(peer));
  }
  ASSERT_EQ(server_->Connected_Rooms(), 2);

  // The thread that goes with the record: the room's own; one the output exchange dropped
  // (it keeps its room link) that may still be finishing; and one that has finished
  // already while its end (its queued finished()) has not been handled yet.
  enum class Going { Room_Thread, Dropped_Running, Dropped_Finished };
  for (const Going kind : {Going::Room_Thread, Going::Dropped_Running, Going::Dropped_Finished}) {
    SCOPED_TRACE(static_cast<int>(kind));
    if (kind != Going::Room_Thread) {
      going->CONNECT_ALLOWED = true;
      std::unique_ptr<QTcpSocket> peer;
      ASSERT_TRUE(Session_From(QStringLiteral("127.0.0.5"), peer));
      peers.push_back(std::move(peer));
      TClientThread* thread = going->THREAD;
      going->THREAD = nullptr;
      thread->Kill_Thread();
      if (kind == Going::Dropped_Finished) {
        ASSERT_TRUE(waitForThreadEnd(thread, QDeadlineTimer(5000)));
      }
    }
    ASSERT_EQ(server_->Connected_Rooms(), 2);
    bool freed = false;
    server_->End_Room_Connection(going, [&] { freed = true; });
    EXPECT_EQ(going->THREAD, nullptr);
    EXPECT_EQ(server_->Connected_Rooms(), 1);
    EXPECT_TRUE(processUntil([&] { return freed; }, 5000));
    // Nothing of the record stays with the server once it may go.
    EXPECT_EQ(server_->Live_Threads(), 1);
    // The ended thread's end counts nothing again.
    QCoreApplication::processEvents();
    EXPECT_EQ(server_->Connected_Rooms(), 1);
    EXPECT_EQ(staying->THREAD->Room(), staying);
  }

  // Without a thread the record may go at once.
  bool freed = false;
  server_->End_Room_Connection(going, [&] { freed = true; });
  EXPECT_TRUE(freed);
}

}  // namespace
}  // namespace zento::station_test
