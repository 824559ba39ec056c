/*
 * Checks the global room lists: look-ups by AA, number, key and address, the links between
 * records, and the freeing of it all. The address look-ups go through an index that must follow
 * appends, removals, reordering and address changes; a plain walk over the list serves as the
 * reference, and a build counter shows when the index was made anew. Records added to Rooms_List
 * belong to it, so a test that takes one out must also destroy it. The fixture empties the global
 * lists around each test.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <new>
#include <random>

#include "core/keys/fac_flags.h"
#include "core/guests/pms_guests.h"
#include "core/rooms/room_list.h"
#include "core/rooms/room_notices.h"
#include "core/rooms/room_state.h"
#include "core/guests/staff.h"
#include "core/notices/wake_up.h"
#include "core/tests/room_fixture.h"
#include "platform/date_time.h"

namespace zento {
namespace {

using RoomLists = RoomListsFixture;

TEST_F(RoomLists, BinarySearchGivesTheIndexOrTheInsertionPoint) {
  int index = -1;
  EXPECT_FALSE(Find_Room_Index_By_AA(25, index));
  // In an empty list the insertion point is 0.
  EXPECT_EQ(index, 0);

  TRoom* r20 = nullptr;
  for (int aa : {10, 20, 30}) {
    TRoom* r = Add_Room(aa);
    if (aa == 20) r20 = r;
  }
  struct Case {
    int32_t aa;
    bool found;
    int index;
  };
  // A miss gives the place where the record would keep the list in order: 25 goes to index 2,
  // between 20 and 30, and 35 to index 3, the end.
  for (const Case& c : {Case{5, false, 0}, Case{10, true, 0}, Case{20, true, 1},
                        Case{25, false, 2}, Case{30, true, 2}, Case{35, false, 3}}) {
    SCOPED_TRACE(c.aa);
    EXPECT_EQ(Find_Room_Index_By_AA(c.aa, index), c.found);
    EXPECT_EQ(index, c.index);
  }
  EXPECT_EQ(Get_Room_By_AA(20), r20);
  EXPECT_EQ(Get_Room_By_AA(25), nullptr);
  // Unlike the search above, this look-up reports a miss as -1 and not as an insertion point.
  EXPECT_EQ(Find_Room_By_AA_Idx(25, index), nullptr);
  EXPECT_EQ(index, -1);
}

// A window message names its room by AA; the handler's look-up finds the listed record
// of that AA, whatever lies at the address the sender had.
TEST_F(RoomLists, APostedRoomIsTheListedRecordOfItsAA) {
  TRoom* room = Add_Room(10, 101);
  TRoom* device = Add_Room(20, 0, XPORT_AUTOMATION);
  EXPECT_EQ(Room_Message_Param(nullptr), 0u);
  EXPECT_EQ(Room_Message_Param(room), 10u);
  EXPECT_EQ(Posted_Room(0), nullptr);
  EXPECT_EQ(Posted_Room(Room_Message_Param(room)), room);
  EXPECT_EQ(Posted_Room(Room_Message_Param(device)), device);
  EXPECT_EQ(Posted_Room(15), nullptr) << "no record of that AA";
  // Where uintptr_t has 64 bits this is 2^32 + 10. Cut to 32 bits it would be 10, the AA of a
  // listed room, so the value must be checked before it is narrowed.
  EXPECT_EQ(Posted_Room(uintptr_t{UINT32_MAX} + 11), nullptr) << "no AA at all";

  // Deleted while its message waited; then another record made at its very address.
  void* storage = ::operator new(sizeof(TRoom), std::align_val_t{alignof(TRoom)});
  // Built in storage the test holds itself, so that a second record can be placed at exactly the
  // same address; two ordinary allocations would not guarantee that.
  TRoom* gone = new (storage) TRoom;
  gone->AA = 30;
  Rooms_List.Add(gone);
  const uintptr_t waiting = Room_Message_Param(gone);
  EXPECT_EQ(Posted_Room(waiting), gone);
  Rooms_List.Remove(gone);
  // Only the destructor runs, because the storage is used again below. The record has left the
  // list first, so no look-up can reach it.
  gone->~TRoom();
  EXPECT_EQ(Posted_Room(waiting), nullptr);
  TRoom* reused = new (storage) TRoom;
  // The AA differs from the 30 in the waiting message. A message carrying the address would now
  // hit this record.
  reused->AA = 40;
  Rooms_List.Add(reused);
  EXPECT_EQ(Posted_Room(waiting), nullptr) << "the record at the old address is another room";
  EXPECT_EQ(Posted_Room(Room_Message_Param(reused)), reused);
  // It must leave the list before the test ends: the tear-down frees the listed records, and this
  // one's storage is released by hand.
  Rooms_List.Remove(reused);
  reused->~TRoom();
  ::operator delete(storage, std::align_val_t{alignof(TRoom)});
}

TEST_F(RoomLists, LinearLookUpsTakeTheFirstMatchInListOrder) {
  TRoom* r101 = Add_Room(1, 101);
  TRoom* r101a = Add_Room(2, 101, XPORT_ROOM, 'A');
  TRoom* auto101 = Add_Room(3, 101, XPORT_AUTOMATION);
  TRoom* r102 = Add_Room(4, 102);
  const TRoomList& l = Rooms_List;
  int index = -2;

  EXPECT_EQ(l.Find_By_AA(3, Any_Kind), auto101);
  EXPECT_EQ(l.Find_By_AA(3, XPORT_ROOM), nullptr);
  EXPECT_EQ(l.Find_By_AA_Idx(4, XPORT_ROOM, index), r102);
  EXPECT_EQ(index, 3);

  EXPECT_EQ(l.Find_By_Number_Except_AA(101, 0, 0), r101);
  // Leaving out AA 1 skips r101, and 101A has another letter, so the automation record is next.
  // This look-up does not compare kinds.
  EXPECT_EQ(l.Find_By_Number_Except_AA(101, 0, 1), auto101);
  EXPECT_EQ(l.Find_By_Number_Except_AA(101, 'A', 0), r101a);
  EXPECT_EQ(l.Find_By_Number_Except_AA(101, 'A', 2), nullptr);
  // The same exclusion by record pointer; null leaves out nothing.
  EXPECT_EQ(l.Find_By_Number_Except(101, 0, r101), auto101);
  EXPECT_EQ(l.Find_By_Number_Except(102, 0, nullptr), r102);

  // the kind must be the record's own: -1 is no wildcard here
  EXPECT_EQ(l.Find_By_Number_Kind_Idx(101, 0, XPORT_AUTOMATION, index), auto101);
  EXPECT_EQ(index, 2);
  EXPECT_EQ(l.Find_By_Number_Kind(101, 0, Any_Kind), nullptr);
  EXPECT_EQ(l.Find_By_Number_Kind_Idx(103, 0, XPORT_ROOM, index), nullptr);
  EXPECT_EQ(index, -1);
}

TEST_F(RoomLists, KeyLookUpFindsTheOwnerOrItsLetFamilyRoom) {
  TRoom* owner = Add_Room(1, 101);
  TRoom* sharer = Add_Room(2, 102);
  TRoom* encoder = Add_Room(3, 0, XPORT_QUARLEN);
  TRoom* family = Add_Room(4, 101102);
  owner->Slot(3).KEY = 555;
  sharer->Slot(1).KEY = 555;
  // The sharer holds the same number but is passed over, because only a slot marked OWNER counts.
  sharer->Slot(1).OWNER = false;  // borrowed: the key is the owner's
  sharer->Slot(2).KEY = 556;
  encoder->Slot(1).KEY = 777;
  const TRoomList& l = Rooms_List;
  int index = -2;

  EXPECT_EQ(l.Find_By_Key_Idx(555, XPORT_ROOM, index), owner);
  EXPECT_EQ(index, 0);
  EXPECT_EQ(l.Find_By_Key(556, XPORT_ROOM), sharer);
  EXPECT_EQ(l.Find_By_Key(777, XPORT_ROOM), nullptr);
  EXPECT_EQ(l.Find_By_Key(777, XPORT_QUARLEN), encoder);
  // The kind must match exactly here too, so Any_Kind finds nothing, although it is a wildcard in
  // the address look-ups.
  EXPECT_EQ(l.Find_By_Key(777, Any_Kind), nullptr);
  // Empty slots hold key 0, so a search for 0 must find nothing instead of the first room with a
  // free slot.
  EXPECT_EQ(l.Find_By_Key_Idx(0, XPORT_ROOM, index), nullptr);
  EXPECT_EQ(index, -1);
  EXPECT_EQ(l.Find_By_Key(-555, XPORT_ROOM), nullptr);

  owner->FAMILY_PARENT = family;
  EXPECT_EQ(l.Find_By_Key(555, XPORT_ROOM), owner);  // the family room is not let
  family->IS_RENTED = true;
  EXPECT_EQ(l.Find_By_Key_Idx(555, XPORT_ROOM, index), family);
  // The family room is returned, but the index is still that of the owner whose slot matched: 0,
  // not the family room's own 3.
  EXPECT_EQ(index, 0);
}

// The first match in list order, as a walk over the list gives it.
TRoom* Scan_IP(const TRoomList& list, uint32_t ip, int kind, int& index) {
  const QList<TRoom*>& rooms = list.RawList();
  for (index = 0; index < rooms.size(); ++index) {
    if (rooms[index]->IP() == ip && (kind == Any_Kind || rooms[index]->XPORT_TYPE == kind))
      return rooms[index];
  }
  index = -1;
  return nullptr;
}

// Both halves of the MAC must match. As in the look-ups under test, a miss gives null and index
// -1.
TRoom* Scan_MAC(const TRoomList& list, uint32_t lo, uint32_t hi, int kind, int& index) {
  const QList<TRoom*>& rooms = list.RawList();
  for (index = 0; index < rooms.size(); ++index) {
    const TRoom* r = rooms[index];
    if (r->MAC_Low() == lo && r->MAC_High() == hi && (kind == Any_Kind || r->XPORT_TYPE == kind))
      return rooms[index];
  }
  index = -1;
  return nullptr;
}

void Expect_Index_Agrees_With_Scan(const TRoomList& list, int round) {
  // The values cover the 12 addresses that the tests hand out, so hits, duplicates and misses all
  // occur.
  for (uint32_t value = 0; value < 12; ++value) {
    for (int kind : {Any_Kind, 0, 1, 2, 5}) {
      SCOPED_TRACE(testing::Message() << "round " << round << " value " << value << " kind " << kind);
      const uint32_t ip = 0x0A000000u + value;
      // The walk gives -1 or more, so the first look-up cannot pass by leaving its index unset at
      // -2.
      int got_index = -2, want_index = -2;
      EXPECT_EQ(list.Find_By_IP_Idx(ip, kind, got_index), Scan_IP(list, ip, kind, want_index));
      EXPECT_EQ(got_index, want_index);
      EXPECT_EQ(list.Find_By_MAC_Idx(value, value % 3, kind, got_index),
                Scan_MAC(list, value, value % 3, kind, want_index));
      EXPECT_EQ(got_index, want_index);
    }
  }
}

TEST_F(RoomLists, AddressIndexAgreesWithAWalkAfterEveryKindOfChange) {
  // A fixed seed gives the same changes on each run, so a failing round can be repeated.
  std::mt19937 random(7);
  auto pick = [&](int n) { return static_cast<int>(random() % n); };
  auto scramble = [&](TRoom* r) {
    const uint32_t v = pick(12);
    // With 40 records and 12 IPs some must share one. The index then has to give the first in list
    // order, not just some match.
    r->Set_IP(0x0A000000u + v);
    r->Set_MAC(pick(12), pick(3));
  };
  for (int aa = 1; aa <= 40; ++aa) scramble(Add_Room(aa, 100 + aa, static_cast<int16_t>(pick(3))));
  Expect_Index_Agrees_With_Scan(Rooms_List, 0);

  for (int round = 1; round <= 6; ++round) {
    const QList<TRoom*>& rooms = Rooms_List.RawList();
    // Rounds 1 and 4 replace a record, 2 and 5 sort, 3 and 6 change addresses, so each kind of
    // change occurs twice and also follows the others.
    switch (round % 3) {
      case 0:  // addresses change under the index
        for (int i = 0; i < 10; ++i) scramble(rooms[pick(rooms.size())]);
        break;
      case 1: {  // records come and go
        TRoom* gone = rooms[pick(rooms.size())];
        // Taken out of the list before it is deleted, since the next look-up reads the listed
        // records.
        Rooms_List.Remove(gone);
        delete gone;
        TRoom* added = New_Room_Rec();
        added->AA = 100 + round;
        scramble(added);
        // A random position shifts the records behind it, so the positions kept in the index go
        // stale.
        Rooms_List.Insert(pick(rooms.size() + 1), added);
        break;
      }
      default:  // the order changes
        // A positive result puts b first, which turns the list to descending AA.
        Rooms_List.sort([](const TRoom* a, const TRoom* b) { return b->AA - a->AA; });
        // Changes a kind without any address change, which the index must not need to be told.
        rooms[0]->XPORT_TYPE = XPORT_ACCESS1;  // kinds are compared on the record
        break;
    }
    Expect_Index_Agrees_With_Scan(Rooms_List, round);
  }
}

// Address changes between look-ups: a few (the index checks the changed records), more
// changed records than it checks one by one, more changes than are kept; records of no
// list change among them.
TEST_F(RoomLists, AddressIndexFollowsAddressChangesOfEveryCount) {
  struct Case {
    int rooms;
    int changes_between_checks;
    int checks;
  };
  for (const Case& c : {Case{40, 1, 30}, Case{40, 25, 6}, Case{400, 1, 300}, Case{400, 300, 3},
                        Case{40, 1500, 3}}) {
    SCOPED_TRACE(testing::Message() << c.rooms << " rooms, " << c.changes_between_checks
                                    << " changes between checks");
    // Each case starts from an empty list within one test. The records are deleted first and the
    // pointers dropped by the Clear() that follows, with no look-up in between.
    for (TRoom* r : Rooms_List.RawList()) delete r;
    Rooms_List.Clear();
    // Belongs to no list. Its address changes are mixed in with the others and must neither be
    // found nor disturb the index.
    TRoom outside;
    std::mt19937 random(c.rooms + c.changes_between_checks);
    auto pick = [&](int n) { return static_cast<int>(random() % n); };
    auto scramble = [&](TRoom* r) {
      r->Set_IP(0x0A000000u + pick(12));
      r->Set_MAC(pick(12), pick(3));
    };
    for (int aa = 1; aa <= c.rooms; ++aa)
      scramble(Add_Room(aa, 100 + aa, static_cast<int16_t>(pick(3))));
    Expect_Index_Agrees_With_Scan(Rooms_List, 0);
    // Runs on across the checks, so changes move through the whole list: with 40 rooms and 25
    // changes, the first check follows changes to records 0 to 24, the second to 25 to 39 and then
    // 0 to 9.
    int next = 0;
    for (int check = 1; check <= c.checks; ++check) {
      const QList<TRoom*>& rooms = Rooms_List.RawList();
      for (int i = 0; i < c.changes_between_checks; ++i) {
        scramble(rooms[next++ % rooms.size()]);
        // Also true for i = 0, so even the cases with a single change per check include one of the
        // outside record.
        if (i % 7 == 0) scramble(&outside);
      }
      Expect_Index_Agrees_With_Scan(Rooms_List, check);
    }
  }
}

TEST_F(RoomLists, MacDeviceIsFoundOrMadeAndTakesTheAddress) {
  TRoom* made = Get_MAC_Device(0x0A000005, 0x33445566, 0x0011);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(New_Devices_List.RawList(), QList<TRoom*>{made});
  EXPECT_EQ(made->MAC_Low(), 0x33445566u);
  EXPECT_EQ(made->MAC_High(), 0x0011u);
  EXPECT_EQ(made->IP(), 0x0A000005u);

  // The same MAC with another IP gives the record made before, which takes the new IP; no second
  // record is added.
  EXPECT_EQ(Get_MAC_Device(0x0A000009, 0x33445566, 0x0011), made);
  EXPECT_EQ(made->IP(), 0x0A000009u);
  EXPECT_EQ(New_Devices_List.Count(), 1);

  // Once the record has another kind, the same MAC no longer finds it and a new record is made
  // beside it.
  made->XPORT_TYPE = XPORT_PARKING;  // only records of kind 0 are matched
  TRoom* other = Get_MAC_Device(0x0A000009, 0x33445566, 0x0011);
  EXPECT_NE(other, made);
  EXPECT_EQ(New_Devices_List.Count(), 2);
}

// A list that grows one record at a time (the newly found devices) keeps its index:
// appended records join it, between address changes of the records already there, and
// only a change that moves records builds it again.
TEST_F(RoomLists, AppendedRecordsJoinTheAddressIndexWithoutABuild) {
  std::mt19937 random(11);
  auto pick = [&](int n) { return static_cast<int>(random() % n); };
  auto scramble = [&](TRoom* r) {
    r->Set_IP(0x0A000000u + pick(12));
    r->Set_MAC(pick(12), pick(3));
  };
  for (int aa = 1; aa <= 5; ++aa) scramble(Add_Room(aa, 100 + aa, static_cast<int16_t>(pick(3))));
  Expect_Index_Agrees_With_Scan(Rooms_List, 0);
  // Read after the first look-ups, which have built the index. From here on only a further build
  // raises the count.
  const uint64_t builds = Rooms_List.Address_Index_Builds();
  for (int round = 1; round <= 60; ++round) {
    // The record is appended first and gets its addresses afterwards, so the index has to take in
    // an append and a change of the same record.
    scramble(Add_Room(100 + round, 200 + round, static_cast<int16_t>(pick(3))));
    if (round % 4 == 0) Add_Room(300 + round);  // no look-up before the next append
    if (round % 5 == 0) scramble(Rooms_List.RawList()[pick(Rooms_List.Count())]);
    Expect_Index_Agrees_With_Scan(Rooms_List, round);
  }
  EXPECT_EQ(Rooms_List.Address_Index_Builds(), builds);

  TRoom* gone = Rooms_List.RawList()[3];
  // Removing position 3 moves the records behind it down by one. The many look-ups that follow
  // share a single new build.
  Rooms_List.Remove(gone);
  delete gone;
  Expect_Index_Agrees_With_Scan(Rooms_List, 61);
  EXPECT_EQ(Rooms_List.Address_Index_Builds(), builds + 1);
}

TEST_F(RoomLists, NewDevicesStopAtTheLimitAndTheFirstFoundStay) {
  // Gives each n its own MAC, so every call in the loop below has to make a new record.
  auto mac_low = [](int n) { return 0x10000000u + static_cast<uint32_t>(n); };
  // The counter is compared by difference, so builds from before this test don't matter.
  const uint64_t builds = New_Devices_List.Address_Index_Builds();
  for (int n = 0; n < New_Devices_Limit; ++n) ASSERT_NE(Get_MAC_Device(0x0A000001, mac_low(n), 0x0200), nullptr) << n;
  EXPECT_EQ(New_Devices_List.Count(), New_Devices_Limit);
  // One more MAC finds no room; the listed ones are found and take their new address.
  EXPECT_EQ(Get_MAC_Device(0x0A000002, mac_low(New_Devices_Limit), 0x0200), nullptr);
  EXPECT_EQ(New_Devices_List.Count(), New_Devices_Limit);
  // A full list refuses only unknown MACs. The very first device is still found, which also shows
  // that no old record was pushed out to make room.
  TRoom* first = Get_MAC_Device(0x0A000003, mac_low(0), 0x0200);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, New_Devices_List.RawList().first());
  EXPECT_EQ(first->IP(), 0x0A000003u);
  EXPECT_EQ(Get_MAC_Device(0x0A000004, mac_low(New_Devices_Limit - 1), 0x0200), New_Devices_List.RawList().last());
  // Every look-up went through the one index built at the first.
  EXPECT_EQ(New_Devices_List.Address_Index_Builds(), builds + 1);
}

TEST_F(RoomLists, TwinsAreLinkedBothWaysAndAMissingTwinIsForgotten) {
  TRoom* a = Add_Room(1, 101);
  TRoom* b = Add_Room(2, 102);
  TRoom* lonely = Add_Room(3, 103);
  TRoom* self = Add_Room(4, 104);
  TRoom* unflagged = Add_Room(5, 105);
  // This flag marks a record as a twin room. Record b does not carry it and is still linked, from
  // the side of a.
  for (TRoom* r : {a, lonely, self}) Set_FAC_Flag(r->FAC1(), 5, true);
  a->TWIN_AA = 2;
  lonely->TWIN_AA = 99;
  self->TWIN_AA = 4;
  unflagged->TWIN_AA = 1;
  a->PMS_GUESTS = std::make_shared<TPMS_Guest_List>();

  Link_Twin_Rooms();

  EXPECT_EQ(a->TWIN, b);
  EXPECT_EQ(b->TWIN, a);
  // Both twins point to the same guest list, not to copies, so a change through one is seen
  // through the other.
  EXPECT_EQ(b->PMS_GUESTS, a->PMS_GUESTS);
  EXPECT_TRUE(Is_Twin_Room(a));
  // No record has AA 99, so the number is reset to 0 and no dangling reference stays behind.
  EXPECT_EQ(lonely->TWIN_AA, 0);
  EXPECT_EQ(lonely->TWIN, nullptr);
  EXPECT_EQ(self->TWIN_AA, 0);  // a room is never its own twin
  EXPECT_EQ(self->TWIN, nullptr);
  EXPECT_EQ(unflagged->TWIN_AA, 1);  // not marked as a twin room: not linked
  EXPECT_EQ(unflagged->TWIN, nullptr);
}

TEST_F(RoomLists, RoomsOfPairHoldTheRecordsThatExist) {
  TRoom* a = Add_Room(1);
  TRoom* b = Add_Room(2);
  // The result follows the order of the arguments, not that of the list: AA 2 comes first.
  auto both = Rooms_Of_Pair(2, 1);
  ASSERT_TRUE(both);
  EXPECT_EQ(*both, (QList<TRoom*>{b, a}));
  auto one = Rooms_Of_Pair(99, 1);
  ASSERT_TRUE(one);
  EXPECT_EQ(*one, QList<TRoom*>{a});
  // Naming one room twice gives it once, so a caller that walks the result handles it a single
  // time.
  auto same = Rooms_Of_Pair(1, 1);
  ASSERT_TRUE(same);
  EXPECT_EQ(*same, QList<TRoom*>{a});
  // With neither record present there is no list at all, so callers must test the result before
  // using it.
  EXPECT_FALSE(Rooms_Of_Pair(98, 99));
}

TEST_F(RoomLists, GridRowsAreFoundByGuestNameAndNumber) {
  TRoom* device = Add_Room(1, 7, XPORT_SHOP);
  TRoom* smithson = Add_Room(2, 101);
  TRoom* jones = Add_Room(3, 102);
  device->CUSTOMER_NAME = "SMITH";
  smithson->CUSTOMER_NAME = "smithson";
  jones->CUSTOMER_NAME = "Jones";
  for (TRoom* r : {device, smithson, jones}) Grid_Rooms_List.Add(r);

  // The name is matched from its start and without regard to case. Row 0 holds "SMITH" but is a
  // shop, so the answer is row 1.
  EXPECT_EQ(Find_Grid_Row_By_Customer("SMI"), 1);  // the shop is no room
  EXPECT_EQ(Find_Grid_Row_By_Customer("jon"), 2);
  EXPECT_EQ(Find_Grid_Row_By_Customer("ones"), -1);
  // The search by number does take the shop, unlike the search by name.
  EXPECT_EQ(Find_Grid_Row_By_Number(7), 0);
  EXPECT_EQ(Find_Grid_Row_By_Number(102), 2);
  EXPECT_EQ(Find_Grid_Row_By_Number(103), -1);
}

TEST_F(RoomLists, DeviceKeysAreClearedOnlyForDevices) {
  TRoom* room = Add_Room(1, 101);
  TRoom* door = Add_Room(2, 0, XPORT_MAIN_DOOR);
  for (TRoom* r : {room, door}) {
    // The values set here differ from those of a cleared slot, so each field checked below proves
    // that it was reset.
    r->Slot(2).KEY = 42;
    r->Slot(2).OWNER = false;
    r->Slot(2).LOCAL = true;
    r->Slot(2).SHARE_LIST = std::make_shared<QList<int32_t>>(QList<int32_t>{1, 2});
    r->Slot(2).PACKAGE = QByteArray(20, 'x');
    r->Slot(2).PKG_LOCAL = true;
    r->HAS_PACKAGES = true;
    r->TWIN_AA = 9;
  }
  Clear_Device_Keys(room);
  Clear_Device_Keys(door);
  Clear_Device_Keys(nullptr);

  EXPECT_EQ(room->Slot(2).KEY, 42);
  EXPECT_TRUE(room->HAS_PACKAGES);
  const TKeySlot& s = door->Slot(2);
  EXPECT_EQ(s.KEY, 0);
  // Cleared means OWNER is true: a slot without a key counts as the record's own, not as borrowed.
  EXPECT_TRUE(s.OWNER);
  EXPECT_FALSE(s.LOCAL);
  EXPECT_FALSE(s.SHARE_LIST);
  EXPECT_TRUE(s.PACKAGE.isEmpty());
  EXPECT_FALSE(s.PKG_LOCAL);
  EXPECT_FALSE(door->HAS_PACKAGES);
  EXPECT_EQ(door->TWIN_AA, 0);
}

TEST_F(RoomLists, NewRecordStartsItsBalconyWatchAtTheTickCountNow) {
  Set_Test_Tick_Count(123456);
  // The record is in no list, so the test owns it and the smart pointer frees it.
  std::unique_ptr<TRoom> room(New_Room_Rec());
  // The clock is put back before the checks; the tick was already stored when the record was made.
  Reset_Test_Clock();
  EXPECT_EQ(room->Live_Snapshot().BALCONY_WATCH_TICK, 123456u);
  EXPECT_EQ(room->AA, -1);
  EXPECT_EQ(room->CLEAN_ROOM_STATUS, 6);
}

// Freeing the lists frees each record once, also one that sits in two lists, clears the
// allowed numbers of the staff, and leaves the other numbers allowed.
TEST_F(RoomLists, FreeingTheListsFreesEveryRecordOnce) {
  TRoom* a = Add_Room(1, 101);
  TRoom* b = Add_Room(2, 102);
  TRoom* device = Add_Room(3, 0, XPORT_PARKING);
  // The twin link makes the two records point at each other, so freeing has to cope with
  // references in both directions.
  Set_FAC_Flag(a->FAC1(), 5, true);
  a->TWIN_AA = 2;
  Link_Twin_Rooms();
  Devices_List.Add(device);
  Grid_Rooms_List.Add(a);
  In_House_List.append(b);
  New_Devices_List.Add(device);  // saved meanwhile: Rooms_List owns it
  // Makes a record that only New_Devices_List holds. It has to be freed from there, while the
  // device above must not be freed a second time.
  Get_MAC_Device(1, 2, 3);
  TWake_Up_Rec* call = New_Wake_Up_Rec();
  // Call and room refer to each other, another pair whose two sides are both freed.
  call->ROOM = a;
  a->WAKE_UP = call;
  Wake_Up_List.append(call);
  // 5 and 999 are checked below. For 1000 and -1 no entry is looked at; the freeing only has to
  // get through them.
  for (int aa : {5, 999, 1000, -1}) {
    TStaffRec* staff = New_Staff_Rec();
    staff->AA = aa;
    staff->NET_ROOMS = std::make_unique<QList<int32_t>>(QList<int32_t>{1});
    Staff_List.Add(staff);
  }

  // Called here and once more by the fixture's tear-down, so it must also work on lists that are
  // already empty.
  Free_Global_Lists();

  EXPECT_TRUE(Rooms_List.IsEmpty());
  EXPECT_TRUE(New_Devices_List.IsEmpty());
  EXPECT_TRUE(Devices_List.IsEmpty());
  EXPECT_TRUE(Grid_Rooms_List.IsEmpty());
  EXPECT_TRUE(In_House_List.isEmpty());
  EXPECT_TRUE(Wake_Up_List.isEmpty());
  EXPECT_TRUE(Staff_List.IsEmpty());
  EXPECT_FALSE(Allowed_Numbers[5]);
  EXPECT_FALSE(Allowed_Numbers[999]);
  EXPECT_TRUE(Allowed_Numbers[6]);
  // 1 stands in the NET_ROOMS of each staff record but is nobody's AA, so it stays allowed.
  EXPECT_TRUE(Allowed_Numbers[1]);
}

}  // namespace
}  // namespace zento
