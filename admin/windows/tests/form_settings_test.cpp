// The system settings window offscreen: the checks of "Save" with their page and focus,
// what Save copies back (and what it keeps), the values stored at once, the records it
// asks the main window to publish, and its handle.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QRect>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "admin/windows/form_settings.h"
#include "components/date_edit.h"
#include "core/guests/logged_user.h"
#include "core/settings.h"
#include "platform/message_ids.h"
#include "platform/messages.h"
#include "testkit/widgets/qt_app_fixture.h"

namespace zento {
namespace {

// Drives the real settings window offscreen through its public controls and button handlers. The
// fixture's Open() builds a form whose hooks write into fixture members, so a test acts on the
// form and then reads those members, the global Settings and the messages caught by main_.
// Message_Catcher stands in for the main window and keeps the message numbers in arrival order.
// Messages are posted, so a test has to run processEvents() before it counts them. Settings and
// the main window handle are process-wide, which is why the fixture swaps them in SetUp and puts
// them back in TearDown.
class Message_Catcher : public QObject, public MessageReceiver {
 public:
  Message_Catcher() : MessageReceiver(this) {}
  intptr_t handleMessage(unsigned msg, uintptr_t, intptr_t) override {
    messages.push_back(msg);
    return 0;
  }
  int Count(unsigned msg) const { return static_cast<int>(std::count(messages.begin(), messages.end(), msg)); }
  std::vector<unsigned> messages;
};

struct Shown_Message {
  QString text;
  QString caption;
};

// Gives each test default settings and its own main window handle. The old values are kept in
// saved_ and previous_main_, so a test that saves cannot change the starting point of the next
// one.
class SettingsFormTest : public testkit::QtAppTest {
 protected:
  void SetUp() override {
    saved_ = Settings;
    Reset_Settings();
    previous_main_ = mainWindowHandle();
    setMainWindowHandle(main_.handle());
  }
  void TearDown() override {
    setMainWindowHandle(previous_main_);
    Settings = saved_;
  }

  // Builds and shows a form for language 0 whose hooks capture this fixture. The hooks read
  // connected and answer_yes when they are called, so a test may change these after opening the
  // window.
  std::unique_ptr<TForm_Settings> Open() {
    TSettings_Form_Hooks hooks;
    hooks.Db_Connected = [this] { return connected; };
    hooks.Save_Multi_User = [this] {
      // Records the setting as it stands when the hook runs, not an argument. A form that called
      // the hook before updating Settings.MULTI_USER would therefore leave the old value in the
      // list.
      multi_user_saves.push_back(Settings.MULTI_USER);
      return true;
    };
    hooks.Set_Int_Var = [this](const QString& name, int32_t value) {
      int_vars.emplace_back(name, value);
      return true;
    };
    hooks.Message = [this](const QString& text, const QString& caption) { shown.push_back({text, caption}); };
    hooks.Ask = [this](const QString&) { return answer_yes; };
    // Runs after the default hooks are set, so a test can add hooks or replace the defaults before
    // the form receives them.
    if (more_hooks) more_hooks(hooks);
    auto form = std::make_unique<TForm_Settings>(hooks, 0);
    form->show();
    return form;
  }

  bool connected = true;
  bool answer_yes = true;
  std::function<void(TSettings_Form_Hooks&)> more_hooks;
  std::vector<bool> multi_user_saves;
  std::vector<std::pair<QString, int32_t>> int_vars;
  std::vector<Shown_Message> shown;
  Message_Catcher main_;
  WindowHandle previous_main_ = No_Window;
  TSettings saved_;
};

// Each case opens a new window, sets the four controls that the checks look at and presses Save.
// Acceptance hides the window without a message, while refusal leaves it visible on the expected
// page with exactly one message.
TEST_F(SettingsFormTest, SaveChecksRefuseOnTheirPageAndAcceptOtherwise) {
  const struct {
    const char* what;
    bool connected;
    bool pms_sync;
    QDate pms_date;
    int first_language, second_language;  // item indexes: 1 is "DE" in both
    bool accepted;
    int page;
    const char* text;
  } cases[] = {
      {"database lost", false, false, QDate(), 0, 0, false, 0, "Database connection lost.\nPlease try later."},
      {"sync on, no PMS date", true, true, QDate(), 0, 0, false, static_cast<int>(TSettings_Page::Pms_Lists),
       "You can't leave the \"PMS Date\" empty"},
      {"sync off, no PMS date", true, false, QDate(), 0, 0, true, 0, nullptr},
      {"sync on with a date", true, true, QDate(2026, 12, 19), 0, 0, true, 0, nullptr},
      {"DE and DE", true, false, QDate(), 1, 1, false, static_cast<int>(TSettings_Page::Appearance),
       "1st and 2nd events storing language should be different"},
      {"EN and DE", true, false, QDate(), 0, 1, true, 0, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Accepted cases write into the global Settings, so without this reset the case "sync on with
    // a date" could leave values behind for "DE and DE".
    Reset_Settings();
    shown.clear();
    connected = c.connected;
    auto form = Open();
    form->PMS_SYNC_Check->setChecked(c.pms_sync);
    form->PMS_DateEdit->SetDate(c.pms_date);
    form->LANG0_Box->setCurrentIndex(c.first_language);
    form->LANG1_Box->setCurrentIndex(c.second_language);
    form->Btn_OkClick();
    EXPECT_EQ(form->Accepted(), c.accepted);
    EXPECT_EQ(form->isVisible(), !c.accepted);
    if (c.accepted) {
      EXPECT_TRUE(shown.empty());
      // The stored language is one more than the item index: index 1 is stored as 2 and index 0 as
      // 1.
      EXPECT_EQ(Settings.DATA1_LANG, c.second_language == 1 ? 2 : 1);
      continue;
    }
    // An assertion rather than an expectation, because shown[0] is read next and must exist.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, QString::fromUtf8(c.text));
    EXPECT_EQ(form->PageControl1->currentIndex(), c.page);
    // A refused Save copies nothing.
    EXPECT_FALSE(Settings.PROT_SYNC);
  }
}

TEST_F(SettingsFormTest, RefusalPutsTheFocusOnTheOffendingControl) {
  auto form = Open();
  form->activateWindow();
  // A widget reports hasFocus() only while its window is active, so the test waits for activation
  // before it presses Save.
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  form->PMS_SYNC_Check->setChecked(true);
  form->PMS_DateEdit->SetDate(QDate());
  form->Btn_OkClick();
  EXPECT_TRUE(form->PMS_DateEdit->hasFocus());
  // The PMS date is checked before the languages. Sync has to be off again, or the empty date
  // would refuse the save first and the language check would not be reached.
  form->PMS_SYNC_Check->setChecked(false);
  form->LANG0_Box->setCurrentIndex(1);
  form->LANG1_Box->setCurrentIndex(1);
  form->Btn_OkClick();
  EXPECT_TRUE(form->LANG0_Box->hasFocus());
}

TEST_F(SettingsFormTest, ListsOutsideTheirItemsShowNothingAndSaveKeepsThem) {
  // Neither 0 nor 5 has an item in the divisor list, and 11 has none in the delay list. Both boxes
  // open at index -1, and a save that wrote the index back blindly would destroy the stored
  // values.
  for (int stored : {0, 5}) {
    SCOPED_TRACE(stored);
    Settings.DIV_VAL = stored;
    Settings.EKS_DEL = 11;
    auto form = Open();
    EXPECT_EQ(form->Divisor_Box->currentIndex(), -1);
    EXPECT_EQ(form->EKSODOS_DELAY_BOX->currentIndex(), -1);
    form->Btn_OkClick();
    EXPECT_EQ(Settings.DIV_VAL, stored);
    EXPECT_EQ(Settings.EKS_DEL, 11);
  }
}

TEST_F(SettingsFormTest, SaveKeepsTheBitsAndSecondsTheControlsDoNotShow) {
  Settings.MUTESND = 0xE0 | 0x01;           // bits 5..7 belong to others; fire muted
  Settings.GS_SHOW = 0xC0000000u | 0x100u;  // two bits beyond the 30 items
  // The setting is in milliseconds and the edit in seconds: 7,200,000 is shown as 7200 and must
  // come back as 7,200,000. An edit with a smaller range would cut it during a save that never
  // touched it.
  Settings.BAL_DEL_Ms = 7200 * 1000;
  Settings.THER_SECS = 1800 * 1000;
  auto form = Open();
  EXPECT_EQ(form->Balkoni_Delay_Secs_Edit->value(), 7200);
  EXPECT_EQ(form->Thermo_over_timeout_edit->value(), 1800);
  EXPECT_EQ(form->Mute_Boxes[0]->currentIndex(), 1);
  ASSERT_EQ(form->GS_Check_List->count(), 30);
  // Item n stands for bit n, so the stored 0x100 (bit 8) shows as a check on item 8.
  EXPECT_EQ(form->GS_Check_List->item(8)->checkState(), Qt::Checked);
  form->Mute_Boxes[0]->setCurrentIndex(0);
  form->Mute_Boxes[4]->setCurrentIndex(1);
  form->GS_Check_List->item(29)->setCheckState(Qt::Checked);
  form->Btn_OkClick();
  // Box 0 clears bit 0 and box 4 sets bit 4, so 0xE1 becomes 0xF0 with bits 5 to 7 untouched.
  EXPECT_EQ(Settings.MUTESND, 0xE0 | 0x10);
  // Bit 8 was not touched and stays, item 29 adds its own bit, and bits 30 and 31 have no item but
  // are still carried over.
  EXPECT_EQ(Settings.GS_SHOW, 0xC0000000u | 0x100u | (1u << 29));
  EXPECT_EQ(Settings.BAL_DEL_Ms, 7200 * 1000);
  EXPECT_EQ(Settings.THER_SECS, 1800 * 1000);
}

// The radio is changed the same way twice. Cancel must leave both the setting and the hook
// untouched, while Save must update the setting and call the hook once, in that order, as the
// recorded true shows.
TEST_F(SettingsFormTest, MultiUserIsStoredOnlyByAnAcceptedSave) {
  {
    auto form = Open();
    form->Multiuser_Radio->setCurrentIndex(1);
    form->Btn_CancelClick();
    EXPECT_FALSE(form->Accepted());
    EXPECT_FALSE(Settings.MULTI_USER);
    EXPECT_TRUE(multi_user_saves.empty());
  }
  auto form = Open();
  form->Multiuser_Radio->setCurrentIndex(1);
  form->Btn_OkClick();
  EXPECT_TRUE(Settings.MULTI_USER);
  EXPECT_EQ(multi_user_saves, std::vector<bool>{true});
}

TEST_F(SettingsFormTest, OnlyAnAdministratorSwitchesOperatorsOff) {
  // The logged-in user is held outside Settings, so TearDown does not restore it and the test has
  // to do so itself.
  const int32_t saved_aa = Logged_User_AA;
  const bool saved_admin = Logged_User_Admin;
  Settings.MULTI_USER = true;
  const struct {
    const char* what;
    int32_t aa;
    bool admin;
    bool allowed;
  } cases[] = {{"nobody logged in", 0, false, false}, {"an operator", 5, false, false}, {"an administrator", 1, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Logged_User_AA = c.aa;
    Logged_User_Admin = c.admin;
    shown.clear();
    auto form = Open();
    // The window opened on item 1 because MULTI_USER is true, so this is the attempt to switch
    // operators off. When it is refused, the box jumps back to 1 and one message is shown. Nothing
    // is saved, so the next case starts from true again.
    form->Multiuser_Radio->setCurrentIndex(0);
    EXPECT_EQ(form->Multiuser_Radio->currentIndex(), c.allowed ? 0 : 1);
    EXPECT_EQ(shown.size(), c.allowed ? 0u : 1u);
  }
  Logged_User_AA = saved_aa;
  Logged_User_Admin = saved_admin;
}

TEST_F(SettingsFormTest, ConfirmedRoomSyncStoresItsTwoValuesAtOnce) {
  Settings.ADEL_KEY = 1;
  Settings.F_E_N_F = false;
  // The refusal comes first because it leaves ADEL_KEY at 1. The confirmed pass then starts from
  // the same values and has a real change to store.
  for (bool yes : {false, true}) {
    SCOPED_TRACE(yes);
    answer_yes = yes;
    int_vars.clear();
    auto form = Open();
    form->Erase_Keys_Radio->setCurrentIndex(0);
    form->Empty_After_Sync_Check->setChecked(true);
    form->Sync_Rooms_BtnClick();
    // Leaving with Cancel shows that the two values were stored by the sync button itself and do
    // not wait for Save.
    form->Btn_CancelClick();
    if (!yes) {
      EXPECT_TRUE(int_vars.empty());
      EXPECT_EQ(Settings.ADEL_KEY, 1);
      continue;
    }
    // The comparison covers the order as well as the values: ADEL_KEY is stored first, then
    // F_E_N_F.
    const std::vector<std::pair<QString, int32_t>> expected{{QStringLiteral("ADEL_KEY"), 0},
                                                             {QStringLiteral("F_E_N_F"), 1}};
    EXPECT_EQ(int_vars, expected);
    EXPECT_EQ(Settings.ADEL_KEY, 0);
    EXPECT_TRUE(Settings.F_E_N_F);
  }
}

TEST_F(SettingsFormTest, SavePublishesOnceAndTheHandleGoesWithTheWindow) {
  {
    auto form = Open();
    EXPECT_EQ(Settings_Wnd_Handle.load(), form->handle());
    form->Btn_CancelClick();
    // The form object still exists here, so the global handle has to be cleared by closing the
    // window and not only by its destructor.
    EXPECT_EQ(Settings_Wnd_Handle.load(), No_Window);
  }
  // Without this call a posted message would still sit in the queue and the check for an empty
  // list would pass for the wrong reason.
  QCoreApplication::processEvents();
  EXPECT_TRUE(main_.messages.empty()) << "Close publishes nothing";

  auto form = Open();
  form->Btn_OkClick();
  form->close();  // a second close must not post again
  QCoreApplication::processEvents();
  EXPECT_EQ(main_.Count(WM_HOTEL_KEYS_TO_CLIENTS), 1);
  EXPECT_EQ(main_.Count(WM_STR_VARS_TO_CLIENT), 1);
  EXPECT_EQ(Settings_Wnd_Handle.load(), No_Window);
}

TEST_F(SettingsFormTest, OnlyAcceptedButtonsClose) {
  auto form = Open();
  // A plain close request is ignored because neither Save nor Cancel was chosen. Escape counts as
  // Cancel, so it closes the window without accepting.
  form->close();
  EXPECT_TRUE(form->isVisible());
  QTest::keyClick(form.get(), Qt::Key_Escape);
  EXPECT_FALSE(form->isVisible());
  EXPECT_FALSE(form->Accepted());

  auto busy = Open();
  // While the window is busy, Escape and Save are both ignored, so it stays open until the running
  // work is over.
  busy->Set_Busy(true);
  QTest::keyClick(busy.get(), Qt::Key_Escape);
  busy->Btn_OkClick();
  EXPECT_TRUE(busy->isVisible());
}

TEST_F(SettingsFormTest, PmsButtonsFollowTheSyncBoxAndTheLinkState) {
  auto form = Open();
  form->PMS_SYNC_Check->setChecked(true);
  // With sync switched on but no link reported yet, connecting is offered and syncing rooms is
  // not.
  EXPECT_TRUE(form->Connect_Now_Btn->isEnabled());
  EXPECT_FALSE(form->Sync_Rooms_Btn->isEnabled());
  EXPECT_EQ(form->ActionByDeparture_Box->currentIndex(), 0);
  EXPECT_FALSE(form->ActionByDeparture_Box->isEnabled());
  // The link state arrives as a posted message, so the buttons change only after the events are
  // processed. State 9 swaps Connect for Disconnect and enables the room sync.
  PostMessage(form->handle(), WM_FIAS_CLIENT_STATE, 9, 0);
  QCoreApplication::processEvents();
  EXPECT_FALSE(form->Connect_Now_Btn->isEnabled());
  EXPECT_TRUE(form->Disconnect_Btn->isEnabled());
  EXPECT_TRUE(form->Sync_Rooms_Btn->isEnabled());
  // Switching sync off disables both link buttons, although the last reported state has not
  // changed.
  form->PMS_SYNC_Check->setChecked(false);
  EXPECT_FALSE(form->Disconnect_Btn->isEnabled());
  EXPECT_FALSE(form->Connect_Now_Btn->isEnabled());
}

// The plus and minus keys act as steps of one and are not typed as signs: 50 goes to 52 after two
// presses and back to 51.
TEST_F(SettingsFormTest, PlusAndMinusStepTheNumberEdits) {
  auto form = Open();
  form->Max_Events_Edit->setValue(50);
  QTest::keyClick(form->Max_Events_Edit, Qt::Key_Plus);
  QTest::keyClick(form->Max_Events_Edit, Qt::Key_Plus);
  EXPECT_EQ(form->Max_Events_Edit->value(), 52);
  QTest::keyClick(form->Max_Events_Edit, Qt::Key_Minus);
  EXPECT_EQ(form->Max_Events_Edit->value(), 51);
  form->Max_Events_Edit->setValue(100);
  QTest::keyClick(form->Max_Events_Edit, Qt::Key_Plus);
  EXPECT_EQ(form->Max_Events_Edit->value(), 100);  // the range holds
}

TEST_F(SettingsFormTest, PageKeysStopAtTheFirstAndTheLastSettingsPage) {
  auto form = Open();
  QTest::keyClick(form.get(), Qt::Key_PageUp);
  EXPECT_EQ(form->PageControl1->currentIndex(), 0);
  // Ten presses are more than there are pages to pass, so the index would run past Pms_Lists or
  // wrap round if the keys did not stop there.
  for (int i = 0; i < 10; ++i) QTest::keyClick(form.get(), Qt::Key_PageDown);
  EXPECT_EQ(form->PageControl1->currentIndex(), static_cast<int>(TSettings_Page::Pms_Lists));
}

}  // namespace
}  // namespace zento

namespace zento {
namespace {

// The administration windows the settings window opens: each button reaches its own hook
// once, and only a reported change of the Internet or IO names window makes Close publish.
TEST_F(SettingsFormTest, AdministrationButtonsOpenTheirWindowsAndChangesPublish) {
  std::vector<QString> opened;
  bool changed = false;
  // The hooks refer to this test's local variables, which is sound because the forms that use them
  // are destroyed inside the loop. The two hooks that can report a change return the case's value
  // at the time of the click.
  more_hooks = [&](TSettings_Form_Hooks& hooks) {
    hooks.Show_Internet = [&](QWidget* owner) {
      EXPECT_NE(owner, nullptr);
      opened.push_back(QStringLiteral("internet"));
      return changed;
    };
    hooks.Show_About = [&] { opened.push_back(QStringLiteral("about")); };
    hooks.Show_IO_Names = [&](QWidget*, const QRect& rect) {
      EXPECT_FALSE(rect.isEmpty()) << "placed next to its button";
      opened.push_back(QStringLiteral("io names"));
      return changed;
    };
    hooks.Show_PLC_IO_Names = [&](QWidget*, const QRect&) { opened.push_back(QStringLiteral("plc names")); };
    hooks.Show_Email_Settings = [&](QWidget*, const QRect&) { opened.push_back(QStringLiteral("email account")); };
    hooks.Show_Email_Groups = [&] { opened.push_back(QStringLiteral("email groups")); };
  };
  // For the last four rows changed is true but publishes is false: their hooks return nothing, so
  // the form cannot learn of a change from them.
  const struct {
    const char* button;
    const char* window;
    bool changed;
    bool publishes;
  } cases[] = {
      {"Internet_Btn", "internet", false, false},  {"Internet_Btn", "internet", true, true},
      {"IO_Names_Btn", "io names", false, false},  {"IO_Names_Btn", "io names", true, true},
      {"PLC_IO_Names_Btn", "plc names", true, false}, {"About_Btn", "about", true, false},
      {"Email_Settings_Btn", "email account", true, false}, {"Email_Groups_Btn", "email groups", true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.button) + (c.changed ? " changed" : " unchanged"));
    opened.clear();
    main_.messages.clear();
    changed = c.changed;
    {
      auto form = Open();
      // The two email buttons are enabled only with this box checked, and click() does nothing on
      // a disabled button.
      form->HasEmail_Check->setChecked(true);
      auto* button = form->findChild<QPushButton*>(QString::fromLatin1(c.button));
      ASSERT_NE(button, nullptr);
      button->click();
      form->Btn_CancelClick();
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(opened, std::vector<QString>{QString::fromLatin1(c.window)});
    EXPECT_EQ(main_.Count(WM_HOTEL_KEYS_TO_CLIENTS), c.publishes ? 1 : 0);
    EXPECT_EQ(main_.Count(WM_STR_VARS_TO_CLIENT), c.publishes ? 1 : 0);
  }
}

// The stored setting decides the state at opening, and afterwards the check box does so at once,
// without a save. Both directions are tried from both starting values.
TEST_F(SettingsFormTest, TheEmailButtonsFollowTheEmailService) {
  for (const bool has_email : {false, true}) {
    SCOPED_TRACE(has_email);
    Settings.EMAIL_HAS = has_email;
    auto form = Open();
    EXPECT_EQ(form->Email_Settings_Btn->isEnabled(), has_email);
    EXPECT_EQ(form->Email_Groups_Btn->isEnabled(), has_email);
    form->HasEmail_Check->setChecked(!has_email);
    EXPECT_EQ(form->Email_Settings_Btn->isEnabled(), !has_email);
    EXPECT_EQ(form->Email_Groups_Btn->isEnabled(), !has_email);
  }
}

}  // namespace
}  // namespace zento

namespace zento {
namespace {

// Closing with the publish flag redraws the room grid's title row while the automation
// columns are shown (their titles are the IO names).
TEST_F(SettingsFormTest, APublishingCloseRedrawsTheTitleRowUnderTheAutomationColumns) {
  const struct {
    const char* what;
    bool save;
    bool automation_columns;
    int redraws;
  } cases[] = {
      {"saved with automation columns", true, true, 1},
      {"saved with alarm columns", true, false, 0},
      {"closed without a change", false, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Reset_Settings();
    // Set before Open() because the window fills its column box from the setting, as the assertion
    // on the box confirms.
    Settings.MON_IO = c.automation_columns;
    int redraws = 0;
    // Installed anew in every pass so that the hook counts into that pass's own variable.
    more_hooks = [&](TSettings_Form_Hooks& hooks) { hooks.Redraw_Title_Row = [&] { ++redraws; }; };
    auto form = Open();
    ASSERT_EQ(form->Show_IO_Cols_Box->currentIndex(), c.automation_columns ? 1 : 0);
    if (c.save)
      form->Btn_OkClick();
    else
      form->Btn_CancelClick();
    form->close();  // once only
    EXPECT_EQ(redraws, c.redraws);
  }
}

}  // namespace
}  // namespace zento
