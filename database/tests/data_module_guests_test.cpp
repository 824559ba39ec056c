// Check-in, guest change and check-out on the program's own schema: the room records,
// twins and families, the guest rows, the event log and the workstation pushes.

#include "database/tests/guest_module_fixture.h"

#include "core/guests/pms_guests.h"
#include "core/settings.h"
#include "core/guests/staff.h"
#include "platform/date_time.h"
#include "testkit/fakes/fake_pms_interfaces.h"

namespace zento::test {
namespace {

// Drives check-ins, guest changes and check-outs through the module and compares the results: the
// TRoom record in memory, the stored rows, the event log and the calls the fakes recorded. A
// check-in starts a guest list in PMS_GUESTS, sharers are added to it, and linked rooms (twins, a
// family) point to the same list. Check-out goes by guest through room_adeiasma_room or by room
// through room_adeiasma. The fakes collect calls until they are cleared, so a test clears one
// before the step it wants to see alone. The forwarding tests also need Settings.DO_FC set before
// the call.
const TDateTime Noon = Encode_Time(12, 0, 0);
// Both times are fractions of a day, so noon is 0.5 and a date plus Noon is that day at 12:00.
// Because the two differ, a mix-up of arrival and departure time shows in the date checks.
const TDateTime Eleven = Encode_Time(11, 0, 0);

class GuestFlowTest : public GuestModuleTest {
 protected:
  void SetUp() override {
    GuestModuleTest::SetUp();
    // R_TIME completes an arrival day and L_TIME a departure day: 5 March becomes 5 March 12:00, 8
    // March becomes 8 March 11:00.
    Settings.R_TIME = Noon;
    Settings.L_TIME = Eleven;
  }

  // "PMS_AA|NAME|ROOM_AA" of every stored guest, by PMS_AA.
  QStringList guestRows() {
    // Joined in SQL, so a null in one of the three columns would make the whole text null. The
    // order by keeps the comparison independent of the storage order.
    return rows(QStringLiteral("select PMS_AA || '|' || NAME || '|' || ROOM_AA as E from PMS_CUSTS order by PMS_AA"));
  }
  // Names in list order. A vacant room has no PMS_GUESTS, which gives an empty list instead of a
  // null access.
  QStringList guestNames(const TRoom* room) {
    QStringList names;
    if (room->PMS_GUESTS)
      for (const auto& guest : room->PMS_GUESTS->Guests) names << guest->NAME;
    return names;
  }
  // Returns the module's own result, 1 for a guest taken out and 0 for a refusal. The record
  // handed back stays in a local, so a test that needs it calls room_adeiasma_room itself.
  int checkOut(TRoom* room, int32_t pms_aa, bool delete_rows = true) {
    TPMS_Guest_Ptr removed;
    return module->room_adeiasma_room(room, true, false, Find_Room_PMS_Guest(pms_aa, room), delete_rows,
                                      removed, true);
  }
};

TEST_F(GuestFlowTest, FirstGuestLetsTheRoomAndASharerKeepsItsNameAndDates) {
  TRoom* room = addRoom(101);
  checkIn(room, 501, "Γεωργίου Νίκος");
  EXPECT_TRUE(room->IS_RENTED);
  EXPECT_EQ(room->ATOMA, 1);
  EXPECT_EQ(room->CUSTOMER_NAME, QStringLiteral("Γεωργίου Νίκος"));
  // A day without a time of day takes the setting's time.
  EXPECT_DOUBLE_EQ(room->HMERA_RENTED, Encode_Date(2027, 3, 5) + Noon);
  EXPECT_DOUBLE_EQ(room->HMERA_TO_FREE, Encode_Date(2027, 3, 8) + Eleven);

  // The sharer brings a time of day, 9:30, which is kept because standard times are not asked for.
  // His stay lies inside the first guest's, and 44 goes to SHARE_GAA.
  module->Room_Check_In(room, 502, QStringLiteral("Smith"), Encode_Date(2027, 3, 6) + Encode_Time(9, 30, 0),
                        Encode_Date(2027, 3, 7), false, true, 44);
  // The room goes on showing the first guest's name and dates; the sharer's own dates are kept in
  // his guest record.
  EXPECT_EQ(room->CUSTOMER_NAME, QStringLiteral("Γεωργίου Νίκος"));
  EXPECT_DOUBLE_EQ(room->HMERA_RENTED, Encode_Date(2027, 3, 5) + Noon);
  EXPECT_EQ(guestNames(room), QStringList({"Γεωργίου Νίκος", "Smith"}));
  EXPECT_DOUBLE_EQ(Find_Room_PMS_Guest(502, room)->HMERA_RENTED, Encode_Date(2027, 3, 6) + Encode_Time(9, 30, 0));

  const QString aa = QString::number(room->AA);
  EXPECT_EQ(guestRows(), QStringList({"501|Γεωργίου Νίκος|" + aa, "502|Smith|" + aa}));
  EXPECT_EQ(count(QStringLiteral("select SHARE_GAA from PMS_CUSTS where PMS_AA = 502")), 44);
  // Both check-ins are logged with code 1; the sharer is told apart by the suffix alone.
  EXPECT_EQ(events(), QStringList({aa + "|1|Γεωργίου Νίκος", aa + "|1|Smith (sharing)"}));
  EXPECT_EQ(push.fake.calls(), QStringList({"Send_PMS_Guest_Rec(501, 1)", "Send_PMS_Guest_Rec(502, 1)"}));
  // Read from the table as well, since the record in memory does not show that the change was
  // stored.
  EXPECT_EQ(count(QStringLiteral("select IS_RENTED from ROOMS where AA = ?"), {room->AA}), 1);

  // With standard times the setting's time replaces the given one.
  EXPECT_DOUBLE_EQ(Tdm1::Apply_Time_Rule(Encode_Date(2027, 3, 6) + Encode_Time(9, 30, 0), Noon, true),
                   Encode_Date(2027, 3, 6) + Noon);
}

TEST_F(GuestFlowTest, TwinFollowsTheCheckInAndSharesTheGuestList) {
  TRoom* room = addRoom(101);
  TRoom* twin = addRoom(102);
  // Linked before the check-in, so that the check-in of one room has to reach the other.
  makeTwins(room, twin);
  checkIn(room, 501, "Brown");
  EXPECT_TRUE(twin->IS_RENTED);
  EXPECT_EQ(twin->CUSTOMER_NAME, QStringLiteral("Brown"));
  EXPECT_EQ(twin->ATOMA, 1);
  // The same list object, not a copy: a guest added or removed through one room is seen through
  // the other.
  EXPECT_EQ(twin->PMS_GUESTS, room->PMS_GUESTS);

  // The 8:00 passed in is dropped: 6 March 8:00 becomes 6 March 12:00, and 9 March becomes 9 March
  // 11:00.
  module->Change_Room_Customer(room, QStringLiteral("Brown J."), Encode_Date(2027, 3, 6) + Encode_Time(8, 0, 0),
                               Encode_Date(2027, 3, 9), true);
  // The new days keep the times of day the room had.
  EXPECT_DOUBLE_EQ(room->HMERA_RENTED, Encode_Date(2027, 3, 6) + Noon);
  EXPECT_DOUBLE_EQ(room->HMERA_TO_FREE, Encode_Date(2027, 3, 9) + Eleven);
  EXPECT_EQ(twin->CUSTOMER_NAME, QStringLiteral("Brown J."));
  EXPECT_DOUBLE_EQ(twin->HMERA_TO_FREE, room->HMERA_TO_FREE);

  // Called on the twin, not on the room that was checked in, to show that the check-out works from
  // either side.
  ASSERT_EQ(module->room_adeiasma(twin, true, true, true, true), true);
  EXPECT_FALSE(room->IS_RENTED);
  EXPECT_FALSE(twin->IS_RENTED);
  EXPECT_FALSE(room->PMS_GUESTS);
  EXPECT_FALSE(twin->PMS_GUESTS);
  EXPECT_TRUE(guestRows().isEmpty());
}

TEST_F(GuestFlowTest, FirstOfTwoGuestsLeavesThenTheLastVacatesTheRoom) {
  TRoom* room = addRoom(101);
  // Merely a non-null mark with no thread object behind it; code that dereferenced it here would
  // crash.
  room->THREAD = reinterpret_cast<TClientThread*>(1);  // connected, for the dirty command
  checkIn(room, 501, "Adams");
  module->Room_Check_In(room, 502, QStringLiteral("Baker"), Encode_Date(2027, 3, 6), Encode_Date(2027, 3, 10),
                        false, true, 0);
  // Guest 501 gets key 111 in slot 1 and guest 502 key 222 in slot 2, so the slot that is cleared
  // tells whose keys were taken.
  addGuestKey(room, 501, 1, 111);
  addGuestKey(room, 502, 2, 222);
  // Set on the slot directly and not through addGuestKey, so no guest is recorded as its holder.
  room->Slot(Reserved_Key_Slot).KEY = 666;
  // Drops the pushes of the two check-ins; the list checked below then holds the check-out's
  // alone.
  push.fake.clear();

  ASSERT_EQ(checkOut(room, 501), 1);
  EXPECT_TRUE(room->IS_RENTED);
  // Baker moves up from sharer to the room's named guest, and his departure, 10 March completed
  // with 11:00, replaces Adams's.
  EXPECT_EQ(room->CUSTOMER_NAME, QStringLiteral("Baker"));
  EXPECT_DOUBLE_EQ(room->HMERA_TO_FREE, Encode_Date(2027, 3, 10) + Eleven);
  EXPECT_EQ(room->Slot(1).KEY, 0);
  EXPECT_EQ(room->Slot(2).KEY, 222);
  const QString aa = QString::number(room->AA);
  EXPECT_EQ(guestRows(), QStringList({"502|Baker|" + aa}));
  // mid(2) skips the two check-in events. A guest who leaves a room that stays let is logged with
  // 63, the one who vacates it with 2.
  EXPECT_EQ(events().mid(2), QStringList({aa + "|63|Adams"}));
  EXPECT_EQ(push.fake.calls(), QStringList({"Send_PMS_Guest_Rec(501, 41)"}));

  ASSERT_EQ(checkOut(room, 502), 1);
  EXPECT_FALSE(room->IS_RENTED);
  EXPECT_TRUE(room->CUSTOMER_NAME.isEmpty());
  // Zero stands for no date in a vacant room.
  EXPECT_EQ(room->HMERA_RENTED, 0);
  EXPECT_EQ(room->HMERA_TO_FREE, 0);
  EXPECT_EQ(room->ATOMA, 0);
  EXPECT_FALSE(room->PMS_GUESTS);
  EXPECT_EQ(room->Slot(2).KEY, 0);
  // The reserved slot was not the guest's: it keeps its key.
  EXPECT_EQ(room->Slot(Reserved_Key_Slot).KEY, 666);
  EXPECT_TRUE(guestRows().isEmpty());
  EXPECT_EQ(events().mid(3), QStringList({aa + "|2|Baker"}));
  EXPECT_EQ(count(QStringLiteral("select IS_RENTED from ROOMS where AA = ?"), {room->AA}), 0);
  // This fake is not cleared in the test, so a single call also shows that the first check-out
  // sent no dirty command while Baker was still in the room.
  EXPECT_EQ(link.fake.calls(), QStringList({QStringLiteral("Send_Dirty(%1, 1, 2, 1)").arg(room->AA)}));
  EXPECT_EQ(main_window.fake.calls(), QStringList({QStringLiteral("Remove_Wakeup(%1)").arg(room->AA)}));
  // Taken back before the fixture is torn down, so that no clean-up code meets the made-up
  // pointer.
  room->THREAD = nullptr;
}

TEST_F(GuestFlowTest, KeptGuestRecordIsHandedBackWithItsRows) {
  TRoom* room = addRoom(101);
  checkIn(room, 501, "Adams");
  checkIn(room, 502, "Baker", true);
  TPMS_Guest_Ptr removed;
  // The false after the guest is delete_rows: the guest leaves the room's list, but his stored row
  // stays and his record comes back in removed.
  ASSERT_EQ(module->room_adeiasma_room(room, true, false, Find_Room_PMS_Guest(502, room), false, removed, true), 1);
  ASSERT_TRUE(removed);
  EXPECT_EQ(removed->PMS_AA, 502);
  EXPECT_EQ(guestNames(room), QStringList({"Adams"}));
  // Adams's row and Baker's: the caller who asked to keep the record still finds the row that
  // belongs to it.
  EXPECT_EQ(guestRows().size(), 2);
}

TEST_F(GuestFlowTest, RefusedCheckOutsChangeNothing) {
  TRoom* room = addRoom(101);
  checkIn(room, 501, "Adams");
  checkIn(room, 502, "Baker", true);
  addGuestKey(room, 501, 1, 111);
  // A count taken here rather than a fixed number, so the later check does not depend on how many
  // events the set-up logs.
  const int events_before = events().size();
  push.fake.clear();

  // A guest who is not in the room: refused, the others stay.
  TPMS_Guest_Ptr taken;
  // This overload takes the PMS_AA and looks the guest up itself; the call further down is given a
  // guest record that is not in the room's list.
  EXPECT_FALSE(module->room_adeiasma_room(room, 999, true, true, taken));
  TPMS_Guest stranger;
  stranger.PMS_AA = 999;
  TPMS_Guest_Ptr removed;
  EXPECT_EQ(module->room_adeiasma_room(room, true, false, &stranger, true, removed, true), 0);

  // A staff member lodges here: the whole check-out is refused.
  std::unique_ptr<TStaffRec, void (*)(TStaffRec*)> staff(New_Staff_Rec(), Free_Staff_Rec);
  staff->AA = 5;
  room->Slot(3).KEY = 333;
  // The slot holds a plain pointer while the unique_ptr keeps ownership; the last check-out clears
  // the slot before the record is freed.
  room->Slot(3).STAFF_OWNER = staff.get();
  // The second argument asks for the refusal; the later call passes false there and goes through
  // with the same lodger in slot 3.
  EXPECT_FALSE(module->room_adeiasma(room, true, true, true, true));

  EXPECT_TRUE(room->IS_RENTED);
  EXPECT_EQ(guestNames(room), QStringList({"Adams", "Baker"}));
  EXPECT_EQ(room->Slot(1).KEY, 111);
  EXPECT_EQ(guestRows().size(), 2);
  EXPECT_EQ(events().size(), events_before);
  EXPECT_TRUE(push.fake.calls().isEmpty());

  // Without the refusal the staff member's lodging ends with the check-out.
  staff->ROOM_DB_AA = room->AA;
  staff->KEY1 = 333;
  // Stored with this room's AA first, so that the check-out has a lodging to end in the table as
  // well as in the record.
  ASSERT_TRUE(module->Save_Staff(staff.get(), false));
  EXPECT_TRUE(module->room_adeiasma(room, false, true, true, true));
  EXPECT_FALSE(room->IS_RENTED);
  EXPECT_EQ(staff->ROOM_DB_AA, 0);
  EXPECT_EQ(room->Slot(3).STAFF_OWNER, nullptr);
  EXPECT_EQ(count(QStringLiteral("select ROOM_DB_AA from STAFF where AA = 5")), 0);
  EXPECT_TRUE(guestRows().isEmpty());
}

TEST_F(GuestFlowTest, FamilyMemberCheckOutEmptiesTheWholeFamily) {
  TRoom* family = addRoom(900);
  family->IS_VIRTUAL = true;
  TRoom* a = addRoom(101);
  TRoom* b = addRoom(102);
  // The family is linked both ways: the parent lists its members, and each member points back to
  // the parent. A check-in runs down the first link and a member's check-out needs the second.
  family->FAMILY_MEMBERS = std::make_unique<QList<TRoom*>>(QList<TRoom*>{a, b});
  a->FAMILY_PARENT = family;
  b->FAMILY_PARENT = family;
  checkIn(family, 501, "Family Papas");
  EXPECT_TRUE(a->IS_RENTED);
  EXPECT_EQ(b->CUSTOMER_NAME, QStringLiteral("Family Papas"));
  EXPECT_EQ(a->PMS_GUESTS, family->PMS_GUESTS);

  // Started from b, it has to climb to the parent and from there empty a as well.
  EXPECT_TRUE(module->room_adeiasma(b, true, true, true, true));
  for (TRoom* room : {family, a, b}) {
    EXPECT_FALSE(room->IS_RENTED) << room->ROOM_NAME;
    EXPECT_TRUE(room->CUSTOMER_NAME.isEmpty()) << room->ROOM_NAME;
    EXPECT_FALSE(room->PMS_GUESTS) << room->ROOM_NAME;
  }
  // Logged under the parent's AA, where the check-in was made, not under the member the call
  // named.
  EXPECT_EQ(events().last(), QString::number(family->AA) + "|2|Family Papas");
  EXPECT_TRUE(guestRows().isEmpty());
}

TEST_F(GuestFlowTest, GoneGuestRowsAndRowMoves) {
  TPMS_Guest guest;
  guest.PMS_AA = 77;
  guest.NAME = QStringLiteral("Gone");
  guest.ROOM_AA = 3;
  module->Save_Gone_PMS_Guest_Row(guest, 2);
  // The same PMS_AA saved again with 3 in place of 2; the value read back below must be the later
  // one.
  module->Save_Gone_PMS_Guest_Row(guest, 3);
  EXPECT_TRUE(module->Is_Gone_PMS_Guest_Row(77));
  EXPECT_FALSE(module->Is_Gone_PMS_Guest_Row(78));
  EXPECT_EQ(count(QStringLiteral("select GONE_HOW from GONE_PMS_CUSTS where PMS_AA = 77")), 3);

  TRoom* room = addRoom(101);
  checkIn(room, 501, "Adams");
  exec(QStringLiteral("insert into PMS_KEYS (PMS_AA, KEY1, FAC) values (501, 11, 0)"));
  exec(QStringLiteral("insert into PMS_KEYS (PMS_AA, KEY1, FAC) values (501, 12, 0)"));
  // Moves the rows by room, from this room's AA to 4; the next two calls move by guest instead.
  module->Move_PMS_Guests_To_Room(room->AA, 4);
  EXPECT_EQ(guestRows(), QStringList({"501|Adams|4"}));
  module->Move_PMS_Guest_To_Room(502, 9);  // another guest: no row changes
  module->Move_PMS_Guest_To_Room(501, 5);
  EXPECT_EQ(guestRows(), QStringList({"501|Adams|5"}));
  module->Delete_PMS_Key_Row(11);
  // The query has no where clause, so 12 shows that the row of key 11 is the one that went.
  EXPECT_EQ(count(QStringLiteral("select KEY1 from PMS_KEYS")), 12);
  module->Delete_PMS_Guest_Keys(501);
  EXPECT_EQ(count(QStringLiteral("select count(*) from PMS_KEYS")), 0);
}

}  // namespace
}  // namespace zento::test

namespace zento::test {
namespace {

// The check-outs the other FIAS interfaces hear of, with forward and DO_FC only.
class GuestCheckOutForwardTest : public GuestModuleTest {
 protected:
  // The fake lives as long as the fixture object, and GoogleTest builds a new fixture for each
  // test.
  testkit::ScopedFakePmsInterfaces pms;
};

TEST_F(GuestCheckOutForwardTest, WholeRoomOneGuestAndNoForward) {
  Settings.DO_FC = true;
  TRoom* room = addRoom(101);
  // The helper does not ask for forwarding: with DO_FC on, these check-ins still leave no call in
  // the list checked below.
  checkIn(room, 501, "Adams");
  checkIn(room, 502, "Baker", true);
  const QString aa = QString::number(room->AA);

  // One guest of two: his own check-out, the room stays let.
  TPMS_Guest_Ptr removed;
  // The last argument is forward. The checkOut helper leaves it out, so the module is called
  // directly here.
  ASSERT_EQ(module->room_adeiasma_room(room, true, false, Find_Room_PMS_Guest(502, room), true, removed, true, true), 1);
  EXPECT_EQ(pms.fake.calls(), QStringList{"FC_Send_Check_Out_Cust(" + aa + ", 502, 0)"});

  // The whole room: every guest's, then the room's own.
  pms.fake.clear();
  ASSERT_TRUE(module->room_adeiasma(room, true, true, true, true));
  // Adams is the one guest left. The room's call comes first, then one guest call with 0 where the
  // PMS_AA would stand.
  EXPECT_EQ(pms.fake.calls(),
            QStringList({"FC_Send_Check_Out_Room(" + aa + ")", "FC_Send_Check_Out_Cust(" + aa + ", 0, 0)"}));

  // Without forward, or with forwarding off, nothing.
  pms.fake.clear();
  checkIn(room, 503, "Clark");
  ASSERT_TRUE(module->room_adeiasma(room, true, true, true, false));
  checkIn(room, 504, "Dunn");
  // The check-out before had DO_FC on without forward, this one has forward with DO_FC off, so the
  // empty list shows that either one alone sends nothing.
  Settings.DO_FC = false;
  ASSERT_TRUE(module->room_adeiasma(room, true, true, true, true));
  EXPECT_TRUE(pms.fake.calls().isEmpty());
}

}  // namespace
}  // namespace zento::test

namespace zento::test {
namespace {

// Check-ins as the other interfaces hear of them. The forward argument and DO_FC decide whether a
// call is made, and the old room's AA decides which one.
class GuestCheckInForwardTest : public GuestModuleTest {
 protected:
  testkit::ScopedFakePmsInterfaces pms;
};

TEST_F(GuestCheckInForwardTest, ACheckInOrAMoveWithTheWorkstationsName) {
  Settings.DO_FC = true;
  // Nobody is checked in here; the room serves for its AA alone, which is enough to turn a
  // check-in into a move.
  TRoom* old_room = addRoom(101);
  TRoom* room = addRoom(102);
  const QString aa = QString::number(room->AA);
  const TDateTime day = Encode_Date(2027, 3, 5);
  module->Room_Check_In(room, 501, QStringLiteral("Adams"), day, day + 2, false, false, 0, true, 0,
                        QStringLiteral("DESK2"));
  // With an old room given, a guest move from room to room takes the place of the check-in call,
  // and it does not carry the workstation's name.
  module->Room_Check_In(room, 502, QStringLiteral("Baker"), day, day + 2, false, true, 0, true, old_room->AA,
                        QStringLiteral("DESK2"));
  module->Room_Check_In(room, 503, QStringLiteral("Clark"), day, day + 2, false, true, 0, false, 0, QString());
  Settings.DO_FC = false;
  module->Room_Check_In(room, 504, QStringLiteral("Dunn"), day, day + 2, false, true, 0, true, 0, QString());
  // The whole list is compared, so Clark (no forward) and Dunn (DO_FC off) are shown to send
  // nothing.
  EXPECT_EQ(pms.fake.calls(), QStringList({"FC_Send_Check_In_Cust(" + aa + ", 501, DESK2)",
                                           "FC_Send_Guest_Move(" + QString::number(old_room->AA) + ", " + aa + ", 502)"}));
}

}  // namespace
}  // namespace zento::test
