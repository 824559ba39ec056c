// The operator login of the main station: the rights check of guarded commands, the lock
// picture, the auto-logout countdown and the "Login" window.
#include <gtest/gtest.h>

#include <QTest>

#include "core/events/event_codes.h"
#include "core/guests/logged_user.h"
#include "core/settings.h"
#include "components/my_edit.h"
#include "components/my_label.h"
#include "mainwindow/login_form.h"
#include "mainwindow/login_logic.h"
#include "platform/message_ids.h"
#include "testkit/fakes/fake_login_data.h"
#include "testkit/fakes/fake_message_box.h"
#include "testkit/widgets/qt_app_fixture.h"

namespace zento {
namespace {

// Checks the operator login at three levels: TOperator_Login, which guards commands and runs the
// countdown, TLogin_Form_Logic, which judges a name and password, and the real TLogin_Form. All
// work on one fake data source holding the operators, their allowed command ids and a record of
// calls. In the guard tests a hook takes the place of the window and feeds next_login to the real
// form logic. The logged-in operator, the settings and the event images are globals, so SetUp and
// TearDown put them back around each test.
class OperatorLoginTest : public testkit::QtAppTest {
 protected:
  void SetUp() override {
    saved_ = Settings;
    Reset_Logged_User();
    Init_Event_Images();
    Settings.MULTI_USER = true;
    Settings.AUTO_LOG = true;
    Settings.AUTO_SECS = 60;
    // The fields are password, operator number, administrator flag and event filter. Operator 4 is
    // given two command ids below; 5 has no list and relies on the administrator flag.
    data.operators[QStringLiteral("maria")] = {QStringLiteral("secret"), 4, false, 0};
    data.operators[QStringLiteral("boss")] = {QStringLiteral("chief"), 5, true, 0};
    data.allowed[4] = {16, 18};
    // Returns true just when the form logic reports a login, as an accepted window would. The
    // count goes up before the cancel test, so a cancelled window is counted too.
    login.Show_Login_Window = [this] {
      ++windows;
      if (next_login.isEmpty()) return false;
      TLogin_Form_Logic form(data);
      const auto outcome = form.OkBtnClick(next_login, data.operators.value(next_login).password);
      return outcome == TLogin_Form_Logic::TOk_Outcome::Logged_In;
    };
    login.On_Lock_Look = [this](const TLock_Look& look) { looks << look.Picture; };
  }
  void TearDown() override {
    Settings = saved_;
    Reset_Logged_User();
    // A login may have applied an operator's own event filter to the shared images. They are
    // rebuilt and the station's filter is applied from the settings restored above, so the
    // settings must come first.
    Init_Event_Images();
    Apply_GS_SHOW(Settings.GS_SHOW);
  }

  testkit::FakeLoginData data;
  testkit::ScopedFakeMessageBox boxes;
  // Built from data, so it has to be declared after it: members are constructed in the order of
  // declaration.
  TOperator_Login login{data};
  QString next_login;  // who logs in when the window opens; empty: Cancel
  int windows = 0;
  QList<int> looks;
  TSettings saved_;
};

TEST_F(OperatorLoginTest, WithoutOperatorsEveryCommandRunsAndNobodyIsAsked) {
  Settings.MULTI_USER = false;
  EXPECT_TRUE(login.CheckRights({CMD_SETTINGS}));
  EXPECT_TRUE(login.CheckRights({CMD_OPERATORS, CMD_NETWORK_SETUP}));
  login.Unlocked_ImageClick();
  EXPECT_EQ(windows, 0);
  EXPECT_TRUE(Allow_Clean_Edit);
  EXPECT_TRUE(login.Run_Login());
  // With operators switched off, the login makes the master user current, with administrator
  // rights, and opens no window.
  EXPECT_EQ(Logged_User_AA, Master_User_AA);
  EXPECT_TRUE(Logged_User_Admin);
}

TEST_F(OperatorLoginTest, AGuardedCommandAsksForALoginAndRunsWhenOneIdIsAllowed) {
  next_login = QStringLiteral("maria");
  // One allowed id out of those passed is enough. The call first logs maria in, then loads the
  // rights of operator 4 and finds the second id among them.
  EXPECT_TRUE(login.CheckRights({CMD_SETTINGS, CMD_EVENT_LOG})) << "only the second id is allowed";
  EXPECT_EQ(windows, 1);
  EXPECT_EQ(Logged_User_AA, 4);
  EXPECT_EQ(Logged_User_Name, QStringLiteral("maria"));
  EXPECT_EQ(data.calls(QStringLiteral("Load_User_Rights")), QStringList{"Load_User_Rights(4)"});
  EXPECT_EQ(looks, QList<int>{6});
  EXPECT_EQ(login.Countdown(), 60);

  // Logged in: no second window; a command of no allowed id is refused with a box.
  EXPECT_FALSE(login.CheckRights({CMD_SETTINGS}));
  EXPECT_EQ(windows, 1);
  EXPECT_EQ(boxes.fake.messages(), QStringList{"ERROR|Access denied.|16"});

  // A cancelled login runs nothing.
  Reset_Logged_User();
  next_login.clear();
  EXPECT_FALSE(login.CheckRights({CMD_EVENT_LOG}));
  EXPECT_EQ(windows, 2);
}

TEST_F(OperatorLoginTest, AnAdministratorMayDoEverything) {
  next_login = QStringLiteral("boss");
  for (int id : {int{CMD_SETTINGS}, int{CMD_NETWORK_SETUP}, int{CMD_OPERATORS}, 77}) EXPECT_TRUE(login.CheckRights({id})) << id;
  // Four checks leave a single lock picture, so the first one logged in and the rest reused that
  // login. An administrator gets picture 4 where an ordinary operator gets 6.
  EXPECT_EQ(looks, QList<int>{4});
  EXPECT_TRUE(Allow_Clean_Edit && Allow_Out_Of_Order_Edit);
}

TEST_F(OperatorLoginTest, TheCountdownLogsOutButStandsStillUnderAModalWindow) {
  next_login = QStringLiteral("maria");
  ASSERT_TRUE(login.CheckRights({CMD_EVENT_LOG}));
  for (int tick = 0; tick < 100; ++tick) login.Auto_Logout_Tick(true);
  EXPECT_EQ(Logged_User_AA, 4) << "a modal window stops the countdown";
  for (int tick = 0; tick < 30; ++tick) login.Auto_Logout_Tick(false);
  // The 30 ticks above leave 30 of the 60. This check sets 60 again, so 59 more ticks leave 1 and
  // the next one logs out; without the restart the logout would come at the 30th of those ticks.
  ASSERT_TRUE(login.CheckRights({CMD_EVENT_LOG})) << "an allowed command starts the countdown again";
  for (int tick = 0; tick < 59; ++tick) login.Auto_Logout_Tick(false);
  EXPECT_EQ(Logged_User_AA, 4);
  login.Auto_Logout_Tick(false);
  EXPECT_EQ(Logged_User_AA, 0);
  EXPECT_EQ(Logged_User_Name, QStringLiteral("none"));
  EXPECT_EQ(data.count(QStringLiteral("Clear_User_Access")), 1);
  EXPECT_EQ(looks.last(), 7);
  EXPECT_FALSE(Allow_Clean_Edit);

  next_login.clear();
  EXPECT_FALSE(login.CheckRights({CMD_EVENT_LOG}));
  EXPECT_EQ(windows, 2) << "the next guarded command asks again";
}

TEST_F(OperatorLoginTest, ASmallerLogOutTimeCutsTheRunningCountdownOnly) {
  next_login = QStringLiteral("maria");
  ASSERT_TRUE(login.CheckRights({CMD_EVENT_LOG}));
  ASSERT_EQ(login.Countdown(), 60);
  login.Lower_Countdown(90);
  EXPECT_EQ(login.Countdown(), 60) << "a longer time waits for the next start";
  // The lower of the two values wins: 90 against 60 keeps 60, and 5 against 60 gives 5. Four ticks
  // then leave 1 and the fifth logs out. At 0 the same call changes nothing, so it cannot start a
  // countdown for nobody.
  login.Lower_Countdown(5);
  EXPECT_EQ(login.Countdown(), 5);
  for (int tick = 0; tick < 4; ++tick) login.Auto_Logout_Tick(false);
  EXPECT_EQ(Logged_User_AA, 4);
  login.Auto_Logout_Tick(false);
  EXPECT_EQ(Logged_User_AA, 0) << "logged out at the new time";
  login.Lower_Countdown(5);
  EXPECT_EQ(login.Countdown(), 0) << "a stopped countdown stays stopped";
}

TEST_F(OperatorLoginTest, TheLockPictureLogsInAndOut) {
  next_login = QStringLiteral("maria");
  login.Unlocked_ImageClick();
  EXPECT_EQ(Logged_User_AA, 4);
  login.Unlocked_ImageClick();
  EXPECT_EQ(Logged_User_AA, 0);
  EXPECT_EQ(login.Countdown(), 0);
  // The extra parentheses keep the preprocessor from taking the comma inside the braces as a
  // separator between macro arguments.
  EXPECT_EQ(looks, (QList<int>{6, 7}));
  EXPECT_EQ(Lock_Look(TLock_State::Logged_Out, QString()).Hint, QStringLiteral("no user - click to login"));
  EXPECT_EQ(Lock_Look(TLock_State::Operator, QStringLiteral("maria")).Hint, QStringLiteral("maria"));
}

TEST_F(OperatorLoginTest, TheOperatorsOwnEventFilterAppliesWithItsSetting) {
  const int code = EV_BALCONY_ALARM;
  const uint32_t bit = 1u << Event_Group_Of(code);
  // All 30 low bits are set except the one for this event's group. A group of 3, for example,
  // would give the bit 0x8 and the filter 0x3FFFFFF7.
  data.operators[QStringLiteral("maria")].gs_show = 0x3FFFFFFFu & ~bit;
  Settings.GS_SHOW = 0x3FFFFFFF;
  // The order matters: the first pass hides the event's image, and nothing is reset in between, so
  // the second login has to bring it back under the station's filter.
  for (bool own : {true, false}) {
    SCOPED_TRACE(own);
    Settings.PU_GSSHOW = own;
    TLogin_Form_Logic form(data);
    ASSERT_EQ(form.OkBtnClick(QStringLiteral("maria"), QStringLiteral("secret")), TLogin_Form_Logic::TOk_Outcome::Logged_In);
    EXPECT_EQ(Event_Image_Of(code) == -1, own);
  }
}

TEST_F(OperatorLoginTest, TheLoginWindowDecidesAlikeForAnUnknownNameAndAWrongPassword) {
  using Outcome = TLogin_Form_Logic::TOk_Outcome;
  struct Case {
    const char* name;
    const char* password;
    // An empty name sends the user back to the name field, while an unknown name and a wrong
    // password share one outcome. The last case starts with the right password and goes on, so a
    // comparison of the beginning alone would fail here.
    Outcome outcome;
  } const cases[] = {
      {"", "secret", Outcome::Focus_Name},
      {"nobody", "secret", Outcome::Refused},
      {"maria", "wrong", Outcome::Refused},
      {"maria", "secret", Outcome::Logged_In},
      {"maria", "secretxxxxxxx", Outcome::Refused},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.name << "/" << c.password);
    // Clears the login of an earlier case, which would otherwise spoil the check of the operator
    // number below.
    Reset_Logged_User();
    TLogin_Form_Logic form(data);
    EXPECT_EQ(form.OkBtnClick(QString::fromUtf8(c.name), QString::fromUtf8(c.password)), c.outcome);
    EXPECT_EQ(Logged_User_AA != 0, c.outcome == Outcome::Logged_In);
  }
  EXPECT_FALSE(data.calls().join(QLatin1Char(' ')).contains(QStringLiteral("secret"))) << "no password recorded";
}

TEST_F(OperatorLoginTest, TheBuiltInOperatorMustGiveAPasswordBeforeItsLoginCounts) {
  using Outcome = TLogin_Form_Logic::TNew_Password_Outcome;
  data.operators.clear();
  data.operators[QStringLiteral("admin")] = {QString(), 0, true, 0};
  TLogin_Form_Logic form(data);
  // The two entries match and are still refused, because a new password counts just after
  // OkBtnClick has asked for it.
  EXPECT_EQ(form.New_Password_Ok(QStringLiteral("a"), QStringLiteral("a")), Outcome::Failed) << "not asked yet";
  ASSERT_EQ(form.OkBtnClick(QStringLiteral("admin"), QString()), TLogin_Form_Logic::TOk_Outcome::New_Password);
  EXPECT_EQ(Logged_User_AA, 0);
  // This account's number is 0, the same as for nobody, so the administrator flag is what tells
  // the two states apart.
  EXPECT_EQ(Logged_User_Admin, false) << "nobody is logged in before the password is given";
  // Two empty entries are equal yet count as a mismatch. A mismatch leaves the request open, so
  // the same form can accept a later pair.
  EXPECT_EQ(form.New_Password_Ok(QString(), QString()), Outcome::Mismatch);
  EXPECT_EQ(form.New_Password_Ok(QStringLiteral("newpw"), QStringLiteral("newpx")), Outcome::Mismatch);
  EXPECT_EQ(form.New_Password_Ok(QStringLiteral("newpw"), QStringLiteral("newpw")), Outcome::Logged_In);
  EXPECT_TRUE(Logged_User_Admin);
  EXPECT_EQ(data.operators[QStringLiteral("admin")].password, QStringLiteral("newpw"));

  // A password that cannot be stored logs nobody in.
  Reset_Logged_User();
  // An empty password makes the next login ask for a new one again; the fake is then told to
  // refuse storing it.
  data.operators[QStringLiteral("admin")].password.clear();
  data.store_passwords = false;
  TLogin_Form_Logic again(data);
  ASSERT_EQ(again.OkBtnClick(QStringLiteral("admin"), QString()), TLogin_Form_Logic::TOk_Outcome::New_Password);
  EXPECT_EQ(again.New_Password_Ok(QStringLiteral("newpw"), QStringLiteral("newpw")), Outcome::Failed);
  EXPECT_FALSE(Logged_User_Admin);
}

// ----- the window

TEST_F(OperatorLoginTest, TheWindowLogsInClearsARefusedPasswordAndClosesOnNetSync) {
  TLogin_Form form(data);
  form.show();
  EXPECT_EQ(Login_Form_Handle, form.handle());
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Login"));
  EXPECT_EQ(form.MyEdit1->maxLength(), 10);
  EXPECT_EQ(form.MyEdit2->echoMode(), QLineEdit::Password);
  // QRect::right() is x + width - 1, hence the 1. A label at 10 with a width of 60 has right() 69,
  // so its edit starts at 75.
  EXPECT_EQ(form.Label2->geometry().right() + 1 + 5, form.MyEdit2->x()) << "labels end 5 pixels left of their edits";

  // Sent as key presses so that the edit's own input handling runs: capitals come out in lower
  // case, which is how the operator is keyed in the data.
  QTest::keyClicks(form.MyEdit1, QStringLiteral("MARIA"));
  EXPECT_EQ(form.MyEdit1->Text(), QStringLiteral("maria"));
  form.MyEdit2->SetText(QStringLiteral("wrong"));
  form.OkBtnClick();
  EXPECT_TRUE(form.isVisible());
  EXPECT_TRUE(form.MyEdit2->Text().isEmpty());
  EXPECT_EQ(form.MyEdit1->Text(), QStringLiteral("maria"));

  // The name was kept after the refusal, so the password alone is entered again.
  form.MyEdit2->SetText(QStringLiteral("secret"));
  form.OkBtnClick();
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_EQ(Logged_User_AA, 4);
  EXPECT_EQ(Login_Form_Handle, No_Window);

  TLogin_Form second(data);
  second.show();
  // The handle now belongs to the second window, since the first gave it up on closing. The
  // message is posted, so the window reacts when the events are run below.
  PostMessage(Login_Form_Handle, WM_NET_SYNC, 0, 0);
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
  EXPECT_FALSE(second.isVisible());
  EXPECT_EQ(second.result(), QDialog::Rejected);
}

TEST_F(OperatorLoginTest, TheWindowAsksTheBuiltInOperatorForAPasswordTwice) {
  data.operators[QStringLiteral("admin")] = {QString(), 0, true, 0};
  TLogin_Form form(data);
  form.show();
  form.MyEdit1->SetText(QStringLiteral("admin"));
  // The empty password matches the stored one, and the same window changes over to asking: the
  // name edit becomes the first password entry and hides its text.
  form.OkBtnClick();
  ASSERT_TRUE(form.Asks_New_Password());
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(form.MyEdit1->echoMode(), QLineEdit::Password);
  // The entries differ in the last letter. The window clears them and goes on asking, so the
  // matching pair below is taken as the new password, not as a name.
  form.MyEdit1->SetText(QStringLiteral("abc"));
  form.MyEdit2->SetText(QStringLiteral("abd"));
  form.OkBtnClick();
  EXPECT_TRUE(form.isVisible());
  EXPECT_TRUE(form.MyEdit1->Text().isEmpty());
  form.MyEdit1->SetText(QStringLiteral("abc"));
  form.MyEdit2->SetText(QStringLiteral("abc"));
  form.OkBtnClick();
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_EQ(data.operators[QStringLiteral("admin")].password, QStringLiteral("abc"));
}

}  // namespace
}  // namespace zento
