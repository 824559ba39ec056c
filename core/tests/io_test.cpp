// Outputs: the defaults of a new record, the key and multi-condition rules, the links
// between rooms and automation outputs, names, captions, pictures and grid columns.

#include <gtest/gtest.h>

#include <thread>

#include "core/outputs/auto_links.h"
#include "core/rooms/global_lists.h"
#include "core/outputs/io_image_mask.h"
#include "core/outputs/io_names.h"
#include "core/outputs/io_rules.h"
#include "core/rooms/room_grid_columns.h"
#include "core/rooms/room_records.h"
#include "core/settings.h"
#include "core/tests/room_fixture.h"
#include "platform/date_time.h"
#include "testkit/fakes/fake_data_module.h"

namespace zento {
namespace {

// The clock is frozen here, so tests can compare a stored tick exactly and move time on by adding
// a small offset.
constexpr uint32_t Tick = 5000;

// Settings and the test clock are shared by the whole process, so each test starts from a reset
// state and leaves one behind.
class IoTest : public RoomListsFixture {
 protected:
  void SetUp() override {
    RoomListsFixture::SetUp();
    Reset_Settings();
    Set_Test_Tick_Count(Tick);
  }
  // The grid columns are computed from the settings, so they are rebuilt only after the settings
  // are back to their defaults. The other order would leave the last test's layout in place.
  void TearDown() override {
    Reset_Test_Clock();
    Reset_Settings();
    Init_Room_Grid_Columns();
    RoomListsFixture::TearDown();
  }

  // A controller is entered in Devices_List on top of what Add_Room does, and the one number is
  // passed for both of Add_Room's number arguments.
  static TRoom* Add_Controller(int32_t aa) {
    TRoom* controller = Add_Room(aa, aa, XPORT_AUTOMATION);
    Devices_List.Add(controller);
    return controller;
  }

  // Outputs are numbered from 1 and the arrays from 0, hence n - 1 in all these helpers. The
  // result is a copy, so later changes to the room don't show in it.
  static TIO_Run Run(TRoom* room, int n) { return room->Live_Snapshot().IO_RUN[n - 1]; }
  static uint8_t State(TRoom* room, int n) { return Run(room, n).IO_RUN_STATE; }
  static void Set_State(TRoom* room, int n, uint8_t state) {
    // The lock returned by Lock_Live is a temporary, held until the end of this statement, so it
    // covers the write.
    room->Lock_Live()->IO_RUN[n - 1].IO_RUN_STATE = state;
  }
  // Both the output and the condition count from 1, so fire on output 3 is read at [2][MULTI_FIRE
  // - 1].
  static int32_t Count(TRoom* controller, int n, int condition) {
    return controller->Live_Snapshot().MULTI_IO_COUNT[n - 1][condition - 1];
  }

  // Output n of the controller follows its linked rooms' keys.
  static void Make_Linked_Key_Output(TRoom* controller, int n, uint8_t timer = 0) {
    TIO_Channel& io = controller->IO[n - 1];
    io.IO_KIND = IO_KIND_KEY;
    // With this flag a controller's output follows the keys of its linked rooms. Without it, the
    // output follows the controller's own reader, as the start cases below show.
    io.IO_ASTERISK_FLAG = true;
    io.IO_KEY_KIND = IO_KEY_INSIDE;
    io.IO_TIMER_EFFECTIVE = timer;
  }
  static void Make_Multi_Output(TRoom* controller, int n, int16_t conditions, int32_t pre_wait,
                                uint8_t timer = 0) {
    TIO_Channel& io = controller->IO[n - 1];
    io.IO_KIND = IO_KIND_MULTI;
    // One bit for each selected condition: condition c is bit c - 1, so callers pass 1 <<
    // (MULTI_FIRE - 1) and join several with |.
    io.IO_MULTI_FLAG = conditions;
    // Given in seconds; the running state keeps it in milliseconds, so 20 here becomes a
    // PRE_WAIT_MS of 20000.
    io.IO_PRE_WAIT = pre_wait;
    io.IO_TIMER_EFFECTIVE = timer;
  }
};

TEST_F(IoTest, NewRecordOutputsHaveTheirDefaults) {
  // The record joins no global list, so the test owns it and the pointer frees it.
  std::unique_ptr<TRoom> room(New_Room_Rec());
  for (int n = 1; n <= IO_Count; ++n) {
    SCOPED_TRACE(n);
    const TIO_Channel& io = room->IO[n - 1];
    EXPECT_EQ(io.IO_KIND, 0);
    EXPECT_EQ(io.IO_TIMER_EFFECTIVE, 0);
    EXPECT_EQ(io.IO_OPEN_MINUTES, 30);
    EXPECT_EQ(io.IO_THERMO_LIMIT, 250);
    EXPECT_EQ(io.IO_THERMO_LIMIT1, 250);
    EXPECT_EQ(io.IO_THERMO_LIMIT2, 250);
    EXPECT_EQ(io.IO_PRE_WAIT, 360);
    EXPECT_EQ(io.IO_PRE_EXEC, 30);
    EXPECT_EQ(io.PRE_EXEC_MS, 0);
    EXPECT_TRUE(io.IO_THERMO_OLD_STYLE);
    EXPECT_FALSE(io.IO_THERMO_FOLLOWME_IO9);
    EXPECT_FALSE(io.IO_ASTERISK_FLAG);
    EXPECT_EQ(io.IO_KEY_DELAY, 0);
    EXPECT_EQ(io.IO_MULTI_FLAG, 0);
    EXPECT_FALSE(io.IO_ON);
    // The running state and the condition counters are live data, read through a snapshot and not
    // from the stored settings checked above.
    const TIO_Run run = Run(room.get(), n);
    EXPECT_EQ(run.IO_RUN_STATE, IO_STATE_OFF);
    EXPECT_EQ(run.PRE_WAIT_MS, 0);
    EXPECT_EQ(run.TRIGGER_KIND, 0);
    for (int c = 1; c <= Multi_IO_Inputs; ++c) EXPECT_EQ(Count(room.get(), n, c), 0);
  }
  // A new record has no link or caption lists at all, not empty ones. They appear with the first
  // link or caption, so code must test for them before use.
  EXPECT_FALSE(room->AUTO_REL);
  EXPECT_FALSE(room->IO_LINKS);
  EXPECT_FALSE(room->AUTO_COL_NAMES);
}

// One start rule case. The states are given as numbers: 0 is off, 2 is on and 3 is timed.
struct StartCase {
  const char* name;
  bool outside;       // the key entered the external reader
  int16_t device_kind;
  uint8_t key_kind;
  int16_t delay;
  bool asterisk;
  uint8_t state_before;
  uint8_t state_after;
};

TEST_F(IoTest, OwnKeyOutputsStartFromTheirReader) {
  // Three things must agree before an output starts: the key kind fits the reader used, the key
  // delay is not 0, and the output is not already timed. Card encoders never start one, and
  // neither do controller outputs that follow their linked rooms.
  const StartCase cases[] = {
      {"inside reader starts key kind 0", false, XPORT_ROOM, IO_KEY_INSIDE, 5, false, 0, 2},
      {"inside reader starts key kind 2", false, XPORT_ROOM, IO_KEY_EITHER, 5, false, 0, 2},
      {"inside reader leaves key kind 1", false, XPORT_ROOM, IO_KEY_OUTSIDE, 5, false, 0, 0},
      {"outside reader starts key kind 1", true, XPORT_ROOM, IO_KEY_OUTSIDE, 5, false, 0, 2},
      {"outside reader starts key kind 2", true, XPORT_ROOM, IO_KEY_EITHER, 5, false, 0, 2},
      {"outside reader leaves key kind 0", true, XPORT_ROOM, IO_KEY_INSIDE, 5, false, 0, 0},
      {"no key delay: untouched", false, XPORT_ROOM, IO_KEY_INSIDE, 0, false, 0, 0},
      {"already timed: untouched", false, XPORT_ROOM, IO_KEY_INSIDE, 5, false, 3, 3},
      {"card encoder: untouched", false, XPORT_QUARLEN, IO_KEY_INSIDE, 5, false, 0, 0},
      {"automation, follows its rooms: untouched", false, XPORT_AUTOMATION, IO_KEY_INSIDE, 5, true, 0, 0},
      {"automation, own output", false, XPORT_AUTOMATION, IO_KEY_INSIDE, 5, false, 0, 2},
  };
  for (const StartCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<TRoom> room(New_Room_Rec());
    room->XPORT_TYPE = c.device_kind;
    TIO_Channel& io = room->IO[3];
    io.IO_KIND = IO_KIND_KEY;
    io.IO_KEY_KIND = c.key_kind;
    io.IO_KEY_DELAY = c.delay;
    io.IO_ASTERISK_FLAG = c.asterisk;
    Set_State(room.get(), 4, c.state_before);
    c.outside ? Start_Outside_Key_IOs(room.get()) : Start_Inside_Key_IOs(room.get());
    EXPECT_EQ(State(room.get(), 4), c.state_after);
    // The start tick is stamped only when the output really goes from off to on, so the untouched
    // cases have no tick to check.
    if (c.state_after == IO_STATE_ON && c.state_before == IO_STATE_OFF) {
      EXPECT_EQ(Run(room.get(), 4).RUN_TICK, Tick);
    }
    // Outputs of other kinds never follow a key.
    EXPECT_EQ(State(room.get(), 1), IO_STATE_OFF);
  }
}

// One stop rule case. The output starts on, and the reader contents and the key delay decide
// whether it stays on, becomes timed or goes off.
struct StopCase {
  const char* name;
  int16_t device_kind;
  uint8_t key_kind;
  uint8_t inside;
  uint8_t outside;
  int16_t delay;
  uint8_t timer;
  uint8_t state_after;   // from state 2
};

TEST_F(IoTest, OwnKeyOutputsStopWhenTheirReaderIsEmpty) {
  // An empty reader turns a running output to timed when it has a key delay (5 gives 3) and
  // straight to off when it has none (0 gives 0). Key kind "either" needs both readers empty.
  // Being on a timer keeps a controller's output on, but not a room's.
  const StopCase cases[] = {
      {"inside empty, with delay: timed", XPORT_ROOM, IO_KEY_INSIDE, 0, 1, 5, 0, 3},
      {"inside empty, no delay: off", XPORT_ROOM, IO_KEY_INSIDE, 0, 1, 0, 0, 0},
      {"inside occupied: on", XPORT_ROOM, IO_KEY_INSIDE, 1, 0, 5, 0, 2},
      {"outside empty: timed", XPORT_ROOM, IO_KEY_OUTSIDE, 1, 0, 5, 0, 3},
      {"outside occupied: on", XPORT_ROOM, IO_KEY_OUTSIDE, 0, 2, 5, 0, 2},
      {"either, one reader occupied: on", XPORT_ROOM, IO_KEY_EITHER, 0, 1, 5, 0, 2},
      {"either, both empty: timed", XPORT_ROOM, IO_KEY_EITHER, 0, 0, 5, 0, 3},
      {"key kind 3: on", XPORT_ROOM, IO_KEY_NONE, 0, 0, 5, 0, 2},
      {"room on its timer still stops", XPORT_ROOM, IO_KEY_INSIDE, 0, 0, 5, 1, 3},
      {"automation on its timer: on", XPORT_AUTOMATION, IO_KEY_INSIDE, 0, 0, 5, 1, 2},
      {"card encoder: on", XPORT_QUARLEN, IO_KEY_INSIDE, 0, 0, 5, 0, 2},
  };
  for (const StopCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<TRoom> room(New_Room_Rec());
    room->XPORT_TYPE = c.device_kind;
    TIO_Channel& io = room->IO[0];
    io.IO_KIND = IO_KIND_KEY;
    io.IO_KEY_KIND = c.key_kind;
    io.IO_KEY_DELAY = c.delay;
    io.IO_TIMER_EFFECTIVE = c.timer;
    {
      // The inner block ends the lock before the rule is called, so the rule doesn't run while the
      // test still holds the live state.
      auto live = room->Lock_Live();
      live->INSIDE_KIND = c.inside;
      // Any value other than 0 means occupied, which is why one case puts a 2 here.
      live->OUTSIDE_KIND = c.outside;
      live->IO_RUN[0].IO_RUN_STATE = IO_STATE_ON;
    }
    Stop_Key_IOs_When_Empty(room.get());
    EXPECT_EQ(State(room.get(), 1), c.state_after);
    if (c.state_after == IO_STATE_TIMED) {
      EXPECT_EQ(Run(room.get(), 1).RUN_TICK, Tick);
    }
  }
}

TEST_F(IoTest, LinksAreKeptOnBothSidesAndUndone) {
  testkit::ScopedFakeDataModule db;
  TRoom* room = Add_Room(1, 101);
  TRoom* other = Add_Room(2, 102);
  TRoom* controller = Add_Controller(10);

  // A link is stored twice: the controller lists the room under the output, and the room lists the
  // controller with the output's number. Whatever changes one side must keep the other in step.
  ASSERT_TRUE(Add_IO_Link(controller, 4, room));
  ASSERT_TRUE(Add_IO_Link(controller, 4, room));  // counted once
  ASSERT_TRUE(Add_IO_Link(controller, 9, room));
  ASSERT_TRUE(Add_IO_Link(controller, 4, other));
  // Outputs run from 1 to 9, so 0 and 10 are refused and add nothing on either side.
  EXPECT_FALSE(Add_IO_Link(controller, 0, room));
  EXPECT_FALSE(Add_IO_Link(controller, 10, room));

  EXPECT_EQ((*controller->IO_LINKS)[3], (QList<TRoom*>{room, other}));
  EXPECT_EQ((*controller->IO_LINKS)[8], (QList<TRoom*>{room}));
  ASSERT_TRUE(room->AUTO_REL);
  // Four accepted calls, three of them for this room, leave two relations here: repeating a link
  // succeeds without storing it again.
  ASSERT_EQ(room->AUTO_REL->size(), 2);
  EXPECT_EQ(room->AUTO_REL->at(0).DEVICE, controller);
  EXPECT_EQ(room->AUTO_REL->at(0).WHICH_IO, 4);
  EXPECT_EQ(room->AUTO_REL->at(1).WHICH_IO, 9);

  // The room leaves: the controller forgets it in every output.
  Free_Room_Relations(room);
  // The departing room loses its list altogether, while the controller keeps its own lists and
  // only drops this room from them. The other room's link on output 4 must survive.
  EXPECT_FALSE(room->AUTO_REL);
  EXPECT_EQ((*controller->IO_LINKS)[3], (QList<TRoom*>{other}));
  EXPECT_TRUE((*controller->IO_LINKS)[8].isEmpty());

  // The controller leaves: the rooms forget it.
  Free_IO_Links(controller);
  EXPECT_FALSE(controller->IO_LINKS);
  // Seen from the other side, the remaining room keeps its list, now empty, because only the
  // departing record gives its list up.
  ASSERT_TRUE(other->AUTO_REL);
  EXPECT_TRUE(other->AUTO_REL->isEmpty());
  // Linking and freeing work in memory alone; the stored rows must not vanish just because records
  // are freed.
  EXPECT_TRUE(db.fake.calls().isEmpty());
}

TEST_F(IoTest, DeletingLinksWritesTheRowsWhenAsked) {
  testkit::ScopedFakeDataModule db;
  TRoom* room = Add_Room(1, 101);
  TRoom* other = Add_Room(2, 102);
  TRoom* first = Add_Controller(10);
  TRoom* second = Add_Controller(11);
  Add_IO_Link(first, 2, room);
  Add_IO_Link(first, 5, room);
  Add_IO_Link(second, 1, room);
  Add_IO_Link(second, 1, other);

  // This clears the controllers' side only, and the flag asks for the rows to be deleted too. The
  // row arguments are controller, room and output, with one delete for each link.
  Delete_Device_Links_To_Room(room->AA, true);
  EXPECT_EQ(db.fake.calls(), (QStringList{"Delete_Auto_Rel_Row(10, 1, 2)", "Delete_Auto_Rel_Row(10, 1, 5)",
                                        "Delete_Auto_Rel_Row(11, 1, 1)"}));
  EXPECT_TRUE((*first->IO_LINKS)[1].isEmpty());
  EXPECT_EQ((*second->IO_LINKS)[0], (QList<TRoom*>{other}));

  // Emptying the log lets the next check list only the calls of its own step.
  db.fake.clear();
  Delete_Room_Relations_To_Device(second->AA, true);
  // Removing a whole controller takes a single delete by its number, not one for each link.
  EXPECT_EQ(db.fake.calls(), (QStringList{"Delete_Auto_Rel_Rows(11)"}));
  EXPECT_TRUE(other->AUTO_REL->isEmpty());
  // Only the relations to that controller went.
  ASSERT_EQ(room->AUTO_REL->size(), 2);
  EXPECT_EQ(room->AUTO_REL->at(0).DEVICE, first);

  db.fake.clear();
  // With false the same lists are cleared but nothing reaches the database.
  Delete_Device_Links_To_Room(other->AA, false);
  Delete_Room_Relations_To_Device(first->AA, false);
  EXPECT_TRUE(db.fake.calls().isEmpty());
  EXPECT_TRUE(room->AUTO_REL->isEmpty());
}

TEST_F(IoTest, ReplacingARecordMovesItsLinks) {
  TRoom* room = Add_Room(1, 101);
  TRoom* new_room = Add_Room(2, 101);
  TRoom* controller = Add_Controller(10);
  TRoom* new_controller = Add_Controller(11);
  Add_IO_Link(controller, 3, room);

  // This swaps the record in the controllers' lists. A pointer left to the old record would dangle
  // once that record is freed.
  Replace_Linked_Room(room, new_room);
  EXPECT_EQ((*controller->IO_LINKS)[2], (QList<TRoom*>{new_room}));

  // The opposite side of the link has its own call: the room's relation now points to the new
  // controller and keeps its output number.
  Replace_Relation_Room(controller, new_controller);
  EXPECT_EQ(room->AUTO_REL->at(0).DEVICE, new_controller);
  EXPECT_EQ(room->AUTO_REL->at(0).WHICH_IO, 3);
}

TEST_F(IoTest, TheEndOfTheListsFreesLinkedRecords) {
  // Records linked both ways, freed in any order, leave nothing behind (the sanitizer
  // sees a use after free or a leak).
  TRoom* controller = Add_Controller(1);
  TRoom* room = Add_Room(2, 101);
  Add_IO_Link(controller, 1, room);
  // This record sits in New_Devices_List, not among the listed rooms, yet it is linked to the
  // controller, so freeing must cope with links that cross lists.
  TRoom* unsaved = New_Room_Rec();
  New_Devices_List.Add(unsaved);
  Add_IO_Link(controller, 2, unsaved);
  Set_IO_Name(2, 1, QStringLiteral("Lights"), false);
  // The record pointers above are dead after this call, so the checks look only at the lists. The
  // fixture's TearDown still runs afterwards on the emptied lists.
  Free_Global_Lists();
  EXPECT_TRUE(IO_Names_List.isEmpty());
  EXPECT_EQ(Rooms_List.Count(), 0);
}

TEST_F(IoTest, LinkedKeyOutputsFollowTheirRooms) {
  TRoom* room = Add_Room(1, 101);
  TRoom* other = Add_Room(2, 102);
  TRoom* controller = Add_Controller(10);
  Make_Linked_Key_Output(controller, 1);
  // The two outputs differ in the timer alone, so every difference seen below comes from it.
  Make_Linked_Key_Output(controller, 2, /*timer=*/1);
  Add_IO_Link(controller, 1, room);
  Add_IO_Link(controller, 1, other);
  Add_IO_Link(controller, 2, room);

  // The live state is set before the rule runs, and the kind is handed over as well: the 2 passed
  // to the start call comes back as the output's TRIGGER_KIND.
  room->Lock_Live()->INSIDE_KIND = 2;
  Start_Linked_Key_IOs(room, 2);
  EXPECT_EQ(State(controller, 1), IO_STATE_ON);
  EXPECT_EQ(Run(controller, 1).TRIGGER_KIND, 2);
  EXPECT_EQ(State(controller, 2), IO_STATE_TIMED);  // on its timer
  EXPECT_EQ(Run(controller, 2).RUN_TICK, Tick);

  // The other room is occupied: the output stays on when this room empties.
  other->Lock_Live()->INSIDE_KIND = 1;
  room->Lock_Live()->INSIDE_KIND = 0;
  // The clock moves on so that a timer started again would show: output 2 must keep tick 5000, not
  // take 5100.
  Set_Test_Tick_Count(Tick + 100);
  Stop_Linked_Key_IOs(room);
  EXPECT_EQ(State(controller, 1), IO_STATE_ON);
  EXPECT_EQ(State(controller, 2), IO_STATE_TIMED);   // on its timer: left to it
  EXPECT_EQ(Run(controller, 2).RUN_TICK, Tick);

  other->Lock_Live()->INSIDE_KIND = 0;
  // Now no linked room is occupied, so the output becomes timed, its trigger is cleared and its
  // tick is the current 5100. The call gets no key kind; the outcome rests on the rooms' live
  // state, which must be updated first.
  Stop_Linked_Key_IOs(other);
  EXPECT_EQ(State(controller, 1), IO_STATE_TIMED);
  EXPECT_EQ(Run(controller, 1).TRIGGER_KIND, 0);
  EXPECT_EQ(Run(controller, 1).RUN_TICK, Tick + 100);

  // Card encoders drive nothing.
  TRoom* encoder = Add_Room(3, 0, XPORT_QUARLEN);
  Add_IO_Link(controller, 1, encoder);
  // The output was left timed, so it is set to off first; otherwise a start by the encoder could
  // not be told from the old state.
  Set_State(controller, 1, IO_STATE_OFF);
  Start_Linked_Key_IOs(encoder, 1);
  EXPECT_EQ(State(controller, 1), IO_STATE_OFF);
}

TEST_F(IoTest, MultiConditionOutputCountsRoomsAndWaitsBeforeSwitchingOn) {
  TRoom* room = Add_Room(1, 101);
  TRoom* other = Add_Room(2, 102);
  TRoom* controller = Add_Controller(10);
  Make_Multi_Output(controller, 3, 1 << (MULTI_FIRE - 1), /*pre_wait=*/20);
  Add_IO_Link(controller, 3, room);
  Add_IO_Link(controller, 3, other);

  Linked_Multi_IO_Input_On(room, MULTI_BATH_BELL);  // not selected
  EXPECT_EQ(State(controller, 3), IO_STATE_OFF);
  EXPECT_EQ(Count(controller, 3, MULTI_BATH_BELL), 0);

  // The first room to meet a selected condition starts the wait: 20 seconds are kept as 20000 ms,
  // counted from tick 5000.
  Linked_Multi_IO_Input_On(room, MULTI_FIRE);
  EXPECT_EQ(State(controller, 3), IO_STATE_PRE_WAIT);
  EXPECT_EQ(Run(controller, 3).PRE_WAIT_MS, 20000);
  EXPECT_EQ(Run(controller, 3).PRE_WAIT_TICK, Tick);
  Set_Test_Tick_Count(Tick + 1);
  Linked_Multi_IO_Input_On(other, MULTI_FIRE);  // already waiting: the wait goes on
  // The second room raises the count to 2 at tick 5001, but the wait still counts from 5000.
  // Restarting it for each room could put off switching on again and again.
  EXPECT_EQ(Run(controller, 3).PRE_WAIT_TICK, Tick);
  EXPECT_EQ(Count(controller, 3, MULTI_FIRE), 2);

  Linked_Multi_IO_Input_Off(room, MULTI_FIRE);
  EXPECT_EQ(State(controller, 3), IO_STATE_PRE_WAIT);
  // The count goes from 2 to 1, which changes nothing, and then to 0, which ends the wait. As the
  // output was never switched on, it goes straight to off without a timed phase.
  Linked_Multi_IO_Input_Off(other, MULTI_FIRE);
  EXPECT_EQ(State(controller, 3), IO_STATE_OFF);
  EXPECT_EQ(Count(controller, 3, MULTI_FIRE), 0);

  // A counter already 0 changes nothing.
  Set_State(controller, 3, IO_STATE_ON);
  Linked_Multi_IO_Input_Off(room, MULTI_FIRE);
  EXPECT_EQ(State(controller, 3), IO_STATE_ON);
  EXPECT_EQ(Count(controller, 3, MULTI_FIRE), 0);
}

TEST_F(IoTest, MultiConditionOutputRunsUntilNoConditionCounts) {
  TRoom* room = Add_Room(1, 101);
  TRoom* controller = Add_Controller(10);
  // Two conditions are selected in one mask, and a pre-wait of 0 skips the waiting state
  // altogether.
  Make_Multi_Output(controller, 1, (1 << (MULTI_FIRE - 1)) | (1 << (MULTI_RADAR - 1)), /*pre_wait=*/0);
  Add_IO_Link(controller, 1, room);

  Linked_Multi_IO_Input_On(room, MULTI_FIRE);
  EXPECT_EQ(State(controller, 1), IO_STATE_ON);  // no pre-wait
  Linked_Multi_IO_Input_On(room, MULTI_RADAR);
  Set_Test_Tick_Count(Tick + 7);
  Linked_Multi_IO_Input_Off(room, MULTI_FIRE);
  EXPECT_EQ(State(controller, 1), IO_STATE_ON);  // the radar still counts
  // The fire count reached 0 earlier, but the output stops only when all its selected counters are
  // 0. Coming from on it becomes timed, not off, stamped at 5007 when the last condition ended.
  Linked_Multi_IO_Input_Off(room, MULTI_RADAR);
  EXPECT_EQ(State(controller, 1), IO_STATE_TIMED);
  EXPECT_EQ(Run(controller, 1).RUN_TICK, Tick + 7);
}

TEST_F(IoTest, ConditionOffReachesEveryLinkedOutput) {
  // One room linked to three waiting outputs: the first that goes back off must not
  // keep the others waiting or counting.
  TRoom* room = Add_Room(1, 101);
  TRoom* controller = Add_Controller(10);
  TRoom* second = Add_Controller(11);
  // The same mask serves all three outputs, two on one controller and one on another.
  const int16_t fire = 1 << (MULTI_FIRE - 1);
  Make_Multi_Output(controller, 1, fire, 30);
  Make_Multi_Output(controller, 2, fire, 30);
  Make_Multi_Output(second, 5, fire, 30);
  Add_IO_Link(controller, 1, room);
  Add_IO_Link(controller, 2, room);
  Add_IO_Link(second, 5, room);

  Linked_Multi_IO_Input_On(room, MULTI_FIRE);
  // These must hold before going on: an output that never started waiting would also read as off
  // at the end, and the test would prove nothing.
  ASSERT_EQ(State(controller, 1), IO_STATE_PRE_WAIT);
  ASSERT_EQ(State(controller, 2), IO_STATE_PRE_WAIT);
  ASSERT_EQ(State(second, 5), IO_STATE_PRE_WAIT);

  // One call has to reach all three links, across both controllers.
  Linked_Multi_IO_Input_Off(room, MULTI_FIRE);
  EXPECT_EQ(State(controller, 1), IO_STATE_OFF);
  EXPECT_EQ(State(controller, 2), IO_STATE_OFF);
  EXPECT_EQ(State(second, 5), IO_STATE_OFF);
  EXPECT_EQ(Count(controller, 2, MULTI_FIRE), 0);
  EXPECT_EQ(Count(second, 5, MULTI_FIRE), 0);
}

TEST_F(IoTest, ThreadsOfRoomsLinkedToOneControllerCountTogether) {
  // Two connection threads switch conditions of their rooms at the same time: no
  // count is lost.
  TRoom* first = Add_Room(1, 101);
  TRoom* second = Add_Room(2, 102);
  TRoom* controller = Add_Controller(10);
  Make_Multi_Output(controller, 1, 1 << (MULTI_FIRE - 1), 0);
  Add_IO_Link(controller, 1, first);
  Add_IO_Link(controller, 1, second);
  // Each thread adds 2000 and takes away 1999, so each leaves 1 and the total is 2. A thread's own
  // additions come first, so once counting starts the counter never returns to 0 and the output
  // has no reason to leave the on state.
  auto toggle = [](TRoom* room) {
    for (int i = 0; i < 2000; ++i) Linked_Multi_IO_Input_On(room, MULTI_FIRE);
    for (int i = 0; i < 1999; ++i) Linked_Multi_IO_Input_Off(room, MULTI_FIRE);
  };
  std::thread a(toggle, first);
  std::thread b(toggle, second);
  // Both threads must have ended before the counter is read, or the total would still be moving.
  a.join();
  b.join();
  EXPECT_EQ(Count(controller, 1, MULTI_FIRE), 2);
  EXPECT_EQ(State(controller, 1), IO_STATE_ON);
}

TEST_F(IoTest, MultiConditionOutputOnItsTimerIsNotCounted) {
  TRoom* room = Add_Room(1, 101);
  TRoom* controller = Add_Controller(10);
  // The timer changes the counting only: the condition still starts the 10-second wait, but the
  // room isn't added to the counter.
  Make_Multi_Output(controller, 1, 1 << (MULTI_FIRE - 1), 10, /*timer=*/1);
  Add_IO_Link(controller, 1, room);
  Linked_Multi_IO_Input_On(room, MULTI_FIRE);
  EXPECT_EQ(State(controller, 1), IO_STATE_PRE_WAIT);
  EXPECT_EQ(Count(controller, 1, MULTI_FIRE), 0);
}

TEST_F(IoTest, ConditionsOfALinkedRoom) {
  struct Case {
    const char* name;
    int condition;
    int16_t kind;
    // Switches on the one live value that should meet the condition. The lambdas capture nothing,
    // so they fit a plain function pointer.
    void (*set)(TRoomLive&);
    bool zesto_show;
  };
  // Fire and the bathroom bell are bits 0x01 and 0x08 of LAST_Z[2], while the others have flags of
  // their own. An open balcony counts by itself only for a main door or parking; a room needs its
  // balcony alarm.
  const Case cases[] = {
      {"wheelchair call in an empty room", MULTI_AMEA_EMPTY_ROOM, XPORT_ROOM, [](TRoomLive& l) { l.AMEA_EMPTY_ROOM = true; }, false},
      {"fire input", MULTI_FIRE, XPORT_ROOM, [](TRoomLive& l) { l.LAST_Z[2] = 0x01; }, false},
      {"radar", MULTI_RADAR, XPORT_ROOM, [](TRoomLive& l) { l.RADAR_ALARM = true; }, false},
      {"bathroom bell", MULTI_BATH_BELL, XPORT_ROOM, [](TRoomLive& l) { l.LAST_Z[2] = 0x08; }, false},
      {"balcony alarm of a room", MULTI_BALCONY, XPORT_ROOM, [](TRoomLive& l) { l.BALCONY_ALARM = true; }, false},
      {"open main door", MULTI_BALCONY, XPORT_MAIN_DOOR, [](TRoomLive& l) { l.BALCONY_OPEN = true; }, false},
      {"open parking", MULTI_BALCONY, XPORT_PARKING, [](TRoomLive& l) { l.BALCONY_OPEN = true; }, false},
      {"high temperature", MULTI_HIGH_TEMPERATURE, XPORT_ROOM, [](TRoomLive& l) { l.HIGH_TEMPERATURE = true; }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // High temperature counts only while this setting is on; the same live flag is checked with it
    // off further down.
    Settings.ZESTO_SHOW = c.zesto_show;
    TRoomLive live;
    // Checked before the value is set, so the later true can only come from that one change.
    EXPECT_FALSE(Multi_IO_Condition_Met(live, c.kind, c.condition));
    c.set(live);
    EXPECT_TRUE(Multi_IO_Condition_Met(live, c.kind, c.condition));
  }
  TRoomLive live;
  live.BALCONY_OPEN = true;   // an open balcony of a room raises no alarm by itself
  EXPECT_FALSE(Multi_IO_Condition_Met(live, XPORT_ROOM, MULTI_BALCONY));
  live.HIGH_TEMPERATURE = true;
  Settings.ZESTO_SHOW = false;
  EXPECT_FALSE(Multi_IO_Condition_Met(live, XPORT_ROOM, MULTI_HIGH_TEMPERATURE));
  live.LAST_Z[2] = 0x01 | 0x08;
  // Condition numbers 0 and 7 match nothing, even with the fire and bell bits both set.
  EXPECT_FALSE(Multi_IO_Condition_Met(live, XPORT_ROOM, 0));
  EXPECT_FALSE(Multi_IO_Condition_Met(live, XPORT_ROOM, 7));
}

TEST_F(IoTest, RecountTakesEveryLinkedRoomAgain) {
  TRoom* burning = Add_Room(1, 101);
  TRoom* ringing = Add_Room(2, 102);
  TRoom* encoder = Add_Room(3, 0, XPORT_QUARLEN);
  TRoom* controller = Add_Controller(10);
  const int16_t fire_and_bell = (1 << (MULTI_FIRE - 1)) | (1 << (MULTI_BATH_BELL - 1));
  Make_Multi_Output(controller, 6, fire_and_bell, 0);
  for (TRoom* r : {burning, ringing, encoder}) Add_IO_Link(controller, 6, r);
  burning->Lock_Live()->LAST_Z[2] = 0x01;
  ringing->Lock_Live()->LAST_Z[2] = 0x08 | 0x04;  // the radar bit is not selected
  encoder->Lock_Live()->LAST_Z[2] = 0x01;          // a card encoder does not count
  // The recount must replace this value, not add to it: one burning room gives 1, where adding
  // would give 10. Index 5 is output 6.
  controller->Lock_Live()->MULTI_IO_COUNT[5][MULTI_FIRE - 1] = 9;   // stale

  // Rebuilds the counters from the linked rooms' live state, for when they can't be trusted to
  // match, and starts the output if a condition holds.
  Recount_Device_Multi_IO(controller, 6);
  EXPECT_EQ(Count(controller, 6, MULTI_FIRE), 1);
  EXPECT_EQ(Count(controller, 6, MULTI_BATH_BELL), 1);
  EXPECT_EQ(State(controller, 6), IO_STATE_ON);

  // An output already on is recounted but not started again; one on its timer is only
  // cleared.
  Set_State(controller, 6, IO_STATE_TIMED);
  // The module reports the output on while its state is timed. The recount must not push the state
  // back to on just because the fire still counts.
  controller->IO[5].IO_ON = true;
  Recount_Device_Multi_IO(controller, 6);
  EXPECT_EQ(State(controller, 6), IO_STATE_TIMED);
  controller->IO[5].IO_TIMER_EFFECTIVE = 1;
  Recount_Device_Multi_IO(controller, 6);
  // The count was 1 after the recounts above, so 0 shows that it was cleared and not merely left
  // uncounted.
  EXPECT_EQ(Count(controller, 6, MULTI_FIRE), 0);

  // Only an automation controller is recounted.
  TRoom* room = Add_Room(4, 104);
  Make_Multi_Output(room, 1, fire_and_bell, 0);
  // The link itself is accepted on an ordinary room, so the 0 below comes from the recount passing
  // over this device kind.
  Add_IO_Link(room, 1, burning);
  Recount_Device_Multi_IO(room, 1);
  EXPECT_EQ(Count(room, 1, MULTI_FIRE), 0);
}

TEST_F(IoTest, RefreshFollowsTheFirstOccupiedRoom) {
  TRoom* empty = Add_Room(1, 101);
  TRoom* occupied = Add_Room(2, 102);
  TRoom* controller = Add_Controller(10);
  Make_Linked_Key_Output(controller, 2);
  // The empty room is linked first, so the refresh has to look past it to find the occupied one.
  Add_IO_Link(controller, 2, empty);
  Add_IO_Link(controller, 2, occupied);
  occupied->Lock_Live()->INSIDE_KIND = 3;

  // No key event takes place here: the state is worked out from the rooms as they stand, and the
  // occupied room's kind, 3, becomes the trigger.
  Refresh_Device_Key_IO(controller, 2);
  EXPECT_EQ(State(controller, 2), IO_STATE_ON);
  EXPECT_EQ(Run(controller, 2).TRIGGER_KIND, 3);

  // Everybody left while the module reports the output on: timed off.
  occupied->Lock_Live()->INSIDE_KIND = 0;
  // IO_ON is what the module reports, set by hand here since no module is connected.
  controller->IO[1].IO_ON = true;
  Refresh_Device_Key_IO(controller, 2);
  EXPECT_EQ(State(controller, 2), IO_STATE_TIMED);
  EXPECT_EQ(Run(controller, 2).TRIGGER_KIND, 0);

  // On its timer the output is switched off at once.
  controller->IO[1].IO_TIMER_EFFECTIVE = 1;
  Set_State(controller, 2, IO_STATE_ON);
  Refresh_Device_Key_IO(controller, 2);
  // The contrast with the step before: an output on its timer goes straight to off, while one
  // without it becomes timed.
  EXPECT_EQ(State(controller, 2), IO_STATE_OFF);
}

TEST_F(IoTest, ImageIndexOfEachKind) {
  struct Case {
    int kind, thermo_kind, device_kind, image;
  };
  // Most kinds map to one picture, but two need a second value: kind 3 gives 4 or 6 by the
  // thermostat kind, and kind 7 gives 8, or 3 when the device kind is 2. Unknown kinds such as 9
  // and 255 fall back to 0.
  const Case cases[] = {{0, 0, 0, 0}, {1, 0, 0, 1}, {2, 0, 0, 3}, {3, 0, 0, 4}, {3, 1, 0, 6},
                        {4, 0, 0, 5}, {5, 0, 0, 7}, {6, 0, 0, 8}, {7, 0, 0, 8}, {7, 0, 2, 3},
                        {8, 0, 0, 9}, {9, 0, 0, 0}, {255, 0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // Both functions must give the same picture for the same input.
    EXPECT_EQ(IO_Kind_Image_Index(c.kind, c.thermo_kind, c.device_kind), c.image);
    EXPECT_EQ(IO_Kind_Image_Index2(c.kind, c.thermo_kind, c.device_kind), c.image);
  }
}

TEST_F(IoTest, ImageMaskPacksFourBitsPerOutput) {
  std::unique_ptr<TRoom> room(New_Room_Rec());
  room->IO[0].IO_KIND = IO_KIND_KEY;
  room->IO[8].IO_KIND = IO_KIND_MULTI;
  // Output n takes the four bits from 4 * (n - 1) up. Picture 7 for output 1 fills the lowest
  // digit, and picture 9 for output 9 starts at bit 32, which gives 0x900000007.
  EXPECT_EQ(IO_Image_Mask64(room.get()), 0x900000007ull);
  room->IO[1].IO_KIND = IO_KIND_THERMOSTAT;
  room->IO[1].IO_THERMO_KIND = 1;
  // The thermostat kind changes the picture: output 2 shows 6, which adds 0x60 in the second
  // digit.
  EXPECT_EQ(IO_Image_Mask64(room.get()), 0x900000067ull);
  // No record gives an empty mask, so callers may pass null.
  EXPECT_EQ(IO_Image_Mask64(nullptr), 0u);

  // Entry i becomes bit i: the first gives 0x001 and the ninth 0x100. Any value but 0 sets just
  // its own bit, so the 2 in the next check gives 0x002, not 0x004.
  EXPECT_EQ(Bools9_To_Mask({1, 0, 0, 0, 0, 0, 0, 0, 1}), 0x101);
  EXPECT_EQ(Bools9_To_Mask({0, 2, 0, 0, 0, 0, 0, 0, 0}), 0x002);
  EXPECT_EQ(Bools9_To_Mask({}), 0);
}

TEST_F(IoTest, GridColumnsFollowTheSettings) {
  struct Case {
    bool temp_show, normal_io, mon_io;
    int room_first, special_first, room_count, special_count;
    uint32_t room_click, special_click;
  };
  // 0x1FF is nine bits, one for each output column, shifted to the first output's column: from 15
  // they cover columns 15 to 23.
  const uint32_t room_outputs_15 = 0x1FFu << 15, room_outputs_14 = 0x1FFu << 14;
  // Hiding the temperature moves the first output column from 15 to 14. NORMAL_IO adds nine
  // columns, so 15 becomes 24. MON_IO fixes the counts at 11 and 10 whatever NORMAL_IO says,
  // though the click masks still follow NORMAL_IO.
  const Case cases[] = {
      {true, false, false, 15, 12, 15, 12, 0x1AE6, 0x360},
      {false, false, false, 14, 11, 14, 11, 0x1AE6, 0x360},
      {true, true, false, 15, 12, 24, 21, 0x1AE6 | room_outputs_15, 0x360 | (0x1FFu << 12)},
      {false, true, false, 14, 11, 23, 20, 0x1AE6 | room_outputs_14, 0x360 | (0x1FFu << 11)},
      {true, false, true, 15, 12, 11, 10, 0x1AE6, 0x360},
      {true, true, true, 15, 12, 11, 10, 0x1AE6 | room_outputs_15, 0x360 | (0x1FFu << 12)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.temp_show << c.normal_io << c.mon_io);
    Settings.TEMP_SHOW = c.temp_show;
    Settings.NORMAL_IO = c.normal_io;
    Settings.MON_IO = c.mon_io;
    // The layout is computed once from the settings, so changing a setting has no effect until
    // this is called.
    Init_Room_Grid_Columns();
    EXPECT_EQ(Room_Grid_Columns.ROOM_FIRST_IO_COL, c.room_first);
    EXPECT_EQ(Room_Grid_Columns.SPECIAL_FIRST_IO_COL, c.special_first);
    EXPECT_EQ(Room_Grid_Col_Count(), c.room_count);
    EXPECT_EQ(Special_Grid_Col_Count(), c.special_count);
    EXPECT_EQ(Room_Grid_Columns.ROOM_CLICK_COLS, c.room_click);
    // The same mask with column 0 added.
    EXPECT_EQ(Room_Grid_Columns.ROOM_CLICK_COLS0, c.room_click | 1u);
    EXPECT_EQ(Room_Grid_Columns.SPECIAL_CLICK_COLS, c.special_click);
  }
  // Entry 0 is a filler so that columns count from 1. Output 3 comes first, then 1 and 2, and from
  // column 4 on the numbers agree.
  const int outputs[] = {0, 3, 1, 2, 4, 5, 6, 7, 8, 9};
  for (int column = 1; column <= 9; ++column) EXPECT_EQ(IO_Index_Of_Column(column), outputs[column]);
}

TEST_F(IoTest, OutputNamesAreKeptAndSaved) {
  testkit::ScopedFakeDataModule db;
  EXPECT_EQ(Find_IO_Name(5, 1), nullptr);
  // With false the name is kept in memory only, so this call must be missing from the log at the
  // end.
  Set_IO_Name(5, 1, QStringLiteral("Lights"), false);
  Set_IO_Name(5, 2, QStringLiteral("Pool pump"), true);
  Set_IO_Name(5, 1, QStringLiteral("Φώτα"), true);   // updates the same record
  ASSERT_EQ(IO_Names_List.size(), 2);
  ASSERT_NE(Find_IO_Name(5, 1), nullptr);
  EXPECT_EQ(Find_IO_Name(5, 1)->NAME, QStringLiteral("Φώτα"));
  EXPECT_EQ(Find_IO_Name(6, 1), nullptr);

  // A name longer than the table's column is cut before it is stored or saved.
  const QString long_name(40, u'x');
  // The 40 letters are cut to 30 in memory as well as in the saved row, so the two can't differ.
  Set_IO_Name(5, 3, long_name, true);
  EXPECT_EQ(Find_IO_Name(5, 3)->NAME, long_name.left(30));

  Delete_IO_Name(5, 2);
  // Deleting a name that isn't there must not send a delete to the database either, as the log
  // below shows.
  Delete_IO_Name(5, 9);   // no record: nothing
  EXPECT_EQ(Find_IO_Name(5, 2), nullptr);
  EXPECT_EQ(db.fake.calls(),
            (QStringList{"Save_IO_Name_Row(5, 2, Pool pump)", "Save_IO_Name_Row(5, 1, Φώτα)",
                         "Save_IO_Name_Row(5, 3, " + long_name.left(30) + ")",
                         "Delete_IO_Name_Row(5, 2)"}));
}

TEST_F(IoTest, ColumnCaptionsAreInsertedUpdatedAndDeleted) {
  testkit::ScopedFakeDataModule db;
  TRoom* controller = Add_Controller(10);

  // Captions exist for columns 3 to 9 only. An unknown device, column 2 and column 10 are dropped
  // without creating the caption list or writing a row.
  Set_Auto_Col_Names(99, 3, QStringLiteral("POOL"), true, QStringLiteral("PUMP"));   // no such device
  Set_Auto_Col_Names(10, 2, QStringLiteral("POOL"), true, QStringLiteral("PUMP"));   // no such column
  Set_Auto_Col_Names(10, 10, QStringLiteral("POOL"), true, QStringLiteral("PUMP"));
  EXPECT_FALSE(controller->AUTO_COL_NAMES);

  Set_Auto_Col_Names(10, 3, QStringLiteral("POOL"), true, QStringLiteral("PUMP"));
  ASSERT_TRUE(controller->AUTO_COL_NAMES);
  // The column already has a caption, so this is an update, not an insert. Each line is cut to six
  // characters: "GARDEN LIGHTS" becomes "GARDEN" and "EAST SIDE" becomes "EAST S".
  Set_Auto_Col_Names(10, 3, QStringLiteral("GARDEN LIGHTS"), true, QStringLiteral("EAST SIDE"));
  // One filled line is enough to keep a row; the empty second line is stored as it is.
  Set_Auto_Col_Names(10, 9, QStringLiteral("SPA"), true, QString());
  const TAuto_Col_Name& third = controller->AUTO_COL_NAMES->Column(3);
  EXPECT_EQ(third.LINE1, QStringLiteral("GARDEN"));
  EXPECT_EQ(third.LINE2, QStringLiteral("EAST S"));

  // Two empty lines mean no caption, so the row is deleted instead of being updated to blanks.
  Set_Auto_Col_Names(10, 3, QString(), true, QString());
  EXPECT_TRUE(controller->AUTO_COL_NAMES->Column(3).LINE1.isEmpty());
  EXPECT_TRUE(controller->AUTO_COL_NAMES->Column(3).LINE2.isEmpty());
  // The deletion must be remembered: this has to be an insert again, since an update would find no
  // row.
  Set_Auto_Col_Names(10, 3, QStringLiteral("SAUNA"), true, QString());   // a new row again

  // The loader sets captions without writing.
  Set_Auto_Col_Names(10, 4, QStringLiteral("BAR"), false, QStringLiteral("TERRACE"));
  // Loaded captions are cut to six characters as well, so they look the same as ones that were
  // typed in.
  EXPECT_EQ(controller->AUTO_COL_NAMES->Column(4).LINE2, QStringLiteral("TERRAC"));

  // The log shows the choice between insert, update and delete in order. The three refused calls
  // and the loader's call leave no trace in it.
  EXPECT_EQ(db.fake.calls(), (QStringList{
                               "Insert_Auto_Col_Names_Row(10, 3, POOL, PUMP)",
                               "Update_Auto_Col_Names_Row(10, 3, GARDEN, EAST S)",
                               "Insert_Auto_Col_Names_Row(10, 9, SPA, )",
                               "Delete_Auto_Col_Names_Row(10, 3)",
                               "Insert_Auto_Col_Names_Row(10, 3, SAUNA, )",
                           }));
}

}  // namespace
}  // namespace zento
