/*
 * Works out, from copied room facts alone, where a rental or a single PMS guest may move and which
 * key slots leave with him. Move_Source_Index turns a member room into its rented family room, the
 * kind of source the offer rules compare against. Move_Room_Items runs the list through
 * Move_Room_Offered and folds twin pairs into one item. Nothing is kept between calls.
 */
#include "people/move_room_rules.h"

#include <algorithm>

namespace zento {

int Move_Source_Index(const std::vector<TMove_Room_Facts>& rooms, int room_index) {
  if (room_index < 0 || room_index >= static_cast<int>(rooms.size())) return room_index;
  const int32_t parent_aa = rooms[room_index].Parent_AA;
  if (parent_aa == 0) return room_index;
  // The first room carrying the parent's AA settles it: a free parent, or one not in the list,
  // leaves the room as its own source.
  for (int i = 0; i < static_cast<int>(rooms.size()); ++i)
    if (rooms[i].AA == parent_aa) return rooms[i].Is_Rented ? i : room_index;
  return room_index;
}

bool Move_Room_Offered(const TMove_Room_Facts& source, const TMove_Room_Facts& p, const TMove_Fill_Facts& facts) {
  if (p.AA == source.AA) return false;
  if (p.Xport_Type != 0) return false;
  // Both parts are needed: a PMS_AA set while the link is off still counts as a whole rental.
  const bool moving_guest = facts.Prot_Sync && facts.PMS_AA != 0;
  // A PMS guest may share a rented room; a rental needs a free one.
  if (p.Is_Rented && !moving_guest) return false;
  // With the link on, a PMS guest gets only PMS rooms and a rental only the others; with it off,
  // Pms_Enabled plays no part.
  if (facts.Prot_Sync && p.Pms_Enabled != (facts.PMS_AA != 0)) return false;
  if (moving_guest) {
    // A guest of a let family room stays out of that family's own rooms.
    if (source.Is_Family_Parent && source.Is_Rented && p.Parent_AA == source.AA) return false;
  } else {
    if (source.Parent_AA != 0 && p.AA == source.Parent_AA) return false;
    if (p.Parent_AA == source.AA) return false;
    // Without the zero check, two rooms outside any family would both have parent 0 and pass for
    // siblings.
    if (p.Parent_AA != 0 && p.Parent_AA == source.Parent_AA) return false;
  }
  if (source.Twin_AA != 0 && p.AA == source.Twin_AA) return false;
  return !p.Has_Staff_Key;
}

std::vector<TMove_Room_Item> Move_Room_Items(const std::vector<TMove_Room_Facts>& rooms, const TMove_Room_Facts& source,
                                             const TMove_Fill_Facts& facts) {
  std::vector<TMove_Room_Item> items;
  for (const TMove_Room_Facts& p : rooms) {
    if (!Move_Room_Offered(source, p, facts)) continue;
    TMove_Room_Item item{p.AA, p.Text};
    if (p.Twin_AA != 0) {
      // Only a twin already in the items hides this room; if the rules refused the twin, the pair
      // still appears under this room.
      const bool twin_listed =
          std::any_of(items.begin(), items.end(), [&](const TMove_Room_Item& i) { return i.AA == p.Twin_AA; });
      if (twin_listed) continue;
      item.Text = p.Text + QStringLiteral(" + ") + p.Twin_Text;
    }
    items.push_back(item);
  }
  return items;
}

std::array<bool, 7> Moved_Guest_Key_Slots(const std::array<int32_t, 7>& slot_key_ids,
                                          const std::vector<int32_t>& guest_key_ids) {
  std::array<bool, 7> marked{};
  for (size_t slot = 0; slot < slot_key_ids.size(); ++slot)
    marked[slot] = slot_key_ids[slot] != 0 &&
                   std::find(guest_key_ids.begin(), guest_key_ids.end(), slot_key_ids[slot]) != guest_key_ids.end();
  return marked;
}

}  // namespace zento
