// The link to a scripted station on 127.0.0.1: the text phase over TLS and plain TCP,
// the hello, records into the model, the link key, time-outs and reconnects.

#include <gtest/gtest.h>

#include <QScopeGuard>
#include <QTemporaryDir>

#include "testkit/core_application.h"
#include "testkit/fakes/fake_debug_log.h"
#include "testkit/fakes/message_recorder.h"
#include "platform/message_ids.h"
#include "testkit/sim_station.h"
#include "testkit/sim_wait.h"
#include "workstation/client_settings.h"
#include "workstation/model_dump.h"
#include "workstation/server_link.h"
#include "workstation/ws_model.h"
#include "workstation/ws_options.h"
#include "workstation/ws_windows.h"
#include "wsserver/wire/link_key.h"

namespace zento::ws {
namespace {

using testkit::SimServerRecord;
using testkit::SimStation;
using testkit::simWaitUntil;

QByteArray Key(char fill) { return QByteArray(Link_Key_Size, fill); }
TRoom* Room(int32_t aa) { return Get_Room_By_AA(aa); }

// Tests script a station first, since Station() writes Server_Port, then save a link key in folder
// or clear Client_TLS where needed, and only then make and start the link. The link's callbacks
// fill state, sessions and closes, which the waits poll.
class Link : public ::testing::Test {
 protected:
  void SetUp() override {
    testkit::Ensure_Core_Application();
    ASSERT_TRUE(dir.isValid());
    folder = dir.path() + QLatin1Char('/');
    Reset_Client_Settings(folder);
    Reset_Server_Options();
    Model_Done(true);
    Model_Init();
    Server_Addr = QStringLiteral("127.0.0.1");
  }
  void TearDown() override {
    // The link goes while the model it feeds and the counters its callbacks write still exist;
    // sessions and closes are declared after link and would otherwise be destroyed before it.
    link.reset();
    Model_Done(true);
  }
  // A station with the usual script: no files, the database path, then records.
  std::unique_ptr<SimStation> Station(QByteArray key) {
    auto station = std::make_unique<SimStation>(key);
    station->answers["GETFILELIST"] = {"LIST=\r\n"};
    station->answers["GETPARAMSLIST"] = {"PARAMS=DATABASEPATH\r\n"};
    station->answers["DATABASEPATH#GIVE"] = {"DATABASEPATH=/srv/x.fdb\r\n"};
    EXPECT_TRUE(station->start());
    Server_Port = station->port();
    return station;
  }
  void Make_Link() {
    link = std::make_unique<TServer_Link>(folder);
    link->Computer_Name = QStringLiteral("desk-pc");
    // With 300 ms of silence allowed and 100 ms before a retry, several failed rounds fit into the
    // 5000 ms the tests wait.
    link->Reconnect_Ms = 100;
    link->Text_Phase_Timeout_Ms = 300;
    link->Show_State = [this](const QString& text) { state = text; };
    link->Session_Started = [this] { ++sessions; };
    link->Session_Closed = [this] { ++closes; };
  }

  QTemporaryDir dir;
  QString folder;
  std::unique_ptr<TServer_Link> link;
  QString state;
  int sessions = 0;
  int closes = 0;
  testkit::ScopedFakeDebugLog log;
};

TEST_F(Link, TlsKeyReachesTheRecordPhaseAndTheHello) {
  auto station = Station(Key('k'));
  ASSERT_TRUE(Save_Link_Key(folder, Key('k')));
  Client_Desc = QStringLiteral("Reception");
  // Each room names the other as its twin; the wait below asks for the Twin pointer as well as
  // both rows, because the dump reads that link.
  station->records_after_hello = SimServerRecord::room(1, 1, 101, 2).frame() + SimServerRecord::room(1, 2, 102, 1).frame() +
                                 SimServerRecord(31).u8(1, 1).frame();
  Make_Link();
  link->Start();
  ASSERT_TRUE(simWaitUntil([&] { return Rooms_List.Items.size() == 2 && Room(1) && Room(1)->Twin; }, 5000));
  EXPECT_EQ(station->lines, (QList<QByteArray>{"GETFILELIST", "GETPARAMSLIST", "DATABASEPATH#GIVE", "##READY"}));
  EXPECT_EQ(station->identities, QStringList{"desk-pc"});
  EXPECT_EQ(DB_Path, QStringLiteral("/srv/x.fdb"));
  ASSERT_EQ(station->requests.size(), 1);
  const QByteArray hello = station->requests[0];
  EXPECT_EQ(hello[0], 0);
  // Texts in the hello are a length byte and then the characters: 9 and "Reception" from byte 1, 7
  // and "desk-pc" from byte 91.
  EXPECT_EQ(hello.mid(1, 10), QByteArray("\x09Reception"));
  EXPECT_EQ(hello[63], 0);
  EXPECT_EQ(hello[90], 0);
  // The literal is split because a hex escape takes as many hex digits as follow, and the d of
  // desk-pc is one.
  EXPECT_EQ(hello.mid(91, 8), QByteArray("\x07" "desk-pc"));
  EXPECT_EQ(sessions, 1);
  EXPECT_EQ(Model_Dump().toStdString(),
            "1 101 kind=0 twin=2/2 parent=0/0\n"
            "2 102 kind=0 twin=1/1 parent=0/0");
  // The key is never logged.
  for (const QString& line : log.fake.lines()) EXPECT_FALSE(line.contains(QString::fromLatin1(Link_Key_Text(Key('k')))));
}

TEST_F(Link, AnotherKeyFailsAtTheHandshakeAndIsRetried) {
  auto station = Station(Key('k'));
  ASSERT_TRUE(Save_Link_Key(folder, Key('x')));
  Make_Link();
  link->Start();
  // Two failures and two closes are waited for, as one would only show the refusal and not the
  // retry.
  ASSERT_TRUE(simWaitUntil([&] { return station->handshake_failures >= 2 && closes >= 2; }, 5000));
  EXPECT_TRUE(station->lines.isEmpty());
  EXPECT_GE(closes, 2);
  EXPECT_EQ(sessions, 0);
}

TEST_F(Link, WithoutAKeyNothingIsTried) {
  auto station = Station(Key('k'));
  Make_Link();
  link->Start();
  // The condition is never true, so this just lets 300 ms pass, three times the reconnect delay,
  // in which an attempt would reach the station.
  simWaitUntil([] { return false; }, 300);
  EXPECT_EQ(station->connections, 0);
  EXPECT_EQ(state, QStringLiteral("Please set the link key"));
}

TEST_F(Link, AddressesThatAreNotTried) {
  struct Case {
    const char* addr;
    const char* shown;
  };
  const Case cases[] = {
      {"192.168.1.", "Please set Server IP Address"},
      {"1.2.3", "Please set Server IP Address"},
      {"0.0.0.0", "Trying to connect to\r0.0.0.0"},
  };
  auto station = Station({});
  Client_TLS = false;
  for (const Case& c : cases) {
    Server_Addr = QString::fromLatin1(c.addr);
    Make_Link();
    link->Try_Connect();
    EXPECT_EQ(state, QString::fromLatin1(c.shown)) << c.addr;
    EXPECT_FALSE(link->Connected()) << c.addr;
  }
  EXPECT_TRUE(Server_Addr_Can_Be_Tried(QStringLiteral("stationhost")));
  EXPECT_TRUE(Server_Addr_Can_Be_Tried(QStringLiteral("a.b.c.d.e")));
  EXPECT_FALSE(Server_Addr_Can_Be_Tried(QStringLiteral("10.0.0.256")));
  simWaitUntil([] { return false; }, 100);
  EXPECT_EQ(station->connections, 0);
}

TEST_F(Link, PlainLinkByteByByteAndAfterGarbage) {
  auto station = Station({});
  Client_TLS = false;
  QByteArray stream = QByteArray(1024, '\x11') + SimServerRecord::room(1, 20, 120).frame();
  for (int32_t aa : {21, 22}) stream += SimServerRecord::room(1, aa, 100 + aa, 0, 20).frame();
  stream += SimServerRecord(31).u8(1, 1).frame();
  station->records_after_hello = stream;
  // Pieces cut across frames: counted from the start of this stream, ten pieces hold 970 of the
  // 1024 garbage bytes, and the eleventh has the last 54 plus the first 43 bytes of room 20's
  // frame.
  station->piece_size = 97;
  station->piece_delay_ms = 1;
  Make_Link();
  link->Start();
  ASSERT_TRUE(simWaitUntil([&] { return Room(20) && Room(20)->Family_List && Room(20)->Family_List->size() == 2; }, 8000));
  EXPECT_EQ(log.fake.linesWith(QStringLiteral("not encrypted (unsafe)")), 1);
  // Less than one frame may stay behind; a whole one still pending would be a record that was not
  // handled.
  EXPECT_LT(link->Dispatcher().Pending(), Srv_Frame_Size);
}

TEST_F(Link, SilenceClosesAfterTheTimeOutAndAStoppedStationIsRetried) {
  auto station = Station({});
  Client_TLS = false;
  station->answers.remove("GETPARAMSLIST");  // silence after the file list
  Make_Link();
  link->Start();
  ASSERT_TRUE(simWaitUntil([&] { return station->connections >= 2; }, 5000));
  EXPECT_GE(closes, 1);
  EXPECT_EQ(sessions, 0);
  // A station that is gone: retried by the reconnect timer.
  const quint16 port = station->port();
  station.reset();
  // Closes are counted from here, so the three awaited ones belong to the time without a station;
  // the open connection's end can account for one, the rest are failed attempts.
  const int before = closes;
  Server_Port = port;
  ASSERT_TRUE(simWaitUntil([&] { return closes >= before + 3; }, 5000));
  EXPECT_TRUE(link->Reconnect_Active() || !link->Connected());
}

TEST_F(Link, TheSessionClosingEmptiesTheModel) {
  auto station = Station({});
  Client_TLS = false;
  station->records_after_hello = SimServerRecord::room(1, 1, 101).frame();
  Make_Link();
  link->Start();
  ASSERT_TRUE(simWaitUntil([&] { return Rooms_List.Items.size() == 1; }, 5000));
  station->dropClient();
  ASSERT_TRUE(simWaitUntil([&] { return closes >= 1; }, 5000));
  // Read right after the first close, before the 100 ms reconnect can fill the model again.
  EXPECT_TRUE(Rooms_List.Items.empty());
  EXPECT_FALSE(Session_Ready);
  // And the reconnect brings the room back.
  ASSERT_TRUE(simWaitUntil([&] { return Rooms_List.Items.size() == 1 && sessions >= 2; }, 5000));
}

// The room window closes at once (1617 with lParam 1, then 1620) and the room's PMS
// customers as their close box does, since their 1620 closes only for a room.
TEST_F(Link, TheSessionClosingClosesTheRoomWindowAndItsPmsCustomers) {
  auto station = Station({});
  Client_TLS = false;
  station->records_after_hello = SimServerRecord::room(1, 1, 101).frame();
  testkit::MessageRecorder room_window, customers;
  Window_Handles.fill(No_Window);
  Window_Handles[WIN_ROOM] = room_window.handle();
  Window_Handles[WIN_ROOM_PMS_CUSTS] = customers.handle();
  // Runs before the two recorders declared above it are destroyed, so the global table does not
  // keep a handle to one that is gone.
  const auto clear_slots = qScopeGuard([] { Window_Handles.fill(No_Window); });
  Make_Link();
  link->Start();
  ASSERT_TRUE(simWaitUntil([&] { return Rooms_List.Items.size() == 1; }, 5000));
  station->dropClient();
  ASSERT_TRUE(simWaitUntil([&] { return closes >= 1 && room_window.count(WM_CLOSE_NOW) >= 1; }, 5000));
  const QList<testkit::ReceivedMessage> syncs = room_window.of(WM_SYNC_CAME);
  ASSERT_EQ(syncs.size(), 1);
  EXPECT_EQ(syncs[0].lParam, 1);
  EXPECT_EQ(room_window.count(WM_CLOSE_NOW), 1);
  ASSERT_TRUE(simWaitUntil([&] { return customers.count(WM_CLOSE) >= 1; }, 5000));
  EXPECT_EQ(customers.count(WM_CLOSE_NOW), 0);
}

}  // namespace
}  // namespace zento::ws
