/*
 * Exercises moving keys between rooms by way of a TKeys_Snapshot. Taking a snapshot records the
 * slots of one guest, or of the whole room for guest 0, and lifts the share lists off the slots it
 * takes. The snapshot is then written to a target room, restored to the old one, or has a share
 * released, so it must be taken before any of these. The tests follow each key through the slots,
 * the share lists and the calls recorded by the fixture's fakes.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "core/keys/key_content.h"
#include "core/keys/key_moves.h"
#include "core/keys/key_slots.h"
#include "core/keys/key_template.h"
#include "core/guests/pms_guests.h"
#include "core/tests/key_fixture.h"

namespace zento {
namespace {

class KeyMovesTest : public KeyFixture {
 protected:
  // A let room whose guests hold the given keys.
  static void Add_Guest(TRoom* room, int32_t pms_aa, const QList<int32_t>& keys) {
    room->IS_RENTED = true;
    // The guest list is made for the first guest and kept for later ones, so repeated calls give a
    // room several guests.
    if (!room->PMS_GUESTS) room->PMS_GUESTS = std::make_shared<TPMS_Guest_List>();
    TPMS_Guest_Ptr guest = New_PMS_Guest(pms_aa, QStringLiteral("Guest"), room->AA, 0, 0, 0);
    guest->KEYS = std::make_unique<QList<int32_t>>(keys);
    room->PMS_GUESTS->Guests.push_back(std::move(guest));
  }
  // The key a slot holds or waits to get.
  static int32_t Pending_Key(const TRoom* room, int n) { return Get_Key_Id(room, n); }
};

TEST_F(KeyMovesTest, AGuestsKeysLandInTheFreeSlotsInOrder) {
  TRoom* old_room = Add_Room(1);
  TRoom* new_room = Add_Room(2);
  old_room->Slot(1).KEY = 11;
  old_room->Slot(2).KEY = 22;  // the other guest's
  old_room->Slot(3).KEY = 33;
  Add_Guest(old_room, 7, {11, 33});
  Add_Guest(old_room, 8, {22});
  new_room->Slot(1).KEY = 91;
  // A local key has no id, yet its slot counts as taken; together with slot 1 this makes 3 the
  // first free slot.
  new_room->Slot(2).LOCAL = true;

  TKeys_Snapshot snapshot;
  Take_Keys_Snapshot(old_room, 7, snapshot);
  EXPECT_EQ(snapshot.COUNT, 2);
  Collect_Keys_From_Old_Room(snapshot, new_room);

  EXPECT_EQ(new_room->Slot(1).KEY, 91);
  EXPECT_TRUE(new_room->Slot(2).LOCAL);
  // Read through Pending_Key because a room with a controller gets the key as a package first, and
  // KEY stays 0 until that is confirmed.
  EXPECT_EQ(Pending_Key(new_room, 3), 11);
  EXPECT_EQ(Pending_Key(new_room, 4), 33);
  EXPECT_EQ(Pending_Key(new_room, 5), 0);
  EXPECT_TRUE(new_room->HAS_PACKAGES);
  EXPECT_TRUE(dm_.fake.calls().contains(QStringLiteral("DB_ROOM_SAVE_KEYS(2, 3)")));
  EXPECT_TRUE(dm_.fake.calls().contains(QStringLiteral("DB_ROOM_SAVE_KEYS(2, 4)")));
  EXPECT_FALSE(dm_.fake.calls().contains(QStringLiteral("DB_ROOM_SAVE_KEYS(2, 1)")));
  EXPECT_EQ(old_room->Slot(2).KEY, 22);  // the other guest's key is not touched
  // Collecting uses the snapshot up, so its keys cannot be written a second time from it.
  EXPECT_EQ(snapshot.COUNT, 0);
}

TEST_F(KeyMovesTest, AKeyWithNoFreeSlotLeftIsNotWritten) {
  TRoom* old_room = Add_Room(1);
  TRoom* new_room = Add_Room(2);
  old_room->Slot(1).KEY = 11;
  old_room->Slot(2).KEY = 22;
  Add_Guest(old_room, 7, {11, 22});
  Add_Guest(old_room, 8, {});
  // Fills the new room with 91..97 except slot 5, which leaves one place for two keys.
  for (int n = 1; n <= Key_Slot_Count; ++n)
    if (n != 5) new_room->Slot(n).KEY = 90 + n;

  TKeys_Snapshot snapshot;
  Take_Keys_Snapshot(old_room, 7, snapshot);
  Collect_Keys_From_Old_Room(snapshot, new_room);
  // Keys are placed in snapshot order: 11 takes the free slot, 22 finds none, and the loop below
  // checks that it has not replaced another key.
  EXPECT_EQ(Pending_Key(new_room, 5), 11);
  for (int n = 1; n <= Key_Slot_Count; ++n) {
    if (n == 5) continue;
    EXPECT_EQ(new_room->Slot(n).KEY, 90 + n) << n;
  }
}

TEST_F(KeyMovesTest, TakeAndRestoreGiveBackShareListsAndOwners) {
  TRoom* room = Add_Room(1);
  TRoom* twin = Add_Room(2);
  TRoom* other = Add_Room(3);
  Make_Twins(room, twin);
  auto own = Share_Key(room, 1, 11, {other}, 4);
  // The twin mirrors slot 1 with the same list object but is not named in the list, which holds
  // AAs 1 and 3.
  twin->Slot(1).KEY = 11;
  twin->Slot(1).SHARE_LIST = own;
  auto borrowed = Share_Key(other, 2, 55, {room}, 3);  // room holds it from other
  room->Slot(5).KEY = 66;

  TKeys_Snapshot snapshot;
  Take_Keys_Snapshot(room, 0, snapshot);
  // Guest 0 takes empty slots and the reserved slot 6 as well, so the count is 7 slots less slot
  // 3, not the number of keys.
  EXPECT_EQ(snapshot.COUNT, 6);  // every slot but the borrowed one
  EXPECT_FALSE(snapshot.Slot(3).TAKEN);
  EXPECT_EQ(snapshot.Slot(1).SHARE_LIST, own);
  EXPECT_FALSE(room->Slot(1).SHARE_LIST);
  // The list has to leave the twin's mirror slot too, or the twin would still look shared while
  // the snapshot holds the list.
  EXPECT_FALSE(twin->Slot(1).SHARE_LIST);
  EXPECT_EQ(room->Slot(1).KEY, 11);  // the key itself stays
  EXPECT_EQ(room->Slot(3).SHARE_LIST, borrowed);

  Restore_Keys_Snapshot(snapshot);
  EXPECT_EQ(room->Slot(1).SHARE_LIST, own);
  EXPECT_TRUE(room->Slot(1).OWNER);
  // Restoring reaches the twin as well, and both slots get back the same list object, not a copy.
  EXPECT_EQ(twin->Slot(1).SHARE_LIST, own);
  EXPECT_TRUE(twin->Slot(1).OWNER);
  EXPECT_EQ(room->Slot(3).SHARE_LIST, borrowed);
  EXPECT_FALSE(room->Slot(3).OWNER);
  EXPECT_EQ(*own, (QList<int32_t>{1, 3}));
  EXPECT_EQ(snapshot.COUNT, 6);  // the snapshot itself is left as it was
}

TEST_F(KeyMovesTest, AllKeysLeaveTheReservedSlotAndFamilyRoomsTakeKeyIds) {
  TRoom* old_room = Add_Room(1);
  TRoom* family = Add_Room(2);
  family->IS_VIRTUAL = true;
  old_room->Slot(1).KEY = 11;
  old_room->Slot(1).FAC = 0x400;
  // This key is still waiting in a package, so its id has to be read out of the content before it
  // can become the family room's KEY.
  old_room->Slot(2).PACKAGE = Build_Key_Content(22, 0, 0, 1, 0);
  old_room->Slot(6).KEY = 66;

  TKeys_Snapshot snapshot;
  Take_Keys_Snapshot(old_room, 0, snapshot);
  // Save_delayed_keys12_to_room finds its room in TARGET, so this must be set before the call.
  snapshot.TARGET = family;
  Save_delayed_keys12_to_room(snapshot, true);
  EXPECT_EQ(family->Slot(1).KEY, 11);
  EXPECT_EQ(family->Slot(1).FAC, 0x400);
  EXPECT_EQ(family->Slot(2).KEY, 22);
  for (int n = 1; n <= Key_Slot_Count; ++n) {
    // A family room has no controller to confirm a package, so its keys go straight into KEY.
    EXPECT_TRUE(family->Slot(n).PACKAGE.isEmpty()) << n;
  }
  // Slot 6 is among these: key 66 was in the snapshot, but the reserved slot is not carried over.
  for (int n : {3, 4, 5, 6, 7}) {
    EXPECT_EQ(Get_Key_Id(family, n), 0) << n;
  }
  EXPECT_EQ(snapshot.COUNT, 0);
}

TEST_F(KeyMovesTest, AControllerRoomGetsPackages) {
  TRoom* old_room = Add_Room(1);
  TRoom* new_room = Add_Room(2);
  old_room->Slot(1).KEY = 11;
  TKeys_Snapshot snapshot;
  Take_Keys_Snapshot(old_room, 0, snapshot);
  snapshot.TARGET = new_room;
  // The snapshot slot comes first and the target slot second: key 11 goes from slot 1 to slot 3.
  Move_Snapshot_Key_To_Slot(snapshot, 1, 3);
  EXPECT_EQ(new_room->Slot(3).KEY, 0);  // until the controller confirms
  EXPECT_EQ(new_room->Slot(3).PACKAGE, Build_Key_Content(11, 0, 0, 1, 0));
  // An empty snapshot slot empties the target slot.
  new_room->Slot(4).KEY = 44;
  // The target slot is overwritten without looking for a free one, so here key 44 gives way to a
  // waiting erase.
  Move_Snapshot_Key_To_Slot(snapshot, 2, 4);
  EXPECT_EQ(new_room->Slot(4).KEY, 0);
  EXPECT_EQ(new_room->Slot(4).PACKAGE, Empty_Key_Content);
}

TEST_F(KeyMovesTest, KeysMadeByHandAreErasedInTheOldRoomUnlessKeptBySetting) {
  struct Case {
    uint8_t adel_key;
    bool erased;
  };
  // ADEL_KEY 1 keeps the hand-made key in the old room; 0 and 2 both erase it.
  for (const Case c : {Case{1, false}, Case{0, true}, Case{2, true}}) {
    SCOPED_TRACE(c.adel_key);
    // Each turn adds rooms 1 and 2 again, so the lists must be emptied first, and the log cleared
    // so that an earlier turn's line is not found.
    Free_Global_Lists();
    Reset_Global_Lists();
    log_.fake.clear();
    Settings.ADEL_KEY = c.adel_key;
    TRoom* old_room = Add_Room(1);
    TRoom* new_room = Add_Room(2);
    old_room->Slot(1).KEY = 11;
    old_room->Slot(2).KEY = 22;  // made at the desk
    old_room->Slot(6).KEY = 66;  // the reserved slot is not taken by hand
    Add_Guest(old_room, 7, {11});

    TKeys_Snapshot snapshot;
    Take_Keys_Snapshot(old_room, 7, snapshot);
    EXPECT_EQ(snapshot.COUNT, 2);
    // Key 22 is in no guest's key list, which is what marks a key as made by hand. It is still
    // taken along with the guest's own.
    EXPECT_TRUE(snapshot.Slot(2).NOT_GUESTS);
    EXPECT_FALSE(snapshot.Slot(1).NOT_GUESTS);
    Collect_Keys_From_Old_Room(snapshot, new_room);

    EXPECT_EQ(Pending_Key(new_room, 1), 11);
    EXPECT_EQ(Pending_Key(new_room, 2), 22);
    // Collecting does not erase the guest's own key in the old room; the setting concerns just the
    // hand-made one.
    EXPECT_EQ(old_room->Slot(1).KEY, 11);
    EXPECT_EQ(old_room->Slot(6).KEY, 66);
    EXPECT_EQ(old_room->Slot(2).KEY, c.erased ? 0 : 22);
    // The fixture names a room 100 + AA, hence 101 for room 1.
    const QString line =
        QStringLiteral("-1|0|  <font color=\"clRed\">found <b>manually key</b> in old room[101] in pos[2]");
    EXPECT_EQ(log_.fake.lines().contains(line), c.erased) << log_.fake.lines().join('\n').toStdString();
  }
}

TEST_F(KeyMovesTest, AShareWithTheTargetIsResolvedIntoAnOwnKey) {
  TRoom* old_room = Add_Room(1);
  TRoom* new_room = Add_Room(2);
  // The new room already borrows key 11 in slot 5, so moving the key there would make the room
  // share with itself.
  auto list = Share_Key(old_room, 1, 11, {new_room}, 5);
  Add_Guest(old_room, 7, {11});
  Add_Guest(old_room, 8, {});

  TKeys_Snapshot snapshot;
  Take_Keys_Snapshot(old_room, 7, snapshot);
  Collect_Keys_From_Old_Room(snapshot, new_room);
  // The borrowed copy in slot 5 is released and the key lands in the first free slot.
  EXPECT_EQ(Pending_Key(new_room, 1), 11);
  EXPECT_FALSE(new_room->Slot(1).SHARE_LIST);
  EXPECT_TRUE(new_room->Slot(1).OWNER);
  EXPECT_EQ(Pending_Key(new_room, 5), 0);
  EXPECT_FALSE(new_room->Slot(5).SHARE_LIST);
  // Without the target, the old owner would be alone in the list, so the share is dissolved and
  // the list emptied.
  EXPECT_TRUE(list->isEmpty());
  EXPECT_TRUE(dm_.fake.calls().contains(QStringLiteral("Delete_Extra_Key(11, 0, 1, 1, 1, 0)")))
      << dm_.fake.calls().join('\n').toStdString();
}

TEST_F(KeyMovesTest, ASharedKeyMovesWithItsListToTheNewOwner) {
  TRoom* old_room = Add_Room(1);
  TRoom* new_room = Add_Room(2);
  TRoom* other = Add_Room(3);
  auto list = Share_Key(old_room, 1, 11, {other}, 4);
  Add_Guest(old_room, 7, {11});
  Add_Guest(old_room, 8, {});
  // Slot 1 is taken, which sends the key to slot 2.
  new_room->Slot(1).KEY = 99;

  TKeys_Snapshot snapshot;
  Take_Keys_Snapshot(old_room, 7, snapshot);
  Collect_Keys_From_Old_Room(snapshot, new_room);
  EXPECT_EQ(new_room->Slot(2).SHARE_LIST, list);
  EXPECT_TRUE(new_room->Slot(2).OWNER);
  // The same list object moves along, with the old owner's AA 1 at its head replaced by 2; member
  // 3 keeps its place.
  EXPECT_EQ(*list, (QList<int32_t>{2, 3}));
  EXPECT_TRUE(dm_.fake.calls().contains(QStringLiteral("Set_Extra_Key_Master(11, 3, 2)")))
      << dm_.fake.calls().join('\n').toStdString();
  EXPECT_EQ(other->Slot(4).KEY, 11);
}

TEST_F(KeyMovesTest, ReleasingASnapshotShareErasesTheMembersKey) {
  TRoom* old_room = Add_Room(1);
  TRoom* other = Add_Room(3);
  auto list = Share_Key(old_room, 1, 11, {other}, 4);
  TKeys_Snapshot snapshot;
  Take_Keys_Snapshot(old_room, 0, snapshot);
  // The share list now hangs on the snapshot, not on the room's slot, so the release has to go
  // through the snapshot.
  Release_Snapshot_Shared_Key(snapshot, 1);
  EXPECT_EQ(other->Slot(4).KEY, 0);
  EXPECT_EQ(other->Slot(4).PACKAGE, Empty_Key_Content);
  EXPECT_FALSE(other->Slot(4).SHARE_LIST);
  EXPECT_FALSE(snapshot.Slot(1).SHARE_LIST);
  // Emptied as well as dropped, so that anyone still holding the pointer, as this test does, sees
  // no members.
  EXPECT_TRUE(list->isEmpty());
  // Comparing the whole list fixes the order: the member's row, the member's slot, then the
  // closing call with 0 in place of a member.
  EXPECT_EQ(dm_.fake.calls(), (QStringList{QStringLiteral("Delete_Extra_Key(11, 3, 1, 1, 1, 4)"),
                                         QStringLiteral("DB_ROOM_SAVE_KEYS(3, 4)"),
                                         QStringLiteral("Delete_Extra_Key(11, 0, 1, 1, 1, 0)")}));
}

TEST_F(KeyMovesTest, NoTargetRoomIsLoggedAndOnlyClearedWhenAsked) {
  TRoom* old_room = Add_Room(1);
  old_room->Slot(1).KEY = 11;
  for (const bool clear : {false, true}) {
    TKeys_Snapshot snapshot;
    Take_Keys_Snapshot(old_room, 0, snapshot);
    log_.fake.clear();
    Save_delayed_keys12_to_room(snapshot, clear);
    EXPECT_EQ(log_.fake.lines(), QStringList{QStringLiteral("-1|0|Save_delayed_keys12_to_room: new_pr IS NIL")});
    // Without a target the snapshot keeps its seven slots unless clearing is asked for, so the
    // caller can still restore them.
    EXPECT_EQ(snapshot.COUNT, clear ? 0 : 7);
  }
}

TEST_F(KeyMovesTest, RemovingAGuestsKeysErasesOnlyItsOwnSlots) {
  TRoom* room = Add_Room(1);
  TRoom* other = Add_Room(2);
  room->Slot(1).KEY = 11;
  room->Slot(2).KEY = 22;
  Share_Key(other, 1, 33, {room}, 3);  // held from another room: left alone
  TPMS_Guest_Ptr guest = New_PMS_Guest(7, QStringLiteral("Guest"), 1, 0, 0, 0);
  EXPECT_FALSE(Remove_Guest_Keys_From_Room(room, *guest));  // no key list
  // 0 is also what an empty slot holds as KEY, and 33 is in the room but borrowed, so 11 is the
  // one entry that leads to an erase.
  guest->KEYS = std::make_unique<QList<int32_t>>(QList<int32_t>{0, 11, 33});
  EXPECT_TRUE(Remove_Guest_Keys_From_Room(room, *guest));
  EXPECT_EQ(room->Slot(1).KEY, 0);
  EXPECT_EQ(room->Slot(1).PACKAGE, Empty_Key_Content);
  EXPECT_EQ(room->Slot(2).KEY, 22);
  EXPECT_EQ(room->Slot(3).KEY, 33);
  // The erase waits as a package, so the room has to be flagged as having one.
  EXPECT_TRUE(room->HAS_PACKAGES);
}

}  // namespace
}  // namespace zento
