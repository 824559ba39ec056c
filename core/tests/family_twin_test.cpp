/*
 * Checks how rentals, keys, guests and key shares pass between rooms that belong together, as
 * twins or as members of a virtual family room. The tests build rooms in memory, run an operation
 * and compare the room fields with the calls recorded by the fakes behind link_, window_, dm_ and
 * push_. Recorded calls are compared in order, so the sequence of saves and commands is checked
 * too; they pile up through a test, hence the clear() or mid() before some later steps. Most
 * family tests go through Set_Family_Rooms, which treats joining, kept and leaving rooms
 * differently.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QStringList>

#include <memory>

#include "core/rooms/family_rooms.h"
#include "core/keys/key_content.h"
#include "core/keys/key_shares.h"
#include "core/keys/key_template.h"
#include "core/frames/packeto.h"
#include "core/guests/pms_guests.h"
#include "core/guests/pms_guests_clear.h"
#include "core/rooms/room_sharing_end.h"
#include "core/rooms/twin_rooms.h"
#include "core/tests/key_fixture.h"

namespace zento {
namespace {

using testkit::FakeDeviceLink;

class FamilyTwinTest : public KeyFixture {
 protected:
  // Fills the rental fields directly, so no fake records a call and a test can let a room without
  // disturbing the lists it compares later. THREAD is not touched.
  static void Let(TRoom* room, const QString& name, uint8_t persons = 2) {
    room->CUSTOMER_NAME = name;
    room->IS_RENTED = true;
    room->ATOMA = persons;
    room->HMERA_RENTED = 45000;
    room->HMERA_TO_FREE = 45003;
    room->PMS_ENABLED = true;
    room->DEPARTURE_NEAR = true;
  }

  // Guests get nothing but a PMS_AA. The list is a shared_ptr because a family and its members, or
  // two twins, hold the very same list, and the tests compare the pointers to prove it.
  static std::shared_ptr<TPMS_Guest_List> Guests(std::initializer_list<int32_t> pms_aas) {
    auto list = std::make_shared<TPMS_Guest_List>();
    for (int32_t aa : pms_aas) {
      auto guest = std::make_unique<TPMS_Guest>();
      guest->PMS_AA = aa;
      list->Guests.push_back(std::move(guest));
    }
    return list;
  }

  // The caller hands the list over to Set_Family_Rooms, so each call needs a fresh one.
  static std::unique_ptr<QList<TRoom*>> Members(std::initializer_list<TRoom*> rooms) {
    return std::make_unique<QList<TRoom*>>(rooms);
  }
};

TEST_F(FamilyTwinTest, CopyWithKeysTakesOnlyTheAccessFlags) {
  TRoom* source = Add_Room(1);
  TRoom* target = Add_Room(2);
  Let(source, "SMITH", 3);
  source->Slot(1).KEY = 0x00ABCDEF;
  source->Slot(1).FAC = Access_Flags_Mask | 0x10;  // every card flag, and the twin flag
  source->Slot(1).LOCAL = true;
  source->Slot(2).KEY = 0x55;
  target->Slot(1).FAC = 0x7 | 0x00020000;  // flags 1..3 of its own, and card flag 20
  target->Slot(3).KEY = 0x66;              // the source has no key there

  EXPECT_TRUE(Copy_Twin_Room(source, target, true));

  // The result is the source's access flags plus the target's own flags 1 to 3 (0x7); the source's
  // twin flag 0x10 does not come across.
  EXPECT_EQ(target->Slot(1).FAC, Access_Flags_Mask | 0x7);
  EXPECT_EQ(target->Slot(2).FAC, 0);
  TPacketo packet;
  Build_Room_Key_Packet(source, 1, packet);
  // The key travels as packet text in PACKAGE, and it must equal what Build_Room_Key_Packet makes
  // for the source's slot.
  EXPECT_EQ(target->Slot(1).PACKAGE, packet.Get_Key_Str());
  EXPECT_EQ(Key_Id_Of_Content(target->Slot(1).PACKAGE), 0x00ABCDEFu);
  EXPECT_TRUE(target->Slot(1).PKG_LOCAL);
  EXPECT_EQ(Key_Id_Of_Content(target->Slot(2).PACKAGE), 0x55u);
  // A slot the source does not use is erased in the target, not written with key id 0.
  EXPECT_EQ(target->Slot(3).PACKAGE, Empty_Key_Content);
  EXPECT_TRUE(target->Slot(4).PACKAGE.isEmpty());  // unused on both sides
  EXPECT_TRUE(target->HAS_PACKAGES);

  EXPECT_EQ(target->CUSTOMER_NAME, "SMITH");
  EXPECT_EQ(target->ATOMA, 3);
  EXPECT_TRUE(target->IS_RENTED);
  EXPECT_EQ(target->HMERA_RENTED, 45000);
  EXPECT_EQ(target->HMERA_TO_FREE, 45003);
  EXPECT_TRUE(target->PMS_ENABLED);
  EXPECT_TRUE(target->DEPARTURE_NEAR);

  EXPECT_FALSE(Copy_Twin_Room(nullptr, target, true));
  EXPECT_FALSE(Copy_Twin_Room(source, nullptr, false));
}

TEST_F(FamilyTwinTest, TheCleanStateFollowsTheSource) {
  TRoom* source = Add_Room(1);
  TRoom* offline = Add_Room(2);
  TRoom* online = Add_Room(3);
  source->NEED_CLEAN = true;
  // With a THREAD the room counts as online: the dirty state goes out as a command instead of
  // being written into NEED_CLEAN.
  online->THREAD = FakeDeviceLink::Fake_Thread();

  Copy_Twin_Room(source, offline, true);
  EXPECT_TRUE(offline->NEED_CLEAN);
  Copy_Twin_Room(source, online, true);
  EXPECT_FALSE(online->NEED_CLEAN);  // the controller's answer sets it
  EXPECT_EQ(link_.fake.calls(), QStringList({"Send_Dirty(3, 1, 2, 1)"}));

  // With keys only when the states differ; without keys always (source let or target not).
  online->NEED_CLEAN = true;
  // Both rooms now need cleaning, so the copy with keys sends nothing; the one without keys sends
  // again because the target is not let.
  Copy_Twin_Room(source, online, true);
  EXPECT_EQ(link_.fake.calls().size(), 1);
  Copy_Twin_Room(source, online, false);
  EXPECT_EQ(link_.fake.calls().size(), 2);
}

TEST_F(FamilyTwinTest, CopyWithoutKeysFromAVacatedRoomVacatesTheTarget) {
  TRoom* source = Add_Room(1);
  TRoom* target = Add_Room(2);
  Let(target, "JONES");
  target->THREAD = FakeDeviceLink::Fake_Thread();
  target->IN_MSG = "call home";
  target->Slot(1).KEY = 10;
  target->Slot(6).KEY = 60;

  // The source is not let but the target is, so this copy vacates the target: the key in slot 1 is
  // erased, the wake-up removed and the rental fields emptied.
  Copy_Twin_Room(source, target, false);
  EXPECT_EQ(target->Slot(1).PACKAGE, Empty_Key_Content);  // ADEL_KEY 1
  EXPECT_EQ(target->Slot(6).KEY, 60);                     // not the reserved slot
  EXPECT_EQ(link_.fake.calls(), QStringList({"Send_Dirty(2, 1, 2, 1)"}));
  EXPECT_EQ(window_.fake.calls(), QStringList({"Remove_Wakeup(2)"}));
  EXPECT_TRUE(target->IN_MSG.isEmpty());
  EXPECT_FALSE(target->IS_RENTED);
  EXPECT_EQ(target->ATOMA, 0);
  EXPECT_TRUE(target->CUSTOMER_NAME.isEmpty());

  // Without ADEL_KEY and AFT_VACANT the keys stay and no dirty command goes.
  Settings.ADEL_KEY = 0;
  Settings.AFT_VACANT = false;
  Let(target, "JONES");
  target->Slot(2).KEY = 20;
  Copy_Twin_Room(source, target, false);
  EXPECT_EQ(target->Slot(2).KEY, 20);
  EXPECT_TRUE(target->Slot(2).PACKAGE.isEmpty());
  // Still the one dirty command from the first copy, since the recorded calls were not cleared in
  // between.
  EXPECT_EQ(link_.fake.calls().size(), 1);
}

TEST_F(FamilyTwinTest, ClearTwinRoom) {
  TRoom* room = Add_Room(1);
  room->CUSTOMER_NAME = "KEPT?";
  room->DEPARTURE_PASSED = true;
  room->IN_MSG = "note";
  room->ATOMA = 2;
  room->THREAD = FakeDeviceLink::Fake_Thread();
  room->Slot(6).KEY = 66;

  // Not let: only the name, the warnings and the keys (the reserved one too).
  Clear_Twin_Room(room);
  EXPECT_TRUE(room->CUSTOMER_NAME.isEmpty());
  EXPECT_FALSE(room->DEPARTURE_PASSED);
  EXPECT_EQ(room->Slot(6).PACKAGE, Empty_Key_Content);
  EXPECT_EQ(room->IN_MSG, "note");
  EXPECT_TRUE(link_.fake.calls().isEmpty());
  EXPECT_TRUE(window_.fake.calls().isEmpty());

  // Let: also vacated.
  Let(room, "BROWN");
  Clear_Twin_Room(room);
  EXPECT_EQ(link_.fake.calls(), QStringList({"Send_Dirty(1, 1, 2, 1)"}));
  EXPECT_EQ(window_.fake.calls(), QStringList({"Remove_Wakeup(1)"}));
  EXPECT_TRUE(room->IN_MSG.isEmpty());
  EXPECT_FALSE(room->IS_RENTED);
  EXPECT_EQ(room->ATOMA, 0);

  // A family room or one already dirty gets no dirty command.
  room->NEED_CLEAN = true;
  Let(room, "BROWN");
  Clear_Twin_Room(room);
  EXPECT_EQ(link_.fake.calls().size(), 1);
}

TEST_F(FamilyTwinTest, KeyShareIsOwn) {
  TRoom* a = Add_Room(1);
  TRoom* b = Add_Room(2);
  TRoom* c = Add_Room(3);
  Make_Twins(a, b);
  // The share list becomes {1, 3}, owner first. The copy below gives b's slot 1 the same list,
  // although room 2 is not named in it.
  Share_Key(a, 1, 5, {c}, 1);
  Copy_Key_Share_To_Twin(a, 1, false);
  c->Slot(2).SHARE_LIST = std::make_shared<QList<int32_t>>();

  EXPECT_TRUE(Key_Share_Is_Own(a, 1));   // first entry is the room
  EXPECT_TRUE(Key_Share_Is_Own(b, 1));   // first entry is its twin
  EXPECT_FALSE(Key_Share_Is_Own(c, 1));  // borrowed
  EXPECT_TRUE(Key_Share_Is_Own(c, 2));   // an empty list
  EXPECT_TRUE(Key_Share_Is_Own(c, 3));   // no list
  EXPECT_FALSE(Key_Share_Is_Own(c, 0));
  EXPECT_FALSE(Key_Share_Is_Own(nullptr, 1));

  b->FAC1() = 0;  // no longer a twin room
  // The list still starts with room 1, but b is no longer tied to that room as its twin, so the
  // share stops counting as its own.
  EXPECT_FALSE(Key_Share_Is_Own(b, 1));
}

TEST_F(FamilyTwinTest, SharesPassToTheTwin) {
  TRoom* room = Add_Room(1);
  TRoom* twin = Add_Room(2);
  TRoom* m1 = Add_Room(3);
  TRoom* m2 = Add_Room(4);
  TRoom* other = Add_Room(5);
  Make_Twins(room, twin);
  const auto own = Share_Key(room, 1, 10, {m1, m2}, 1);
  Copy_Key_Share_To_Twin(room, 1, false);
  twin->Slot(1).KEY = 10;  // the twin holds the same keys
  // Here room 1 is the borrower: room 5 owns key 20, and room 1 holds it in slot 3.
  const auto borrowed = Share_Key(other, 2, 20, {room}, 3);
  Copy_Key_Share_To_Twin(room, 3, false);

  // Both lists are edited in place and handed to the twin: {1, 3, 4} becomes {2, 3, 4} with the
  // twin as owner, and {5, 1} becomes {5, 2} with room 5 still first.
  Transfer_Key_Shares_To_Twin(room);

  EXPECT_EQ(*own, QList<int32_t>({2, 3, 4}));
  EXPECT_EQ(twin->Slot(1).SHARE_LIST, own);
  EXPECT_TRUE(twin->Slot(1).OWNER);
  EXPECT_EQ(*borrowed, QList<int32_t>({5, 2}));
  EXPECT_EQ(twin->Slot(3).SHARE_LIST, borrowed);
  for (int n : {1, 3}) {
    // A slot without a list counts as its own owner, so OWNER returns to true even in slot 3,
    // whose key was borrowed.
    EXPECT_FALSE(room->Slot(n).SHARE_LIST);
    EXPECT_TRUE(room->Slot(n).OWNER);
  }
  // An owned key needs a new master for each borrower, rooms 3 and 4, while a borrowed one is
  // moved from room 1 to room 2.
  EXPECT_EQ(dm_.fake.calls(), QStringList({"Set_Extra_Key_Master(10, 3, 2)",
                                         "Set_Extra_Key_Master(10, 4, 2)",
                                         "Move_Extra_Key(20, 1, 2, 3, 3)"}));
  EXPECT_EQ(push_.fake.calls(), QStringList({"Send_Other_Rooms_Rec(0:0, 21, 1, 1, 1, 2, 10)"}));

  // Ownership passes only from the owner (or its twin).
  Pass_Key_Share_Ownership(m1, true, twin, 1);
  EXPECT_EQ(own->first(), 2);
  EXPECT_EQ(push_.fake.calls().size(), 1);
}

TEST_F(FamilyTwinTest, FamilyTests) {
  TRoom* family = Add_Room(1);
  TRoom* member = Add_Room(2);
  TRoom* plain = Add_Room(3);
  family->IS_VIRTUAL = true;
  EXPECT_TRUE(Is_Family_Root(family));
  EXPECT_FALSE(Is_Family_Parent(family));
  EXPECT_FALSE(Is_In_Family(family));

  Set_Family_Rooms(family, Members({member}));
  struct Row {
    const TRoom* room;
    bool root, parent, in_family, has_2, has_3;
  };
  // The member's has_2 is false although it is room 2 itself: Family_Has_Member looks at the
  // members of the room it is given, not at the family that room belongs to.
  for (const Row& r : {Row{family, true, true, true, true, false},
                       Row{member, false, false, true, false, false},
                       Row{plain, false, false, false, false, false},
                       Row{nullptr, false, false, false, false, false}}) {
    SCOPED_TRACE(r.room ? r.room->AA : 0);
    EXPECT_EQ(Is_Family_Root(r.room), r.root);
    EXPECT_EQ(Is_Family_Parent(r.room), r.parent);
    EXPECT_EQ(Is_In_Family(r.room), r.in_family);
    EXPECT_EQ(Family_Has_Member(r.room, 2), r.has_2);
    EXPECT_EQ(Family_Has_Member(r.room, 3), r.has_3);
  }
}

TEST_F(FamilyTwinTest, SettingMembersOfAnEmptyFamily) {
  TRoom* family = Add_Room(1);
  TRoom* a = Add_Room(2);
  TRoom* b = Add_Room(3);
  family->IS_VIRTUAL = true;

  // The repeated a is dropped, and the list keeps the order of first mention.
  Set_Family_Rooms(family, Members({a, b, a}));
  ASSERT_TRUE(family->FAMILY_MEMBERS);
  EXPECT_EQ(*family->FAMILY_MEMBERS, QList<TRoom*>({a, b}));
  EXPECT_EQ(a->FAMILY_PARENT, family);
  EXPECT_EQ(dm_.fake.calls(), QStringList({"Save_Family_Member(1, 2)", "Save_Family_Member(1, 3)"}));
  EXPECT_EQ(Rooms_Changed(), QList<int32_t>({2, 3, 1}));

  // The same members again: each kept member is announced, the family room is not.
  dm_.fake.clear();
  // Only the order changes, so no membership is written. The announcements come as 2, 3 although b
  // is now first; the stored order does change, as the leaving order 3, 2 below shows.
  Set_Family_Rooms(family, Members({b, a}));
  EXPECT_EQ(Rooms_Changed().mid(3), QList<int32_t>({2, 3}));
  EXPECT_FALSE(dm_.fake.calls().filter("Family_Member").size());

  // No members: every member leaves, the list goes, the family room is announced.
  Set_Family_Rooms(family, Members({}));
  EXPECT_FALSE(family->FAMILY_MEMBERS);
  EXPECT_FALSE(a->FAMILY_PARENT);
  EXPECT_FALSE(b->FAMILY_PARENT);
  EXPECT_EQ(Rooms_Changed().mid(5), QList<int32_t>({3, 2, 1}));  // in the list's order
  EXPECT_EQ(dm_.fake.calls().filter("Family_Member"),
            QStringList({"Delete_Family_Member(1, 3)", "Delete_Family_Member(1, 2)"}));
}

TEST_F(FamilyTwinTest, AJoiningRoomTakesTheLetFamilysRental) {
  TRoom* family = Add_Room(1);
  TRoom* let_room = Add_Room(2);
  TRoom* empty_room = Add_Room(3);
  family->IS_VIRTUAL = true;
  Let(family, "FAMILY");
  family->PMS_GUESTS = Guests({7});
  family->Slot(1).KEY = 100;
  Share_Key(family, 2, 200, {let_room}, 4);  // the family's key already opened a room
  Let(let_room, "OTHER");
  empty_room->PMS_GUESTS = Guests({8});

  Set_Family_Rooms(family, Members({let_room, empty_room}));

  for (TRoom* member : {let_room, empty_room}) {
    SCOPED_TRACE(member->AA);
    EXPECT_EQ(member->FAMILY_PARENT, family);
    // The pointers are equal, so the guest list that room 3 brought along has been replaced by the
    // family's.
    EXPECT_EQ(member->PMS_GUESTS, family->PMS_GUESTS);
    EXPECT_EQ(member->CUSTOMER_NAME, "FAMILY");
    EXPECT_EQ(Key_Id_Of_Content(member->Slot(1).PACKAGE), 100u);
  }
  EXPECT_FALSE(let_room->Slot(4).SHARE_LIST);  // taken out of the family's share
  // Room 2 was the only borrower, so taking it out ends the share and the family's slot loses its
  // list too.
  EXPECT_FALSE(family->Slot(2).SHARE_LIST);
  // For each joining room the membership is saved first and the room record last. Only room 2 was
  // let, so only room 2 is checked out in between.
  EXPECT_EQ(dm_.fake.calls().filter(QRegularExpression("^(room_adeiasma|Save_Room|Save_Family)")),
            QStringList({"Save_Family_Member(1, 2)", "room_adeiasma(2, 1, 1, 0, 1)",
                         "Save_Room(2)", "Save_Family_Member(1, 3)", "Save_Room(3)"}));
}

TEST_F(FamilyTwinTest, KeptMembersFollowTheFamily) {
  TRoom* family = Add_Room(1);
  TRoom* member = Add_Room(2);
  family->IS_VIRTUAL = true;
  Set_Family_Rooms(family, Members({member}));
  dm_.fake.clear();

  // The family is let: the member takes the rental without keys.
  Let(family, "FAMILY");
  Set_Family_Rooms(family, Members({member}));
  EXPECT_EQ(member->CUSTOMER_NAME, "FAMILY");
  EXPECT_TRUE(member->IS_RENTED);
  EXPECT_EQ(dm_.fake.calls(), QStringList({"Save_Room(2)"}));

  // The family is vacated: the let member is checked out, the workstations told.
  family->IS_RENTED = false;
  family->CUSTOMER_NAME.clear();
  // This is a new, empty list object, so the pointer comparison below shows that the member was
  // switched over to it.
  family->PMS_GUESTS = Guests({});
  dm_.fake.clear();
  Set_Family_Rooms(family, Members({member}));
  EXPECT_EQ(dm_.fake.calls(), QStringList({"room_adeiasma(2, 1, 1, 1, 1)", "Save_Room(2)"}));
  EXPECT_EQ(push_.fake.calls(), QStringList({"Send_PMS_Room_Erase_To_Client(2, 3, 0:0)"}));
  EXPECT_EQ(member->PMS_GUESTS, family->PMS_GUESTS);
  EXPECT_FALSE(member->IS_RENTED);
}

TEST_F(FamilyTwinTest, ALeavingMemberGivesItsGuestsBack) {
  TRoom* family = Add_Room(1);
  TRoom* member = Add_Room(2);
  family->IS_VIRTUAL = true;
  Set_Family_Rooms(family, Members({member}));
  Let(family, "FAMILY");
  family->PMS_GUESTS = Guests({9});
  // Puts the member in the state of a settled family room, with the family's rental and guest
  // list, plus a key that must be erased when it leaves.
  Copy_Twin_Room(family, member, false);
  member->PMS_GUESTS = family->PMS_GUESTS;
  member->Slot(1).KEY = 31;
  dm_.fake.clear();

  // A null list means no members, just like an empty one.
  Set_Family_Rooms(family, nullptr);
  EXPECT_FALSE(member->FAMILY_PARENT);
  EXPECT_FALSE(member->PMS_GUESTS);
  EXPECT_EQ(family->PMS_GUESTS->Guests.size(), 1u);  // the family keeps its guests
  EXPECT_FALSE(member->IS_RENTED);
  EXPECT_EQ(member->Slot(1).PACKAGE, Empty_Key_Content);
  // The guests move from room 2 to the family room 1 before room 2 is saved. The member drops its
  // pointer to the list, which lives on through the family's.
  EXPECT_EQ(dm_.fake.calls().filter(QRegularExpression("^(Delete_Family|Move_PMS|Save_Room)")),
            QStringList({"Delete_Family_Member(1, 2)", "Move_PMS_Guests_To_Room(2, 1)",
                         "Save_Room(2)"}));
}

TEST_F(FamilyTwinTest, DissolveAndLeave) {
  TRoom* family = Add_Room(1);
  TRoom* a = Add_Room(2);
  TRoom* b = Add_Room(3);
  TRoom* c = Add_Room(4);
  family->IS_VIRTUAL = true;
  Set_Family_Rooms(family, Members({a, b, c}));
  family->PMS_GUESTS = Guests({1});
  a->PMS_GUESTS = family->PMS_GUESTS;
  b->PMS_GUESTS = Guests({2});  // a list of its own stays
  c->PMS_GUESTS = family->PMS_GUESTS;

  // Takes out this one member; a and b stay in the family, and c lets go of the guest list it
  // shared.
  Leave_Family(c);
  EXPECT_EQ(*family->FAMILY_MEMBERS, QList<TRoom*>({a, b}));
  EXPECT_FALSE(c->FAMILY_PARENT);
  EXPECT_FALSE(c->PMS_GUESTS);

  // A member loses its guest list only if it is the family's own, so a ends up without one and b
  // keeps its separate list.
  Dissolve_Family(family);
  EXPECT_FALSE(family->FAMILY_MEMBERS);
  EXPECT_FALSE(a->FAMILY_PARENT);
  EXPECT_FALSE(a->PMS_GUESTS);
  EXPECT_TRUE(b->PMS_GUESTS);
  EXPECT_TRUE(family->PMS_GUESTS);
}

TEST_F(FamilyTwinTest, ClearingTheGuestsOfASharedList) {
  Open_Sharing_Window();
  TRoom* family = Add_Room(1);
  TRoom* member = Add_Room(2);
  TRoom* room = Add_Room(3);
  TRoom* twin = Add_Room(4);
  family->IS_VIRTUAL = true;
  Set_Family_Rooms(family, Members({member}));
  // Only PMS_AA values above 0 lead to a delete: 5 and 6 go, 0 and -1 are skipped.
  family->PMS_GUESTS = Guests({0, 5, -1, 6});
  member->PMS_GUESTS = family->PMS_GUESTS;
  Make_Twins(room, twin);
  room->PMS_GUESTS = Guests({7});
  twin->PMS_GUESTS = room->PMS_GUESTS;

  Clear_Room_PMS_Guest_Keys(family);
  EXPECT_EQ(dm_.fake.calls().filter("PMS_Guest_Keys"),
            QStringList({"Delete_PMS_Guest_Keys(5)", "Delete_PMS_Guest_Keys(6)"}));

  // Emptied but kept: the sharers keep the same, empty list.
  Clear_Room_PMS_Guests(family, false);
  ASSERT_TRUE(family->PMS_GUESTS);
  EXPECT_TRUE(family->PMS_GUESTS->Guests.empty());
  EXPECT_EQ(member->PMS_GUESTS, family->PMS_GUESTS);

  // Freed: the twin drops it too.
  Clear_Room_PMS_Guests(room, true);
  EXPECT_FALSE(room->PMS_GUESTS);
  EXPECT_FALSE(twin->PMS_GUESTS);
  // The notices name the rooms that were passed in, 1 and 3, and not the sharers 2 and 4.
  EXPECT_EQ(Sharing_Notices(), QList<int32_t>({1, 3}));
}

TEST_F(FamilyTwinTest, TheEndOfTheRoomListUndoesEverySharing) {
  TRoom* family = Add_Room(1);
  TRoom* member = Add_Room(2);
  TRoom* room = Add_Room(3);
  TRoom* twin = Add_Room(4);
  family->IS_VIRTUAL = true;
  Set_Family_Rooms(family, Members({member}));
  family->PMS_GUESTS = Guests({1});
  member->PMS_GUESTS = family->PMS_GUESTS;
  Make_Twins(room, twin);
  // The rooms are tied together both ways: member borrows a key from room and lends it another,
  // and both shares are also copied to the twin.
  const auto own = Share_Key(room, 1, 10, {member}, 2);
  Copy_Key_Share_To_Twin(room, 1, false);
  const auto borrowed = Share_Key(member, 3, 30, {room}, 4);
  Copy_Key_Share_To_Twin(room, 4, false);
  // A weak pointer does not keep the list alive, so its expiry proves that no room holds it any
  // longer. own and borrowed are strong pointers, so those lists can still be inspected after the
  // rooms let go.
  std::weak_ptr<TPMS_Guest_List> guests = family->PMS_GUESTS;

  Undo_Room_Sharing(Rooms_List.RawList());

  for (TRoom* r : {family, member, room, twin}) {
    SCOPED_TRACE(r->AA);
    for (int n = 1; n <= 7; ++n) {
      EXPECT_FALSE(r->Slot(n).SHARE_LIST);
      EXPECT_TRUE(r->Slot(n).OWNER);
    }
    EXPECT_FALSE(r->PMS_GUESTS);
    EXPECT_FALSE(r->FAMILY_PARENT);
    EXPECT_FALSE(r->FAMILY_MEMBERS);
  }
  EXPECT_TRUE(own->isEmpty());
  EXPECT_TRUE(borrowed->isEmpty());
  EXPECT_TRUE(guests.expired());
  EXPECT_EQ(room->Slot(1).KEY, 10);  // the keys themselves stay for the records' end
}

}  // namespace
}  // namespace zento
