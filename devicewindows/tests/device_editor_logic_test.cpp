// The station's side of the device editors over the live model and a recording data
// module: what an editor opens with and what its Save applies through the device edit.

#include <gtest/gtest.h>

#include <QString>

#include "core/events/language.h"
#include "core/outputs/io_channel.h"
#include "core/outputs/io_names.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_list.h"
#include "core/rooms/room_records.h"
#include "core/settings.h"
#include "devicewindows/device_editor_logic.h"
#include "devicewindows/tests/device_windows_fixture.h"
#include "testkit/fakes/fake_data_module.h"
#include "testkit/fakes/fake_packet_debug_window.h"
#include "testkit/fakes/fake_window_handles.h"
#include "testkit/fakes/message_recorder.h"
#include "platform/message_ids.h"

namespace zento::device_windows_test {
namespace {

// Runs the editors' load and save path without a window. Device_Editor_Load_Of reads a device into
// plain values, Save_Of turns them into a save that changes nothing, a test edits the few fields
// it is about, and Apply_Device_Editor gets both the load and the save and writes to the TRoom.
// The results are read from the device's own fields and from the calls the fake data module
// recorded. Pages and names are indexed by slot, IO fields by IO number, and the two orders differ
// for the first three outputs.
class DeviceEditorLogicTest : public Device_Windows_Test {
 protected:
  // Room 13 carries the letter B so that the duplicate check has a number and letter pair to
  // collide with. The automaton and the hotel door (kind 4) stand for the two editors, Automation
  // and Special.
  void SetUp() override {
    Device_Windows_Test::SetUp();
    room101_ = Add_Room(1, 101, 0x0200000000A1);
    room102_ = Add_Room(2, 102, 0x0200000000A2);
    Add_Room(3, 13, 0x0200000000A3)->RLETTER = 'B';
    automaton_ = Add_Device(10, 12, XPORT_AUTOMATION);
    door_ = Add_Device(11, 20, 4);
  }
  // A device is created like a room and then also entered in Devices_List. The third argument is
  // derived from aa, so distinct aa values give distinct values: aa 10 gives 0x02000000010A.
  TRoom* Add_Device(int32_t aa, int32_t number, int16_t kind) {
    TRoom* device = Add_Room(aa, number, 0x020000000100 + static_cast<uint64_t>(aa), kind);
    Devices_List.Add(device);
    return device;
  }
  // Takes the IO number counted from 1, while the array counts from 0: IO(door_, 3) is IO[2], the
  // output that slot 1 shows. Passing 0 would wrap around to a huge index.
  TIO_Channel& IO(TRoom* device, int n) { return device->IO[static_cast<std::size_t>(n - 1)]; }
  TDevice_Editor_Save Save_Of(const TDevice_Editor_Load& load) {
    TDevice_Editor_Save save;
    save.Header = load.Header;
    save.Pages = load.Pages;
    save.Rooms = load.Rooms;
    save.Alarm_Disables = load.Alarm_Disables;
    // A slot without a stored name gets its default caption, as the untouched page would show it.
    // An empty text here would no longer stand for an unedited page.
    for (std::size_t s = 0; s < save.Names.size(); ++s)
      save.Names[s] = load.Named[s] ? load.Names[s] : Slot_Caption(static_cast<int>(s + 1));
    return save;
  }

  // Belongs to the fixture object, which gtest builds anew for each test, so recorded calls do not
  // carry over from one test to the next.
  testkit::ScopedFakeDataModule data_;
  TRoom* room101_ = nullptr;
  TRoom* room102_ = nullptr;
  TRoom* automaton_ = nullptr;
  TRoom* door_ = nullptr;
};

// Page index 0 is slot 1, which is IO3, so the rule must arrive in IO(automaton_, 3) and in
// element 2 of the links. Of the six alarm checks only the second is set, and that alone gives the
// flag value 2.
TEST_F(DeviceEditorLogicTest, AnAssociatedRoomsAlarmRuleOnOut1) {
  const TDevice_Editor_Load load = Device_Editor_Load_Of(*automaton_, TDevice_Editor::Automation);
  TDevice_Editor_Save save = Save_Of(load);
  save.Pages[0].Radio = Auto_Room_Alarms;
  save.Pages[0].Alarms = {false, true, false, false, false, false};  // "fire in"
  save.Rooms[0] = {room101_->AA, room102_->AA};
  ASSERT_TRUE(Apply_Device_Editor(*automaton_, load, save).Applied());
  EXPECT_EQ(IO(automaton_, 3).IO_KIND, 8);
  EXPECT_EQ(IO(automaton_, 3).IO_MULTI_FLAG, 2);
  ASSERT_TRUE(automaton_->IO_LINKS);
  EXPECT_EQ((*automaton_->IO_LINKS)[2], (QList<TRoom*>{room101_, room102_}));
  // The association is kept on both sides: the output lists its rooms, and the room gets an entry
  // in its AUTO_REL. The pointer is asserted first because the next line dereferences it.
  ASSERT_TRUE(room101_->AUTO_REL);
  ASSERT_EQ(room101_->AUTO_REL->size(), 1);
  // Saved in this order: the record, its outputs, its room relations.
  const QStringList calls = data_.fake.calls();
  // Gives the index of the first recorded call that starts with the name. The names are passed
  // with their opening parenthesis, because "Save_Room" alone would also match "Save_Room_IOs(".
  const auto at = [&calls](const char* name) {
    for (int i = 0; i < calls.size(); ++i)
      if (calls[i].startsWith(QLatin1String(name))) return i;
    return -1;
  };
  EXPECT_LT(at("Save_Room("), at("Save_Room_IOs("));
  EXPECT_LT(at("Save_Room_IOs("), at("Save_Auto_Rel("));
  EXPECT_EQ(data_.fake.count(QStringLiteral("Save_Gegonos_List")), 0) << "number and letter unchanged";
}

// Slots 2 and 3 show IO1 and IO2, so the kinds set there are read back from Pages[1] and Pages[2].
// Neither radio is touched before the save: the change from 2 to 7 and from 12 to 0 comes from the
// conversion alone, and each of the two leaves one line in the debug log.
TEST_F(DeviceEditorLogicTest, KindsTheAutomationEditorConverts) {
  IO(automaton_, 5).IO_KIND = 9;
  IO(automaton_, 5).IO_PRE_EXEC = 1;
  IO(automaton_, 1).IO_KIND = 2;   // OUT2
  IO(automaton_, 2).IO_KIND = 12;  // OUT3
  const TDevice_Editor_Load load = Device_Editor_Load_Of(*automaton_, TDevice_Editor::Automation);
  EXPECT_EQ(load.Pages[4].Out_Spin, 2) << "a stored 1 shows 2";
  EXPECT_EQ(load.Pages[1].Radio, Auto_Magnet);
  EXPECT_EQ(load.Pages[2].Radio, Auto_Manual);
  TDevice_Editor_Save save = Save_Of(load);
  // The spin and the stored value count differently: 1 entered in the spin is stored as 3.
  save.Pages[4].Out_Spin = 1;
  ASSERT_TRUE(Apply_Device_Editor(*automaton_, load, save).Applied());
  EXPECT_EQ(IO(automaton_, 5).IO_PRE_EXEC, 3);
  EXPECT_EQ(IO(automaton_, 1).IO_KIND, 7);
  EXPECT_EQ(IO(automaton_, 2).IO_KIND, 0);
  EXPECT_EQ(debug_log_.fake.linesWith(QStringLiteral("is saved as")), 2);
}

// Each case edits one slot and looks for the one data module call it must cause. Slot 2 belongs to
// IO1 and slot 1 to IO3, so the number in the expected call is not the number of the slot.
TEST_F(DeviceEditorLogicTest, OutputNames) {
  Set_IO_Name(automaton_->AA, 1, QStringLiteral("Old pump"), false);
  struct Case {
    const char* name;
    int slot;
    const char* typed;
    const char* call;  // the data module's call, empty for none
  };
  const Case cases[] = {
      {"a name stored under its output", 2, "Pump", "Save_IO_Name_Row(10, 1, Pump)"},
      {"the default caption deletes IO1's name", 2, "OUT2", "Delete_IO_Name_Row(10, 1)"},
      {"slot 1 names IO3", 1, "Gate", "Save_IO_Name_Row(10, 3, Gate)"},
  };
  for (const Case& c : cases) {
    // Set again for every case, since the case before may have renamed or deleted IO1's name.
    Set_IO_Name(automaton_->AA, 1, QStringLiteral("Old pump"), false);
    const TDevice_Editor_Load load = Device_Editor_Load_Of(*automaton_, TDevice_Editor::Automation);
    TDevice_Editor_Save save = Save_Of(load);
    save.Names[static_cast<std::size_t>(c.slot - 1)] = QString::fromUtf8(c.typed);
    // Drops the calls recorded up to here, so that the lists below hold only what this save did.
    data_.fake.clear();
    ASSERT_TRUE(Apply_Device_Editor(*automaton_, load, save).Applied()) << c.name;
    QStringList names = data_.fake.calls(QStringLiteral("Save_IO_Name_Row"));
    names << data_.fake.calls(QStringLiteral("Delete_IO_Name_Row"));
    // A name the slot had and keeps is written again as it is.
    EXPECT_TRUE(names.contains(QString::fromUtf8(c.call))) << c.name << ": " << names.join(QStringLiteral("; ")).toStdString();
    // IO1's row must be touched exactly once per save, by a store or by a delete. In the third
    // case, which edits slot 1, this one call is the unchanged "Old pump" being written again.
    EXPECT_EQ(names.filter(QStringLiteral("(10, 1")).size(), 1) << c.name;
  }
}

// IO3 is slot 1 and IO4 is slot 4, hence Pages[0] and Pages[3]. Kind 4 survives the round trip
// although its radio is not offered for this device type, while kind 8 loads as 0 and is saved as
// 0.
TEST_F(DeviceEditorLogicTest, TheHotelDoorKeepsItsKind4AndLosesTheAutomationKinds) {
  IO(door_, 3).IO_KIND = 4;  // OUT1
  IO(door_, 4).IO_KIND = 8;
  door_->SET_FLAGS = 0x55;
  const TDevice_Editor_Load load = Device_Editor_Load_Of(*door_, TDevice_Editor::Special);
  EXPECT_EQ(load.Pages[0].Radio, 4);
  EXPECT_FALSE(Special_Activation_Shown(door_->XPORT_TYPE));
  EXPECT_EQ(load.Pages[3].Radio, 0);
  TDevice_Editor_Save save = Save_Of(load);
  // All four disables are set on purpose: the Special editor must leave SET_FLAGS at 0x55 whatever
  // the save carries here.
  save.Alarm_Disables = {true, true, true, true};
  ASSERT_TRUE(Apply_Device_Editor(*door_, load, save).Applied());
  EXPECT_EQ(IO(door_, 3).IO_KIND, 4);
  EXPECT_EQ(IO(door_, 4).IO_KIND, 0);
  EXPECT_EQ(door_->SET_FLAGS, 0x55);
  EXPECT_EQ(data_.fake.count(QStringLiteral("Save_Auto_Rel")), 0);
}

// Number 13 with letter B is taken by a room of the fixture, and 13 without a letter is free, so
// the check compares the pair and not the number alone. The save that follows changes the number
// from 12 to 13 and must record the rename exactly once.
TEST_F(DeviceEditorLogicTest, SaveChecksAndTheRenameEvent) {
  const TDevice_Editor_Load load = Device_Editor_Load_Of(*automaton_, TDevice_Editor::Automation);
  TDevice_Editor_Save save = Save_Of(load);
  save.Header.Number = 13;
  save.Header.Letter = QStringLiteral("B");
  EXPECT_EQ(Check_Device_Save(*automaton_, save.Header, 0).Check, TDevice_Check::Duplicate);
  save.Header.Letter = QString();
  // The header is already free of the duplicate here, so the text can only come from the lost
  // connection.
  data_.fake.ready = false;
  EXPECT_EQ(Check_Device_Save(*automaton_, save.Header, 0).Text, QStringLiteral("Database connection lost.\rPlease try later."));
  data_.fake.ready = true;
  EXPECT_EQ(Check_Device_Save(*automaton_, save.Header, 0).Check, TDevice_Check::Ok);
  ASSERT_TRUE(Apply_Device_Editor(*automaton_, load, save).Applied());
  EXPECT_EQ(data_.fake.count(QStringLiteral("Save_Gegonos_List")), 1);
  EXPECT_EQ(automaton_->ROOM_NAME, 13);
}

// Kinds_At_Open is a copy taken at load time, which is why it can undo a change made to the live
// device afterwards.
TEST_F(DeviceEditorLogicTest, CancelPutsTheKindsBackAndCandidatesAreSorted) {
  IO(automaton_, 4).IO_KIND = 6;
  const TDevice_Editor_Load load = Device_Editor_Load_Of(*automaton_, TDevice_Editor::Automation);
  IO(automaton_, 4).IO_KIND = 0;  // a hand switch
  Restore_Device_Kinds(*automaton_, load.Kinds_At_Open);
  EXPECT_EQ(IO(automaton_, 4).IO_KIND, 6);
  Add_Room(20, 10105, 0x0200000000B1);
  Add_Room(21, 10, 0x0200000000B2);
  Add_Room(22, 7, 0x0200000000B3);
  Add_Device(23, 12, 3);  // a parking device without description
  QStringList texts;
  for (const TAssociated_Item& item : Associated_Room_Items(0)) texts << item.Text;
  // The door has no description, so its text is the word for its kind followed by its number, like
  // "PARKING 12".
  const QString door = Kind_Words.At(0, 4).trimmed() + QStringLiteral(" 20");
  // The order follows the numbers, not the texts: the parking device sorts as 12 and the door as
  // 20. Number 10105 sorts next to 10 and ahead of it. The automaton, also number 12, is not
  // offered.
  EXPECT_EQ(texts, (QStringList{QStringLiteral("7"), QStringLiteral("10105"), QStringLiteral("10"),
                                QStringLiteral("PARKING 12"), QStringLiteral("13"), door, QStringLiteral("101"),
                                QStringLiteral("102")}));
}

TEST_F(DeviceEditorLogicTest, ThePacketDebugWindowHearsOfASaveOfTheDeviceItShows) {
  testkit::ScopedFakeWindowHandles handles;
  testkit::ScopedFakePacketDebugWindow debug_window;
  testkit::MessageRecorder debug;
  handles.fake.packet_debug_window = debug.handle();
  // Two saves of the automaton, first while the debug window shows the door and then while it
  // shows the automaton. Only the second may send the message, hence exactly one below.
  for (const int32_t shown : {door_->AA, automaton_->AA}) {
    debug_window.fake.room_aa = shown;
    const TDevice_Editor_Load load = Device_Editor_Load_Of(*automaton_, TDevice_Editor::Automation);
    ASSERT_TRUE(Apply_Device_Editor(*automaton_, load, Save_Of(load)).Applied());
  }
  const QList<testkit::ReceivedMessage> got = debug.of(WM_DEBUG_IO_GRID);
  ASSERT_EQ(got.size(), 1);
  EXPECT_EQ(got[0].wParam, static_cast<uintptr_t>(automaton_->AA));
}

}  // namespace
}  // namespace zento::device_windows_test
