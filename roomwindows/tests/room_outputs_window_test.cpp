// The room window's output sheets driven as a technician does: what a module without
// IO4..IO9 offers, the follow-me rule, the sheets read and written by Save, an output
// switched by hand with the module answering or silent, and the rules copied to other
// rooms.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QListWidgetItem>
#include <QProgressBar>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <memory>
#include <utility>
#include <vector>

#include "components/my_edit.h"
#include "components/my_jv_ht_label.h"
#include "components/my_rx_spin_edit.h"
#include "components/rx_check_list_box.h"
#include "components/rx_speed_button.h"
#include "components/rx_switch.h"
#include "components/time_edit.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_records.h"
#include "core/settings.h"
#include "database/data_module.h"
#include "devicelink/connection/client_thread.h"
#include "platform/message_ids.h"
#include "platform/messages.h"
#include "roomwindows/form_a_room.h"
#include "roomwindows/form_a_room_outputs.h"
#include "roomwindows/form_a_room_outputs_logic.h"
#include "testkit/fakes/fake_data_module.h"
#include "testkit/fakes/fake_debug_log.h"
#include "testkit/fakes/fake_dialogs.h"
#include "testkit/fakes/message_recorder.h"
#include "testkit/widgets/qt_app_fixture.h"

namespace zento {
namespace {

// Drives the room window's nine output sheets with three rooms in the global list, of which 103 is
// virtual. Open fills the window for tests that click it directly; Save runs a whole edit, ending
// with the OK click. What would go to a module is caught in sent_ as the room's AA with its nine
// wanted states, and the module's reply is played by setting IO_ON and sending WM_GPIO_ANSWER.
// Room records count outputs from 0 and the window from 1, so IO[4] in a room is IO(5) on the
// form.
class RoomOutputsWindowTest : public testkit::QtAppTest {
 protected:
  void SetUp() override {
    Reset_Global_Lists();
    Reset_Settings();
    Settings.MOD_KIND = 1;  // every room's module has nine outputs
    DB_INIT = true;
    setMainWindowHandle(main_window_.handle());
    room_ = Add_Room(1, 101);
    Add_Room(2, 102);
    Add_Room(3, 103)->IS_VIRTUAL = true;
    Room_Outputs_Station.Send_IO_States = [this](TRoom* room, const TIO_States& states) {
      sent_.emplace_back(room->AA, states);
    };
  }
  void TearDown() override {
    // The window goes first, while the room it was filled from still exists. The rooms then drop
    // their threads before threads_ destroys them, because THREAD only borrows the object and
    // would be left dangling.
    Free_Room_Window();
    for (TRoom* room : Rooms_List.RawList()) room->THREAD = nullptr;
    threads_.clear();
    Room_Outputs_Station = {};
    Free_Global_Lists();
    setMainWindowHandle(No_Window);
    DB_INIT = false;
    Reset_Settings();
  }
  static TRoom* Add_Room(int32_t aa, int32_t number) {
    TRoom* room = New_Room_Rec();
    room->AA = aa;
    room->ROOM_NAME = number;
    room->TITLE = QString::number(number);
    Rooms_List.Add(room);
    return room;
  }
  TForm_a_room& Open(TRoom* room) {
    TForm_a_room& form = Room_Window();
    form.Prepare_Room_Editor();
    form.Fill_Room(room, false, 1);
    return form;
  }
  // Saves the window as the operator's click on OkBtn does, with `during` run inside.
  bool Save(TRoom* room, const std::function<void(TForm_a_room&)>& during) {
    // Queued before Edit_Room is entered, since that call does not return until the edit ends. The
    // timer fires in the event loop run inside it, so `during` sees the loaded sheets and
    // OkBtnClick then finishes the edit.
    QTimer::singleShot(0, [during] {
      TForm_a_room& form = Room_Window();
      during(form);
      form.OkBtnClick();
    });
    return Edit_Room(nullptr, QRect(), room, false, 1);
  }
  // A room with a connection thread (not started: the window only queues to it).
  void Connect(TRoom* room) {
    threads_.push_back(std::make_unique<TClientThread>(-1));
    room->THREAD = threads_.back().get();
  }

  testkit::MessageRecorder main_window_;
  testkit::ScopedFakeDataModule data_;
  testkit::ScopedFakeDialogs dialogs_;
  testkit::ScopedFakeDebugLog log_;
  std::vector<std::pair<int32_t, TIO_States>> sent_;
  std::vector<std::unique_ptr<TClientThread>> threads_;
  TRoom* room_ = nullptr;
};

TEST_F(RoomOutputsWindowTest, AThreeOutputModuleOffersNoUpperOutputsNorFollowMe) {
  Settings.MOD_KIND = 2;
  room_->PLAIN_MODULE = true;
  room_->IO[0].IO_KIND = 3;
  TForm_a_room& form = Open(room_);
  for (int n = 4; n <= 9; ++n) EXPECT_FALSE(form.IO(n).Sheet->isEnabled()) << n;
  EXPECT_TRUE(form.IO(1).Sheet->isEnabled());
  EXPECT_TRUE(form.IO(1).Follow_Me_Check->isHidden());
  // The thermostat's controls work with right 3; the switch only with the manual radio.
  EXPECT_TRUE(form.IO(1).Thermostat_Baloon->isVisibleTo(form.IO(1).Sheet));
  EXPECT_TRUE(form.IO(1).Switch->ReadOnly);
  EXPECT_TRUE(form.IO(1).Thermo_Group->isEnabled());
  EXPECT_FALSE(form.IO(1).Open_At_Edit->isEnabled());
  EXPECT_FALSE(form.IO(2).Switch->ReadOnly);
  // MOD_KIND stays 2, so the room's own PLAIN_MODULE flag makes the difference: once cleared, the
  // refilled window has IO9 and the follow-me check back.
  room_->PLAIN_MODULE = false;
  TForm_a_room& full = Open(room_);
  EXPECT_TRUE(full.IO(9).Sheet->isEnabled());
  EXPECT_FALSE(full.IO(1).Follow_Me_Check->isHidden());
}

TEST_F(RoomOutputsWindowTest, FollowMeOnIO2UnticksIO5AndTakesIO9) {
  room_->IO[1].IO_KIND = 3;
  room_->IO[4].IO_KIND = 3;
  room_->IO[4].IO_THERMO_FOLLOWME_IO9 = true;
  // Starts as a kind the rule has to change, so the 0 read after the save shows that IO9 was
  // really turned to manual.
  room_->IO[8].IO_KIND = 1;
  EXPECT_TRUE(Save(room_, [](TForm_a_room& form) {
    EXPECT_TRUE(form.IO(5).Follow_Me_Check->isChecked());
    // IO5's follow-me already holds IO9 when the window opens, so the sheet is locked before the
    // click as well as after it; the claim just passes from IO5 to IO2.
    EXPECT_FALSE(form.IO(9).Sheet->isEnabled());
    form.IO(2).Follow_Me_Check->click();
    EXPECT_FALSE(form.IO(5).Follow_Me_Check->isChecked());
    EXPECT_TRUE(form.IO(9).Radios[Radio_Manual]->isChecked());
    EXPECT_FALSE(form.IO(9).Sheet->isEnabled());
  }));
  EXPECT_TRUE(room_->IO[1].IO_THERMO_FOLLOWME_IO9);
  EXPECT_FALSE(room_->IO[4].IO_THERMO_FOLLOWME_IO9);
  EXPECT_EQ(room_->IO[8].IO_KIND, 0);
}

TEST_F(RoomOutputsWindowTest, SaveWritesTheSheetsAndKeepsWhatTheyCannotShow) {
  room_->IO[0].IO_KIND = 4;
  // The spin shows whole minutes, 90 / 60 = 1. Writing back 1 * 60 would turn 90 into 60, so an
  // untouched spin must leave the record alone. IO_PRE_EXEC starts at the same 90 for the other
  // case: moved to 3, it is saved as 3 * 60 = 180.
  room_->IO[0].IO_PRE_WAIT = 90;   // shown as 1 minute
  room_->IO[0].IO_PRE_EXEC = 90;
  room_->IO[0].IO_PREPAY_ACTIVE = 0x14;
  room_->IO[1].IO_KIND = 3;
  // Held in tenths: 225 shows as 22.5, one step up adds 0.5, and 23.0 is stored as 230.
  room_->IO[1].IO_THERMO_LIMIT = 225;
  room_->IO[1].IO_THERMO_EFFECTIVE = 7;
  room_->IO[2].IO_KIND = 9;        // no radio: saved as a switch, said once
  room_->IO[3].IO_KIND = 8;
  // Bit n of the flag is Multi_Alarms[n]: 16 is bit 4, and ticking alarm 0 adds 1, giving 17.
  room_->IO[3].IO_MULTI_FLAG = 16;
  EXPECT_TRUE(Save(room_, [](TForm_a_room& form) {
    TOutput_Sheet_Controls& io1 = form.IO(1);
    EXPECT_EQ(io1.Pre_Wait_Spin->AsInteger(), 1);
    EXPECT_EQ(io1.Prepay_Active_Label->Caption(), QStringLiteral("[ <u><b> _______ </b></u> ]"));
    io1.Pre_Exec_Spin->SetValue(3);  // moved: minutes
    TOutput_Sheet_Controls& io2 = form.IO(2);
    EXPECT_DOUBLE_EQ(io2.Orio_Edit->Value(), 22.5);
    EXPECT_TRUE(io2.Thermo_Filter->Caption().contains(QStringLiteral("ERROR")));
    io2.Orio_Edit->UpClick();        // 23.0
    EXPECT_TRUE(form.IO(4).Multi_Alarms[4]->isChecked());
    form.IO(4).Multi_Alarms[0]->setChecked(true);
    form.IO(5).Radios[Radio_Key]->setChecked(true);
    form.IO(5).Key_External_Check->setChecked(true);
    form.IO(5).Key_Internal_Check->setChecked(false);
  }));
  EXPECT_EQ(room_->IO[0].IO_PRE_WAIT, 90);
  EXPECT_EQ(room_->IO[0].IO_PRE_EXEC, 180);
  EXPECT_EQ(room_->IO[0].IO_PREPAY_ACTIVE, 0x14);
  EXPECT_EQ(room_->IO[1].IO_THERMO_LIMIT, 230);
  EXPECT_EQ(room_->IO[1].IO_THERMO_EFFECTIVE, 7);
  EXPECT_EQ(room_->IO[2].IO_KIND, 0);
  EXPECT_EQ(room_->IO[3].IO_MULTI_FLAG, 17);
  EXPECT_EQ(room_->IO[4].IO_KIND, 5);
  EXPECT_EQ(room_->IO[4].IO_KEY_KIND, 1);
  EXPECT_EQ(log_.fake.linesWith(QStringLiteral("kind 9")), 1);
  // The first save already turned kind 9 into 0, so a second edit finds nothing to report and the
  // count stays at 1.
  EXPECT_TRUE(Save(room_, [](TForm_a_room&) {}));
  EXPECT_EQ(log_.fake.linesWith(QStringLiteral("kind 9")), 1);
}

TEST_F(RoomOutputsWindowTest, ASwitchSendsTheOutputAndWaitsForTheModule) {
  room_->IO[0].IO_KIND = 0;
  Connect(room_);
  TForm_a_room& form = Open(room_);
  form.show();
  // Kept from before the press, because the end of the wait has to bring the field back to what it
  // was, not simply enable it.
  const bool name_enabled = form.CustomerEdit->isEnabled();
  QTest::mouseClick(form.IO(1).Switch, Qt::LeftButton);
  ASSERT_EQ(sent_.size(), 1u);
  EXPECT_EQ(sent_[0].first, 1);
  // 1 asks for on at the pressed output; the 2s leave the other eight as they are.
  EXPECT_EQ(sent_[0].second, (TIO_States{1, 2, 2, 2, 2, 2, 2, 2, 2}));
  EXPECT_EQ(room_->IO[0].IO_KIND, 0);
  EXPECT_TRUE(form.Waiting_Answer());
  EXPECT_FALSE(form.CustomerEdit->isEnabled());
  EXPECT_FALSE(form.OkBtn->isEnabled());
  // The wait's progress shows on the automation tab only.
  form.TabControl1->setCurrentIndex(Tab_Automations);
  EXPECT_TRUE(form.Bar32->isVisible());
  form.TabControl1->setCurrentIndex(Tab_Facilities);
  EXPECT_FALSE(form.Bar32->isVisible());
  form.TabControl1->setCurrentIndex(Tab_Automations);
  // Another room's answer changes nothing; this room's module answers.
  SendMessage(form.handle(), WM_GPIO_ANSWER, 2, 0);
  EXPECT_TRUE(form.Waiting_Answer());
  // The notice carries just the AA, so the new states must be in the record before it is sent.
  // Output 4 was not pressed but follows too, which shows that the answer updates more than the
  // awaited output.
  room_->IO[0].IO_ON = true;
  room_->IO[3].IO_ON = true;
  SendMessage(form.handle(), WM_GPIO_ANSWER, 1, 0);
  EXPECT_FALSE(form.Waiting_Answer());
  EXPECT_TRUE(form.IO(1).Switch->StateOn());
  EXPECT_TRUE(form.IO(4).Switch->StateOn());
  EXPECT_EQ(form.IO(1).Switch->Caption(), QStringLiteral("ON"));
  EXPECT_EQ(form.CustomerEdit->isEnabled(), name_enabled);
  EXPECT_TRUE(form.OkBtn->isEnabled());
  EXPECT_FALSE(form.Bar32->isVisible()) << "no wait, no progress";
  EXPECT_EQ(sent_.size(), 1u);  // the answer sends nothing
  // An answer without a press still moves the switches.
  room_->IO[3].IO_ON = false;
  SendMessage(form.handle(), WM_GPIO_ANSWER, 1, 0);
  EXPECT_FALSE(form.IO(4).Switch->StateOn());
  EXPECT_TRUE(dialogs_.fake.messages().isEmpty());
  form.CloseBtnClick();
}

TEST_F(RoomOutputsWindowTest, ASilentModuleGivesTheStoredStateAndTheMessage) {
  Connect(room_);
  room_->IO[1].IO_ON = false;
  TForm_a_room& form = Open(room_);
  form.show();
  QTest::mouseClick(form.IO(2).Switch, Qt::LeftButton);
  ASSERT_EQ(sent_.size(), 1u);
  // The switch shows the wanted state ahead of any answer; the stored IO_ON is still false and is
  // what the timeout brings back.
  EXPECT_TRUE(form.IO(2).Switch->StateOn());
  EXPECT_FALSE(form.Bar32->isHidden());
  // qWait keeps events running so that the form's timeout can fire, and the 5000 ms cap turns an
  // endless wait into a failed check instead of a hang. The clock starts after the click, so the
  // real wait is at least as long as the time measured.
  QElapsedTimer elapsed;
  elapsed.start();
  while (form.Waiting_Answer() && elapsed.elapsed() < 5000) QTest::qWait(20);
  EXPECT_FALSE(form.Waiting_Answer());
  EXPECT_GE(elapsed.elapsed(), 700);
  EXPECT_FALSE(form.IO(2).Switch->StateOn());
  ASSERT_EQ(dialogs_.fake.messages().size(), 1);
  EXPECT_TRUE(dialogs_.fake.messages()[0].contains(QStringLiteral("Room device does not respond.")));
  EXPECT_TRUE(dialogs_.fake.messages()[0].contains(QStringLiteral("ATTENTION")));
  EXPECT_TRUE(form.OkBtn->isEnabled());
  form.CloseBtnClick();
  // A room without a connection sends nothing and does not wait.
  room_->THREAD = nullptr;
  TForm_a_room& offline = Open(room_);
  QTest::mouseClick(offline.IO(2).Switch, Qt::LeftButton);
  EXPECT_EQ(sent_.size(), 1u);
  EXPECT_FALSE(offline.Waiting_Answer());
}

TEST_F(RoomOutputsWindowTest, TheGroupCopyAsksAndCopiesTheRules) {
  TRoom* other = Get_Room_By_AA(2);
  room_->IO[0].IO_KIND = 0;
  room_->IO[0].IO_ON = true;
  room_->IO[1].IO_KIND = 3;
  room_->IO[1].IO_THERMO_FOLLOWME_IO9 = true;
  other->IO[1].IO_KIND = 3;
  other->IO[2].IO_KIND = 5;
  // Set opposite to room 101's output 1, so that a live state copied along with the rules would be
  // noticed.
  other->IO[0].IO_ON = false;
  // No: nothing is copied, the room's own changes stay.
  dialogs_.fake.answer(7);
  EXPECT_TRUE(Save(room_, [](TForm_a_room& form) {
    EXPECT_EQ(form.Select_Rooms_Box->count(), 3);
    form.To_All_Check->click();
    EXPECT_FALSE(form.Select_Rooms_Box->isVisibleTo(&form));
    form.IO(3).Radios[Radio_Time_Switch]->setChecked(true);
  }));
  EXPECT_EQ(room_->IO[2].IO_KIND, 1);
  EXPECT_EQ(other->IO[2].IO_KIND, 5);
  EXPECT_TRUE(sent_.empty());
  EXPECT_EQ(log_.fake.linesWith(QStringLiteral("To all checked or Selected Rooms > 0")), 1);
  // Yes with room 102 ticked: it gets the rules and its module the manual output's state.
  dialogs_.fake.answer(6);
  EXPECT_TRUE(Save(room_, [](TForm_a_room& form) {
    EXPECT_FALSE(form.To_All_Check->isChecked());  // each edit starts unticked
    form.Select_Rooms_Box->item(1)->setSelected(true);
    form.Select_Rooms_Box->SetChecked(1, true);
  }));
  EXPECT_EQ(other->IO[2].IO_KIND, 1);
  EXPECT_EQ(other->IO[1].IO_KIND, 3);
  EXPECT_TRUE(other->IO[1].IO_THERMO_FOLLOWME_IO9);
  EXPECT_FALSE(other->IO[0].IO_ON);  // the live state is not copied
  EXPECT_EQ(Get_Room_By_AA(3)->IO[2].IO_KIND, 0);
  ASSERT_EQ(sent_.size(), 1u);
  EXPECT_EQ(sent_[0].first, 2);
  // Output 2 is a thermostat, so it goes out as keep, while the manual output 1 is asked to match
  // room 101. No room was given a thread in this test: unlike a press on a switch, the group copy
  // hands its states over without one.
  EXPECT_EQ(sent_[0].second[0], IO_WANT_ON);   // manual: the window's switch
  EXPECT_EQ(sent_[0].second[1], IO_WANT_KEEP);
  EXPECT_TRUE(data_.fake.calls().contains(QStringLiteral("Save_Room_IOs(2, 0)")));
}

}  // namespace
}  // namespace zento
