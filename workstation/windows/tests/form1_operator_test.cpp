// TForm1's operator, sounds and display, offscreen: the sound messages and the speaker
// icon over a fake player, the display's notices, and the login that the rights gate and
// the operator icon ask for.

#include <gtest/gtest.h>

#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include "platform/message_ids.h"
#include "testkit/fakes/fake_dialogs.h"
#include "testkit/fakes/fake_sounds.h"
#include "testkit/sim_wait.h"
#include "testkit/widgets/qt_app_fixture.h"
#include "workstation/client_settings.h"
#include "workstation/cur_user.h"
#include "workstation/osd_logic.h"
#include "workstation/windows/form1.h"
#include "workstation/windows/login_form.h"
#include "workstation/windows/osd.h"
#include "workstation/ws_model.h"
#include "workstation/ws_options.h"

namespace zento::ws {
namespace {

using testkit::simWaitUntil;

// Fixture for a window over a fresh temporary folder, with the fake player put in its place of the
// real one. The factory, the server options, the current operator and Session_Ready are shared by
// the whole program, so TearDown puts them back for the next test. Mute is not among them: a test
// that plays sounds sets it first.
class Form1Operator : public testkit::QtAppTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.isValid());
    saved_factory_ = TForm1::Make_Sound_Player;
    // The factory has to be replaced before the window is built below. It hands out the fixture's
    // own player, so the tests can read what the window played.
    TForm1::Make_Sound_Player = [this] { return player; };
    Reset_Server_Options();
    Reset_Cur_User();
    form = std::make_unique<TForm1>(folder_.path());
  }
  void TearDown() override {
    // The window goes first, while the replaced factory is still in place. The factory captures
    // this fixture and must not stay installed after it.
    form.reset();
    TForm1::Make_Sound_Player = saved_factory_;
    Reset_Server_Options();
    Reset_Cur_User();
    Session_Ready = false;
  }
  // The tests read the effect on the very next line, so they count on the message being handled by
  // the time this returns.
  void Send(unsigned msg, uintptr_t w, intptr_t l) { SendMessage(form->handle(), msg, w, l); }
  // Answers the next login window (Cancel) and counts it.
  void Cancel_Next_Login() {
    // Armed before the click, because the modal login window holds the click in its own event loop
    // and only a timer can reach it there. With no login window open after 50 ms nothing is
    // counted, so a test that expects none has to wait longer than that before it reads the count.
    QTimer::singleShot(50, [this] {
      if (auto* login = dynamic_cast<TLogin_Form*>(QApplication::activeModalWidget())) {
        ++logins_shown;
        login->reject();
      }
    });
  }

  QTemporaryDir folder_;
  TSound_Player_Factory saved_factory_;
  // Shared with the window through the factory, so it outlives form.reset() and can be changed
  // between two windows.
  std::shared_ptr<testkit::FakeSounds> player = std::make_shared<testkit::FakeSounds>();
  std::unique_ptr<TForm1> form;
  testkit::ScopedFakeDialogs dialogs_;
  int logins_shown = 0;
};

TEST_F(Form1Operator, TheSoundMessagesHoldASoundAndShowSoundBtn) {
  Mute = false;
  ASSERT_TRUE(form->Sound_Dm1()->Ready());
  // Plays and stops of one sound are counted: two plays hold sound 3 twice, the first stop leaves
  // one hold and it goes on playing, the second stop ends it and hides the button.
  Send(WM_ALARM_PLAY, 3, 0);
  Send(WM_ALARM_PLAY, 3, 0);
  Send(WM_ALARM_STOP, 3, 0);
  EXPECT_TRUE(player->playing[3]);
  EXPECT_FALSE(form->Sound_Btn->isHidden());
  Send(WM_ALARM_STOP, 3, 0);
  EXPECT_FALSE(player->playing[3]);
  EXPECT_TRUE(form->Sound_Btn->isHidden());
  // Sound_Btn mutes whatever plays.
  Send(WM_ALARM_PLAY, 1, 0);
  form->Sound_Btn->click();
  EXPECT_FALSE(player->playing[1]);
  EXPECT_EQ(form->Sound_Btn->property("picture").toString(), QStringLiteral("MUTED_IMG"));
  // A play message that arrives after the muting click changes the picture from MUTED_IMG to
  // MUTED_NO_IMG.
  Send(WM_ALARM_PLAY, 2, 0);
  EXPECT_EQ(form->Sound_Btn->property("picture").toString(), QStringLiteral("MUTED_NO_IMG"));
}

TEST_F(Form1Operator, TheSpeakerIconMutesStopsEverySoundAndIsSaved) {
  Mute = false;
  Send(WM_ALARM_PLAY, 0, 0);
  Send(WM_ALARM_PLAY, 4, 0);
  // One click has to set Mute, change the icon from image 3 to 4, stop both sounds and hide
  // Sound_Btn.
  form->STATUS_BAR_SPEAKER_Img->click();
  EXPECT_TRUE(Mute);
  EXPECT_EQ(form->STATUS_BAR_SPEAKER_Img->property("image").toInt(), 4);
  EXPECT_FALSE(player->playing[0]);
  EXPECT_FALSE(player->playing[4]);
  EXPECT_TRUE(form->Sound_Btn->isHidden());
  // With MUTE set a play message plays nothing.
  player->clear();
  Send(WM_ALARM_PLAY, 3, 0);
  EXPECT_TRUE(player->calls().isEmpty());
  // Reading the settings back must leave Mute set, as the click is expected to have saved it.
  Load_Client_Settings();
  EXPECT_TRUE(Mute) << "saved in the settings file";
  form->STATUS_BAR_SPEAKER_Img->click();
  EXPECT_FALSE(Mute);
  EXPECT_EQ(form->STATUS_BAR_SPEAKER_Img->property("image").toInt(), 3);
}

TEST_F(Form1Operator, WithoutAnAudioDeviceTheWindowIsSilent) {
  // SetUp's window was built over a working player, so it is replaced. The flag changes between
  // the two, before the new window is built.
  form.reset();
  player->initialised = false;
  form = std::make_unique<TForm1>(folder_.path());
  EXPECT_FALSE(form->Sound_Dm1()->Ready());
  Mute = false;
  // The message is still accepted, but it must neither show the button nor reach the player.
  Send(WM_ALARM_PLAY, 3, 0);
  EXPECT_TRUE(form->Sound_Btn->isHidden());
  EXPECT_TRUE(player->calls().isEmpty());
}

TEST_F(Form1Operator, TheDisplayShowsTheNoticeInItsColour) {
  ASSERT_NE(form->OSD(), nullptr);
  form->Show_OSD_Text(QStringLiteral("Room 101 on hold"), 4000, TOSD_Colour::Red);
  // The display puts its own caption line and a carriage return before the text it is given.
  EXPECT_EQ(form->OSD()->Text(), QStringLiteral("[ZENTO Client]\rRoom 101 on hold"));
  EXPECT_EQ(form->OSD()->Colour(), QColor(255, 0, 0));
  EXPECT_TRUE(form->OSD()->isVisible());
  EXPECT_EQ(form->OSD()->Placement(), OSD_Bottom_Right);
  // The size follows Label8's font, so a 9 point label would give 27 points.
  EXPECT_EQ(form->OSD()->Text_Font().pointSizeF(), form->Label8->font().pointSizeF() * 3);
  // Through the main view, as the dispatcher shows the station's notices.
  Ws_Main_View().Show_OSD_Text(QStringLiteral("good"), 1000, TOSD_Colour::Green);
  EXPECT_EQ(form->OSD()->Colour(), QColor(0, 255, 0));
  EXPECT_EQ(form->OSD()->Text(), QStringLiteral("[ZENTO Client]\rgood"));
}

TEST_F(Form1Operator, WithOperatorsAGatedButtonAsksForTheLoginAndCancelOpensNothing) {
  Server_Options.MULTI_USER = true;
  Cancel_Next_Login();
  form->BOOK_BTN->click();
  // The click returns only when the modal login has closed, so the count can be read at once.
  EXPECT_EQ(logins_shown, 1);
  EXPECT_EQ(Cur_User_AA, 0);
  EXPECT_TRUE(dialogs_.fake.messages().isEmpty()) << "a refused login shows no message";
  // Without operators nothing asks.
  Server_Options.MULTI_USER = false;
  Cancel_Next_Login();
  form->BOOK_BTN->click();
  // The condition never comes true, so the full wait passes and the 50 ms shot has its chance to
  // find a login window.
  simWaitUntil([] { return false; }, 100);
  EXPECT_EQ(logins_shown, 1);
}

TEST_F(Form1Operator, ARefusedRightSaysSoInTheLanguageInUse) {
  Server_Options.MULTI_USER = true;
  // An operator is logged in, number 7, but has been given no rights. The gate therefore refuses
  // with a message instead of asking for a login.
  Cur_User_AA = 7;
  form->Lang_popmenu->actions().at(1)->trigger();  // Greek
  form->BOOK_BTN->click();
  ASSERT_EQ(dialogs_.fake.messages().size(), 1);
  EXPECT_TRUE(dialogs_.fake.messages().front().startsWith(QStringLiteral("ΛΑΘΟΣ|Δεν έχετε πρόσβαση.|")))
      << dialogs_.fake.messages().front().toStdString();
  // The first language is chosen again here, because TearDown does not reset the language.
  form->Lang_popmenu->actions().at(0)->trigger();
}

TEST_F(Form1Operator, TheOperatorIconLogsOutAndThenAsksForALogin) {
  Server_Options.MULTI_USER = true;
  Session_Ready = true;
  Cur_User_AA = 7;
  Cur_User_Name = QStringLiteral("maria");
  form->Update_User_Icon();
  EXPECT_EQ(form->STATUS_BAR_USER_Img->property("image").toInt(), 7);
  EXPECT_EQ(form->STATUS_BAR_USER_Img->toolTip(), QStringLiteral("maria"));
  std::vector<bool> flags;
  form->View_Rights_Changed = [&](bool on) { flags.push_back(on); };
  // With an operator logged in the click logs out: the number drops to 0, the image goes from 7 to
  // 6, and View_Rights_Changed is called once, with false.
  form->STATUS_BAR_USER_Img->click();
  EXPECT_EQ(Cur_User_AA, 0);
  EXPECT_EQ(form->STATUS_BAR_USER_Img->property("image").toInt(), 6);
  EXPECT_EQ(form->STATUS_BAR_USER_Img->toolTip(), QStringLiteral("no user - click to login"));
  EXPECT_EQ(flags, std::vector<bool>{false});
  Cancel_Next_Login();
  // Now nobody is logged in, so the same icon asks for the login instead.
  form->STATUS_BAR_USER_Img->click();
  EXPECT_EQ(logins_shown, 1);
  // Before record 3 the icon does nothing.
  Session_Ready = false;
  Cancel_Next_Login();
  form->STATUS_BAR_USER_Img->click();
  simWaitUntil([] { return false; }, 100);
  EXPECT_EQ(logins_shown, 1);
}

}  // namespace
}  // namespace zento::ws
