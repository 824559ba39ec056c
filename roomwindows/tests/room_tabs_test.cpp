// The room window's Room data, Other and Wake up tabs: the rules' tables, the temperature
// offset hidden for a virtual room, the wake-up call's fill and "Daily", the entry
// message's clear and the high-temperature alarm's controls.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDateTime>
#include <QApplication>
#include <QImage>
#include <QFrame>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>

#include "components/date_edit.h"
#include "components/my_label.h"
#include "components/my_memo.h"
#include "components/my_rx_spin_edit.h"
#include "components/rx_speed_button.h"
#include "components/time_edit.h"
#include "core/keys/fac_flags.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_records.h"
#include "core/settings.h"
#include "roomwindows/form_a_room.h"
#include "roomwindows/room_editor_rules.h"
#include "roomwindows/room_tabs_rules.h"
#include "testkit/fakes/fake_dialogs.h"
#include "testkit/widgets/qt_app_fixture.h"

namespace zento {
namespace {

// Tests tabs of the room window, first through plain rule functions and then on the form itself.
// The form tests start from one room, 101, in the global list; Open prepares and fills the window
// from it, after which a test clicks, types or switches tabs and reads the controls. Nothing is
// saved, so results come from the widgets or from Values(). Where a test changes the room or
// Settings with the window already filled, it runs the prepare and fill steps again before
// checking the effect.
TEST(RoomTabsRules, Tables) {
  // With no flag set the result is 4, the same as for the fourth flag alone; the first alone gives
  // 1 and the third alone 3.
  EXPECT_EQ(Copy_Category_Of({false, false, false, false}), 4);
  EXPECT_EQ(Copy_Category_Of({false, false, false, true}), 4);
  EXPECT_EQ(Copy_Category_Of({true, false, false, false}), 1);
  EXPECT_EQ(Copy_Category_Of({false, false, true, false}), 3);
  EXPECT_TRUE(Temp_Offset_Shown(Tab_Other, Tab_Other, false));
  EXPECT_FALSE(Temp_Offset_Shown(Tab_Other, Tab_Other, true));
  EXPECT_FALSE(Temp_Offset_Shown(Tab_Room_Data, Tab_Other, false));
  // The fill needs all of these at once: wake-up ticked, not daily, no date yet and a time of
  // 0:00. The four lines below break one condition each, so a date or time already entered is not
  // overwritten.
  EXPECT_TRUE(Wakeup_Fills_Now(true, false, true, 0, 0));
  EXPECT_FALSE(Wakeup_Fills_Now(true, true, true, 0, 0));    // daily
  EXPECT_FALSE(Wakeup_Fills_Now(true, false, false, 0, 0));  // a date
  EXPECT_FALSE(Wakeup_Fills_Now(true, false, true, 7, 0));   // a time
  EXPECT_FALSE(Wakeup_Fills_Now(false, false, true, 0, 0));
  const QDate today(2026, 12, 18);
  EXPECT_EQ(Wakeup_Min_Date(true, today), today);
  EXPECT_FALSE(Wakeup_Min_Date(false, today).has_value());
}

class RoomTabsTest : public testkit::QtAppTest {
 protected:
  void SetUp() override {
    Reset_Global_Lists();
    Reset_Settings();
    room_ = New_Room_Rec();
    room_->AA = 1;
    room_->ROOM_NAME = 101;
    room_->TITLE = QStringLiteral("101");
    Rooms_List.Add(room_);
  }
  void TearDown() override {
    Free_Room_Window();
    Free_Global_Lists();
    Reset_Settings();
  }
  TForm_a_room& Open() {
    TForm_a_room& form = Room_Window();
    form.Prepare_Room_Editor();
    form.Fill_Room(room_, false, 1);
    return form;
  }
  testkit::ScopedFakeDialogs dialogs_;
  TRoom* room_ = nullptr;
};

TEST_F(RoomTabsTest, TheOffsetShowsOnOtherOfARealRoomOnly) {
  // The form is not shown in this test, so isVisible() would be false for any of its controls;
  // isHidden() reads the control's own flag instead.
  TForm_a_room& form = Open();
  form.TabControl1->setCurrentIndex(Tab_Other);
  EXPECT_FALSE(form.Temp_Edit->isHidden());
  EXPECT_FALSE(form.Copy4_To_Btn->isHidden());
  form.TabControl1->setCurrentIndex(Tab_Room_Data);
  EXPECT_TRUE(form.Temp_Edit->isHidden());
  room_->IS_VIRTUAL = true;
  form.Prepare_Room_Editor();
  form.Fill_Room(room_, false, 1);
  form.TabControl1->setCurrentIndex(Tab_Other);
  EXPECT_TRUE(form.Temp_Edit->isHidden());
  EXPECT_TRUE(form.Label8->isHidden());
  EXPECT_TRUE(form.Copy4_To_Btn->isHidden());
  EXPECT_FALSE(form.TabControl1->isTabVisible(Tab_Room_Data));
}

TEST_F(RoomTabsTest, WakeUpEnableFillsTodayAndNowUnlessDaily) {
  TForm_a_room& form = Open();
  EXPECT_FALSE(form.DateEdit1->isEnabled());
  form.MyCheckBox1->click();
  EXPECT_TRUE(form.DateEdit1->isEnabled());
  EXPECT_TRUE(form.MyCheckBox2->isEnabled());
  EXPECT_EQ(form.DateEdit1->Date(), QDate::currentDate());
  EXPECT_EQ(form.DateEdit1->MinDate, QDate::currentDate());
  const QTime now = QTime::currentTime();
  // Compared in minutes of the day with one minute of slack, because the clock may move on between
  // the fill and the check: 10:59 is 659 and 11:00 is 660.
  EXPECT_LE(std::abs(form.TimeEdit1->ValueHour() * 60 + form.TimeEdit1->ValueMin() - (now.hour() * 60 + now.minute())), 1);

  // With "Daily" the date hides, has no earliest day, and ticking again leaves it empty.
  form.MyCheckBox1->click();
  // Date and time are emptied by hand to restore the state in which a tick would fill them.
  // Otherwise the values from the first tick would block the fill, and the check of Daily would
  // prove nothing.
  form.DateEdit1->SetDate(QDate());
  form.TimeEdit1->SetValueHour(0);
  form.TimeEdit1->SetValueMin(0);
  // click() does nothing on a disabled box, so Daily is enabled first; it is being ticked while
  // wake-up itself is off.
  form.MyCheckBox2->setEnabled(true);
  form.MyCheckBox2->click();
  EXPECT_TRUE(form.DateEdit1->isHidden());
  EXPECT_FALSE(form.DateEdit1->MinDate.isValid());
  form.MyCheckBox1->click();
  EXPECT_FALSE(form.DateEdit1->Date().isValid());
  EXPECT_EQ(form.TimeEdit1->ValueHour(), 0);
}

TEST_F(RoomTabsTest, EnterOnWakeupEnableMovesToDailyWhenTicked) {
  TForm_a_room& form = Open();
  form.TabControl1->setCurrentIndex(Tab_Wake_Up);
  form.show();
  form.activateWindow();
  // Keyboard focus is given only in the active window, so the test stops here if the platform does
  // not activate it.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  form.MyCheckBox1->setFocus();
  QTest::keyClick(form.MyCheckBox1, Qt::Key_Return);  // unticked: it stays
  EXPECT_EQ(QApplication::focusWidget(), form.MyCheckBox1);
  form.MyCheckBox1->click();
  form.MyCheckBox1->setFocus();
  QTest::keyClick(form.MyCheckBox1, Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), form.MyCheckBox2);
  form.hide();
}

TEST_F(RoomTabsTest, TheSuitePartnerHugsItsNumberWithTheButtonLeftOfIt) {
  TRoom* twin = New_Room_Rec();
  twin->AA = 2;
  twin->ROOM_NAME = 10234;
  twin->TITLE = QStringLiteral("10234");
  Rooms_List.Add(twin);
  // Facility flags count from 1: flag n is bit n - 1 of FAC1 and entry n - 1 of Facility_Checks.
  // The link is set on the edited room only, which is enough for the window to show its partner.
  room_->FAC1() |= 1 << (Twin_Room_Flag - 1);
  room_->TWIN = twin;
  room_->TWIN_AA = twin->AA;
  TForm_a_room& form = Open();
  form.TabControl1->setCurrentIndex(Tab_Room_Data);
  QCheckBox* suite = form.Facility_Checks[Twin_Room_Flag - 1];
  // Both texts are measured because the frame follows the label's width. A label 40 pixels wide
  // needs a frame of 60, with 10 on each side, and the button ends 4 pixels before the frame, so
  // button and frame must be placed again when the text changes to the shorter "--".
  for (bool ticked : {true, false}) {
    suite->setChecked(ticked);
    SCOPED_TRACE(ticked ? "ticked" : "unticked");
    EXPECT_EQ(form.Label43->text(), ticked ? QStringLiteral("10234") : QStringLiteral("--"));
    EXPECT_EQ(form.Bevel16->width(), form.Label43->width() + 20);
    EXPECT_EQ(form.Label43->x(), form.Bevel16->x() + 10);
    EXPECT_EQ(form.Label43->y() + form.Label43->height() / 2, form.Bevel16->y() + form.Bevel16->height() / 2);
    EXPECT_EQ(form.DropDownBtn->x() + form.DropDownBtn->width() + 4, form.Bevel16->x());
    EXPECT_EQ(form.DropDownBtn->isEnabled(), ticked);
  }
}

TEST_F(RoomTabsTest, APictureTogglesItsCheckOrChecksItsRadio) {
  TForm_a_room& form = Open();
  form.TabControl1->setCurrentIndex(Tab_Room_Data);
  form.show();
  const auto picture = [&](const char* name) {
    QWidget* found = form.findChild<QWidget*>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  };
  QCheckBox* double_bed = form.Facility_Checks[7];
  // Ties index 7 to the double bed by object name, so a changed order of Facility_Checks stops the
  // test here instead of checking the wrong box.
  ASSERT_EQ(double_bed->objectName(), QStringLiteral("DoubleBed"));
  const bool before = double_bed->isChecked();
  QTest::mouseClick(picture("Double_Bed_Image"), Qt::LeftButton);
  EXPECT_NE(double_bed->isChecked(), before);
  QTest::mouseDClick(picture("Double_Bed_Image"), Qt::LeftButton);  // a second click
  EXPECT_EQ(double_bed->isChecked(), before);
  QTest::mouseClick(picture("Double_Bed_Image"), Qt::RightButton);
  EXPECT_EQ(double_bed->isChecked(), before);
  const bool access = form.AmeaAccess->isChecked();
  QTest::mouseClick(picture("amea_Image"), Qt::LeftButton);
  EXPECT_NE(form.AmeaAccess->isChecked(), access);
  QTest::mouseClick(picture("Triklino_Img"), Qt::LeftButton);
  EXPECT_TRUE(form.Capacity_Radios[2]->isChecked());
  QTest::mouseClick(picture("Triklino_Img"), Qt::LeftButton);  // a radio stays checked
  EXPECT_TRUE(form.Capacity_Radios[2]->isChecked());
  // A check the window locked does not follow its picture.
  form.Facility_Checks[0]->setEnabled(false);
  const bool kitchen = form.Facility_Checks[0]->isChecked();
  QTest::mouseClick(picture("kitchen_Image"), Qt::LeftButton);
  EXPECT_EQ(form.Facility_Checks[0]->isChecked(), kitchen);
  form.hide();
}

TEST_F(RoomTabsTest, TheTabBarShowsTheActiveTabBlueOnTheWindowsLilac) {
  TForm_a_room& form = Open();
  form.TabControl1->setCurrentIndex(Tab_Other);
  form.show();
  const QImage bar = form.TabControl1->grab().toImage();
  // Samples one pixel 3 in and 3 down from the tab's corner, to read its fill rather than its
  // edge. tabRect and the grabbed picture both start at the bar's own corner, so no shift is
  // needed.
  const auto inside = [&](int tab) { return bar.pixelColor(form.TabControl1->tabRect(tab).topLeft() + QPoint(3, 3)); };
  EXPECT_EQ(inside(Tab_Other), QColor(0, 128, 255));
  EXPECT_EQ(inside(Tab_Facilities), QColor(207, 202, 232));
  EXPECT_EQ(inside(Tab_Maintenance), QColor(207, 202, 232));
  form.hide();
}

TEST_F(RoomTabsTest, EntryMessageClearAndTheAlarmControls) {
  TForm_a_room& form = Open();
  form.In_Msg_Memo->SetText(QStringLiteral("Welcome"));
  form.Label31Click();
  EXPECT_TRUE(form.In_Msg_Memo->toPlainText().isEmpty());
  // Set off first and then on, so the spin is checked in both states whatever the room was loaded
  // with.
  form.Zesto_Alarm_Check->setChecked(false);
  EXPECT_FALSE(form.Zesto_Alarm_Spin->isEnabled());
  EXPECT_FALSE(form.Label39->isEnabled());
  form.Zesto_Alarm_Check->setChecked(true);
  EXPECT_TRUE(form.Zesto_Alarm_Spin->isEnabled());
}

TEST_F(RoomTabsTest, ThePmsFlagsCopyShowsWithThePmsLink) {
  TForm_a_room& form = Open();
  EXPECT_TRUE(form.Copy3_To_Btn->isHidden());
  EXPECT_FALSE(form.Copy2_To_Btn->isHidden());
  // Reset_Settings left the link off for the first opening, which is why the button was hidden; it
  // is looked at again after a second prepare and fill.
  Settings.PROT_SYNC = true;
  form.Prepare_Room_Editor();
  form.Fill_Room(room_, false, 1);
  EXPECT_FALSE(form.Copy3_To_Btn->isHidden());
}

TEST_F(RoomTabsTest, AFamilyLeaderCannotLeaveVirtual) {
  TRoom* member = New_Room_Rec();
  member->AA = 2;
  member->ROOM_NAME = 102;
  member->TITLE = QStringLiteral("102");
  Rooms_List.Add(member);
  room_->IS_VIRTUAL = true;
  // Only the leader's side of the link is set now; the member's FAMILY_PARENT follows further
  // down. While it has members the room must stay virtual, so the check is ticked and locked.
  room_->FAMILY_MEMBERS = std::make_unique<QList<TRoom*>>(QList<TRoom*>{member});
  TForm_a_room& form = Open();
  EXPECT_TRUE(form.Virtual_Check->isChecked());
  EXPECT_FALSE(form.Virtual_Check->isEnabled());
  EXPECT_FALSE(form.Family_Panel1->isHidden());
  EXPECT_TRUE(form.Family_Check->isChecked());
  EXPECT_EQ(form.Family_Rooms_Label->text(), QStringLiteral("102"));
  EXPECT_TRUE(form.Select_Family_Rooms_Btn->isEnabled());
  EXPECT_TRUE(form.Family_Leader_Room_Label->isHidden());
  // Unticked: no members, and the room may leave virtual.
  form.Family_Check->click();
  EXPECT_EQ(form.Family_Rooms_Label->text(), QStringLiteral("--"));
  EXPECT_TRUE(form.Virtual_Check->isEnabled());
  // Read from the form: the room's own FAMILY_MEMBERS still holds 102, as nothing was saved.
  EXPECT_TRUE(form.Values().Family.isEmpty());

  // The member shows its leader.
  member->FAMILY_PARENT = room_;
  form.Prepare_Room_Editor();
  form.Fill_Room(member, false, 1);
  EXPECT_FALSE(form.Family_Panel1->isHidden());
  EXPECT_TRUE(form.Family_Check->isHidden());
  EXPECT_FALSE(form.Family_Leader_Room_Label->isHidden());
  EXPECT_TRUE(form.Family_Leader_Room_Label->text().endsWith(QStringLiteral("<b>101")));
  // The links are taken apart before TearDown frees the rooms, so neither record refers to the
  // other by then.
  member->FAMILY_PARENT = nullptr;
  room_->FAMILY_MEMBERS.reset();
}

TEST_F(RoomTabsTest, AVirtualTickShowsTheFamilyPanel) {
  TForm_a_room& form = Open();
  EXPECT_TRUE(form.Family_Panel1->isHidden());
  form.Virtual_Check->click();
  EXPECT_FALSE(form.Family_Panel1->isHidden());
  EXPECT_FALSE(form.Family_Check->isHidden());
  EXPECT_FALSE(form.Family_Check->isChecked());
  // Ticking Virtual offers the family choice but does not make it: with Family_Check still clear,
  // the button for choosing members stays locked.
  EXPECT_FALSE(form.Select_Family_Rooms_Btn->isEnabled());
}

}  // namespace
}  // namespace zento
