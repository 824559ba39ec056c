/*
 * Ties the rooms in memory together and takes the ties apart again. Raw pointers join twins and
 * families, while shared pointers let several rooms hold one sharers list, or one list of room AAs
 * for a key slot. Records name rooms by AA; the updating methods resolve them with Get_Room_By_AA
 * and pass over those that are not found. Whether two rooms share is tested by comparing the
 * pointers, not the contents, so a list has to be handed on by reference. Walks hold the lock of
 * Rooms_List while Get_Room_By_AA takes it again, which needs the mutex to be recursive.
 */
#include "workstation/ws_links.h"

#include <QStringList>

#include <algorithm>
#include <mutex>

#include "core/services/debug_log.h"
#include "workstation/ws_model.h"

namespace zento::ws {

namespace {

using Rooms_Lock = std::scoped_lock<std::recursive_mutex>;

// Slots count from 1 in records and announcements, array places from 0: slot 3 is place 2.
// Slot_Index makes no check, so a slot taken from a record has to pass Valid_Slot first.
bool Valid_Slot(int slot) { return slot >= 1 && slot <= Key_Slots; }
std::size_t Slot_Index(int slot) { return static_cast<std::size_t>(slot - 1); }

// A slot that refers to no list and counts as the room's own.
void Empty_Slot(TRoom& room, int slot) {
  room.Slot_Shares[Slot_Index(slot)].reset();
  // Left as not owned, the slot would still read as borrowed, and Find_Room_By_Key would pass over
  // a key in it.
  room.Slot_Owned[Slot_Index(slot)] = true;
}

// The slot of `room` and of its linked twin refer to `list`.
void Refer_Slot(TRoom& room, int slot, const TShare_List_Ref& list, bool owned) {
  room.Slot_Shares[Slot_Index(slot)] = list;
  room.Slot_Owned[Slot_Index(slot)] = owned;
  if (room.Twin) {
    room.Twin->Slot_Shares[Slot_Index(slot)] = list;
    room.Twin->Slot_Owned[Slot_Index(slot)] = owned;
  }
}

void Empty_Slot_And_Twin(TRoom& room, int slot) {
  Empty_Slot(room, slot);
  if (room.Twin) Empty_Slot(*room.Twin, slot);
}

// Every slot of every room that refers to `list` becomes empty and owned.
void Detach_Share_List(const TShare_List_Ref& list) {
  // A null list would equal the pointer of each slot that has no list, and the walk would then
  // mark unrelated slots as owned.
  if (!list) return;
  Rooms_Lock lock(Rooms_List.Lock);
  for (auto& room : Rooms_List.Items)
    for (int slot = 1; slot <= Key_Slots; ++slot)
      if (room->Slot_Shares[Slot_Index(slot)] == list) Empty_Slot(*room, slot);
}

// Every room that refers to the sharers list drops it.
void Drop_Sharers_List(const TSharers_Ref& list) {
  if (!list) return;
  Rooms_Lock lock(Rooms_List.Lock);
  for (auto& room : Rooms_List.Items)
    if (room->pSharing == list) room->pSharing.reset();
}

QString Sharer_Line(const QString& what, const TRoom& room, int32_t pms_aa, const QString& name) {
  return QStringLiteral("          %1: room=%2, customer: PMS_AA=%3, name=%4")
      .arg(what, Room_Number_Text(&room), QString::number(pms_aa), name);
}

// With skip_empty, ids of 0 or less are dropped; without it they stay, so that a place in the text
// still tells the slot. Ids 5, 0, 7 give "5,7" or "5,0,7".
QString Join_Ids(const std::vector<int32_t>& ids, bool skip_empty) {
  QStringList parts;
  for (int32_t id : ids)
    if (!skip_empty || id > 0) parts << QString::number(id);
  return parts.join(QLatin1Char(','));
}

}  // namespace

// --- twins

bool Room_Has_Twin(const TRoom* room) {
  // Pointer, flag and AA must agree. A Twin pointer alone is not enough, because the flag or
  // TWIN_AA may have changed since the rooms were linked.
  return room && room->Twin && Room_Flag(room->FAC[0], Twin_Flag) && room->Twin->AA == room->TWIN_AA;
}

void Unlink_Twin(TRoom& room) {
  TRoom* twin = room.Twin;
  if (!twin) return;
  // Runs while room.Twin is still set, since Free_Room_Sharers reaches the twin's reference
  // through that pointer.
  Free_Room_Sharers(room);
  twin->Twin = nullptr;
  twin->TWIN_AA = 0;
  twin->pSharing.reset();
  room.Twin = nullptr;
}

void Link_Twin(TRoom& room, TRoom& twin) {
  if (&room == &twin) return;
  // A twin that is still linked elsewhere is released first, so its former partner keeps no
  // pointer to it.
  if (twin.Twin && twin.Twin != &room) Unlink_Twin(twin);
  // Comes before the new pointers are set: Free_Room_Sharers also clears the list of the linked
  // twin, and after a fresh link that would be the list of `room`.
  Free_Room_Sharers(twin);
  twin.Twin = &room;
  twin.TWIN_AA = room.AA;
  room.Twin = &twin;
}

void Link_Twins() {
  Rooms_Lock lock(Rooms_List.Lock);
  for (auto& item : Rooms_List.Items) {
    TRoom& room = *item;
    // Rooms qualify by XPORT_TYPE 0, the twin flag and a positive TWIN_AA. One whose TWIN_AA finds
    // no other room has it set to 0, so later passes skip it at once.
    if (room.XPORT_TYPE != 0 || !Room_Flag(room.FAC[0], Twin_Flag) || room.TWIN_AA <= 0) continue;
    TRoom* twin = Get_Room_By_AA(room.TWIN_AA);
    if (!twin || twin == &room) {
      room.TWIN_AA = 0;
      continue;
    }
    room.Twin = twin;
    twin->Twin = &room;
    // The side without a sharers list takes the other's, and from then on both hold one list. When
    // both sides already have one, neither is replaced.
    if (room.pSharing && !twin->pSharing) twin->pSharing = room.pSharing;
    else if (!room.pSharing && twin->pSharing) room.pSharing = twin->pSharing;
  }
}

// --- families

void Leave_Family(TRoom& room) {
  TRoom* parent = room.Parent_Room;
  if (!parent || !parent->Family_List) return;
  // Drops this room's reference and nothing more. Free_Room_Sharers would empty the list for the
  // parent and the other members too.
  if (room.pSharing && room.pSharing == parent->pSharing) room.pSharing.reset();
  auto& members = *parent->Family_List;
  members.erase(std::remove(members.begin(), members.end(), &room), members.end());
  // An empty list must not stay behind: Room_Is_Family_Master tells a master by the presence of
  // Family_List, not by its size.
  if (members.empty()) parent->Family_List.reset();
  room.Family_Parent_AA = 0;
  room.Parent_Room = nullptr;
}

// Does nothing when the parent is unknown, is the room itself or is already its parent. Otherwise
// the old family is left first, so the room stands in one member list at a time.
void Join_Family(TRoom& room, int32_t parent_aa) {
  TRoom* parent = Get_Room_By_AA(parent_aa);
  if (!parent || parent == &room) return;
  if (room.Parent_Room == parent) return;
  Leave_Family(room);
  if (!parent->Family_List) parent->Family_List = std::make_unique<std::vector<TRoom*>>();
  parent->Family_List->push_back(&room);
  room.Parent_Room = parent;
  room.Family_Parent_AA = parent_aa;
  // A list of the room's own is freed for its other holders as well, before the parent's takes its
  // place. If the parent has none, the room ends up without one.
  if (room.pSharing && room.pSharing != parent->pSharing) Free_Room_Sharers(room);
  if (parent->pSharing) room.pSharing = parent->pSharing;
}

void Link_Families() {
  Rooms_Lock lock(Rooms_List.Lock);
  for (auto& item : Rooms_List.Items) {
    TRoom& room = *item;
    if (room.Family_Parent_AA == 0) continue;
    TRoom* parent = Get_Room_By_AA(room.Family_Parent_AA);
    // Family_Parent_AA keeps its value when the parent is not found, so a later run can still make
    // the link.
    if (!parent || parent == &room) continue;
    if (room.Parent_Room && room.Parent_Room != parent) Leave_Family(room);
    if (!parent->Family_List) parent->Family_List = std::make_unique<std::vector<TRoom*>>();
    auto& members = *parent->Family_List;
    // The search keeps a second run from listing the same member twice.
    if (std::find(members.begin(), members.end(), &room) == members.end()) members.push_back(&room);
    room.Parent_Room = parent;
  }
}

void Free_Room_Family(TRoom& room) {
  if (room.Family_List) {
    // The members are released by hand, because Leave_Family would erase from the vector this loop
    // is walking and could free it on the last one.
    for (TRoom* member : *room.Family_List) {
      if (member->pSharing && member->pSharing == room.pSharing) member->pSharing.reset();
      member->Family_Parent_AA = 0;
      member->Parent_Room = nullptr;
    }
    room.Family_List.reset();
  }
  // The room may also be a member itself; this takes it out of its own parent's list.
  Leave_Family(room);
}

// A virtual room without a parent is a head; it counts as a master once it has members, and a room
// is in a family as a member or as a master.
bool Room_Is_Family_Head(const TRoom* room) { return room && room->State(DS_IS_VIRTUAL) && !room->Parent_Room; }
bool Room_Is_Family_Master(const TRoom* room) { return Room_Is_Family_Head(room) && room->Family_List; }
bool Room_Is_In_Family(const TRoom* room) { return room && (room->Parent_Room || Room_Is_Family_Master(room)); }

int Count_Family_Ids(int32_t id1, int32_t id2) { return (id1 != 0 ? 1 : 0) + (id2 != 0 ? 1 : 0); }

// An id of 0 is left out, while an id that finds no room shows as "--". Ids 5 and 0 give one
// number, ids 0 and 0 give "--".
QString Family_Rooms_Text(int32_t id1, int32_t id2) {
  if (id1 == 0 && id2 == 0) return QStringLiteral("--");
  QStringList parts;
  for (int32_t id : {id1, id2}) {
    if (id == 0) continue;
    const TRoom* room = Get_Room_By_AA(id);
    parts << (room ? Room_Number_Text(room) : QStringLiteral("--"));
  }
  return parts.join(QStringLiteral(", "));
}

QString Rooms_List_Text(const std::vector<TRoom*>* list) {
  if (!list || list->empty()) return QStringLiteral("--");
  QStringList parts;
  for (const TRoom* room : *list) parts << (room ? Room_Number_Text(room) : QStringLiteral("--"));
  return parts.join(QStringLiteral(", "));
}

QString Family_List_Text(const TRoom* room) { return Rooms_List_Text(room ? room->Family_List.get() : nullptr); }

// Works in three steps whose order matters: All_Nil clears, the common flag spreads the parent's
// list, and the own flags then take members out of it again.
void Set_Family_Sharings(const TSrv_Family_Room& rec) {
  TRoom* parent = Get_Room_By_AA(rec.Parent_AA);
  if (!parent) return;
  TRoom* members[2] = {Get_Room_By_AA(rec.Member1_AA), Get_Room_By_AA(rec.Member2_AA)};
  // [6] is the common-sharing flag, [15] and [16] the members' own-sharing flags.
  const bool common = rec.Parent_Rented;
  const bool own[2] = {rec.Member1_Guests, rec.Member2_Guests};
  if (rec.All_Nil) {
    // The members let go before the parent's list is freed; the second loop then also clears the
    // references of the members' twins.
    for (TRoom* member : members)
      if (member) member->pSharing.reset();
    Free_Room_Sharers(*parent);
    for (TRoom* member : members)
      if (member) Free_Room_Sharers(*member);
  }
  if (common) {
    // A member's differing list is freed before the parent's replaces it. With All_Nil set this
    // stops here, so no new list is made right after the clearing.
    for (TRoom* member : members)
      if (member && member->pSharing && member->pSharing != parent->pSharing) Free_Room_Sharers(*member);
    if (!rec.All_Nil) {
      if (!parent->pSharing) parent->pSharing = std::make_shared<TSharers>();
      for (TRoom* member : members)
        if (member) member->pSharing = parent->pSharing;
    }
  }
  // An own flag wins over the common one. With Parent_Rented and Member1_Guests set and
  // Member2_Guests not, both members get the parent's list above, and the first drops it here.
  for (int i = 0; i < 2; ++i)
    if (members[i] && own[i] && members[i]->pSharing && members[i]->pSharing == parent->pSharing)
      members[i]->pSharing.reset();
}

// --- shared key slots

void Share_Rooms_Add(const TSrv_Extra_Keys& rec, const TSlot_Announce& announce) {
  // A plain listing builds the same links but announces nothing.
  const bool quiet = rec.Sub_Code == EXTRA_KEYS_LIST;
  int entries = 0;
  for (const TExtra_Key_Entry& entry : rec.Entries) {
    // A zero Key_Id ends the record's entries, and no more than Extra_Keys_Per_Record are read.
    // Entries with an unknown room or a bad slot are skipped without ending the loop.
    if (entry.Key_Id == 0 || ++entries > Extra_Keys_Per_Record) break;
    TRoom* member = Get_Room_By_AA(entry.Room_AA);
    TRoom* master = Get_Room_By_AA(entry.Owner_AA);
    if (!member || !master || member == master || !Valid_Slot(entry.Room_Slot) || !Valid_Slot(entry.Owner_Slot))
      continue;
    TShare_List_Ref list = master->Slot_Shares[Slot_Index(entry.Owner_Slot)];
    if (!list) {
      // The master's AA goes in first, since the rest of the code reads front() as the owner.
      // Master 10 sharing slot 2 with slot 3 of room 20 gives the list 10, 20, owned in room 10
      // and borrowed in room 20.
      list = std::make_shared<TShare_List>(TShare_List{master->AA});
      Refer_Slot(*master, entry.Owner_Slot, list, true);
      if (!quiet && announce) announce(master->AA, entry.Owner_Slot);
    }
    // The AA is added once, so a repeated record leaves the list as it was.
    if (std::find(list->begin(), list->end(), member->AA) == list->end()) list->push_back(member->AA);
    Refer_Slot(*member, entry.Room_Slot, list, false);
    if (!quiet && announce) announce(member->AA, entry.Room_Slot);
  }
}

// Here the Room fields name the source and the Owner fields the target. The target takes over the
// source's place in the list, and with it the ownership if that place is the first.
void Share_Rooms_Move(const TSrv_Extra_Keys& rec, const TSlot_Announce& announce) {
  if (rec.Entries.empty()) return;
  const TExtra_Key_Entry& entry = rec.Entries.front();
  if (entry.Key_Id == 0 || entry.Room_AA == 0 || entry.Owner_AA == 0 || !Valid_Slot(entry.Room_Slot) ||
      !Valid_Slot(entry.Owner_Slot))
    return;
  TRoom* source = Get_Room_By_AA(entry.Room_AA);
  TRoom* target = Get_Room_By_AA(entry.Owner_AA);
  if (!source || !target) return;
  // The copy keeps the list alive when the next step drops what may be the last reference to it.
  TShare_List_Ref list = source->Slot_Shares[Slot_Index(entry.Room_Slot)];
  // Must come before Refer_Slot below: when the target is the source's twin, emptying afterwards
  // would wipe the slot just filled.
  Empty_Slot_And_Twin(*source, entry.Room_Slot);
  if (announce) announce(source->AA, entry.Room_Slot);
  if (!list) return;
  if (list->empty()) {
    Detach_Share_List(list);
    return;
  }
  const int32_t source_twin = source->Twin && source->Twin != target ? source->Twin->AA : 0;
  // Replaced in place to keep the order. In 10, 20, 30, moving 20 to 40 gives 10, 40, 30, still
  // owned by 10; moving 10 to 40 gives 40, 20, 30, owned by 40.
  for (int32_t& aa : *list)
    if (aa == source->AA || (source_twin != 0 && aa == source_twin)) aa = target->AA;
  const int32_t target_twin = target->Twin && target->Twin != source ? target->Twin->AA : 0;
  const bool owned = list->front() == target->AA || (target_twin != 0 && list->front() == target_twin);
  Refer_Slot(*target, entry.Owner_Slot, list, owned);
  if (announce) announce(target->AA, entry.Owner_Slot);
}

// With a Room_AA one member leaves the list; with Room_AA 0 the owner's slot stops sharing and
// each member goes. Both ways meet below, where a list left with its owner alone is dissolved.
void Share_Rooms_Delete(const TSrv_Extra_Keys& rec, const TSlot_Announce& announce) {
  if (rec.Entries.empty()) return;
  const TExtra_Key_Entry& entry = rec.Entries.front();
  if (entry.Key_Id == 0) return;
  TShare_List_Ref list;
  if (entry.Room_AA != 0) {
    // Every slot 1..7 can hold a shared key, the last one too.
    TRoom* member = Get_Room_By_AA(entry.Room_AA);
    if (!member || !Valid_Slot(entry.Room_Slot)) return;
    list = member->Slot_Shares[Slot_Index(entry.Room_Slot)];
    if (list) {
      const int32_t twin_aa = member->Twin ? member->Twin->AA : 0;
      // The search starts after the first entry so that the owner is never removed as a member.
      // The twin's AA counts too, as the list may name either of the two.
      auto at = std::find_if(list->begin() + (list->empty() ? 0 : 1), list->end(),
                             [&](int32_t aa) { return aa == member->AA || (twin_aa != 0 && aa == twin_aa); });
      if (at != list->end()) list->erase(at);
    }
    Empty_Slot_And_Twin(*member, entry.Room_Slot);
    if (announce) announce(member->AA, entry.Room_Slot);
  } else {
    TRoom* master = Get_Room_By_AA(entry.Owner_AA);
    if (!master || !Valid_Slot(entry.Owner_Slot)) return;
    list = master->Slot_Shares[Slot_Index(entry.Owner_Slot)];
    if (!list) return;
    while (list->size() > 1) {
      const int32_t aa = list->back();
      // Popped before the lookup, so an AA that finds no room still shortens the list and the loop
      // ends.
      list->pop_back();
      TRoom* member = Get_Room_By_AA(aa);
      if (!member) continue;
      // The twin mirrors the slot, so both rooms are searched and each changed slot is announced
      // under its own room.
      for (TRoom* room : {member, member->Twin}) {
        if (!room) continue;
        for (int slot = 1; slot <= Key_Slots; ++slot)
          if (room->Slot_Shares[Slot_Index(slot)] == list) {
            Empty_Slot(*room, slot);
            if (announce) announce(room->AA, slot);
          }
      }
    }
  }
  if (!list) return;
  TRoom* owner = list->empty() ? nullptr : Get_Room_By_AA(list->front());
  // The owner's slot: by the master slot, else the one that refers to the list.
  int slot = owner && Valid_Slot(entry.Owner_Slot) && owner->Slot_Shares[Slot_Index(entry.Owner_Slot)] == list
                 ? entry.Owner_Slot
                 : 0;
  for (int s = 1; owner && slot == 0 && s <= Key_Slots; ++s)
    if (owner->Slot_Shares[Slot_Index(s)] == list) slot = s;
  if (list->size() > 1) {
    // Members are left: the owner's list lost one, and a window showing the owner's slot
    // must drop that room from its extra rooms.
    if (owner && slot != 0 && announce) announce(owner->AA, slot);
    return;
  }
  // No owner can be found, so the remaining references are cleared directly.
  if (!owner) {
    Detach_Share_List(list);
    return;
  }
  if (slot == 0) return;
  // A list holding just its owner shares nothing. From 10, 20, 30, removing 20 leaves 10, 30 and
  // announces the owner's slot; removing 30 as well empties that slot.
  Empty_Slot_And_Twin(*owner, slot);
  if (announce) announce(owner->AA, slot);
}

// Empties the borrowed slots of the room and its twin. Owned slots are left for
// Free_Own_Key_Shares.
void Free_Room_Key_Shares(TRoom& room) {
  for (TRoom* r : {&room, room.Twin}) {
    if (!r) continue;
    for (int slot = 1; slot <= Key_Slots; ++slot)
      if (!r->Slot_Owned[Slot_Index(slot)]) Empty_Slot(*r, slot);
  }
}

void Free_Own_Key_Shares(TRoom& room) {
  for (int slot = 1; slot <= Key_Slots; ++slot) {
    TShare_List_Ref list = room.Slot_Shares[Slot_Index(slot)];
    if (!list) continue;
    // The twin's slot is emptied even when the list is borrowed and therefore stays in use by
    // other rooms.
    if (room.Twin) Empty_Slot(*room.Twin, slot);
    // A list the room owns goes with it: no member keeps referring to it.
    if (room.Slot_Owned[Slot_Index(slot)]) Detach_Share_List(list);
    Empty_Slot(room, slot);
  }
}

// --- sharers

void Free_Room_Sharers(TRoom& room) {
  // This copy keeps the list alive and comparable while the references to it are dropped one by
  // one.
  TSharers_Ref list = room.pSharing;
  room.pSharing.reset();
  if (room.Twin) room.Twin->pSharing.reset();
  if (!list) return;
  // Twins and family members may hold the same list: none of them keeps it.
  Drop_Sharers_List(list);
  // A holder outside Rooms_List would still have the pointer; it then sees an empty list.
  list->clear();
}

void Free_Room_Sharers_By_AA(int32_t aa) {
  if (TRoom* room = Get_Room_By_AA(aa)) Free_Room_Sharers(*room);
}

void Clear_Cur_Room_Sharers() { cur_room_data.Sharers.reset(); }

void Add_Update_Room_Sharers(const TSrv_PMS_Guests& rec) {
  Rooms_Lock lock(Rooms_List.Lock);
  for (const TSrv_PMS_Guest& entry : rec.Guests) {
    if (!entry.Present) continue;
    TRoom* room = Get_Room_By_AA(entry.Room_AA);
    if (!room) continue;
    Debug_Line(QStringLiteral("          SHARER: room=%1, customer: PMS_AA=%2, name=%3")
                   .arg(Room_Number_Text(room), QString::number(entry.PMS_AA), entry.NAME));
    if (!room->pSharing) {
      // The list is made on the twin first and then shared, so that both rooms hold the same one.
      // Two separate lists would drift apart with the next record.
      if (room->TWIN_AA != 0 && room->Twin) {
        if (!room->Twin->pSharing) room->Twin->pSharing = std::make_shared<TSharers>();
        room->pSharing = room->Twin->pSharing;
      } else {
        room->pSharing = std::make_shared<TSharers>();
      }
    }
    // Customers are matched by PMS_AA. A known one is updated in place, which keeps the keys it
    // already has; a repeated entry therefore adds no second sharer.
    TSharer* sharer = nullptr;
    for (auto& s : *room->pSharing)
      if (s->PMS_AA == entry.PMS_AA) {
        sharer = s.get();
        break;
      }
    if (sharer) {
      Debug_Line(Sharer_Line(QStringLiteral("updating"), *room, entry.PMS_AA, entry.NAME));
    } else {
      Debug_Line(Sharer_Line(QStringLiteral("adding"), *room, entry.PMS_AA, entry.NAME));
      room->pSharing->push_back(std::make_unique<TSharer>());
      sharer = room->pSharing->back().get();
    }
    sharer->Used = true;
    sharer->NAME = entry.NAME;
    sharer->Arrival = entry.Arrival;
    sharer->Departure = entry.Departure;
    sharer->PMS_AA = entry.PMS_AA;
    sharer->Room_AA = entry.Room_AA;
  }
}

void Delete_Room_Sharers(const TSrv_PMS_Guests& rec) {
  Rooms_Lock lock(Rooms_List.Lock);
  for (const TSrv_PMS_Guest& entry : rec.Guests) {
    if (!entry.Present) continue;
    TRoom* room = Get_Room_By_AA(entry.Room_AA);
    if (!room || !room->pSharing) continue;
    TSharers& list = *room->pSharing;
    // When twins hold one list, the customer leaves both rooms with this single erase.
    auto at = std::find_if(list.begin(), list.end(), [&](const auto& s) { return s->PMS_AA == entry.PMS_AA; });
    if (at == list.end()) continue;
    // Logged before the erase, because the name is read from the sharer about to go.
    Debug_Line(Sharer_Line(QStringLiteral("deleting"), *room, entry.PMS_AA, (*at)->NAME));
    list.erase(at);
    if (list.empty()) Drop_Sharers_List(room->pSharing);
  }
}

void Free_Sharers_Of_Rooms(const TSrv_PMS_Guests& rec) {
  for (const TSrv_PMS_Guest& entry : rec.Guests)
    if (entry.Present) Free_Room_Sharers_By_AA(entry.Room_AA);
}

void Update_Sharer_Keys(const TSrv_PMS_Guest_Keys& rec) {
  Rooms_Lock lock(Rooms_List.Lock);
  for (const TSrv_PMS_Guest_Key_Entry& entry : rec.Guests) {
    if (entry.PMS_AA <= 0 || entry.Room_AA <= 0) continue;
    TRoom* room = Get_Room_By_AA(entry.Room_AA);
    if (!room) continue;
    TSharer* sharer = nullptr;
    Find_Room_Sharer_By_PMS_AA(entry.PMS_AA, room, &sharer);
    if (!sharer) {
      Debug_Line(QStringLiteral("          updating keys: room=%1, customer: PMS_AA=%2, NOT FOUND")
                     .arg(Room_Number_Text(room), QString::number(entry.PMS_AA)));
      continue;
    }
    Debug_Line(QStringLiteral("          updating keys: room=%1, customer: PMS_AA=%2, name=%3, keys=%4")
                   .arg(Room_Number_Text(room), QString::number(entry.PMS_AA), sharer->NAME,
                        Sharer_Entry_Keys_Text(entry)));
    // The record carries the full set of keys, so the old ones are replaced, not added to. A
    // customer without any key above 0 ends up with none.
    sharer->Keys.clear();
    for (int32_t key : entry.Keys)
      if (key > 0) sharer->Keys.push_back(key);
    Debug_Line(QStringLiteral("          keys in PSHARER: ") + Sharer_Keys_Text(sharer));
  }
}

// Appends without looking for the same customer, so reading a room afresh calls for
// Clear_Cur_Room_Sharers first. The list is made on the first entry.
void Add_Cur_Room_Sharer(const TSrv_PMS_Guest& entry) {
  if (!cur_room_data.Sharers) cur_room_data.Sharers = std::make_shared<TSharers>();
  auto sharer = std::make_unique<TSharer>();
  sharer->NAME = entry.NAME;
  sharer->Arrival = entry.Arrival;
  sharer->Departure = entry.Departure;
  sharer->PMS_AA = entry.PMS_AA;
  sharer->Room_AA = entry.Room_AA;
  cur_room_data.Sharers->push_back(std::move(sharer));
}

// Keys are appended to those already there, unlike in Update_Sharer_Keys. The sharer has to be
// added before its keys; keys of an unknown customer are dropped.
void Add_Cur_Room_Sharer_Keys(const TSrv_PMS_Guest_Key_Entry& entry) {
  if (entry.PMS_AA <= 0 || !cur_room_data.Sharers) return;
  for (auto& sharer : *cur_room_data.Sharers) {
    if (sharer->PMS_AA != entry.PMS_AA) continue;
    for (int32_t key : entry.Keys)
      if (key != 0) sharer->Keys.push_back(key);
    return;
  }
}

int32_t First_Sharer_PMS_AA(const TRoom* room) {
  return room && room->pSharing && !room->pSharing->empty() ? room->pSharing->front()->PMS_AA : 0;
}

bool Room_Sharer_Count_At_Least(const TRoom* room, int n) {
  // A room that is not rented or has no list fails even for n = 0.
  return room && room->Is_Rented() && room->pSharing && static_cast<int>(room->pSharing->size()) >= n;
}

TSharer* Find_Room_Sharer_By_Key(const TRoom* room, int32_t key_id) {
  // Zero marks an empty slot, so it must not match a sharer.
  if (!room || !room->pSharing || key_id <= 0) return nullptr;
  for (auto& sharer : *room->pSharing)
    if (std::find(sharer->Keys.begin(), sharer->Keys.end(), key_id) != sharer->Keys.end()) return sharer.get();
  return nullptr;
}

bool Room_Has_Sharer_Key(const TRoom* room, int32_t key_id) {
  return key_id != 0 && Find_Room_Sharer_By_Key(room, key_id) != nullptr;
}

// Returns 1 or 0, and sets *sharer to null first, so the caller can test either. `sharer` itself
// may be null when just the answer is wanted.
int Find_Room_Sharer_By_PMS_AA(int32_t pms_aa, const TRoom* room, TSharer** sharer) {
  if (sharer) *sharer = nullptr;
  if (!room || !room->pSharing) return 0;
  for (auto& s : *room->pSharing)
    if (s->PMS_AA == pms_aa) {
      if (sharer) *sharer = s.get();
      return 1;
    }
  return 0;
}

QString Sharer_Keys_Text(const TSharer* sharer) { return sharer ? Join_Ids(sharer->Keys, true) : QString(); }

QString Sharer_Entry_Keys_Text(const TSrv_PMS_Guest_Key_Entry& entry) {
  return Join_Ids(std::vector<int32_t>(entry.Keys.begin(), entry.Keys.end()), true);
}

QString Room_Key_Ids_Text(const TRoom* room) {
  return room ? Join_Ids(std::vector<int32_t>(room->KEY.begin(), room->KEY.end()), false) : QString();
}

QString Cust_Key_Ids_Text(const TArrival_Cust_Rec* cust) {
  return cust ? Join_Ids(std::vector<int32_t>(cust->KEYS.begin(), cust->KEYS.end()), false) : QString();
}

}  // namespace zento::ws
