#pragma once
// Which rooms the move-to-room windows offer, over plain room values, shared by the main
// station's window and the workstation's: the customer of a rented room moves with his
// keys into a free room; with the PMS link on, one PMS guest moves into any room under
// the PMS (he may share it). No live model here: callers copy each room's facts in the
// order of their room list and sort the offered items by their own room order.

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace zento {

// One room of the room list as the move window sees it.
struct TMove_Room_Facts {
  int32_t AA = 0;
  int16_t Xport_Type = 0;    // only rooms (0) are offered, never special devices
  QString Text;              // the room's number text
  bool Is_Rented = false;
  bool Pms_Enabled = false;  // the room is under the PMS
  bool Is_Family_Parent = false;
  int32_t Parent_AA = 0;     // the family room this room belongs to, 0 none
  int32_t Twin_AA = 0;       // the linked twin room, 0 none
  QString Twin_Text;         // the twin's number text
  bool Has_Staff_Key = false;  // a staff member holds one of the room's key slots
};

// What the fill depends on besides the rooms.
struct TMove_Fill_Facts {
  bool Prot_Sync = false;  // the PMS link on
  int32_t PMS_AA = 0;      // the PMS guest being moved, 0 when the whole rental moves
};

// One offered room: its AA and the text of its list item ("101", or "201 + 202" for a
// twin pair).
struct TMove_Room_Item {
  int32_t AA = 0;
  QString Text;
};

// The source room itself: the family room when the room belongs to a rented one, else
// the room. Returns the index into rooms (the room's own index when it has no rented
// family room in the list).
int Move_Source_Index(const std::vector<TMove_Room_Facts>& rooms, int room_index);

// Whether room p is offered for a move out of the source. The source itself never is.
bool Move_Room_Offered(const TMove_Room_Facts& source, const TMove_Room_Facts& p, const TMove_Fill_Facts& facts);

// The offered rooms in the order of the list; a twin pair once, under the room the list
// meets first, its text followed by " + " and the twin's text.
std::vector<TMove_Room_Item> Move_Room_Items(const std::vector<TMove_Room_Facts>& rooms, const TMove_Room_Facts& source,
                                             const TMove_Fill_Facts& facts);

// The source's key slots 1..7 (index 0..6) that leave with the moved PMS guest: those
// whose key id is in his key list. An empty slot (key id 0) holds no key and is never
// marked.
std::array<bool, 7> Moved_Guest_Key_Slots(const std::array<int32_t, 7>& slot_key_ids,
                                          const std::vector<int32_t>& guest_key_ids);

}  // namespace zento
