/*
 * Checks what Fill_Card shows for a card: each packet is composed from a key job or the master
 * template, may be turned into another hotel's card, and the resulting view is compared field by
 * field. Room keys are found through the ids in the room's slots, staff keys through Staff_List,
 * and ids no room holds through the arrival lookup passed as the last argument. The last test
 * needs no card and drives the placement, slide and text helpers with plain numbers.
 */
#include <gtest/gtest.h>

#include "core/guests/pms_guests.h"
#include "core/guests/staff.h"
#include "core/keys/key_template.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room_records.h"
#include "core/settings.h"
#include "keycards/key_bytes_station.h"
#include "keycards/key_card_fill.h"
#include "keycards/tests/one_room_hotel_fixture.h"

namespace zento::keycards {
namespace {

using KeyCardLogicTest = OneRoomHotelTest;

// Room keys, special keys and cards of another hotel.
TEST_F(KeyCardLogicTest, RoomAndSpecialCards) {
  // The ids must equal those composed into the cards below, since a room card is recognised by the
  // id its slot holds.
  room->Slot(2).KEY = 5001;
  room->Slot(Reserved_Key_Slot).KEY = 5006;
  // Access mask: main door, parking, breakfast, access device 1, automation.
  const int32_t access = 1 << 5 | 1 << 1 | 1 << 2 | 1 << 6 | 1 << 11;
  // The mask is 0x866, and kind 1 is the customer key of slot 2, hence the label KEY 2.
  const TPacketo slot2 = Card(Compose_Key_Bytes({1, 5001, 0, 3, access}));
  TKey_Card_View view = Fill_Card(slot2, 0, {});
  EXPECT_TRUE(view.valid);
  EXPECT_EQ(view.room_label, u"101");
  EXPECT_EQ(view.typed, u"101");
  EXPECT_EQ(view.surname, u"Papadopoulos");
  EXPECT_EQ(view.key_label, u"KEY 2");
  EXPECT_EQ(view.bottom_lines, QStringList{"Customers of room: 3"});
  EXPECT_EQ(view.person_image, 1);
  // Bits 5, 1 and 2 become icons 9, 0 and 5 in that order, not in ascending bit order; bits 6 and
  // 11 appear as names instead.
  EXPECT_EQ(view.facility_icons, (QList<int>{9, 0, 5}));
  EXPECT_EQ(view.access_names, (QStringList{"ACCESS1", "automation access"}));

  // The id still matches slot 2, so the hotel code alone makes the card invalid and empties the
  // room, icons and typed text.
  const TKey_Card_View foreign = Fill_Card(Other_Hotel(slot2), 0, {});
  EXPECT_FALSE(foreign.valid);
  EXPECT_EQ(foreign.room_label, u"???");
  EXPECT_EQ(foreign.bottom_lines, QStringList{"*** INVALID KEY ***"});
  EXPECT_TRUE(foreign.facility_icons.isEmpty());
  EXPECT_TRUE(foreign.typed.isEmpty());

  // The emergency slot: its own text, unless a PMS guest of the room holds the key.
  const TPacketo emergency = Card(Compose_Key_Bytes({10, 5006, 0, 1, 0}));
  view = Fill_Card(emergency, 0, {});
  EXPECT_TRUE(view.emergency);
  EXPECT_EQ(view.key_label, u"Emergency KEY");
  room->PMS_GUESTS = std::make_shared<TPMS_Guest_List>();
  TPMS_Guest_Ptr guest = New_PMS_Guest(4711, QStringLiteral("Guest"), 7, 0, 0, 0);
  // The guest's key list must contain 5006, the id on the card; that match turns the emergency
  // card into an ordinary numbered one.
  guest->KEYS = std::make_unique<QList<int32_t>>(QList<int32_t>{5006});
  room->PMS_GUESTS->Guests.push_back(std::move(guest));
  // The second argument picks the language of the texts: 0 gives English, 1 Greek and 2 German.
  view = Fill_Card(emergency, 2, {});
  EXPECT_FALSE(view.emergency);
  EXPECT_EQ(view.key_label, u"SCHLUESSEL 6");

  // An automation access key carries no id, so it is valid without any room or lookup.
  view = Fill_Card(Card(Compose_Key_Bytes({6, 0, 0, 0, 0})), 1, {});
  EXPECT_TRUE(view.valid);
  EXPECT_EQ(view.surname, u"Κλειδί πρόσβασης");
  EXPECT_EQ(view.person_image, 21);

  view = Fill_Card(Card(Master_Key_Template()), 0, {});
  EXPECT_EQ(view.surname, u"MASTER");
  EXPECT_EQ(view.person_image, 4);
  EXPECT_TRUE(view.typed.isEmpty());
}

// A card no room holds: the arrival list, with or without its arrival date.
TEST_F(KeyCardLogicTest, ArrivalCards) {
  const TPacketo card = Card(Compose_Key_Bytes({0, 7777, 0, 2, 0}));
  const auto lookup = [&](TDateTime arrival) {
    // The inner lambda copies arrival because it is called after lookup has returned; a reference
    // to the parameter would dangle by then.
    return [=](uint32_t id) -> std::optional<TArrival_Card> {
      if (id != 7777) return std::nullopt;
      return TArrival_Card{QStringLiteral("Arriving guest"), 3, arrival, 7};
    };
  };
  TKey_Card_View view = Fill_Card(card, 0, lookup(Encode_Date(2024, 3, 18)));
  EXPECT_TRUE(view.valid);
  EXPECT_EQ(view.surname, u"Arriving guest");
  EXPECT_EQ(view.name, u"Arrival: 18/03/2024");
  // The job is of kind 0, a slot 1 key, yet the label says 3: for an arrival the slot comes from
  // the looked-up record.
  EXPECT_EQ(view.key_label, u"KEY 3");
  EXPECT_EQ(view.room_label, u"101");
  EXPECT_EQ(view.staff_kind_image, 4);
  // An arrival of 0 stands for no date, so the name line falls back to the list text.
  view = Fill_Card(card, 0, lookup(0));
  EXPECT_EQ(view.name, u"* Arriving List *");
  // With an empty lookup nothing can claim id 7777, and the card ends up invalid.
  view = Fill_Card(card, 0, {});
  EXPECT_FALSE(view.valid);
  EXPECT_EQ(view.room_label, u"???");
}

// Staff cards: the member's number and names, or "ID ???" for another hotel's card; a
// network key is valid only with the member's own key id.
TEST_F(KeyCardLogicTest, StaffCards) {
  auto* staff = new TStaffRec;
  // Staff cards are matched by this number, shown padded to four digits as 0057; KEY1 matters only
  // for the network key cases.
  staff->AA = 57;
  staff->SURNAME = QStringLiteral("Ioannou");
  staff->NAME = QStringLiteral("Maria");
  staff->KEY1 = 9001;
  staff->KIND = 1;
  Staff_List.Add(staff);
  struct Case {
    const char* name;
    TPacketo card;
    bool valid;
    const char* label;
    int person;
  };
  const Case cases[] = {
      {"cleaner", Card(Compose_Key_Bytes({3, 0, 57, 0, 0})), true, "ID 0057", 2},
      {"maintainer of another hotel", Other_Hotel(Card(Compose_Key_Bytes({4, 0, 57, 0, 0}))), false, "ID ???", 3},
      {"network key of the member", Card(Compose_Key_Bytes({8, 9001, 57, 0, 0})), true, "ID 0057", 28},
      {"an older network key", Card(Compose_Key_Bytes({8, 9000, 57, 0, 0})), false, "ID ???", 28},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TKey_Card_View view = Fill_Card(c.card, 0, {});
    EXPECT_EQ(view.valid, c.valid);
    EXPECT_EQ(view.room_label, QString::fromLatin1(c.label));
    // The picture follows the kind of card even when it is invalid: 3 for the foreign maintainer,
    // 28 for both network keys.
    EXPECT_EQ(view.person_image, c.person);
    EXPECT_EQ(view.typed, c.valid ? QStringLiteral("0057") : QString());
    EXPECT_EQ(view.surname, c.valid ? QStringLiteral("Ioannou") : QString());
  }
  // The two rejections differ in their leading asterisks, three for an outdated network key and
  // four for another hotel's card.
  EXPECT_EQ(Fill_Card(cases[3].card, 0, {}).bottom_lines, QStringList{"*** INVALID KEY ***"});
  EXPECT_EQ(Fill_Card(cases[1].card, 0, {}).bottom_lines, QStringList{"**** INVALID KEY ***"});
}

// The card stands 320 in from the right edge and is 200 high. With true, its place is 1040 - 200 -
// 81 = 759; with false, its top lies on the lower edge of the work area, where the slide also
// starts.
TEST(KeyCardPlacementTest, PlacesSlideAndTexts) {
  const QRect work_area(0, 0, 1920, 1040);
  EXPECT_EQ(Next_Key_Place(work_area, true), QPoint(1600, 1040 - 200 - 81));
  EXPECT_EQ(Next_Key_Place(work_area, false), QPoint(1600, 1040));
  EXPECT_EQ(Next_Key_Text(0, 2, 3), u"Prepare the next key\r2 / 3");
  TKey_Card_Slide slide;
  slide.Start(work_area);
  EXPECT_EQ(slide.left, 1600);
  EXPECT_EQ(slide.top, 1040);
  // Tick returns false while the card rises: five times here, and the sixth call returns true with
  // the top at 1040 - 200 = 840.
  int rising = 0;
  while (!slide.Tick()) ++rising;
  EXPECT_EQ(rising, 5);
  EXPECT_EQ(slide.top, 840);
  // Once risen, the card needs exactly 100 more ticks until Hidden reports true.
  int standing = 0;
  while (!slide.Hidden()) {
    slide.Tick();
    ++standing;
  }
  EXPECT_EQ(standing, 100);
  // A new card during the slide starts it over.
  slide.Start(work_area);
  // One tick gets the slide under way, so the second Start has a position to reset.
  slide.Tick();
  slide.Start(work_area);
  EXPECT_EQ(slide.top, 1040);
  EXPECT_EQ(Injected_Digits(QStringLiteral("101A+ ...")), u"101");
}

}  // namespace
}  // namespace zento::keycards
