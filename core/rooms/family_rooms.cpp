#include "core/rooms/family_rooms.h"

#include "core/keys/key_shares.h"
#include "core/guests/pms_guests.h"
#include "core/guests/pms_guests_clear.h"
#include "core/rooms/room_notices.h"
#include "core/services/data_module.h"
#include "core/services/workstation_push.h"
#include "core/rooms/twin_rooms.h"

namespace zento {

namespace {

bool Has_Guests(const TRoom* room) {
  return room->PMS_GUESTS && !room->PMS_GUESTS->Guests.empty();
}

void Save_Room(TRoom* room) {
  if (TDataModuleService* dm = Data_Module()) dm->Save_Room(room);
}

// Checks the room out with every guest; the options are those of room_adeiasma.
void Check_Out(TRoom* room, bool mark_dirty) {
  if (TDataModuleService* dm = Data_Module()) dm->room_adeiasma(room, true, true, mark_dirty, true);
}

// A member leaves the family: when both were let, its guests go back to the family.
void Remove_Member(TRoom* family, TRoom* member) {
  member->FAMILY_PARENT = nullptr;
  TDataModuleService* dm = Data_Module();
  if (dm) dm->Delete_Family_Member(family->AA, member->AA);
  if (member->IS_RENTED && family->IS_RENTED) {
    if (dm) dm->Move_PMS_Guests_To_Room(member->AA, family->AA);
    member->PMS_GUESTS.reset();
    Clear_Twin_Room(member);
    Save_Room(member);
  }
  Post_Room_Changed(member);
}

// A room joins the family: a let family empties it and lets it with its own guest, keys
// and guest list.
void Add_Member(TRoom* family, TRoom* member) {
  if (TDataModuleService* dm = Data_Module()) dm->Save_Family_Member(family->AA, member->AA);
  if (family->IS_RENTED) {
    Unshare_Keys_With_Room(family, member);
    if (member->IS_RENTED)
      Check_Out(member, false);  // it stays occupied, by the family's guest
    else if (Has_Guests(member))
      Clear_Room_PMS_Guests(member, true);
    member->FAMILY_PARENT = family;
    Copy_Twin_Room(family, member, true);
    member->PMS_GUESTS = family->PMS_GUESTS;
    Save_Room(member);
  } else {
    member->FAMILY_PARENT = family;
  }
  Post_Room_Changed(member);
}

// A member stays: it follows the family, let or not.
void Keep_Member(TRoom* family, TRoom* member) {
  if (family->IS_RENTED) {
    Copy_Twin_Room(family, member, false);
  } else {
    if (member->IS_RENTED) {
      Check_Out(member, true);
      if (TWorkstationPushService* push = Workstation_Push())
        push->Send_PMS_Room_Erase_To_Client(member->AA, PMS_ROOM_ERASED_BY_STATION, Who_Ref{});
    }
    member->PMS_GUESTS = family->PMS_GUESTS;
    Copy_Twin_Room(family, member, true);
  }
  Save_Room(member);
  Post_Room_Changed(member);
}

}  // namespace

bool Is_Family_Root(const TRoom* room) { return room && room->IS_VIRTUAL && !room->FAMILY_PARENT; }

bool Is_Family_Parent(const TRoom* room) { return Is_Family_Root(room) && room->FAMILY_MEMBERS; }

bool Is_Rented_Family_Parent(const TRoom* room) { return room && room->IS_RENTED && Is_Family_Parent(room); }

bool Is_In_Family(const TRoom* room) {
  return room && (room->FAMILY_PARENT || (room->IS_VIRTUAL && room->FAMILY_MEMBERS));
}

bool Family_Has_Member(const TRoom* room, int32_t aa) {
  if (!Is_Family_Parent(room)) return false;
  for (const TRoom* member : *room->FAMILY_MEMBERS) {
    if (member && member->AA == aa) return true;
  }
  return false;
}

void Set_Family_Rooms(TRoom* family, std::unique_ptr<QList<TRoom*>> members) {
  if (!family) return;
  if (members && members->isEmpty()) members.reset();
  if (members) {
    // A room is a member once.
    QList<TRoom*> unique;
    for (TRoom* member : *members) {
      if (member && member != family && !unique.contains(member)) unique << member;
    }
    *members = unique;
    if (members->isEmpty()) members.reset();
  }
  const bool had_no_members = !family->FAMILY_MEMBERS || family->FAMILY_MEMBERS->isEmpty();
  const QList<TRoom*> old_members =
      family->FAMILY_MEMBERS ? *family->FAMILY_MEMBERS : QList<TRoom*>{};

  QList<TRoom*> kept;
  for (TRoom* member : old_members) {
    if (!member) continue;
    if (members && members->contains(member))
      kept << member;
    else
      Remove_Member(family, member);
  }
  if (members) {
    for (TRoom* member : *members) {
      if (!old_members.contains(member)) Add_Member(family, member);
    }
  }
  for (TRoom* member : kept) Keep_Member(family, member);

  family->FAMILY_MEMBERS = std::move(members);
  if (had_no_members != !family->FAMILY_MEMBERS) Post_Room_Changed(family);
}

void Dissolve_Family(TRoom* family) {
  if (!family || !family->FAMILY_MEMBERS) return;
  for (TRoom* member : *family->FAMILY_MEMBERS) {
    if (!member) continue;
    member->FAMILY_PARENT = nullptr;
    if (member->PMS_GUESTS && member->PMS_GUESTS == family->PMS_GUESTS) member->PMS_GUESTS.reset();
  }
  family->FAMILY_MEMBERS.reset();
}

void Leave_Family(TRoom* room) {
  if (!room || !room->FAMILY_PARENT) return;
  TRoom* family = room->FAMILY_PARENT;
  if (family->FAMILY_MEMBERS) family->FAMILY_MEMBERS->removeOne(room);
  room->FAMILY_PARENT = nullptr;
  if (room->PMS_GUESTS && room->PMS_GUESTS == family->PMS_GUESTS) room->PMS_GUESTS.reset();
}

}  // namespace zento
