// The room window's device line: the line and its buttons for a room with and without a
// connection and after its link closed (1646), the click that forgets an offline room's
// address, "Open door", "UDP test" and the Check In / Check Out shortcuts.

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <memory>

#include "components/my_edit.h"
#include "components/my_jv_ht_label.h"
#include "components/rx_speed_button.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_records.h"
#include "core/settings.h"
#include "database/data_module.h"
#include "devicelink/connection/client_thread.h"
#include "platform/message_ids.h"
#include "platform/messages.h"
#include "roomwindows/form_a_room.h"
#include "roomwindows/room_device_rules.h"
#include "testkit/fakes/fake_data_module.h"
#include "testkit/fakes/fake_dialogs.h"
#include "testkit/fakes/message_recorder.h"
#include "testkit/widgets/qt_app_fixture.h"

namespace zento {
namespace {

// One facts value is changed step by step here, so each expectation depends on the fields the
// earlier steps left set; moving a block changes what it tests. In TDevice_Buttons the first flag
// goes with "UDP test" and the second with "Open door".
TEST(RoomDeviceRules, TheLineAndItsButtons) {
  EXPECT_EQ(Device_Line_Text({}), QStringLiteral("ver: <b>?.?.?</b> IP: <b>0.0.0.0</b>\rMAC: <b>xx-xx-xx-xx-xx-xx"));
  TDevice_Line_Facts facts;
  facts.Has_Room = true;
  facts.Has_Connection = true;
  facts.IP = (10u << 24) | (0u << 16) | (3u << 8) | 7u;
  facts.Firmware = QStringLiteral("412");
  facts.MAC = QStringLiteral("00-20-4A-01-02-03");
  EXPECT_EQ(Device_Line_Text(facts), QStringLiteral("ver:<b>4.1.2</b> IP: <b>10.0.3.7</b>\rMAC: <b>00-20-4A-01-02-03"));
  EXPECT_EQ(Device_Buttons(facts), (TDevice_Buttons{false, true}));
  // Dead but not yet closed leaves neither button: the link can't open the door, and the room
  // still counts as connected.
  facts.Connection_Dead = true;
  EXPECT_EQ(Device_Buttons(facts), (TDevice_Buttons{false, false}));
  facts.Closed = true;
  EXPECT_TRUE(Device_Line_Text(facts).contains(QStringLiteral("IP: <b>0.0.0.0</b>")));
  EXPECT_EQ(Device_Buttons(facts), (TDevice_Buttons{true, false}));
  // Starting afresh drops the connection flags. Without a connection only a nonzero address
  // matters, so 1 is enough and 0 turns the button off.
  facts = {};
  facts.Has_Room = true;
  facts.IP = 1;
  EXPECT_EQ(Device_Buttons(facts), (TDevice_Buttons{true, false}));
  facts.IP = 0;
  EXPECT_EQ(Device_Buttons(facts), (TDevice_Buttons{false, false}));
  EXPECT_EQ(Open_Door_Marker(3), 4);

  struct Case {
    bool rented;
    const char* name;
    TTenant_Shortcut in, out;
  };
  // Check in looks at the rented flag before the name, and a name of blanks counts as none. Check
  // out of a free room is Already_Empty with or without a name; for a rented one the name decides
  // between Save and Empty_Room.
  const Case cases[] = {{true, "Maria", TTenant_Shortcut::Already_Rented, TTenant_Shortcut::Save},
                        {false, "  ", TTenant_Shortcut::Need_Name, TTenant_Shortcut::Already_Empty},
                        {false, "Maria", TTenant_Shortcut::Save, TTenant_Shortcut::Already_Empty},
                        {true, "", TTenant_Shortcut::Already_Rented, TTenant_Shortcut::Empty_Room}};
  for (const Case& c : cases) {
    EXPECT_EQ(Check_In_Check(c.rented, QString::fromLatin1(c.name)), c.in) << c.name;
    EXPECT_EQ(Check_Out_Check(c.rented, QString::fromLatin1(c.name)), c.out) << c.name;
  }
  EXPECT_EQ(Tenant_Shortcut_Text(TTenant_Shortcut::Need_Name), QStringLiteral("Need customer name for CheckIn"));
  EXPECT_FALSE(Tenant_Shortcuts_Act(true, true));
  EXPECT_TRUE(Tenant_Shortcuts_Act(true, false));
}

class RoomDeviceTest : public testkit::QtAppTest {
 protected:
  void SetUp() override {
    Reset_Global_Lists();
    Reset_Settings();
    DB_INIT = true;
    // Messages meant for the main window now land in the recorder, where Posted() reads them.
    setMainWindowHandle(main_window_.handle());
    room_ = New_Room_Rec();
    room_->AA = 1;
    room_->ROOM_NAME = 101;
    room_->TITLE = QStringLiteral("101");
    room_->Set_IP((127u << 24) | 5u);
    room_->Set_MAC(0x4A010203, 0x0020);
    Rooms_List.Add(room_);
  }
  // The window goes first, while the room it shows still exists. THREAD is cleared before thread_
  // is destroyed, so the room is not left pointing at a dead object, and the lists are freed last
  // because room_ is still used above.
  void TearDown() override {
    Free_Room_Window();
    room_->THREAD = nullptr;
    thread_.reset();
    Free_Global_Lists();
    setMainWindowHandle(No_Window);
    DB_INIT = false;
    Reset_Settings();
  }
  // A test calls this again after changing room_, so that the window is filled from the new state.
  TForm_a_room& Open() {
    TForm_a_room& form = Room_Window();
    form.Prepare_Room_Editor();
    form.Fill_Room(room_, false, 1);
    return form;
  }
  // Posted messages arrive only when events are processed. Taking them also empties the recorder,
  // so a later call reports just what came since.
  QList<testkit::ReceivedMessage> Posted() {
    QCoreApplication::processEvents();
    return main_window_.take();
  }

  testkit::MessageRecorder main_window_;
  testkit::ScopedFakeDataModule data_;
  testkit::ScopedFakeDialogs dialogs_;
  std::unique_ptr<TClientThread> thread_;
  TRoom* room_ = nullptr;
};

TEST_F(RoomDeviceTest, TheLinkClosingAndAnOfflineRoomsAddress) {
  thread_ = std::make_unique<TClientThread>(-1);
  room_->THREAD = thread_.get();
  TForm_a_room& form = Open();
  EXPECT_TRUE(form.Label7->Caption().contains(QStringLiteral("IP: <b>127.0.0.5</b>")));
  EXPECT_TRUE(form.UdpTest_Btn->isHidden());
  // The connection thread says its link closed.
  SendMessage(form.handle(), WM_DEVICE_STATE, 2, 3);  // another room: nothing
  EXPECT_TRUE(form.UdpTest_Btn->isHidden());
  // The first parameter is matched with the room's AA, which is 1. THREAD is still set afterwards,
  // so the closed state shown comes from this message and not from a missing thread.
  SendMessage(form.handle(), WM_DEVICE_STATE, 1, 3);
  EXPECT_TRUE(form.Label7->Caption().contains(QStringLiteral("IP: <b>0.0.0.0</b>")));
  EXPECT_FALSE(form.UdpTest_Btn->isHidden());
  EXPECT_FALSE(form.OpenPortBtn->isEnabled());
  // Open door: the marker is the divisor plus one.
  Settings.DIV_VAL = 3;
  // The handler is called directly, so the disabled button does not stop it; the room's THREAD is
  // still there and the marker is written.
  form.OpenPortBtnClick();
  EXPECT_EQ(room_->Lock_Live()->OPEN_DOOR_WAIT, 4);
  // The line of a room with a connection keeps its address.
  form.Label7Click();
  EXPECT_NE(room_->IP(), 0u);

  // Only the room's pointer is cleared; thread_ keeps the object alive until TearDown.
  room_->THREAD = nullptr;
  TForm_a_room& offline = Open();
  EXPECT_FALSE(offline.UdpTest_Btn->isHidden());
  offline.UdpTest_BtnClick();
  QList<testkit::ReceivedMessage> posted = Posted();
  ASSERT_FALSE(posted.isEmpty());
  EXPECT_EQ(posted.back().msg, WM_UDP_ASK_FOR_MAC_ADDRESS);
  EXPECT_EQ(posted.back().wParam, (127u << 24) | 5u);
  offline.Label7Click();
  EXPECT_EQ(room_->IP(), 0u);
  EXPECT_TRUE(offline.Label7->Caption().contains(QStringLiteral("IP: <b>0.0.0.0</b>")));
  offline.UdpTest_BtnClick();
  for (const testkit::ReceivedMessage& m : Posted()) EXPECT_NE(m.msg, WM_UDP_ASK_FOR_MAC_ADDRESS);
  // Without a connection the door is not opened.
  room_->Lock_Live()->OPEN_DOOR_WAIT = 0;
  offline.OpenPortBtnClick();
  EXPECT_EQ(room_->Lock_Live()->OPEN_DOOR_WAIT, 0);
}

TEST_F(RoomDeviceTest, CheckInAndCheckOutRefuseOrSave) {
  room_->IS_RENTED = true;
  room_->CUSTOMER_NAME = QStringLiteral("Maria");
  TForm_a_room& form = Open();
  form.GI_BtnClick();
  ASSERT_EQ(dialogs_.fake.messages().size(), 1);
  EXPECT_EQ(dialogs_.fake.messages()[0], QStringLiteral("DATABASE ERROR|Cannot CheckIn - already rented|16"));
  // A room the PMS manages: nothing at all.
  Settings.PROT_SYNC = true;
  room_->PMS_ENABLED = true;
  // The window must be visible first, or the check after the click could not tell that it stayed
  // open.
  form.show();
  form.GO_BtnClick();
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(form.CustomerEdit->text(), QStringLiteral("Maria"));
  EXPECT_EQ(dialogs_.fake.messages().size(), 1);
  form.CloseBtnClick();

  // PROT_SYNC stays on: clearing PMS_ENABLED alone is enough to make the shortcuts act again.
  room_->IS_RENTED = false;
  room_->CUSTOMER_NAME.clear();
  room_->PMS_ENABLED = false;
  TForm_a_room& empty = Open();
  empty.CustomerEdit->clear();
  empty.GI_BtnClick();
  ASSERT_EQ(dialogs_.fake.messages().size(), 2);
  EXPECT_TRUE(dialogs_.fake.messages()[1].contains(QStringLiteral("Need customer name for CheckIn")));
  empty.GO_BtnClick();
  EXPECT_TRUE(dialogs_.fake.messages()[2].contains(QStringLiteral("Cannot CheckOut - already empty")));
}

}  // namespace
}  // namespace zento
