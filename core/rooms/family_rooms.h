#pragma once
// Family rooms: a virtual room (IS_VIRTUAL) made of member rooms (FAMILY_MEMBERS, and
// each member's FAMILY_PARENT; stored as the FAMROOMS rows). Letting the family room lets
// every member with the same guest, keys and dates, and the members share the family's
// PMS guest list. Main thread; no room does nothing and answers false.

#include <QList>

#include <cstdint>
#include <memory>

#include "core/rooms/room.h"

namespace zento {

// A family room that belongs to no other family.
bool Is_Family_Root(const TRoom* room);
// A family root with a member list.
bool Is_Family_Parent(const TRoom* room);
// A family parent that is let (its members are let with it).
bool Is_Rented_Family_Parent(const TRoom* room);
// A member of a family, or a family room with a member list.
bool Is_In_Family(const TRoom* room);
// A family parent with a member of that AA.
bool Family_Has_Member(const TRoom* room, int32_t aa);

// Makes members the family's member list (none or an empty list: no members), which the
// family room then owns. Members that leave lose the family's rental; members that join
// a let family are emptied first and take the family's rental and keys; members that stay
// follow the family's state. Every member concerned is announced (room-changed), and the
// family room when it gains its first or loses its last member.
void Set_Family_Rooms(TRoom* family, std::unique_ptr<QList<TRoom*>> members);

// Every member leaves the family (and stops sharing its PMS guest list); the member list
// is freed.
void Dissolve_Family(TRoom* family);

// The room leaves its family's member list and stops sharing the family's PMS guest list.
void Leave_Family(TRoom* room);

}  // namespace zento
