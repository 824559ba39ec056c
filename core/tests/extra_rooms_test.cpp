// The further rooms of a PMS key request: KO records, the SI and KO fields, and the
// sharing of a written key with the listed rooms.

#include <gtest/gtest.h>

#include "core/keys/extra_rooms.h"
#include "core/keys/fias_key_fields.h"
#include "core/rooms/global_lists.h"
#include "core/keys/key_content.h"
#include "core/keys/key_slots.h"
#include "core/keys/ko_data.h"
#include "core/settings.h"
#include "core/tests/room_fixture.h"
#include "testkit/fakes/fake_data_module.h"

namespace zento {
namespace {

// Sets up five rooms and a fake data module that records each database call as text, so tests can
// check both the rooms in memory and what would be written. Add_Room takes the AA first and the
// room number second. Records and share lists refer to the AA while PMS fields carry the number,
// so "102B" in a field is the room with AA 4.
class ExtraRoomsTest : public RoomListsFixture {
 protected:
  void SetUp() override {
    RoomListsFixture::SetUp();
    Reset_Settings();
    request_room = Add_Room(1, 100);
    Add_Room(2, 101);
    Add_Room(3, 102);
    // This room and the one before share the number 102 and differ only in the letter, so a lookup
    // that ignored the letter would find the wrong one.
    Add_Room(4, 102, XPORT_ROOM, 'B');
    Add_Room(5, 999, XPORT_AUTOMATION);   // not a guest room
  }
  void TearDown() override {
    Clear_KO_List();
    RoomListsFixture::TearDown();
  }

  static TRoom* Room(int32_t aa) { return Get_Room_By_AA(aa); }

  static void Make_Twins(TRoom* a, TRoom* b) {
    // The link is kept three times on both sides, as a flag, an AA and a pointer, and the three
    // must agree. Flags count from 1, so flag 5 is bit value 0x10.
    a->FAC1() |= 0x10;  // facility flag 5: a twin room
    b->FAC1() |= 0x10;
    a->TWIN_AA = b->AA;
    b->TWIN_AA = a->AA;
    a->TWIN = b;
    b->TWIN = a;
  }

  // A family room of the members, let or not.
  static TRoom* Add_Family(int32_t aa, int32_t number, const QList<TRoom*>& members, bool let) {
    TRoom* family = Add_Room(aa, number);
    family->IS_VIRTUAL = true;
    family->IS_RENTED = let;
    // The unique_ptr owns just the list; the members in it are plain pointers to rooms that exist
    // on their own. Each member also points back to the family, so the link can be followed either
    // way.
    family->FAMILY_MEMBERS = std::make_unique<QList<TRoom*>>(members);
    for (TRoom* member : members) member->FAMILY_PARENT = family;
    return family;
  }

  static void Fill_Key_Slots(TRoom* room) {
    // Slots count from 1. The ids start at 9001, clear of the keys used in the tests, so a full
    // room is never mistaken for one that already holds the key.
    for (int n = 1; n <= Key_Slot_Count; ++n) room->Slot(n).KEY = 9000 + n;
  }

  static TKO_Rec* Add_KO(int32_t aa, QChar symbol, int32_t room1, int32_t room2, int32_t pos = 1,
                         int32_t access = -1) {
    // The record's fields are in another order than the parameters: the position comes before the
    // two rooms. Make_KO_List returns the existing list on later calls, so records from several
    // calls add up.
    auto* rec = new TKO_Rec{aa, pos, room1, room2, symbol, access};
    Make_KO_List().append(rec);
    return rec;
  }

  TRoom* request_room = nullptr;
  testkit::ScopedFakeDataModule db;
};

TEST(FiasTokens, SplitAtTheFirstSeparatorOfTheFirstKindFound) {
  struct Case {
    const char* text;
    const char* token;
    const char* rest;
  };
  // The separator is picked by kind, not by place: a comma anywhere wins over a hyphen, and a
  // hyphen over a blank. So "1-2,3" splits into "1-2" and "3", while "13-14 15" splits at the
  // hyphen. A leading separator gives an empty token.
  const Case cases[] = {
      {"12,13-14 15", "12", "13-14 15"}, {"13-14 15", "13", "14 15"}, {"14 15", "14", "15"},
      {"15", "15", ""},                  {"", "", ""},                {"1-2,3", "1-2", "3"},
      {" 12", "", "12"},                 {"12,", "12", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    QString text = QString::fromUtf8(c.text);
    // The old value shows that the token is overwritten even when the new one is empty. The text
    // itself is shortened to the rest, ready for the next call.
    QString token = QStringLiteral("old");
    Split_First_Token(text, token);
    EXPECT_EQ(token, QString::fromUtf8(c.token));
    EXPECT_EQ(text, QString::fromUtf8(c.rest));
  }
}

TEST(FiasTokens, RoomTokenIsANumberWithAnOptionalLetter) {
  struct Case {
    const char* token;
    bool ok;
    int32_t number;
    char letter;
  };
  // A letter is returned as a capital whatever its case in the token, and G and Z are refused
  // while B and F pass. The number must be above 0 and fit in 32 bits, so 99999999999 fails, as do
  // a sign or a blank inside.
  const Case cases[] = {
      {"12", true, 12, 0},  {"12B", true, 12, 'B'}, {"12b", true, 12, 'B'}, {"7F", true, 7, 'F'},
      {"12Z", false, 0, 0}, {"12G", false, 0, 0},   {"0", false, 0, 0},     {"0A", false, 0, 0},
      {"B", false, 0, 0},   {"", false, 0, 0},      {"1 2", false, 0, 0},   {"99999999999", false, 0, 0},
      {"+5", false, 0, 0},  {"A12", false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.token);
    int32_t number = -1;
    char letter = 'x';
    EXPECT_EQ(Read_Room_Token(QString::fromUtf8(c.token), number, letter), c.ok);
    // Number and letter are checked only on success, so a caller should not count on their values
    // after a refusal.
    if (c.ok) {
      EXPECT_EQ(number, c.number);
      EXPECT_EQ(letter, c.letter);
    }
  }
}

TEST_F(ExtraRoomsTest, SiFieldKeepsOnlyTheRoomsThatNeedAKey) {
  struct Case {
    const char* si;
    bool ok;
    const char* si_after;
    const char* error;
  };
  // The field is rewritten in place to the rooms that still need a key. In "101,100,100" both 100s
  // are the requesting room and drop out, leaving "101". If nothing drops out the text keeps its
  // own separators and case. After an error it holds the rooms accepted before the bad token: in
  // "101, 102" the comma splits first, so the rest begins with a blank and yields an empty token.
  const Case cases[] = {
      {"101,101", true, "101", ""},
      {"100,101", true, "101", ""},
      {"101,100", true, "101", ""},
      {"101,100,100", true, "101", ""},
      {"100", true, "", ""},
      {"", true, "", ""},
      {"101-102B", true, "101-102B", ""},
      {"102b 101", true, "102b 101", ""},
      {"101,", true, "101,", ""},
      {"12Z", false, "", "SI field - Syntax Error"},
      {"101,999", false, "101", "Room 999 not found"},        // 999 is no guest room
      {"101,998b", false, "101", "Room 998B not found"},
      {"101,,102", false, "101", "SI field - Syntax Error"},
      {"101, 102", false, "101", "SI field - Syntax Error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.si);
    QString si = QString::fromUtf8(c.si);
    // The old text shows that a successful call clears the error.
    QString error = QStringLiteral("old");
    EXPECT_EQ(Parse_FIAS_SI_Field(request_room, 100, 0, error, si), c.ok);
    EXPECT_EQ(si, QString::fromUtf8(c.si_after));
    EXPECT_EQ(error, QString::fromUtf8(c.error));
  }
}

TEST_F(ExtraRoomsTest, SiFieldDropsTwinsAndFamiliesAlreadyCovered) {
  TRoom* twin_of_request = Add_Room(10, 110);
  Make_Twins(request_room, twin_of_request);
  TRoom* a = Add_Room(11, 111);
  TRoom* b = Add_Room(12, 112);
  Make_Twins(a, b);
  Add_Family(20, 200, {Room(2), Room(3)}, /*let=*/true);     // rooms 101 and 102
  Add_Family(21, 201, {Room(4)}, /*let=*/false);            // room 102B

  struct Case {
    const char* si;
    const char* si_after;
  };
  // The first room listed wins and later ones it covers drop out. In "200,101,102" the let family
  // comes first, so both members go; in "101,200" the member comes first, so the family goes.
  const Case cases[] = {
      {"110", ""},            // the request room's twin
      {"111,112", "111"},     // the twin of a listed room
      {"101,200", "101"},     // a let family with a listed member
      {"200,101,102", "200"}, // members of a listed let family
      {"201,102B", "201,102B"},  // the family is not let
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.si);
    QString si = QString::fromUtf8(c.si);
    QString error;
    EXPECT_TRUE(Parse_FIAS_SI_Field(request_room, 100, 0, error, si));
    EXPECT_EQ(si, QString::fromUtf8(c.si_after));
  }

  // A let family room asks for its own members.
  TRoom* family = Room(20);
  QString si = QStringLiteral("101,102B");
  QString error;
  // Room 101 is a member of the asking family and drops out. Room 102B belongs to family 201,
  // which is not let, so it stays.
  EXPECT_TRUE(Parse_FIAS_SI_Field(family, 200, 0, error, si));
  EXPECT_EQ(si, QStringLiteral("102B"));
}

TEST_F(ExtraRoomsTest, KoFieldGivesTheRoomsOfItsSymbol) {
  QString error, rooms;
  EXPECT_FALSE(Parse_FIAS_KO_Field(request_room, 100, 0, error, rooms, QStringLiteral("A")));
  EXPECT_EQ(error, QStringLiteral("KO no config in ZENTO"));
  Make_KO_List();
  // An empty list counts as no configuration just like a missing one, even for an empty symbol.
  // Once records exist, an empty symbol succeeds with no rooms.
  EXPECT_FALSE(Parse_FIAS_KO_Field(request_room, 100, 0, error, rooms, QString()));
  EXPECT_EQ(error, QStringLiteral("KO no config in ZENTO"));

  TRoom* twin_of_request = Add_Room(10, 110);
  Make_Twins(request_room, twin_of_request);
  Add_KO(1, u'A', 2, 3);             // 101, 102
  Add_KO(2, u'A', 4, 1);             // 102B shows as 102 once more; the request room itself
  Add_KO(3, u'A', 10, 77);           // the twin; a deleted room
  Add_KO(4, u'A', 5, 0, /*pos=*/2);  // another position
  Add_KO(5, u'B', 2, 0, 1, /*access=*/3);

  struct Case {
    const char* ko;
    bool ok;
    const char* rooms;
    const char* error;
  };
  // Only the first letter of the field counts, in either case, so "AB" acts as "A". For A the four
  // records boil down to 101 and 102: the repeated number, the request room, its twin, the deleted
  // room and the record at position 2 all drop out. B has a record, but its access is 3 rather
  // than -1, so it is reported like the unknown C.
  const Case cases[] = {
      {"", true, "", ""},
      {"A", true, "101,102", ""},
      {"a", true, "101,102", ""},
      {"AB", true, "101,102", ""},
      {"B", false, "", "KO field - Symbol not found"},
      {"C", false, "", "KO field - Symbol not found"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ko);
    // The old value shows that the room text is emptied even when the call fails.
    rooms = QStringLiteral("old");
    EXPECT_EQ(Parse_FIAS_KO_Field(request_room, 100, 0, error, rooms, QString::fromUtf8(c.ko)), c.ok);
    EXPECT_EQ(rooms, QString::fromUtf8(c.rooms));
    EXPECT_EQ(error, QString::fromUtf8(c.error));
  }
}

TEST_F(ExtraRoomsTest, KoFieldLeavesOutTheFamilyOfTheRequestRoom) {
  TRoom* family = Add_Family(20, 200, {request_room, Room(2)}, /*let=*/true);
  Add_KO(1, u'F', 20, 3);   // the request room's let family, 102
  Add_KO(2, u'M', 2, 0);    // a member of the family
  QString error, rooms;
  EXPECT_TRUE(Parse_FIAS_KO_Field(request_room, 100, 0, error, rooms, QStringLiteral("F")));
  EXPECT_EQ(rooms, QStringLiteral("102"));
  // The only room of M belongs to the asking family. The symbol was found, so this is a success
  // with an empty result, not an error.
  EXPECT_TRUE(Parse_FIAS_KO_Field(family, 200, 0, error, rooms, QStringLiteral("M")));
  EXPECT_EQ(rooms, QString());
  // Once the family is no longer let it does not cover its members, so the same record now yields
  // 200 as well.
  family->IS_RENTED = false;
  EXPECT_TRUE(Parse_FIAS_KO_Field(request_room, 100, 0, error, rooms, QStringLiteral("F")));
  EXPECT_EQ(rooms, QStringLiteral("200,102"));
}

TEST_F(ExtraRoomsTest, SiKeysNeedRoomsWithKeySpace) {
  Fill_Key_Slots(Room(3));
  struct Case {
    const char* si;
    bool ok;
    const char* si_after;
    const char* error;
  };
  // This check drops the asking room but keeps repeats: "101,101" stays whole here, while the SI
  // field parser shortens it to "101". Room 102 has every slot filled, so it fails for lack of
  // space although the room exists.
  const Case cases[] = {
      {"100,101", true, "101", ""},
      {"101,100", true, "101", ""},
      {"101,101", true, "101,101", ""},
      {"101,102", false, "101", "There is no key space in room 102"},
      {"101,999", false, "101", "Room 999 not found"},
      {"12Z", false, "", "SI field - Syntax Error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.si);
    QString si = QString::fromUtf8(c.si);
    QString error = QStringLiteral("old");
    EXPECT_EQ(Parse_FIAS_SI_Keys(100, 0, si, error), c.ok);
    EXPECT_EQ(si, QString::fromUtf8(c.si_after));
    EXPECT_EQ(error, QString::fromUtf8(c.error));
  }
}

TEST_F(ExtraRoomsTest, KeyIsSharedIntoTheFirstFreeSlot) {
  TRoom* target = Room(2);
  request_room->Slot(2).KEY = 500;
  // A key still waiting for the target's controller keeps its slot.
  target->Slot(1).PACKAGE = Build_Key_Content(600, 0, 0, 1, 0);

  // Slot 1 of the target has no KEY but a waiting package for key 600, which makes slot 2 the
  // first free one.
  ASSERT_TRUE(Copy_Key_To_Room(request_room, 2, target, nullptr));
  const TKeySlot& owner_slot = request_room->Slot(2);
  const TKeySlot& member_slot = target->Slot(2);
  ASSERT_TRUE(owner_slot.SHARE_LIST);
  EXPECT_EQ(*owner_slot.SHARE_LIST, (QList<int32_t>{1, 2}));
  EXPECT_TRUE(owner_slot.OWNER);
  // Both slots point to the same list object, so a room added later is seen by every holder. The
  // list starts with the owner's AA.
  EXPECT_EQ(member_slot.SHARE_LIST, owner_slot.SHARE_LIST);
  EXPECT_FALSE(member_slot.OWNER);
  EXPECT_EQ(Get_Key_Id(target, 2), 500);
  // Key 600 exists only as a package, so reading the key id has to look there too and not just at
  // KEY.
  EXPECT_EQ(Get_Key_Id(target, 1), 600);
  EXPECT_TRUE(target->HAS_PACKAGES);
  EXPECT_EQ(db.fake.calls(), (QStringList{"DB_ROOM_SAVE_KEYS(2, 2)", "Save_Extra_Key(500, 2, 1, 2, 2)"}));

  // The same key again, or no key, or no room for it: false and nothing written.
  db.fake.clear();
  EXPECT_FALSE(Copy_Key_To_Room(request_room, 2, target, nullptr));
  EXPECT_FALSE(Copy_Key_To_Room(request_room, 3, Room(3), nullptr));
  // The source slot now holds a key, so the refusal below can only come from the full target.
  request_room->Slot(3).KEY = 501;
  Fill_Key_Slots(Room(3));
  EXPECT_FALSE(Copy_Key_To_Room(request_room, 3, Room(3), nullptr));
  EXPECT_FALSE(Copy_Key_To_Room(request_room, 3, request_room, nullptr));
  EXPECT_TRUE(db.fake.calls().isEmpty());
  EXPECT_EQ(*owner_slot.SHARE_LIST, (QList<int32_t>{1, 2}));
}

TEST_F(ExtraRoomsTest, KeyHeldFromAnotherRoomIsSharedInTheOwnersName) {
  TRoom* owner = Room(3);
  TRoom* member = request_room;
  TRoom* target = Room(4);
  owner->Slot(5).KEY = 700;
  auto list = std::make_shared<QList<int32_t>>(QList<int32_t>{owner->AA, member->AA});
  owner->Slot(5).SHARE_LIST = list;
  member->Slot(1).KEY = 700;
  member->Slot(1).SHARE_LIST = list;
  // The member holds the key without owning it, which means the owner has to be found through the
  // share list.
  member->Slot(1).OWNER = false;

  ASSERT_TRUE(Copy_Key_To_Room(member, 1, target, nullptr));
  EXPECT_EQ(*list, (QList<int32_t>{3, 1, 4}));
  EXPECT_EQ(target->Slot(1).SHARE_LIST, list);
  // The extra key row holds the key, the target room, the owner, the target's slot and the owner's
  // slot. It names room 3 and its slot 5, not room 1, from which the key was copied.
  EXPECT_EQ(db.fake.calls(), (QStringList{"DB_ROOM_SAVE_KEYS(4, 1)", "Save_Extra_Key(700, 4, 3, 1, 5)"}));

  // The owner no longer holds the key: nothing.
  owner->Slot(5).KEY = 0;
  db.fake.clear();
  EXPECT_FALSE(Copy_Key_To_Room(member, 1, Room(2), nullptr));
  EXPECT_TRUE(db.fake.calls().isEmpty());
}

TEST_F(ExtraRoomsTest, TwinOfTheTargetTakesTheSameSlot) {
  TRoom* target = Room(2);
  TRoom* twin = Room(3);
  Make_Twins(target, twin);
  request_room->Slot(1).KEY = 800;
  ASSERT_TRUE(Copy_Key_To_Room(request_room, 1, target, nullptr));
  EXPECT_EQ(Get_Key_Id(twin, 1), 800);
  EXPECT_EQ(twin->Slot(1).SHARE_LIST, request_room->Slot(1).SHARE_LIST);
  EXPECT_FALSE(twin->Slot(1).OWNER);
  // The twin's keys are saved as well, but only the target gets an extra key row.
  EXPECT_EQ(db.fake.calls(), (QStringList{"DB_ROOM_SAVE_KEYS(2, 1)", "Save_Extra_Key(800, 2, 1, 1, 1)",
                                        "DB_ROOM_SAVE_KEYS(3, 1)"}));

  // A twin whose slot holds another key keeps it.
  TRoom* other = Room(4);
  TRoom* other_twin = Add_Room(10, 110);
  Make_Twins(other, other_twin);
  other_twin->Slot(1).KEY = 900;
  // The copy still succeeds for the target. The twin's slot is left alone, so it keeps both key
  // 900 and its ownership.
  ASSERT_TRUE(Copy_Key_To_Room(request_room, 1, other, nullptr));
  EXPECT_EQ(Get_Key_Id(other_twin, 1), 900);
  EXPECT_TRUE(other_twin->Slot(1).OWNER);
}

TEST_F(ExtraRoomsTest, ListedRoomsEachGetTheKeyOnce) {
  request_room->Slot(1).KEY = 500;
  Fill_Key_Slots(Room(4));   // 102B has no room for it
  // The walk skips the asking room, the second 101, which already holds the key, and 102B, which
  // is full. A full room does not end the walk, as 102 after it still gets the key.
  Copy_Key_To_Listed_Rooms(request_room, 1, QStringLiteral("100,101,101,102B,102"));
  EXPECT_EQ(Get_Key_Id(Room(2), 1), 500);
  EXPECT_EQ(Get_Key_Id(Room(3), 1), 500);
  EXPECT_EQ(*request_room->Slot(1).SHARE_LIST, (QList<int32_t>{1, 2, 3}));

  // A token that is no room ends the walk.
  TRoom* later = Add_Room(10, 110);
  Copy_Key_To_SI_Rooms_By_Number(100, 0, 1, QStringLiteral("XX,110"));
  // Room 110 exists and has free slots, so it lacks the key only because the walk stopped at "XX".
  EXPECT_EQ(Get_Key_Id(later, 1), 0);
}

TEST_F(ExtraRoomsTest, ArrivalRowsShareTheKeyWhenItIsWritten) {
  // The hyphens split first, giving 101, 102B and "101 100"; the blank then splits the last part.
  // The repeat and the asking room itself are left out, so two rows remain, stored by AA as 2 and
  // 4.
  Save_Arrival_SI_Keys_By_Number(100, 0, 500, QStringLiteral("101-102B-101 100"));
  Save_Arrival_SI_Keys_By_AA(1, 0, QStringLiteral("101"));   // no key id: nothing
  EXPECT_EQ(db.fake.calls(), (QStringList{"Save_Arrival_SI_Key_Row(500, 2)", "Save_Arrival_SI_Key_Row(500, 4)"}));

  // The rows saved above are still in the fake, so the three added here make the list 2, 4, 1, 77,
  // 2. Clearing the fake below drops the recorded calls but not these rows.
  db.fake.arrival_si_keys[500].append(1);    // the room's own row
  db.fake.arrival_si_keys[500].append(77);   // a deleted room
  db.fake.arrival_si_keys[500].append(2);    // twice
  request_room->Slot(3).KEY = 500;
  db.fake.clear();
  Copy_Key_To_SI_Rooms(request_room, 3, 500);
  EXPECT_EQ(Get_Key_Id(Room(2), 1), 500);
  EXPECT_EQ(Get_Key_Id(Room(4), 1), 500);
  EXPECT_EQ(*request_room->Slot(3).SHARE_LIST, (QList<int32_t>{1, 2, 4}));
  // Five rows lead to only two shared keys, one for each room that exists, is not the source and
  // does not have the key yet.
  EXPECT_EQ(db.fake.calls().filter(QStringLiteral("Save_Extra_Key")).size(), 2);

  // When the rows cannot be read nothing is shared.
  TRoom* other = Room(3);
  // A matching row and a free target are in place, so only the failing query can explain that
  // nothing is shared.
  db.fake.arrival_si_keys[501] = {other->AA};
  request_room->Slot(4).KEY = 501;
  db.fake.arrival_query_fails = true;
  Copy_Key_To_SI_Rooms(request_room, 4, 501);
  EXPECT_EQ(Get_Key_Id(other, 1), 0);
}

TEST_F(ExtraRoomsTest, KoRecordsAreWrittenAndDeleted) {
  TKO_Rec* first = Add_KO(7, u'X', 2, 3, 1, -1);
  TKO_Rec* second = Add_KO(8, u'Y', 4, 2, 1, 2);
  TKO_Rec* both = Add_KO(9, u'Z', 2, 2, 1, -1);
  Update_KO_Data(first);
  // Every reference to the room is set to 0 and the other room of the record stays. The first
  // record goes from (2, 3) to (0, 3), and the last one names the room twice and becomes (0, 0).
  Update_KO_Data_Rooms(Room(2));
  EXPECT_EQ(first->ROOM1_AA, 0);
  EXPECT_EQ(first->ROOM2_AA, 3);
  EXPECT_EQ(second->ROOM2_AA, 0);
  EXPECT_EQ(both->ROOM1_AA, 0);
  EXPECT_EQ(both->ROOM2_AA, 0);

  // This record lives on the stack, so a call that freed it without looking for it in the list
  // would break the test.
  TKO_Rec stranger{10, 1, 0, 0, u'Q', -1};
  Delete_KO_Data(&stranger);   // not in the list: nothing
  Delete_KO_Data(second);
  EXPECT_EQ(KO_List->size(), 2);
  // Each changed record is written once, even the one that lost both rooms, and that write carries
  // only its AA and the two rooms. The record outside the list leaves no call at all.
  EXPECT_EQ(db.fake.calls(), (QStringList{
                               "Update_KO_Data_Row(7, 2, 3, 1, X, -1)",
                               "Update_KO_Data_Rooms_Row(7, 0, 3)",
                               "Update_KO_Data_Rooms_Row(8, 4, 0)",
                               "Update_KO_Data_Rooms_Row(9, 0, 0)",
                               "Delete_KO_Data_Row(8)",
                           }));
  Clear_KO_List();
  // The list pointer itself is null again, the state in which the KO field reports that there is
  // no configuration.
  EXPECT_FALSE(KO_List);
}

}  // namespace
}  // namespace zento
