// The workstation's operator windows against the real ZENTO_CS inside a network namespace
// of its own, on a copy of the template database: the list arrives as records 19 (with
// an operator of the database), a new operator is accepted with the station's new id, the
// same name again is refused ("The username already exists"), and erasing him marks his
// row on every desk. No record 19 carries password bytes.
#include "workstation/tests/support/ws_station_fixture.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <utility>
#include <vector>

#include "platform/message_ids.h"
#include "testkit/fakes/fake_debug_log.h"
#include "testkit/fakes/fake_dialogs.h"
#include "testkit/fakes/scoped_fake.h"
#include "testkit/widgets/qt_app_fixture.h"
#include "workstation/client_settings.h"
#include "workstation/cur_user.h"
#include "testkit/sim_workstation.h"
#include "workstation/operators/form_a_user.h"
#include "workstation/operators/form_user_rights.h"
#include "workstation/operators/form_users_cs.h"
#include "workstation/server_link.h"
#include "workstation/staff/ws_staff_env.h"
#include "workstation/ws_model.h"
#include "workstation/ws_options.h"
#include "workstation/ws_windows.h"
#include "wsserver/wire/link_key.h"

namespace zento {
namespace {

using namespace zento::test;

class WsOperatorsStationTest : public WsStationFixture {
 protected:
  static void SetUpTestSuite() { testkit::Test_Application(); }
  void TearDown() override {
    ws::Ws_Staff_Env = {};
    WsStationFixture::TearDown();
  }

  testkit::ScopedFakeDialogs dialogs_;
};

TEST_F(WsOperatorsStationTest, ListAddRefuseAndEraseThroughTheStation) {
  // An operator the list starts with.
  ASSERT_TRUE(Run(QStringLiteral("insert into USERS (AA, USERNAME, PSWD, IS_ADMIN, IS_ERASED) values (5, ?, ?, 1, 0)"),
                  {QStringLiteral("boss"), QStringLiteral("secret")}));
  QProcess* station = Start_Station();
  ASSERT_EQ(station->state(), QProcess::Running);
  ws::TServer_Link link(ws_folder_);
  ASSERT_TRUE(Link_Up(link, QStringLiteral("WSUSERS"), {}, 30000)) << Log_Text();
  ws::Cur_User_AA = -1;  // no login needed without operators
  ws::Cur_User_Is_Admin = true;
  ws::Ws_Staff_Env.Send_Request = [&link](const TReq_Bytes& request) { return link.Send_Request_Rec(request); };
  ws::Ws_Staff_Env.Is_Allowed = [](int) { return true; };
  ws::Ws_Staff_Env.Language = [] { return 0; };

  ws::TForm_Users_CS users(nullptr);
  users.show();
  users.Start_List();
  ASSERT_TRUE(processUntil([&] { return !users.Waiting(); }, 5000));
  EXPECT_EQ(users.Label1->text(), QStringLiteral("List OK")) << log_.fake.lines().join(QLatin1Char('\n')).toStdString()
                                                              << station->readAllStandardError().toStdString();
  const std::size_t before = users.Table().Rows().size();

  int32_t maria = 0;
  {
    ws::TForm_a_user editor(nullptr, false, ws::TUser_Row{});
    editor.show();
    editor.MyDBEdit2->setText(QStringLiteral("maria"));
    editor.MyDBEdit3->setText(QStringLiteral("x1"));
    editor.SaveBtnClick();
    ASSERT_TRUE(processUntil([&] { return editor.result() == QDialog::Accepted; }, 5000));
    maria = editor.Row().AA;
    EXPECT_GT(maria, 0);
    EXPECT_EQ(editor.Row().USERNAME, QStringLiteral("maria"));
  }
  {
    ws::TForm_a_user again(nullptr, false, ws::TUser_Row{});
    again.show();
    again.MyDBEdit2->setText(QStringLiteral("maria"));
    again.MyDBEdit3->setText(QStringLiteral("x2"));
    again.SaveBtnClick();
    ASSERT_TRUE(processUntil([&] { return !dialogs_.fake.messages().isEmpty(); }, 5000));
    EXPECT_EQ(dialogs_.fake.messages().last(), QStringLiteral("|The username already exists|16"));
    EXPECT_EQ(again.result(), 0);
  }
  // A list opened now shows him.
  ws::TForm_Users_CS fresh(nullptr);
  fresh.show();
  fresh.Start_List();
  ASSERT_TRUE(processUntil([&] { return !fresh.Waiting(); }, 5000));
  QStringList names;
  for (const ws::TUser_Row& row : fresh.Table().Rows()) names << QStringLiteral("%1:%2").arg(row.AA).arg(row.USERNAME);
  EXPECT_EQ(fresh.Table().Rows().size(), before + 1) << names.join(',').toStdString();
  ASSERT_GE(fresh.Table().Row_Of(maria), 0);
  // Erased, he stays in the list with his mark.
  fresh.Select(maria);
  ASSERT_EQ(fresh.Current_Row()->AA, maria);
  dialogs_.fake.answer(6);
  fresh.EraseBtnClick();
  ASSERT_TRUE(processUntil([&] {
    const int at = fresh.Table().Row_Of(maria);
    return at >= 0 && fresh.Table().Rows()[static_cast<std::size_t>(at)].IS_ERASED;
  }, 5000));
  EXPECT_EQ(fresh.Table().Rows().size(), before + 1);
  link.Stop();
  // The password never reaches a log line of the station.
  EXPECT_FALSE(station->readAllStandardError().contains("x1"));
  expectCleanEndBy(station, SIGTERM);
}

// With no operator in the database the station's list is empty and complete: "List OK",
// no row, and the first operator can be made.
TEST_F(WsOperatorsStationTest, NoOperatorsIsAnEmptyListAndNotACorruptedOne) {
  QProcess* station = Start_Station();
  ASSERT_EQ(station->state(), QProcess::Running);
  ws::TServer_Link link(ws_folder_);
  ASSERT_TRUE(Link_Up(link, QStringLiteral("WSNOUSERS"), {}, 30000)) << Log_Text();
  ws::Cur_User_AA = -1;
  ws::Cur_User_Is_Admin = true;
  ws::Ws_Staff_Env.Send_Request = [&link](const TReq_Bytes& request) { return link.Send_Request_Rec(request); };
  ws::Ws_Staff_Env.Is_Allowed = [](int) { return true; };
  ws::Ws_Staff_Env.Language = [] { return 0; };

  ws::TForm_Users_CS users(nullptr);
  users.show();
  users.Start_List();
  ASSERT_TRUE(processUntil([&] { return !users.Waiting(); }, 5000));
  // Past the two seconds of the wait, nothing turns it into a failure.
  processUntil([] { return false; }, 2500);
  EXPECT_EQ(users.Label1->text(), QStringLiteral("List OK"));
  EXPECT_TRUE(users.Table().Rows().empty());
  EXPECT_TRUE(users.AppendBtn->isEnabled());
  link.Stop();
  expectCleanEndBy(station, SIGTERM);
}

// The rights tree of operator 6 from the station's records 20; one function's tick turned
// and saved: the station stores every function as ticked, the changed one included.
TEST_F(WsOperatorsStationTest, TheRightsTreeSavedIsWhatTheStationStores) {
  ASSERT_TRUE(Run(QStringLiteral("insert into USERS (AA, USERNAME, PSWD, IS_ADMIN, IS_ERASED) values (5, ?, ?, 1, 0)"),
                  {QStringLiteral("boss"), QStringLiteral("secret")}));
  ASSERT_TRUE(Run(QStringLiteral("insert into USERS (AA, USERNAME, PSWD, IS_ADMIN, IS_ERASED) values (6, ?, ?, 0, 0)"),
                  {QStringLiteral("anna"), QStringLiteral("secret")}));
  QProcess* station = Start_Station();
  ASSERT_EQ(station->state(), QProcess::Running);
  ws::TServer_Link link(ws_folder_);
  ASSERT_TRUE(Link_Up(link, QStringLiteral("WSRIGHTS"), {}, 30000)) << Log_Text();
  ws::Cur_User_AA = -1;
  ws::Cur_User_Is_Admin = true;
  ws::Ws_Staff_Env.Send_Request = [&link](const TReq_Bytes& request) { return link.Send_Request_Rec(request); };
  ws::Ws_Staff_Env.Is_Allowed = [](int) { return true; };
  ws::Ws_Staff_Env.Language = [] { return 0; };

  std::vector<std::pair<int32_t, bool>> ticks;
  {
    ws::TForm_User_Rights rights(nullptr, 6);
    rights.show();
    rights.Ask();
    // The tree is complete once the station's rows stop coming.
    std::size_t seen = 0;
    for (int i = 0; i < 30 && (seen == 0 || rights.Ticks().size() != seen); ++i) {
      seen = rights.Ticks().size();
      processUntil([] { return false; }, 300);
    }
    ASSERT_GT(seen, 0u);
    ASSERT_GT(rights.vTree->topLevelItemCount(), 1);
    QTreeWidgetItem* first = rights.vTree->topLevelItem(0)->child(0);
    ASSERT_NE(first, nullptr);
    const bool was = first->checkState(0) == Qt::Checked;
    first->setCheckState(0, was ? Qt::Unchecked : Qt::Checked);
    ticks = rights.Ticks();
    ASSERT_EQ(ticks.front().second, !was);
    rights.SaveBtnClick();
    EXPECT_EQ(rights.result(), QDialog::Accepted);
  }
  const auto stored = [this](int32_t energeia_aa) {
    int value = -1;
    Run(QStringLiteral("select ALLOWED from USER_ALLOW where USER_AA = 6 and ENERGEIA_AA = ?"), {energeia_aa}, &value);
    return value;
  };
  ASSERT_TRUE(processUntil([&] { return stored(ticks.back().first) >= 0; }, 5000));
  for (const auto& [energeia_aa, allowed] : ticks) EXPECT_EQ(stored(energeia_aa), allowed ? 1 : 0) << energeia_aa;
  // A second tree shows what was stored.
  {
    ws::TForm_User_Rights again(nullptr, 6);
    again.show();
    again.Ask();
    ASSERT_TRUE(processUntil([&] { return again.Ticks().size() == ticks.size(); }, 10000));
    processUntil([] { return false; }, 300);
    EXPECT_EQ(again.Ticks(), ticks);
  }
  link.Stop();
  expectCleanEndBy(station, SIGTERM);
}

// With operators on, the save the rights tree makes is refused by the station for an
// operator without the right to give rights: record 41, and nothing stored.
TEST_F(WsOperatorsStationTest, ARightsSaveWithoutTheRightIsRefusedByTheStation) {
  ASSERT_TRUE(Run(QStringLiteral("update or insert into INT_VARS (VAR_NAME, VAR_VALUE) values ('MULTI_USER', 1) "
                                 "matching (VAR_NAME)"),
                  {}));
  ASSERT_TRUE(Run(QStringLiteral("insert into USERS (AA, USERNAME, PSWD, IS_ADMIN, IS_ERASED) values (6, ?, ?, 0, 0)"),
                  {QStringLiteral("anna"), QStringLiteral("secret")}));
  int energeia = 0;
  ASSERT_TRUE(Run(QStringLiteral("select min(AA) from ENERGEIES"), {}, &energeia));
  QProcess* station = Start_Station();
  ASSERT_EQ(station->state(), QProcess::Running);

  testkit::SimWorkstation desk;
  desk.connectTo(Ws_Station_Port, Station_Key(), QStringLiteral("ANNA"));
  ASSERT_TRUE(desk.waitForConnected());
  desk.sendReady();
  desk.sendHello(QStringLiteral("anna"), QStringLiteral("1.0"), false, QString(), QStringLiteral("anna"), true,
                 QStringLiteral("anna"));
  desk.sendLogin(QStringLiteral("anna"), QStringLiteral("secret"));
  const auto login = desk.waitForRecord(17);
  ASSERT_TRUE(login.has_value() && login->integer(QStringLiteral("result")) == 0);
  const int before = desk.records().size();
  for (const TReq_Bytes& request : ws::Rights_Save_Requests(6, {{energeia, true}})) {
    QByteArray frame(1, char(0xEF));
    frame.append(reinterpret_cast<const char*>(request.data()), static_cast<qsizetype>(request.size()));
    frame.append(char(0xFE));
    desk.sendRaw(frame);
  }
  const auto denied = desk.waitForRecord(41, 5000, before);
  ASSERT_TRUE(denied.has_value());
  EXPECT_EQ(denied->text(QStringLiteral("text")), QStringLiteral("Access denied."));
  desk.disconnectFromStation();
  expectCleanEndBy(station, SIGTERM);
  int stored = -1;
  ASSERT_TRUE(Run(QStringLiteral("select count(*) from USER_ALLOW where USER_AA = 6 and ALLOWED = 1"), {}, &stored));
  EXPECT_EQ(stored, 0);
}

}  // namespace
}  // namespace zento
