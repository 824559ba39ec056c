#include "core/rooms/room_list.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "core/rooms/global_lists.h"
#include "core/rooms/room_records.h"

namespace zento {

// The address index lives outside the file-local names: TRoomList::AddressIndex holds it.
namespace room_address_index {

// Positions of the records with one address value: the first in a hash, the rest
// chained in list order; the last of each chain is kept so that an appended record
// joins its chain without a walk.
template <class Key>
struct Chains {
  std::unordered_map<Key, int> first;
  std::unordered_map<Key, int> last;
  std::vector<int> next;

  template <class KeyOf>
  void Build(const QList<TRoom*>& rooms, KeyOf key_of) {
    first.clear();
    last.clear();
    first.reserve(rooms.size());
    last.reserve(rooms.size());
    next.assign(rooms.size(), -1);
    // backwards, so that each chain runs in list order
    for (int i = static_cast<int>(rooms.size()) - 1; i >= 0; --i) {
      const Key key = key_of(rooms[i]);
      auto [it, added] = first.try_emplace(key, i);
      if (added) {
        last.emplace(key, i);
      } else {
        next[i] = it->second;
        it->second = i;
      }
    }
  }

  // The record at position i, the new end of the list, joins the chain of its key.
  void Append(int i, Key key) {
    next.push_back(-1);
    auto [it, added] = last.try_emplace(key, i);
    if (added) {
      first.emplace(key, i);
    } else {
      next[it->second] = i;
      it->second = i;
    }
  }
};

}  // namespace room_address_index

namespace {

bool Kind_Matches(const TRoom* room, int kind) {
  return kind == Any_Kind || room->XPORT_TYPE == kind;
}

uint64_t Mac_Key(uint32_t mac_low, uint32_t mac_high) {
  return (static_cast<uint64_t>(mac_high) << 32) | mac_low;
}

uint64_t Mac_Key(const TRoom* room) { return Mac_Key(room->MAC_Low(), room->MAC_High()); }


// lo := 0, hi := count - 1; halve until found; not found leaves lo at the insertion point.
bool Binary_Search_AA(const QList<TRoom*>& rooms, int32_t aa, int& index) {
  int lo = 0;
  int hi = static_cast<int>(rooms.size()) - 1;
  while (lo <= hi) {
    const int mid = lo + (hi - lo) / 2;
    const int32_t mid_aa = rooms[mid]->AA;
    if (mid_aa == aa) {
      index = mid;
      return true;
    }
    if (aa < mid_aa)
      hi = mid - 1;
    else
      lo = mid + 1;
  }
  index = lo;
  return false;
}

}  // namespace

// Chains built from the addresses as they were at a count of address changes, and the
// positions of the records whose address changed since: a look-up checks the chain's
// records against their address now, and the changed ones one by one. Past
// Stale_Limit changed records the chains are built again.
struct TRoomList::AddressIndex {
  static constexpr size_t Stale_Limit = 256;

  bool built = false;
  uint64_t builds = 0;
  uint64_t list_changes = 0;
  uint64_t list_reorders = 0;
  uint64_t address_changes = 0;
  room_address_index::Chains<uint32_t> by_ip;
  room_address_index::Chains<uint64_t> by_mac;
  std::unordered_map<const TRoom*, int> position_of;
  std::vector<int> stale;  // ascending, no repeats
  std::vector<const TRoom*> changed;  // scratch

  void Build(const QList<TRoom*>& rooms, uint64_t changes_seen) {
    by_ip.Build(rooms, [](const TRoom* r) { return r->IP(); });
    by_mac.Build(rooms, [](const TRoom* r) { return Mac_Key(r); });
    position_of.clear();
    position_of.reserve(rooms.size());
    for (int i = 0; i < rooms.size(); ++i) position_of.emplace(rooms[i], i);
    stale.clear();
    address_changes = changes_seen;
    built = true;
    ++builds;
  }

  int Indexed() const { return static_cast<int>(by_ip.next.size()); }

  // The records appended since the last build or extension join the chains, with their
  // addresses as they are now; false when the list holds fewer records than are indexed.
  bool Extend(const QList<TRoom*>& rooms) {
    const int indexed = Indexed();
    if (rooms.size() < indexed) return false;
    for (int i = indexed; i < rooms.size(); ++i) {
      by_ip.Append(i, rooms[i]->IP());
      by_mac.Append(i, Mac_Key(rooms[i]));
      position_of.emplace(rooms[i], i);
    }
    return true;
  }

  // False when the changes since the build are too many or no longer kept. Records from
  // position `indexed_now` on joined the index after the count of changes was read, with
  // their addresses as they were then: their changes are in it already.
  bool Take_Changes(uint64_t changes_seen, int indexed_now) {
    changed.clear();
    if (!Rooms_With_Address_Changes(address_changes, changes_seen, changed)) return false;
    for (const TRoom* room : changed) {
      auto it = position_of.find(room);
      if (it == position_of.end()) continue;  // another list's record
      if (it->second >= indexed_now) continue;
      auto at = std::lower_bound(stale.begin(), stale.end(), it->second);
      if (at == stale.end() || *at != it->second) stale.insert(at, it->second);
    }
    address_changes = changes_seen;
    return stale.size() <= Stale_Limit;
  }
};

TRoomList::TRoomList(bool locked) : TMyThreadList<TRoom>(locked) {}
TRoomList::~TRoomList() = default;

bool TRoomList::Find_Index_By_AA(int32_t aa, int& index) const {
  auto access = readLocked();
  return Binary_Search_AA(access.list(), aa, index);
}

TRoom* TRoomList::Find_By_AA_Idx(int32_t aa, int kind, int& index) const {
  auto access = readLocked();
  const QList<TRoom*>& rooms = access.list();
  for (int i = 0; i < rooms.size(); ++i) {
    if (rooms[i]->AA == aa && Kind_Matches(rooms[i], kind)) {
      index = i;
      return rooms[i];
    }
  }
  index = -1;
  return nullptr;
}

TRoom* TRoomList::Find_By_AA(int32_t aa, int kind) const {
  int index;
  return Find_By_AA_Idx(aa, kind, index);
}

TRoom* TRoomList::Find_By_Number_Except_AA(int32_t number, char letter, int32_t aa) const {
  auto access = readLocked();
  for (TRoom* room : access.list()) {
    if (aa != 0 && room->AA == aa) continue;
    if (room->ROOM_NAME == number && room->RLETTER == letter) return room;
  }
  return nullptr;
}

TRoom* TRoomList::Find_By_Number_Except(int32_t number, char letter, const TRoom* skip) const {
  auto access = readLocked();
  for (TRoom* room : access.list()) {
    if (room == skip) continue;
    if (room->ROOM_NAME == number && room->RLETTER == letter) return room;
  }
  return nullptr;
}

TRoom* TRoomList::Find_By_Number_Kind_Idx(int32_t number, char letter, int kind,
                                          int& index) const {
  auto access = readLocked();
  const QList<TRoom*>& rooms = access.list();
  for (int i = 0; i < rooms.size(); ++i) {
    const TRoom* room = rooms[i];
    if (room->ROOM_NAME == number && room->RLETTER == letter && room->XPORT_TYPE == kind) {
      index = i;
      return rooms[i];
    }
  }
  index = -1;
  return nullptr;
}

TRoom* TRoomList::Find_By_Number_Kind(int32_t number, char letter, int kind) const {
  int index;
  return Find_By_Number_Kind_Idx(number, letter, kind, index);
}

TRoom* TRoomList::Find_By_Key_Idx(int32_t key_id, int kind, int& index) const {
  index = -1;
  if (key_id <= 0) return nullptr;
  auto access = readLocked();
  const QList<TRoom*>& rooms = access.list();
  for (int i = 0; i < rooms.size(); ++i) {
    TRoom* room = rooms[i];
    if (room->XPORT_TYPE != kind) continue;
    for (const TKeySlot& slot : room->Key_Slots) {
      if (slot.KEY == key_id && slot.OWNER) {
        index = i;
        TRoom* parent = room->FAMILY_PARENT;
        return parent && parent->IS_RENTED ? parent : room;
      }
    }
  }
  return nullptr;
}

TRoom* TRoomList::Find_By_Key(int32_t key_id, int kind) const {
  int index;
  return Find_By_Key_Idx(key_id, kind, index);
}

void TRoomList::Refresh_Address_Index() const {
  // The count is read before the addresses: a change made after it is taken at the next
  // look-up; until then its record is checked against its address now wherever it is met.
  const uint64_t address_changes = Room_Address_Changes();
  if (!index_) index_ = std::make_unique<AddressIndex>();
  AddressIndex& x = *index_;
  const QList<TRoom*>& rooms = RawList();  // the caller holds the reader lock
  // Appends keep every indexed position: the new records join the chains. Any other
  // change of the list builds the index again.
  if (x.built && x.list_reorders == Reorders()) {
    const int indexed_before = x.Indexed();
    if (x.list_changes == Changes() || x.Extend(rooms)) {
      x.list_changes = Changes();
      if (x.address_changes == address_changes || x.Take_Changes(address_changes, indexed_before)) return;
    }
  }
  x.Build(rooms, address_changes);
  x.list_changes = Changes();
  x.list_reorders = Reorders();
}

uint64_t TRoomList::Address_Index_Builds() const {
  auto access = readLocked();
  std::lock_guard<std::mutex> g(index_lock_);
  return index_ ? index_->builds : 0;
}

// The first record in list order with that address and kind: the first of the key's
// chain that still has that address, unless a changed record before it now has it.
template <class Key, class ChainsOf, class KeyOf>
TRoom* TRoomList::Find_By_Address(Key key, int kind, int& index, ChainsOf chains_of,
                                  KeyOf key_of) const {
  auto access = readLocked();
  const QList<TRoom*>& rooms = access.list();
  std::lock_guard<std::mutex> g(index_lock_);
  Refresh_Address_Index();
  const auto& chains = chains_of(*index_);
  int found = -1;
  if (auto it = chains.first.find(key); it != chains.first.end()) {
    for (int i = it->second; i >= 0; i = chains.next[i]) {
      if (key_of(rooms[i]) == key && Kind_Matches(rooms[i], kind)) {
        found = i;
        break;
      }
    }
  }
  for (int i : index_->stale) {
    if (found >= 0 && i >= found) break;
    if (key_of(rooms[i]) == key && Kind_Matches(rooms[i], kind)) {
      found = i;
      break;
    }
  }
  index = found;
  return found >= 0 ? rooms[found] : nullptr;
}

TRoom* TRoomList::Find_By_IP_Idx(uint32_t ip, int kind, int& index) const {
  return Find_By_Address(
      ip, kind, index, [](const AddressIndex& x) -> const auto& { return x.by_ip; },
      [](const TRoom* r) { return r->IP(); });
}

TRoom* TRoomList::Find_By_IP(uint32_t ip, int kind) const {
  int index;
  return Find_By_IP_Idx(ip, kind, index);
}

TRoom* TRoomList::Find_By_MAC_Idx(uint32_t mac_low, uint32_t mac_high, int kind,
                                  int& index) const {
  return Find_By_Address(
      Mac_Key(mac_low, mac_high), kind, index,
      [](const AddressIndex& x) -> const auto& { return x.by_mac; },
      [](const TRoom* r) { return Mac_Key(r); });
}

TRoom* TRoomList::Find_By_MAC(uint32_t mac_low, uint32_t mac_high, int kind) const {
  int index;
  return Find_By_MAC_Idx(mac_low, mac_high, kind, index);
}

// --- look-ups over the global lists

bool Find_Room_Index_By_AA(int32_t aa, int& index) {
  return Rooms_List.Find_Index_By_AA(aa, index);
}

TRoom* Find_Room_By_AA_Idx(int32_t aa, int& index) {
  auto access = Rooms_List.readLocked();
  int i;
  if (Binary_Search_AA(access.list(), aa, i)) {
    index = i;
    return access.list()[i];
  }
  index = -1;
  return nullptr;
}

TRoom* Get_Room_By_AA(int32_t aa) {
  int index;
  return Find_Room_By_AA_Idx(aa, index);
}

int Find_Grid_Row_By_Customer(const QString& text) {
  const QString wanted = text.toUpper();
  auto access = Grid_Rooms_List.readLocked();
  const QList<TRoom*>& rooms = access.list();
  for (int i = 0; i < rooms.size(); ++i) {
    if (rooms[i]->XPORT_TYPE == XPORT_ROOM && rooms[i]->CUSTOMER_NAME.toUpper().startsWith(wanted))
      return i;
  }
  return -1;
}

int Find_Grid_Row_By_Number(int32_t number) {
  auto access = Grid_Rooms_List.readLocked();
  const QList<TRoom*>& rooms = access.list();
  for (int i = 0; i < rooms.size(); ++i) {
    if (rooms[i]->ROOM_NAME == number) return i;
  }
  return -1;
}

TRoom* Get_MAC_Device(uint32_t ip, uint32_t mac_low, uint32_t mac_high) {
  TRoom* room = New_Devices_List.Find_By_MAC(mac_low, mac_high, XPORT_ROOM);
  if (!room) {
    if (New_Devices_List.Count() >= New_Devices_Limit) return nullptr;
    room = New_Room_Rec();
    room->Set_MAC(mac_low, mac_high);
    New_Devices_List.Add_New(room);
  }
  room->Set_IP(ip);
  return room;
}

}  // namespace zento
