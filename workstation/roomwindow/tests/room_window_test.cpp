// The room window driven by clicks offscreen: what it opens on, what Save sends or
// refuses, and the sync and close messages that end it.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>
#include <QImage>
#include <QPalette>

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "components/date_edit.h"
#include "components/my_check_box.h"
#include "components/my_edit.h"
#include "components/my_jv_ht_label.h"
#include "components/rx_switch.h"
#include "roomwindows/room_outputs_rules.h"
#include "platform/message_ids.h"
#include "platform/messages.h"
#include "testkit/fakes/fake_dialogs.h"
#include "testkit/fakes/message_recorder.h"
#include "testkit/widgets/qt_app_fixture.h"
#include "workstation/room_records.h"
#include "workstation/roomwindow/form_a_room_cs.h"
#include "workstation/roomwindow/form_a_room_cs_outputs.h"
#include "workstation/ws_links.h"
#include "workstation/ws_model.h"
#include "workstation/ws_options.h"
#include "workstation/ws_windows.h"
#include "wsserver/wire/request_decoders.h"

using namespace zento;
using namespace zento::ws;

namespace {

// Drives the complete room window through its widgets and window messages, with recorders in place
// of everything it talks to. A round is Prepare with a room and the clicked column, show where
// clicks or focus need it, the actions, and Finish before the next Prepare. Requests land in
// sent_, room commands in commands_ and message boxes in dialogs_. Save works in two steps: the
// click checks the values and closes the dialog, and Send_Save then sends the parts. The fixture
// resets the shared model, options, room data and IO_Mode.
class RoomWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testkit::Test_Application();
    Reset_Server_Options();
    Model_Done(true);
    Model_Init();
    cur_room_data = TCur_Room_Data{};
    IO_Mode = TIO_Mode::Hidden;
    // The callbacks are in place before the window is built. A test that changes link_ later
    // builds its window again.
    link_.Send_Request = [this](const TReq_Bytes& rec) {
      sent_.push_back(rec);
      return true;
    };
    link_.Send_Room_Cmd = [this](int32_t aa, uint8_t command, uint8_t argument) {
      commands_.push_back({aa, command, argument});
    };
    form_ = std::make_unique<TForm_a_room_CS>(link_);
  }
  void TearDown() override {
    // The window goes first because it may still hold a room of the model that the next call
    // frees.
    form_.reset();
    Model_Done(true);
    IO_Mode = TIO_Mode::Hidden;
  }
  // The same record path as for a real room; adding an AA again applies a new record to it.
  static TRoom* Add(int32_t aa, int32_t number, uint8_t letter = 0) {
    TSrv_Room image;
    image.AA = aa;
    image.ROOM_NAME = number;
    image.RLETTER = letter;
    image.Link = 2;
    return Apply_Room_Record(image).Room;
  }
  // Save as the operator clicks it; true when the window closed with OK (and sent).
  bool Click_Save() {
    QTest::mouseClick(form_->OkBtn, Qt::LeftButton);
    // A refused save leaves the dialog open without the accepted result, and then nothing may be
    // sent.
    if (form_->result() != QDialog::Accepted) return false;
    // The click alone does not send; this is the step that follows once the dialog has closed with
    // OK.
    form_->Send_Save();
    return true;
  }

  TRoom_CS_Link link_;
  std::vector<TReq_Bytes> sent_;
  // The AA, the command and its argument, widened to one type so that a whole entry can be
  // compared at once.
  std::vector<std::array<int32_t, 3>> commands_;
  std::unique_ptr<TForm_a_room_CS> form_;
  // Replaces the message boxes while the test runs and keeps their text; a real one would wait for
  // an answer.
  testkit::ScopedFakeDialogs dialogs_;
};

TEST_F(RoomWindowTest, NothingOpensWithoutRoomsOrWithoutARoom) {
  EXPECT_FALSE(form_->Prepare(nullptr, 0, 0));
  Model_Done(true);
  Model_Init();
  // A valid pointer this time, so only the empty model can be the cause of the refusal.
  TRoom stray;
  EXPECT_FALSE(form_->Prepare(&stray, 0, 0));
  EXPECT_FALSE(form_->isVisible());
}

TEST_F(RoomWindowTest, TheClickedColumnChoosesTheFirstPage) {
  TRoom* room = Add(101, 101);
  // The same grid column means different things in different modes, so each case names its mode
  // with the column.
  struct Case {
    TIO_Mode mode;
    int column;
    int tab;
  } const cases[] = {
      {TIO_Mode::Hidden, 7, Tab_Maintenance},  {TIO_Mode::Hidden, 13, Tab_Automations},
      {TIO_Mode::Hidden, 2, Tab_Facilities},   {TIO_Mode::Monitor, 5, Tab_Automations},
      {TIO_Mode::Monitor, 12, Tab_Facilities},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.column);
    // Must be set before Prepare, which reads the column by it.
    IO_Mode = c.mode;
    ASSERT_TRUE(form_->Prepare(room, c.column, 0));
    EXPECT_EQ(form_->Current_Tab(), c.tab);
    EXPECT_EQ(form_->Pages->currentIndex(), c.tab);
    // Ends the round, so that the next Prepare chooses its page afresh.
    form_->Finish();
  }
}

// An output's column opens the automations on that output's page; the temperature column
// of the outputs' grid opens "Other".
TEST_F(RoomWindowTest, AnOutputsColumnOpensItsOutputPage) {
  TRoom* room = Add(101, 101);
  // SetUp does not reset the columns, so the test puts them back itself at its end.
  const TGrid_Columns saved_columns = Grid_Columns;
  // Output 1 at column 15 up to output 9 at column 23, so in Normal mode column 17 opens output 3.
  Grid_Columns.Room_IO_Col = {15, 16, 17, 18, 19, 20, 21, 22, 23};
  // Monitor mode does not use these columns. There output 3 comes first at column 2 and output 1
  // follows at 3, while columns 5 and 10 are outputs 4 and 9.
  struct Case {
    TIO_Mode mode;
    int column;
    int tab;
    int output;  // the page shown on the automations page
  } const cases[] = {
      {TIO_Mode::Monitor, 3, Tab_Automations, 1}, {TIO_Mode::Monitor, 5, Tab_Automations, 4},
      {TIO_Mode::Monitor, 10, Tab_Automations, 9}, {TIO_Mode::Monitor, 2, Tab_Automations, 3},
      {TIO_Mode::Normal, 15, Tab_Automations, 1},  {TIO_Mode::Normal, 17, Tab_Automations, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(c.mode) << " column " << c.column);
    IO_Mode = c.mode;
    ASSERT_TRUE(form_->Prepare(room, c.column, 0));
    EXPECT_EQ(form_->Current_Tab(), c.tab);
    // Compares the page itself and not its index, since the tabs need not stand in the order of
    // the output numbers, while IO_Pages does.
    EXPECT_EQ(form_->IO_Panel->currentWidget(), form_->IO_Pages[static_cast<std::size_t>(c.output - 1)]);
    form_->Finish();
  }
  IO_Mode = TIO_Mode::Normal;
  // Column 14 lies just before output 1's column 15.
  ASSERT_TRUE(form_->Prepare(room, 14, 0));
  EXPECT_EQ(form_->Current_Tab(), Tab_Other);
  form_->Finish();
  Grid_Columns = saved_columns;
}

TEST_F(RoomWindowTest, SaveSendsTheRoomInItsElevenPartsAndTheOpenDoorItsCommand) {
  TRoom* room = Add(101, 101);
  ASSERT_TRUE(form_->Prepare(room, 0, 0));
  form_->show();
  form_->Customer_Edit->setText(QStringLiteral("  Smith "));
  form_->Room_Letter->setText(QStringLiteral("c"));
  QTest::mouseClick(form_->Open_Door_Btn, Qt::LeftButton);
  ASSERT_EQ(commands_.size(), 1u);
  // The command leaves at the click, before any save; the edited fields wait for Save.
  EXPECT_EQ(commands_[0], (std::array<int32_t, 3>{101, 105, 0}));
  ASSERT_TRUE(Click_Save());
  ASSERT_EQ(sent_.size(), 11u);
  EXPECT_EQ(sent_[0][1], ROOM_PART_GENERAL);
  EXPECT_EQ(Req_Str(sent_[0], 11, 30), "Smith");
  // The letter is made a capital on its way out.
  EXPECT_EQ(sent_[0][46], 'C');
  EXPECT_EQ(sent_[1][1], ROOM_PART_MESSAGE);
  // Two parts come before the outputs, so output n is at index n + 1.
  for (int n = 1; n <= 9; ++n) EXPECT_EQ(sent_[static_cast<std::size_t>(n + 1)][2], n);
  form_->Finish();
  // Finish lets go of the room, which the model may free afterwards.
  EXPECT_EQ(form_->Room(), nullptr);
}

// Once finished the window holds no room: the messages the dispatcher sends on for that
// room's AA, after the room left the model, touch nothing and send nothing.
TEST_F(RoomWindowTest, AFinishedWindowsMessagesForItsFreedRoomDoNothing) {
  TRoom* room = Add(101, 101);
  // Opens on the automations, the page that shows the outputs which the first message below is
  // about.
  ASSERT_TRUE(form_->Prepare(room, 13, 0));
  form_->show();
  form_->Finish();
  // Frees the room while the window still exists; a pointer kept by the window would now point to
  // freed memory.
  Model_Done(true);
  Model_Init();
  SendMessage(form_->handle(), WM_ROOM_IO_UPDATE, 101, 0x1FF);
  SendMessage(form_->handle(), WM_ROOM_KEYS_CHANGED, 101, 0);
  SendMessage(form_->handle(), WM_KEY_SHARES_CHANGED, 101, 1);
  // This message names no room, so the window cannot drop it by comparing AAs.
  SendMessage(form_->handle(), WM_NET_CREDENTIALS_CHANGED, 0, 0);
  SendMessage(form_->handle(), WM_SYNC_CAME, 101, 0);
  // Lets queued work run as well, so that a late reaction would be seen by the checks below.
  QCoreApplication::processEvents();
  EXPECT_FALSE(form_->PROTEL_STOP_PANEL->isVisible());
  // A running timer would close the window later, even if nothing could be seen now.
  EXPECT_FALSE(form_->Timer2.isActive());
  EXPECT_TRUE(sent_.empty());
  EXPECT_TRUE(dialogs_.fake.calls().isEmpty()) << dialogs_.fake.calls().join('\n').toStdString();
}

TEST_F(RoomWindowTest, ARefusedSaveSendsNothingAndKeepsTheWindow) {
  TRoom* room = Add(101, 101);
  // The number alone is no conflict; it takes 55 together with A, which the test enters below.
  Add(900, 55, 'A');  // a special device's number
  ASSERT_TRUE(form_->Prepare(room, 0, 0));
  form_->show();
  form_->RoomEdit->setText(QStringLiteral("55"));
  form_->Room_Letter->setText(QStringLiteral("A"));
  // The duplicate is found before the dialog closes, so the window stays open with what was typed.
  EXPECT_FALSE(Click_Save());
  EXPECT_TRUE(form_->isVisible());
  EXPECT_TRUE(sent_.empty());
  // The operator is told once, not once for each field.
  ASSERT_EQ(dialogs_.fake.count(QStringLiteral("Message_Dialog")), 1);
  EXPECT_TRUE(dialogs_.fake.calls().first().contains(QStringLiteral("This room number already exists.")));
}

TEST_F(RoomWindowTest, ASyncOfTheOpenRoomShowsThePanelAndClosesALinkLossAtOnceAnotherRoomsNothing) {
  TRoom* room = Add(101, 101);
  Add(102, 102);
  ASSERT_TRUE(form_->Prepare(room, 0, 0));
  form_->show();
  // The shown window is registered under WIN_ROOM, which is how others reach it by message.
  ASSERT_EQ(Window_Of(WIN_ROOM), form_->handle());
  // With a last argument of 0 the message concerns one room, and 102 is not the open one.
  SendMessage(form_->handle(), WM_SYNC_CAME, 102, 0);
  EXPECT_TRUE(form_->isVisible());
  EXPECT_FALSE(form_->PROTEL_STOP_PANEL->isVisible());
  SendMessage(form_->handle(), WM_SYNC_CAME, 101, 0);
  EXPECT_TRUE(form_->PROTEL_STOP_PANEL->isVisible());
  // The panel comes first and the timer closes the window afterwards, so the operator can read
  // why.
  EXPECT_TRUE(form_->Timer2.isActive());
  EXPECT_TRUE(form_->isVisible());  // one second later
  // Finished by hand while the timer is still running, and the window must open again normally
  // after that.
  form_->Finish();

  ASSERT_TRUE(form_->Prepare(room, 0, 0));
  form_->show();
  // A last argument of 1 closes the window whatever room is named: 102 is not open, yet the window
  // goes, without the panel's delay.
  SendMessage(form_->handle(), WM_SYNC_CAME, 102, 1);
  EXPECT_FALSE(form_->isVisible());
  EXPECT_EQ(form_->result(), QDialog::Rejected);
  // Closing also removes the window from the table, so nothing is sent to it any more.
  EXPECT_EQ(Window_Of(WIN_ROOM), No_Window);
  EXPECT_TRUE(sent_.empty());
}

TEST_F(RoomWindowTest, ASyncTheWindowTakesTellsThePmsCustomersWindowItsRoom) {
  TRoom* room = Add(101, 101);
  testkit::MessageRecorder customers;
  // The recorder takes the place of the customers' window in the table of handles.
  Window_Handles[WIN_ROOM_PMS_CUSTS] = customers.handle();
  ASSERT_TRUE(form_->Prepare(room, 0, 0));
  form_->show();
  SendMessage(form_->handle(), WM_SYNC_CAME, 102, 0);  // another room's: not taken
  SendMessage(form_->handle(), WM_SYNC_CAME, 101, 0);
  QCoreApplication::processEvents();
  const QList<testkit::ReceivedMessage> got = customers.of(WM_CLOSE_NOW);
  // Two syncs were sent, but only the one for the open room is passed on, with that room's AA.
  ASSERT_EQ(got.size(), 1);
  EXPECT_EQ(got[0].wParam, 101u);
  form_->Finish();
  // Cleared so that nothing is sent to the recorder once it is gone.
  Window_Handles[WIN_ROOM_PMS_CUSTS] = No_Window;
}

TEST_F(RoomWindowTest, WithoutRightThreeTheNumberFloorAndRoomPagesAreDisabled) {
  TRoom* room = Add(101, 101);
  Server_Options.MULTI_USER = true;
  // Every right but the third is granted, so whatever is disabled below depends on that one alone.
  link_.Is_Action_Allowed = [](int right) { return right != 3; };
  // The window from SetUp was built without this callback, so a new one is needed.
  form_ = std::make_unique<TForm_a_room_CS>(link_);
  ASSERT_TRUE(form_->Prepare(room, 0, 0));
  EXPECT_FALSE(form_->RoomEdit->isEnabled());
  EXPECT_FALSE(form_->Orofos_Edit->isEnabled());
  EXPECT_FALSE(form_->Pages->widget(Tab_Other)->isEnabled());
  EXPECT_FALSE(form_->Pages->widget(Tab_Maintenance)->isEnabled());
  // The customer stays editable: the missing right closes the room's setup, not the daily work.
  EXPECT_TRUE(form_->Customer_Edit->isEnabled());
}

TEST_F(RoomWindowTest, WithoutRightThreeTheRoomDataAndEveryRuleRadioAreDisabledWithItTheyAreNot) {
  TRoom* room = Add(101, 101);
  Server_Options.MULTI_USER = true;
  // Runs both ways, so that pages disabled for some other reason cannot pass for the effect of the
  // right.
  for (const bool right_3 : {false, true}) {
    SCOPED_TRACE(right_3);
    link_.Is_Action_Allowed = [right_3](int right) { return right != 3 || right_3; };
    form_ = std::make_unique<TForm_a_room_CS>(link_);
    ASSERT_TRUE(form_->Prepare(room, 0, 0));
    EXPECT_EQ(form_->Pages->widget(Tab_Room_Data)->isEnabled(), right_3);
    EXPECT_EQ(form_->Pages->widget(Tab_Other)->isEnabled(), right_3);
    int enabled_radios = 0;
    // A page need not have every radio, so empty places are skipped. A radio counts as disabled
    // also when only its page is.
    for (TOutput_Page_CS* page : form_->IO_Pages)
      for (QRadioButton* radio : page->Radios)
        if (radio != nullptr && radio->isEnabled()) ++enabled_radios;
    if (right_3) {
      // Only more than none is asked for, as the number of enabled radios also depends on the
      // outputs and their settings.
      EXPECT_GT(enabled_radios, 0);
    } else {
      EXPECT_EQ(enabled_radios, 0);
    }
    form_->Finish();
  }
}

TEST_F(RoomWindowTest, CheckOutEmptiesTheCustomerAndSavesAndCheckInOfARentedRoomIsRefused) {
  TRoom* room = Add(101, 101);
  room->CUSTOMER_NAME = QStringLiteral("Smith");
  room->Decoded[DS_IS_RENTED] = 1;
  ASSERT_TRUE(form_->Prepare(room, 0, 0));
  form_->show();
  // A rented room offers the check-out button and hides the check-in one.
  EXPECT_TRUE(form_->GO_Btn->isVisibleTo(form_.get()));
  EXPECT_FALSE(form_->GI_Btn->isVisibleTo(form_.get()));
  // Called directly because a hidden button cannot be clicked; the refusal must hold here too.
  form_->GI_BtnClick();
  EXPECT_TRUE(dialogs_.fake.calls().last().contains(QStringLiteral("Cannot CheckIn - already rented")));
  EXPECT_TRUE(dialogs_.fake.calls().last().contains(QStringLiteral("DATABASE ERROR")));
  QTest::mouseClick(form_->GO_Btn, Qt::LeftButton);
  // Check-out closes the dialog as Save does, without a click on OK, so Click_Save is not used
  // here.
  ASSERT_EQ(form_->result(), QDialog::Accepted);
  form_->Send_Save();
  ASSERT_EQ(sent_.size(), 11u);
  // The customer's length byte; Smith would give 5.
  EXPECT_EQ(sent_[0][11], 0);  // no customer
}

TEST_F(RoomWindowTest, AStaffRoomsTwinButtonRefusesAndAVirtualRoomHasNoTemperatureOffset) {
  TRoom* room = Add(101, 101);
  room->Decoded[DS_STAFF_OWNER] = 1;
  ASSERT_TRUE(form_->Prepare(room, 0, 0));
  form_->show();
  // The twin button is enabled by this tick, so the staff check is met only at the click.
  form_->Facility[Twin_Flag - 1]->setChecked(true);
  ASSERT_TRUE(form_->Twin_Btn->isEnabled());
  QTest::mouseClick(form_->Twin_Btn, Qt::LeftButton);
  EXPECT_TRUE(dialogs_.fake.calls().last().contains(QStringLiteral("You cannot connect it with another room")));
  EXPECT_FALSE(form_->Temp_Ofs_Edit->isHidden());
  form_->Finish();

  // The number has eight digits, one reason why a virtual room's number field must accept eight.
  TRoom* family = Add(900, 90000001);
  family->Decoded[DS_IS_VIRTUAL] = 1;
  ASSERT_TRUE(form_->Prepare(family, 0, 0));
  EXPECT_TRUE(form_->Temp_Ofs_Edit->isHidden());
  EXPECT_EQ(form_->RoomEdit->maxLength(), 8);
}

TEST_F(RoomWindowTest, SwitchingAnEmptyWakeUpCallOnFillsTodayAndADailyOneHasNoDate) {
  TRoom* room = Add(101, 101);
  ASSERT_TRUE(form_->Prepare(room, 0, 0));
  form_->show();
  form_->TabControl1->setCurrentIndex(Tab_Wake_Up);
  // Clicked and not set, so that the window's own handling of the tick runs and fills the empty
  // date.
  form_->MyCheckBox1->click();
  EXPECT_EQ(form_->DateEdit1->Date(), QDate::currentDate());
  EXPECT_TRUE(form_->MyCheckBox2->isEnabled());
  form_->MyCheckBox2->click();
  // A daily call repeats, so a single date has no meaning and its field disappears.
  EXPECT_TRUE(form_->DateEdit1->isHidden());
}

TEST_F(RoomWindowTest, EnterOnATickedWakeUpGoesOnToDailyAndTheEarliestDateIsToday) {
  TRoom* room = Add(101, 101);
  ASSERT_TRUE(form_->Prepare(room, 0, 0));
  form_->show();
  // Focus is followed only in an active window, and the checks below read the focused widget.
  form_->activateWindow();
  form_->TabControl1->setCurrentIndex(Tab_Wake_Up);
  EXPECT_EQ(form_->DateEdit1->MinDate, QDate::currentDate());
  form_->MyCheckBox1->setFocus();
  QTest::keyClick(form_->MyCheckBox1, Qt::Key_Return);  // unticked: the dialog's own Enter
  EXPECT_NE(form_->focusWidget(), form_->MyCheckBox2);
  // Shown again because the Enter on the unticked box may have closed the dialog.
  form_->show();
  form_->MyCheckBox1->setChecked(true);
  form_->MyCheckBox1->setFocus();
  // Now the box is ticked, and the same key moves the focus instead of reaching the default
  // button.
  QTest::keyClick(form_->MyCheckBox1, Qt::Key_Return);
  EXPECT_EQ(form_->focusWidget(), form_->MyCheckBox2);
  EXPECT_TRUE(form_->isVisible()) << "Enter there does not press Save";
  EXPECT_TRUE(sent_.empty());
}

TEST_F(RoomWindowTest, TheFamilyPanelShowsAHeadsRoomsOrAMembersMaster) {
  TRoom* head = Add(900, 9000);
  head->Decoded[DS_IS_VIRTUAL] = 1;
  Add(101, 101);
  Add(102, 102);
  TRoom* plain = Add(103, 103);
  // A member names its master by AA, 900, not by the room number 9000, and the master must already
  // be in the model.
  Join_Family(*Get_Room_By_AA(101), 900);
  Join_Family(*Get_Room_By_AA(102), 900);
  form_->show();

  // The head: tick and button, its rooms listed; "VIRTUAL ROOM" stays while it has them.
  ASSERT_TRUE(form_->Prepare(head, 0, 0));
  // Tests isHidden, which reports the widget's own state and does not depend on the tab that is in
  // front.
  EXPECT_FALSE(form_->Family_Check->isHidden());
  EXPECT_FALSE(form_->Family_Btn->isHidden());
  EXPECT_TRUE(form_->Family_Panel->isEnabled());
  EXPECT_TRUE(form_->Family_Check->isChecked());
  EXPECT_EQ(form_->Family_Label->text(), Family_Rooms_Text(101, 102));
  // A head with family rooms cannot stop being virtual, or its members would be left without a
  // master.
  EXPECT_FALSE(form_->Virtual_Check->isEnabled());
  EXPECT_TRUE(form_->Family_Master_Label->isHidden());
  // Unticked: no family rooms, "--", and the room may stop being virtual.
  form_->Family_Check->click();
  EXPECT_EQ(form_->Family_Label->text(), QStringLiteral("--"));
  EXPECT_FALSE(form_->Family_Btn->isEnabled());
  EXPECT_TRUE(form_->Virtual_Check->isEnabled());
  // The untick clears both places in the window's values; 0 stands for no room.
  EXPECT_EQ(form_->Values().Family, (std::array<int32_t, 2>{0, 0}));
  // Finished without saving, so the model keeps the family and 101 is still a member in the next
  // round.
  form_->Finish();

  // A member: no tick nor button, the master's number and its family.
  ASSERT_TRUE(form_->Prepare(Get_Room_By_AA(101), 0, 0));
  EXPECT_TRUE(form_->Family_Check->isHidden());
  EXPECT_TRUE(form_->Family_Btn->isHidden());
  EXPECT_TRUE(form_->Family_Panel->isEnabled());
  EXPECT_FALSE(form_->Family_Master_Label->isHidden());
  EXPECT_EQ(form_->Family_Master_Label->text(), QStringLiteral("Family room: <b>9000"));
  EXPECT_EQ(form_->Family_Label->text(), Family_List_Text(head));
  // A member's virtual tick is locked too, as it already belongs to another head.
  EXPECT_FALSE(form_->Virtual_Check->isEnabled());
  form_->Finish();

  // A plain room: no panel until it is ticked virtual.
  ASSERT_TRUE(form_->Prepare(plain, 0, 0));
  EXPECT_TRUE(form_->Family_Panel->isHidden());
  // The virtual tick is on this page; the panel it reveals is checked without changing the tab
  // again.
  form_->TabControl1->setCurrentIndex(Tab_Other);
  form_->Virtual_Check->click();
  EXPECT_FALSE(form_->Family_Panel->isHidden());
  EXPECT_FALSE(form_->Family_Check->isHidden());
  EXPECT_FALSE(form_->Virtual_Mark->isHidden());
  form_->Finish();
}

// Whether a pixel of that colour lies inside the rectangle of the image.
bool Has_Colour(const QImage& image, const QRect& rect, const QColor& colour) {
  // QRect's bottom and right are the last row and column inside it, hence the <=. The rectangle
  // must lie within the image, and the colour has to match exactly, so blended pixels at the edges
  // of letters do not count.
  for (int y = rect.top(); y <= rect.bottom(); ++y)
    for (int x = rect.left(); x <= rect.right(); ++x)
      if (image.pixelColor(x, y) == colour) return true;
  return false;
}

TEST_F(RoomWindowTest, TheFlagTablesPicturesOnRoomDataFlipTheirTicksAndCheckTheirRadios) {
  TRoom* room = Add(101, 101);
  ASSERT_TRUE(form_->Prepare(room, 0, 0));
  form_->show();
  form_->TabControl1->setCurrentIndex(Tab_Room_Data);
  QWidget* room_data = form_->Pages->widget(Tab_Room_Data);
  // Pairs each picture's object name with its tick, because the pictures are not members of the
  // form and are found by name.
  std::vector<std::pair<QString, QCheckBox*>> ticks;
  for (std::size_t i = 0; i < form_->Facility.size(); ++i)
    ticks.emplace_back(QStringLiteral("Facility%1_Image").arg(i + 1), form_->Facility[i]);
  ticks.emplace_back(QStringLiteral("AmeaAccess_Image"), form_->AmeaAccess);
  for (const auto& [name, tick] : ticks) {
    SCOPED_TRACE(name.toStdString());
    auto* picture = room_data->findChild<QLabel*>(name);
    ASSERT_NE(picture, nullptr);
    // A hidden picture could not be clicked by the operator, so the click below would prove
    // nothing.
    ASSERT_TRUE(picture->isVisible());
    const bool before = tick->isChecked();
    QTest::mouseClick(picture, Qt::LeftButton);
    EXPECT_NE(tick->isChecked(), before);
    QTest::mouseClick(picture, Qt::RightButton);  // the left button only
    EXPECT_NE(tick->isChecked(), before);
    QTest::mouseClick(picture, Qt::LeftButton);
    // The second left click flips the tick back, which leaves the room data as it was for the next
    // picture.
    EXPECT_EQ(tick->isChecked(), before);
  }
  // The index is tested before it is lowered, so the body runs from the last radio down to 0 and
  // the unsigned value is never used after passing below zero.
  for (std::size_t i = form_->Capacity.size(); i-- > 0;) {
    SCOPED_TRACE(i);
    auto* picture = room_data->findChild<QLabel*>(QStringLiteral("Capacity%1_Image").arg(i + 1));
    ASSERT_NE(picture, nullptr);
    QTest::mouseClick(picture, Qt::LeftButton);
    EXPECT_TRUE(form_->Capacity[i]->isChecked());
    // The radio at index 0 stands for one bed, so the value is the index plus one.
    EXPECT_EQ(form_->Values().Capacity, static_cast<int>(i) + 1);
  }
  // Ticking the suite by its picture enables the twin button as the tick does.
  form_->Facility[Twin_Flag - 1]->setChecked(false);
  // The picture's name uses the flag's own number, while the array above needs it less one.
  QTest::mouseClick(room_data->findChild<QLabel*>(QStringLiteral("Facility%1_Image").arg(Twin_Flag)), Qt::LeftButton);
  EXPECT_TRUE(form_->Twin_Btn->isEnabled());
}

TEST_F(RoomWindowTest, WithoutRightThreeTheFlagTablesPicturesChangeNothing) {
  TRoom* room = Add(101, 101);
  Server_Options.MULTI_USER = true;
  link_.Is_Action_Allowed = [](int right) { return right != 3; };
  form_ = std::make_unique<TForm_a_room_CS>(link_);
  ASSERT_TRUE(form_->Prepare(room, 0, 0));
  form_->show();
  form_->TabControl1->setCurrentIndex(Tab_Room_Data);
  // The pictures are children of this page and are disabled with it.
  ASSERT_FALSE(form_->Pages->widget(Tab_Room_Data)->isEnabled());
  const TRoom_CS_Values before = form_->Values();
  // Goes through every label with this ending, so a picture added later under the same naming is
  // covered without a change here.
  for (QLabel* picture : form_->Pages->widget(Tab_Room_Data)->findChildren<QLabel*>())
    if (picture->objectName().endsWith(QLatin1String("_Image"))) QTest::mouseClick(picture, Qt::LeftButton);
  // Compared with the values read before the clicks, since the room's own settings are not the
  // point.
  EXPECT_EQ(form_->Values().Facilities, before.Facilities);
  EXPECT_EQ(form_->Values().Capacity, before.Capacity);
  EXPECT_EQ(form_->Values().Wheelchair, before.Wheelchair);
}

TEST_F(RoomWindowTest, TheSelectedTabIsBlueAndADisabledOutputPagesTabEmbossed) {
  Server_Options.MOD_KIND = 0;  // outputs 4..9 disabled
  TRoom* room = Add(101, 101);
  ASSERT_TRUE(form_->Prepare(room, 0, 0));
  form_->show();
  form_->TabControl1->setCurrentIndex(Tab_Automations);
  const QImage tabs = form_->TabControl1->grab().toImage();
  // Samples a point three pixels in from the corner, past the tab's border.
  const auto inside = [](const QImage& image, const QRect& tab) { return image.pixelColor(tab.topLeft() + QPoint(3, 3)); };
  const QColor blue(0, 128, 255);
  EXPECT_EQ(inside(tabs, form_->TabControl1->tabRect(Tab_Automations)), blue);
  EXPECT_NE(inside(tabs, form_->TabControl1->tabRect(Tab_Facilities)), blue);
  // The white caption on the selected tab only.
  EXPECT_TRUE(Has_Colour(tabs, form_->TabControl1->tabRect(Tab_Automations), Qt::white));

  QTabBar* pages = form_->IO_Panel->tabBar();
  const QImage outputs = pages->grab().toImage();
  const QColor light = pages->palette().color(QPalette::Light);
  // The rectangle is drawn in at each side, so that the light edges of the tab are not taken for a
  // light caption.
  const QRect disabled = pages->tabRect(Room_Page_Of_Output(4)).adjusted(1, 1, -2, -2);
  const QRect enabled = pages->tabRect(Room_Page_Of_Output(2)).adjusted(1, 1, -2, -2);
  // Makes sure that the page is disabled; without this the colour checks could describe an
  // ordinary tab.
  ASSERT_FALSE(form_->IO_Panel->widget(Room_Page_Of_Output(4))->isEnabled());
  EXPECT_NE(inside(outputs, disabled), blue);
  // Embossed: the caption's light copy beside its grey one, never the plain text colour.
  EXPECT_TRUE(Has_Colour(outputs, disabled, light));
  EXPECT_FALSE(Has_Colour(outputs, disabled, pages->palette().color(QPalette::WindowText)));
  // The enabled tab is the counter-check: the light colour comes from the embossing and not from
  // every tab.
  EXPECT_FALSE(Has_Colour(outputs, enabled, light));
}

TEST_F(RoomWindowTest, TheWindowsMessagesComeInItsLanguage) {
  // The language has to be set before the window is built, which is why the one from SetUp is
  // replaced.
  link_.Language = 1;
  form_ = std::make_unique<TForm_a_room_CS>(link_);
  TRoom* room = Add(101, 101);
  room->CUSTOMER_NAME = QStringLiteral("Smith");
  room->Decoded[DS_IS_RENTED] = 1;
  // Rented and with a staff owner, so that one room brings up both the check-in refusal and the
  // twin refusal.
  room->Decoded[DS_STAFF_OWNER] = 1;
  ASSERT_TRUE(form_->Prepare(room, 0, 0));
  form_->show();
  form_->GI_BtnClick();
  EXPECT_TRUE(dialogs_.fake.calls().last().contains(QStringLiteral("Δεν γίνεται άφιξη - ήδη νοικιασμένο")));
  form_->Facility[Twin_Flag - 1]->setChecked(true);
  QTest::mouseClick(form_->Twin_Btn, Qt::LeftButton);
  EXPECT_TRUE(dialogs_.fake.calls().last().contains(
      QStringLiteral("Δεν μπορείτε να το συνδέσετε με άλλο δωμάτιο\rγιατί μένει τουλάχιστον ένας υπάλληλος σε αυτό !")));
  // Added only now, so that the number typed into room 101 is already taken.
  Add(102, 102);
  form_->RoomEdit->setText(QStringLiteral("102"));
  EXPECT_FALSE(Click_Save());
  EXPECT_TRUE(dialogs_.fake.calls().last().contains(QStringLiteral("Ο αριθμός δωματίου που δώσατε ήδη υπάρχει.")));
  EXPECT_TRUE(sent_.empty());
}

TEST_F(RoomWindowTest, TheAlarmsLimitAndItsNotesCountOnlyWithTheAlarmOn) {
  TRoom* room = Add(101, 101);
  // Starts once from each state, so that both the state at opening and the change by the click are
  // checked in both directions.
  for (const bool alarm : {false, true}) {
    SCOPED_TRACE(alarm);
    // Set before Prepare, which takes the first state of the tick and the three widgets from it.
    Server_Options.ZESTO_SHOW = alarm;
    ASSERT_TRUE(form_->Prepare(room, 0, 0));
    form_->show();
    // Clicks the tab itself, which also shows that the page can be reached with the mouse.
    QTest::mouseClick(form_->TabControl1, Qt::LeftButton, {},
                      form_->TabControl1->tabRect(Tab_Other).center());
    ASSERT_EQ(form_->Current_Tab(), Tab_Other);
    // The alarm changes only whether the notes are enabled; they stay visible either way.
    EXPECT_TRUE(form_->Zesto_Limit_Label->isVisible());
    EXPECT_TRUE(form_->Zesto_Attention_Label->isVisible());
    for (QWidget* w : std::initializer_list<QWidget*>{form_->Zesto_Edit, form_->Zesto_Limit_Label,
                                                      form_->Zesto_Attention_Label})
      EXPECT_EQ(w->isEnabled(), alarm) << w->objectName().toStdString();
    // The click turns the option over, so the expected state from here on is the opposite of the
    // one at opening.
    form_->Zesto_Check->click();
    for (QWidget* w : std::initializer_list<QWidget*>{form_->Zesto_Edit, form_->Zesto_Limit_Label,
                                                      form_->Zesto_Attention_Label})
      EXPECT_EQ(w->isEnabled(), !alarm) << w->objectName().toStdString();
    form_->Finish();
  }
  EXPECT_EQ(form_->Zesto_Limit_Label->Caption(), QStringLiteral("Upper limit to wake the alarm"));
  EXPECT_EQ(form_->Zesto_Attention_Label->Caption(),
            QStringLiteral("<b>ATTENTION</b>: <u>This apllies to all rooms</u>"));
}

TEST_F(RoomWindowTest, ADisabledOutputPageIsSelectedByItsTabAndStaysGrey) {
  Server_Options.MOD_KIND = 0;  // outputs 4..9 disabled
  TRoom* room = Add(101, 101);
  ASSERT_TRUE(form_->Prepare(room, 13, 0));  // column 13: "Automations"
  form_->show();
  QTabBar* bar = form_->IO_Panel->tabBar();
  // The index among the tabs, which is not the same thing as the index 3 of output 4 in IO_Pages.
  const int page = Room_Page_Of_Output(4);
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page).center());
  // The tab is taken although its page is disabled, so the settings can be looked at but not
  // changed.
  EXPECT_EQ(form_->IO_Panel->currentIndex(), page);
  EXPECT_FALSE(form_->IO_Panel->widget(page)->isEnabled());
  // The controls are disabled through their page, so selecting it must not enable them.
  EXPECT_FALSE(form_->IO_Pages[3]->Radios[Radio_Manual]->isEnabled());
  EXPECT_FALSE(form_->IO_Pages[3]->Switch->isEnabled());
  // An enabled page is still taken by its tab.
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(Room_Page_Of_Output(1)).center());
  EXPECT_EQ(form_->IO_Panel->currentIndex(), Room_Page_Of_Output(1));
}

TEST_F(RoomWindowTest, EveryPagesCaptionsComeInTheWindowsLanguage) {
  Server_Options.CONTR_YES = true;
  // Each text is fetched by a function of the form and not through a stored widget, because the
  // form is built again for every language.
  struct Case {
    const char* what;
    std::function<QString(const TForm_a_room_CS&)> text;
    std::array<const char*, 3> expected;
  };
  const auto label = [](const char* name) {
    // Finds a label by its object name, for captions that are not members of the form. The name
    // must exist, since the result is used at once.
    return [name](const TForm_a_room_CS& form) { return form.findChild<QLabel*>(QLatin1String(name))->text(); };
  };
  // The texts stand in the order of the language numbers: 0 English, 1 Greek, 2 German.
  const Case cases[] = {
      {"header customer", label("Customer_Caption"), {"Customer", "Ενοικιαστής", "Vermieter"}},
      {"header arrival", label("Date_Caption"), {"Date", "Ενοικίαση", "Von"}},
      {"header PMS tick", [](const auto& f) { return f.PMS_Enabled->text(); },
       {"Controlled by PMS", "Διαχειρίζεται από το PMS", "Vom PMS verwaltet"}},
      {"open door", [](const auto& f) { return f.Open_Door_Btn->text(); }, {"Open door", "Ανοιγμα πόρτας", "Tuer oeffnen"}},
      {"facilities: main door", [](const auto& f) { return f.Access[4]->text(); },
       {"Main Door", "Κεντρική Είσοδος", "Haupteingang"}},
      {"facilities: breakfast", [](const auto& f) { return f.Access[1]->text(); }, {"Breakfast", "Πρωϊνό", "Fruehstueck"}},
      {"facilities: the ticks' note", [](const auto& f) { return f.Key_Settings_Note->text(); },
       {"These settings are taken from key and thats why they are disabled",
        "Οι επιλογές αυτές ρυθμίζονται κατά την εγγραφή κλειδιού στο QUARLEN και γι'αυτό είναι απενεργοποιημένες.",
        "Diese Optionen werden waehrend des Schluesselschreib- vorgangs reguliert und sind deshalb deaktiviert."}},
      {"facilities: PMS customers", label("PMS_Cust_Title"), {"PMS Customers", "Πελάτες PMS", "PMS Gaeste"}},
      {"wake up: enable", [](const auto& f) { return f.MyCheckBox1->text(); },
       {"Wakeup enable", "Ενεργή αφύπνιση", "Weckruf aktiv"}},
      {"wake up: message", label("Wake_Msg_Caption"), {"Msg", "Μήνυμα", "Nachricht"}},
      {"wake up: entry message", [](const auto& f) { return f.In_Msg_Caption->text(); },
       {"Message to display when customer gets in", "Μήνυμα με εισαγωγή πελάτη", "Nachricht mit dem Zimmereintritt"}},
      {"room data: capacity", [](const auto& f) { return f.Capacity[1]->text(); }, {"2 beds", "δίκλινο", "Doppel"}},
      {"room data: two beds", [](const auto& f) { return f.Facility[6]->text(); },
       {"Two single beds", "Δύο μονά κρεβάτια", "Zwei Einzelbetten"}},
      {"room data: kitchen", [](const auto& f) { return f.Facility[0]->text(); }, {"With kitchen", "Με κουζίνα", "Mit Kueche"}},
      {"room data: disabled access", [](const auto& f) { return f.AmeaAccess->text(); },
       {"Accessible by people with disabilities", "Προσβάσιμο από άτομα με αναπηρία",
        "Barrierefrei fuer Menschen mit Behinderung"}},
      {"other: offset", label("Temp_Ofs_Caption"), {"Temperature offset:", "Offset θερμοκρασίας:", "Offset Temperatur:"}},
      {"other: alarm limit", [](const auto& f) { return f.Zesto_Limit_Label->Caption(); },
       {"Upper limit to wake the alarm", "Οριο πάνω από το οποίο θα εγείρεται η ειδοποίηση", "Limit fuer die Warnung"}},
      {"other: copy to", [](const auto& f) { return f.Copy4_To_Btn->text(); }, {"Copy to", "Αντιγραφή σε", "Kopieren zu"}},
      {"automations: delay", label("IO1_Delay_Label"),
       {"Close after x seconds, x= (after stimulation)", "κλείσιμο μετά από x δευτερόλ., x = (από λήξη διέγ.)",
        "Schliessung nach x Sekunden, x= (after stimulation)"}},
      {"automations: close after", label("IO1_Close_At_Label"), {"Close after", "Κλείσιμο μετά τις", "Schliessen nach"}},
      {"maintenance: reported", [](const auto& f) { return f.Faults_Reported_Label->Caption(); },
       {"Reported: <b></b>", "Αναφέρθηκε: <b></b>", "Gemeldet: <b></b>"}},
  };
  for (int language = 0; language < 3; ++language) {
    link_.Language = language;
    // The previous form is destroyed here, and the new one takes its captions from the language
    // just set.
    form_ = std::make_unique<TForm_a_room_CS>(link_);
    ASSERT_TRUE(form_->Prepare(Add(101, 101), 0, 0));
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + " in language " + std::to_string(language));
      // The expected texts are UTF-8 bytes in plain literals, so they are decoded before the
      // comparison.
      EXPECT_EQ(c.text(*form_), QString::fromUtf8(c.expected[static_cast<std::size_t>(language)]));
    }
    form_->Finish();
  }
}

}  // namespace
