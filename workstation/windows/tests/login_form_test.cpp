// The login window against a scripted station on 127.0.0.1: request 10 as the station
// gets it, and the station's answers (record 17, through the dispatcher's message 1619)
// as a table; the typing rules of the two fields; the close messages.

#include <gtest/gtest.h>

#include <QLabel>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "components/my_edit.h"
#include "components/rx_speed_button.h"
#include "platform/message_ids.h"
#include "testkit/fakes/fake_debug_log.h"
#include "testkit/sim_station.h"
#include "testkit/sim_wait.h"
#include "testkit/widgets/qt_app_fixture.h"
#include "workstation/client_settings.h"
#include "workstation/cur_user.h"
#include "workstation/server_link.h"
#include "workstation/windows/login_form.h"
#include "workstation/ws_model.h"
#include "workstation/ws_options.h"
#include "workstation/ws_windows.h"
#include "wsserver/wire/link_key.h"

namespace zento::ws {
namespace {

using testkit::SimServerRecord;
using testkit::SimStation;
using testkit::simWaitUntil;

// Record 17 at its raw offsets.
QByteArray Login_Record(int result, int32_t aa, bool admin, const QByteArray& name) {
  // Byte 0 holds the record number, so the fields start at 1. The name takes 11 bytes, 7 to 17: a
  // length byte and up to ten letters, which is why the next value stands at 18.
  return SimServerRecord(17).u8(1, result).i32(2, aa).u8(6, admin ? 1 : 0).str(7, 10, name).i32(18, 0x3FFFFFFF).frame();
}

// Every test starts with a scripted station running and the link already connected. The window is
// not open yet: the test body calls Open() when its own settings are in place.
class LoginForm : public testkit::QtAppTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    folder = dir.path() + QLatin1Char('/');
    // Settings, options, current user and model are globals of the process. They are put back here
    // so that a test does not start with what an earlier one left.
    Reset_Client_Settings(folder);
    Reset_Server_Options();
    Server_Options.MULTI_USER = true;
    Reset_Cur_User();
    Model_Done(true);
    Model_Init();
    Server_Addr = QStringLiteral("127.0.0.1");
    // The station and the client must hold the same link key. The same bytes are saved into the
    // folder below, before TServer_Link is made on that folder.
    station = std::make_unique<SimStation>(QByteArray(Link_Key_Size, 'k'));
    station->answers["GETFILELIST"] = {"LIST=\r\n"};
    station->answers["GETPARAMSLIST"] = {"PARAMS=DATABASEPATH\r\n"};
    station->answers["DATABASEPATH#GIVE"] = {"DATABASEPATH=/srv/x.fdb\r\n"};
    // Reads the member answer when the request arrives, so a test can change the reply between two
    // logins. An empty answer leaves the request without a reply.
    station->on_request = [this](const QByteArray& request) {
      if (request[0] == 10 && !answer.isEmpty()) station->write(answer);
    };
    ASSERT_TRUE(station->start());
    // The port is taken from the station after start(), and has to be in Server_Port before the
    // link starts.
    Server_Port = station->port();
    ASSERT_TRUE(Save_Link_Key(folder, QByteArray(Link_Key_Size, 'k')));
    link = std::make_unique<TServer_Link>(folder);
    link->Computer_Name = QStringLiteral("desk-pc");
    link->Start();
    // Connecting goes on in the event loop, so a test may begin only when the link has reached its
    // record phase and the station has noted one request. Without this wait a click on OK could
    // come before the link can send.
    ASSERT_TRUE(simWaitUntil([&] { return link->In_Record_Phase() && station->requests.size() == 1; }, 5000));
  }
  void TearDown() override {
    // The form goes first because its send function calls through link. The link goes before the
    // model is taken down.
    form.reset();
    link.reset();
    Model_Done(true);
    Reset_Server_Options();
    Reset_Cur_User();
  }
  TLogin_Form& Open() {
    // The new form is built before the assignment frees the old one. A test that opens twice
    // therefore calls form.reset() first, or two login windows would exist at once.
    form = std::make_unique<TLogin_Form>([this](const TReq_Bytes& r) { return link->Send_Request_Rec(r); }, 0);
    form->show();
    return *form;
  }
  // The login requests the station got.
  QList<QByteArray> Logins() const {
    // Picks the requests whose first byte is 10, so what the link itself asked for while
    // connecting does not count as a login.
    QList<QByteArray> out;
    for (const QByteArray& r : station->requests)
      if (r[0] == 10) out << r;
    return out;
  }

  QTemporaryDir dir;
  QString folder;
  std::unique_ptr<SimStation> station;
  std::unique_ptr<TServer_Link> link;
  std::unique_ptr<TLogin_Form> form;
  // What the station replies to request 10. It must be set before the click on OK.
  QByteArray answer;
  testkit::ScopedFakeDebugLog log;
};

// Result 0 closes the window and logs the operator in, 1 empties both fields, 2 empties the
// password alone, and silence keeps both so that the operator can simply try again.
TEST_F(LoginForm, TheStationsAnswersAsATable) {
  struct Case {
    const char* what;
    QByteArray answer;  // empty: no answer
    bool closed;
    int32_t user;
    // The two texts are compared when the window stays open, so in the accepted row they play no
    // part.
    const char* name_after;
    const char* password_after;
  } cases[] = {
      {"accepted", Login_Record(0, 12, false, "maria"), true, 12, "", ""},
      {"unknown operator", Login_Record(1, 0, false, ""), false, 0, "", ""},
      {"wrong password", Login_Record(2, 0, false, ""), false, 0, "maria", ""},
      {"no answer", QByteArray(), false, 0, "maria", "secret"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this the 12 of the accepted row would still stand in Cur_User_AA when the refused
    // rows expect 0.
    Reset_Cur_User();
    answer = c.answer;
    // The station keeps the requests of all rows, so each row counts from here and expects exactly
    // one more.
    const qsizetype before = Logins().size();
    TLogin_Form& f = Open();
    // Three heights tell the states apart: 128 as opened, 178 while waiting with the bar, 125
    // after a wait that ended without a login.
    EXPECT_EQ(f.height(), 128);
    f.MyEdit1->SetText(QStringLiteral("maria"));
    f.MyEdit2->SetText(QStringLiteral("secret"));
    f.OkBtn->Click();
    EXPECT_EQ(f.height(), 178) << "waiting";
    EXPECT_TRUE(f.Timer1->isActive());
    f.OkBtn->Click();  // a second OK while waiting sends nothing
    ASSERT_TRUE(simWaitUntil([&] { return Logins().size() == before + 1; }, 3000));
    const QByteArray request = Logins().last();
    // Byte 0 is the 10. The name field starts at 1 with its length, 5, before the letters; it
    // takes 11 bytes, so the password's length byte, 6, stands at 12.
    EXPECT_EQ(request.mid(1, 6), QByteArray("\x05maria"));
    EXPECT_EQ(request.mid(12, 7), QByteArray("\x06secret"));
    if (c.answer.isEmpty()) {
      // Nobody stops the wait here, so it has to run out by itself with the bar full. The 7
      // seconds are the test's upper limit, not the length of the wait.
      ASSERT_TRUE(simWaitUntil([&] { return !f.Timer1->isActive(); }, 7000));
      EXPECT_EQ(f.Bar1->value(), f.Bar1->maximum());
    } else {
      // An accepted login hides the window and a refused one stops the timer. Either ends the
      // wait, and the checks below tell which it was.
      ASSERT_TRUE(simWaitUntil([&] { return f.isHidden() || !f.Timer1->isActive(); }, 3000));
    }
    EXPECT_EQ(f.isHidden(), c.closed);
    EXPECT_EQ(f.result() == QDialog::Accepted, c.closed);
    EXPECT_EQ(Cur_User_AA, c.user);
    if (!c.closed) {
      EXPECT_EQ(f.height(), 125) << "resting";
      EXPECT_EQ(f.MyEdit1->text(), QLatin1String(c.name_after));
      EXPECT_EQ(f.MyEdit2->text(), QLatin1String(c.password_after));
      EXPECT_TRUE(Window_Open(WIN_LOGIN));
    } else {
      EXPECT_EQ(Cur_User_Name, QStringLiteral("maria"));
      EXPECT_FALSE(Window_Open(WIN_LOGIN)) << "the slot is cleared on close";
    }
    // Counted again at the end of the row, when a request from the second click would have had
    // time to arrive.
    EXPECT_EQ(Logins().size(), before + 1);
    form.reset();
  }
  // The password is never logged.
  for (const QString& line : log.fake.lines()) EXPECT_FALSE(line.contains(QStringLiteral("secret"))) << line.toStdString();
}

TEST_F(LoginForm, EmptyNameSendsNothingAndALateAnswerIsApplied) {
  TLogin_Form& f = Open();
  f.MyEdit2->SetText(QStringLiteral("secret"));
  f.OkBtn->Click();
  EXPECT_FALSE(f.Timer1->isActive());
  EXPECT_EQ(f.height(), 128);
  // The condition cannot become true, so this simply runs 200 ms in which a wrongly sent request
  // could reach the station. The result is ignored on purpose.
  simWaitUntil([] { return false; }, 200);
  EXPECT_TRUE(Logins().isEmpty());
  // The wait ends; the station answers later, while the window is still open.
  f.MyEdit1->SetText(QStringLiteral("maria"));
  f.OkBtn->Click();
  // The member answer is still empty in this test, so the station keeps silent and the wait runs
  // out.
  ASSERT_TRUE(simWaitUntil([&] { return !f.Timer1->isActive(); }, 7000));
  ASSERT_TRUE(f.isVisible());
  station->write(Login_Record(0, 4, true, "maria"));
  ASSERT_TRUE(simWaitUntil([&] { return f.isHidden(); }, 3000));
  EXPECT_EQ(f.result(), QDialog::Accepted);
  EXPECT_EQ(Cur_User_AA, 4);
  EXPECT_TRUE(Cur_User_Is_Admin);
}

TEST_F(LoginForm, NotConnectedNothingIsSentAndTheWindowStaysAsItIs) {
  link->Stop();
  TLogin_Form& f = Open();
  f.MyEdit1->SetText(QStringLiteral("maria"));
  f.OkBtn->Click();
  EXPECT_FALSE(f.Timer1->isActive());
  // Still the opening height and not the 125 of a finished wait: the waiting state was not entered
  // at all.
  EXPECT_EQ(f.height(), 128);
  EXPECT_TRUE(f.isVisible());
}

TEST_F(LoginForm, TheFieldsTakeLettersOnlyInSmallLettersAndTenAtMost) {
  TLogin_Form& f = Open();
  // The blank, the dash and the 7 are dropped and capitals become small. That leaves
  // "mariaxyzabcdefg", of which the first ten letters stay.
  QTest::keyClicks(f.MyEdit1, QStringLiteral("Ma ri-a7XYZabcdefg"));
  EXPECT_EQ(f.MyEdit1->text(), QStringLiteral("mariaxyzab"));
  // The password field is less strict than the name: it drops the blank and makes capitals small,
  // but keeps the 3 and the exclamation mark.
  QTest::keyClicks(f.MyEdit2, QStringLiteral("Se cr3t!"));
  EXPECT_EQ(f.MyEdit2->text(), QStringLiteral("secr3t!"));
  EXPECT_EQ(f.MyEdit2->echoMode(), QLineEdit::Password);
  EXPECT_EQ(f.Label1->text(), QStringLiteral("username:"));
  EXPECT_EQ(f.Label2->text(), QStringLiteral("password:"));
  // QRect::right() is the last pixel inside the label, so 1 is added to get its edge before the
  // gap of 5.
  EXPECT_EQ(f.Label1->geometry().right() + 1 + 5, f.MyEdit1->x()) << "5 pixels left of its field";
  EXPECT_EQ(f.width(), 260);
}

TEST_F(LoginForm, SyncAndTheLinksEndCloseTheWindowWithoutALogin) {
  for (unsigned msg : {WM_SYNC_CAME, WM_CLOSE_NOW}) {
    TLogin_Form& f = Open();
    // Sent to whatever window holds the login slot, so this also needs the form to have registered
    // itself there. The message is posted, hence the wait.
    PostMessage(Window_Of(WIN_LOGIN), msg, 0, 0);
    ASSERT_TRUE(simWaitUntil([&] { return f.isHidden(); }, 2000)) << msg;
    EXPECT_EQ(f.result(), QDialog::Rejected);
    EXPECT_EQ(Cur_User_AA, 0);
    form.reset();
  }
  // The station closes the link: the link's end closes an open login window.
  TLogin_Form& f = Open();
  station->dropClient();
  ASSERT_TRUE(simWaitUntil([&] { return f.isHidden(); }, 3000));
  EXPECT_EQ(f.result(), QDialog::Rejected);
}

TEST_F(LoginForm, DoLoginWithoutOperatorsShowsNothing) {
  Server_Options.MULTI_USER = false;
  int shown = 0;
  // Runs as soon as any event loop turns. If Do_Login opened a modal window, that window's loop
  // would run this and count it; otherwise processEvents() below runs it with no modal window
  // open.
  QTimer::singleShot(0, [&] {
    if (QApplication::activeModalWidget()) ++shown;
  });
  EXPECT_TRUE(Do_Login(nullptr, [](const TReq_Bytes&) { return true; }, 0));
  EXPECT_EQ(Cur_User_AA, -1);
  EXPECT_TRUE(Cur_User_Is_Admin);
  QCoreApplication::processEvents();
  EXPECT_EQ(shown, 0);
  // With operators, Cancel refuses: nobody is logged in.
  Server_Options.MULTI_USER = true;
  // Starts from a logged-in operator, so the 0 at the end shows that Cancel clears the user and
  // not merely that none was set.
  Cur_User_AA = 5;
  // Must be set before Do_Login, which does not return until the window is closed. The timer fires
  // inside the window's own loop and presses Cancel there.
  QTimer::singleShot(50, [&] {
    if (auto* login = dynamic_cast<TLogin_Form*>(QApplication::activeModalWidget())) login->CancelBtn->Click();
  });
  EXPECT_FALSE(Do_Login(nullptr, [](const TReq_Bytes&) { return true; }, 1));
  EXPECT_EQ(Cur_User_AA, 0);
}

}  // namespace
}  // namespace zento::ws
