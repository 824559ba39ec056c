// The please-wait window (closed by the answer, by Cancel, or by itself after 5 seconds)
// and the main window's requests as TForm1 wires them: the questions through the message
// dialog, the answer messages 1616 and 1630 opening the windows, the please-wait box of
// an opening.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>

#include "platform/message_ids.h"
#include "testkit/fakes/fake_dialogs.h"
#include "testkit/fakes/fake_ws_room_windows.h"
#include "testkit/widgets/qt_app_fixture.h"
#include "workstation/room_records.h"
#include "workstation/windows/form1.h"
#include "workstation/windows/form_please_wait.h"
#include "workstation/ws_model.h"
#include "workstation/ws_options.h"
#include "workstation/ws_windows.h"

namespace zento::ws {
namespace {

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
  QPointer<TForm_Please_Wait> form = Show_Please_Wait(&main);
  ASSERT_TRUE(form);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->size(), QSize(174, 94));
  EXPECT_EQ(form->Label1->text(), QStringLiteral("Waiting for data"));
  EXPECT_EQ(form->Close_Btn->text(), QStringLiteral("Cancel"));
  EXPECT_EQ(form->Bar1->maximum(), 50);
  EXPECT_EQ(Window_Of(WIN_PLEASE_WAIT), form->handle());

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
  QPointer<TForm_Please_Wait> second = Show_Please_Wait(&main);
  Pump();
  EXPECT_FALSE(first);
  ASSERT_TRUE(second);
  EXPECT_EQ(Window_Of(WIN_PLEASE_WAIT), second->handle());
  second->close();
  Pump();
}

TEST_F(PleaseWaitTest, WithoutAnAnswerItClosesItselfAfterFiveSeconds) {
  TPlease_Wait_Bar bar;
  for (int tick = 1; tick < TPlease_Wait_Bar::Max; ++tick) ASSERT_FALSE(bar.Tick()) << tick;
  EXPECT_TRUE(bar.Tick());
  EXPECT_EQ(bar.Position(), 50);

  QWidget main;
  QElapsedTimer clock;
  clock.start();
  QPointer<TForm_Please_Wait> form = Show_Please_Wait(&main);
  while (form && clock.elapsed() < 8000) Pump(20);
  EXPECT_FALSE(form);
  EXPECT_GE(clock.elapsed(), 4900);  // timers run late under load, never early
  EXPECT_FALSE(Window_Open(WIN_PLEASE_WAIT));
}

class MainRequestsWindowsTest : public testkit::QtAppTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.isValid());
    Reset_Server_Options();
    Model_Done(true);
    Model_Init();
  }
  void TearDown() override { Model_Done(true); }
  static void Add_Room(int32_t aa, int32_t number, uint32_t word1 = 0) {
    TSrv_Room image;
    image.AA = aa;
    image.ROOM_NAME = number;
    image.Status_Word1 = word1;
    image.Link = ROOM_LINK_CONNECTED;
    Apply_Room_Record(image);
  }

  QTemporaryDir folder_;
  testkit::ScopedFakeDialogs dialogs_;
  testkit::ScopedFakeWsRoomWindows windows_;
};

TEST_F(MainRequestsWindowsTest, TForm1AsksThroughTheDialogsAndOpensTheRoomOnTheAnswer) {
  TForm1 form(folder_.path() + QLatin1Char('/'));
  Add_Room(11, 101);
  Add_Room(12, 102);

  // out of order asks Yes/No with the question icon, No as default (not connected:
  // nothing goes out)
  dialogs_.fake.answer(6);
  form.Requests().On_Area_Released(0, AREA_OUT_OF_ORDER, 1);
  ASSERT_EQ(dialogs_.fake.messages().size(), 1);
  EXPECT_EQ(dialogs_.fake.messages()[0],
            QStringLiteral("|Do you want to change \"Out Of Order\" Status?|%1").arg(4 | 32 | 256));

  form.Requests().Delete_Room(2);
  ASSERT_EQ(dialogs_.fake.messages().size(), 2);
  EXPECT_TRUE(dialogs_.fake.messages()[1].startsWith(
      QStringLiteral("DELETE ROOM|Delete room num: 102 and it's log events. Are you sure?|")));

  // opening: the please-wait box, then 1616 closes it and opens the room window
  form.Requests().On_Right_Click(0, 2, 4, Qt::NoModifier);
  Pump();
  ASSERT_TRUE(Window_Open(WIN_PLEASE_WAIT));
  PostMessage(Window_Of(WIN_PLEASE_WAIT), WM_SERVER_ANSWER, 0, 0);
  PostMessage(form.handle(), WM_SERVER_ANSWER, 0, 0);
  Pump();
  EXPECT_FALSE(Window_Open(WIN_PLEASE_WAIT));
  EXPECT_EQ(windows_.fake.calls(), QStringList{"Open_Room_Window(12, 0, 0, 2, 4)"});

  // 1630 with another value than 9 or 10 opens nothing
  PostMessage(form.handle(), WM_OPEN_DEVICE_WINDOW, 0, 3);
  Pump();
  EXPECT_EQ(windows_.fake.calls().size(), 1);
}

}  // namespace
}  // namespace zento::ws
