// The Internet access settings window: what it opens on, its enabling rules, and what a
// save stores and tells (rows read back; the RADIUS notice and 1621 recorded), also when
// the store fails.

#include <gtest/gtest.h>

#include "admin/windows/form_internet.h"
#include "admin/windows/form_internet_logic.h"
#include "components/my_cur_edit.h"
#include "components/my_radio_button.h"
#include "components/rx_spin_edit.h"
#include "core/events/language.h"
#include "core/services/data_module.h"
#include "core/services/service_slot.h"
#include "core/settings.h"
#include "database/data_module.h"
#include "database/fb/fb_attachment.h"
#include "database/fb/fb_statement.h"
#include "database/fb/fb_transaction.h"
#include "platform/message_ids.h"
#include "testkit/fakes/fake_dialogs.h"
#include "testkit/fakes/fake_radius_notices.h"
#include "testkit/fakes/message_recorder.h"
#include "testkit/template_data_module.h"
#include "testkit/widgets/qt_app_fixture.h"

namespace zento {
namespace {

// Covers the Internet access window in two layers. The first test checks the conversions between
// stored values and choices, and the enabling rules, with literals. The fixture tests open the
// real window over a database made from a template, press Save, and read the rows back with
// int_var. A fake notice sender and a recording main window show who was told. The module has to
// be started and installed before a form is created, since a save goes through it, and it is
// removed again in TearDown.
TEST(InternetLogic, OpeningSavingAndEnabling) {
  // Type 7 matches no mode, so the window falls back to No_Access.
  EXPECT_EQ(Internet_Choice_Of({7, 0, 0, 0, 0, 0}).Mode, TInternet_Mode::No_Access);
  // Time-outs are stored in seconds and edited in minutes: 43200 / 60 gives 720 and 600 / 60 gives
  // 10.
  const TInternet_Choice choice = Internet_Choice_Of({3, 1, 1, 1.5, 43200, 600});
  EXPECT_EQ(choice.Mode, TInternet_Mode::Time);
  EXPECT_TRUE(choice.Megabyte);
  EXPECT_TRUE(choice.Hour);
  EXPECT_EQ(choice.Session_Minutes, 720);
  EXPECT_EQ(choice.Idle_Minutes, 10);
  // The way back: 1.23456 is rounded to two decimals, 720 minutes become 43200 seconds, and an
  // idle time of 99 minutes is first limited to 60, which gives 3600.
  const TInternet_Stored stored = Internet_Stored_Of({TInternet_Mode::Free, false, true, 1.23456, 720, 99});
  EXPECT_EQ(stored.INTER_TYPE, 1);
  EXPECT_EQ(stored.INTER_TUN, 1);
  EXPECT_DOUBLE_EQ(stored.INTER_POSO, 1.23);
  EXPECT_EQ(stored.INTER_SESS, 43200);
  EXPECT_EQ(stored.INTER_IDLE, 3600);  // clamped to 60 minutes
  const struct {
    TInternet_Mode mode;
    bool volume, time, price, timeouts;
  } rules[] = {{TInternet_Mode::No_Access, false, false, false, false},
               {TInternet_Mode::Free, false, false, false, true},
               {TInternet_Mode::Volume, true, false, true, true},
               {TInternet_Mode::Time, false, true, true, true}};
  for (const auto& r : rules) {
    const TInternet_Enabled e = Internet_Enabled(r.mode);
    EXPECT_EQ(e.Volume_Units, r.volume);
    EXPECT_EQ(e.Time_Units, r.time);
    EXPECT_EQ(e.Price, r.price);
    EXPECT_EQ(e.Timeouts, r.timeouts);
  }
  EXPECT_EQ(Internet_Texts(1).Caption, "Χρέωση internet");
  EXPECT_EQ(Internet_Texts(1).Session_Help[0], "<b>Hard timeout</b> (minutes)");
}

class InternetTest : public testkit::QtAppTest {
 protected:
  void SetUp() override {
    Reset_Settings();
    Set_Language(LANG_ENGLISH);
    QString why;
    ASSERT_TRUE(module.start(&why)) << why.toStdString();
    Install<TDataModuleService>(&module.module());
    setMainWindowHandle(main_window.handle());
  }
  void TearDown() override {
    setMainWindowHandle(No_Window);
    Remove<TDataModuleService>(&module.module());
    Reset_Settings();
  }
  // Reads the row from the database, so a save that changed only Settings in memory would be
  // noticed.
  int int_var(const char* name) {
    return module.module()
        .QFind(QStringLiteral("select VAR_VALUE from INT_VARS where VAR_NAME = ?"), {QString::fromLatin1(name)}, true)
        .toInt();
  }
  testkit::TemplateDataModule module;
  testkit::ScopedFakeDialogs dialogs;
  testkit::ScopedFakeRadiusNotices radius;
  testkit::MessageRecorder main_window;
};

TEST_F(InternetTest, ATypeOfSevenOpensOnNoAccessWithTheTimeoutsDisabled) {
  Settings.INTER_TYPE = 7;
  TForm_Internet form;
  EXPECT_TRUE(form.NoInternet_Radio->isChecked());
  EXPECT_FALSE(form.Session_Timeout_Secs_Edit->isEnabled());
  EXPECT_FALSE(form.Ammount_Edit->isEnabled());
  // The controls follow the radio buttons at once, without a save: Volume opens both the unit and
  // the price, and Free closes them again but leaves the time-outs open.
  form.Volume_Radio->setChecked(true);
  EXPECT_TRUE(form.Kb_Radio->isEnabled());
  EXPECT_TRUE(form.Ammount_Edit->isEnabled());
  form.FreeInternet_Radio->setChecked(true);
  EXPECT_FALSE(form.Kb_Radio->isEnabled());
  EXPECT_FALSE(form.Ammount_Edit->isEnabled());
  EXPECT_TRUE(form.Idle_Timeout_Secs_Edit->isEnabled());
}

TEST_F(InternetTest, ASaveStoresTheSecondsThenTellsRadiusAndTheWorkstations) {
  Settings.INTER_TYPE = 0;
  {
    TForm_Internet form;
    form.Session_Timeout_Secs_Edit->SetAsInteger(720);
    form.Idle_Timeout_Secs_Edit->SetAsInteger(10);
    form.Save_BtnClick();  // no access: the time-outs are stored all the same
    EXPECT_TRUE(form.Saved);
  }
  EXPECT_EQ(int_var("INTER_SESS"), 43200);
  EXPECT_EQ(int_var("INTER_IDLE"), 600);
  EXPECT_EQ(int_var("INTER_TYPE"), 0);
  EXPECT_EQ(radius.fake.calls(QStringLiteral("Send_Radius_Notice")).size(), 1);
  EXPECT_EQ(main_window.of(WM_SEND_HOTEL_KEYS).size(), 1);
  // A second window proves the round trip: the 43200 stored seconds are shown as 720 minutes
  // again.
  TForm_Internet again;
  EXPECT_EQ(again.Session_Timeout_Secs_Edit->AsInteger(), 720);
}

TEST_F(InternetTest, AFailingSavePostsNothingAndKeepsTheOldValues) {
  FbAttachment other;
  FbConnectParams params;
  params.database = module.module().Database1().databaseName();
  params.forcedWrites = false;
  ASSERT_TRUE(other.attach(params));
  // A second connection changes the INTER_SESS row and leaves its transaction open. The window's
  // own write to that row then meets a lock conflict, which makes the save fail for real without a
  // fake database.
  FbTransaction holder(other, FbTransactionOptions::writeNoWait());
  ASSERT_TRUE(holder.start());
  FbStatement hold(other);
  ASSERT_TRUE(hold.prepare(holder, QStringLiteral("update or insert into INT_VARS (VAR_NAME, VAR_VALUE) "
                                                  "values ('INTER_SESS', 60) matching (VAR_NAME)")));
  ASSERT_TRUE(hold.execute(holder));
  const uint16_t before = Settings.INTER_SESS;
  TForm_Internet form;
  form.FreeInternet_Radio->setChecked(true);
  form.Session_Timeout_Secs_Edit->SetAsInteger(100);
  form.Save_BtnClick();
  EXPECT_FALSE(form.Saved);
  // Settings must change only after the store has succeeded. Otherwise this workstation would run
  // with values that the database does not hold.
  EXPECT_EQ(Settings.INTER_SESS, before);
  EXPECT_EQ(Settings.INTER_TYPE, 0);
  EXPECT_TRUE(radius.fake.calls(QStringLiteral("Send_Radius_Notice")).isEmpty());
  EXPECT_TRUE(main_window.of(WM_SEND_HOTEL_KEYS).isEmpty());
  // The user gets one error message, while RADIUS and the main window hear nothing.
  EXPECT_EQ(dialogs.fake.messages().size(), 1);
  // Gives the row back unchanged before the attachment and the template database are torn down.
  holder.rollback();
}

}  // namespace
}  // namespace zento
