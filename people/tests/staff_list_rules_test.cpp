// The staff list's rules over plain values: who a list or picker shows, the search by
// typing on either keyboard, the order of the room lists, the end of the access window,
// the rooms and devices offered to a network key and the rooms offered for lodging.

#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>

#include "people/staff_list_rules.h"

namespace zento {
namespace {

TEST(StaffListRulesTest, RowsShownByPickerAndFilter) {
  struct Case {
    uint8_t kind;
    bool picker;
    int filter;
    bool shown;
  };
  const Case cases[] = {
      {0, false, 0, false}, {0, true, 3, false},  // kind 0 never
      {1, false, 2, true},  {2, false, 1, true},  // outside a picker the filter does nothing
      {1, true, 1, true},   {2, true, 1, false},  {3, true, 1, false},
      {2, true, 2, true},   {1, true, 3, true},   {2, true, 3, true},  {3, true, 3, true},
      {3, true, 0, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Staff_Row_Shown(c.kind, c.picker, c.filter), c.shown)
        << int(c.kind) << " " << c.picker << " " << c.filter;
  EXPECT_EQ(Staff_List_Heading(1, true, 0), QStringLiteral("Cleaners"));
  EXPECT_EQ(Staff_List_Heading(2, true, 1), QStringLiteral("Maintainers"));
  EXPECT_EQ(Staff_List_Heading(3, true, 0), QStringLiteral("Staff"));
  EXPECT_EQ(Staff_List_Heading(0, true, 0), QStringLiteral("ALL PERSONNEL"));
  EXPECT_EQ(Staff_List_Heading(1, false, 0), QStringLiteral("ALL PERSONNEL"));
}

TEST(StaffListRulesTest, TypingFindsANameOnEitherKeyboard) {
  // Latin keys on the places of the Greek letters of a Greek surname.
  EXPECT_TRUE(Staff_Search_Matches(QStringLiteral("ΠΑΠΑΔΟΠΟΥΛΟΥ ΜΑΡΙΑ"), QStringLiteral("pap")));
  // Greek letters that a Latin surname transliterates.
  EXPECT_TRUE(Staff_Search_Matches(QStringLiteral("PAPADOPOULOS NIKOS"), QStringLiteral("παπ")));
  EXPECT_TRUE(Staff_Search_Matches(QStringLiteral("DOE JOHN"), QStringLiteral("doe j")));
  EXPECT_FALSE(Staff_Search_Matches(QStringLiteral("DOE JOHN"), QStringLiteral("john")));
  EXPECT_FALSE(Staff_Search_Matches(QStringLiteral("DOE JOHN"), QString()));
}

TEST(StaffListRulesTest, RoomListsByTheirNumberKey) {
  EXPECT_EQ(Room_Order_Key(QStringLiteral("12")), QStringLiteral("0012"));
  EXPECT_EQ(Room_Order_Key(QStringLiteral("101a")), QStringLiteral("101A"));
  EXPECT_EQ(Room_Order_Key(QStringLiteral("101102")), QStringLiteral("0101"));  // a family: its first half
  QStringList numbers{QStringLiteral("201"), QStringLiteral("101102"), QStringLiteral("12"), QStringLiteral("101"),
                      QStringLiteral("1001")};
  std::stable_sort(numbers.begin(), numbers.end(),
                   [](const QString& a, const QString& b) { return Compare_Room_Order(a, b) < 0; });
  // Of equal keys the longer text first: the family before its room 101.
  EXPECT_EQ(numbers, (QStringList{QStringLiteral("12"), QStringLiteral("101102"), QStringLiteral("101"),
                                  QStringLiteral("201"), QStringLiteral("1001")}));
}

TEST(StaffListRulesTest, TheAccessWindowEndsAt2359AsTheEndOfTheDay) {
  int hour = 0, minute = 0, second = 0, msec = 0;
  Decode_Time(Staff_Access_Until(23, 59), hour, minute, second, msec);
  EXPECT_EQ(QList<int>({hour, minute, second, msec}), QList<int>({23, 59, 59, 999}));
  Decode_Time(Staff_Access_Until(23, 58), hour, minute, second, msec);
  EXPECT_EQ(QList<int>({hour, minute, second, msec}), QList<int>({23, 58, 0, 0}));
  EXPECT_TRUE(Staff_Validity_Past(Encode_Date(2026, 5, 2), Encode_Date(2026, 5, 1)));
  EXPECT_FALSE(Staff_Validity_Past(Encode_Date(2026, 5, 1), Encode_Date(2026, 5, 1)));
}

TEST(StaffListRulesTest, WhatANetworkKeyAndALodgingAreOffered) {
  EXPECT_FALSE(Net_Key_Offers_Kind(-1));
  EXPECT_FALSE(Net_Key_Offers_Kind(1));  // card encoders
  EXPECT_TRUE(Net_Key_Offers_Kind(0));
  EXPECT_TRUE(Net_Key_Offers_Kind(5));
  EXPECT_EQ(Room_Device_Item_Text(0, QStringLiteral("101"), QStringLiteral("DOE"), QStringLiteral("ROOM")),
            QStringLiteral("101"));
  EXPECT_EQ(Room_Device_Item_Text(5, QStringLiteral("1"), QString(), QStringLiteral("POOL")), QStringLiteral("POOL1"));
  EXPECT_EQ(Room_Device_Item_Text(5, QStringLiteral("1"), QStringLiteral("GYM DOOR"), QStringLiteral("POOL")),
            QStringLiteral("GYM DOOR"));

  const TLodging_Room_Facts free_room{};
  EXPECT_TRUE(Lodging_Room_Offered(free_room));
  struct Case {
    const char* what;
    TLodging_Room_Facts facts;
    bool offered;
  };
  TLodging_Room_Facts staff_room = free_room;
  staff_room.Is_Rented = true;
  staff_room.Has_Staff_Key = true;
  staff_room.Has_Free_Owner_Slot = true;
  const Case cases[] = {
      {"a device", {5}, false},
      {"a twin", {0, true}, false},
      {"a family room", {0, false, true}, false},
      {"under the PMS", {0, false, false, true}, false},
      {"let to a customer", {0, false, false, false, true}, false},
      {"let to staff with a free slot", staff_room, true},
      {"let to staff, full", {0, false, false, false, true, true, false}, false},
      {"his other lodging room", {0, false, false, false, false, false, false, true}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(Lodging_Room_Offered(c.facts), c.offered) << c.what;
}

}  // namespace
}  // namespace zento
