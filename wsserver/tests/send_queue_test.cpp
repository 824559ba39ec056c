// Workstations that hold the key but misbehave: one that never reads what it is sent, one
// that repeats its hello without end. Neither grows the station without bound nor keeps
// the other workstations waiting.
#include <QPointer>

#include "core/rooms/global_lists.h"
#include "core/rooms/room_records.h"
#include "server_fixture.h"
#include "testkit/sim_wait.h"
#include "wsserver/answer_records.h"
#include "wsserver/wire/link_key.h"
#include "wsserver/workstation_server.h"

using namespace zento;
using testkit::SimRequest;
using testkit::SimWorkstation;

namespace {

// Hellos back to back in one write, each asking for the INIT data.
QByteArray Hellos(int count) {
  const QByteArray one = SimRequest(0).str(1, 30, QStringLiteral("Desk")).str(91, 16, QStringLiteral("desk")).frame();
  return one.repeated(count);
}

class SendQueueTest : public ServerFixture {
 protected:
  Ttcp_dm_Client* client_of(const SimWorkstation& ws) const {
    for (Ttcp_dm_Client* client : server->Clients())
      if (client->Who().PORT == ws.localPort()) return client;
    return nullptr;
  }
};

TEST_F(SendQueueTest, AWorkstationThatDoesNotReadIsDroppedAndTheOthersGetEveryRecord) {
  // A bound smaller than the station's, so that the test sends less.
  constexpr qint64 limit = 256 * 1024;
  server = std::make_unique<Ttcp_dm>(station, key);
  server->Set_Log([this](const QString& text, int, int) { log << text; });
  server->Set_Send_Queue_Limit(limit);
  ASSERT_TRUE(server->Open_Server(0));
  port = server->Server_Port();
  auto reader = ready_workstation();
  auto stuck = ready_workstation();
  ASSERT_TRUE(reader->waitFor([&] { return server->Connected_Count() == 2; }));
  QPointer<Ttcp_dm_Client> stuck_client = client_of(*stuck);
  ASSERT_FALSE(stuck_client.isNull());
  stuck->setReading(false);

  // Records to all until the station lets the one that does not read go.
  int sent = 0;
  while (!stuck_client.isNull() && stuck_client->Connected() && sent < 200000) {
    server->Send_Rec_To_All(Encode_Card_Serial(++sent));
    ASSERT_LE(stuck_client->Queued_Bytes(), limit);
    if (sent % 100 == 0) QCoreApplication::processEvents();
  }
  ASSERT_LT(sent, 200000) << "the station never dropped the workstation that does not read";
  EXPECT_TRUE(logged(QStringLiteral("disconnected: it does not read what it is sent")));
  EXPECT_TRUE(logged(QStringLiteral("262144 at most")));
  // Its connection goes, and with it what waited for it.
  EXPECT_TRUE(reader->waitFor([&] { return stuck_client.isNull(); }));
  EXPECT_EQ(server->Connected_Count(), 1);

  // The reader got every record, in order, while it happened.
  ASSERT_TRUE(reader->waitFor([&] { return reader->recordsOfType(4).size() == sent; }, 20000))
      << reader->recordsOfType(4).size() << " of " << sent;
  EXPECT_EQ(reader->recordsOfType(4).last().integer(QStringLiteral("serial")), sent);
  EXPECT_EQ(reader->badFrames(), 0);
}

TEST_F(SendQueueTest, HellosThatComeWhileTheINITIsOnItsWayAskForOneMore) {
  start();
  auto ws = ready_workstation();
  const QString who = QStringLiteral("%1:%2").arg(0x7F000001u).arg(ws->localPort());
  ws->sendRaw(Hellos(20000) + SimRequest(0).str(1, 30, QStringLiteral("Last")).frame());
  ASSERT_TRUE(ws->waitFor([&] {
    const Ttcp_dm_Client* client = client_of(*ws);
    return client != nullptr && client->Description == QStringLiteral("Last");
  }, 20000));
  EXPECT_EQ(station.inits, QStringList{who});
  // Its end asks for the one more; the end of that one asks for none.
  const Who_Ref ref = Make_Who_Ref(0x7F000001, ws->localPort());
  server->INIT_Finished(ref);
  EXPECT_EQ(station.inits.size(), 2);
  server->INIT_Finished(ref);
  EXPECT_EQ(station.inits.size(), 2);
  // A hello after that is answered again.
  ws->sendRaw(Hellos(1));
  ASSERT_TRUE(ws->waitFor([&] { return station.inits.size() == 3; }));
  EXPECT_TRUE(ws->isConnected());
}

// The same through the station's real INIT data: a workstation that repeats its hello
// and does not read, and another that connects meanwhile and gets all of its INIT data.
class HelloFloodTest : public ServerFixture {
 protected:
  void SetUp() override {
    ServerFixture::SetUp();
    Settings.CLI_PORT.Port = 0;
    for (int aa = 1; aa <= 40; ++aa) {
      TRoom* room = New_Room_Rec();
      room->AA = aa;
      room->ROOM_NAME = 100 + aa;
      room->TITLE = QString::number(room->ROOM_NAME);
      Rooms_List.Add(room);
    }
    TWorkstation_Server::TWindow_Side window;
    window.Log = [this](const QString& text, int, int) { log << text; };
    ws_server = std::make_unique<TWorkstation_Server>(station, folder.path(), window);
    ws_server->Open_Terminals_Server();
    ASSERT_NE(ws_server->Server(), nullptr);
    port = ws_server->Server()->Server_Port();
    key = Load_Or_Create_Link_Key(folder.path());
    station.on_init = [this](const Who_Ref& who) { ws_server->SEND_ALL_ROOMS_TO_CLIENT(who); };
  }
  void TearDown() override {
    ws_server.reset();
    ServerFixture::TearDown();
  }
  int inits_to(const SimWorkstation& ws) const {
    const QString line = QStringLiteral("sending INIT data to client 127.0.0.1:%1 ").arg(ws.localPort());
    int n = 0;
    for (const QString& l : log) n += l.contains(line) ? 1 : 0;
    return n;
  }
  std::unique_ptr<TWorkstation_Server> ws_server;
};

TEST_F(HelloFloodTest, RepeatedHellosDoNotStackINITBurstsAndOthersAreServed) {
  auto flood = ready_workstation();
  flood->setReading(false);
  flood->sendRaw(Hellos(20000) + SimRequest(0).str(1, 30, QStringLiteral("Last")).frame());
  auto other = ready_workstation(QString(), false);
  // The other workstation's INIT data comes whole while the hellos are read.
  ASSERT_TRUE(other->waitFor([&] { return !other->recordsOfType(40).isEmpty(); }, 20000));
  EXPECT_EQ(other->recordsOfType(1).size(), 40);
  // Every hello was read; the INIT bursts to the flood are far fewer than its hellos (one
  // each would queue 20,000 bursts), and what waits for it stays within the bound.
  const auto last_read = [&] {
    for (Ttcp_dm_Client* client : ws_server->Server()->Clients())
      if (client->Who().PORT == flood->localPort()) return client->Description == QStringLiteral("Last");
    return false;
  };
  ASSERT_TRUE(flood->waitFor(last_read, 20000));
  flood->waitFor([] { return false; }, 500);
  EXPECT_GE(inits_to(*flood), 1);
  EXPECT_LT(inits_to(*flood), 200);
  for (Ttcp_dm_Client* client : ws_server->Server()->Clients())
    EXPECT_LE(client->Queued_Bytes(), Ws_Send_Queue_Limit);
  // A third workstation is served as ever.
  auto third = ready_workstation(QString(), false);
  EXPECT_TRUE(third->waitFor([&] { return !third->recordsOfType(40).isEmpty(); }, 10000));
  EXPECT_EQ(third->recordsOfType(1).size(), 40);
}

}  // namespace
