// The room window's Internet panel against the real ZENTO_CS and the real authgate
// service beside it (on the station's program folder and database, its RADIUS ports on
// this namespace's loopback): "new" makes the station store the guest's account, which
// radclient (freeradius-utils) is then let in with, as the window shows it; "delete"
// removes it and radclient is refused. "print" previews the guest's sheet with the account
// the station stored, and a missing second sheet is named by its full path. With operators in use, a save after the station
// withdrew the operator's right to edit rooms is refused with "Access denied." and
// changes nothing.
#include "workstation/roomwindow/tests/netns/room_window_station_fixture.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <signal.h>

#include <memory>

#include "components/my_jv_ht_label.h"
#include "components/report/report_render_logic.h"
#include "components/tests/pdf_text.h"
#include "core/routines/program_folders.h"
#include "testkit/fakes/fake_report_printers.h"
#include "testkit/sim_workstation.h"
#include "workstation/cur_user.h"
#include "workstation/operators/operators_logic.h"
#include "workstation/roomwindow/form_a_room_cs.h"

namespace zento::ws_room_window_station_test {
namespace {

using testkit::SimWorkstation;

// Written to radius.ini for the service and passed to radclient on its command line; both ends of
// a RADIUS exchange need the same secret.
const char Radius_Secret[] = "a-secret-for-the-room-window-test";

// Adds the authgate process and radclient to the station fixture. An account made in the window
// travels to the station, from there into AUTH_NET, and authgate answers radclient from the same
// database, so a login proves the whole path and not just the window's display.
class RoomWindowInternetTest : public RoomWindowStationTest {
 protected:
  void SetUp() override {
    RoomWindowStationTest::SetUp();
    // A skip or failure in the base SetUp does not stop this one by itself. Without the return,
    // the lines below would work on a station set-up that was never completed.
    if (IsSkipped() || HasFatalFailure()) return;
    if (QStandardPaths::findExecutable(QStringLiteral("radclient")).isEmpty())
      GTEST_SKIP() << "radclient (freeradius-utils) is not installed";
    ASSERT_TRUE(QFileInfo(bin_dir_ + QStringLiteral("/authgate")).isExecutable()) << "authgate is not built";
    // Matches TYPE=2 in the radius.ini written below, so the station and the service work with the
    // same kind of internet access.
    ASSERT_TRUE(Set_Int("INTER_TYPE", 2));
    // The stay runs from yesterday to three days ahead, so the room is occupied today whatever day
    // the test runs.
    ASSERT_TRUE(Run(QStringLiteral("update ROOMS set IS_RENTED = 1, CUSTOMER_NAME = 'SMITH', "
                                   "HMERA_RENTED = dateadd(-1 day to cast(current_date as timestamp)), "
                                   "HMERA_TO_FREE = dateadd(3 day to cast(current_date as timestamp)) where AA = ?"),
                    {room_aa_}));
    // The service's settings in the program folder the station shares with it.
    QFile ini(folder("program") + QStringLiteral("/radius.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(QStringLiteral("[DATA]\nPATH_FILENAME=%1\n[INTERNET]\nTYPE=2\n[RADIUS]\nSECRET=%2\nBIND_ADDRESS=127.0.0.1\n")
                  .arg(params_.database, QLatin1String(Radius_Secret))
                  .toUtf8());
    ini.close();
    ini.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  }
  // authgate is stopped before the base class clears up the folder and database it uses. It is
  // asked to end first and killed only if that times out; the second wait then collects the killed
  // process.
  void TearDown() override {
    if (authgate_ && authgate_->state() != QProcess::NotRunning) {
      authgate_->terminate();
      if (!authgate_->waitForFinished(End_Timeout_Ms)) authgate_->kill();
      authgate_->waitForFinished(End_Timeout_Ms);
    }
    RoomWindowStationTest::TearDown();
  }

  // The service started on the station's folder; true once it listens.
  bool Start_Authgate() {
    authgate_ = std::make_unique<QProcess>();
    authgate_->setProcessEnvironment(environment_);
    // Standard output and error arrive as one stream, so the start message is found on either, and
    // authgate_said_ can serve as the failure text.
    authgate_->setProcessChannelMode(QProcess::MergedChannels);
    authgate_->start(bin_dir_ + QStringLiteral("/authgate"), {});
    if (!authgate_->waitForStarted(Start_Timeout_Ms)) return false;
    // The wait ends on the listening message or as soon as the process exits, so a service that
    // fails at start does not use up the whole timeout. The state check after it tells the two
    // outcomes apart.
    return processUntil(
        [&] {
          authgate_said_ += authgate_->readAll();
          return authgate_said_.contains("listening on UDP ports") || authgate_->state() != QProcess::Running;
        },
        Start_Timeout_Ms) &&
           authgate_->state() == QProcess::Running;
  }
  // radclient's answer to an Access-Request for the pair on the service's port.
  QString Radclient(const QString& user, const QString& password) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    // -x prints the packets, which is where the callers find "Received Access-Accept" or "Received
    // Access-Reject". One try with a three-second timeout keeps each call short, and repeating is
    // left to the caller.
    process.start(QStringLiteral("radclient"), {QStringLiteral("-x"), QStringLiteral("-r"), QStringLiteral("1"),
                                                QStringLiteral("-t"), QStringLiteral("3"), QStringLiteral("127.0.0.1:1812"),
                                                QStringLiteral("auth"), QLatin1String(Radius_Secret)});
    if (!process.waitForStarted(5000)) return QStringLiteral("radclient did not start");
    process.write(QStringLiteral("User-Name = \"%1\", User-Password = \"%2\"\n").arg(user, password).toUtf8());
    // radclient reads requests until the end of its input, so the channel is closed to let it
    // finish.
    process.closeWriteChannel();
    // Waits by processing events, which is also what brings the process's state up to date. A
    // radclient still running after 15 seconds is killed, and whatever it printed is returned.
    processUntil([&] { return process.state() == QProcess::NotRunning; }, 15000);
    if (process.state() != QProcess::NotRunning) {
      process.kill();
      process.waitForFinished(1000);
    }
    return QString::fromLocal8Bit(process.readAll());
  }
  // Gives the room's account as two "NAME=value" texts, user name first, or an empty list when the
  // room has none; the tests use that emptiness to see creation and deletion.
  QStringList Account() {
    return Row(QStringLiteral("select USERNAME, PSWD from AUTH_NET where AA = ?"), {room_aa_});
  }

  std::unique_ptr<QProcess> authgate_;
  QByteArray authgate_said_;
};

TEST_F(RoomWindowInternetTest, NewLetsTheShownAccountInAndDeleteShutsItOut) {
  // The station and authgate are both up before the workstation connects, so the first click in
  // the panel already finds the whole chain running.
  QProcess* station = Start_Station();
  ASSERT_EQ(station->state(), QProcess::Running);
  ASSERT_TRUE(Start_Authgate()) << authgate_said_.toStdString();
  Start_Workstation();
  if (HasFatalFailure()) return;
  Open_Room(0);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(form_->Net_New_Btn->isVisibleTo(form_.get())) << "the panel of INTER_TYPE 2";
  ASSERT_TRUE(Account().isEmpty());

  form_->Net_New_Btn->click();
  ASSERT_EQ(requests_.size(), 1u);
  // The first byte is the kind of request, and the second tells the two actions apart: 1 for "new"
  // here, 2 for "delete" further down.
  EXPECT_EQ(requests_.back()[0], 29);
  EXPECT_EQ(requests_.back()[1], 1);
  ASSERT_TRUE(processUntil([&] { return !Account().isEmpty(); }, 10000))
      << station->readAllStandardError().right(3000).toStdString();
  const QStringList account = Account();
  ASSERT_EQ(account.size(), 2);
  // Takes everything after the first '=', so a value that itself holds one stays whole: "PSWD=a=b"
  // gives "a=b".
  const QString user = account[0].section(QLatin1Char('='), 1);
  const QString password = account[1].section(QLatin1Char('='), 1);
  ASSERT_FALSE(user.isEmpty());
  ASSERT_EQ(password.size(), 10);
  // The station's answer redraws the panel with what it stored.
  ASSERT_TRUE(processUntil([&] { return form_->Net_Pass_Label->Caption().contains(password); }, 10000))
      << form_->Net_User_Label->Caption().toStdString() << " / " << form_->Net_Pass_Label->Caption().toStdString();
  EXPECT_TRUE(form_->Net_User_Label->Caption().contains(user)) << form_->Net_User_Label->Caption().toStdString();

  QString answer;
  // Repeated for up to ten seconds, as the service need not accept the account at the very moment
  // it is stored. The last answer is kept for the failure text.
  EXPECT_TRUE(processUntil(
      [&] {
        answer = Radclient(user, password);
        return answer.contains(QStringLiteral("Received Access-Accept"));
      },
      10000))
      << answer.toStdString() << "\n" << (authgate_said_ + authgate_->readAll()).toStdString();
  // One character too many must be refused; this shows that the acceptance above depended on the
  // password.
  EXPECT_TRUE(Radclient(user, password + QLatin1Char('x')).contains(QStringLiteral("Received Access-Reject")));

  // "print": the station's guest sheet with the account it stored, the one radclient used.
  // The workstation's folder here holds internet.frf only, so "*" names the missing one.
  QTemporaryDir program;
  ASSERT_TRUE(program.isValid());
  ASSERT_TRUE(QFile::copy(bin_dir_ + QStringLiteral("/internet.frf"), program.filePath(QStringLiteral("internet.frf"))));
  const QString saved_folder = Program_Folder;
  // Points the workstation at the temporary folder for the two print buttons. The value ends in a
  // slash because file names are appended to it directly; the former folder is put back after the
  // block.
  Program_Folder = program.path() + QLatin1Char('/');
  {
    testkit::ScopedFakeReportPrinters printers;
    QTest::mouseClick(form_->Net_Print_Btn, Qt::LeftButton);
    EXPECT_EQ(printers.fake.count(QStringLiteral("Preview_Pages")), 1) << dialogs_.fake.calls().join('\n').toStdString();
    // last_report is used only when exactly one preview was made, so a failed print is reported by
    // the EXPECT above and not by reading a report that was never produced.
    if (printers.fake.count(QStringLiteral("Preview_Pages")) == 1) {
      const QString pdf = program.filePath(QStringLiteral("sheet.pdf"));
      QString why;
      // The captured report is rendered to a PDF and its text read back, so the check covers what
      // the guest would see on the sheet, not just the values handed to the report.
      ASSERT_TRUE(Export_Report_Pdf(printers.fake.last_report, pdf, &why)) << why.toStdString();
      const QString text = test::Pdf_Page_Texts(pdf, &why).join(QLatin1Char('\f'));
      ASSERT_FALSE(text.isEmpty()) << why.toStdString();
      EXPECT_TRUE(text.contains(user)) << text.toStdString();
      EXPECT_TRUE(text.contains(password)) << text.toStdString();
    }
    // Forgets the first preview, so the empty call list below speaks for the second button alone.
    printers.fake.clear();
    QTest::mouseClick(form_->Net_Print2_Btn, Qt::LeftButton);
    EXPECT_TRUE(printers.fake.calls().isEmpty());
    ASSERT_FALSE(dialogs_.fake.calls().isEmpty());
    EXPECT_TRUE(dialogs_.fake.calls().last().contains(
        QStringLiteral("File: %1internet1.frf does not exist. Cannot Print").arg(Program_Folder)))
        << dialogs_.fake.calls().join('\n').toStdString();
  }
  Program_Folder = saved_folder;

  // The reply has to be waiting before the click, because the click handler runs through before
  // the next line.
  dialogs_.fake.answer(6);
  form_->Net_Del_Btn->click();
  EXPECT_EQ(requests_.back()[0], 29);
  EXPECT_EQ(requests_.back()[1], 2);
  ASSERT_TRUE(processUntil([&] { return Account().isEmpty(); }, 10000));
  EXPECT_TRUE(processUntil([&] { return !form_->Net_Pass_Label->Caption().contains(password); }, 10000));
  // An explicit reject is required: a service that has died or stays silent gives no such line and
  // fails the test.
  EXPECT_TRUE(processUntil(
      [&] {
        answer = Radclient(user, password);
        return answer.contains(QStringLiteral("Received Access-Reject"));
      },
      10000))
      << answer.toStdString();
  // The password is the guest's sheet's, never a log line's.
  EXPECT_FALSE(station->readAllStandardError().contains(password.toUtf8()));
  form_->Finish();

  // The workstation's link is closed first, so the station is then ended with no connection of
  // this desk still open.
  link_->Stop();
  expectCleanEndBy(station, SIGTERM);
}

using RoomWindowRightsTest = RoomWindowStationTest;

// Runs on the plain station fixture, so it needs neither radclient nor authgate. The right is
// withdrawn after the window was opened, which leaves its fields editable and makes the station's
// own check the one under test.
TEST_F(RoomWindowRightsTest, ASaveAfterTheStationWithdrewTheRightIsDeniedAndChangesNothing) {
  // Operators are switched on, and both accounts and their rights stored, before the station
  // starts.
  ASSERT_TRUE(Set_Int("MULTI_USER", 1));
  ASSERT_TRUE(Run(QStringLiteral("insert into USERS (AA, USERNAME, PSWD, IS_ADMIN, IS_ERASED) values (5, ?, ?, 0, 0)"),
                  {QStringLiteral("maria"), QStringLiteral("secret")}));
  ASSERT_TRUE(Run(QStringLiteral("insert into USERS (AA, USERNAME, PSWD, IS_ADMIN, IS_ERASED) values (6, ?, ?, 1, 0)"),
                  {QStringLiteral("boss"), QStringLiteral("secret")}));
  int open_right = 0;
  int edit_right = 0;
  // USER_ALLOW refers to ENERGEIES by its AA key, not by COMMAND_ID, so the keys are looked up.
  // Both variables start at 0, and the checks below stop the test if a right is not in the table.
  ASSERT_TRUE(Run(QStringLiteral("select first 1 AA from ENERGEIES where COMMAND_ID = 1"), {}, &open_right));
  ASSERT_TRUE(Run(QStringLiteral("select first 1 AA from ENERGEIES where COMMAND_ID = 3"), {}, &edit_right));
  ASSERT_GT(open_right, 0);
  ASSERT_GT(edit_right, 0);
  for (const int right : {open_right, edit_right})
    ASSERT_TRUE(Run(QStringLiteral("insert into USER_ALLOW (USER_AA, ENERGEIA_AA, ALLOWED) values (5, ?, 1)"), {right}));
  QProcess* station = Start_Station();
  ASSERT_EQ(station->state(), QProcess::Running);
  Start_Workstation(QStringLiteral("maria"), QStringLiteral("secret"));
  if (HasFatalFailure()) return;
  ASSERT_EQ(ws::Cur_User_AA, 5);
  Open_Room(0);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(form_->Orofos_Edit->isEnabled()) << "right 3 was held at the opening";

  // The administrator at another desk takes right 3 away.
  SimWorkstation desk;
  // A second, simulated desk logs in as the administrator, user 6, while maria's window stays open
  // on the first.
  desk.connectTo(Ws_Station_Port, Station_Key(), QStringLiteral("BOSS"));
  ASSERT_TRUE(desk.waitForConnected());
  desk.sendReady();
  desk.sendHello(QStringLiteral("boss"), QStringLiteral("1.0"), false, QString(), QStringLiteral("boss"), true,
                 QStringLiteral("boss"));
  desk.sendLogin(QStringLiteral("boss"), QStringLiteral("secret"));
  const auto login = desk.waitForRecord(17);
  // Record 17 carries the answer to the login, and a result of 0 means it was accepted.
  ASSERT_TRUE(login.has_value() && login->integer(QStringLiteral("result")) == 0);
  Send_From(desk, ws::Rights_Save_Requests(5, {{edit_right, false}}));
  // The save must wait until the withdrawal is in the database; sent earlier, it could still be
  // allowed and the test would depend on timing.
  ASSERT_TRUE(processUntil(
      [&] {
        return Value(QStringLiteral("select ALLOWED from USER_ALLOW where USER_AA = 5 and ENERGEIA_AA = ?"), {edit_right})
                   .toInt() == 0;
      },
      10000));
  // The condition is never true, so this is a plain half-second pause that keeps events running,
  // giving the change time to reach both sides.
  processUntil([] { return false; }, 500);

  // This desk still shows the window as it opened; its save is the station's to refuse.
  form_->Orofos_Edit->setValue(4);
  form_->In_Msg_Memo->SetText(QStringLiteral("Not to be stored"));
  Click_Save();
  if (HasFatalFailure()) return;
  EXPECT_TRUE(processUntil(
      [&] { return view_.fake.calls().filter(QStringLiteral("Access denied.")).size() >= 1; }, 10000))
      << view_.fake.calls().join(QLatin1Char('\n')).toStdString();
  // Another second passes before the checks, so a write that arrives after the refusal would still
  // be noticed.
  processUntil([] { return false; }, 1000);
  EXPECT_EQ(Value(QStringLiteral("select OROFOS from ROOMS where AA = ?"), {room_aa_}).toInt(), 1);
  EXPECT_NE(Value(QStringLiteral("select IN_MSG from ROOMS where AA = ?"), {room_aa_}).toString(),
            QStringLiteral("Not to be stored"));
  // The workstation's own copy of the room must also still hold 1; the value typed in the window
  // may not stay in the model after the refusal.
  EXPECT_EQ(ws::Get_Room_By_AA(room_aa_)->OROFOS, 1);

  desk.disconnectFromStation();
  link_->Stop();
  expectCleanEndBy(station, SIGTERM);
}

}  // namespace
}  // namespace zento::ws_room_window_station_test
