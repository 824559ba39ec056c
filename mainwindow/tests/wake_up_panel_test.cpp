// The wake-up panel: its rows (the calls of today in list order, chained times), what each
// 1596 kind changes, the hold counter and BTN_CLOCK, the language, and the grid and the
// station's side that follow it.
#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>

#include "components/my_label.h"
#include "components/my_string_grid.h"
#include "core/events/language.h"
#include "core/notices/wake_up.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_records.h"
#include "core/rooms/room_texts.h"
#include "mainwindow/station_wake_ups.h"
#include "mainwindow/wake_up_panel.h"
#include "mainwindow/wake_up_panel_logic.h"
#include "mainwindow/wake_up_removal.h"
#include "platform/date_time.h"
#include "platform/format_settings.h"
#include "platform/message_ids.h"
#include "testkit/fakes/message_recorder.h"
#include "testkit/widgets/qt_app_fixture.h"

namespace zento {
namespace {

constexpr double Panel_Second = 1.0 / Secs_Per_Day;
const TDateTime Panel_Today = Encode_Date(2024, 3, 14);  // a Thursday

class WakeUpPanelTest : public testkit::QtAppTest {
 protected:
  void SetUp() override {
    Reset_Global_Lists();
    Set_Language(LANG_ENGLISH);
    Set_Test_Now(Panel_Today + Encode_Time(6, 0, 0));
  }
  void TearDown() override {
    Reset_Global_Lists();
    Set_Language(LANG_ENGLISH);
    Reset_Test_Clock();
  }
  TWake_Up_Rec* Call(const QString& title, TDateTime when, bool daily, const QString& message) {
    TRoom* room = New_Room_Rec();
    room->AA = Rooms_List.Count() + 1;
    room->TITLE = title;
    Rooms_List.Add(room);
    return Add_Wake_Up_Call(room, when, daily, message);
  }
  // The three calls of the examples, sorted at 06:00 of today.
  void Three_Calls() {
    daily_ = Call(QStringLiteral("101"), Encode_Time(6, 30, 0), true, QStringLiteral("coffee"));
    today_ = Call(QStringLiteral("102"), Panel_Today + Encode_Time(7, 15, 0), false, QString());
    tomorrow_ = Call(QStringLiteral("103"), Panel_Today + 1 + Encode_Time(8, 0, 0), false, QStringLiteral("taxi"));
    Sort_Wake_Up_List();
  }
  static QStringList Texts(const TWake_Up_Row& row) { return QStringList(row.Cells.begin(), row.Cells.end()); }

  TWake_Up_Rec* daily_ = nullptr;
  TWake_Up_Rec* today_ = nullptr;
  TWake_Up_Rec* tomorrow_ = nullptr;
};

TEST_F(WakeUpPanelTest, TheRowsAreTodaysCallsInListOrderWithChainedTimesLeft) {
  Three_Calls();
  TWake_Up_Panel_Logic panel;
  panel.Setup_Wakeup_Panel(true, Panel_Today);
  EXPECT_EQ(panel.Caption(), u"Wake up");
  EXPECT_EQ(panel.Day_Label(), u"Thursday 14/3/2024");
  EXPECT_EQ(QStringList(panel.Header().begin(), panel.Header().end()),
            QStringList({" ", "Time", "STATUS", "Comments", "Time left"}));
  ASSERT_EQ(panel.Rows().size(), 2u) << "tomorrow's call is not today's";
  EXPECT_EQ(Texts(panel.Rows()[0]), QStringList({"101", "06:30", "Daily", "coffee", "00:30:00"}));
  EXPECT_EQ(Texts(panel.Rows()[1]), QStringList({"102", "07:15", "Thursday 14/3/2024", "", "+00:45:00"}));
  EXPECT_EQ(panel.Row_Call(1), daily_);
  EXPECT_EQ(panel.Row_Call(2), today_);

  // Greek, as the language switch rebuilds them
  Set_Language(LANG_GREEK);
  panel.Setup_Wakeup_Panel(true, Panel_Today);
  EXPECT_EQ(panel.Caption(), u"Αφυπνίσεις");
  EXPECT_EQ(panel.Header()[4], u"Σε πόση ώρα");
  EXPECT_EQ(panel.Rows()[0].Cells[2], u"Καθημερινά");
  EXPECT_TRUE(panel.Day_Label().startsWith(u"Πέμπτη")) << panel.Day_Label().toStdString();

  // no call today: one empty row
  Reset_Global_Lists();
  panel.Fill_Wakeup_Rows(Panel_Today);
  ASSERT_EQ(panel.Rows().size(), 1u);
  EXPECT_EQ(panel.Rows()[0].Entry, nullptr);
  EXPECT_EQ(panel.Row_Count(), 2);
}

TEST_F(WakeUpPanelTest, EachRefreshKindChangesWhatItNames) {
  Three_Calls();
  TWake_Up_Panel_Logic panel;
  int changes = 0;
  panel.On_Rows_Changed = [&] { ++changes; };
  panel.Setup_Wakeup_Panel(true, Panel_Today);

  // 1: the first row's message and time left, without the "+"
  daily_->SECS_LEFT = 59;
  daily_->MSG = QStringLiteral("tea");
  today_->MSG = QStringLiteral("not shown yet");
  changes = 0;
  EXPECT_TRUE(panel.Wakeup_Refresh(Wakeup_Refresh_Tick, Panel_Today));
  EXPECT_EQ(Texts(panel.Rows()[0]), QStringList({"101", "06:30", "Daily", "tea", "00:00:59"}));
  EXPECT_EQ(panel.Rows()[1].Cells[3], QString());
  EXPECT_EQ(changes, 1);

  // held (the panel hidden or rebuilding): nothing at all
  panel.Hold = 1;
  daily_->SECS_LEFT = 58;
  EXPECT_FALSE(panel.Wakeup_Refresh(Wakeup_Refresh_Tick, Panel_Today));
  EXPECT_FALSE(panel.Wakeup_Refresh(Wakeup_Refresh_Rebuild, Panel_Today));
  EXPECT_EQ(panel.Rows()[0].Cells[4], u"00:00:59");
  panel.Hold = 0;

  // 3 after the first call left the list (rung and freed): its row goes, the next one is
  // first, without its "+"
  ASSERT_TRUE(Remove_Room_Wake_Up(daily_->ROOM));
  EXPECT_TRUE(panel.Wakeup_Refresh(Wakeup_Refresh_Rang, Panel_Today));
  ASSERT_EQ(panel.Rows().size(), 1u);
  EXPECT_EQ(Texts(panel.Rows()[0]).mid(0, 4), QStringList({"102", "07:15", "Thursday 14/3/2024", "not shown yet"}))
      << Texts(panel.Rows()[0]).join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(panel.Rows()[0].Cells[4], Seconds_To_HMS_Str(today_->HOURS_LEFT * 3600 + today_->SECS_LEFT));

  // a tick that comes after the call of row 1 was removed reads nothing of it
  ASSERT_TRUE(Remove_Room_Wake_Up(today_->ROOM));
  changes = 0;
  EXPECT_TRUE(panel.Wakeup_Refresh(Wakeup_Refresh_Tick, Panel_Today));
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(panel.Row_Call(1), nullptr);
  // 3 with only one row left: the row is emptied
  EXPECT_TRUE(panel.Wakeup_Refresh(Wakeup_Refresh_Rang, Panel_Today));
  ASSERT_EQ(panel.Rows().size(), 1u);
  EXPECT_EQ(panel.Rows()[0].Entry, nullptr);
  EXPECT_EQ(Texts(panel.Rows()[0]), QStringList({"", "", "", "", ""}));

  // 2: built again from the list
  TWake_Up_Rec* again = Call(QStringLiteral("104"), Encode_Time(9, 0, 0), true, QStringLiteral("x"));
  Sort_Wake_Up_List(Panel_Today + Encode_Time(6, 0, 0));
  EXPECT_TRUE(panel.Wakeup_Refresh(Wakeup_Refresh_Rebuild, Panel_Today));
  ASSERT_EQ(panel.Rows().size(), 1u);
  EXPECT_EQ(panel.Row_Call(1), again);

  // 3 while row 1 still shows a listed call (the rows were built again meanwhile): it stays
  EXPECT_TRUE(panel.Wakeup_Refresh(Wakeup_Refresh_Rang, Panel_Today));
  EXPECT_EQ(panel.Row_Call(1), again);

  // 5: a new day, its texts and rows; tomorrow's call is today's now
  EXPECT_TRUE(panel.Wakeup_Refresh(Wakeup_Refresh_New_Day, Panel_Today + 1));
  EXPECT_EQ(panel.Day_Label(), u"Friday 15/3/2024");
  ASSERT_EQ(panel.Rows().size(), 2u);
  EXPECT_EQ(panel.Rows()[1].Cells[0], u"103");

  // being destroyed, or an unknown kind: nothing
  EXPECT_FALSE(panel.Wakeup_Refresh(4, Panel_Today));
  panel.Destroying = true;
  EXPECT_FALSE(panel.Wakeup_Refresh(Wakeup_Refresh_Rebuild, Panel_Today));
}

TEST_F(WakeUpPanelTest, TheClockButtonHoldsTheHiddenPanelAndShowingItRebuilds) {
  Three_Calls();
  QWidget work_area;
  testkit::MessageRecorder main_window;
  TStation_Wake_Ups_Calls calls;
  calls.Main_Window = main_window.handle();
  TStation_Wake_Ups wake_ups(&work_area, calls);
  wake_ups.Setup_Wakeup_Panel(true);
  work_area.show();
  TWake_Up_Panel* panel = wake_ups.Panel4();
  ASSERT_TRUE(panel->isVisible());
  TMyStringGrid* grid = panel->Wk_Grid1;
  EXPECT_EQ(grid->RowCount(), 3) << "the grid follows the rows (tomorrow's call left out)";

  wake_ups.BTN_CLOCKClick();
  EXPECT_FALSE(panel->isVisible());
  EXPECT_EQ(main_window.count(WM_WAKEUP_REFRESH), 0);
  // hidden: a changed list is not shown
  Call(QStringLiteral("105"), Encode_Time(23, 0, 0), true, QString());
  Sort_Wake_Up_List(Now());
  EXPECT_TRUE(wake_ups.Handle_Message(WM_WAKEUP_REFRESH, Wakeup_Refresh_Rebuild, 0));
  const int rows_hidden = grid->RowCount();

  wake_ups.BTN_CLOCKClick();
  EXPECT_TRUE(panel->isVisible());
  const QList<testkit::ReceivedMessage> posted = main_window.of(WM_WAKEUP_REFRESH);
  ASSERT_EQ(posted.size(), 1);
  EXPECT_EQ(posted[0].wParam, Wakeup_Refresh_Rebuild);
  wake_ups.Handle_Message(WM_WAKEUP_REFRESH, posted[0].wParam, 0);
  EXPECT_EQ(grid->RowCount(), rows_hidden + 1);

  // WM_TIMECHANGE: the day label for the date now
  panel->Wk_Day_Day_Label->clear();
  EXPECT_TRUE(wake_ups.Handle_Message(WM_TIMECHANGE, 0, 0));
  EXPECT_EQ(panel->Wk_Day_Day_Label->text(), Wake_Up_Day_Text(Date()));
  EXPECT_FALSE(wake_ups.Handle_Message(WM_WAKEUP_REFRESH + 1, 0, 0));
}

TEST_F(WakeUpPanelTest, AClickOnARowSelectsItAndNamesTheRoomOnlyWhileItsCallIsListed) {
  Three_Calls();
  QWidget work_area;
  QStringList clicks;
  TStation_Wake_Ups_Calls calls;
  calls.Hide_Room_Balloons = [&] { clicks << QStringLiteral("balloons"); };
  calls.Room_Row_Click = [&](TRoom* room, Qt::MouseButton button) {
    clicks << room->TITLE + (button == Qt::RightButton ? QStringLiteral(" right") : QStringLiteral(" left"));
  };
  TStation_Wake_Ups wake_ups(&work_area, calls);
  work_area.resize(700, 140);
  wake_ups.Panel4()->resize(700, TWake_Up_Panel::Panel_Height);
  wake_ups.Setup_Wakeup_Panel(true);
  work_area.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&work_area));
  TMyStringGrid* grid = wake_ups.Panel4()->Wk_Grid1;
  ASSERT_EQ(grid->Cells(0, 2), u"102");

  const QPoint second_row = grid->CellRect(0, 2).center();
  QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, second_row);
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(1, 1).center());
  EXPECT_EQ(clicks, QStringList({"balloons", "102 right", "balloons", "101 left"}));
  EXPECT_EQ(grid->Row(), 1);

  // the call of row 2 removed before the panel heard of it: the click names nobody
  ASSERT_TRUE(Remove_Room_Wake_Up(today_->ROOM));
  clicks.clear();
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, second_row);
  EXPECT_EQ(clicks, QStringList({"balloons"}));
}

}  // namespace
}  // namespace zento
