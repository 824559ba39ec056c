/*
 * Checks the comparison functions behind the sorted lists of rooms, devices and staff. Some tests
 * look at single comparisons, others sort a whole TMyThreadList and compare the resulting order.
 * The inputs are chosen so that each later key, such as AA after an equal number, has to decide at
 * least once.
 */
#include <gtest/gtest.h>

#include "core/rooms/my_thread_list.h"
#include "core/rooms/sort_orders.h"

namespace zento {
namespace {

// Owns the records of one test. The vector may move its unique_ptrs as it grows, but the rooms
// themselves stay put, so pointers from Make remain valid.
struct Rooms {
  std::vector<std::unique_ptr<TRoom>> owned;
  TRoom* Make(int32_t aa, int32_t number) {
    owned.push_back(std::make_unique<TRoom>());
    TRoom* r = owned.back().get();
    r->AA = aa;
    r->ROOM_NAME = number;
    return r;
  }
};

// Takes the items by value, so the caller's list keeps its order and can be sorted again by
// another rule. The result is returned by value too and outlives the local list.
template <class T, class Compare>
QList<T*> Sorted(QList<T*> items, Compare compare) {
  TMyThreadList<T> list;
  for (T* item : items) list.Add(item);
  list.sort(compare);
  return list.RawList();
}

int Sign(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

// By number alone the family, keyed 201, would follow its members 101 and 102, so the family rule
// must come before the number. Both argument orders are checked, because a sort needs them to be
// opposite.
TEST(RoomOrders, ByTitlePutsAFamilyRoomBeforeItsMembers) {
  Rooms rooms;
  TRoom* family = rooms.Make(1, 201202);  // keyed by the first half of its number: 0201
  TRoom* m101 = rooms.Make(2, 101);
  TRoom* m102 = rooms.Make(3, 102);
  TRoom* r300 = rooms.Make(4, 300);
  TRoom* r7 = rooms.Make(5, 7);
  family->FAMILY_MEMBERS = std::make_unique<QList<TRoom*>>(QList<TRoom*>{m101, m102});
  m101->FAMILY_PARENT = family;
  m102->FAMILY_PARENT = family;

  EXPECT_EQ(Compare_Rooms_By_Title(family, m101), -1);
  EXPECT_EQ(Compare_Rooms_By_Title(m102, family), 1);
  EXPECT_EQ(Compare_Rooms_By_Title(family, family), 0);
  EXPECT_EQ(Sorted<TRoom>({r300, m102, r7, family, m101}, Compare_Rooms_By_Title),
            (QList<TRoom*>{r7, family, m101, m102, r300}));
}

// Both rooms are 101, so AA 3 goes before AA 5 even though that room carries a letter.
TEST(RoomOrders, ByTitleFallsBackToAAOnEqualNumbers) {
  Rooms rooms;
  TRoom* a = rooms.Make(5, 101);
  TRoom* b = rooms.Make(3, 101);
  b->RLETTER = 'A';  // the letter is no part of the key
  EXPECT_GT(Compare_Rooms_By_Title(a, b), 0);
  EXPECT_LT(Compare_Rooms_By_Title(b, a), 0);
  EXPECT_LT(Compare_Rooms_By_AA(b, a), 0);
  EXPECT_EQ(Compare_Rooms_By_AA(a, a), 0);
}

// Let rooms come first, then names without regard to case, then the room number: the two Browns
// stand as 150, 400. The descending order turns round the names only; the Browns keep 150 before
// 400 and the free rooms stay last as 100, 200.
TEST(RoomOrders, ByCustomerPutsLetRoomsFirstInBothDirections) {
  Rooms rooms;
  TRoom* free_low = rooms.Make(1, 100);
  TRoom* free_high = rooms.Make(2, 200);
  TRoom* adams = rooms.Make(3, 300);
  TRoom* brown = rooms.Make(4, 400);
  TRoom* brown_too = rooms.Make(5, 150);
  adams->CUSTOMER_NAME = "adams";
  brown->CUSTOMER_NAME = "Brown";
  brown_too->CUSTOMER_NAME = "BROWN";
  for (TRoom* r : {adams, brown, brown_too}) r->IS_RENTED = true;
  const QList<TRoom*> all{free_high, brown, free_low, adams, brown_too};

  EXPECT_EQ(Sorted(all, Compare_Rooms_By_Customer),
            (QList<TRoom*>{adams, brown_too, brown, free_low, free_high}));
  EXPECT_EQ(Sorted(all, Compare_Rooms_By_Customer_Desc),
            (QList<TRoom*>{brown_too, brown, adams, free_low, free_high}));
}

// The address counts first, then the number, then the MAC. Rooms numbered 0 therefore precede 1
// and 2, and number 1 goes before number 2 although its AA is the higher one.
TEST(RoomOrders, DevicesByAddressTitleMacAndAA) {
  Rooms rooms;
  TRoom* high_ip = rooms.Make(1, 1);
  TRoom* title2 = rooms.Make(2, 2);
  TRoom* title1 = rooms.Make(3, 1);
  // devices found on the LAN and not saved yet: no AA, no number; the MAC decides
  TRoom* new_mac_high = rooms.Make(-1, 0);
  TRoom* new_mac_low = rooms.Make(-1, 0);
  high_ip->Set_IP(0xC0A80001);  // above 2^31: compared unsigned
  for (TRoom* r : {title2, title1, new_mac_high, new_mac_low}) r->Set_IP(0x0A000001);
  new_mac_high->Set_MAC(0, 1);  // the high word counts first
  new_mac_low->Set_MAC(0xFFFFFFFF, 0);

  EXPECT_EQ(Sorted<TRoom>({high_ip, title2, new_mac_high, title1, new_mac_low}, Compare_Devices),
            (QList<TRoom*>{new_mac_low, new_mac_high, title1, title2, high_ip}));
}

// Surname, then name, both without regard to case, then AA: the two Nikos Papas differ only in
// case, so AA 2 goes before AA 4. In the order by AA it is the other way round: two members share
// AA 2 and the name decides, Alexiou before Papas.
TEST(StaffOrders, ByNameAndByAA) {
  TStaffRec a, b, c, d;
  a.AA = 4, a.SURNAME = "papas", a.NAME = "Nikos";
  b.AA = 2, b.SURNAME = "Papas", b.NAME = "nikos";
  c.AA = 3, c.SURNAME = "PAPAS", c.NAME = "Anna";
  d.AA = 2, d.SURNAME = "Alexiou";
  EXPECT_EQ(Sorted<TStaffRec>({&a, &b, &c, &d}, Compare_Staff_By_Name),
            (QList<TStaffRec*>{&d, &c, &b, &a}));
  EXPECT_EQ(Sorted<TStaffRec>({&a, &b, &c, &d}, Compare_Staff_By_AA),
            (QList<TStaffRec*>{&d, &b, &c, &a}));
  EXPECT_EQ(Sign(Compare_Staff_By_AA(&b, &d)), 1);
}

}  // namespace
}  // namespace zento
