// The workstation's link against the real ZENTO_CS program inside a network namespace of
// its own (scripts/netns), on a copy of the template database: the link key typed at the
// workstation reaches the record phase and record 3, another key stops at the TLS
// handshake and is tried again, and with operators in use record 3 arrives alone after the
// hello (no room before a login).
#include "station/tests/zento_cs_process.h"

#include <QDir>

#include "testkit/fakes/fake_debug_log.h"
#include "testkit/fakes/fake_ws_main_view.h"
#include "testkit/sim_workstation.h"
#include "workstation/client_settings.h"
#include "workstation/server_link.h"
#include "workstation/ws_model.h"
#include "workstation/ws_options.h"
#include "wsserver/wire/link_key.h"

namespace zento {
namespace {

using namespace zento::test;
using testkit::SimWorkstation;

constexpr quint16 Workstation_Port = 4468;

class WsStationTest : public ZentoCsOnTemplateFixture {
 protected:
  void SetUp() override {
    ZentoCsOnTemplateFixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ws_folder_ = folder("ws");
    ASSERT_TRUE(QDir().mkpath(ws_folder_));
    ws::Reset_Client_Settings(ws_folder_);
    ws::Server_Addr = QStringLiteral("127.0.0.1");
    ws::Server_Port = Workstation_Port;
    ws::Client_TLS = true;
    ws::Reset_Server_Options();
    ws::Model_Done(true);
    ws::Model_Init();
  }
  void TearDown() override {
    ws::Model_Done(true);
    ZentoCsOnTemplateFixture::TearDown();
  }

  QByteArray Station_Key() {
    QFile file(folder("program") + QStringLiteral("/ws_link.key"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return Parse_Link_Key_Text(file.readAll());
  }
  // The key line as the administrator reads it at the station.
  QByteArray Station_Key_Line() {
    QFile file(folder("program") + QStringLiteral("/ws_link.key"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  // Starts the station and waits until a workstation with the key gets through.
  QProcess* Start_Station() {
    QProcess* station = start(arguments_);
    EXPECT_TRUE(processUntil(
        [&] {
          if (station->state() != QProcess::Running) return true;
          const QByteArray key = Station_Key();
          if (key.size() != Link_Key_Size) return false;
          SimWorkstation probe;
          probe.connectTo(Workstation_Port, key);
          return probe.waitForConnected(500);
        },
        Database_Start_Timeout_Ms))
        << station->readAllStandardError().toStdString();
    return station;
  }

  QString ws_folder_;
  testkit::ScopedFakeDebugLog log_;
  testkit::ScopedFakeWsMainView view_;
};

TEST_F(WsStationTest, TheTypedKeyReachesRecordThreeAndAnotherKeyStopsAtTheHandshake) {
  QProcess* station = Start_Station();
  ASSERT_EQ(station->state(), QProcess::Running);
  // What the administrator types: the line of the station's file.
  ASSERT_TRUE(Save_Link_Key(ws_folder_, Parse_Link_Key_Text(Station_Key_Line())));

  int sessions = 0;
  {
    ws::TServer_Link link(ws_folder_);
    link.Computer_Name = QStringLiteral("WSTEST");
    link.Session_Started = [&] { ++sessions; };
    link.Start();
    ASSERT_TRUE(processUntil([&] { return log_.fake.linesWith(QStringLiteral("HOTEL KEYS=")) > 0; }, 30000))
        << log_.fake.lines().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(link.In_Record_Phase());
    EXPECT_EQ(sessions, 1);
    EXPECT_EQ(QFileInfo(ws::DB_Path).canonicalFilePath(), QFileInfo(params_.database).canonicalFilePath());
    link.Stop();
  }
  EXPECT_EQ(log_.fake.linesWith(QString::fromLatin1(Station_Key_Line().trimmed())), 0) << "the key is never logged";

  // Another key: the handshake fails, no text phase, and the link tries again.
  ASSERT_TRUE(Save_Link_Key(ws_folder_, QByteArray(Link_Key_Size, 'x')));
  sessions = 0;
  ws::TServer_Link stranger(ws_folder_);
  stranger.Computer_Name = QStringLiteral("WSTEST");
  stranger.Reconnect_Ms = 500;
  int closed = 0;
  stranger.Session_Started = [&] { ++sessions; };
  stranger.Session_Closed = [&] { ++closed; };
  stranger.Start();
  const int errors_before = log_.fake.linesWith(QStringLiteral("W_TCP"));
  EXPECT_TRUE(processUntil([&] { return closed >= 2; }, 20000)) << "closed and tried again";
  EXPECT_GE(log_.fake.linesWith(QStringLiteral("W_TCP")) - errors_before, 2) << "each failure is logged";
  EXPECT_EQ(sessions, 0);
  EXPECT_FALSE(stranger.In_Record_Phase());
  EXPECT_TRUE(stranger.Reconnect_Active() || !stranger.Connected());
  stranger.Stop();

  expectCleanEndBy(station, SIGTERM);
}

TEST_F(WsStationTest, WithOperatorsRecordThreeArrivesAloneAfterTheHello) {
  int aa = 0;
  ASSERT_TRUE(Run(QStringLiteral("insert into ROOMS (ROOM_NAME, XPORT_TYPE, MAC) values (?, 0, ?) returning AA"),
                  {109, static_cast<qint64>(0x0200000000C3)}, &aa));
  ASSERT_TRUE(Run(QStringLiteral("update or insert into INT_VARS (VAR_NAME, VAR_VALUE) values ('MULTI_USER', 1) "
                                 "matching (VAR_NAME)"),
                  {}));
  QProcess* station = Start_Station();
  ASSERT_EQ(station->state(), QProcess::Running);
  ASSERT_TRUE(Save_Link_Key(ws_folder_, Station_Key()));

  ws::TServer_Link link(ws_folder_);
  link.Computer_Name = QStringLiteral("WSTEST");
  link.Start();
  ASSERT_TRUE(processUntil([&] { return log_.fake.linesWith(QStringLiteral("HOTEL KEYS=")) > 0; }, 30000))
      << log_.fake.lines().join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(ws::Server_Options.MULTI_USER);
  EXPECT_EQ(view_.fake.count(QStringLiteral("Operators_In_Use")), 1);
  // Nothing more before a login: no room reaches the model.
  processUntil([] { return false; }, 2000);
  EXPECT_EQ(ws::Get_Room_By_AA(aa), nullptr);
  EXPECT_EQ(ws::Server_Options.HOTEL, (std::array<uint8_t, 3>{})) << "no secrets before a login";
  link.Stop();

  expectCleanEndBy(station, SIGTERM);
}

}  // namespace
}  // namespace zento
