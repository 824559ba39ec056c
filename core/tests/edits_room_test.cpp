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
#include "core/services/device_link.h"
#include "core/tests/edits_fixture.h"
#include "platform/message_ids.h"

namespace zento {
namespace {

class RoomEditTest : public EditsFixture {
 protected:
  void TearDown() override {
    Set_Room_Window_Ref(No_Window, 0);
    EditsFixture::TearDown();
  }

  // The edit that keeps the room as it is.
  static TRoom_Edit Edit_Of(const TRoom& room) {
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
    edit.ZESTO_SHOW = Settings.ZESTO_SHOW;
    edit.ZESTO_ORIO = Settings.ZESTO_ORIO;
    for (int flag = 1; flag <= 8; ++flag) edit.Key_Flags[static_cast<std::size_t>(flag - 1)] = Test_FAC_Flag(room.FAC1(), flag);
    edit.Twin_AA = room.TWIN_AA;
    return edit;
  }

  static QString Event(int32_t aa, int code, const QString& data0) {
    return QStringLiteral("%1:%2:%3").arg(aa).arg(code).arg(data0);
  }
};

TEST_F(RoomEditTest, TheTenantsChangeLogsItsEventAndTellsTheOtherInterfacesUnlessThePmsOrAStaffMemberHasTheRoom) {
  Settings.DO_FC = true;
  std::unique_ptr<TStaffRec> cleaner(New_Staff_Rec());
  struct Case {
    const char* name;
    const char* before;  // empty: vacant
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
    room->IS_RENTED = !room->CUSTOMER_NAME.isEmpty();
    room->PMS_ENABLED = c.pms_owned;
    Settings.PROT_SYNC = c.pms_owned;
    if (c.staff_key) room->Slot(2).STAFF_OWNER = cleaner.get();
    TRoom_Edit edit = Edit_Of(*room);
    edit.CUSTOMER_NAME = c.after;
    Clear_Calls();
    data_.fake.saved_events.clear();

    const TEdit_Result result = Apply_Room_Edit(edit, Workstation({RIGHT_EDIT_ROOM}));
    EXPECT_TRUE(result.Applied());
    EXPECT_EQ(data_.fake.saved_events, c.events);
    EXPECT_EQ(room->IS_RENTED, c.rented);
    EXPECT_EQ(room->CUSTOMER_NAME, c.tenant);
    QStringList notices = pms_.fake.calls();
    notices.removeAll(QStringLiteral("Pms_Link_Ready()"));
    EXPECT_EQ(notices, c.notices);
    room->Slot(2).STAFF_OWNER = nullptr;
  }
}

TEST_F(RoomEditTest, ARefusedEditChangesNothing) {
  TRoom* room = Add_Room(1);
  room->CUSTOMER_NAME = QStringLiteral("Smith");
  room->IS_RENTED = true;
  room->OROFOS = 2;
  TRoom_Edit edit = Edit_Of(*room);
  edit.CUSTOMER_NAME = "";
  edit.OROFOS = 4;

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
  EXPECT_EQ(Apply_Room_Edit(edit, Workstation({})).Outcome, TEdit_Outcome::Refused);
  edit.Room_AA = 99;
  EXPECT_EQ(Apply_Room_Edit(edit, Station()).Outcome, TEdit_Outcome::Not_Found);
}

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
    room->WAKE_UP = New_Wake_Up_Rec();
    room->WAKE_UP->ROOM = room;
    Wake_Up_List.append(room->WAKE_UP);
    if (c.connected) Connect(room);
    TRoom_Edit edit = Edit_Of(*room);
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
    room->THREAD = nullptr;
  }
}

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
    Settings.ZESTO_SHOW = false;
    Settings.ZESTO_ORIO = 28.5;
    TRoom_Edit edit = Edit_Of(*room);
    edit.ZESTO_SHOW = c.show;
    edit.ZESTO_ORIO = c.limit;
    Clear_Calls();
    Forget_Messages();
    ASSERT_TRUE(Apply_Room_Edit(edit, Station()).Applied());
    EXPECT_EQ(data_.fake.calls(QStringLiteral("Set_Int_Var")) + data_.fake.calls(QStringLiteral("Set_Float_Var")),
              c.stored);
    EXPECT_EQ(Main_Messages(WM_HOTEL_KEYS_TO_CLIENTS).size(), c.stored.isEmpty() ? 0 : 1);
    EXPECT_EQ(Settings.ZESTO_SHOW, c.show);
  }
}

TEST_F(RoomEditTest, AnOutputTakesTheKindOfItsRadioAndATimeControlSwitchedOnStartsItsCountdown) {
  TRoom* room = Add_Room(1);
  struct Kind_Case {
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
    TRoom_Edit edit = Edit_Of(*room);
    TRoom_Output_Block& block = edit.Outputs[3];
    if (k.radio >= 0) block.Kind_Flags[static_cast<std::size_t>(k.radio)] = true;
    block.Magnetic_Variant = k.magnetic_variant;
    block.Multi_Kind = k.multi;
    block.Multi_Flag = 6;
    ASSERT_TRUE(Apply_Room_Edit(edit, Station()).Applied());
    EXPECT_EQ(room->IO[3].IO_KIND, k.kind);
    if (k.kind == IO_KIND_MULTI) {
      EXPECT_EQ(room->IO[3].IO_MULTI_FLAG, 6);
    }
  }

  // Output 1 starts its time control now; output 2 has it running; output 3 stops it.
  room->IO[1].IO_PREPAY_ACTIVE = 0x10;
  room->Lock_Live()->IO_RUN[1].PRE_WAIT_MS = 777;
  room->IO[2].IO_PREPAY_ACTIVE = 0x31;
  TRoom_Edit edit = Edit_Of(*room);
  for (std::size_t i = 0; i < 3; ++i) {
    edit.Outputs[i].Pre_Wait_Minutes = 2;
    edit.Outputs[i].Pre_Exec_Minutes = 3;
  }
  edit.Outputs[0].Start_Timers = true;
  edit.Outputs[0].Pre_Run_Variant = 0;
  edit.Outputs[1].Start_Timers = true;
  edit.Outputs[1].Pre_Run_Variant = 1;
  edit.Outputs[1].Flags_Word = 0x20;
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
    room->IS_VIRTUAL = c.is_virtual;
    room->NEED_CLEAN = true;
    Clear_Calls();
    const TEdit_Result result = Save_Edited_Room(room, c.was_virtual);
    EXPECT_TRUE(result.Applied());
    EXPECT_EQ(data_.fake.calls(), (QStringList{"Save_Room(1)", "Save_Room_IOs(1, 0)"}));
    EXPECT_EQ(Take_Room_Changes(), QStringList{QStringLiteral("1:%1").arg(c.mask, 0, 16)});
    EXPECT_EQ(result.Mask_Of(room), c.mask);
    EXPECT_EQ(room->NEED_CLEAN, c.dirty_after);
  }
}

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

}  // namespace
}  // namespace zento
