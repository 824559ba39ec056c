// Guests moving between rooms on the program's own schema: one PMS guest with his keys,
// a whole rental into a family room, and the guests and their keys brought back by the
// room load.

#include "database/tests/guest_module_fixture.h"

#include "core/keys/key_slots.h"
#include "core/guests/pms_guest_moves.h"
#include "core/guests/pms_guests.h"
#include "core/rooms/room_list.h"
#include "core/services/data_module.h"
#include "core/settings.h"
#include "platform/date_time.h"
#include "testkit/fakes/fake_arrival_list.h"
#include "testkit/fakes/fake_pms_interfaces.h"

#include <ostream>

// Failures show the compared texts.
inline void PrintTo(const QString& text, std::ostream* os) {
  *os << '"' << text.toStdString() << '"';
}

namespace zento::test {
namespace {

// Moves guests between rooms and checks that every place holding a trace of them agrees
// afterwards: live rooms and key slots, the PMS_CUSTS and PMS_KEYS rows, the event log, and the
// calls recorded by the fakes. A typical test sets up rooms, checks guests in, gives them keys in
// memory and in the database, clears the push fake and makes one move. The last test goes the
// other way: it writes the rows, empties the global lists and lets Load_Rooms rebuild guests and
// keys. Rooms that belong together, twins or a family, share one guest list, which the tests check
// by comparing pointers.
const QString Prefix = QStringLiteral("-1|0|FIAS_Socket: <font color=\"clGreen\">{HLevel}<font color=\"clBlack\">");

class GuestMoveFlowTest : public GuestModuleTest {
 protected:
  void SetUp() override {
    GuestModuleTest::SetUp();
    // The moves are free functions that reach the database through the installed service, so the
    // module is installed once the base SetUp has made it. The pointer is borrowed; the fixture
    // keeps ownership.
    Install<TDataModuleService>(module.get());
    // Switches on the debug lines that logged() picks out.
    flags.fake.fias_log = true;
  }
  void TearDown() override {
    // Taken out before the base TearDown destroys the module, or the service would be left
    // pointing to a dead object.
    Install<TDataModuleService>(nullptr);
    GuestModuleTest::TearDown();
  }

  // The guest holds key in the room's slot, as the key writer leaves it, with its row.
  void giveKey(TRoom* room, int32_t pms_aa, int slot, int32_t key) {
    // Memory first, then the row: if the slot cannot be filled, the macro leaves the function and
    // no PMS_KEYS row is written.
    ASSERT_NO_FATAL_FAILURE(addGuestKey(room, pms_aa, slot, key));
    exec(QStringLiteral("insert into PMS_KEYS (PMS_AA, KEY1, FAC) values (?, ?, 0)"), {pms_aa, key});
  }
  // "PMS_AA|ROOM_AA" of every stored guest and "PMS_AA|KEY1" of every stored key.
  QStringList guestRows() {
    return rows(QStringLiteral("select PMS_AA || '|' || ROOM_AA as E from PMS_CUSTS order by PMS_AA"));
  }
  QStringList keyRows() {
    return rows(QStringLiteral("select PMS_AA || '|' || KEY1 as E from PMS_KEYS order by PMS_AA, KEY1"));
  }
  // Slots are numbered from 1 and a free one reads as 0. Get_Key_Id also reports a key that still
  // waits for its controller, so a room can show 111 here while its Slot(1).KEY is 0.
  static QList<int32_t> keysOf(const TRoom* room) {
    QList<int32_t> keys;
    for (int n = 1; n <= Key_Slot_Count; ++n) keys << Get_Key_Id(room, n);
    return keys;
  }
  // The debug lines of the moves (the module's own lines go to the same log).
  QStringList logged() const { return debug_log.fake.lines().filter(QStringLiteral("|0|FIAS_Socket: ")); }

  testkit::ScopedFakePmsInterfaces pms;
  testkit::ScopedFakeArrivalList arrivals;
};

TEST_F(GuestMoveFlowTest, AGuestLeavesASharedRoomWithHisKeysForAnEmptyReadyRoom) {
  Settings.DO_FC = true;
  TRoom* old_room = addRoom(101);
  TRoom* new_room = addRoom(102);
  checkIn(old_room, 501, "Adams");
  checkIn(old_room, 2, "Baker", true);
  // The moving guest gets slots 1 and 3 with the other guest's key between them. This shows that
  // the old room keeps its key in slot 2, while the new room packs the moved ones into slots 1 and
  // 2.
  giveKey(old_room, 501, 1, 111);
  giveKey(old_room, 2, 2, 222);
  giveKey(old_room, 501, 3, 333);
  // Drops what the check-ins and keys pushed, so the calls compared below come from the move
  // alone.
  push.fake.clear();
  const QString old_aa = QString::number(old_room->AA), new_aa = QString::number(new_room->AA);

  FIAS_GC_Guest_Move(501, false, old_room, QString(), Encode_Date(2027, 3, 8), true, new_room);

  // The other guest stays with his key and now names the room.
  EXPECT_TRUE(old_room->IS_RENTED);
  EXPECT_EQ(old_room->CUSTOMER_NAME, QStringLiteral("Baker"));
  EXPECT_EQ(First_PMS_Guest_AA(old_room), 2);
  EXPECT_EQ(keysOf(old_room), (QList<int32_t>{0, 222, 0, 0, 0, 0, 0}));
  // The moved guest's keys wait in the new room's first free slots.
  EXPECT_TRUE(new_room->IS_RENTED);
  EXPECT_EQ(new_room->CUSTOMER_NAME, QStringLiteral("Adams"));
  ASSERT_TRUE(Find_Room_PMS_Guest(501, new_room));
  // The guest's own key list has to travel with him as well as the slots, since the two are held
  // separately.
  EXPECT_EQ(*Find_Room_PMS_Guest(501, new_room)->KEYS, (QList<int32_t>{111, 333}));
  EXPECT_EQ(keysOf(new_room), (QList<int32_t>{111, 333, 0, 0, 0, 0, 0}));
  EXPECT_TRUE(new_room->HAS_PACKAGES);
  // Only the moved guest's row changes; every key row stays.
  EXPECT_EQ(guestRows(), QStringList({"2|" + old_aa, "501|" + new_aa}));
  EXPECT_EQ(keyRows(), QStringList({"2|222", "501|111", "501|333"}));
  // The first two events belong to the two check-ins and are skipped. The move adds code 63 for
  // the old room and then code 1 for the new one.
  EXPECT_EQ(events().mid(2), QStringList({old_aa + "|63|Adams", new_aa + "|1|Adams"}));
  EXPECT_EQ(push.fake.calls(),
            QStringList({"Send_PMS_Guest_Rec(501, 41)", "Send_PMS_Guest_Rec(501, 1)", "Send_PMS_Guest_Rec(501, 2)"}));
  EXPECT_EQ(pms.fake.calls(),
            QStringList{QStringLiteral("FC_Send_Guest_Move(%1, %2, 501)").arg(old_room->AA).arg(new_room->AA)});
  EXPECT_EQ(logged(), QStringList({Prefix + " GC[Guest-Move]: Customer erased from old room (101)",
                                   Prefix + " GC[Guest-Moved]: Adams #501 moved in (102) "}));
}

TEST_F(GuestMoveFlowTest, AGuestForADirtyRoomGoesOnItsArrivalListAndOnlyHisRowsGo) {
  TRoom* old_room = addRoom(101);
  TRoom* new_room = addRoom(102);
  // NEED_CLEAN is the one difference from the empty room of the test before, and it alone turns
  // the move into an arrival.
  new_room->NEED_CLEAN = true;
  checkIn(old_room, 501, "Adams");
  checkIn(old_room, 2, "Baker", true);  // guest 2: as many as the keys the moved guest holds
  giveKey(old_room, 501, 1, 111);
  giveKey(old_room, 501, 3, 333);
  giveKey(old_room, 2, 2, 222);

  FIAS_GC_Guest_Move(501, false, old_room, QStringLiteral("note"), Encode_Date(2027, 3, 8), true, new_room);

  // The moved guest holds 2 keys and the other guest is number 2. A delete that took the key count
  // for the guest number would remove the wrong rows, and these two checks would show it.
  EXPECT_EQ(guestRows(), QStringList{"2|" + QString::number(old_room->AA)});
  EXPECT_EQ(keyRows(), QStringList{"2|222"});
  EXPECT_EQ(arrivals.fake.calls().size(), 2);
  // The key numbers are handed to the arrival list because their PMS_KEYS rows are gone after the
  // move. The text is compared by its beginning, so what follows the key list is left open.
  EXPECT_TRUE(arrivals.fake.calls().last().startsWith(QLatin1String("Save_PMS_Cust_Keys(501, ") +
                                                    QString::number(new_room->AA) + QLatin1String(", [111 333]")));
  EXPECT_FALSE(new_room->IS_RENTED);
  EXPECT_EQ(keysOf(new_room), (QList<int32_t>{0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(First_PMS_Guest_AA(old_room), 2);
  EXPECT_EQ(Get_Key_Id(old_room, 2), 222);
}

TEST_F(GuestMoveFlowTest, AWholeRentalMovesFromATwinPairIntoAFamily) {
  Settings.DO_FC = true;
  TRoom* old_room = addRoom(101);
  TRoom* old_twin = addRoom(102);
  makeTwins(old_room, old_twin);
  TRoom* family = addRoom(900);
  family->IS_VIRTUAL = true;
  TRoom* first = addRoom(201);
  TRoom* second = addRoom(202);
  // The family link is set in both directions, members in the parent and parent in each member.
  // The parent owns the list but not the rooms in it.
  family->FAMILY_MEMBERS = std::make_unique<QList<TRoom*>>(QList<TRoom*>{first, second});
  first->FAMILY_PARENT = family;
  second->FAMILY_PARENT = family;
  checkIn(old_room, 501, "Adams");
  checkIn(old_room, 502, "Baker", true);
  giveKey(old_room, 501, 1, 111);
  giveKey(old_room, 502, 2, 222);
  // giveKey fills the slots of one room, so the twin's are set by hand. It gets no rows of its
  // own: a key has one PMS_KEYS row however many rooms of the pair carry it.
  old_twin->Slot(1).KEY = 111;
  old_twin->Slot(2).KEY = 222;
  push.fake.clear();
  const QString old_aa = QString::number(old_room->AA), family_aa = QString::number(family->AA);

  ASSERT_TRUE(Move_Rental_To_Room(old_room, family));

  for (TRoom* room : {old_room, old_twin}) {
    SCOPED_TRACE(room->ROOM_NAME);
    EXPECT_FALSE(room->IS_RENTED);
    EXPECT_TRUE(room->CUSTOMER_NAME.isEmpty());
    EXPECT_FALSE(room->PMS_GUESTS);
    EXPECT_EQ(keysOf(room), (QList<int32_t>{0, 0, 0, 0, 0, 0, 0}));
  }
  ASSERT_TRUE(family->PMS_GUESTS);
  QStringList names;
  // ROOM_AA inside each guest record must change to the family room too, not just the list that
  // holds the record.
  for (const auto& guest : family->PMS_GUESTS->Guests) names << guest->NAME + "@" + QString::number(guest->ROOM_AA);
  EXPECT_EQ(names, QStringList({"Adams@" + family_aa, "Baker@" + family_aa}));
  EXPECT_EQ(*Find_Room_PMS_Guest(501, family)->KEYS, QList<int32_t>{111});
  for (TRoom* room : {family, first, second}) {
    SCOPED_TRACE(room->ROOM_NAME);
    EXPECT_TRUE(room->IS_RENTED);
    EXPECT_EQ(room->CUSTOMER_NAME, QStringLiteral("Adams"));
    // Compares pointers: parent and members must share one list, not hold equal copies, so that a
    // later change of a guest is seen in all three.
    EXPECT_EQ(room->PMS_GUESTS, family->PMS_GUESTS);
    EXPECT_EQ(keysOf(room), (QList<int32_t>{111, 222, 0, 0, 0, 0, 0}));
  }
  // The family room holds the keys themselves, its members wait for their controllers.
  EXPECT_EQ(family->Slot(1).KEY, 111);
  EXPECT_TRUE(family->Slot(1).PACKAGE.isEmpty());
  // Zero here although keysOf gave 111 for the same slot: the key is on its way to this member's
  // controller and not yet recorded as held.
  EXPECT_EQ(first->Slot(1).KEY, 0);
  EXPECT_EQ(guestRows(), QStringList({"501|" + family_aa, "502|" + family_aa}));
  EXPECT_EQ(keyRows(), QStringList({"501|111", "502|222"}));
  // After the two check-in events a whole rental adds one arrival and one departure, under the
  // first guest's name. The twin and the family members get no events of their own.
  EXPECT_EQ(events().mid(2), QStringList({family_aa + "|1|Adams", old_aa + "|2|Adams"}));
  EXPECT_EQ(push.fake.calls().mid(push.fake.calls().size() - 2),
            QStringList({"Send_PMS_Guest_Rec(501, 2)", "Send_PMS_Guest_Rec(502, 2)"}));
  // The last argument is 0 for a whole rental, where the move of a single guest passes his number,
  // 501 in the first test.
  EXPECT_EQ(pms.fake.calls(), QStringList{QStringLiteral("FC_Send_Guest_Move(%1, %2, 0)").arg(old_aa, family_aa)});

  // Nothing to move: the old room is vacant now.
  EXPECT_FALSE(Move_Rental_To_Room(old_room, old_twin));
}

TEST_F(GuestMoveFlowTest, TheRoomLoadBringsBackTheGuestsWithTheirKeysInSharedLists) {
  TRoom* room = addRoom(101);
  TRoom* twin = addRoom(102);
  makeTwins(room, twin);
  TRoom* family = addRoom(900);
  family->IS_VIRTUAL = true;
  TRoom* member = addRoom(201);
  TRoom* vacant = addRoom(301);
  // Saved as let under an outdated name, so the load has something to replace. The room 301 is
  // left vacant on purpose.
  for (TRoom* each : {room, twin, family, member}) {
    each->IS_RENTED = true;
    each->CUSTOMER_NAME = QStringLiteral("Old name");
    module->Save_Room(each);
  }
  // The membership is stored as a row and no live pointers are set, so the family found after the
  // load was built from the database.
  module->Save_Family_Member(family->AA, member->AA);
  const auto guest = [&](int32_t pms_aa, const char* name, const TRoom* in) {
    exec(QStringLiteral("insert into PMS_CUSTS (PMS_AA, NAME, ROOM_AA, HMERA_RENTED, HMERA_TO_FREE, SHARE_GAA) "
                        "values (?, ?, ?, ?, ?, 0)"),
         {pms_aa, QString::fromUtf8(name), in->AA, FbValue::timestamp(Encode_Date(2027, 3, 5) + Encode_Time(12, 0, 0)),
          FbValue::timestamp(Encode_Date(2027, 3, 8) + Encode_Time(11, 0, 0))});
  };
  guest(501, "Adams", room);
  // Baker is stored under the twin, Adams under the first room. The load has to bring both into
  // the one list of the pair.
  guest(502, "Baker", twin);
  guest(601, "Papas", family);
  guest(701, "Gone", vacant);
  for (auto [pms_aa, key] : {std::pair{501, 111}, std::pair{501, 112}, std::pair{601, 600}, std::pair{701, 700}})
    exec(QStringLiteral("insert into PMS_KEYS (PMS_AA, KEY1, FAC) values (?, ?, 0)"), {pms_aa, key});
  // The numbers are copied now because the room pointers must not be used once the global lists
  // are reset.
  const int32_t room_aa = room->AA, twin_aa = twin->AA, family_aa = family->AA, member_aa = member->AA,
                vacant_aa = vacant->AA;

  Reset_Global_Lists();
  ASSERT_TRUE(module->Load_Rooms()) << readErrorLog().toStdString();

  TRoom* loaded = Get_Room_By_AA(room_aa);
  TRoom* loaded_twin = Get_Room_By_AA(twin_aa);
  ASSERT_TRUE(loaded && loaded_twin && loaded->PMS_GUESTS);
  EXPECT_EQ(loaded_twin->PMS_GUESTS, loaded->PMS_GUESTS);
  QStringList names;
  for (const auto& g : loaded->PMS_GUESTS->Guests) names << g->NAME;
  EXPECT_EQ(names, QStringList({"Adams", "Baker"}));
  EXPECT_EQ(*Find_Room_PMS_Guest(501, loaded)->KEYS, (QList<int32_t>{111, 112}));
  // A guest without key rows has no list at all, so code that reads KEYS must test it for null
  // first.
  EXPECT_FALSE(Find_Room_PMS_Guest(502, loaded)->KEYS);
  // The only guest gave the rooms his name and dates.
  for (TRoom* each : {loaded, loaded_twin}) {
    EXPECT_EQ(each->CUSTOMER_NAME, QStringLiteral("Adams"));
    EXPECT_DOUBLE_EQ(each->HMERA_TO_FREE, Encode_Date(2027, 3, 8) + Encode_Time(11, 0, 0));
  }
  TRoom* loaded_family = Get_Room_By_AA(family_aa);
  ASSERT_TRUE(loaded_family->PMS_GUESTS);
  EXPECT_EQ(Get_Room_By_AA(member_aa)->PMS_GUESTS, loaded_family->PMS_GUESTS);
  EXPECT_EQ(Get_Room_By_AA(member_aa)->CUSTOMER_NAME, QStringLiteral("Papas"));
  EXPECT_EQ(*Find_Room_PMS_Guest(601, loaded_family)->KEYS, QList<int32_t>{600});
  // A row of a room that is not let stays out.
  EXPECT_FALSE(Get_Room_By_AA(vacant_aa)->PMS_GUESTS);
  // Guest 701 has a guest row and a key row, but a search over all rooms must not find him, as his
  // room is vacant.
  EXPECT_EQ(Find_Room_Of_PMS_Guest(701, nullptr), nullptr);
}

}  // namespace
}  // namespace zento::test
