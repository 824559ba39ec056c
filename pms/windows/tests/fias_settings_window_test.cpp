// The FIAS technician settings window over the template database: it opens with the
// globals and stores all twenty of them on Save, closes without saving on Escape, keeps
// "KO Settings" to the KO box, and what it saves reaches a running link when the link
// reads it: a time-out at the next tick, a field list with the next greeting.

#include <QTest>

#include "components/my_check_box.h"
#include "components/my_rx_spin_edit.h"
#include "components/rx_speed_button.h"
#include "core/events/language.h"
#include "pms/windows/form_fias_settings.h"
#include "pms/windows/form_ko_data.h"
#include "pms/windows/tests/pms_link_harness.h"
#include "pms/windows/tests/pms_windows_fixture.h"

namespace zento::pms_windows_test {
namespace {

class FiasSettingsWindowTest : public PmsWindowsTest {
 protected:
  QString Stored(const char* setting) {
    return Row(QStringLiteral("select VAR_VALUE from INT_VARS where VAR_NAME = ?"), {QString::fromLatin1(setting)});
  }
  TMyCheckBox* Box(TForm_Fias_Settings& form, const char* name) {
    return form.findChild<TMyCheckBox*>(QString::fromLatin1(name));
  }
  TMyRxSpinEdit* Edit(TForm_Fias_Settings& form, const char* name) {
    return form.findChild<TMyRxSpinEdit*>(QString::fromLatin1(name));
  }
};

TEST_F(FiasSettingsWindowTest, SavingUnchangedStoresAllTwentyWithTheirCurrentValues) {
  Settings.PMSLALA = true;
  Settings.PMS_CLSMAN = false;
  Settings.FIAS_TIMEO = 50000;
  Settings.PMS_GC_WS = true;
  const TFias_Setting_Values before = Fias_Setting_Current();
  TForm_Fias_Settings form;
  ASSERT_TRUE(testkit::Show_Active(&form));
  EXPECT_TRUE(Box(form, "Send_LA_to_LA_Check")->Checked());
  EXPECT_FALSE(Box(form, "Erase_NonPmsKeys_by_PMS_CheckIn_Check")->Checked());
  EXPECT_EQ(Edit(form, "Fias_Timeout_Edit")->AsInteger(), 50000);
  QTest::mouseClick(form.Btn_Ok, Qt::LeftButton);
  EXPECT_EQ(form.result(), int(QDialog::Accepted));
  EXPECT_EQ(Fias_Setting_Current(), before);
  for (int i = 0; i < Fias_Setting_Count; ++i) {
    const TFias_Setting_Control& c = Fias_Setting_Controls()[std::size_t(i)];
    EXPECT_EQ(Stored(c.Setting), QString::number(before[std::size_t(i)])) << c.Setting;
  }
}

TEST_F(FiasSettingsWindowTest, ATickedBoxAndATypedTimeOutAreSetAndStored) {
  TForm_Fias_Settings form;
  ASSERT_TRUE(testkit::Show_Active(&form));
  EXPECT_EQ(Edit(form, "Fias_Greeting_Timeout_Edit")->AsInteger(), 4000);  // the defaults
  QTest::mouseClick(Box(form, "Display_LA_Check"), Qt::LeftButton);
  TMyRxSpinEdit* packet = Edit(form, "Fias_Packet_Timeout_Edit");
  packet->setFocus();
  packet->selectAll();
  QTest::keyClicks(packet, QStringLiteral("2500"));
  QTest::mouseClick(form.Btn_Ok, Qt::LeftButton);
  EXPECT_TRUE(Settings.PMSSHOW_LA);
  EXPECT_EQ(Settings.FIAS_TIMEP, 2500);
  EXPECT_EQ(Stored("PMSSHOW_LA"), QStringLiteral("1"));
  EXPECT_EQ(Stored("FIAS_TIMEP"), QStringLiteral("2500"));
}

TEST_F(FiasSettingsWindowTest, EscapeAndCloseLeaveEverythingAsItWas) {
  for (bool by_key : {true, false}) {
    SCOPED_TRACE(by_key ? "Escape" : "[Esc] Close");
    TForm_Fias_Settings form;
    ASSERT_TRUE(testkit::Show_Active(&form));
    QTest::mouseClick(Box(form, "Send_LA_to_LA_Check"), Qt::LeftButton);
    if (by_key)
      Key_At(&form, Qt::Key_Escape);
    else
      QTest::mouseClick(form.Btn_Cancel, Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(Settings.PMSLALA);
    EXPECT_EQ(Stored("PMSLALA"), QString());
  }
}

TEST_F(FiasSettingsWindowTest, KoSettingsFollowsTheKoBoxAndOpensTheKoList) {
  for (bool ko : {false, true}) {
    Settings.PMS_KR_KO = ko;
    TForm_Fias_Settings form;
    EXPECT_EQ(form.KO_Settings_Btn->isEnabled(), ko);
  }
  Settings.PMS_KR_KO = false;
  TForm_Fias_Settings form;
  ASSERT_TRUE(testkit::Show_Active(&form));
  // The SI and WS boxes share the handler; only the KO box decides.
  QTest::mouseClick(Box(form, "FIAS_GI_NEED_WS_Field"), Qt::LeftButton);
  EXPECT_FALSE(form.KO_Settings_Btn->isEnabled());
  QTest::mouseClick(form.FIAS_Need_KO_Field, Qt::LeftButton);
  EXPECT_TRUE(form.KO_Settings_Btn->isEnabled());
  bool opened = false;
  modals_.On<TForm_KO_Data>([&](TForm_KO_Data& list) {
    opened = list.windowTitle() == QLatin1String("KO Data (Fias)");
    Key_At(&list, Qt::Key_Escape);
  });
  QTest::mouseClick(form.KO_Settings_Btn, Qt::LeftButton);
  EXPECT_TRUE(opened);
  EXPECT_TRUE(form.isVisible());  // the KO list's Escape closed only the list
  QTest::mouseClick(form.FIAS_Need_KO_Field, Qt::LeftButton);
  EXPECT_FALSE(form.KO_Settings_Btn->isEnabled());
}

TEST_F(FiasSettingsWindowTest, WithTheDatabaseLostSaveChangesNothing) {
  TForm_Fias_Settings form;
  ASSERT_TRUE(testkit::Show_Active(&form));
  QTest::mouseClick(Box(form, "Send_LA_to_LA_Check"), Qt::LeftButton);
  {
    TDatabase_Lost lost;
    QTest::mouseClick(form.Btn_Ok, Qt::LeftButton);
  }
  EXPECT_EQ(Messages(), QStringList{Lang_Table[2] + QLatin1Char('|') + Lang_Table[115] + QStringLiteral("|16")});
  EXPECT_TRUE(form.isVisible());
  EXPECT_FALSE(Settings.PMSLALA);
  EXPECT_EQ(Stored("PMSLALA"), QString());
}

TEST_F(FiasSettingsWindowTest, TheRunningLinkTakesATimeOutAtItsNextTickAndAFieldListWithItsNextGreeting) {
  TPms_Link_Harness pms;
  ASSERT_TRUE(pms.Start());
  ASSERT_TRUE(pms.Ready());
  const QString gi_fields = testkit::SimPms::field(pms.pms.received().filter(QStringLiteral("RIGI")).value(0), "FL");
  ASSERT_FALSE(gi_fields.isEmpty());
  EXPECT_FALSE(gi_fields.contains(QStringLiteral("G+")));
  pms.pms.clearReceived();
  // 6 s of silence are nothing to the default 69 s.
  pms.Tick(6000);
  EXPECT_EQ(pms.Received(1, 200), QStringList());

  {
    TForm_Fias_Settings form;
    ASSERT_TRUE(testkit::Show_Active(&form));
    TMyRxSpinEdit* alive = Edit(form, "Fias_Timeout_Edit");
    alive->setFocus();
    alive->selectAll();
    QTest::keyClicks(alive, QStringLiteral("5000"));
    QTest::mouseClick(Box(form, "SET_FIAS_NEED_G_PROFILE_Field_Check"), Qt::LeftButton);
    QTest::mouseClick(form.Btn_Ok, Qt::LeftButton);
  }
  // Saved, nothing goes to the PMS until the link next looks.
  EXPECT_EQ(pms.Received(1, 200), QStringList());
  pms.Tick(1000);
  const QStringList keep_alive = pms.Received(1);
  ASSERT_EQ(keep_alive.size(), 1);
  EXPECT_TRUE(keep_alive[0].startsWith(QLatin1String("LS|")));
  EXPECT_EQ(pms.State(), FIAS_STATE_wait_alive_answer_of_LS);
  // The PMS answers with LS: the greeting now asks for the profile field.
  ASSERT_TRUE(testkit::simWaitUntil([&] { return pms.State() == FIAS_STATE_READY; }, 5000));
  const QString new_gi_fields = testkit::SimPms::field(pms.pms.received().filter(QStringLiteral("RIGI")).value(0), "FL");
  EXPECT_TRUE(new_gi_fields.contains(QStringLiteral("G+"))) << new_gi_fields.toStdString();
}

}  // namespace
}  // namespace zento::pms_windows_test
