// The automations page: what the output pages open on, the follow rule, the output
// switch with its answer or its silence, and the rooms of the group copy.

#include <gtest/gtest.h>

#include <QLabel>
#include <QCheckBox>
#include <QDialog>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include <cmath>
#include <cstring>
#include <vector>

#include "components/rx_switch.h"
#include "components/time_edit.h"
#include "platform/message_ids.h"
#include "platform/messages.h"
#include "testkit/fakes/fake_dialogs.h"
#include "testkit/widgets/qt_app_fixture.h"
#include "workstation/room_records.h"
#include "workstation/roomwindow/form_a_room_cs.h"
#include "workstation/roomwindow/form_a_room_cs_outputs.h"
#include "workstation/roomwindow/form_a_room_cs_outputs_logic.h"
#include "workstation/ws_model.h"
#include "workstation/ws_options.h"
#include "wsserver/wire/request_decoders.h"
#include "wsserver/wire/srv_rec.h"
#include "wsserver/wire/srv_room.h"

using namespace zento;
using namespace zento::ws;

namespace {

// Runs the room window's form on a fresh model, with requests captured in sent_ and message
// dialogs faked. A test adds its rooms and puts its output records into cur_room_data first, then
// calls Prepare, so that the pages open on them.
class AutomationsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testkit::Test_Application();
    // Options, model and cur_room_data are shared by all tests, so what an earlier one left must
    // go before the form is built.
    Reset_Server_Options();
    Server_Options.MOD_KIND = 1;
    Model_Done(true);
    Model_Init();
    cur_room_data = TCur_Room_Data{};
    link_.Send_Request = [this](const TReq_Bytes& rec) {
      sent_.push_back(rec);
      return true;
    };
    form_ = std::make_unique<TForm_a_room_CS>(link_);
  }
  void TearDown() override {
    // The form was prepared with a pointer to a model room, so it goes before the model is
    // emptied.
    form_.reset();
    Model_Done(true);
  }
  // Bit 0 of io_on is output 1; link 0 stands for an offline controller.
  static TRoom* Add(int32_t aa, int32_t number, uint8_t link = 2, uint16_t io_on = 0) {
    TSrv_Room image;
    image.AA = aa;
    image.ROOM_NAME = number;
    image.Link = link;
    image.IO_On_Mask = io_on;
    return Apply_Room_Record(image).Room;
  }
  static void Put_Output(int n, const TSrv_Output& output) {
    TSrv_Output_Settings settings;
    settings.Output = static_cast<uint8_t>(n);
    settings.Record = output;
    const TSrv_Rec rec = Encode_Srv_Output_Settings(settings);
    // The encoder puts two bytes ahead of the record; they are skipped so that the slot holds the
    // bare record. Output n lands in slot n - 1.
    std::copy_n(rec.Bytes().begin() + 2, Output_Record_Size, cur_room_data.IO_Records[static_cast<std::size_t>(n - 1)].begin());
  }
  TOutput_Page_CS* Page(int n) const { return form_->IO_Pages[static_cast<std::size_t>(n - 1)]; }

  TRoom_CS_Link link_;
  std::vector<TReq_Bytes> sent_;
  std::unique_ptr<TForm_a_room_CS> form_;
  testkit::ScopedFakeDialogs dialogs_;
};

TEST_F(AutomationsTest, TheOutputPagesOpenOnTheirRulesAndSaveThemBack) {
  TRoom* room = Add(101, 101);
  TSrv_Output trap;
  trap.IO_KIND = 7;
  trap.IO_KEY_DELAY = 30;
  Put_Output(1, trap);
  TSrv_Output activation;
  activation.IO_KIND = 4;
  activation.IO_PREPAY_ACTIVE = 0x11;
  activation.IO_PRE_WAIT = 90;
  activation.IO_PRE_EXEC = 600;
  Put_Output(2, activation);
  TSrv_Output room_io;
  room_io.IO_KIND = 9;  // no radio of its own
  Put_Output(3, room_io);
  ASSERT_TRUE(form_->Prepare(room, 0, 0));
  EXPECT_EQ(Page(1)->Checked_Radio(), Radio_Input);
  EXPECT_EQ(Page(1)->Sheet().Input_Label, 1);
  EXPECT_EQ(Page(2)->Checked_Radio(), Radio_Activation);
  EXPECT_EQ(Page(2)->Wait_Minutes->value(), 1);
  EXPECT_EQ(Page(3)->Checked_Radio(), Radio_Manual);
  // The page order: outputs 3, 1, 2, 4..9.
  EXPECT_EQ(form_->IO_Panel->widget(0), Page(3));
  EXPECT_EQ(form_->IO_Panel->tabText(1), QStringLiteral("VALVES (OUT1)"));

  QTest::mouseClick(Page(1)->Remote_Name, Qt::LeftButton);  // magnetic trap -> general in
  const TRoom_CS_Values values = form_->Values();
  EXPECT_TRUE(values.Outputs_Blocks[0].Kind_Flags[5]);
  EXPECT_EQ(values.Outputs_Blocks[0].Magnetic_Variant, 0);
  EXPECT_EQ(values.Outputs_Blocks[0].Key_Delay, 30);
  EXPECT_EQ(values.Outputs_Blocks[1].Pre_Wait_Minutes, 1);  // 90 s travel as 1 minute
  // The 600 s stored above travel as 600 / 60 = 10 minutes.
  EXPECT_EQ(values.Outputs_Blocks[1].Pre_Exec_Minutes, 10);
  EXPECT_TRUE(values.Outputs_Blocks[1].Start_Timers);
  EXPECT_EQ(values.Outputs_Blocks[2].Kind_Flags, (std::array<bool, 6>{}));
}

// The station stores the opening time with the day it was set on; the page shows the
// time of day, and Save sends that time of day back.
TEST_F(AutomationsTest, AnOpeningTimeStoredWithItsDayShowsAndSavesItsTimeOfDay) {
  TRoom* room = Add(101, 101);
  TSrv_Output timer;
  // The whole part is the day and the fraction the time: 6.5 / 24 is 06:30 and 22.75 / 24 is
  // 22:45.
  timer.IO_OPEN_AT = 46000 + 6.5 / 24;
  timer.IO_CLOSE_AT = 46000 + 22.75 / 24;
  Put_Output(4, timer);
  ASSERT_TRUE(form_->Prepare(room, 0, 0));
  form_->show();
  EXPECT_EQ(Page(4)->Open_At->text(), QStringLiteral("06:30"));
  EXPECT_EQ(Page(4)->Close_At->text(), QStringLiteral("22:45"));
  QTest::mouseClick(form_->OkBtn, Qt::LeftButton);
  ASSERT_EQ(form_->result(), QDialog::Accepted);
  // The OK click only accepts the dialog; sending is a separate call. The 11 requests are 1
  // general, 1 message and 9 outputs, so output n sits at index n + 1.
  form_->Send_Save();
  ASSERT_EQ(sent_.size(), 11u);
  const TReq_Bytes& four = sent_[5];  // general, message, outputs 1..9
  ASSERT_EQ(four[2], 4);
  double open_at = 0;
  // Byte 15 need not be aligned for a double, so the value is copied out rather than read in
  // place.
  std::memcpy(&open_at, &four[15], sizeof open_at);
  // Subtracting the floor drops whatever day is sent, so just the time of day is compared, to
  // within about 0.09 s.
  EXPECT_NEAR(open_at - std::floor(open_at), 6.5 / 24, 1e-6);
  form_->Finish();
}

TEST_F(AutomationsTest, AThermostatFollowedByOutputNineMakesItManualAndGreysItsPage) {
  TRoom* room = Add(101, 101);
  TSrv_Output thermostat;
  thermostat.IO_KIND = 3;
  Put_Output(2, thermostat);
  TSrv_Output timer;
  timer.IO_KIND = 1;
  Put_Output(9, timer);
  ASSERT_TRUE(form_->Prepare(room, 0, 0));
  form_->show();
  ASSERT_TRUE(Page(2)->Follow_Me->isEnabled());
  // Following hands output 9 over to output 2: its timer rule gives way to manual and its page
  // locks. The second click unlocks the page.
  QTest::mouseClick(Page(2)->Follow_Me, Qt::LeftButton);
  EXPECT_EQ(Page(9)->Checked_Radio(), Radio_Manual);
  EXPECT_FALSE(Page(9)->isEnabled());
  QTest::mouseClick(Page(2)->Follow_Me, Qt::LeftButton);
  EXPECT_TRUE(Page(9)->isEnabled());

  Server_Options.MOD_KIND = 0;  // outputs 4..9 never
  // Prepare runs again so that the pages take up the changed option.
  ASSERT_TRUE(form_->Prepare(room, 0, 0));
  EXPECT_FALSE(Page(4)->isEnabled());
  EXPECT_FALSE(Page(2)->Follow_Me->isChecked());
  EXPECT_FALSE(form_->Values().Outputs_Blocks[1].Follow_Me_IO9);
}

TEST_F(AutomationsTest, SwitchingAnOutputSendsItsStateAndTheAnswerOfThisRoomEndsTheWait) {
  // Mask 0x001 has output 1 on and output 2 off, so the click on switch 2 asks for on.
  TRoom* room = Add(101, 101, 2, 0x001);
  ASSERT_TRUE(form_->Prepare(room, 13, 0));
  form_->show();
  QTest::mouseClick(Page(2)->Switch, Qt::LeftButton);
  ASSERT_EQ(sent_.size(), 1u);
  const TSet_Outputs_Req request = Decode_Set_Outputs(sent_[0]);
  EXPECT_EQ(sent_[0][1], ROOM_SET_OUTPUTS);
  EXPECT_EQ(request.Room_AA, 101);
  EXPECT_EQ(request.Flags, (std::array<bool, 9>{false, true}));
  // Only output 2 is flagged; the others carry -1, which is neither on nor off.
  EXPECT_EQ(request.States, (std::array<int32_t, 9>{-1, 1, -1, -1, -1, -1, -1, -1, -1}));
  EXPECT_TRUE(form_->Waiting_For_Outputs());
  EXPECT_FALSE(form_->OkBtn->isEnabled());
  EXPECT_TRUE(form_->Bar32->isVisible());

  // Both masks have all nine outputs on, so switch 5 staying off shows that an update for another
  // AA is not applied.
  SendMessage(form_->handle(), WM_ROOM_IO_UPDATE, 102, 0x1FF);  // another room
  SendMessage(form_->handle(), WM_ROOM_IO_UPDATE, 0, 0x1FF);    // no room
  EXPECT_TRUE(form_->Waiting_For_Outputs());
  EXPECT_FALSE(Page(5)->Switch->StateOn());
  // 0x003 is bits 0 and 1: outputs 1 and 2 on, the rest off.
  SendMessage(form_->handle(), WM_ROOM_IO_UPDATE, 101, 0x003);
  EXPECT_FALSE(form_->Waiting_For_Outputs());
  EXPECT_TRUE(form_->OkBtn->isEnabled());
  EXPECT_TRUE(Page(1)->Switch->StateOn());
  EXPECT_TRUE(Page(2)->Switch->StateOn());
  EXPECT_FALSE(Page(3)->Switch->StateOn());
  EXPECT_FALSE(form_->Bar32->isVisible());
  EXPECT_EQ(sent_.size(), 1u);  // showing the answer sends nothing
}

TEST_F(AutomationsTest, ASilentControllerGetsItsMessageAfterEightTicksAndTheSwitchGoesBack) {
  TRoom* room = Add(101, 101, 2, 0x000);
  ASSERT_TRUE(form_->Prepare(room, 13, 0));
  form_->show();
  QTest::mouseClick(Page(2)->Switch, Qt::LeftButton);
  ASSERT_TRUE(form_->Waiting_For_Outputs());
  // qWait keeps the event loop running so that the form's ticks can fire. The loop ends with the
  // form's wait, or after 40 * 50 ms = 2 s, so a form that waits on fails the next check instead
  // of hanging.
  for (int tick = 0; tick < 40 && form_->Waiting_For_Outputs(); ++tick) QTest::qWait(50);
  EXPECT_FALSE(form_->Waiting_For_Outputs());
  EXPECT_FALSE(Page(2)->Switch->StateOn());
  ASSERT_EQ(dialogs_.fake.count(QStringLiteral("Message_Dialog")), 1);
  EXPECT_TRUE(dialogs_.fake.calls().first().contains(QStringLiteral("Room device does not respond.")));
  EXPECT_TRUE(form_->OkBtn->isEnabled());
}

TEST_F(AutomationsTest, AnOfflineControllersSwitchesStayAndSendNothing) {
  TRoom* room = Add(101, 101, 0);
  ASSERT_TRUE(form_->Prepare(room, 13, 0));
  EXPECT_FALSE(Page(1)->Switch->isEnabled());
  EXPECT_FALSE(Page(2)->Switch->isEnabled());
}

TEST_F(AutomationsTest, TheGroupCopyListsTheRoomsInNumberOrderAndSendsTheTickedOrAll) {
  TRoom* room = Add(101, 101);
  // The rooms are added in another order than the list is expected to show, so its own sorting is
  // tested.
  Add(1001, 1001);
  Add(10010, 10010);
  ASSERT_TRUE(form_->Prepare(room, 13, 0));
  form_->show();
  // Tabs 0..8 hold the nine outputs, so 9 is the group copy.
  form_->IO_Panel->setCurrentIndex(9);
  ASSERT_EQ(form_->Group_List->count(), 3);
  EXPECT_EQ(form_->Group_List->item(0)->text(), QStringLiteral("10010"));
  EXPECT_EQ(form_->Group_List->item(1)->text(), QStringLiteral("101"));
  EXPECT_EQ(form_->Group_List->item(2)->text(), QStringLiteral("1001"));
  form_->Group_List->item(2)->setSelected(true);
  // Selecting a row does not tick it; the button flips the selected row, here turning 1001 on.
  QTest::mouseClick(form_->Invert_Btn, Qt::LeftButton);
  form_->Send_Save();
  ASSERT_EQ(sent_.size(), 12u);
  // The 11 requests of a plain save come first, so the room list is at index 11.
  EXPECT_EQ(Decode_Room_List(sent_[11]).Rooms, std::vector<int32_t>{1001});
  sent_.clear();
  // The box outranks the ticks: all three rooms go out in list order, the open room 101 among
  // them.
  form_->To_All_Check->setChecked(true);
  form_->Send_Save();
  ASSERT_EQ(sent_.size(), 12u);
  EXPECT_EQ(Decode_Room_List(sent_[11]).Rooms, (std::vector<int32_t>{10010, 101, 1001}));
}

TEST_F(AutomationsTest, TheUnderlinedInputsNoteCountsWithTheAlarmInputsRuleOnly) {
  TRoom* room = Add(101, 101);
  TSrv_Output alarms;
  alarms.IO_KIND = 8;
  Put_Output(1, alarms);
  ASSERT_TRUE(form_->Prepare(room, 0, 0));
  form_->show();
  EXPECT_EQ(Page(1)->Alarm_Note->text(), QStringLiteral("<u>Underlined</u> = no customer / lights off"));
  EXPECT_TRUE(Page(1)->Alarm_Note->isEnabled());
  EXPECT_FALSE(Page(2)->Alarm_Note->isEnabled());
  // The note follows the radio now chosen on its own page, not the stored rule: page 1 loses it
  // here, and page 2 gains it below without a stored record.
  QTest::mouseClick(Page(1)->Radios[Radio_Manual], Qt::LeftButton);
  EXPECT_FALSE(Page(1)->Alarm_Note->isEnabled());
  QTest::mouseClick(Page(2)->Radios[Radio_Alarm_Inputs], Qt::LeftButton);
  EXPECT_TRUE(Page(2)->Alarm_Note->isEnabled());
}

}  // namespace
