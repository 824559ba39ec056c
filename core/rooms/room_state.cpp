/*
 * Answers questions about room records by reading them and the global lists, changing nothing. A
 * record counts as online while its THREAD is set. Twin_Of rests on Is_Twin_Room, so a half-made
 * link never yields a twin. Key_Slot_Image picks an image table from the slot's sharing and guest
 * state, and Image_Of picks the entry in it.
 */
#include "core/rooms/room_state.h"

#include "core/keys/fac_flags.h"
#include "core/rooms/global_lists.h"
#include "core/guests/pms_guests.h"

namespace zento {

namespace {

constexpr int Waiting_Package_Image = 5;
constexpr int Not_Owned_Image = 9;

// Images by (key present, slot programmed locally): (no, no), (no, yes), (yes, no),
// (yes, yes).
using ImageTable = std::array<int, 4>;
constexpr ImageTable Plain_Images{2, 3, 0, 2};         // A
constexpr ImageTable Shared_Images{2, 3, 10, 2};       // B
constexpr ImageTable Reserved_Images{2, 4, 1, 2};      // C
constexpr ImageTable Reserved_Shared_Images{2, 4, 11, 2};  // D

// The key adds 2 and the local flag 1 to the index. A slot with a key that is not local has index
// 2: image 0 in Plain_Images, 10 in Shared_Images.
int Image_Of(const ImageTable& table, const TKeySlot& slot) {
  return table[(slot.KEY != 0 ? 2 : 0) + (slot.LOCAL ? 1 : 0)];
}

}  // namespace

// The flag and the AA are compared as well as the pointer, so a TWIN left over after TWIN_AA or
// the flag changed does not count.
bool Is_Twin_Room(const TRoom* room) {
  return room && room->TWIN_AA > 0 && room->TWIN && Test_FAC_Flag(room->FAC1(), Twin_Room_Flag) &&
         room->TWIN->AA == room->TWIN_AA;
}

TRoom* Twin_Of(const TRoom* room) { return Is_Twin_Room(room) ? room->TWIN : nullptr; }

// Stops at the second other room found; exactly one other room online still gives false.
bool More_Rooms_Online(const TRoom* room) {
  if (!room) return false;
  int online = 0;
  for (const TRoom* other : Rooms_List.RawList()) {
    if (other != room && other->XPORT_TYPE == XPORT_ROOM && other->THREAD && ++online > 1)
      return true;
  }
  return false;
}

bool Device_Kind_Online(const TRoom* record, const int16_t* kinds, int count) {
  if (!record || !kinds) return false;
  for (const TRoom* other : Devices_List.RawList()) {
    if (other == record || !other->THREAD) continue;
    for (int i = 0; i < count; ++i) {
      if (other->XPORT_TYPE == kinds[i]) return true;
    }
  }
  return false;
}

bool Device_Kind_Online(const TRoom* record, std::initializer_list<int16_t> kinds) {
  return Device_Kind_Online(record, kinds.begin(), static_cast<int>(kinds.size()));
}

bool Room_Passes_Floor_Filter(const TRoom* room, int floor_filter) {
  if (!room) return false;
  if (floor_filter == -1) return room->XPORT_TYPE == XPORT_ROOM;
  return room->OROFOS == floor_filter;
}

bool Any_Room_Exists() {
  for (const TRoom* room : Rooms_List.RawList()) {
    if (room->XPORT_TYPE == XPORT_ROOM) return true;
  }
  return false;
}

bool Any_Device_Exists() {
  for (const TRoom* room : Rooms_List.RawList()) {
    if (room->XPORT_TYPE > XPORT_ROOM) return true;
  }
  return false;
}

int First_Free_Key_Slot(const TRoom* room, bool include_reserved) {
  if (!room) return 0;
  for (int n = 1; n <= Key_Slot_Count; ++n) {
    if (n == Reserved_Key_Slot && !include_reserved) continue;
    if (room->Slot(n).KEY == 0) return n;
  }
  return 0;
}

// The order of the tests decides: a waiting package hides everything else, and for an ordinary
// slot a missing ownership comes before sharing.
int Key_Slot_Image(const TRoom* room, int slot, bool& held) {
  held = false;
  if (!room || !Valid_Slot(slot)) return Waiting_Package_Image;
  const TKeySlot& s = room->Slot(slot);
  if (!s.PACKAGE.isEmpty()) return Waiting_Package_Image;
  // Set before the ownership test, so the caller also learns it for a slot shown with image 9.
  held = Room_Guests_Have_Key(room, s.KEY);
  // Used for the reserved slot only, which has no image for a missing ownership: a slot not owned
  // is drawn as unshared.
  const bool owned_and_shared = s.OWNER && s.SHARE_LIST;
  if (slot != Reserved_Key_Slot) {
    if (!s.OWNER) return Not_Owned_Image;
    return Image_Of(s.SHARE_LIST ? Shared_Images : Plain_Images, s);
  }
  // A reserved slot held by a guest looks like an ordinary one. With a key, not local and unshared
  // it gives image 0; without a guest holding it, 1.
  if (held) return Image_Of(owned_and_shared ? Shared_Images : Plain_Images, s);
  return Image_Of(owned_and_shared ? Reserved_Shared_Images : Reserved_Images, s);
}

int Key_Type_Of_Room(const TRoom* room) { return room ? Key_Type_Of_FAC1(room->FAC1()) : 0; }

}  // namespace zento
