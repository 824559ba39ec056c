// The edits that reach several rooms: the rights of a list, one room's output rules
// copied to others, key options and the single columns of a list, outputs switched by
// hand, and the key slots erased or shared across the rooms a key reaches.

#include <gtest/gtest.h>

#include <QSet>

#include <memory>
#include <vector>

#include "core/edits/key_slot_edits.h"
#include "core/edits/room_list_edits.h"
#include "core/events/language.h"
#include "core/guests/staff.h"
#include "core/keys/fac_flags.h"
#include "core/keys/key_slots.h"
#include "core/outputs/io_channel.h"
#include "core/rooms/room_change_mask.h"
#include "core/rooms/room_window_ref.h"
#include "core/tests/edits_fixture.h"
#include "platform/message_ids.h"

namespace zento {
namespace {

// Runs the edits that take a list of room numbers, or that spread from one room to its twin and
// family, and checks what they leave behind. Each test builds rooms in the global lists, calls the
// edit as the station or as a workstation with chosen rights, and then compares the records, the
// calls noted by the fakes behind data_ and window_, and the messages posted. States meant for a
// room's module go through the caller made by Recording, which writes them into sent_. Calls and
// messages pile up, so a test with several phases clears them in between.
class RoomListEditsTest : public EditsFixture {
 protected:
  void SetUp() override {
    EditsFixture::SetUp();
    // The sharing test compares refusal texts word for word in English, so the language is fixed
    // before each test.
    Set_Language(LANG_ENGLISH);
  }
  void TearDown() override {
    // The room window reference is global and one test points it at a recorder of its own, so it
    // is taken back here before another test runs.
    Set_Room_Window_Ref(No_Window, 0);
    EditsFixture::TearDown();
  }

  // A caller that records the states sent to each room's module.
  TEdit_Caller Recording(TEdit_Caller caller) {
    // The callback captures this fixture, so the caller must not be used after the test that made
    // it.
    caller.Send_IO_States = [this](TRoom* room, const TIO_States& states) {
      QStringList values;
      for (const int32_t state : states) values << QString::number(state);
      // Each call gives one string, the room's number and then its states in output order, so
      // comparing sent_ also checks how often and in which order the rooms were served.
      sent_ << QStringLiteral("%1: %2").arg(room->AA).arg(values.join(QLatin1Char(' ')));
    };
    return caller;
  }

  // Room pointers differ from run to run; the numbers can be compared with a literal list, order
  // included.
  static std::vector<int32_t> AAs_Of(const std::vector<TRoom*>& rooms) {
    std::vector<int32_t> aas;
    for (const TRoom* room : rooms) aas.push_back(room->AA);
    return aas;
  }

  // Flag, number and pointer are set on both sides, so the pair reads the same whichever room an
  // edit starts from.
  static void Make_Twins(TRoom* a, TRoom* b) {
    Set_FAC_Flag(a->FAC1(), Twin_Room_Flag, true);
    Set_FAC_Flag(b->FAC1(), Twin_Room_Flag, true);
    a->TWIN_AA = b->AA;
    b->TWIN_AA = a->AA;
    a->TWIN = b;
    b->TWIN = a;
  }

  QStringList sent_;
};

TEST_F(RoomListEditsTest, AListCountsEachRoomOnceAndNeedsTheEditRightOfEveryKindInIt) {
  TRoom* first = Add_Room(1);
  Add_Room(2);
  Add_Room(5, 0, XPORT_AUTOMATION);
  Add_Room(6, 0, XPORT_ACCESS1);
  // The second 2 is dropped, and 0, -3 and 99 name no room. The result keeps the order of first
  // appearance, 2 before 1, and is not sorted.
  EXPECT_EQ(AAs_Of(Rooms_Of_List({2, 1, 2, 0, -3, 99})), (std::vector<int32_t>{2, 1}));
  // The second argument is a room to leave out, as a source is left out of its own targets:
  // without room 1 only 2 remains.
  EXPECT_EQ(AAs_Of(Rooms_Of_List({2, 1, 2}, first)), (std::vector<int32_t>{2}));

  // The field missing is the right the caller lacks, 0 when he has them all. For {1, 6, 5} with
  // the room and automation rights, record 6 is the one not covered, so the device right is
  // reported. An empty list still asks for the room right.
  struct Case {
    std::vector<int32_t> aas;
    QSet<int> rights;
    int missing;
  } const cases[] = {
      {{1, 2}, {RIGHT_EDIT_ROOM}, 0},
      {{1, 5}, {RIGHT_EDIT_ROOM}, RIGHT_EDIT_AUTOMATION},
      {{1, 6, 5}, {RIGHT_EDIT_ROOM, RIGHT_EDIT_AUTOMATION}, RIGHT_EDIT_DEVICE},
      {{5, 6}, {RIGHT_EDIT_AUTOMATION, RIGHT_EDIT_DEVICE}, 0},
      {{99}, {RIGHT_EDIT_DEVICE}, RIGHT_EDIT_ROOM},  // an unknown record counts as a room
      {{}, {}, RIGHT_EDIT_ROOM},
      {{}, {RIGHT_EDIT_ROOM}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.aas.size() << " records, " << c.rights.size() << " rights");
    EXPECT_EQ(Missing_Edit_Right(c.aas, Workstation(c.rights)), c.missing);
  }
  // The station passes without a set of rights, even for an automation and a device.
  EXPECT_EQ(Missing_Edit_Right({5, 6}, Station()), 0);
}

TEST_F(RoomListEditsTest, CopiedOutputRulesRestartAChangedKindAndSendTheSourcesManualStates) {
  Settings.MON_IO = true;
  TRoom* source = Add_Room(1);
  TRoom* target = Add_Room(2);
  TRoom* other = Add_Room(3);
  // All outputs of the three rooms start as thermostats, so a target output that is no longer one
  // can only have changed through the copy.
  for (TRoom* room : {source, target, other})
    for (TIO_Channel& io : room->IO) io.IO_KIND = IO_KIND_THERMOSTAT;
  // Output 1 stays a thermostat with new limits, output 2 becomes a key output, outputs
  // 3 and 4 manual (on / off in the source), and the follow-me flag of 1 and 9.
  source->IO[0].IO_THERMO_LIMIT = 24;
  source->IO[0].IO_THERMO_FOLLOWME_IO9 = true;
  source->IO[8].IO_THERMO_FOLLOWME_IO9 = true;
  source->IO[1].IO_KIND = IO_KIND_KEY;
  source->IO[1].IO_PRE_WAIT = 30;
  source->IO[1].IO_PRE_EXEC = 45;
  source->IO[2].IO_KIND = IO_KIND_UNUSED;
  // For a manual output the source's IO_ON decides what is sent to the targets: true here becomes
  // 1 for output 3, false below becomes 0 for output 4.
  source->IO[2].IO_ON = true;
  source->IO[3].IO_KIND = IO_KIND_UNUSED;
  source->IO[3].IO_ON = false;
  {
    // The inner block ends the lock before the copy runs, since the copy itself rewrites the live
    // state of the target.
    auto live = target->Lock_Live();
    // Outputs 1 and 2 start from the same run state 3, so the only thing that can set them apart
    // afterwards is that output 2 changes its kind.
    live->IO_RUN[0].IO_RUN_STATE = 3;
    live->IO_RUN[1].IO_RUN_STATE = 3;
    live->MULTI_IO_COUNT[1].fill(4);
  }

  // The list holds the source itself and room 2 twice. The source is skipped and the double
  // counted once, which leaves rooms 2 and 3.
  const TEdit_Result result = Copy_Output_Rules(1, {2, 1, 3, 2}, Recording(Station()));
  EXPECT_TRUE(result.Applied());
  EXPECT_EQ(target->IO[0].IO_KIND, IO_KIND_THERMOSTAT);
  EXPECT_EQ(target->IO[0].IO_THERMO_LIMIT, 24);
  EXPECT_TRUE(target->IO[0].IO_THERMO_FOLLOWME_IO9);
  EXPECT_FALSE(target->IO[8].IO_THERMO_FOLLOWME_IO9);  // output 9 follows nothing
  EXPECT_EQ(target->IO[1].IO_KIND, IO_KIND_KEY);
  // The waits are entered in seconds and run in milliseconds: 45 gives 45000 on the channel here,
  // and 30 gives 30000 in the live state below.
  EXPECT_EQ(target->IO[1].PRE_EXEC_MS, 45000);
  const TRoomLive live = target->Live_Snapshot();
  EXPECT_EQ(live.IO_RUN[0].IO_RUN_STATE, 3);  // the same kind runs on
  // The kind went from thermostat to key, so the old run state, and the counts of 4 below, would
  // mean nothing to the new rule and are reset.
  EXPECT_EQ(live.IO_RUN[1].IO_RUN_STATE, IO_STATE_OFF);
  EXPECT_EQ(live.IO_RUN[1].PRE_WAIT_MS, 30000);
  EXPECT_EQ(live.MULTI_IO_COUNT[1][0], 0);
  // Outputs 3 and 4 are manual and carry 1 and 0; the other seven run by their rules and get 2,
  // the value that leaves an output as it is.
  EXPECT_EQ(sent_, (QStringList{"2: 2 2 1 0 2 2 2 2 2", "3: 2 2 1 0 2 2 2 2 2"}));
  // Each room's record is saved before its outputs, and room 2 is finished before room 3 begins.
  EXPECT_EQ(data_.fake.calls(),
            (QStringList{"Save_Room(2)", "Save_Room_IOs(2, 0)", "Save_Room(3)", "Save_Room_IOs(3, 0)"}));
  // The grid is repainted once for the whole list, not once for each room.
  EXPECT_EQ(window_.fake.calls(), QStringList{"Repaint_Room_Grid()"});
}

TEST_F(RoomListEditsTest, ARefusedCopyChangesNoRoom) {
  TRoom* source = Add_Room(1);
  TRoom* target = Add_Room(2);
  Add_Room(5, 0, XPORT_AUTOMATION);
  source->IO[0].IO_KIND = IO_KIND_KEY;
  // Room 2 alone would be allowed, but automation 5 needs a right this workstation lacks, and that
  // refuses the whole list before the first room is touched.
  const TEdit_Result refused = Copy_Output_Rules(1, {2, 5}, Recording(Workstation({RIGHT_EDIT_ROOM})));
  EXPECT_EQ(refused.Outcome, TEdit_Outcome::Refused);
  EXPECT_TRUE(refused.Why.contains(QString::number(RIGHT_EDIT_AUTOMATION)));
  EXPECT_EQ(target->IO[0].IO_KIND, IO_KIND_UNUSED);
  EXPECT_TRUE(sent_.isEmpty());
  EXPECT_TRUE(data_.fake.calls().isEmpty());
  EXPECT_EQ(Copy_Output_Rules(99, {2}, Station()).Outcome, TEdit_Outcome::Not_Found);
  // Without the source and the unknown 99 no target is left, which counts as nothing changed and
  // not as an error.
  EXPECT_EQ(Copy_Output_Rules(1, {1, 99}, Station()).Outcome, TEdit_Outcome::Unchanged);
}

TEST_F(RoomListEditsTest, KeyOptionsTakeTheWordsWheelchairKeyTypeAndFirstEightFlagsAndKeepTheRest) {
  int32_t word = 0;
  Set_FAC_Flag(word, Wheelchair_Flag, true);
  Set_FAC_Flag(word, 11, true);  // key type
  Set_FAC_Flag(word, 1, true);
  Set_FAC_Flag(word, 3, true);
  Set_FAC_Flag(word, 14, true);  // not an option: the rooms keep theirs
  TRoom* changed = Add_Room(1);
  // Flag 2 is one of the first eight and flag 10 belongs to the key type. The word has neither, so
  // both must go, while flag 13 is no option and stays.
  Set_FAC_Flag(changed->FAC1(), 2, true);
  Set_FAC_Flag(changed->FAC1(), 13, true);
  Set_FAC_Flag(changed->FAC1(), 10, true);
  TRoom* same = Add_Room(2);
  for (int flag : {Wheelchair_Flag, 11, 1, 3}) Set_FAC_Flag(same->FAC1(), flag, true);
  // Room 2 already has every option of the word, so it must come out unchanged, unsaved and
  // unannounced.
  const int32_t same_before = same->FAC1();

  const TEdit_Result result = Set_Rooms_Key_Options(word, {1, 2}, Station());
  EXPECT_TRUE(result.Applied());
  // Going through the flags one by one shows that 14 was not taken from the word and 13 was not
  // lost, which a check of the options alone would miss.
  for (int flag = 1; flag <= 30; ++flag) {
    const bool expected = flag == 1 || flag == 3 || flag == 11 || flag == 13 || flag == Wheelchair_Flag;
    EXPECT_EQ(Test_FAC_Flag(changed->FAC1(), flag), expected) << "flag " << flag;
  }
  EXPECT_EQ(same->FAC1(), same_before);
  EXPECT_EQ(data_.fake.calls(), QStringList{"Save_Room(1)"});
  // A change is noted as the room's number and its change mask in hexadecimal.
  EXPECT_EQ(Take_Room_Changes(), QStringList{QStringLiteral("1:%1").arg(CHANGED_NAMES, 0, 16)});

  Clear_Calls();
  // The same word a second time finds both rooms equal to it and writes nothing.
  EXPECT_EQ(Set_Rooms_Key_Options(word, {1, 2}, Station()).Outcome, TEdit_Outcome::Unchanged);
  EXPECT_TRUE(data_.fake.calls().isEmpty());
}

TEST_F(RoomListEditsTest, AColumnOfAListIsSavedWhereItChangedAndAnnouncedUnlessItIsTheTemperatureOffset) {
  TRoom* room = Add_Room(1);
  TRoom* already = Add_Room(2);
  // Room 2 holds the wanted value in all three columns from the start, so each case may save room
  // 1 only.
  already->OROFOS = 3;
  already->PMS_ENABLED = true;
  already->TEMP_OFS = 1.5;
  Add_Room(5, 0, XPORT_AUTOMATION);
  using TList_Edit = TEdit_Result (*)(const std::vector<int32_t>&, const TEdit_Caller&);
  // The three edits take values of different types. Lambdas without captures bind the value and
  // give them one signature, so one loop can run them all.
  struct Case {
    const char* name;
    TList_Edit edit;
    QString save;
    bool announced;
  } const cases[] = {
      {"floor", [](const std::vector<int32_t>& aas, const TEdit_Caller& caller) { return Set_Rooms_Floor(3, aas, caller); },
       "Save_Room_Orofos(1)", true},
      {"PMS flag",
       [](const std::vector<int32_t>& aas, const TEdit_Caller& caller) { return Set_Rooms_PMS_Enabled(true, aas, caller); },
       "Save_Room_PMS_Enabled(1)", true},
      {"temperature offset",
       [](const std::vector<int32_t>& aas, const TEdit_Caller& caller) { return Set_Rooms_Temp_Offset(1.5, aas, caller); },
       "Save_Room_Temp_Ofs(1)", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Clear_Calls();
    Forget_Messages();
    // The list with automation 5 is refused first, while room 1 still has its old value, so the
    // absence of a save proves that rooms 1 and 2 were not written either.
    EXPECT_EQ(c.edit({1, 2, 5}, Workstation({RIGHT_EDIT_ROOM})).Outcome, TEdit_Outcome::Refused);
    EXPECT_TRUE(data_.fake.calls().isEmpty());
    // Room 1 stands twice in the list but is saved and announced once.
    const TEdit_Result result = c.edit({1, 2, 1}, Workstation({RIGHT_EDIT_ROOM}));
    EXPECT_TRUE(result.Applied());
    EXPECT_EQ(data_.fake.calls(), QStringList{c.save});
    EXPECT_EQ(Take_Room_Changes(),
              c.announced ? QStringList{QStringLiteral("1:%1").arg(CHANGED_NAMES, 0, 16)} : QStringList{});
    // Now both rooms hold the value, so even the station's edit is Unchanged.
    EXPECT_EQ(c.edit({1, 2}, Station()).Outcome, TEdit_Outcome::Unchanged);
  }
  EXPECT_EQ(room->OROFOS, 3);
  EXPECT_TRUE(room->PMS_ENABLED);
  EXPECT_EQ(room->TEMP_OFS, 1.5);
}

TEST_F(RoomListEditsTest, AnOutputSwitchedOffOrOnByHandBecomesManualAndTheModuleIsSentEveryWantedState) {
  TRoom* room = Add_Room(1);
  for (TIO_Channel& io : room->IO) io.IO_KIND = IO_KIND_THERMOSTAT;
  // An output is touched only where its flag is set. Output 4 wants ON without a flag, so it keeps
  // its kind and is sent 2 like an output left alone.
  const std::array<bool, 9> flags{true, true, true, false, false, false, false, false, true};
  const std::array<int32_t, 9> states{IO_WANT_OFF, IO_WANT_ON, IO_WANT_KEEP, IO_WANT_ON, 0, 0, 0, 0, 7};
  EXPECT_TRUE(Set_Room_Outputs(1, flags, states, Recording(Workstation({RIGHT_EDIT_ROOM}))).Applied());
  // Only outputs 1 and 2, flagged with off and on, turn manual. Output 3 is flagged but asks to be
  // kept, and output 9 has the value 7, which is sent on as given without making the output
  // manual.
  const uint8_t kinds[] = {IO_KIND_UNUSED, IO_KIND_UNUSED, IO_KIND_THERMOSTAT, IO_KIND_THERMOSTAT, IO_KIND_THERMOSTAT,
                           IO_KIND_THERMOSTAT, IO_KIND_THERMOSTAT, IO_KIND_THERMOSTAT, IO_KIND_THERMOSTAT};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(room->IO[static_cast<std::size_t>(i)].IO_KIND, kinds[i]) << "output " << i + 1;
  EXPECT_EQ(sent_, QStringList{"1: 0 1 2 2 2 2 2 2 7"});

  sent_.clear();
  Add_Room(5, 0, XPORT_AUTOMATION);
  EXPECT_EQ(Set_Room_Outputs(5, flags, states, Recording(Workstation({RIGHT_EDIT_ROOM}))).Outcome,
            TEdit_Outcome::Refused);
  EXPECT_TRUE(sent_.isEmpty());
  EXPECT_EQ(Set_Room_Outputs(99, flags, states, Recording(Station())).Outcome, TEdit_Outcome::Not_Found);
}

TEST_F(RoomListEditsTest, AKeyChangeReachesTheTwinAndTheMembersOfALetFamily) {
  TRoom* single = Add_Room(1);
  TRoom* room = Add_Room(2);
  TRoom* twin = Add_Room(3);
  Make_Twins(room, twin);
  TRoom* member_a = Add_Room(4);
  TRoom* member_b = Add_Room(5);
  TRoom* family = Add_Room(10);
  family->IS_VIRTUAL = true;
  // The family owns the list but not the rooms in it, so freeing the list leaves the members
  // alone.
  family->FAMILY_MEMBERS = std::make_unique<QList<TRoom*>>(QList<TRoom*>{member_a, member_b});
  member_a->FAMILY_PARENT = family;
  member_b->FAMILY_PARENT = family;
  EXPECT_EQ(AAs_Of(Key_Rooms_Of(single)), (std::vector<int32_t>{1}));
  // The room asked about comes first and its twin after it.
  EXPECT_EQ(AAs_Of(Key_Rooms_Of(room)), (std::vector<int32_t>{2, 3}));
  EXPECT_EQ(AAs_Of(Key_Rooms_Of(family)), (std::vector<int32_t>{10}));  // vacant
  family->IS_RENTED = true;
  // Once the family room is let, the same key opens its members too, so they follow it in list
  // order.
  EXPECT_EQ(AAs_Of(Key_Rooms_Of(family)), (std::vector<int32_t>{10, 4, 5}));
  EXPECT_TRUE(Key_Rooms_Of(nullptr).empty());
}

TEST_F(RoomListEditsTest, AnErasedSlotIsSavedInEveryRoomTheKeyReachesAndTheRoomWindowHearsOfEach) {
  TRoom* room = Add_Room(1);
  TRoom* twin = Add_Room(2);
  // Both rooms carry the key in the same slot 3, and erasing it through room 1 has to reach room 2
  // as well.
  Make_Twins(room, twin);
  room->Slot(3).KEY = 9003;
  twin->Slot(3).KEY = 9003;
  testkit::MessageRecorder room_window;
  Set_Room_Window_Ref(room_window.handle(), 1);

  // The right to edit rooms does not include erasing keys. The refusal comes before any save or
  // message.
  EXPECT_EQ(Erase_Key_Slot(1, 3, Workstation({RIGHT_EDIT_ROOM})).Outcome, TEdit_Outcome::Refused);
  EXPECT_TRUE(data_.fake.calls().isEmpty());
  EXPECT_EQ(room_window.count(WM_KEYS_CHANGED), 0);

  EXPECT_TRUE(Erase_Key_Slot(1, 3, Workstation({RIGHT_ERASE_KEY})).Applied());
  EXPECT_EQ(data_.fake.calls(QStringLiteral("DB_ROOM_SAVE_KEYS")),
            (QStringList{"DB_ROOM_SAVE_KEYS(1, 3)", "DB_ROOM_SAVE_KEYS(2, 3)"}));
  QStringList told;
  // The message carries the room in wParam and the slot in lParam. The window is set to room 1,
  // yet it is told of the twin as well.
  for (const testkit::ReceivedMessage& m : room_window.of(WM_KEYS_CHANGED))
    told << QStringLiteral("%1/%2").arg(m.wParam).arg(m.lParam);
  EXPECT_EQ(told, (QStringList{"1/3", "2/3"}));
  // Slot 8 was never given a key, so there is nothing to erase even in a known room.
  EXPECT_EQ(Erase_Key_Slot(1, 8, Station()).Outcome, TEdit_Outcome::Not_Found);
  EXPECT_EQ(Erase_Key_Slot(99, 3, Station()).Outcome, TEdit_Outcome::Not_Found);
}

TEST_F(RoomListEditsTest, AKeyIsSharedOnlyFromItsOwnerAndNeverAStaffMembersNetworkKey) {
  std::unique_ptr<TStaffRec> cleaner(New_Staff_Rec());
  struct Case {
    const char* name;
    bool let;
    int32_t listed_owner;  // the first room of the slot's share list (0: no list)
    bool owner_holds_key;
    bool staff_key;
    QString why;  // empty: shared
  } const cases[] = {
      {"a let room owns its key", true, 0, true, false, ""},
      {"a vacant room's key belongs to nobody", false, 0, true, false, "The key does not belong to anyone"},
      {"the listed owner is gone", true, 99, true, false, "Could not find the room in which the key belongs to"},
      {"the owner lost the key", true, 2, false, false, "There is no key in the selected position\rin the chief room 102"},
      {"a network key", true, 2, true, true, "This feature is not available for network key"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case builds rooms 1 to 3 anew; without the reset those of the case before would still
    // be listed.
    Reset_Global_Lists();
    TRoom* room = Add_Room(1);
    TRoom* owner = Add_Room(2);
    Add_Room(3);
    room->IS_RENTED = c.let;
    room->Slot(4).KEY = 7004;
    if (c.listed_owner != 0) {
      // The first number of the share list is the chief room. In the case with 99 room 2 does hold
      // the key, but the list decides, and room 99 does not exist.
      room->Slot(4).SHARE_LIST = std::make_shared<QList<int32_t>>(QList<int32_t>{c.listed_owner, 1});
      if (c.owner_holds_key) {
        // The owner has the key in slot 6 and room 1 in slot 4, so the owner's slot has to be
        // found by the key and cannot be taken from the position asked for.
        owner->Slot(6).KEY = 7004;
        owner->Slot(6).OWNER = true;
        owner->Slot(6).SHARE_LIST = room->Slot(4).SHARE_LIST;
        if (c.staff_key) owner->Slot(6).STAFF_OWNER = cleaner.get();
      }
    }
    Clear_Calls();
    // Room 1 is named among the targets too, although it is the room the key is shared from.
    const TEdit_Result result = Share_Key_Slot(1, 4, {3, 1}, Station());
    if (c.why.isEmpty()) {
      EXPECT_TRUE(result.Applied());
      // Slots count from 1, so a result below 1 means that the room does not hold the key.
      EXPECT_GE(Find_Key_Slot(Get_Room_By_AA(3), 7004, false), 1);
      ASSERT_NE(room->Slot(4).SHARE_LIST, nullptr);
      EXPECT_TRUE(room->Slot(4).SHARE_LIST->contains(3));
    } else {
      EXPECT_EQ(result.Outcome, TEdit_Outcome::Rejected);
      EXPECT_EQ(result.Why, c.why);
      EXPECT_LT(Find_Key_Slot(Get_Room_By_AA(3), 7004, false), 1);
    }
    // The slot points at a staff member owned by this test, so the pointer is removed before he is
    // freed.
    owner->Slot(6).STAFF_OWNER = nullptr;
  }
  Add_Room(5, 0, XPORT_ACCESS1);
  // Record 5 is an access device and needs the device right, so the room right alone is refused.
  EXPECT_EQ(Share_Key_Slot(1, 4, {5}, Workstation({RIGHT_EDIT_ROOM})).Outcome, TEdit_Outcome::Refused);
}

}  // namespace
}  // namespace zento
