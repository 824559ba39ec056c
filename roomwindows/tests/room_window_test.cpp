// The room window driven as an operator does: what it shows of a room, the first sheet of
// a click, Save's checks, a check-in saved through the edit layer, a cancel that gives
// the outputs switched by hand their rules back, and the close for a workstation's change.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <cmath>

#include "components/date_edit.h"
#include "components/my_edit.h"
#include "components/rx_speed_button.h"
#include "components/time_edit.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_records.h"
#include "core/rooms/room_window_ref.h"
#include "core/settings.h"
#include "database/data_module.h"
#include "platform/date_time.h"
#include "platform/message_ids.h"
#include "platform/messages.h"
#include "roomwindows/form_a_room.h"
#include "wsserver/people_windows.h"
#include "roomwindows/form_copy_to.h"
#include "roomwindows/room_window_pictures.h"
#include "testkit/fakes/fake_data_module.h"
#include "testkit/fakes/fake_dialogs.h"
#include "testkit/fakes/message_recorder.h"
#include "testkit/widgets/qt_app_fixture.h"

namespace zento {
namespace {

// Fixture for the tests below: two rooms in Rooms_List, a recorder standing as the main window,
// and fakes for the database and the dialogs. Being members, these exist before SetUp runs and
// outlast TearDown, so the room window is freed while what it talks to is still there.
class RoomWindowTest : public testkit::QtAppTest {
 protected:
  void SetUp() override {
    Reset_Global_Lists();
    Reset_Settings();
    // Arrival and departure get different hours, 14 and 12, so a test can tell a mix-up of the
    // two.
    Settings.R_TIME = Encode_Time(14, 0, 0);
    Settings.L_TIME = Encode_Time(12, 0, 0);
    DB_INIT = true;
    setMainWindowHandle(main_window_.handle());
    room_ = Add_Room(1, 101);
    Add_Room(2, 102);
  }
  void TearDown() override {
    // The window goes before the lists, because it can still hold a pointer to the room it edits.
    Free_Room_Window();
    Free_Global_Lists();
    setMainWindowHandle(No_Window);
    DB_INIT = false;
    Reset_Settings();
  }
  // The key (aa) and the displayed number differ on purpose: messages and saves carry 1 where
  // RoomEdit shows 101.
  static TRoom* Add_Room(int32_t aa, int32_t number) {
    TRoom* room = New_Room_Rec();
    room->AA = aa;
    room->ROOM_NAME = number;
    room->TITLE = QString::number(number);
    Rooms_List.Add(room);
    return room;
  }
  // Fills the window directly instead of through Edit_Room, so the call returns at once and the
  // test itself presses the buttons. The form is not shown here; a test that checks its visibility
  // calls show() first.
  TForm_a_room& Open(TRoom* room, int column = 1, bool from_wake_up = false) {
    TForm_a_room& form = Room_Window();
    form.Prepare_Room_Editor();
    form.Fill_Room(room, from_wake_up, column);
    return form;
  }
  // Runs the event loop first so that posted messages have arrived, then lists the room changes as
  // decimal wParam, colon, hexadecimal lParam. A wParam of 1 with an lParam of 65537 reads
  // "1:10001".
  QStringList Room_Changes() {
    QCoreApplication::processEvents();
    QStringList out;
    for (const testkit::ReceivedMessage& m : main_window_.take())
      if (m.msg == WM_ROOM_CHANGED)
        out << QStringLiteral("%1:%2").arg(static_cast<int32_t>(m.wParam)).arg(static_cast<qulonglong>(m.lParam), 0, 16);
    return out;
  }

  testkit::MessageRecorder main_window_;
  testkit::ScopedFakeDataModule data_;
  testkit::ScopedFakeDialogs dialogs_;
  TRoom* room_ = nullptr;
};

TEST_F(RoomWindowTest, AnEmptyRoomShowsTodayAndTheSettingsTimes) {
  TForm_a_room& form = Open(room_);
  EXPECT_EQ(form.RoomEdit->text(), QStringLiteral("101"));
  EXPECT_EQ(form.RoomEdit->maxLength(), 4);
  EXPECT_EQ(form.RentDateEdit->Date(), QDate::currentDate());
  EXPECT_EQ(form.RentTimeEdit->ValueHour(), 14);
  EXPECT_EQ(form.LeaveDateEdit->Date(), QDate::currentDate().addDays(1));
  EXPECT_EQ(form.LeaveTimeEdit->ValueHour(), 12);
  // The form was never shown, so isVisible() would be false for both buttons; isVisibleTo() tells
  // which one would appear with it.
  EXPECT_TRUE(form.GI_Btn->isVisibleTo(&form));
  EXPECT_FALSE(form.GO_Btn->isVisibleTo(&form));
  // A family room takes up to eight digits, as it was when the window opened.
  TRoom* family = Add_Room(3, 12345678);
  // Set before Open, since filling the window picks the length limit: 4 for room 101 above, 8
  // here, just enough for 12345678.
  family->IS_VIRTUAL = true;
  TForm_a_room& virtual_form = Open(family);
  EXPECT_EQ(virtual_form.RoomEdit->maxLength(), 8);
  EXPECT_FALSE(virtual_form.TabControl1->isTabVisible(Tab_Wake_Up));
}

TEST_F(RoomWindowTest, TheWindowTakesItsBuiltInPictures) {
  TForm_a_room& form = Room_Window();
  EXPECT_EQ(form.Switch_On_Picture.size(), QSize(36, 18));
  EXPECT_EQ(form.Switch_Off_Picture.size(), QSize(36, 18));
  EXPECT_NE(form.Switch_On_Picture.toImage(), form.Switch_Off_Picture.toImage());
  ASSERT_EQ(Room_Window_Glyphs().Count(), 9);
  // QImage equality also compares the pixel format, which the trip through a pixmap can change, so
  // the expected picture is converted first.
  EXPECT_EQ(form.OkBtn->Glyph().toImage(), Room_Window_Glyphs().Image(Glyph_Save).convertToFormat(
                                               form.OkBtn->Glyph().toImage().format()));
  EXPECT_FALSE(form.CloseBtn->Glyph().isNull());
}

TEST_F(RoomWindowTest, TheClickedColumnAndTheWakeUpListChooseTheSheet) {
  Settings.MON_IO = true;
  EXPECT_EQ(Open(room_, 7).TabControl1->currentIndex(), Tab_Maintenance);
  TForm_a_room& io1 = Open(room_, 3);
  EXPECT_EQ(io1.TabControl1->currentIndex(), Tab_Automations);
  EXPECT_EQ(io1.IO_Panel->currentIndex(), 1);
  EXPECT_EQ(Open(room_, 1, true).TabControl1->currentIndex(), Tab_Wake_Up);
  // Column 1 again, now without the wake-up flag: the sheet forced by the previous opening must
  // not stick.
  EXPECT_EQ(Open(room_, 1).TabControl1->currentIndex(), Tab_Facilities);
}

TEST_F(RoomWindowTest, SaveRefusesAnotherRoomsNumberAndAStoppedDatabase) {
  TForm_a_room& form = Open(room_);
  form.show();
  // 102 is the number of the second room from SetUp, so saving room 101 under it has to be
  // refused.
  form.RoomEdit->setText(QStringLiteral("102"));
  form.OkBtnClick();
  EXPECT_TRUE(form.isVisible());
  ASSERT_EQ(dialogs_.fake.messages().size(), 1);
  EXPECT_TRUE(dialogs_.fake.messages()[0].contains(QStringLiteral("This number already exists.")));
  EXPECT_EQ(form.focusWidget(), form.RoomEdit);
  DB_INIT = false;
  // Its own number is put back so that only the stopped database can refuse this save. The dialog
  // fake keeps the first message, hence two in all and the new one at index 1.
  form.RoomEdit->setText(QStringLiteral("101"));
  form.OkBtnClick();
  EXPECT_TRUE(form.isVisible());
  ASSERT_EQ(dialogs_.fake.messages().size(), 2);
  EXPECT_TRUE(dialogs_.fake.messages()[1].contains(QStringLiteral("Database connection lost.\rPlease try later.")));
  form.CloseBtnClick();
}

TEST_F(RoomWindowTest, ACheckInIsAppliedSavedAndAnnounced) {
  // Edit_Room returns only when the window closes, so the operator's part is queued beforehand and
  // runs inside its event loop.
  QTimer::singleShot(0, [] {
    TForm_a_room& form = Room_Window();
    form.CustomerEdit->setText(QStringLiteral("  Maria  "));
    form.OkBtnClick();
  });
  EXPECT_TRUE(Edit_Room(nullptr, QRect(), room_, false, 1));
  EXPECT_TRUE(room_->IS_RENTED);
  // The blanks typed around the name are gone, both in the room and in the event saved below.
  EXPECT_EQ(room_->CUSTOMER_NAME, QStringLiteral("Maria"));
  EXPECT_TRUE(data_.fake.calls().contains(QStringLiteral("Save_Room(1)")));
  EXPECT_EQ(data_.fake.saved_events, QStringList{QStringLiteral("1:1:Maria")});
  EXPECT_TRUE(Room_Changes().contains(QStringLiteral("1:10001")));
  // Once closed, the window is no longer announced to others and has let go of the room.
  EXPECT_EQ(Room_Window_Ref().HANDLE, No_Window);
  EXPECT_EQ(Room_Window().EditedRoom(), nullptr);
}

TEST_F(RoomWindowTest, ACancelGivesTheOutputsTheirRulesBack) {
  room_->IO[2].IO_KIND = 5;
  QTimer::singleShot(0, [this] {
    // The rule was 5 when Edit_Room began and is 0 now; the cancel must bring back 5, and the
    // typed name must not reach the room.
    room_->IO[2].IO_KIND = 0;  // switched by hand meanwhile
    Room_Window().CustomerEdit->setText(QStringLiteral("Nobody"));
    Room_Window().CloseBtnClick();
  });
  EXPECT_FALSE(Edit_Room(nullptr, QRect(), room_, false, 1));
  EXPECT_EQ(room_->IO[2].IO_KIND, 5);
  EXPECT_FALSE(room_->IS_RENTED);
  // A cancel makes no database call at all, not even for the restored rule.
  EXPECT_TRUE(data_.fake.calls().isEmpty());
}

TEST_F(RoomWindowTest, AWorkstationsChangeClosesTheWindowWithoutApplying) {
  room_->IO[2].IO_KIND = 5;
  bool covered = false;
  bool other_room_ignored = false;
  bool picker_closed = false;
  TCopy_To_Values floor;
  floor.Mode = Copy_Floor;
  TForm_Copy_To picker(floor, room_);
  testkit::MessageRecorder pms_customers;  // the PMS customers window of the room
  PMS_Customers_Window_Handle = pms_customers.handle();
  QList<uintptr_t> told_after_other_room;
  QTimer::singleShot(0, [&] {
    TForm_a_room& form = Room_Window();
    picker.show();  // an open picker of the window
    EXPECT_EQ(Room_Window_Ref().ROOM_AA, 1);
    // SendMessage returns after the window has handled the message, so its effect can be checked
    // on the next line. The wParam is the room's key: 2 must leave this window alone, 1 below
    // closes it.
    SendMessage(form.handle(), WM_NET_SYNC, 2, 0);  // another room: nothing
    other_room_ignored = !form.PROTEL_STOP_PANEL->isVisible() && !form.ClosedBySync();
    // Lets anything wrongly passed on to the customers window arrive before it is counted.
    QCoreApplication::processEvents();
    for (const testkit::ReceivedMessage& m : pms_customers.of(WM_NET_SYNC)) told_after_other_room << m.wParam;
    room_->IO[2].IO_KIND = 0;  // the workstation's value
    SendMessage(form.handle(), WM_NET_SYNC, 1, 0);
    covered = form.PROTEL_STOP_PANEL->isVisible();
    // Looks at the picker after 100 ms, while Edit_Room is still waiting with the covering panel
    // up.
    QTimer::singleShot(100, [&] { picker_closed = !picker.isVisible(); });
  });
  QElapsedTimer elapsed;
  elapsed.start();
  EXPECT_FALSE(Edit_Room(nullptr, QRect(), room_, false, 1));
  EXPECT_TRUE(other_room_ignored);
  EXPECT_TRUE(covered);
  EXPECT_TRUE(picker_closed);
  // The panel stays readable for a while before the window closes, so the whole call takes at
  // least 900 ms.
  EXPECT_GE(elapsed.elapsed(), 900);
  EXPECT_TRUE(Room_Window().ClosedBySync());
  // Unlike a cancel, this close keeps the 0 that came from the workstation; restoring the old 5
  // would undo its change.
  EXPECT_EQ(room_->IO[2].IO_KIND, 0);
  EXPECT_EQ(Room_Window_Ref().HANDLE, No_Window);
  // The PMS customers window hears the room's change (and only that one) to close itself.
  EXPECT_TRUE(told_after_other_room.isEmpty());
  const QList<testkit::ReceivedMessage> told = pms_customers.of(WM_NET_SYNC);
  ASSERT_EQ(told.size(), 1);
  EXPECT_EQ(told[0].wParam, 1u);
  // The recorder is local to this test, so the global handle must not go on naming it.
  PMS_Customers_Window_Handle = No_Window;
}

}  // namespace
}  // namespace zento
