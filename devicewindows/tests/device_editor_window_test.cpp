// The device editors driven on the offscreen platform: the header's edits and locks, the
// hand switch with its answer wait, the network-sync close, cancel, the kind radios of a
// hotel door and the card encoder's letter.

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <memory>
#include <vector>

#include "components/rx_speed_button.h"
#include "components/rx_switch.h"
#include "core/outputs/io_want.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_list.h"
#include "core/rooms/room_window_ref.h"
#include "core/settings.h"
#include "devicelink/connection/client_thread.h"
#include "devicewindows/form_a_device.h"
#include "devicewindows/form_a_quarlen.h"
#include "devicewindows/form_automaton_settings.h"
#include "devicewindows/tests/device_windows_fixture.h"
#include "platform/message_ids.h"
#include "roomwindows/form_a_room_outputs_logic.h"
#include "testkit/fakes/fake_data_module.h"

namespace zento::device_windows_test {
namespace {

// Opens the real editor forms over the fixture's devices and drives them with key events, direct
// handler calls and window messages. Some tests open a form themselves with Open_On; the others
// call the Edit functions, which block in a modal loop, so the steps are queued with a zero timer
// beforehand and run once the form is up. Output commands end in sent_ through the station hook,
// and answers of the module are played by sending the form the matching message. Settings, the
// station and the device lists are shared state, so each test sets what it relies on.
class DeviceEditorWindowTest : public Device_Windows_Test {
 protected:
  // MOD_KIND 1 makes the output pages beyond the third usable, which the tests on OUT4 need. The
  // hook captures this fixture, so it is only valid until TearDown replaces the station.
  void SetUp() override {
    Device_Windows_Test::SetUp();
    Settings.MOD_KIND = 1;
    Add_Room(1, 101, 0x0200000000A1);
    automaton_ = Add_Device(10, 12, XPORT_AUTOMATION);
    parking_ = Add_Device(11, 30, 3);
    Room_Outputs_Station.Send_IO_States = [this](TRoom* room, const TIO_States& states) {
      sent_.emplace_back(room->AA, states);
    };
  }
  // The order matters: the rooms hold plain pointers to the threads, so these are cleared before
  // the threads are destroyed. The station is reset because its hook points into this fixture, and
  // the base class comes last, when nothing here uses its rooms any more.
  void TearDown() override {
    for (TRoom* room : Rooms_List.RawList()) room->THREAD = nullptr;
    threads_.clear();
    Room_Outputs_Station = {};
    Set_Room_Window_Ref(No_Window, 0);
    Device_Windows_Test::TearDown();
  }
  TRoom* Add_Device(int32_t aa, int32_t number, int16_t kind) {
    TRoom* device = Add_Room(aa, number, 0x020000000100 + static_cast<uint64_t>(aa), kind);
    Devices_List.Add(device);
    return device;
  }
  // Makes the device count as connected. threads_ owns the object and the room only borrows it;
  // when the vector grows it moves the owning pointers, not the threads, so earlier THREAD values
  // stay good.
  void Connect(TRoom* device) {
    threads_.push_back(std::make_unique<TClientThread>(-1));
    device->THREAD = threads_.back().get();
  }

  testkit::ScopedFakeDataModule data_;
  TRoom* automaton_ = nullptr;
  TRoom* parking_ = nullptr;
  std::vector<std::pair<int32_t, TIO_States>> sent_;
  std::vector<std::unique_ptr<TClientThread>> threads_;
};

TEST_F(DeviceEditorWindowTest, TheHeaderRefusesQuotesAndIsLockedByLockRn) {
  TForm_automaton_settings form(nullptr);
  form.Open_On(automaton_, 0);
  form.show();
  form.CustomerEdit->clear();
  // Typed key by key, so that each character passes the field's filter: the apostrophe and both
  // quotes are dropped and the rest, the blank included, stays.
  QTest::keyClicks(form.CustomerEdit, QStringLiteral("Po'ol \"A\""));
  EXPECT_EQ(form.CustomerEdit->text(), QStringLiteral("Pool A"));
  EXPECT_TRUE(form.RoomEdit->isEnabled());
  Settings.LOCK_RN = true;
  // Opened again because the lock is expected to take effect when a device is opened. It covers
  // the number and the letter together.
  form.Open_On(automaton_, 0);
  EXPECT_FALSE(form.RoomEdit->isEnabled());
  EXPECT_FALSE(form.Room_Letter->isEnabled());
}

// Covers both ends of a wait: silence, which ends in a message to the user, and an answer, which
// ends it quietly. The switches are indexed by slot minus 1, the IO fields by IO number minus 1,
// so OUT2 is IO_Switch[1] but IO[0].
TEST_F(DeviceEditorWindowTest, AHandSwitchWaitsForTheModuleAndSaysWhenItDoesNotAnswer) {
  Connect(automaton_);
  automaton_->IO[2].IO_KIND = 1;  // OUT1: a time switch, which the switch does not move
  TForm_automaton_settings form(nullptr);
  form.Open_On(automaton_, 0);
  form.show();
  TRxSwitch* out1 = form.IO_Switch[0];
  EXPECT_TRUE(out1->ReadOnly);
  // The manual radio of OUT2 (IO1): the switch moves, the rule becomes manual at once.
  automaton_->IO[0].IO_KIND = 0;
  TRxSwitch* out2 = form.IO_Switch[1];
  ASSERT_FALSE(out2->ReadOnly);
  form.IO_Switched(2, true);
  EXPECT_EQ(automaton_->IO[0].IO_KIND, 0);
  ASSERT_EQ(sent_.size(), 1u);
  EXPECT_EQ(sent_[0].second[0], IO_WANT_ON);
  // A command carries a wish for all nine outputs. Everything but the switched one must say
  // "keep", or a hand switch would move other outputs too.
  for (std::size_t i = 1; i < 9; ++i) EXPECT_EQ(sent_[0].second[i], IO_WANT_KEEP) << i;
  EXPECT_TRUE(form.Waiting_Answer());
  EXPECT_FALSE(form.Ok_Btn->isEnabled());
  // Another device's answer leaves the wait running; silence ends it after 8 ticks.
  SendMessage(form.handle(), WM_GPIO_ANSWER, static_cast<uintptr_t>(parking_->AA), 0);
  EXPECT_TRUE(form.Waiting_Answer());
  // Runs the event loop so that the form's timer can tick; 3000 is only the upper limit in
  // milliseconds.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !form.Waiting_Answer(); }, 3000));
  EXPECT_EQ(dialogs_.fake.messages(), QStringList{QStringLiteral("ATTENTION|Automation device does not respond.|64")});
  EXPECT_TRUE(form.Ok_Btn->isEnabled());
  EXPECT_FALSE(out2->StateOn()) << "the switch shows the last state the module reported";
  // The module's answer ends a wait at once.
  automaton_->IO[0].IO_ON = 1;
  form.IO_Switched(2, true);
  SendMessage(form.handle(), WM_GPIO_ANSWER, static_cast<uintptr_t>(automaton_->AA), 0);
  EXPECT_FALSE(form.Waiting_Answer());
  EXPECT_TRUE(out2->StateOn());
  // Still the one message of the silent wait: an answered wait adds none.
  EXPECT_EQ(dialogs_.fake.messages().size(), 1);
}

// The steps queued here run inside Edit_Special_Device. They make OUT2 manual, start a wait and
// then let the sync arrive in the middle of it.
TEST_F(DeviceEditorWindowTest, ANetworkSyncClosesTheEditorAndKeepsTheKinds) {
  Connect(parking_);
  parking_->IO[0].IO_KIND = 2;  // OUT2
  QTimer::singleShot(0, [this] {
    // The form is created inside the Edit function, so the active modal widget is the way to reach
    // it. The cast gives null if some other window is in front.
    auto* form = dynamic_cast<TForm_a_device*>(QApplication::activeModalWidget());
    ASSERT_NE(form, nullptr);
    form->Page(2).Radio[0]->click();
    form->IO_Switched(2, true);
    ASSERT_TRUE(form->Waiting_Answer());
    SendMessage(form->handle(), WM_NET_SYNC, static_cast<uintptr_t>(parking_->AA), 0);
    EXPECT_TRUE(form->PROTEL_STOP_PANEL->isVisible());
    EXPECT_EQ(form->PROTEL_STOP_PANEL->text(), QStringLiteral("CLOSING DEVICE WINDOW\r\nNETWORK SYNC"));
    EXPECT_FALSE(form->Waiting_Answer()) << "the running wait ends at once";
  });
  // Closing by a sync counts as not saved, so the result is false, as with a cancel. What differs
  // is the kind: it stays at 0 and is not put back to 2.
  EXPECT_FALSE(Edit_Special_Device(nullptr, QRect(), parking_, 0));
  EXPECT_EQ(dialogs_.fake.messages(), QStringList{QStringLiteral("ATTENTION|The device does not respond.|64")});
  EXPECT_EQ(parking_->IO[0].IO_KIND, 0) << "after a network sync the kinds stay as they are";
  EXPECT_EQ(sent_.size(), 1u);
  EXPECT_EQ(Room_Window_Ref().HANDLE, No_Window);
}

// The counterpart of the sync test: here the kind from the opening, 1, must be back after the form
// is gone, although the live device was already changed to 0.
TEST_F(DeviceEditorWindowTest, CancelPutsBackTheKindsAHandSwitchChanged) {
  Connect(parking_);
  parking_->IO[3].IO_KIND = 1;
  QTimer::singleShot(0, [] {
    auto* form = dynamic_cast<TForm_a_device*>(QApplication::activeModalWidget());
    ASSERT_NE(form, nullptr);
    // A hand switch made the time switch manual; Escape cancels.
    form->Device()->IO[3].IO_KIND = 0;
    QTest::keyClick(form, Qt::Key_Escape);
  });
  EXPECT_FALSE(Edit_Special_Device(nullptr, QRect(), parking_, 0));
  EXPECT_EQ(parking_->IO[3].IO_KIND, 1);
}

TEST_F(DeviceEditorWindowTest, ModKindAndTheConnectionStateButtons) {
  // Replaces the 1 from SetUp. It has to be set before the form is opened, as the tabs are checked
  // right after.
  Settings.MOD_KIND = 0;
  Connect(automaton_);
  TForm_automaton_settings form(nullptr);
  form.Open_On(automaton_, 0);
  form.show();
  // Tabs count from 0 and slots from 1: tabs 0 to 2 are enabled, 3 to 8 are not.
  for (int slot = 1; slot <= 9; ++slot) EXPECT_EQ(form.IO_Panel->isTabEnabled(slot - 1), slot <= 3) << slot;
  EXPECT_FALSE(form.IO_Switch[4]->isEnabled());
  // The connection closed: the UDP test is offered and the door cannot be opened.
  SendMessage(form.handle(), WM_DEVICE_STATE, static_cast<uintptr_t>(automaton_->AA), 3);
  EXPECT_TRUE(form.UdpTest_Btn->isVisible());
  EXPECT_FALSE(form.OpenPortBtn->isEnabled());
  // A save writes OUT4..OUT9 back as they were loaded.
  automaton_->IO[5].IO_KIND = 6;
  automaton_->IO[5].IO_AMEA_FLAG = 5;
  // Loaded again so that the values just set on IO6 are part of what the editor opened with. Its
  // page is disabled under MOD_KIND 0, and saving must not reset it to defaults.
  form.Open_On(automaton_, 0);
  form.Ok_BtnClick();
  EXPECT_EQ(automaton_->IO[5].IO_KIND, 6);
  EXPECT_EQ(automaton_->IO[5].IO_AMEA_FLAG, 5);
}

// The radios are indexed by kind, so Radio[4] is the one for kind 4. The form is shown first,
// since a child of a hidden window is never visible.
TEST_F(DeviceEditorWindowTest, TheHotelDoorHidesItsKind4Radio) {
  TRoom* door = Add_Device(12, 31, 4);
  door->IO[2].IO_KIND = 4;
  TForm_a_device form(nullptr);
  form.Open_On(door, 0);
  form.show();
  for (int slot = 1; slot <= 9; ++slot) EXPECT_FALSE(form.Page(slot).Radio[4]->isVisible()) << slot;
  // The output has kind 4, whose radio is hidden, so no visible radio may be checked; a checked
  // one would show the user a rule the door does not have.
  int visible_checked = 0;
  for (QRadioButton* radio : form.Page(1).Radio) visible_checked += radio->isVisible() && radio->isChecked();
  EXPECT_EQ(visible_checked, 0);
  EXPECT_EQ(form.DeviceType_Label->text(), QStringLiteral("Main Door"));
}

// No step is queued here: with an empty device list both functions must return at once, without
// entering a modal loop.
TEST_F(DeviceEditorWindowTest, WithoutSpecialDevicesNothingOpens) {
  Devices_List.Clear();
  EXPECT_FALSE(Edit_Special_Device(nullptr, QRect(), parking_, 0));
  EXPECT_FALSE(Edit_Quarlen_Device(nullptr, QRect(), parking_));
}

// Three openings in a row: one closed without saving, one confirmed unchanged and one confirmed
// with a new letter. The first device has the letter B, so the empty field in the second opening
// also shows that nothing is carried over from the first.
TEST_F(DeviceEditorWindowTest, TheEncodersLetter) {
  TRoom* with_letter = Add_Device(20, 7, 1);
  with_letter->RLETTER = 'B';
  TRoom* without = Add_Device(21, 8, 1);
  QTimer::singleShot(0, [] {
    auto* form = dynamic_cast<TForm_a_quarlen*>(QApplication::activeModalWidget());
    ASSERT_NE(form, nullptr);
    form->CloseBtnClick();
  });
  EXPECT_FALSE(Edit_Quarlen_Device(nullptr, QRect(), with_letter));
  QTimer::singleShot(0, [] {
    auto* form = dynamic_cast<TForm_a_quarlen*>(QApplication::activeModalWidget());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->Room_Letter->text(), QString());
    form->OkBtnClick();
  });
  // Confirming returns true even though nothing changed, but the letter stays 0 and no rename is
  // recorded.
  EXPECT_TRUE(Edit_Quarlen_Device(nullptr, QRect(), without));
  EXPECT_EQ(without->RLETTER, 0);
  EXPECT_EQ(data_.fake.count(QStringLiteral("Save_Gegonos_List")), 0);
  // Only the letter changed: the rename event.
  QTimer::singleShot(0, [] {
    auto* form = dynamic_cast<TForm_a_quarlen*>(QApplication::activeModalWidget());
    ASSERT_NE(form, nullptr);
    form->Room_Letter->setText(QStringLiteral("C"));
    form->OkBtnClick();
  });
  EXPECT_TRUE(Edit_Quarlen_Device(nullptr, QRect(), without));
  EXPECT_EQ(without->RLETTER, 'C');
  // The count runs over the whole test. It was 0 after the unchanged save, so this one belongs to
  // the change from no letter to C.
  EXPECT_EQ(data_.fake.count(QStringLiteral("Save_Gegonos_List")), 1);
}

}  // namespace
}  // namespace zento::device_windows_test
