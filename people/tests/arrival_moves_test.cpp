// Moving arrival customers into the rooms of a small hotel of the test's own: the results
// of Move_Arrival_Cust_To_Room and what each leaves in the rooms, the database and the
// messages.

#include "people_fixture.h"

#include "core/guests/pms_guests.h"
#include "core/guests/staff.h"
#include "core/keys/fac_flags.h"
#include "core/keys/key_content.h"
#include "core/keys/key_slots.h"
#include "core/rooms/room.h"
#include "core/rooms/room_list.h"
#include "people/arrival_moves.h"
#include "testkit/fakes/fake_debug_log.h"
#include "testkit/fakes/fake_main_window_flags.h"
#include "testkit/sim_hotel_rooms.h"

namespace zento {
namespace {

using people_test::PeopleFixture;

const TDateTime Move_Day = Encode_Date(2025, 5, 10);
constexpr int32_t Move_Group = 50;

class ArrivalMovesTest : public PeopleFixture {
 protected:
  void SetUp() override {
    PeopleFixture::SetUp();
    testkit::addSimHotelRooms(8);
    for (int32_t aa = 1; aa <= 8; ++aa) room(aa)->PMS_ENABLED = true;
    Settings.PROT_SYNC = true;
    Settings.FIAS_DATE = Move_Day;
    flags.fake.fias_log = true;
    exec(QStringLiteral("insert into ARRIVAL_GROUPS (AA, ONOMA, HMERA_IN, HMERA_OUT) values (?, 'TOUR', ?, ?)"),
         {Move_Group, FbValue::date(Move_Day), FbValue::date(Move_Day + 2)});
  }
  static TRoom* room(int32_t aa) { return Get_Room_By_AA(aa); }
  static QByteArray key_content(uint32_t key_id) { return Build_Key_Content(key_id, 0x0300'0000, 1000, 1, 0); }
  // A customer of the group for the room, with prepared keys in the slots given (key id
  // 0: the slot stays empty); his AA.
  int32_t add_customer(int32_t aa, int32_t pms_aa, int32_t room_aa, const QList<uint32_t>& keys, int on_hold = 0) {
    QString columns = QStringLiteral("AA, GROUP_AA, PMS_AA, ONOMA, HMERA_IN, HMERA_OUT, ROOM_AA, ON_HOLD");
    QString values = QStringLiteral("?, ?, ?, 'GUEST', ?, ?, ?, ?");
    FbParams params{aa, Move_Group, pms_aa, FbValue::date(Move_Day), FbValue::date(Move_Day + 2), room_aa, on_hold};
    for (int n = 1; n <= keys.size(); ++n) {
      if (keys[n - 1] == 0) continue;
      const QByteArray content = key_content(keys[n - 1]);
      columns += QStringLiteral(", KEY%1, BYTES_KEY%1_D1D4, BYTES_KEY%1_D5D8, BYTES_KEY%1_D9D12, BYTES_KEY%1_D13D16, "
                                "BYTES_KEY%1_D17D20")
                     .arg(n);
      values += QStringLiteral(", ?, ?, ?, ?, ?, ?");
      for (FbValue v : {FbValue(static_cast<int32_t>(keys[n - 1])), FbValue(Key_Content_D1D4(content)),
                        FbValue(Key_Content_D5D8(content)), FbValue(Key_Content_D9D12(content)),
                        FbValue(Key_Content_D13D16(content)), FbValue(Key_Content_D17D20(content))})
        params.push_back(v);
    }
    exec(QStringLiteral("insert into ARRIVAL_CUSTS (") + columns + QStringLiteral(") values (") + values +
             QLatin1Char(')'),
         params);
    return aa;
  }
  int move(TRoom* target, int32_t cust_aa, int32_t pms_aa, bool share = false) {
    return Move_Arrival_Cust_To_Room(target, cust_aa, Move_Group, pms_aa, QStringLiteral("GUEST"), Move_Day, Move_Day + 2,
                                     share, false);
  }
  int on_hold(int32_t cust_aa) {
    return db(QStringLiteral("select ON_HOLD from ARRIVAL_CUSTS where AA = ?"), {cust_aa}).toInt();
  }
  QList<int32_t> slot_keys(const TRoom* target) {
    QList<int32_t> out;
    for (int n = 1; n <= Key_Slot_Count; ++n) out << Get_Key_Id(target, n);
    return out;
  }
  static void fill_slots(TRoom* target, int count) {
    for (int n = 1; n <= count; ++n) target->Slot(n).KEY = 7000 + target->AA * 10 + n;
  }

  testkit::ScopedFakeMainWindowFlags flags;
  testkit::ScopedFakeDebugLog log;
};

TEST_F(ArrivalMovesTest, CustomersWhoCannotMoveInAreToldWhyAndWaitOnHold) {
  EXPECT_EQ(move(nullptr, 1, 0), ARRIVAL_NO_ROOM);

  // Not the PMS's room.
  room(1)->PMS_ENABLED = false;
  add_customer(101, 501, 1, {});
  EXPECT_EQ(move(room(1), 101, 501), ARRIVAL_ROOM_NOT_PMS);
  EXPECT_EQ(log.fake.linesWith(QStringLiteral("not controlled by FIAS")), 1);
  EXPECT_EQ(on_hold(101), 0);

  // Not clean: on hold, and told.
  room(2)->NEED_CLEAN = true;
  add_customer(102, 502, 2, {});
  take_records();
  take_messages();
  EXPECT_EQ(move(room(2), 102, 502), ARRIVAL_ROOM_NOT_READY);
  EXPECT_EQ(on_hold(102), 1);
  EXPECT_EQ(log.fake.linesWith(QStringLiteral("[Room 1001] was not clean or Inspected => Make cust OnHold")), 1);
  EXPECT_EQ(take_records(), QStringList{"9/2"});
  EXPECT_EQ(take_messages(), QStringList{"1628/2"});

  // Three keys, two free slots (the hand-made keys kept at a PMS check-in): the slots
  // stay as they were.
  Settings.PMS_CLSMAN = false;
  fill_slots(room(3), 5);
  const QList<int32_t> before = slot_keys(room(3));
  add_customer(103, 503, 3, {0x101, 0x102, 0x103});
  EXPECT_EQ(move(room(3), 103, 503), ARRIVAL_KEYS_DO_NOT_FIT);
  EXPECT_EQ(slot_keys(room(3)), before);
  EXPECT_EQ(on_hold(103), 1);

  // Key 2 only, whose extra room has no free slot: checked by key 2's own column.
  fill_slots(room(8), 7);
  add_customer(104, 504, 4, {0, 0x202});
  exec(QStringLiteral("insert into ARRIVAL_SI_KEYS (MAGIC_AA, ROOM_DB_AA) values (?, 8)"), {0x202});
  EXPECT_EQ(move(room(4), 104, 504), ARRIVAL_KEYS_DO_NOT_FIT);
  EXPECT_EQ(on_hold(104), 1);

  // Another PMS guest stays beyond the business date.
  TRoom* rented = room(5);
  rented->IS_RENTED = true;
  rented->PMS_GUESTS = std::make_shared<TPMS_Guest_List>();
  TPMS_Guest_Ptr staying = New_PMS_Guest(900, QStringLiteral("STAYING"), 5, 0, Move_Day + 3, Move_Day - 1);
  rented->PMS_GUESTS->Guests.push_back(std::move(staying));
  add_customer(105, 505, 5, {0x501});
  EXPECT_EQ(move(rented, 105, 505), ARRIVAL_GUEST_STAYS);
  EXPECT_TRUE(rented->IS_RENTED);
  EXPECT_EQ(rented->PMS_GUESTS->Guests.size(), 1u);
}

TEST_F(ArrivalMovesTest, AHandEnteredCustomerEmptiesOnlyARentalThatIsDue) {
  Settings.PROT_SYNC = false;
  Settings.AUTO_MOVE = true;
  TRoom* rented = room(1);
  rented->IS_RENTED = true;
  rented->CUSTOMER_NAME = QStringLiteral("TENANT");
  rented->Slot(1).KEY = 0x999;
  add_customer(201, 0, 1, {0x301});
  // The business date is today's while the PMS link is off.
  rented->HMERA_TO_FREE = Date() + 2 + 0.5;
  EXPECT_EQ(move(rented, 201, 0), ARRIVAL_ROOM_STILL_RENTED);
  EXPECT_EQ(rented->CUSTOMER_NAME, QStringLiteral("TENANT"));
  EXPECT_EQ(Get_Key_Id(rented, 1), 0x999);
  EXPECT_EQ(on_hold(201), 1);

  // Due today: emptied, and he moves in.
  rented->HMERA_TO_FREE = Date() + 0.5;
  EXPECT_EQ(move(rented, 201, 0), ARRIVAL_MOVED);
  EXPECT_TRUE(rented->IS_RENTED);
  EXPECT_EQ(rented->CUSTOMER_NAME, QStringLiteral("GUEST"));
  EXPECT_EQ(count(QStringLiteral("select count(*) from ARRIVAL_CUSTS where AA = 201")), 0);
}

TEST_F(ArrivalMovesTest, APmsCustomerMovesInWithHisPreparedKeys) {
  // A room with a controller and its twin: packages of the key bytes in the same slots.
  TRoom* target = room(1);
  TRoom* twin = room(2);
  target->TWIN = twin, target->TWIN_AA = 2;
  twin->TWIN = target, twin->TWIN_AA = 1;
  Set_FAC_Flag(target->FAC1(), Twin_Room_Flag, true);
  Set_FAC_Flag(twin->FAC1(), Twin_Room_Flag, true);
  add_customer(301, 601, 1, {0x401, 0x402});
  exec(QStringLiteral("insert into ARRIVAL_SI_KEYS (MAGIC_AA, ROOM_DB_AA) values (?, 3)"), {0x401});
  take_records();
  take_messages();
  EXPECT_EQ(move(target, 301, 601), ARRIVAL_MOVED);
  EXPECT_EQ(target->Slot(1).PACKAGE, key_content(0x401));
  EXPECT_EQ(target->Slot(2).PACKAGE, key_content(0x402));
  EXPECT_EQ(twin->Slot(1).PACKAGE, key_content(0x401));
  EXPECT_TRUE(target->HAS_PACKAGES);
  EXPECT_TRUE(target->IS_RENTED);
  ASSERT_TRUE(target->PMS_GUESTS && !target->PMS_GUESTS->Guests.empty());
  const TPMS_Guest& guest = *target->PMS_GUESTS->Guests.front();
  EXPECT_EQ(guest.PMS_AA, 601);
  ASSERT_TRUE(guest.KEYS);
  EXPECT_EQ(*guest.KEYS, (QList<int32_t>{0x401, 0x402}));
  EXPECT_EQ(count(QStringLiteral("select count(*) from PMS_KEYS where PMS_AA = 601")), 2);
  EXPECT_EQ(count(QStringLiteral("select count(*) from ARRIVAL_CUSTS where AA = 301")), 0);
  EXPECT_EQ(count(QStringLiteral("select count(*) from ARRIVAL_SI_KEYS where MAGIC_AA = ?"), {0x401}), 0);
  EXPECT_TRUE(take_records().contains(QStringLiteral("9/3")));

  // A virtual (family) room takes the key ids themselves, without packages.
  TRoom* family = room(4);
  family->IS_VIRTUAL = true;
  add_customer(302, 602, 4, {0x501});
  EXPECT_EQ(move(family, 302, 602), ARRIVAL_MOVED);
  EXPECT_EQ(family->Slot(1).KEY, 0x501);
  EXPECT_TRUE(family->Slot(1).PACKAGE.isEmpty());
}

TEST_F(ArrivalMovesTest, TheOnHoldQueueOfARoomReportedCleanAndInspected) {
  TRoom* target = room(1);
  // A PMS guest not on hold waits for the PMS; one on hold moves in with his keys.
  add_customer(401, 701, 1, {0x601}, 0);
  Move_OnHold_Customers(target, 1);
  EXPECT_FALSE(target->IS_RENTED);
  EXPECT_EQ(count(QStringLiteral("select count(*) from ARRIVAL_CUSTS where AA = 401")), 1);
  exec(QStringLiteral("update ARRIVAL_CUSTS set ON_HOLD = 1 where AA = 401"));
  // With PMS_CLSMAN the keys none of the room's guests holds leave first.
  target->Slot(2).KEY = 0x777;
  Move_OnHold_Customers(target, 1);
  EXPECT_TRUE(target->IS_RENTED);
  EXPECT_EQ(count(QStringLiteral("select count(*) from ARRIVAL_CUSTS where AA = 401")), 0);
  EXPECT_EQ(Get_Key_Id(target, 2), 0);
  EXPECT_EQ(target->Slot(1).PACKAGE, key_content(0x601));
  EXPECT_EQ(log.fake.linesWith(QStringLiteral("Try to remove Non-PMS customer keys")), 1);

  // A group that arrived yesterday is not today's: nobody moves.
  exec(QStringLiteral("insert into ARRIVAL_GROUPS (AA, ONOMA, HMERA_IN, HMERA_OUT) values (51, 'OLD', ?, ?)"),
       {FbValue::date(Move_Day - 1), FbValue::date(Move_Day + 2)});
  exec(QStringLiteral("insert into ARRIVAL_CUSTS (AA, GROUP_AA, PMS_AA, ONOMA, ROOM_AA, ON_HOLD) values (402, 51, "
                      "702, 'LATE', 3, 1)"));
  Move_OnHold_Customers(room(3), 1);
  EXPECT_FALSE(room(3)->IS_RENTED);
  EXPECT_EQ(count(QStringLiteral("select count(*) from ARRIVAL_CUSTS where AA = 402")), 1);
}

TEST_F(ArrivalMovesTest, StaffLivingThereOrAHandEnteredCustomerWhoCannotMoveStopTheQueue) {
  // Staff lodging in the room without STF_CLR: the first customer on hold stops the run.
  TRoom* lodging = room(1);
  TStaffRec staff;
  staff.AA = 9;
  lodging->Slot(3).STAFF_OWNER = &staff;
  lodging->Slot(3).KEY = 0x3333;
  add_customer(501, 801, 1, {0x701}, 1);
  Move_OnHold_Customers(lodging, 1);
  EXPECT_EQ(count(QStringLiteral("select count(*) from ARRIVAL_CUSTS where AA = 501")), 1);
  EXPECT_EQ(log.fake.linesWith(QStringLiteral("Move_OnHold_Customers: Staff living in room")), 1);
  lodging->Slot(3).STAFF_OWNER = nullptr;

  // A hand-entered customer for a rented room is put on hold and stops the run: the PMS
  // customer after him stays too.
  TRoom* rented = room(2);
  rented->IS_RENTED = true;
  rented->HMERA_TO_FREE = Move_Day + 3;
  add_customer(502, 0, 2, {}, 0);
  add_customer(503, 803, 2, {}, 1);
  Move_OnHold_Customers(rented, 1);
  EXPECT_EQ(on_hold(502), 1);
  EXPECT_EQ(count(QStringLiteral("select count(*) from ARRIVAL_CUSTS where AA in (502, 503)")), 2);
}

TEST_F(ArrivalMovesTest, ATwinPairRunsItsDepartureCheckOnce) {
  TRoom* a = room(1);
  TRoom* b = room(2);
  a->TWIN = b, a->TWIN_AA = 2;
  b->TWIN = a, b->TWIN_AA = 1;
  Set_FAC_Flag(a->FAC1(), Twin_Room_Flag, true);
  Set_FAC_Flag(b->FAC1(), Twin_Room_Flag, true);
  Move_OnHold_Customers(a, 1);
  EXPECT_TRUE(a->TWIN_CHECK_OUT);
  EXPECT_EQ(log.fake.linesWith(QStringLiteral("</b>=True in Move_OnHold_Customers")), 1);
  Move_OnHold_Customers(b, 1);
  EXPECT_FALSE(a->TWIN_CHECK_OUT);
  EXPECT_FALSE(b->TWIN_CHECK_OUT);
  EXPECT_EQ(log.fake.linesWith(QStringLiteral("</b>=True in Move_OnHold_Customers")), 1);
  EXPECT_EQ(log.fake.linesWith(QStringLiteral("επειδή το έκανα στο δίδυμο")), 1);
}

TEST_F(ArrivalMovesTest, ARentedPmsRoomIsEmptiedForAGuestOrSharedWithASharer) {
  const auto let_to_guest = [&](TRoom* target, int32_t pms_aa, TDateTime departure) {
    target->IS_RENTED = true;
    target->CUSTOMER_NAME = QStringLiteral("LEAVING");
    target->HMERA_TO_FREE = departure;
    target->PMS_GUESTS = std::make_shared<TPMS_Guest_List>();
    TPMS_Guest_Ptr guest = New_PMS_Guest(pms_aa, QStringLiteral("LEAVING"), target->AA, 0, departure, Move_Day - 2);
    guest->KEYS = std::make_unique<QList<int32_t>>(QList<int32_t>{0x811});
    target->PMS_GUESTS->Guests.push_back(std::move(guest));
    target->Slot(1).KEY = 0x811;
  };
  // The guest there leaves on the business date: the room is emptied, then let anew.
  TRoom* leaving = room(1);
  let_to_guest(leaving, 910, Move_Day + 0.5);
  add_customer(601, 611, 1, {0x821});
  EXPECT_EQ(move(leaving, 601, 611), ARRIVAL_MOVED);
  ASSERT_TRUE(leaving->PMS_GUESTS);
  ASSERT_EQ(leaving->PMS_GUESTS->Guests.size(), 1u);
  EXPECT_EQ(leaving->PMS_GUESTS->Guests.front()->PMS_AA, 611);
  EXPECT_EQ(leaving->CUSTOMER_NAME, QStringLiteral("GUEST"));
  EXPECT_EQ(leaving->Slot(1).PACKAGE, key_content(0x821));

  // A sharer joins the guests of a rented room, whose keys stay.
  TRoom* shared = room(2);
  let_to_guest(shared, 920, Move_Day + 3);
  add_customer(602, 612, 2, {0x822});
  EXPECT_EQ(move(shared, 602, 612, true), ARRIVAL_MOVED);
  ASSERT_EQ(shared->PMS_GUESTS->Guests.size(), 2u);
  EXPECT_EQ(Get_Key_Id(shared, 1), 0x811);
  EXPECT_EQ(shared->Slot(2).PACKAGE, key_content(0x822));
}

}  // namespace
}  // namespace zento
