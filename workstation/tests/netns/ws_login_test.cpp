// The workstation's operator login against the real ZENTO_CS inside a network namespace
// of its own, on a copy of the template database with an operator made by the test: the
// rights gate asks for the login, request 10 is answered by record 17 and the operator's
// rights (records 18), then the rooms follow; a wrong password is answered 1 and clears
// both fields; the third refusal closes the link, the workstation connects again and the
// next gated action asks again. Without operators nothing asks. The login window is
// stood in for by its logic (the window itself is tested against a scripted station).
#include "workstation/tests/support/ws_station_fixture.h"

#include <QDir>
#include <QFile>

#include <set>

#include "platform/message_ids.h"
#include "testkit/fakes/fake_debug_log.h"
#include "testkit/fakes/scoped_fake.h"
#include "workstation/client_settings.h"
#include "workstation/cur_user.h"
#include "workstation/form1_logic.h"
#include "workstation/login_form_logic.h"
#include "workstation/server_link.h"
#include "workstation/services/ws_main_view.h"
#include "workstation/ws_model.h"
#include "workstation/ws_options.h"
#include "workstation/ws_windows.h"
#include "wsserver/wire/link_key.h"
#include "wsserver/wire/srv_people.h"

namespace zento {
namespace {

using namespace zento::test;

// The main view as far as the login and the rights go.
class TLogin_Test_View final : public ws::TWs_Main_View_Service {
 public:
  void Refresh_Room_Grid() override {}
  void Refresh_Special_Grid() override {}
  void Add_Event_Line(const TSrv_Event_Line&, int32_t) override {}
  void Show_OSD_Text(const QString&, int, ws::TOSD_Colour) override {}
  void Show_Message(const QString&) override {}
  void Operators_In_Use(bool) override { ws::Reset_Cur_User(); }
  int32_t Cur_User_AA() const override { return ws::Cur_User_AA; }
  void Load_Rights(const TSrv_Rec& rec) override {
    const TSrv_Allowed_Commands commands = Decode_Srv_Allowed_Commands(rec);
    if (commands.First) rights.clear();
    for (int32_t id : commands.Command_Ids) {
      if (id <= 0) break;
      rights.insert(id);
    }
    ++rights_records;
  }
  bool Is_Action_Allowed(int id) const override {
    if (!ws::Server_Options.MULTI_USER) return true;
    if (ws::Cur_User_AA == 0) return false;
    return ws::Cur_User_Is_Admin || rights.count(id) > 0;
  }
  bool Do_Login() override {
    ++logins;
    return Login ? Login() : false;
  }
  void Log_Out() override { ws::Reset_Cur_User(); }

  std::function<bool()> Login;
  std::set<int32_t> rights;
  int rights_records = 0;
  int logins = 0;
};

class WsLoginTest : public WsStationFixture {
 protected:
  void Make_Operator() {
    ASSERT_TRUE(Run(QStringLiteral("update or insert into INT_VARS (VAR_NAME, VAR_VALUE) values ('MULTI_USER', 1) "
                                   "matching (VAR_NAME)"),
                    {}));
    ASSERT_TRUE(Run(QStringLiteral("insert into USERS (AA, USERNAME, PSWD, IS_ADMIN, IS_ERASED) values (5, ?, ?, 0, 0)"),
                    {QStringLiteral("maria"), QStringLiteral("secret")}));
    int right_16 = 0;
    ASSERT_TRUE(Run(QStringLiteral("select first 1 AA from ENERGEIES where COMMAND_ID = 16"), {}, &right_16));
    ASSERT_GT(right_16, 0);
    ASSERT_TRUE(Run(QStringLiteral("insert into USER_ALLOW (USER_AA, ENERGEIA_AA, ALLOWED) values (5, ?, 1)"),
                    {right_16}));
  }

  testkit::ScopedFake<TLogin_Test_View, ws::TWs_Main_View_Service> view_;
};

TEST_F(WsLoginTest, TheGateAsksTheStationThenTheRightsAndTheRoomsFollowAndThirdRefusalReconnects) {
  int aa = 0;
  ASSERT_TRUE(Run(QStringLiteral("insert into ROOMS (ROOM_NAME, XPORT_TYPE, MAC) values (?, 0, ?) returning AA"),
                  {109, static_cast<qint64>(0x0200000000C5)}, &aa));
  Make_Operator();
  QProcess* station = Start_Station();
  ASSERT_EQ(station->state(), QProcess::Running);
  ASSERT_TRUE(Save_Link_Key(ws_folder_, Station_Key()));

  ws::TServer_Link link(ws_folder_);
  link.Computer_Name = QStringLiteral("WSLOGIN");
  link.Reconnect_Ms = 300;
  int sessions = 0;
  link.Session_Started = [&] { ++sessions; };
  link.Start();
  ASSERT_TRUE(processUntil([&] { return ws::Session_Ready; }, 30000))
      << log_.fake.lines().join(QLatin1Char('\n')).toStdString();
  ASSERT_TRUE(ws::Server_Options.MULTI_USER);
  EXPECT_EQ(ws::Cur_User_AA, 0);
  EXPECT_EQ(ws::Get_Room_By_AA(aa), nullptr) << "no room before a login";

  TLogin_Test_View& view = view_.fake;
  ws::TRights_Gate gate;
  gate.Rights_Arrived = [&] { return link.Dispatcher().Rights_Arrived; };
  int denied = 0;
  gate.Show_Denied = [&](const QString&, const QString&) { ++denied; };
  int opened = 0;
  std::unique_ptr<TLogin_Stand_In> window;
  auto login_with = [&](QStringList passwords) {
    view.Login = [&, passwords] {
      window = std::make_unique<TLogin_Stand_In>(link, QStringLiteral("maria"), passwords);
      return window->Run();
    };
  };

  // The gated action asks for the login; accepted, the rights and then the rooms follow.
  login_with({QStringLiteral("secret")});
  gate.Check_Rights({16}, [&] { ++opened; });
  EXPECT_EQ(view.logins, 1);
  ASSERT_TRUE(processUntil([&] { return opened == 1; }, 5000))
      << "user " << ws::Cur_User_AA << ", denied " << denied << ", rights records " << view.rights_records << ", effects "
      << (window ? window->Effects.size() : -1);
  EXPECT_EQ(ws::Cur_User_AA, 5);
  EXPECT_EQ(ws::Cur_User_Name, QStringLiteral("maria"));
  EXPECT_FALSE(ws::Cur_User_Is_Admin);
  EXPECT_GE(view.rights_records, 1);
  EXPECT_EQ(view.rights.count(16), 1u);
  EXPECT_TRUE(processUntil([&] { return ws::Get_Room_By_AA(aa) != nullptr; }, 10000)) << "the rooms follow";
  EXPECT_EQ(denied, 0);
  // Logged in: a second gated action asks nothing.
  gate.Check_Rights({16}, [&] { ++opened; });
  EXPECT_EQ(opened, 2);
  EXPECT_EQ(view.logins, 1);

  // The operator icon logs out; three wrong passwords: each answered 1 (both fields
  // cleared), and the third closes the link.
  gate.User_Icon_Click(true);
  EXPECT_EQ(ws::Cur_User_AA, 0);
  login_with({QStringLiteral("wrong"), QStringLiteral("worse"), QStringLiteral("worst")});
  gate.Check_Rights({16}, [&] { ++opened; });
  EXPECT_EQ(view.logins, 2);
  using E = ws::TLogin_Form_Logic::TAnswer_Effect;
  EXPECT_EQ(window->Effects, (QList<int>{int(E::Clear_Both), int(E::Clear_Both), int(E::Clear_Both)}));
  EXPECT_EQ(opened, 2);
  EXPECT_EQ(ws::Cur_User_AA, 0);

  // The workstation connects again; the next gated action asks again.
  ASSERT_TRUE(processUntil([&] { return sessions >= 2 && ws::Session_Ready; }, 20000));
  login_with({QStringLiteral("secret")});
  gate.Check_Rights({16}, [&] { ++opened; });
  EXPECT_EQ(view.logins, 3);
  ASSERT_TRUE(processUntil([&] { return opened == 3; }, 5000));
  EXPECT_EQ(ws::Cur_User_AA, 5);
  window.reset();
  link.Stop();

  // The password never reaches a log line, on either side.
  for (const QString& line : log_.fake.lines()) EXPECT_FALSE(line.contains(QStringLiteral("secret"))) << line.toStdString();
  EXPECT_FALSE(station->readAllStandardError().contains("secret"));
  expectCleanEndBy(station, SIGTERM);
}

TEST_F(WsLoginTest, WithoutOperatorsNothingAsksForALogin) {
  QProcess* station = Start_Station();
  ASSERT_EQ(station->state(), QProcess::Running);
  ASSERT_TRUE(Save_Link_Key(ws_folder_, Station_Key()));
  ws::TServer_Link link(ws_folder_);
  link.Computer_Name = QStringLiteral("WSLOGIN");
  link.Start();
  ASSERT_TRUE(processUntil([&] { return ws::Session_Ready; }, 30000));
  EXPECT_FALSE(ws::Server_Options.MULTI_USER);
  ws::TRights_Gate gate;
  int opened = 0;
  gate.Check_Rights({16, 29}, [&] { ++opened; });
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(view_.fake.logins, 0);
  gate.User_Icon_Click(true);
  EXPECT_EQ(view_.fake.logins, 0);
  link.Stop();
  expectCleanEndBy(station, SIGTERM);
}

}  // namespace
}  // namespace zento
