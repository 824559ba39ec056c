// The please-wait window (closed by the answer, by Cancel, or by itself after 5 seconds)
// and the main window's requests as TForm1 wires them: the questions through the message
// dialog, the answer messages 1616 and 1630 opening the windows, the please-wait box of
// an opening.
#include <gtest/gtest.h>

#include <QToolButton>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <functional>

#include "components/my_custom_list_box.h"
#include "components/my_label.h"
#include "components/rx_speed_button.h"
#include "core/events/language.h"
#include "platform/message_ids.h"
#include "testkit/fakes/fake_dialogs.h"
#include "testkit/fakes/fake_ws_room_windows.h"
#include "testkit/widgets/qt_app_fixture.h"
#include "workstation/room_records.h"
#include "core/frames/room_status_words.h"
#include "workstation/windows/ws_grids.h"
#include "workstation/dm1.h"
#include "workstation/windows/form1.h"
#include "workstation/windows/form_please_wait.h"
#include "workstation/windows/main_requests_windows.h"
#include "workstation/ws_language.h"
#include "workstation/ws_model.h"
#include "workstation/ws_options.h"
#include "workstation/ws_windows.h"

namespace zento::ws {
namespace {

// Makes at least one pass even with 0 ms. Deferred deletes are sent by hand because
// processEvents() called outside a running event loop leaves them waiting, and a form freed with
// deleteLater() would then still seem alive.
void Pump(int ms = 0) {
  QElapsedTimer clock;
  clock.start();
  do QApplication::processEvents(QEventLoop::AllEvents, 10);
  while (clock.elapsed() < ms);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class PleaseWaitTest : public testkit::QtAppTest {};

TEST_F(PleaseWaitTest, ItTakesItsSlotAndTheAnswerOrCancelClosesIt) {
  QWidget main;
  main.resize(800, 600);
  // A QPointer turns null when its widget is destroyed, so the checks for false below prove that
  // the form was freed and not just hidden.
  QPointer<TForm_Please_Wait> form = Show_Please_Wait(&main);
  ASSERT_TRUE(form);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->size(), QSize(174, 94));
  EXPECT_EQ(form->Label1->text(), QStringLiteral("Waiting for data"));
  EXPECT_EQ(form->Close_Btn->text(), QStringLiteral("Cancel"));
  // Fifty steps over the 5 seconds, which makes 100 ms a step.
  EXPECT_EQ(form->Bar1->maximum(), 50);
  EXPECT_EQ(Window_Of(WIN_PLEASE_WAIT), form->handle());

  // Posted to the window in the slot, so the box has to have registered its handle there to hear
  // the answer.
  PostMessage(Window_Of(WIN_PLEASE_WAIT), WM_SERVER_ANSWER, 0, 0);
  Pump();
  EXPECT_FALSE(form) << "the answer closes and frees it";
  EXPECT_FALSE(Window_Open(WIN_PLEASE_WAIT));

  form = Show_Please_Wait(&main);
  form->Close_Btn->click();
  Pump();
  EXPECT_FALSE(form);
  EXPECT_FALSE(Window_Open(WIN_PLEASE_WAIT));

  // a second opening replaces the first
  QPointer<TForm_Please_Wait> first = Show_Please_Wait(&main);
  // Opened while the first still stands. Closing the first must not clear the slot, which by then
  // belongs to the second; the handle check below would catch that.
  QPointer<TForm_Please_Wait> second = Show_Please_Wait(&main);
  Pump();
  EXPECT_FALSE(first);
  ASSERT_TRUE(second);
  EXPECT_EQ(Window_Of(WIN_PLEASE_WAIT), second->handle());
  // Closed by the test so that no box and no filled slot remain for the next one.
  second->close();
  Pump();
}

TEST_F(PleaseWaitTest, WithoutAnAnswerItClosesItselfAfterFiveSeconds) {
  TPlease_Wait_Bar bar;
  // The bar without its window: ticks 1 to 49 answer false, and the 50th answers true at position
  // 50.
  for (int tick = 1; tick < TPlease_Wait_Bar::Max; ++tick) ASSERT_FALSE(bar.Tick()) << tick;
  EXPECT_TRUE(bar.Tick());
  EXPECT_EQ(bar.Position(), 50);

  QWidget main;
  QElapsedTimer clock;
  // Started before the window is shown, so the measured time covers its whole life. The limit of 8
  // seconds in the loop ends the test if the box never closes.
  clock.start();
  QPointer<TForm_Please_Wait> form = Show_Please_Wait(&main);
  while (form && clock.elapsed() < 8000) Pump(20);
  EXPECT_FALSE(form);
  EXPECT_GE(clock.elapsed(), 4900);  // timers run late under load, never early
  EXPECT_FALSE(Window_Open(WIN_PLEASE_WAIT));
}

// Works without a station. The model is filled through Add_Room, and what TForm1 asks or opens is
// read back from the two fakes, which note their calls as text.
class MainRequestsWindowsTest : public testkit::QtAppTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.isValid());
    Reset_Server_Options();
    Reset_Dm1_Globals();
    // Drops a model left by an earlier test before a new, empty one is set up.
    Model_Done(true);
    Model_Init();
  }
  void TearDown() override { Model_Done(true); }
  // Brings a room in through Apply_Room_Record, the way a room record is applied, so the model
  // does its own decoding of word1. The default of 0 leaves every status bit clear.
  static void Add_Room(int32_t aa, int32_t number, uint32_t word1 = 0) {
    TSrv_Room image;
    image.AA = aa;
    image.ROOM_NAME = number;
    image.Status_Word1 = word1;
    image.Link = ROOM_LINK_CONNECTED;
    Apply_Room_Record(image);
  }

  QTemporaryDir folder_;
  // These stand in for the real dialogs as long as the fixture lives, so no question blocks the
  // test waiting for a user.
  testkit::ScopedFakeDialogs dialogs_;
  testkit::ScopedFakeWsRoomWindows windows_;
};

TEST_F(MainRequestsWindowsTest, TForm1AsksThroughTheDialogsAndOpensTheRoomOnTheAnswer) {
  TForm1 form(folder_.path() + QLatin1Char('/'));
  form.Update_User_Icon();  // the station's options without operators: both view rights on
  Add_Room(11, 101);
  Add_Room(12, 102);

  // out of order asks Yes/No with the question icon, No as default (not connected:
  // nothing goes out)
  dialogs_.fake.answer(6);
  form.Requests().On_Area_Released(0, AREA_OUT_OF_ORDER, 1);
  ASSERT_EQ(dialogs_.fake.messages().size(), 1);
  // The fake notes title, text and flags parted by bars. The title is empty here, and the flags
  // add up to 292: 4 for Yes/No, 32 for the question icon, 256 for the second button as default.
  EXPECT_EQ(dialogs_.fake.messages()[0],
            QStringLiteral("|Do you want to change \"Out Of Order\" Status?|%1").arg(4 | 32 | 256));

  // The argument is a row and not a room's AA: row 2 is the second room added, so the question has
  // to name 102.
  form.Requests().Delete_Room(2);
  ASSERT_EQ(dialogs_.fake.messages().size(), 2);
  EXPECT_TRUE(dialogs_.fake.messages()[1].startsWith(
      QStringLiteral("DELETE ROOM|Delete room num: 102 and it's log events. Are you sure?|")));

  // opening: the please-wait box, then 1616 closes it and opens the room window
  form.Requests().On_Right_Click(0, 2, 4, Qt::NoModifier);
  Pump();
  ASSERT_TRUE(Window_Open(WIN_PLEASE_WAIT));
  // The test plays the part of the dispatcher and posts 1616 twice: the box closes on its own
  // copy, and the main window opens the room on the other.
  PostMessage(Window_Of(WIN_PLEASE_WAIT), WM_SERVER_ANSWER, 0, 0);
  PostMessage(form.handle(), WM_SERVER_ANSWER, 0, 0);
  Pump();
  EXPECT_FALSE(Window_Open(WIN_PLEASE_WAIT));
  // Row 2 became the room with AA 12, and the 2 and 4 of the click come back as the last two
  // values. Comparing the whole list also shows that nothing else was opened.
  EXPECT_EQ(windows_.fake.calls(), QStringList{"Open_Room_Window(12, 0, 0, 2, 4)"});

  // 1630 with another value than 9 or 10 opens nothing
  PostMessage(form.handle(), WM_OPEN_DEVICE_WINDOW, 0, 3);
  Pump();
  // Still the one call from above, so the 3 added none.
  EXPECT_EQ(windows_.fake.calls().size(), 1);
}

TEST_F(MainRequestsWindowsTest, MoveToOtherRoomMovesTheSelectedRentalAndSoDoesCtrlWithARightClick) {
  TForm1 form(folder_.path() + QLatin1Char('/'));
  form.Update_User_Icon();
  // Sets just the rented bit of the first status word. Room 101 has a rental to move and 102,
  // added with 0, has none.
  Add_Room(11, 101, uint32_t{1} << status_word::W1_IS_RENTED);
  Add_Room(12, 102);
  // The grid has to take the rooms from the model before a row can be selected.
  form.Refresh_Grids(false);
  form.Grids->Grid1->SetRow(1);
  form.MoveToRoom_Item->click();
  EXPECT_EQ(windows_.fake.calls(), QStringList{"Open_Move_Customer(11, 0, 0, 1)"});
  // the item shown: Ctrl with the right button moves rather than opens
  windows_.fake.clear();
  form.show();
  form.Requests().On_Right_Click(0, 1, 0, Qt::ControlModifier);
  // The same call as from the menu item, and no Open_Room_Window beside it.
  EXPECT_EQ(windows_.fake.calls(), QStringList{"Open_Move_Customer(11, 0, 0, 1)"});
  // a vacant room is not moved
  windows_.fake.clear();
  // Row 2 is room 102, the one without the rented bit.
  form.Grids->Grid1->SetRow(2);
  form.MoveToRoom_Item->click();
  EXPECT_TRUE(windows_.fake.calls().isEmpty());
}

}  // namespace
}  // namespace zento::ws

namespace zento::ws {
namespace {

// Runs act on the modal window once it is open.
void On_Modal(const std::function<void(TForm_Sel_Bro_CS&)>& act) {
  // To be called before the window is opened, because the opening call blocks until the choice is
  // made. The timer then fires in the window's own loop. act is captured by copy, as On_Modal has
  // returned by that time.
  QTimer::singleShot(0, [act] {
    auto* form = dynamic_cast<TForm_Sel_Bro_CS*>(QApplication::activeModalWidget());
    if (!form) {
      ADD_FAILURE() << "the clean selection is not open";
      return;
    }
    act(*form);
  });
}

void Key(QWidget* at, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  // Delivered at once and straight to the widget, so the test does not depend on which window has
  // the focus. sendEvent() does not take the event over, so it can live on the stack.
  QApplication::sendEvent(at, &press);
}

// Takes the rooms, dialogs and model of the fixture above. The language is global too, so it goes
// back to English here even when a test stops early.
class CleanSelectionTest : public MainRequestsWindowsTest {
 protected:
  void TearDown() override {
    ws::Set_Language(LANG_ENGLISH);
    MainRequestsWindowsTest::TearDown();
  }
};

TEST_F(CleanSelectionTest, GermanTextsTheChoicesAndASecondOpeningStartsWithDirty) {
  QWidget owner;
  ws::Set_Language(LANG_GERMAN);
  On_Modal([](TForm_Sel_Bro_CS& form) {
    EXPECT_EQ(form.Label1->text(), QStringLiteral("Zimmerstatus"));
    EXPECT_EQ(form.Label2->text(), QStringLiteral("folgende Zimmer:"));
    ASSERT_EQ(form.L->count(), 3);
    EXPECT_EQ(form.L->item(0)->text(), QStringLiteral("1. Belegt"));
    EXPECT_EQ(form.L->item(1)->text(), QStringLiteral("2. Frei"));
    EXPECT_EQ(form.L->item(2)->text(), QStringLiteral("3. ALLE"));
    EXPECT_EQ(form.ComboBox1->itemText(0), QStringLiteral("Schmutzig"));
    EXPECT_EQ(form.ComboBox1->itemText(1), QStringLiteral("Sauber"));
    EXPECT_EQ(form.OkBtn->Caption(), QStringLiteral("Auswahl"));
    EXPECT_EQ(form.CancelBtn->Caption(), QStringLiteral("Abbruch"));
    form.L->SetItemIndex(2);
    form.ComboBox1->setCurrentIndex(1);
    form.OkBtn->click();
  });
  // The list gives its index plus 1 and "Sauber" adds 256: the third line makes 3, and 256 + 3 =
  // 259.
  EXPECT_EQ(Select_Clean_Rooms(&owner, QRect(10, 10, 40, 20)), 259);
  // again: "dirty" at first; Enter chooses
  On_Modal([](TForm_Sel_Bro_CS& form) {
    // The first run left this on 1, so the 0 shows that the choice is not carried over.
    EXPECT_EQ(form.ComboBox1->currentIndex(), 0);
    form.L->SetItemIndex(0);
    Key(form.L, Qt::Key_Return);
  });
  // First line with "Schmutzig": 0 + 1 and nothing added.
  EXPECT_EQ(Select_Clean_Rooms(&owner, QRect(10, 10, 40, 20)), 1);
  On_Modal([](TForm_Sel_Bro_CS& form) {
    form.ComboBox1->setCurrentIndex(1);
    Key(form.L, Qt::Key_Escape);
  });
  // Escape gives -1 whatever was picked; the "Sauber" set just before is dropped.
  EXPECT_EQ(Select_Clean_Rooms(&owner, QRect(10, 10, 40, 20)), -1);
}

TEST_F(CleanSelectionTest, TForm1LogsTheBulkOrderOfTheChoice) {
  TForm1 form(folder_.path() + QLatin1Char('/'));
  form.Update_User_Icon();  // the station's options without operators: both view rights on
  form.Show_Debug_Panel(true);
  On_Modal([](TForm_Sel_Bro_CS& dialog) {
    dialog.L->SetItemIndex(2);
    dialog.ComboBox1->setCurrentIndex(1);
    dialog.OkBtn->click();
  });
  // Blocks while the selection is open, so the action that answers it is queued above. The point
  // is given in screen coordinates.
  form.Requests().On_Title_Alt_Release(1, form.mapToGlobal(QPoint(300, 40)));
  // The logged c is hexadecimal: 0x103 is 259, the value that the third line with "clean" gives in
  // the test before.
  EXPECT_TRUE(form.Debug_List().Lines().join(QLatin1Char('\n')).contains(
      QStringLiteral("Στέλνω CMD_DIRTY με παραμέτρους c=103, b=080")));
  // Escape: no order
  const int lines = static_cast<int>(form.Debug_List().Lines().size());
  On_Modal([](TForm_Sel_Bro_CS& dialog) { Key(dialog.L, Qt::Key_Escape); });
  form.Requests().On_Title_Alt_Release(1, form.mapToGlobal(QPoint(300, 40)));
  EXPECT_EQ(form.Debug_List().Lines().size(), lines);
}

}  // namespace
}  // namespace zento::ws

