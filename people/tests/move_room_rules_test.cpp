// The rooms the move-to-room windows offer, and the key slots that leave with a PMS guest.

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>

#include "people/move_room_rules.h"

namespace zento {
namespace {

// Checks the rules for moving to another room on room records built in memory. This helper gives a
// plain free room with just its AA and text, and the tests add what a rule looks at. The long
// table starts from a pair of rooms that passes for a rental and lets each case change it, so that
// one condition decides the answer. The later tests cover the list made from those answers, the
// choice of the source room, and the marking of key slots, where a result depends on the order or
// content of whole lists.
TMove_Room_Facts Room(int32_t aa, const char* text) {
  TMove_Room_Facts room;
  room.AA = aa;
  room.Text = QString::fromLatin1(text);
  return room;
}

TEST(MoveRoomRulesTest, WhichRoomIsOffered) {
  // The first value is the PMS link and the second the guest's PMS_AA. The guest rules apply only
  // with both, {true, 77}; with one of them missing the move is judged as a rental.
  const TMove_Fill_Facts rental_no_pms{false, 0}, rental_pms{true, 0}, guest_pms{true, 77};
  // A PMS guest named without the PMS link moves like a rental.
  const TMove_Fill_Facts guest_no_pms{false, 77};
  struct Case {
    const char* what;
    TMove_Fill_Facts facts;
    // Each case gets the source and the offered room by reference and may change either, after the
    // loop has set its defaults.
    std::function<void(TMove_Room_Facts& source, TMove_Room_Facts& p)> set;
    bool offered;
  };
  const std::vector<Case> cases = {
      {"a free room", rental_no_pms, [](auto&, auto&) {}, true},
      {"the source itself", rental_no_pms, [](auto& s, auto& p) { p.AA = s.AA; }, false},
      {"a special device", rental_no_pms, [](auto&, auto& p) { p.Xport_Type = 3; }, false},
      {"a rented room for a rental", rental_no_pms, [](auto&, auto& p) { p.Is_Rented = true; }, false},
      {"a rented room for a rental, PMS on", rental_pms, [](auto&, auto& p) { p.Is_Rented = true; }, false},
      {"a rented room for a guest without the link", guest_no_pms, [](auto&, auto& p) { p.Is_Rented = true; },
       false},
      {"a PMS room for a rental, PMS off", rental_no_pms, [](auto&, auto& p) { p.Pms_Enabled = true; }, true},
      {"a PMS room for a rental, PMS on", rental_pms, [](auto&, auto& p) { p.Pms_Enabled = true; }, false},
      {"a free non-PMS room for a guest", guest_pms, [](auto&, auto&) {}, false},
      {"a free PMS room for a guest", guest_pms, [](auto&, auto& p) { p.Pms_Enabled = true; }, true},
      {"a rented PMS room for a guest", guest_pms,
       [](auto&, auto& p) {
         // Being let does not rule a room out for a PMS guest, although it does for a rental.
         p.Pms_Enabled = true;
         p.Is_Rented = true;
       },
       true},
      {"the source's twin", guest_pms,
       [](auto& s, auto& p) {
         // The PMS flag is set so that the twin link alone can refuse the room; a room without the
         // flag is refused to a guest in any case.
         p.Pms_Enabled = true;
         s.Twin_AA = p.AA;
       },
       false},
      {"a room with a staff key", rental_no_pms, [](auto&, auto& p) { p.Has_Staff_Key = true; }, false},
      {"a PMS room with a staff key for a guest", guest_pms,
       [](auto&, auto& p) {
         // As with the twin, the flag leaves the staff key as the only ground for refusal.
         p.Pms_Enabled = true;
         p.Has_Staff_Key = true;
       },
       false},
      // Family rules of a rental.
      {"the source's family room", rental_no_pms, [](auto& s, auto& p) { s.Parent_AA = p.AA; }, false},
      {"a member of the source", rental_no_pms, [](auto& s, auto& p) { p.Parent_AA = s.AA; }, false},
      {"a member of the source's family", rental_no_pms,
       [](auto& s, auto& p) { s.Parent_AA = p.Parent_AA = 900; }, false},
      {"a member of another family", rental_no_pms, [](auto& s, auto& p) {
         // Two different parents, 900 and 901, make the rooms strangers; the case before gives
         // both 900 and is refused.
         s.Parent_AA = 900;
         p.Parent_AA = 901;
       },
       true},
      // A PMS guest leaves the family rules aside, but not into his let family's rooms.
      {"a guest into the family room of the source", guest_pms,
       [](auto& s, auto& p) {
         p.Pms_Enabled = true;
         s.Parent_AA = p.AA;
       },
       true},
      {"a guest of a let family into its member", guest_pms,
       [](auto& s, auto& p) {
         p.Pms_Enabled = true;
         // Both flags are needed for the refusal: the source must be a family room and be let.
         s.Is_Family_Parent = s.Is_Rented = true;
         p.Parent_AA = s.AA;
       },
       false},
      {"a guest of a family not let into its member", guest_pms,
       [](auto& s, auto& p) {
         p.Pms_Enabled = true;
         s.Is_Family_Parent = true;
         // The loop makes each source let, so this case must take that back to differ from the one
         // before.
         s.Is_Rented = false;
         p.Parent_AA = s.AA;
       },
       true},
  };
  for (const Case& c : cases) {
    // Both rooms are new for each case, so no change reaches the next one.
    TMove_Room_Facts source = Room(1, "101"), p = Room(2, "102");
    source.Is_Rented = true;
    // This follows PMS_AA and not the link, so the source of the guest without the link is a PMS
    // room as well.
    source.Pms_Enabled = c.facts.PMS_AA != 0;
    // Runs after the defaults above; the other way round they would undo the cases that change the
    // source.
    c.set(source, p);
    EXPECT_EQ(Move_Room_Offered(source, p, c.facts), c.offered) << c.what;
  }
}

TEST(MoveRoomRulesTest, ListsATwinPairOnceUnderTheRoomMetFirst) {
  TMove_Room_Facts source = Room(1, "101");
  source.Is_Rented = true;
  TMove_Room_Facts a = Room(20, "202"), b = Room(21, "201"), c = Room(30, "301"), d = Room(31, "302");
  a.Twin_AA = b.AA;
  a.Twin_Text = b.Text;
  b.Twin_AA = a.AA;
  b.Twin_Text = a.Text;
  // 301's twin 302 is let: 301 is offered as the pair all the same.
  c.Twin_AA = d.AA;
  c.Twin_Text = d.Text;
  d.Twin_AA = c.AA;
  d.Twin_Text = c.Text;
  // This makes 302 unfit as an entry of its own, but not as the second half of the pair 301 + 302.
  d.Is_Rented = true;
  // The order matters: 202 stands before 201 and so names their pair, and 302 stands before 301 to
  // show that a refused room does not use up its pair.
  const std::vector<TMove_Room_Facts> rooms{source, a, b, d, c};
  const std::vector<TMove_Room_Item> items = Move_Room_Items(rooms, source, {});
  // Five rooms give two entries: the source drops out, 201 is already in the pair of 202, and 302
  // is let.
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].AA, 20);
  EXPECT_EQ(items[0].Text, QStringLiteral("202 + 201"));
  EXPECT_EQ(items[1].AA, 30);
  EXPECT_EQ(items[1].Text, QStringLiteral("301 + 302"));
}

TEST(MoveRoomRulesTest, SourceIsTheLetFamilyRoom) {
  TMove_Room_Facts family = Room(9, "900"), member = Room(1, "101"), alone = Room(2, "102");
  member.Parent_AA = family.AA;
  family.Is_Family_Parent = true;
  std::vector<TMove_Room_Facts> rooms{member, alone, family};
  // The result is an index into the list and not an AA. The member at 0 has a parent, but a parent
  // that is not let does not take its place.
  EXPECT_EQ(Move_Source_Index(rooms, 0), 0) << "family room not let";
  rooms[2].Is_Rented = true;
  // The parent is now let and stands at index 2, so the move starts from there.
  EXPECT_EQ(Move_Source_Index(rooms, 0), 2);
  EXPECT_EQ(Move_Source_Index(rooms, 1), 1);
  // The member still names parent 900, which no record has now, so the search must fall back to
  // the room's own index.
  rooms.pop_back();
  EXPECT_EQ(Move_Source_Index(rooms, 0), 0) << "family room not in the list";
}

TEST(MoveRoomRulesTest, MarksTheSlotsOfTheGuestsKeys) {
  // The same key in slots 1 and 4 marks both; empty slots never.
  const std::array<int32_t, 7> slot_ids{501, 0, 503, 501, 0, 0, 507};
  const std::array<bool, 7> none{};
  // Index 0 is slot 1. The guest has 501 and 503, which marks indexes 0, 2 and 3; 507 in the last
  // slot is not his and stays.
  EXPECT_EQ(Moved_Guest_Key_Slots(slot_ids, std::vector<int32_t>{501, 503}),
            (std::array<bool, 7>{true, false, true, true, false, false, false}));
  // An id of 0 in the guest's list must not match the three empty slots, which hold 0 too.
  EXPECT_EQ(Moved_Guest_Key_Slots(slot_ids, std::vector<int32_t>{0, 999}), none);
  EXPECT_EQ(Moved_Guest_Key_Slots(slot_ids, std::vector<int32_t>{}), none);
}

}  // namespace
}  // namespace zento
