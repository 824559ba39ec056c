#include <gtest/gtest.h>

#include <QStringList>

#include "core/keys/key_content.h"
#include "core/keys/key_shares.h"
#include "core/keys/key_slots.h"
#include "core/keys/key_template.h"
#include "core/guests/staff.h"
#include "core/tests/key_fixture.h"

namespace zento {
namespace {

using testkit::FakeDeviceLink;

class KeySlotsTest : public KeyFixture {};

// The slot holds nothing: no key, no package, not local, owned and unshared.
void Expect_Empty_Owned(const TKeySlot& slot) {
  EXPECT_EQ(slot.KEY, 0);
  EXPECT_FALSE(slot.LOCAL);
  EXPECT_FALSE(slot.SHARE_LIST);
  EXPECT_TRUE(slot.OWNER);
}

// The slot was erased: no key, and the erase waits to be written into the controller.
void Expect_Erased(const TRoom* room, int n) {
  SCOPED_TRACE(n);
  Expect_Empty_Owned(room->Slot(n));
  EXPECT_EQ(room->Slot(n).PACKAGE, Empty_Key_Content);
  EXPECT_FALSE(room->Slot(n).PKG_LOCAL);
  EXPECT_TRUE(room->HAS_PACKAGES);
}

TEST_F(KeySlotsTest, APendingPackageCountsAsAKey) {
  TRoom* room = Add_Room(1);
  room->Slot(2).PACKAGE = Build_Key_Content(5, 0, 0, 1, 0);
  room->Slot(3).KEY = 9;
  room->Slot(3).PACKAGE = Build_Key_Content(77, 0, 0, 1, 0);
  room->Slot(4).LOCAL = true;
  room->Slot(5).PACKAGE = Empty_Key_Content;  // an erase waiting: the slot is free

  EXPECT_EQ(Get_Key_Id(room, 2), 5);
  EXPECT_EQ(Get_Key_Id(room, 3), 9);  // the confirmed key comes first
  EXPECT_EQ(Get_Key_Id(room, 5), 0);
  EXPECT_EQ(Get_Key_Id(room, 0), 0);
  EXPECT_EQ(Get_Key_Id(room, 8), 0);
  EXPECT_EQ(Get_Key_Id(nullptr, 1), 0);
  EXPECT_EQ(Count_Free_Key_Slots(room), 4);  // 1, 5, 6, 7
  EXPECT_EQ(Count_Free_Key_Slots(nullptr), 0);

  EXPECT_EQ(Find_Key_Slot(room, 5, false), 2);
  EXPECT_EQ(Find_Key_Slot(room, 5, true), 0);
  EXPECT_EQ(Find_Key_Slot(room, 0, false), 0);
  New_Key_Share_List(room, 2, false);
  EXPECT_EQ(Find_Key_Slot(room, 5, true), 2);
}

TEST_F(KeySlotsTest, ClearKeyPackagesSparesTheReservedSlotUnlessAll) {
  TRoom* room = Add_Room(1);
  for (int n = 1; n <= 7; ++n) {
    room->Slot(n).KEY = n;
    room->Slot(n).LOCAL = true;
    room->Slot(n).PACKAGE = Build_Key_Content(10 + n, 0, 0, 1, 0);
    room->Slot(n).PKG_LOCAL = true;
  }
  room->HAS_PACKAGES = true;

  Clear_Key_Packages(room, false);
  for (int n = 1; n <= 7; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(room->Slot(n).KEY, n == 6 ? 6 : 0);
    EXPECT_EQ(room->Slot(n).PACKAGE.isEmpty(), n != 6);
  }
  EXPECT_TRUE(room->HAS_PACKAGES);  // slot 6 still waits

  room->Slot(6).PACKAGE.clear();
  Clear_Key_Packages(room, false);
  EXPECT_FALSE(room->HAS_PACKAGES);
  EXPECT_EQ(room->Slot(6).KEY, 6);

  Clear_Key_Packages(room, true);
  EXPECT_EQ(room->Slot(6).KEY, 0);
  EXPECT_FALSE(room->Slot(6).LOCAL);
}

TEST_F(KeySlotsTest, EraseKeySlotLeavesABorrowedKeyAlone) {
  TRoom* owner = Add_Room(1);
  TRoom* member = Add_Room(2);
  Share_Key(owner, 1, 500, {member}, 3);

  Erase_Key_Slot(member, 3, false);
  EXPECT_EQ(member->Slot(3).KEY, 500);
  EXPECT_FALSE(member->Slot(3).OWNER);
  EXPECT_TRUE(member->Slot(3).PACKAGE.isEmpty());
  EXPECT_FALSE(member->HAS_PACKAGES);
  EXPECT_TRUE(dm_.fake.calls().isEmpty());

  // Also leaving shares: the member leaves the share and its slot is erased.
  Erase_Key_Slot(member, 3, true);
  Expect_Erased(member, 3);
  EXPECT_FALSE(owner->Slot(1).SHARE_LIST);  // only the owner was left
  EXPECT_EQ(owner->Slot(1).KEY, 500);
}

TEST_F(KeySlotsTest, EraseKeySlotErasesLocalAndOwnKeys) {
  TRoom* room = Add_Room(1);
  room->Slot(1).LOCAL = true;
  room->Slot(2).KEY = 42;
  room->Slot(2).PKG_LOCAL = true;

  Erase_Key_Slot(room, 1, false);
  Expect_Erased(room, 1);
  Erase_Key_Slot(room, 2, false);
  Expect_Erased(room, 2);

  // A family room has no controller: nothing waits.
  TRoom* family = Add_Room(3);
  family->IS_VIRTUAL = true;
  family->Slot(4).KEY = 43;
  Erase_Key_Slot(family, 4, false);
  Expect_Empty_Owned(family->Slot(4));
  EXPECT_TRUE(family->Slot(4).PACKAGE.isEmpty());
}

TEST_F(KeySlotsTest, EraseRoomKeysSkipsTheReservedSlotUnlessAsked) {
  auto fill = [](TRoom* room) {
    for (int n = 1; n <= 7; ++n) room->Slot(n).KEY = 100 + n;
    room->Slot(5).KEY = 0;  // empty slots are not touched
  };
  TRoom* room = Add_Room(1);
  fill(room);
  Erase_Room_Keys(room, false, false);
  for (int n : {1, 2, 3, 4, 7}) Expect_Erased(room, n);
  EXPECT_TRUE(room->Slot(5).PACKAGE.isEmpty());
  EXPECT_EQ(room->Slot(6).KEY, 106);

  Erase_Room_Keys(room, true, false);
  Expect_Erased(room, 6);

  // With force every slot gets the erase, empty ones too.
  TRoom* forced = Add_Room(2);
  fill(forced);
  Erase_Room_Keys(forced, false, true);
  for (int n = 1; n <= 7; ++n) Expect_Erased(forced, n);
}

TEST_F(KeySlotsTest, ReleasingTheOwnerErasesTheKeyInEveryMember) {
  TRoom* owner = Add_Room(1);
  TRoom* a = Add_Room(2);
  TRoom* b = Add_Room(3);
  TRoom* b_twin = Add_Room(4);
  Make_Twins(b, b_twin);
  owner->Slot(2).PACKAGE = Build_Key_Content(700, 0, 0, 1, 0);
  const auto list = Share_Key(owner, 2, 700, {a, b}, 4);
  list->append(99);                  // a room that no longer exists
  b_twin->Slot(4).KEY = 700;         // the twin mirrors b's slot
  b_twin->Slot(4).SHARE_LIST = list;
  b_twin->Slot(4).OWNER = false;
  a->Slot(1).KEY = 3;                // other slots stay

  Release_Shared_Key(owner, 2, true);

  for (TRoom* member : {a, b, b_twin}) Expect_Erased(member, 4);
  EXPECT_EQ(a->Slot(1).KEY, 3);
  EXPECT_TRUE(list->isEmpty());
  EXPECT_FALSE(owner->Slot(2).SHARE_LIST);
  EXPECT_TRUE(owner->Slot(2).OWNER);
  EXPECT_EQ(owner->Slot(2).KEY, 700);  // the owner keeps its key and package
  EXPECT_EQ(Key_Id_Of_Content(owner->Slot(2).PACKAGE), 700u);
  EXPECT_EQ(dm_.fake.calls(), QStringList({
                                "Delete_Extra_Key(700, 2, 2, 1, 1, 4)",
                                "DB_ROOM_SAVE_KEYS(2, 4)",
                                "Delete_Extra_Key(700, 3, 2, 1, 1, 4)",
                                "DB_ROOM_SAVE_KEYS(3, 4)",
                                "Delete_Extra_Key(700, 4, 2, 1, 0, 4)",
                                "DB_ROOM_SAVE_KEYS(4, 4)",
                                "Delete_Extra_Key(700, 0, 2, 1, 1, 0)",
                            }));
}

TEST_F(KeySlotsTest, AMemberThatNoLongerHoldsTheKeyIsLeftUntouched) {
  TRoom* owner = Add_Room(1);
  TRoom* a = Add_Room(2);
  Share_Key(owner, 1, 800, {a}, 2);
  a->Slot(2).KEY = 801;  // since replaced

  Release_Shared_Key(owner, 1, false);
  EXPECT_EQ(a->Slot(2).KEY, 801);
  EXPECT_TRUE(a->Slot(2).PACKAGE.isEmpty());
  EXPECT_EQ(dm_.fake.calls(), QStringList({"Delete_Extra_Key(800, 0, 1, 1, 1, 0)"}));
}

TEST_F(KeySlotsTest, MembersLeaveUntilTheListIsFreed) {
  TRoom* owner = Add_Room(1);
  TRoom* owner_twin = Add_Room(2);
  TRoom* a = Add_Room(3);
  TRoom* b = Add_Room(4);
  Make_Twins(owner, owner_twin);
  const auto list = Share_Key(owner, 3, 900, {a, b}, 5);
  Copy_Key_Share_To_Twin(owner, 3, false);
  EXPECT_EQ(owner_twin->Slot(3).SHARE_LIST, list);

  // One member with owner_only leaves nothing; without, it leaves.
  Release_Shared_Key(a, 5, true);
  EXPECT_EQ(list->size(), 3);
  Release_Shared_Key(a, 5, false);
  Expect_Erased(a, 5);
  EXPECT_EQ(*list, QList<int32_t>({1, 4}));
  EXPECT_EQ(owner->Slot(3).SHARE_LIST, list);
  EXPECT_EQ(b->Slot(5).SHARE_LIST, list);
  EXPECT_TRUE(Rooms_Changed().isEmpty());

  // The last member: the list goes, the owner and its twin are unshared and announced.
  Release_Shared_Key(b, 5, false);
  Expect_Erased(b, 5);
  EXPECT_TRUE(list->isEmpty());
  EXPECT_FALSE(owner->Slot(3).SHARE_LIST);
  EXPECT_FALSE(owner_twin->Slot(3).SHARE_LIST);
  EXPECT_EQ(owner->Slot(3).KEY, 900);
  EXPECT_EQ(Rooms_Changed(), QList<int32_t>({1, 2}));
  EXPECT_EQ(dm_.fake.calls(), QStringList({
                                "Delete_Extra_Key(900, 3, 3, 1, 1, 5)",
                                "DB_ROOM_SAVE_KEYS(3, 5)",
                                "Delete_Extra_Key(900, 4, 3, 1, 1, 5)",
                                "DB_ROOM_SAVE_KEYS(4, 5)",
                            }));
}

TEST_F(KeySlotsTest, AMemberTwinLeavesWithIt) {
  TRoom* owner = Add_Room(1);
  TRoom* a = Add_Room(2);
  TRoom* a_twin = Add_Room(3);
  TRoom* b = Add_Room(4);
  Make_Twins(a, a_twin);
  const auto list = Share_Key(owner, 1, 950, {a, b}, 2);
  Copy_Key_Share_To_Twin(a, 2, false);
  a_twin->Slot(2).KEY = 950;
  a_twin->Slot(4).KEY = 951;  // another key of the twin stays

  Release_Shared_Key(a, 2, false);
  Expect_Erased(a, 2);
  Expect_Erased(a_twin, 2);
  EXPECT_EQ(a_twin->Slot(4).KEY, 951);
  EXPECT_EQ(*list, QList<int32_t>({1, 4}));
  EXPECT_TRUE(dm_.fake.calls().contains("Delete_Extra_Key(950, 3, 1, 1, 0, 2)"));
  EXPECT_TRUE(dm_.fake.calls().contains("DB_ROOM_SAVE_KEYS(3, 2)"));
}

TEST_F(KeySlotsTest, NewShareListGoesToTheTwin) {
  TRoom* room = Add_Room(1);
  TRoom* twin = Add_Room(2);
  Make_Twins(room, twin);
  room->Slot(4).KEY = 5;

  New_Key_Share_List(room, 4, true);
  ASSERT_TRUE(room->Slot(4).SHARE_LIST);
  EXPECT_EQ(*room->Slot(4).SHARE_LIST, QList<int32_t>({1}));
  EXPECT_EQ(twin->Slot(4).SHARE_LIST, room->Slot(4).SHARE_LIST);
  EXPECT_TRUE(twin->Slot(4).OWNER);
  EXPECT_EQ(Rooms_Changed(), QList<int32_t>({1, 2}));

  // A second call keeps the list.
  const auto list = room->Slot(4).SHARE_LIST;
  New_Key_Share_List(room, 4, false);
  EXPECT_EQ(room->Slot(4).SHARE_LIST, list);
}

TEST_F(KeySlotsTest, UnshareKeysWithRoom) {
  TRoom* a = Add_Room(1);
  TRoom* b = Add_Room(2);
  TRoom* c = Add_Room(3);
  const auto list1 = Share_Key(a, 1, 11, {b, c}, 2);
  const auto list2 = Share_Key(a, 3, 33, {c, b}, 5);

  Unshare_Keys_With_Room(a, b);
  EXPECT_EQ(*list1, QList<int32_t>({1, 3}));
  EXPECT_EQ(*list2, QList<int32_t>({1, 3}));
  Expect_Erased(b, 2);
  Expect_Erased(b, 5);
  EXPECT_EQ(c->Slot(2).KEY, 11);

  // B listed but holding no such key: the walk ends and the entry stays.
  list1->append(b->AA);
  Unshare_Keys_With_Room(a, b);
  EXPECT_EQ(*list1, QList<int32_t>({1, 3, 2}));
}

TEST_F(KeySlotsTest, EraseRoomKeySlotWritesTheErasePackageAndRaisesHasPackages) {
  Open_Sharing_Window();
  TRoom* room = Add_Room(1);
  room->Slot(2).KEY = 1234;
  ASSERT_FALSE(room->HAS_PACKAGES);

  bool done = false, owner = false, shared = false;
  Erase_Room_Key_Slot(room, 2, false, done, owner, shared);
  Expect_Erased(room, 2);  // HAS_PACKAGES is set with the erase package
  EXPECT_TRUE(done);
  EXPECT_FALSE(shared);
  EXPECT_EQ(writer_.fake.calls(), QStringList({"Delete_Pms_Key(1, 1234)"}));
  EXPECT_EQ(dm_.fake.calls(), QStringList({"DB_ROOM_SAVE_KEYS(1, 2)"}));
  EXPECT_EQ(Sharing_Notices(), QList<int32_t>({1}));

  // A local key only: erased, but no guest key to remove and no sharing notice.
  room->Slot(3).LOCAL = true;
  done = owner = shared = false;
  Erase_Room_Key_Slot(room, 3, false, done, owner, shared);
  Expect_Erased(room, 3);
  EXPECT_EQ(writer_.fake.calls().size(), 1);
  EXPECT_EQ(Sharing_Notices().size(), 1);
}

TEST_F(KeySlotsTest, EraseRoomKeySlotOfASharedKeyOverTwoRooms) {
  TRoom* owner = Add_Room(1);
  TRoom* member = Add_Room(2);
  Share_Key(owner, 1, 70, {member}, 3);
  owner->THREAD = FakeDeviceLink::Fake_Thread();  // online: the controller's answer saves

  bool done = false, is_owner = false, shared = false;
  Erase_Room_Key_Slot(owner, 1, false, done, is_owner, shared);
  EXPECT_TRUE(shared);
  EXPECT_TRUE(is_owner);
  Expect_Erased(owner, 1);
  Expect_Erased(member, 3);  // by the owner's release
  EXPECT_EQ(writer_.fake.calls(), QStringList({"Delete_Pms_Key(1, 70)"}));
  EXPECT_FALSE(dm_.fake.calls().contains("DB_ROOM_SAVE_KEYS(1, 1)"));

  // The same erase reaching a member room after the owner's: it acts on nothing again.
  TRoom* other = Add_Room(3);
  Share_Key(owner, 2, 71, {other}, 4);
  done = false;
  is_owner = false;
  shared = false;
  Erase_Room_Key_Slot(other, 4, false, done, is_owner, shared);
  EXPECT_TRUE(shared);
  EXPECT_FALSE(is_owner);
  Expect_Erased(other, 4);  // by its release
  EXPECT_EQ(writer_.fake.calls().size(), 1);  // a borrowed key is not a guest's key here

  // Offline, the erase is saved at once.
  dm_.fake.clear();
  owner->THREAD = nullptr;
  owner->Slot(5).KEY = 72;
  done = is_owner = shared = false;
  Erase_Room_Key_Slot(owner, 5, false, done, is_owner, shared);
  EXPECT_EQ(dm_.fake.calls(), QStringList({"DB_ROOM_SAVE_KEYS(1, 5)"}));
}

TEST_F(KeySlotsTest, EraseRoomKeySlotDebugBoxes) {
  TRoom* room = Add_Room(1);
  bool done = false, owner = false, shared = false;
  Erase_Room_Key_Slot(room, 9, true, done, owner, shared);
  Erase_Room_Key_Slot(room, 2, true, done, owner, shared);
  EXPECT_TRUE(window_.fake.calls().isEmpty());  // debug mode off

  flags_.fake.debug_mode = true;
  Erase_Room_Key_Slot(room, 9, true, done, owner, shared);
  Erase_Room_Key_Slot(room, 2, true, done, owner, shared);
  Erase_Room_Key_Slot(room, 2, false, done, owner, shared);
  EXPECT_EQ(window_.fake.calls(), QStringList({"Show_Debug_Info(Key_Num_Label.Tag=9 not in 1..7)",
                                             "Show_Debug_Info(key[Key_Num_Label.Tag]=0)"}));
  EXPECT_FALSE(done);
  EXPECT_TRUE(dm_.fake.calls().isEmpty());
}

TEST_F(KeySlotsTest, ReleaseWhileDeletingTheRoom) {
  TRoom* owner = Add_Room(1);
  TRoom* a = Add_Room(2);
  TRoom* b = Add_Room(3);
  const auto list = Share_Key(owner, 1, 60, {a, b}, 2);

  // A member being deleted: it leaves the list; its own slot is not saved.
  Release_Shared_Key_And_Save(a, 2);
  Expect_Erased(a, 2);
  EXPECT_EQ(*list, QList<int32_t>({1, 3}));
  EXPECT_TRUE(dm_.fake.calls().isEmpty());
  EXPECT_EQ(push_.fake.calls(), QStringList({"Send_Other_Rooms_Rec(0:0, 3, 2, 2, 1, 1, 60)"}));

  // The owner being deleted: the members are erased and saved, their rows left to the
  // deletion.
  push_.fake.clear();
  Release_Shared_Key_And_Save(owner, 1);
  Expect_Erased(b, 2);
  EXPECT_TRUE(list->isEmpty());
  EXPECT_FALSE(owner->Slot(1).SHARE_LIST);
  EXPECT_EQ(dm_.fake.calls(), QStringList({"DB_ROOM_SAVE_KEYS(3, 2)"}));
  EXPECT_EQ(push_.fake.calls(), QStringList({"Send_Other_Rooms_Rec(0:0, 3, 0, 0, 1, 1, 60)"}));
}

TEST_F(KeySlotsTest, CopyKeySlotData) {
  TStaffRec staff;
  staff.AA = 215;
  TRoom* source = Add_Room(1);
  source->ATOMA = 2;
  source->Slot(1).PACKAGE = Build_Key_Content(10, 0x3C00, 0, 2, 0);  // flags 13..16
  source->Slot(1).PKG_LOCAL = true;
  source->Slot(2).KEY = 20;
  source->Slot(2).FAC = 0x00200000;  // flag 24
  source->Slot(2).STAFF_OWNER = &staff;
  TRoom* room = Add_Room(2);
  TRoom* family = Add_Room(3);
  family->IS_VIRTUAL = true;

  for (TRoom* target : {room, family}) {
    target->Slot(5).LOCAL = true;
    target->Slot(5).PKG_LOCAL = true;
    for (int n = 1; n <= 3; ++n) Copy_Key_Slot_Data(source, n, target, n + 3);
    EXPECT_TRUE(target->HAS_PACKAGES);
  }

  // A room gets packages: the pending one, one made from the key id (a staff key), an erase.
  EXPECT_EQ(room->Slot(4).PACKAGE, source->Slot(1).PACKAGE);
  EXPECT_TRUE(room->Slot(4).PKG_LOCAL);
  EXPECT_EQ(room->Slot(5).PACKAGE, Build_Key_Content(20, 0x00200000, 215, 2, Staff_Key_Extra));
  EXPECT_EQ(room->Slot(6).PACKAGE, Empty_Key_Content);
  EXPECT_FALSE(room->Slot(6).LOCAL);

  // A family room takes the key ids themselves.
  EXPECT_EQ(family->Slot(4).KEY, 10);
  EXPECT_EQ(family->Slot(4).FAC, 0x3C00);
  EXPECT_TRUE(family->Slot(4).LOCAL);
  EXPECT_EQ(family->Slot(5).KEY, 20);
  EXPECT_EQ(family->Slot(6).KEY, 0);
  for (int n = 4; n <= 6; ++n) EXPECT_TRUE(family->Slot(n).PACKAGE.isEmpty());
}

}  // namespace
}  // namespace zento
