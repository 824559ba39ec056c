// The room edit: what the room window's Save and a workstation's room upload do to a
// room — the tenant with its events and notices, the vacating, the rights, the hotel's
// alarm settings, the output rules, the suite twin, the first PMS guest — and the last
// step both share, the room saved and announced.

#include <gtest/gtest.h>

#include <QSet>

#include <memory>

#include "core/edits/room_edit.h"
#include "core/events/event_codes.h"
#include "core/guests/pms_guests.h"
#include "core/guests/staff.h"
#include "core/keys/fac_flags.h"
#include "core/notices/wake_up.h"
#include "core/outputs/io_channel.h"
#include "core/rooms/room_change_mask.h"
#include "core/rooms/room_window_ref.h"
#include "core/routines/text_routines.h"
#include "core/services/device_link.h"
#include "core/tests/edits_fixture.h"
#include "platform/message_ids.h"

namespace zento {
namespace {

// Adds to EditsFixture the helpers for one pattern: a test adds rooms, takes Edit_Of for an edit
// matching the room, changes the fields under test, passes it to Apply_Room_Edit and compares the
// room, the announcements and the call texts recorded by the fakes. One test skips Apply_Room_Edit
// and calls Save_Edited_Room directly, to look at the saving step alone.
class RoomEditTest : public EditsFixture {
 protected:
  // The room window reference is global and outlives a test. It is reset first, so that the handle
  // of a recorder local to a finished test does not reach the next one.
  void TearDown() override {
    Set_Room_Window_Ref(No_Window, 0);
    EditsFixture::TearDown();
  }

  // The edit that keeps the room as it is.
  static TRoom_Edit Edit_Of(const TRoom& room) {
    // Outputs, Message and Wake_Up are not filled here and stay at the defaults of TRoom_Edit. A
    // test about an output's rule must fill its block itself, because a block with no radio and no
    // multi kind is saved as IO_KIND_UNUSED.
    TRoom_Edit edit;
    edit.Room_AA = room.AA;
    edit.CUSTOMER_NAME = room.CUSTOMER_NAME.toStdString();
    edit.ROOM_NAME = room.ROOM_NAME;
    edit.RLETTER = static_cast<uint8_t>(room.RLETTER);
    edit.OROFOS = room.OROFOS;
    edit.HMERA_RENTED = room.HMERA_RENTED;
    edit.HMERA_TO_FREE = room.HMERA_TO_FREE;
    edit.TEMP_OFS = room.TEMP_OFS;
    edit.PMS_ENABLED = room.PMS_ENABLED;
    edit.IS_VIRTUAL = room.IS_VIRTUAL;
    // These two belong to the hotel, not to the room, but travel in the same edit. Taking the
    // current values keeps them from counting as changed, so a test must set Settings before it
    // calls Edit_Of.
    edit.ZESTO_SHOW = Settings.ZESTO_SHOW;
    edit.ZESTO_ORIO = Settings.ZESTO_ORIO;
    // The flags count from 1 and the array from 0: flag 1 lands in Key_Flags[0], flag 8 in
    // Key_Flags[7].
    for (int flag = 1; flag <= 8; ++flag) edit.Key_Flags[static_cast<std::size_t>(flag - 1)] = Test_FAC_Flag(room.FAC1(), flag);
    edit.Twin_AA = room.TWIN_AA;
    return edit;
  }

  // Builds the text the fake keeps for a saved event, room, code and first data field joined by
  // colons, so whole lists can be compared at once.
  static QString Event(int32_t aa, int code, const QString& data0) {
    return QStringLiteral("%1:%2:%3").arg(aa).arg(code).arg(data0);
  }
};

// An event is logged only when the room turns from vacant to rented or back, so replacing Smith by
// Jones sends a guest move but logs nothing. Where the PMS has the room the event stays and the
// notice is dropped. With a staff key the tenant stays as he was, yet the edit still counts as
// applied.
TEST_F(RoomEditTest, TheTenantsChangeLogsItsEventAndTellsTheOtherInterfacesUnlessThePmsOrAStaffMemberHasTheRoom) {
  Settings.DO_FC = true;
  std::unique_ptr<TStaffRec> cleaner(New_Staff_Rec());
  struct Case {
    const char* name;
    const char* before;  // empty: vacant
    // Blanks around the name are trimmed before it is judged: "  Smith " is stored as "Smith", and
    // a name of blanks alone is a check-out.
    const char* after;
    bool pms_owned;      // PROT_SYNC with a PMS room
    bool staff_key;
    QStringList events;
    bool rented;
    QString tenant;
    QStringList notices;
  } const cases[] = {
      {"check-in", "", "  Smith ", false, false, {Event(1, EV_LET, "Smith")}, true, "Smith",
       {"FC_Send_Check_In_Cust(1, 0, DESK-2)"}},
      {"check-out by blanks", "Smith", "   ", false, false, {Event(1, EV_VACANT, "Smith")}, false, "",
       {"FC_Send_Check_Out_Cust(1, 0, 0)"}},
      {"another guest", "Smith", "Jones", false, false, {}, true, "Jones", {"FC_Send_Guest_Move(1, 1, 0)"}},
      {"the same guest", "Smith", "Smith", false, false, {}, true, "Smith", {}},
      {"the PMS's check-in", "", "Smith", true, false, {Event(1, EV_LET, "Smith")}, true, "Smith", {}},
      {"the PMS's check-out", "Smith", "", true, false, {Event(1, EV_VACANT, "Smith")}, false, "", {}},
      {"a staff member's room", "Smith", "", false, true, {}, true, "Smith", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset_Global_Lists();
    TRoom* room = Add_Room(1);
    room->CUSTOMER_NAME = QString::fromLatin1(c.before);
    // The rented flag follows the name, so that a case starts from a consistent room and a change
    // between the two states comes from the edit.
    room->IS_RENTED = !room->CUSTOMER_NAME.isEmpty();
    room->PMS_ENABLED = c.pms_owned;
    // The setting and the room's PMS_ENABLED are switched together, since the cases treat the room
    // as the PMS's only with both.
    Settings.PROT_SYNC = c.pms_owned;
    if (c.staff_key) room->Slot(2).STAFF_OWNER = cleaner.get();
    TRoom_Edit edit = Edit_Of(*room);
    edit.CUSTOMER_NAME = c.after;
    // Whatever the setup recorded is dropped here, so the lists compared below hold only what
    // Apply_Room_Edit caused.
    Clear_Calls();
    data_.fake.saved_events.clear();

    const TEdit_Result result = Apply_Room_Edit(edit, Workstation({RIGHT_EDIT_ROOM}));
    EXPECT_TRUE(result.Applied());
    EXPECT_EQ(data_.fake.saved_events, c.events);
    EXPECT_EQ(room->IS_RENTED, c.rented);
    EXPECT_EQ(room->CUSTOMER_NAME, c.tenant);
    QStringList notices = pms_.fake.calls();
    // Asking whether the link is ready is recorded by the fake too, but it is no notice to an
    // interface, so it is taken out before the comparison.
    notices.removeAll(QStringLiteral("Pms_Link_Ready()"));
    EXPECT_EQ(notices, c.notices);
    // The slot holds a plain pointer to the cleaner, who is owned by this test. It is cleared so
    // that the room does not keep a pointer to a record that is freed when the test ends.
    room->Slot(2).STAFF_OWNER = nullptr;
  }
}

// The rights are checked before anything is touched: a refusal gives a reason, leaves the tenant
// and the other fields alone, makes no data call and announces no room.
TEST_F(RoomEditTest, ARefusedEditChangesNothing) {
  TRoom* room = Add_Room(1);
  room->CUSTOMER_NAME = QStringLiteral("Smith");
  room->IS_RENTED = true;
  room->OROFOS = 2;
  TRoom_Edit edit = Edit_Of(*room);
  edit.CUSTOMER_NAME = "";
  edit.OROFOS = 4;

  // Other edit rights do not stand in for RIGHT_EDIT_ROOM, so this caller is refused although it
  // holds two of them.
  const TEdit_Result refused = Apply_Room_Edit(edit, Workstation({RIGHT_EDIT_DEVICE, RIGHT_EDIT_AUTOMATION}));
  EXPECT_EQ(refused.Outcome, TEdit_Outcome::Refused);
  EXPECT_FALSE(refused.Why.isEmpty());
  EXPECT_TRUE(room->IS_RENTED);
  EXPECT_EQ(room->OROFOS, 2);
  EXPECT_EQ(data_.fake.calls(), QStringList{});
  EXPECT_EQ(Take_Room_Changes(), QStringList{});

  // The station's own window checked its rights before.
  EXPECT_TRUE(Apply_Room_Edit(edit, Station()).Applied());
  EXPECT_FALSE(room->IS_RENTED);
  EXPECT_EQ(room->OROFOS, 4);
  // The room already has these values from the station's edit, and the edit is still refused: the
  // right is needed even when nothing would change.
  EXPECT_EQ(Apply_Room_Edit(edit, Workstation({})).Outcome, TEdit_Outcome::Refused);
  // No room 99 was added, so the lookup fails and the outcome is Not_Found rather than Refused.
  edit.Room_AA = 99;
  EXPECT_EQ(Apply_Room_Edit(edit, Station()).Outcome, TEdit_Outcome::Not_Found);
}

// The dirty mark is sent only when four conditions meet: the setting is on, the room is connected,
// it is not dirty yet and it is not virtual. The first case meets them all and each later one
// breaks a single condition. The emptying itself is expected in all five cases.
TEST_F(RoomEditTest, ACheckOutEmptiesTheRoomAndAConnectedCleanRoomBecomesDirtyWhenTheHotelSaysSo) {
  struct Case {
    const char* name;
    bool after_vacant;  // AFT_VACANT
    bool connected;
    bool dirty;
    bool is_virtual;
    bool dirty_sent;
  } const cases[] = {
      {"clean connected room", true, true, false, false, true},
      {"the setting off", false, true, false, false, false},
      {"not connected", true, false, false, false, false},
      {"dirty already", true, true, true, false, false},
      {"virtual room", true, true, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset_Global_Lists();
    Settings.AFT_VACANT = c.after_vacant;
    TRoom* room = Add_Room(1);
    room->CUSTOMER_NAME = QStringLiteral("Smith");
    room->IS_RENTED = true;
    room->ATOMA = 2;
    room->HMERA_RENTED = 45000;
    room->HMERA_TO_FREE = 45003;
    room->NEED_CLEAN = c.dirty;
    room->IS_VIRTUAL = c.is_virtual;
    // The wake-up record is linked both ways and listed, as a real call would be, so that the
    // check-out has something to remove.
    room->WAKE_UP = New_Wake_Up_Rec();
    room->WAKE_UP->ROOM = room;
    Wake_Up_List.append(room->WAKE_UP);
    if (c.connected) Connect(room);
    TRoom_Edit edit = Edit_Of(*room);
    // The empty name makes this a check-out. The message and the wake-up call set next are sent
    // along to show that a check-out overrides them.
    edit.CUSTOMER_NAME = "";
    edit.Message = "Welcome";
    edit.Wake_Up = true;  // a check-out keeps no wake-up call
    Clear_Calls();

    ASSERT_TRUE(Apply_Room_Edit(edit, Station()).Applied());
    EXPECT_EQ(link_.fake.calls(QStringLiteral("Send_Dirty")),
              c.dirty_sent ? QStringList{QStringLiteral("Send_Dirty(1, 1, %1, 0)").arg(DIRTY_BY_AUTOMATIC)}
                           : QStringList{});
    EXPECT_EQ(room->ATOMA, 0);
    EXPECT_EQ(room->HMERA_RENTED, 0);
    EXPECT_EQ(room->HMERA_TO_FREE, 0);
    EXPECT_TRUE(room->IN_MSG.isEmpty());
    EXPECT_EQ(window_.fake.calls(QStringLiteral("Remove_Wakeup")), QStringList{"Remove_Wakeup(1)"});
    // Connect belongs to this case only, so the room lets go of its THREAD before the next case
    // resets the global lists.
    room->THREAD = nullptr;
  }
}

// The room has a mini bar alarm in all three cases. It becomes raised only when the setting is on
// and the tenant leaves in this edit; the last case has the setting and the alarm but keeps Smith,
// so nothing is raised.
TEST_F(RoomEditTest, ACheckedOutRoomsMiniBarAlarmIsRaisedWhenTheHotelAsksForIt) {
  struct Case {
    bool bar_check_out;
    bool checks_out;
    bool raised;
  } const cases[] = {{true, true, true}, {false, true, false}, {true, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "BAR_CHKOUT " << c.bar_check_out << " check-out " << c.checks_out);
    Reset_Global_Lists();
    Settings.BAR_CHKOUT = c.bar_check_out;
    TRoom* room = Add_Room(1);
    room->CUSTOMER_NAME = QStringLiteral("Smith");
    room->IS_RENTED = true;
    room->Lock_Live()->MINIBAR_ALARM = true;
    TRoom_Edit edit = Edit_Of(*room);
    if (c.checks_out) edit.CUSTOMER_NAME = "";
    ASSERT_TRUE(Apply_Room_Edit(edit, Station()).Applied());
    EXPECT_EQ(room->Live_Snapshot().MINIBAR_ALARM_RAISED, c.raised);
  }
}

// A limit counts as changed only if it differs at two decimals: 28.501 against 28.5 stores
// nothing, 30 is stored. Only the setting that changed is written, and the message to the
// workstations goes out once for a change and not at all without one.
TEST_F(RoomEditTest, TheHotelsAlarmSettingsAreStoredAndSentToTheWorkstationsOnlyWhenChanged) {
  struct Case {
    bool show;
    double limit;
    QStringList stored;
  } const cases[] = {
      {false, 28.5, {}},
      {false, 28.501, {}},  // the same to two decimals
      {true, 28.5, {"Set_Int_Var(ZESTO_SHOW, 1)"}},
      {false, 30, {"Set_Float_Var(ZESTO_ORIO, 30)"}},
  };
  TRoom* room = Add_Room(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.show << " " << c.limit);
    // Both settings are put back for each case, because an applied edit changes them and the next
    // comparison would start from the wrong values.
    Settings.ZESTO_SHOW = false;
    Settings.ZESTO_ORIO = 28.5;
    TRoom_Edit edit = Edit_Of(*room);
    edit.ZESTO_SHOW = c.show;
    edit.ZESTO_ORIO = c.limit;
    Clear_Calls();
    Forget_Messages();
    ASSERT_TRUE(Apply_Room_Edit(edit, Station()).Applied());
    // The integer calls come before the float calls in this joined list whatever order they were
    // made in, so the order between the two kinds is not tested.
    EXPECT_EQ(data_.fake.calls(QStringLiteral("Set_Int_Var")) + data_.fake.calls(QStringLiteral("Set_Float_Var")),
              c.stored);
    EXPECT_EQ(Main_Messages(WM_HOTEL_KEYS_TO_CLIENTS).size(), c.stored.isEmpty() ? 0 : 1);
    EXPECT_EQ(Settings.ZESTO_SHOW, c.show);
  }
}

TEST_F(RoomEditTest, AnOutputTakesTheKindOfItsRadioAndATimeControlSwitchedOnStartsItsCountdown) {
  TRoom* room = Add_Room(1);
  struct Kind_Case {
    // A chosen radio gives its position plus one in the plain cases: radio 0 is kind 1, radio 5 is
    // kind 6. Radio 5 with variant 1 becomes the magnetic trap instead. Multi_Kind counts only
    // when no radio is chosen, as the last case shows, and with neither the output is unused.
    int radio;  // 0..5, -1 none
    int32_t magnetic_variant;
    bool multi;
    uint8_t kind;
  } const kinds[] = {
      {0, 0, false, 1}, {2, 0, false, IO_KIND_THERMOSTAT}, {5, 0, false, 6}, {5, 1, false, IO_KIND_MAGNETIC_TRAP},
      {-1, 0, true, IO_KIND_MULTI}, {-1, 0, false, IO_KIND_UNUSED}, {4, 0, true, IO_KIND_KEY},
  };
  for (const Kind_Case& k : kinds) {
    SCOPED_TRACE(testing::Message() << "radio " << k.radio << " variant " << k.magnetic_variant << " multi " << k.multi);
    // A fresh edit is taken for each case so that no radio of the case before stays switched on.
    TRoom_Edit edit = Edit_Of(*room);
    TRoom_Output_Block& block = edit.Outputs[3];
    if (k.radio >= 0) block.Kind_Flags[static_cast<std::size_t>(k.radio)] = true;
    block.Magnetic_Variant = k.magnetic_variant;
    block.Multi_Kind = k.multi;
    // The multi flag is sent in all cases but checked only for the multi kind, the one it has a
    // meaning for here.
    block.Multi_Flag = 6;
    ASSERT_TRUE(Apply_Room_Edit(edit, Station()).Applied());
    EXPECT_EQ(room->IO[3].IO_KIND, k.kind);
    if (k.kind == IO_KIND_MULTI) {
      EXPECT_EQ(room->IO[3].IO_MULTI_FLAG, 6);
    }
  }

  // Output 1 starts its time control now; output 2 has it running; output 3 stops it.
  room->IO[1].IO_PREPAY_ACTIVE = 0x10;
  // An odd value that no whole number of minutes gives, so a restarted countdown would show at
  // once.
  room->Lock_Live()->IO_RUN[1].PRE_WAIT_MS = 777;
  room->IO[2].IO_PREPAY_ACTIVE = 0x31;
  TRoom_Edit edit = Edit_Of(*room);
  // The edit speaks in minutes, the channel in seconds and the countdowns in milliseconds: 2
  // minutes become 120 in IO_PRE_WAIT and 120000 in PRE_WAIT_MS, 3 minutes become 180000 in
  // PRE_EXEC_MS.
  for (std::size_t i = 0; i < 3; ++i) {
    edit.Outputs[i].Pre_Wait_Minutes = 2;
    edit.Outputs[i].Pre_Exec_Minutes = 3;
  }
  edit.Outputs[0].Start_Timers = true;
  // Variant 0 limits the time control to its interval, so the saved flags are 0x10 for on plus
  // 0x20 for limited, 0x30 together.
  edit.Outputs[0].Pre_Run_Variant = 0;
  edit.Outputs[1].Start_Timers = true;
  edit.Outputs[1].Pre_Run_Variant = 1;
  // The word carries the interval bit 0x20, but Start_Timers with variant 1 decides: the saved
  // value is 0x10, on and without the limit.
  edit.Outputs[1].Flags_Word = 0x20;
  // Start_Timers is off for this output, so bit 0x10 is taken out of the word while the others
  // stay: 0x31 becomes 0x21.
  edit.Outputs[2].Flags_Word = 0x31;
  ASSERT_TRUE(Apply_Room_Edit(edit, Station()).Applied());
  const TRoomLive live = room->Live_Snapshot();
  EXPECT_EQ(room->IO[0].IO_PREPAY_ACTIVE, 0x30);  // on, limited to its interval
  EXPECT_EQ(room->IO[0].IO_PRE_WAIT, 120);
  EXPECT_EQ(room->IO[0].PRE_EXEC_MS, 180000);
  EXPECT_EQ(live.IO_RUN[0].PRE_WAIT_MS, 120000);
  EXPECT_EQ(room->IO[1].IO_PREPAY_ACTIVE, 0x10);  // on, all day
  EXPECT_EQ(live.IO_RUN[1].PRE_WAIT_MS, 777);     // its countdown goes on
  EXPECT_EQ(room->IO[2].IO_PREPAY_ACTIVE, 0x21);
}

// Going from real to virtual or back redraws everything, as the mask GRID1_DRAW_ALL says;
// otherwise the usual mask of an edited room is used. The dirty mark is cleared only on the step
// to virtual: a room that was virtual before keeps it.
TEST_F(RoomEditTest, TheSavedRoomIsAnnouncedWithItsNamesOrWithEverythingWhenItsVirtualFlagChanged) {
  struct Case {
    bool was_virtual;
    bool is_virtual;
    uint32_t mask;
    bool dirty_after;
  } const cases[] = {
      {false, false, Edited_Room_Changes, true},
      {false, true, GRID1_DRAW_ALL, false},  // a virtual room is clean
      {true, false, GRID1_DRAW_ALL, true},
      {true, true, Edited_Room_Changes, true},
  };
  TRoom* room = Add_Room(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.was_virtual << " -> " << c.is_virtual);
    // The room already carries the new flag when it is saved, so the old one has to be passed to
    // Save_Edited_Room for the change to be noticed.
    room->IS_VIRTUAL = c.is_virtual;
    room->NEED_CLEAN = true;
    Clear_Calls();
    const TEdit_Result result = Save_Edited_Room(room, c.was_virtual);
    EXPECT_TRUE(result.Applied());
    // The list is compared as a whole, so the room must be saved before its outputs and nothing
    // else may be called.
    EXPECT_EQ(data_.fake.calls(), (QStringList{"Save_Room(1)", "Save_Room_IOs(1, 0)"}));
    // An announcement reads as the room's number, a colon and the mask in hexadecimal. The same
    // mask must also come back in the result, which callers can ask per room.
    EXPECT_EQ(Take_Room_Changes(), QStringList{QStringLiteral("1:%1").arg(c.mask, 0, 16)});
    EXPECT_EQ(result.Mask_Of(room), c.mask);
    EXPECT_EQ(room->NEED_CLEAN, c.dirty_after);
  }
}

// Both edits leave the room as it is, so the message depends on who made the edit and not on
// whether something changed. The window is registered for this very room.
TEST_F(RoomEditTest, OnlyAWorkstationsEditTellsTheOpenRoomWindow) {
  TRoom* room = Add_Room(1);
  testkit::MessageRecorder room_window;
  Set_Room_Window_Ref(room_window.handle(), room->AA);
  ASSERT_TRUE(Apply_Room_Edit(Edit_Of(*room), Station()).Applied());
  EXPECT_EQ(room_window.count(WM_NET_SYNC), 0);
  ASSERT_TRUE(Apply_Room_Edit(Edit_Of(*room), Workstation({RIGHT_EDIT_ROOM})).Applied());
  ASSERT_EQ(room_window.count(WM_NET_SYNC), 1);
  EXPECT_EQ(room_window.of(WM_NET_SYNC)[0].wParam, 1u);
}

// A link needs both the twin flag and a partner's number. The first edit has only the number and
// links nothing; the last still has the flag but the number 0, and that dissolves the suite.
TEST_F(RoomEditTest, TheSuiteTwinIsLinkedOnlyWithTheTwinFlagAndAnOldTwinLetGo) {
  TRoom* room = Add_Room(1);
  TRoom* twin = Add_Room(2);
  TRoom_Edit edit = Edit_Of(*room);
  edit.Twin_AA = 2;
  ASSERT_TRUE(Apply_Room_Edit(edit, Station()).Applied());
  EXPECT_EQ(room->TWIN, nullptr);  // without the twin flag there is no twin

  edit.Key_Flags[Twin_Room_Flag - 1] = true;
  Clear_Calls();
  Forget_Messages();
  ASSERT_TRUE(Apply_Room_Edit(edit, Station()).Applied());
  // The link is kept on both rooms: each points to the other and holds its number, and the partner
  // gets the flag too. The partner therefore has to be saved and announced as well, though the
  // edit names only room 1.
  EXPECT_EQ(room->TWIN, twin);
  EXPECT_EQ(twin->TWIN, room);
  EXPECT_EQ(twin->TWIN_AA, 1);
  EXPECT_TRUE(Test_FAC_Flag(twin->FAC1(), Twin_Room_Flag));
  EXPECT_TRUE(data_.fake.calls().contains(QStringLiteral("Save_Room(2)")));
  EXPECT_TRUE(Take_Room_Changes().contains(QStringLiteral("2:1")));

  edit.Twin_AA = 0;
  Clear_Calls();
  ASSERT_TRUE(Apply_Room_Edit(edit, Station()).Applied());
  EXPECT_EQ(room->TWIN, nullptr);
  EXPECT_EQ(room->TWIN_AA, 0);
  EXPECT_EQ(twin->TWIN, nullptr);
  EXPECT_EQ(twin->TWIN_AA, 0);
  EXPECT_FALSE(Test_FAC_Flag(twin->FAC1(), Twin_Room_Flag));
  // The old twin's guests stay with the room.
  EXPECT_TRUE(data_.fake.calls().contains(QStringLiteral("Move_PMS_Guests_To_Room(2, 1)")));
}

// The edit renames the tenant to Jones in both cases. The guest follows only when the departure
// moves from 45003 to 45005; with the dates unchanged he keeps the name Smith, although the edit
// carried another.
TEST_F(RoomEditTest, TheFirstPmsGuestTakesTheRoomsTenantWhenTheEditMovedTheDates) {
  struct Case {
    double departure;  // the edit's
    QString guest_name;
    double guest_departure;
  } const cases[] = {
      {45005, "Jones", 45005},
      {45003, "Smith", 45003},  // the same dates: the guest stays as he is
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.departure);
    Reset_Global_Lists();
    TRoom* room = Add_Room(1);
    room->CUSTOMER_NAME = QStringLiteral("Smith");
    room->IS_RENTED = true;
    room->HMERA_RENTED = 45000;
    room->HMERA_TO_FREE = 45003;
    // The guests live in a shared list, which two rooms of a suite can hold together. Here a
    // single guest with the room's own dates is enough.
    room->PMS_GUESTS = std::make_shared<TPMS_Guest_List>();
    auto guest = std::make_unique<TPMS_Guest>();
    guest->PMS_AA = 700;
    guest->NAME = QStringLiteral("Smith");
    guest->HMERA_RENTED = 45000;
    guest->HMERA_TO_FREE = 45003;
    room->PMS_GUESTS->Guests.push_back(std::move(guest));
    TRoom_Edit edit = Edit_Of(*room);
    edit.CUSTOMER_NAME = "Jones";
    edit.HMERA_TO_FREE = c.departure;
    ASSERT_TRUE(Apply_Room_Edit(edit, Station()).Applied());
    const TPMS_Guest& first = *room->PMS_GUESTS->Guests.front();
    EXPECT_EQ(first.NAME, c.guest_name);
    EXPECT_EQ(first.HMERA_TO_FREE, c.guest_departure);
  }
}

// Output_Block_Of turns a channel into the block a window shows, and Apply_Room_Edit turns it
// back. The two must mirror each other, or saving an untouched sheet would alter the rule. A new
// channel field needs both directions and a line here.
TEST_F(RoomEditTest, AnOutputShownOnItsSheetAndWrittenBackKeepsItsRule) {
  TRoom* room = Add_Room(1);
  struct Case {
    uint8_t kind;
    uint8_t key_kind;
    int16_t flags;      // time control bits 0x10 on, 0x20 limited to the interval
    uint8_t thermo_kind;
  } const cases[] = {
      {IO_KIND_UNUSED, 3, 0x00, 1}, {1, 0, 0x00, 1},           {2, 1, 0x10, 0},
      {IO_KIND_THERMOSTAT, 2, 0x30, 0}, {IO_KIND_KEY, 3, 0x31, 1}, {6, 0, 0x05, 1},
      {IO_KIND_MAGNETIC_TRAP, 1, 0x00, 0}, {IO_KIND_MULTI, 2, 0x20, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << int{c.kind});
    // All outputs get the same values, so a field written to the wrong output would not show here;
    // what is tested is that no field is lost or altered on the way.
    for (TIO_Channel& io : room->IO) {
      io.IO_KIND = c.kind;
      io.IO_KEY_KIND = c.key_kind;
      io.IO_PREPAY_ACTIVE = c.flags;
      io.IO_THERMO_KIND = c.thermo_kind;
      io.IO_OPEN_AT = 0.25;
      io.IO_CLOSE_AT = 0.75;
      io.IO_OPEN_MINUTES = 45;
      io.IO_THERMO_LIMIT = 215;
      io.IO_THERMO_LIMIT1 = 200;
      io.IO_THERMO_LIMIT2 = 260;
      io.IO_KEY_DELAY = 12;
      io.IO_TIMER_EFFECTIVE = 2;
      io.IO_THERMO_EFFECTIVE = 1;
      io.IO_STOP_BY_DOOR = true;
      // 600 and 120 seconds are whole minutes, so they pass through the block's minutes without a
      // remainder. Times with odd seconds have their own test below.
      io.IO_PRE_WAIT = 600;
      io.IO_PRE_EXEC = 120;
      // Far from the 120000 milliseconds that IO_PRE_EXEC would give, so a countdown set anew by
      // the save would be noticed.
      io.PRE_EXEC_MS = 5000;
      io.IO_PRE_OPEN_AT = 0.3;
      io.IO_PRE_CLOSE_AT = 0.4;
      io.IO_THERMO_ONLY_RENTED = 2;
      io.IO_THERMO_OLD_STYLE = false;
      io.IO_THERMO_FOLLOWME_IO9 = true;
      io.IO_MULTI_FLAG = 0x2A;
    }
    // A copy by value, since the edit writes into the room's own channels and the old values would
    // otherwise be gone.
    const std::array<TIO_Channel, IO_Count> before = room->IO;
    TRoom_Edit edit = Edit_Of(*room);
    for (int n = 0; n < IO_Count; ++n)
      edit.Outputs[static_cast<std::size_t>(n)] = Output_Block_Of(room->IO[static_cast<std::size_t>(n)]);
    ASSERT_TRUE(Apply_Room_Edit(edit, Station()).Applied());
    for (std::size_t n = 0; n < before.size(); ++n) {
      const TIO_Channel& a = before[n];
      const TIO_Channel& b = room->IO[n];
      EXPECT_EQ(b.IO_KIND, a.IO_KIND);
      EXPECT_EQ(b.IO_KEY_KIND, a.IO_KEY_KIND);
      EXPECT_EQ(b.IO_PREPAY_ACTIVE, a.IO_PREPAY_ACTIVE);
      EXPECT_EQ(b.IO_THERMO_KIND, a.IO_THERMO_KIND);
      EXPECT_EQ(b.IO_OPEN_AT, a.IO_OPEN_AT);
      EXPECT_EQ(b.IO_CLOSE_AT, a.IO_CLOSE_AT);
      EXPECT_EQ(b.IO_OPEN_MINUTES, a.IO_OPEN_MINUTES);
      EXPECT_EQ(b.IO_THERMO_LIMIT, a.IO_THERMO_LIMIT);
      EXPECT_EQ(b.IO_THERMO_LIMIT1, a.IO_THERMO_LIMIT1);
      EXPECT_EQ(b.IO_THERMO_LIMIT2, a.IO_THERMO_LIMIT2);
      EXPECT_EQ(b.IO_KEY_DELAY, a.IO_KEY_DELAY);
      EXPECT_EQ(b.IO_TIMER_EFFECTIVE, a.IO_TIMER_EFFECTIVE);
      EXPECT_EQ(b.IO_THERMO_EFFECTIVE, a.IO_THERMO_EFFECTIVE);
      EXPECT_EQ(b.IO_STOP_BY_DOOR, a.IO_STOP_BY_DOOR);
      EXPECT_EQ(b.IO_STOP_BY_BALKON, a.IO_STOP_BY_BALKON);
      EXPECT_EQ(b.IO_PRE_WAIT, a.IO_PRE_WAIT);
      EXPECT_EQ(b.IO_PRE_EXEC, a.IO_PRE_EXEC);
      EXPECT_EQ(b.PRE_EXEC_MS, a.PRE_EXEC_MS);  // a running time control keeps its countdown
      EXPECT_EQ(b.IO_PRE_OPEN_AT, a.IO_PRE_OPEN_AT);
      EXPECT_EQ(b.IO_PRE_CLOSE_AT, a.IO_PRE_CLOSE_AT);
      EXPECT_EQ(b.IO_THERMO_ONLY_RENTED, a.IO_THERMO_ONLY_RENTED);
      EXPECT_EQ(b.IO_THERMO_OLD_STYLE, a.IO_THERMO_OLD_STYLE);
      EXPECT_EQ(b.IO_THERMO_FOLLOWME_IO9, a.IO_THERMO_FOLLOWME_IO9);
      // IO_MULTI_FLAG is set for all kinds above but has to survive only for the multi kind.
      if (a.IO_KIND == IO_KIND_MULTI) {
        EXPECT_EQ(b.IO_MULTI_FLAG, a.IO_MULTI_FLAG);
      }
    }
  }
}

// The block holds whole minutes, so 90 seconds show as 1. When that same 1 comes back the stored
// 90 stays, while 2 gives 120 and 0 gives 0. Without the comparison with the shown minutes, each
// save would cut 90 down to 60 and 59 to nothing.
TEST_F(RoomEditTest, APreRunTimeOfSecondsSentBackInItsWholeMinutesKeepsItsSeconds) {
  TRoom* room = Add_Room(1);
  struct Case {
    int32_t stored;
    int32_t minutes_sent;  // -1: the minutes the block shows
    int32_t saved;
  } const cases[] = {{90, -1, 90}, {59, -1, 59}, {90, 2, 120}, {90, 0, 0}, {600, -1, 600}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.stored << " s, minutes " << c.minutes_sent);
    room->IO[0].IO_PRE_WAIT = c.stored;
    room->IO[0].IO_PRE_EXEC = c.stored;
    TRoom_Edit edit = Edit_Of(*room);
    edit.Outputs[0] = Output_Block_Of(room->IO[0]);
    // Both times get the sent minutes; with -1 they keep what Output_Block_Of put there, as if
    // nobody touched the field.
    if (c.minutes_sent >= 0) edit.Outputs[0].Pre_Wait_Minutes = edit.Outputs[0].Pre_Exec_Minutes = c.minutes_sent;
    ASSERT_TRUE(Apply_Room_Edit(edit, Station()).Applied());
    EXPECT_EQ(room->IO[0].IO_PRE_WAIT, c.saved);
    EXPECT_EQ(room->IO[0].IO_PRE_EXEC, c.saved);
  }
}

// The names of the cases follow the branches: A.1 lets the old partner go, A.2 takes a new one,
// A.3 only dissolves, B keeps the partner and C has no suite at all. When a partner is replaced,
// the old one is finished before the new one is emptied and saved, so the order of the data calls
// matters.
TEST_F(RoomEditTest, TheSuiteIsFormedReplacedKeptOrDissolvedWithItsNotices) {
  // The debug line expected when the old partner's TWIN_CHECK_OUT is cleared. It appears exactly
  // in the cases where room 2 is let go.
  const QString twin_line = QStringLiteral("Room 102(") + Font_Color_Tag(QStringLiteral("clRed")) +
                            QStringLiteral("twin") + Font_Color_Tag(QStringLiteral("clBlack")) +
                            QStringLiteral(") <b>twin_check_out</b>=Όχι in HANDLE_DO_CLEAN");
  enum Wanted { None, Same, Other };
  struct Case {
    const char* name;
    bool had_twin;       // room 1 is a suite with room 2
    Wanted wanted;       // the window's choice: none, room 2 again, room 3
    bool other_rented;   // room 3 has a tenant
    bool do_fc, prot_sync_pms, workstation;
    bool twin_changed;   // case B: the room's tenant differs from the twin's
    QStringList data;    // the data module's calls about rooms 2 and 3, in order
    QStringList pushes;
    // What a dissolved suite sends depends on three switches. Without DO_FC nothing goes out; a
    // room not the PMS's sends a guest's check-out for the old partner; a room of the PMS sends a
    // room check-out only when a workstation made the edit.
    QStringList notices;
    QStringList changes; // the announcements of the partners
    bool debug_line;
  } const cases[] = {
      {"A.1 + A.2: the partner replaced by a rented room", true, Other, true, false, false, false, false,
       {"Move_PMS_Guests_To_Room(2, 1)", "Save_Room(2)", "room_adeiasma(3, 0, 1, 1, 1)", "Save_Room(3)"},
       {QStringLiteral("Send_PMS_Room_Erase_To_Client(3, %1, 0:0)").arg(PMS_ROOM_ERASED_BY_STATION)},
       {},
       {"2:1", "3:1"},
       true},
      {"A.2: a suite formed with an empty room", false, Other, false, true, false, false, false,
       {"Save_Room(3)"}, {}, {}, {"3:1"}, false},
      {"A.3: dissolved, the room not the PMS's", true, None, false, true, false, false, false,
       {"Move_PMS_Guests_To_Room(2, 1)", "Save_Room(2)"}, {}, {"FC_Send_Check_Out_Cust(2, 0, 1)"}, {"2:1"}, true},
      {"A.3: dissolved at the station, the room the PMS's", true, None, false, true, true, false, false,
       {"Move_PMS_Guests_To_Room(2, 1)", "Save_Room(2)"}, {}, {}, {"2:1"}, true},
      {"A.3: dissolved by a workstation, the room the PMS's", true, None, false, true, true, true, false,
       {"Move_PMS_Guests_To_Room(2, 1)", "Save_Room(2)"}, {}, {"FC_Send_Check_Out_Room(2)"}, {"2:1"}, true},
      {"A.3: dissolved without the interfaces", true, None, false, false, false, false, false,
       {"Move_PMS_Guests_To_Room(2, 1)", "Save_Room(2)"}, {}, {}, {"2:1"}, true},
      {"B: kept, nothing to copy", true, Same, false, true, false, false, false, {}, {}, {}, {"2:1"}, false},
      {"B: kept, the tenant copied", true, Same, false, true, false, false, true, {"Save_Room(2)"}, {}, {}, {"2:1"},
       false},
      {"C: no suite before or after", false, None, false, true, false, false, false, {}, {}, {}, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset_Global_Lists();
    Settings.DO_FC = c.do_fc;
    Settings.PROT_SYNC = c.prot_sync_pms;
    TRoom* room = Add_Room(1);
    TRoom* partner = Add_Room(2);
    TRoom* other = Add_Room(3);
    room->PMS_ENABLED = c.prot_sync_pms;
    // The suite is built by hand in the state an edit leaves behind: links, numbers and flags on
    // both sides and one guest list shared by the two rooms. TWIN_CHECK_OUT is switched on so that
    // its clearing can be seen.
    if (c.had_twin) {
      room->TWIN = partner;
      room->TWIN_AA = 2;
      partner->TWIN = room;
      partner->TWIN_AA = 1;
      partner->TWIN_CHECK_OUT = true;
      Set_FAC_Flag(room->FAC1(), Twin_Room_Flag, true);
      Set_FAC_Flag(partner->FAC1(), Twin_Room_Flag, true);
      room->PMS_GUESTS = std::make_shared<TPMS_Guest_List>();
      partner->PMS_GUESTS = room->PMS_GUESTS;
      partner->PMS_ENABLED = room->PMS_ENABLED;
    }
    // Only room 1 gets the tenant, so the partner differs and the edit has to copy him over and
    // save room 2.
    if (c.twin_changed) {
      room->CUSTOMER_NAME = QStringLiteral("Smith");
      room->IS_RENTED = true;
    }
    if (c.other_rented) {
      other->CUSTOMER_NAME = QStringLiteral("Jones");
      other->IS_RENTED = true;
    }
    TRoom_Edit edit = Edit_Of(*room);
    edit.Key_Flags[Twin_Room_Flag - 1] = c.wanted != None;
    // The same room 2, the other room 3, or 0 for none, in step with the flag set just above.
    edit.Twin_AA = c.wanted == Same ? 2 : c.wanted == Other ? 3 : 0;
    Clear_Calls();
    log_.fake.clear();
    Forget_Messages();

    const TEdit_Caller caller = c.workstation ? Workstation({RIGHT_EDIT_ROOM}) : Station();
    ASSERT_TRUE(Apply_Room_Edit(edit, caller).Applied());
    QStringList data;
    // Keeps the calls whose first argument starts with 2 or 3. Moving guests from room 2 to room 1
    // counts, while the saving of room 1 itself drops out. This works because only rooms 1 to 3
    // exist.
    for (const QString& call : data_.fake.calls())
      if (call.contains(QStringLiteral("(2")) || call.contains(QStringLiteral("(3"))) data << call;
    EXPECT_EQ(data, c.data);
    EXPECT_EQ(push_.fake.calls(QStringLiteral("Send_PMS_Room_Erase_To_Client")), c.pushes);
    QStringList notices = pms_.fake.calls();
    notices.removeAll(QStringLiteral("Pms_Link_Ready()"));
    EXPECT_EQ(notices, c.notices);
    QStringList changes = Take_Room_Changes();
    // Room 1 is announced by the save itself, which is tested elsewhere; what remains are the
    // partners.
    changes.removeAll(QStringLiteral("1:10001"));
    EXPECT_EQ(changes, c.changes);
    EXPECT_EQ(log_.fake.linesWith(twin_line), c.debug_line ? 1 : 0);

    TRoom* now = c.wanted == Other ? other : c.wanted == Same ? partner : nullptr;
    EXPECT_EQ(room->TWIN, now);
    EXPECT_EQ(room->TWIN_AA, now ? now->AA : 0);
    if (now) {
      EXPECT_EQ(now->TWIN, room);
      EXPECT_EQ(now->TWIN_AA, 1);
      EXPECT_TRUE(Test_FAC_Flag(now->FAC1(), Twin_Room_Flag));
      // Compares the pointers, so the two rooms must share one list and not merely hold equal
      // guests.
      EXPECT_EQ(now->PMS_GUESTS, room->PMS_GUESTS);
    }
    // A partner let go must stand alone again. Its hold on the shared guest list is dropped as
    // well, or later changes to room 1's guests would still reach it.
    if (c.had_twin && c.wanted != Same) {
      EXPECT_EQ(partner->TWIN, nullptr);
      EXPECT_EQ(partner->TWIN_AA, 0);
      EXPECT_FALSE(partner->TWIN_CHECK_OUT);
      EXPECT_EQ(partner->PMS_GUESTS, nullptr);
      EXPECT_FALSE(Test_FAC_Flag(partner->FAC1(), Twin_Room_Flag));
    }
  }
}

}  // namespace
}  // namespace zento
