// Twins, families, shared key slots and sharers as the station's records build and
// change them, checked through the model dump and the links themselves.

#include <gtest/gtest.h>

#include "core/frames/room_status_words.h"
#include "testkit/fakes/fake_debug_log.h"
#include "workstation/model_dump.h"
#include "workstation/tests/model_fixture.h"
#include "workstation/ws_links.h"

namespace zento::ws::test {
namespace {

// Puts each pair into the record's next entry, starting at 0 and marking it Present, so the list
// must not be longer than the Guests array. Names come from the PMS number: 500 gives "Guest 500".
TSrv_PMS_Guests Guests(uint8_t command, std::initializer_list<std::pair<int32_t, int32_t>> room_and_pms) {
  TSrv_PMS_Guests rec;
  rec.Command = command;
  rec.Mode = 3;
  std::size_t i = 0;
  for (auto [room_aa, pms_aa] : room_and_pms) {
    rec.Guests[i].Present = true;
    rec.Guests[i].Room_AA = room_aa;
    rec.Guests[i].PMS_AA = pms_aa;
    rec.Guests[i].NAME = QStringLiteral("Guest %1").arg(pms_aa);
    ++i;
  }
  return rec;
}

// Slots here count from 1, while Slot_Shares and Slot_Owned are indexed from 0: slot 7 is checked
// at index 6. Both slots are narrowed to a byte.
TSrv_Extra_Keys Extra(uint8_t sub_code, int32_t member, int member_slot, int32_t owner, int owner_slot) {
  TSrv_Extra_Keys rec;
  rec.Sub_Code = sub_code;
  rec.Entries.push_back({77, member, static_cast<uint8_t>(member_slot), owner, static_cast<uint8_t>(owner_slot)});
  return rec;
}

class LinksTest : public ModelTest {
 protected:
  // Rooms 101 and 102 as twins, family master 120 with members 121 and 122, the
  // family's record 37, the sharers of 101 and of the family, their keys, record 31.
  void Load_Hotel() {
    // Room 2 does not exist yet when room 1, which names it, is added, so the pair can be linked
    // only once both are in, by Link_Twins() below.
    Add(Twin_Image(1, 101, 2));
    Add(Twin_Image(2, 102, 1));
    TSrv_Room master = Image(20, 120);
    master.Status_Word2 = 1u << status_word::W2_IS_VIRTUAL;
    Add(master);
    for (int32_t aa : {21, 22}) {
      TSrv_Room member = Image(aa, 100 + aa);
      member.Family_Parent_AA = 20;
      Add(member);
    }
    Add(Image(30, 130));
    // The guests are given to room 1 alone and before the twins are linked; room 2 gets them by
    // sharing the same list afterwards.
    Add_Update_Room_Sharers(Guests(PMS_GUESTS_ADD, {{1, 500}, {1, 501}}));
    TSrv_PMS_Guest_Keys keys;
    // Keys 11 and 12 have a zero between them and zeros after them; zeros are no keys, so the dump
    // shows 11+12.
    keys.Guests[0] = {500, 1, {11, 0, 12, 0, 0, 0, 0, 0}};
    Update_Sharer_Keys(keys);
    // record 31
    Link_Twins();
    Link_Families();
    TSrv_Family_Room family;
    family.Parent_AA = 20;
    family.Parent_Rented = true;  // common sharing
    family.Member1_AA = 21;
    family.Member2_AA = 22;
    Set_Family_Sharings(family);
    // Added for the master after the common sharing is set; 21 and 22 hold the master's list and
    // so show guest 600 too.
    Add_Update_Room_Sharers(Guests(PMS_GUESTS_ADD, {{20, 600}}));
  }
  testkit::ScopedFakeDebugLog log;
};

TEST_F(LinksTest, TheInitialLoadLinksTwinsFamiliesAndOneSharersListEach) {
  Load_Hotel();
  // Equal # numbers mean one shared list, not equal copies: #1 is held by both twins, #2 by the
  // master and its two members.
  EXPECT_EQ(Model_Dump().toStdString(),
            "1 101 kind=0 twin=2/2 parent=0/0 sharers=#1(500:11+12,501)\n"
            "2 102 kind=0 twin=1/1 parent=0/0 sharers=#1(500:11+12,501)\n"
            "20 120 kind=0 twin=0/0 parent=0/0 family=21,22 sharers=#2(600)\n"
            "21 121 kind=0 twin=0/0 parent=20/20 sharers=#2(600)\n"
            "22 122 kind=0 twin=0/0 parent=20/20 sharers=#2(600)\n"
            "30 130 kind=0 twin=0/0 parent=0/0");
  EXPECT_TRUE(Room_Has_Twin(Room(1)));
  EXPECT_TRUE(Room_Is_Family_Master(Room(20)));
  EXPECT_TRUE(Room_Is_In_Family(Room(21)));
  EXPECT_EQ(Family_List_Text(Room(20)), QStringLiteral("121, 122"));
  EXPECT_EQ(Family_Rooms_Text(21, 99), QStringLiteral("121, --"));
  EXPECT_EQ(log.fake.linesWith(QStringLiteral("adding: room=101, customer: PMS_AA=500")), 1);
  EXPECT_EQ(log.fake.linesWith(QStringLiteral("keys in PSHARER: 11,12")), 1);
}

TEST_F(LinksTest, DeletingATwinLeavesNothingPointingAtIt) {
  Load_Hotel();
  Apply_Room_Record(Image(2, 102, ROOM_REC_DELETED));
  TRoom* left = Room(1);
  ASSERT_NE(left, nullptr);
  EXPECT_EQ(Room(2), nullptr);
  EXPECT_EQ(left->Twin, nullptr);
  EXPECT_EQ(left->TWIN_AA, 0);
  EXPECT_EQ(left->pSharing, nullptr);  // the twins' sharers go with the pair
  EXPECT_EQ(Find_Grid_Room_By_AA_Idx(2), -1);
  // Deleting a family master frees its members' links.
  Apply_Room_Record(Image(20, 120, ROOM_REC_DELETED));
  EXPECT_EQ(Room(21)->Parent_Room, nullptr);
  EXPECT_EQ(Room(21)->pSharing, nullptr);
  EXPECT_EQ(Room(22)->Family_Parent_AA, 0);
}

TEST_F(LinksTest, FreeingASharersListStillHeldByAMemberLeavesNoMemberOnIt) {
  Load_Hotel();
  // A weak_ptr watches the list without holding it, so expired() proves that no shared_ptr is
  // left; a plain copy would keep the list alive.
  std::weak_ptr<TSharers> list = Room(20)->pSharing;
  // The call goes through member 21, yet the master and member 22 must let go of the list as well.
  Free_Room_Sharers(*Room(21));
  for (int32_t aa : {20, 21, 22}) EXPECT_EQ(Room(aa)->pSharing, nullptr) << aa;
  EXPECT_TRUE(list.expired());
}

TEST_F(LinksTest, DeletingTheLastSharerFreesTheListOfBothTwins) {
  Load_Hotel();
  Delete_Room_Sharers(Guests(PMS_GUESTS_ONE_ERASED, {{1, 500}}));
  // The guest is erased through room 1 and the count read through room 2, then the reverse, as the
  // twins work on one list.
  EXPECT_EQ(Room(2)->pSharing->size(), 1u);
  Delete_Room_Sharers(Guests(PMS_GUESTS_ONE_ERASED, {{2, 501}}));
  EXPECT_EQ(Room(1)->pSharing, nullptr);
  EXPECT_EQ(Room(2)->pSharing, nullptr);
  EXPECT_EQ(log.fake.linesWith(QStringLiteral("deleting: room=102, customer: PMS_AA=501")), 1);
}

TEST_F(LinksTest, AMemberJoiningAMasterDropsItsOwnListForTheMasters) {
  Load_Hotel();
  Add_Update_Room_Sharers(Guests(PMS_GUESTS_ADD, {{30, 700}}));
  std::weak_ptr<TSharers> own = Room(30)->pSharing;
  // Room 30 is the only holder of its own list, so taking the master's list in its place ends the
  // first one.
  Join_Family(*Room(30), 20);
  EXPECT_TRUE(own.expired());
  EXPECT_EQ(Room(30)->pSharing, Room(20)->pSharing);
  EXPECT_EQ(Family_List_Text(Room(20)), QStringLiteral("121, 122, 130"));
  Leave_Family(*Room(30));
  EXPECT_EQ(Room(30)->pSharing, nullptr);
  EXPECT_NE(Room(20)->pSharing, nullptr);  // dropped, not freed
}

TEST_F(LinksTest, KeySharesAreAddedMovedAndDeletedOnEverySlot) {
  Load_Hotel();
  std::vector<std::pair<int32_t, int>> announced;
  auto announce = [&](int32_t aa, int slot) { announced.emplace_back(aa, slot); };
  // Room 130's slot 2 key also opens twin room 101 slot 7 (and its twin).
  Share_Rooms_Add(Extra(EXTRA_KEY_ADDED, 1, 7, 30, 2), announce);
  // Only dump lines with a slot share are kept. The list is written owner first, (30,1), and the
  // star stands on the owner's line; twin room 2 holds the list without being named in it.
  EXPECT_EQ(Model_Dump().split('\n').filter(QStringLiteral("slot")).join('\n').toStdString(),
            "1 101 kind=0 twin=2/2 parent=0/0 sharers=#1(500:11+12,501) slot7=#2(30,1)\n"
            "2 102 kind=0 twin=1/1 parent=0/0 sharers=#1(500:11+12,501) slot7=#2(30,1)\n"
            "30 130 kind=0 twin=0/0 parent=0/0 slot2=#2(30,1)*");
  EXPECT_FALSE(Room(1)->Slot_Owned[6]);
  // A slot-7 share is removed too; the owner's list left alone goes.
  Share_Rooms_Delete(Extra(EXTRA_KEY_DELETED, 1, 7, 30, 2), announce);
  EXPECT_FALSE(Model_Dump().contains(QStringLiteral("slot")));
  EXPECT_TRUE(Room(1)->Slot_Owned[6]);
  // Adding tells the owner's slot and then the member's, deleting the other way round; the twin's
  // slot is not announced by itself.
  EXPECT_EQ(announced, (std::vector<std::pair<int32_t, int>>{{30, 2}, {1, 7}, {1, 7}, {30, 2}}));

  // A list moved from its owner makes the target the owner.
  Share_Rooms_Add(Extra(EXTRA_KEY_ADDED, 21, 1, 30, 2), announce);
  // The list {30, 21} becomes {22, 21}: the new owner takes the first place, member 21 stays on
  // it, and room 30's slot 2 is empty.
  Share_Rooms_Move(Extra(EXTRA_KEY_MOVED, 30, 2, 22, 3), announce);
  EXPECT_EQ(Room(30)->Slot_Shares[1], nullptr);
  ASSERT_NE(Room(22)->Slot_Shares[2], nullptr);
  EXPECT_EQ(*Room(22)->Slot_Shares[2], (TShare_List{22, 21}));
  EXPECT_TRUE(Room(22)->Slot_Owned[2]);
  // Deleting the owner's whole list detaches every member.
  Share_Rooms_Delete(Extra(EXTRA_KEY_DELETED, 0, 0, 22, 3), announce);
  EXPECT_EQ(Room(21)->Slot_Shares[0], nullptr);
  EXPECT_EQ(Room(22)->Slot_Shares[2], nullptr);
}

// With other members left on the list, the owner's slot changed too: a room window showing
// it drops the room that left.
TEST_F(LinksTest, AMemberLeavingAListWithOthersOnItTellsTheOwnersSlot) {
  Load_Hotel();
  Share_Rooms_Add(Extra(EXTRA_KEY_ADDED, 1, 7, 30, 2), {});
  // No callback is passed, so just the deletion below is recorded. The list now holds rooms 30, 1
  // and 21.
  Share_Rooms_Add(Extra(EXTRA_KEY_ADDED, 21, 1, 30, 2), {});
  std::vector<std::pair<int32_t, int>> announced;
  Share_Rooms_Delete(Extra(EXTRA_KEY_DELETED, 21, 1, 30, 2), [&](int32_t aa, int slot) { announced.emplace_back(aa, slot); });
  EXPECT_EQ(announced, (std::vector<std::pair<int32_t, int>>{{21, 1}, {30, 2}}));
  ASSERT_NE(Room(30)->Slot_Shares[1], nullptr);
  EXPECT_EQ(*Room(30)->Slot_Shares[1], (TShare_List{30, 1}));
  EXPECT_EQ(Room(21)->Slot_Shares[0], nullptr);
}

TEST_F(LinksTest, DisposingAnOwnerLeavesNoMemberOnItsList) {
  Load_Hotel();
  Share_Rooms_Add(Extra(EXTRA_KEYS_LIST, 1, 1, 30, 2), {});
  std::weak_ptr<TShare_List> list = Room(30)->Slot_Shares[1];
  Apply_Room_Record(Image(30, 130, ROOM_REC_DELETED));
  EXPECT_TRUE(list.expired());
  EXPECT_EQ(Room(1)->Slot_Shares[0], nullptr);
  EXPECT_EQ(Room(2)->Slot_Shares[0], nullptr);
}

TEST_F(LinksTest, AllNilFreesTheFamilysSharers) {
  Load_Hotel();
  TSrv_Family_Room family;
  family.All_Nil = true;
  family.Parent_AA = 20;
  family.Member1_AA = 21;
  family.Member2_AA = 22;
  Set_Family_Sharings(family);
  for (int32_t aa : {20, 21, 22}) EXPECT_EQ(Room(aa)->pSharing, nullptr) << aa;
  // A member with its own sharing drops the master's list.
  family = {};
  family.Parent_AA = 20;
  family.Parent_Rented = true;
  family.Member1_AA = 21;
  family.Member1_Guests = true;
  Set_Family_Sharings(family);
  // The call gives the master a list again after the step before freed it, but member 21, which
  // has guests of its own, stays off it.
  EXPECT_NE(Room(20)->pSharing, nullptr);
  EXPECT_EQ(Room(21)->pSharing, nullptr);
}

}  // namespace
}  // namespace zento::ws::test
