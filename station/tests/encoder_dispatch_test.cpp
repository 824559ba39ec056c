/*
 * Checks where the frames of the key encoders go, and how a virtual room takes a key without a
 * controller. The dispatch tests hand frames straight to the dispatcher and read the window
 * messages from recorders, while two tests run TStation_Encoders on simulated USB and HID devices
 * and wait with processUntil for the answers. The virtual room tests build on the dispatch fixture
 * and add a room, a fake database and a fake key writer. Settings, room lists and window handles
 * are global, so the setup and the teardown both put them back.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <memory>

#include "core/frames/packeto.h"
#include "core/keys/key_template.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room_change_mask.h"
#include "core/rooms/room_records.h"
#include "core/settings.h"
#include "database/data_module.h"
#include "keycards/key_writers.h"
#include "keycards/form_key_read_logic.h"
#include "keycards/form_key_write_logic.h"
#include "station/encoder_dispatch.h"
#include "station/station_encoders.h"
#include "devicelink/encoder/comport_thread.h"
#include "devicelink/encoder/quarlen_hid.h"
#include "testkit/sim_encoder.h"
#include "platform/message_ids.h"
#include "platform/tests/app_fixture.h"
#include "testkit/fakes/fake_data_module.h"
#include "testkit/fakes/fake_debug_log.h"
#include "testkit/fakes/fake_key_writer.h"
#include "testkit/fakes/fake_window_handles.h"
#include "testkit/fakes/message_recorder.h"

namespace zento {
namespace {

using keycards::Caller_Fias;
using keycards::Caller_Read_Wizard;
using keycards::Caller_Write_Wizard;

// Sets no checksum, which is enough for frames given straight to the dispatcher; a test that sends
// the frame through an encoder fills Pos_W itself.
TPacketo Packet(uint8_t command) {
  TPacketo packet;
  packet.Set_Byte(Pos_X, command);
  packet.Set_Byte(Pos_D1, 0xB1);
  return packet;
}

// The dispatcher holds a plain pointer to the writers, so they are made before it and freed after
// it. Instead of opening a popup, Show_Key_Card notes the frame's command in shown.
class EncoderDispatchTest : public CoreAppTest {
 protected:
  void SetUp() override {
    Reset_Settings();
    Reset_Global_Lists();
    writers = std::make_unique<keycards::TKey_Writers>();
    dispatch = std::make_unique<TEncoder_Dispatch>(writers.get());
    dispatch->Show_Key_Card = [this](const TPacketo& p) { shown << p.Get_Byte(Pos_X); };
    setMainWindowHandle(main_window.handle());
  }
  // The window handles are cleared while the recorders still exist, so nothing that happens as the
  // dispatcher and the writers go can be sent to them.
  void TearDown() override {
    keycards::Key_Read_Wizard_Window = No_Window;
    keycards::Key_Write_Wizard_Window = No_Window;
    setMainWindowHandle(No_Window);
    dispatch.reset();
    writers.reset();
    Free_Global_Lists();
    Reset_Settings();
  }
  // Writer 1 on the USB encoder, writer 2 on the HID encoder, both busy for a caller.
  void Busy_Writers(int caller_kind, WindowHandle caller) {
    // Each writer has a device number of its own, and only writer 2 is marked as HID.
    writers->Writer(1)->Set_Device(1, 0);
    writers->Writer(2)->Set_Device(2, 0);
    writers->Writer(2)->Set_Hid(true);
    for (int i = 1; i <= 2; ++i)
      writers->Writer(i)->Logic().Start(caller, caller_kind, 0, 0, 0, keycards::Kind_Programming, 0, 2, false, 0, false,
                                        0);
  }

  std::unique_ptr<keycards::TKey_Writers> writers;
  std::unique_ptr<TEncoder_Dispatch> dispatch;
  testkit::MessageRecorder main_window;
  testkit::MessageRecorder read_wizard;
  testkit::MessageRecorder write_wizard;
  QList<int> shown;
};

// Every command with the wizards open or closed: where the frame goes.
TEST_F(EncoderDispatchTest, RoutesEachCommand) {
  struct Case {
    uint8_t command;
    bool read_open;
    unsigned to_read;   // message to the read wizard, 0 none
    bool popup;         // shown in the key card popup
  };
  // An open read wizard takes 108 and 109. With it closed, 108 is dropped but 109 goes to the
  // popup. 112 goes to the popup even while the wizard is open, and 110, 111 and 113 reach neither
  // of the two here.
  const Case cases[] = {
      {108, true, WM_QUARLEN_ANSWER, false}, {108, false, 0, false},
      {109, true, WM_QUARLEN_OK, false},     {109, false, 0, true},
      {112, true, 0, true},                  {113, true, 0, false},
      {110, true, 0, false},                 {111, false, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    shown.clear();
    read_wizard.clear();
    // The wizard counts as open when this global holds its handle; no real window is needed.
    keycards::Key_Read_Wizard_Window = c.read_open ? read_wizard.handle() : No_Window;
    dispatch->DispatchEncoderPacket(Packet(c.command), TEncoder_Transport_Kind::Usb);
    const auto got = read_wizard.take();
    if (c.to_read) {
      // An assertion and not an expectation, because the next line reads element 0, which an empty
      // list does not have.
      ASSERT_EQ(got.size(), 1);
      EXPECT_EQ(got[0].msg, c.to_read);
    } else {
      EXPECT_TRUE(got.isEmpty());
    }
    ASSERT_EQ(shown.size(), c.popup ? 1 : 0);
    if (c.popup) {
      EXPECT_EQ(shown[0], c.command);
    }
  }
}

// Both writers busy at once, one on the USB encoder and one on the HID encoder: each
// card's echo and confirmation reach only the writer of the encoder it came from, so
// both cards are written.
using StationEncodersTest = CoreAppTest;

TEST_F(StationEncodersTest, UsbAndHidWritersDoNotHearEachOther) {
  Reset_Settings();
  Reset_Global_Lists();
  testkit::ScopedFake<testkit::FakeDataModule, TDataModuleService> data_module;
  auto usb_owned = std::make_unique<testkit::SimEncoder>();
  auto hid_owned = std::make_unique<testkit::SimEncoder>(0x03EB, 0x2402);
  // Ownership moves into the encoders below, but the simulators stay at the same address. These
  // pointers hold as long as encoders lives, so the frames are counted inside the inner block.
  testkit::SimEncoder* usb = usb_owned.get();
  testkit::SimEncoder* hid = hid_owned.get();
  {
    // Goes at the end of the inner block, while the fake data module and the global lists still
    // exist.
    TStation_Encoders encoders(std::move(usb_owned), std::move(hid_owned));
    keycards::Tkey_writer* a = encoders.Writers().Writer(1);
    keycards::Tkey_writer* b = encoders.Writers().Writer(2);
    a->Set_Device(1, 0);
    b->Set_Device(2, 0);
    b->Set_Hid(true);
    testkit::MessageRecorder caller_a, caller_b;
    // The devices connect some time after construction; no write starts before both report it.
    ASSERT_TRUE(processUntil([&] { return encoders.Usb().Connected() && encoders.Hid().Connected(); }));
    // Both writers are started before either is waited for, so the two writes overlap. One after
    // the other, a confirmation sent to the wrong writer could pass unseen.
    for (auto [writer, caller] : {std::pair{a, &caller_a}, std::pair{b, &caller_b}}) {
      ASSERT_TRUE(writer->Logic().Start(caller->handle(), Caller_Write_Wizard, 0, 0, 0, keycards::Kind_Programming, 0,
                                        2, false, 0, false, 0));
      writer->Logic().Begin_Next_Key();
    }
    // WM_WRITE_KEY_ERROR also brings reports that do not end the write: 0, 13, 14 and 15 are
    // passed over. Any other value ends the wait, a failure too, so a failed write shows its code
    // in the checks below instead of running into the time limit.
    const auto done = [](testkit::MessageRecorder& r) {
      for (const auto& m : r.received())
        if (m.msg == WM_WRITE_KEY_ERROR && m.lParam != 0 && m.lParam != 13 && m.lParam != 15 && m.lParam != 14)
          return true;
      return false;
    };
    EXPECT_TRUE(processUntil([&] { return done(caller_a) && done(caller_b); }));
    EXPECT_EQ(caller_a.of(WM_WRITE_KEY_ERROR).last().lParam, keycards::KR_All_Written);
    EXPECT_EQ(caller_b.of(WM_WRITE_KEY_ERROR).last().lParam, keycards::KR_All_Written);
    // One frame per encoder: had both writers used the same device, the counts would be 2 and 0.
    EXPECT_EQ(usb->Frames_Written('n'), 1);
    EXPECT_EQ(hid->Frames_Written('n'), 1);
  }
  Free_Global_Lists();
}

// The encoders' traffic reaches the debug log only while "Log Usb Quarlen" is checked:
// the frame sent in red, the answers in blue, the key's own bytes never.
TEST_F(StationEncodersTest, EncoderLinesOnlyWithTheLogBox) {
  Reset_Settings();
  Reset_Global_Lists();
  testkit::ScopedFake<testkit::FakeDataModule, TDataModuleService> data_module;
  testkit::ScopedFakeDebugLog log;
  auto usb_owned = std::make_unique<testkit::SimEncoder>();
  testkit::SimEncoder* usb = usb_owned.get();
  {
    TStation_Encoders encoders(std::move(usb_owned), std::make_unique<testkit::SimEncoder>(0x03EB, 0x2402));
    bool log_box = false;
    // Reads log_box by reference, so both rounds use the same encoders and only the variable
    // changes.
    encoders.Log_Usb_Quarlen = [&] { return log_box; };
    ASSERT_TRUE(processUntil([&] { return encoders.Usb().Connected(); }));
    TPacketo frame = Packet('n');
    // Fills D2 to D20 except D5, D9, D13 and D17 with 0x77, 15 bytes in all, a value that is easy
    // to find in the log text. D1 keeps its 0xB1.
    for (int d = 2; d <= 20; ++d)
      if (d != 5 && d != 9 && d != 13 && d != 17) frame.Set_Byte(Pos_D1 + d - 1, 0x77);
    // Taken after the last data byte is set; an earlier checksum would not match the frame.
    frame.Set_Byte(Pos_W, frame.Checksum());
    for (bool checked : {false, true}) {
      SCOPED_TRACE(checked);
      log_box = checked;
      log.fake.clear();
      // The simulator keeps counting through both rounds, so the second round has to wait for one
      // more frame than the first left.
      const int before = usb->Frames_Written('n');
      encoders.Usb().send_packet(frame);
      ASSERT_TRUE(processUntil([&] { return usb->Frames_Written('n') > before; }));
      // Time for the echo and the confirmation to come back through the thread.
      processUntil([&] { return log.fake.linesWith(QStringLiteral("<font color=\"blue\">")) > 0; },
                   checked ? 10000 : 300);
      // With the box unchecked no blue line is due, so the wait above is meant to run to its limit
      // of 300 and its result is not checked. With the box checked it ends at the first blue line.
      EXPECT_EQ(log.fake.linesWith(QStringLiteral("<font color=\"red\">")) > 0, checked);
      EXPECT_EQ(log.fake.linesWith(QStringLiteral("<font color=\"blue\">")) > 0, checked);
      EXPECT_EQ(log.fake.linesWith(QStringLiteral("77 ")), 0);
    }
  }
  Free_Global_Lists();
}

// Command 114 reaches the read wizard as WM_QUARLEN_OK only when the wizard has a writer reserved
// and its window is open. The cases with other callers check just that the read wizard hears
// nothing.
TEST_F(EncoderDispatchTest, SpecialAnswerGoesToTheWaitingCaller) {
  struct Case {
    int caller_kind;
    bool read_open;
    bool write_open;
    bool to_read;
  };
  const Case cases[] = {{Caller_Read_Wizard, true, false, true}, {Caller_Read_Wizard, false, false, false},
                        {Caller_Write_Wizard, false, true, false}, {Caller_Fias, false, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caller_kind);
    WindowHandle caller = c.caller_kind == Caller_Read_Wizard ? read_wizard.handle()
                          : c.caller_kind == Caller_Write_Wizard ? write_wizard.handle()
                                                                 : No_Window;
    // A read holds its writer by a reservation, a write by Start; the two branches make the writer
    // busy in these two ways.
    if (c.caller_kind == Caller_Read_Wizard) {
      writers->Writer(1)->Set_Device(1, 0);
      writers->Writer(1)->Logic().Reserve_For_Read(caller);
    } else {
      Busy_Writers(c.caller_kind, caller);
    }
    read_wizard.clear();
    keycards::Key_Read_Wizard_Window = c.read_open ? read_wizard.handle() : No_Window;
    keycards::Key_Write_Wizard_Window = c.write_open ? write_wizard.handle() : No_Window;
    dispatch->DispatchEncoderPacket(Packet(114), TEncoder_Transport_Kind::Usb);
    EXPECT_EQ(read_wizard.count(WM_QUARLEN_OK), c.to_read ? 1 : 0);
    // The writers are kept from case to case, so the reservation and the write on writer 1 are
    // both ended here, whichever of them the case used.
    writers->Writer(1)->Logic().Release_Read(read_wizard.handle());
    writers->Writer(1)->Logic().Report(keycards::KR_All_Written);
  }
}

// The HID frame: its bytes from 1 up to the high index minus 1 become packet positions 1..
TEST_F(EncoderDispatchTest, HidFrameCopy) {
  QByteArray frame(31, '\0');
  frame[0] = char(0xAA);
  // Command 112 is one that RoutesEachCommand shows going to the popup, and through that callback
  // the test gets the copied packet.
  frame[1] = char(112);
  // Each byte holds its own index, so a copy shifted by one place fails at every position. A high
  // index of 30 makes 29 the last byte copied.
  for (int i = 3; i <= 29; ++i) frame[i] = char(i);
  frame[30] = char(0xBB);
  TPacketo seen;
  dispatch->Show_Key_Card = [&](const TPacketo& p) { seen.Assign(p); };
  dispatch->Hid_Frame_Received(frame, 30);
  EXPECT_EQ(seen.Get_Byte(Pos_X), 112);
  for (int i = 3; i <= 29; ++i) EXPECT_EQ(seen.Get_Byte(i), i) << i;
}

// Each encoder has three images in a row, 29 to 31 for USB and 38 to 40 for HID. With the first
// flag off the lowest is shown, for USB even when the second flag is on; with it on, the second
// flag moves 30 to 31 and 39 to 40. The connection images match those with the second flag off.
TEST(EncoderIconsTest, ImagesAndKeyButtons) {
  EXPECT_EQ(Usb_Quarlen_Image(false, true), 29);
  EXPECT_EQ(Usb_Quarlen_Image(true, false), 30);
  EXPECT_EQ(Usb_Quarlen_Image(true, true), 31);
  EXPECT_EQ(Hid_Quarlen_Image(false, false), 38);
  EXPECT_EQ(Hid_Quarlen_Image(true, false), 39);
  EXPECT_EQ(Hid_Quarlen_Image(true, true), 40);
  EXPECT_EQ(Usb_Connection_Image(true), 30);
  EXPECT_EQ(Hid_Connection_Image(false), 38);
  struct Case {
    bool usb, hid, net, special, key_write;
  };
  // Any one of the three encoder kinds is enough for key_write, while special comes back as it was
  // given.
  for (const Case& c : {Case{false, false, false, false, false}, Case{true, false, false, true, true},
                        Case{false, true, false, false, true}, Case{false, false, true, false, true}}) {
    const TKey_Buttons buttons = Key_Buttons_Rule(c.usb, c.hid, c.net, c.special);
    EXPECT_EQ(buttons.key_write, c.key_write);
    EXPECT_EQ(buttons.special, c.special);
  }
  // The HID dump masks the key bytes.
  QByteArray frame(31, '\0');
  frame[0] = char(0xAA);
  frame[3] = char(0xB1);
  // In the HID frame Dn stands at index n + 2: D1 at 3, D2 at 4, D20 at 22. The other bytes are
  // 0xAA, 0xB1 and 0, so a 77 in the line could come only from the key.
  for (int d = 2; d <= 20; ++d)
    if (d != 5 && d != 9 && d != 13 && d != 17) frame[d + 2] = char(0x77);
  EXPECT_FALSE(Hid_Data_Line(frame).contains(QStringLiteral("77")));
}

class VirtualRoomWriteTest : public EncoderDispatchTest {
 protected:
  void SetUp() override {
    // Comes first because it resets the global lists; a room added earlier would not stay in them.
    EncoderDispatchTest::SetUp();
    room = New_Room_Rec();
    room->AA = 7;
    room->ROOM_NAME = 101;
    room->TITLE = QStringLiteral("101");
    room->IS_VIRTUAL = true;
    Rooms_List.Add(room);
    // Marks the database as connected, without which WRITE_TO_DUMMY_Proc stores nothing and
    // answers failure.
    DB_INIT = true;
    // Writer 5 waits for the answer (the fake in place of the writers made above).
    Install<TKeyWriterService>(&key_writers.fake);
    key_writers.fake.writers_by_number = {{5, writer_window.handle()}};
  }
  void TearDown() override {
    // A global flag: left on, it would tell the next test that a database is connected.
    DB_INIT = false;
    EncoderDispatchTest::TearDown();
  }
  QList<testkit::ReceivedMessage> Answers(unsigned msg, testkit::MessageRecorder& to) { return to.of(msg); }
  // Spreads the id, high byte first, over D6, D10, D11 and D12, which are not adjacent. 0x00012345
  // gives 00, 01, 23 and 45. D20 is set to 1.
  TPacketo Key(uint32_t id) {
    TPacketo key;
    key.Set_Byte(Pos_X, 110);
    key.Set_Byte(Pos_D1, 0xB1);
    key.Set_Byte(Pos_D1 + 5, static_cast<uint8_t>(id >> 24));
    key.Set_Byte(Pos_D1 + 9, static_cast<uint8_t>(id >> 16));
    key.Set_Byte(Pos_D1 + 10, static_cast<uint8_t>(id >> 8));
    key.Set_Byte(Pos_D1 + 11, static_cast<uint8_t>(id));
    key.Set_Byte(Pos_D1 + 19, 0x01);
    return key;
  }

  TRoom* room = nullptr;
  testkit::ScopedFake<testkit::FakeDataModule, TDataModuleService> data_module;
  testkit::ScopedFakeKeyWriter key_writers;
  testkit::MessageRecorder writer_window;
};

// A virtual room stores the key and answers success to the writer of that number and to
// the workstations; nothing can be stored: failure.
TEST_F(VirtualRoomWriteTest, StoresTheKeyOrAnswersFailure) {
  struct Case {
    const char* name;
    bool db;
    int32_t aa;
    int key_index;
    uintptr_t answer;  // 2: none at all
  };
  // The slot is the key index minus 2: 6 gives slot 4, and the 9 further down gives slot 7. Index
  // 4 is refused with answer 0, which is still sent to both receivers, while a room with AA 0 gets
  // no message at all.
  const Case cases[] = {{"slot 4 stored", true, 7, 6, 1},
                        {"database disconnected", false, 7, 6, 0},
                        {"invalid key index", true, 7, 4, 0},
                        {"AA 0", true, 0, 6, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DB_INIT = c.db;
    room->AA = c.aa;
    // The same room serves all cases, so the key stored by the first would otherwise still be in
    // the slot when the failures are checked.
    room->Slot(4).KEY = 0;
    data_module.fake.clear();
    const TPacketo key = Key(0x00012345);
    WRITE_TO_DUMMY_Proc(room, 5, &key, c.key_index);
    const auto to_clients = main_window.of(WM_ROOM_KEY_RESULT_TO_CLIENTS);
    const auto to_writer = writer_window.take();
    main_window.clear();
    // The answer and the storage must agree: the key is in the slot and saved once after a
    // success, and neither after a failure.
    EXPECT_EQ(room->Slot(4).KEY, c.answer == 1 ? 0x00012345 : 0);
    EXPECT_EQ(data_module.fake.calls("DB_ROOM_SAVE_KEYS").size(), c.answer == 1 ? 1 : 0);
    if (c.answer == 2) {
      EXPECT_TRUE(to_clients.isEmpty());
      EXPECT_TRUE(to_writer.isEmpty());
    } else {
      ASSERT_EQ(to_clients.size(), 1);
      EXPECT_EQ(to_clients[0].wParam, c.answer);
      EXPECT_EQ(to_clients[0].lParam, 7);
      // Compares the whole list, so a second message to the writer would fail as well.
      EXPECT_EQ(to_writer, (QList<testkit::ReceivedMessage>{{WM_XPORT_ANSWER, c.answer, 7}}));
    }
  }
  // The slot's flags come from the key's D19 and D20, the key columns are written.
  DB_INIT = true;
  // The last case left AA at 0, and with that no key is stored.
  room->AA = 7;
  const TPacketo key = Key(0x00012345);
  WRITE_TO_DUMMY_Proc(room, 5, &key, 9);
  EXPECT_EQ(room->Slot(7).KEY, 0x00012345);
  // The AA 0 case saved nothing after its clear, so this call must be the only one in the list.
  EXPECT_EQ(data_module.fake.calls("DB_ROOM_SAVE_KEYS"), QStringList{"DB_ROOM_SAVE_KEYS(7, 7)"});
}

// A room with a controller gets the time-out answer; a virtual room is set clean unless
// it is a family parent.
TEST_F(VirtualRoomWriteTest, RoomWithControllerAndVirtualClean) {
  room->IS_VIRTUAL = false;
  const TPacketo key = Key(1);
  // Lets the test's recorder stand as the settings window, which is where the answer is looked
  // for.
  testkit::ScopedFake<testkit::FakeWindowHandles, TWindowHandlesService> handles;
  testkit::MessageRecorder settings;
  handles.fake.settings_window = settings.handle();
  WRITE_TO_DUMMY_Proc(room, 5, &key, 6);
  const auto answers = settings.of(WM_XPORT_ANSWER);
  ASSERT_EQ(answers.size(), 1);
  // The same form as the writer's answer above: 0 for failure in wParam and the room's AA in
  // lParam.
  EXPECT_EQ(answers[0].wParam, 0u);
  EXPECT_EQ(answers[0].lParam, 7);

  room->IS_VIRTUAL = true;
  room->NEED_CLEAN = true;
  room->CLEAN_ROOM_STATUS = 1;
  // Turns NEED_CLEAN off and takes the status from 1 to 6. The main window was not cleared since
  // the setup, so the single WM_ROOM_CHANGED below also shows that the key write before it
  // announced no room change. The mask is compared whole, so a further change bit would fail.
  Set_Virtual_Room_Clean(room);
  EXPECT_FALSE(room->NEED_CLEAN);
  EXPECT_EQ(room->CLEAN_ROOM_STATUS, 6);
  const auto changed = main_window.of(WM_ROOM_CHANGED);
  ASSERT_EQ(changed.size(), 1);
  EXPECT_EQ(changed[0].lParam, CHANGED_DIRTY);
}

}  // namespace
}  // namespace zento
