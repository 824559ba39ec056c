/*
 * Checks the texts made from room records and plain values: room numbers with their letter, titles
 * by kind and language, addresses, hex digits, times, names and lists of rooms. Most tests need
 * only arguments or a local TRoom. The list texts find rooms by AA in the global Rooms_List, so a
 * fixture fills that list before each test and empties it afterwards. The title test also changes
 * the active language, which is global, and sets it to English when done.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/rooms/global_lists.h"
#include "core/events/language.h"
#include "core/rooms/room.h"
#include "core/rooms/room_texts.h"

namespace zento {
namespace {

// Number 0 without a letter gives no text at all, but with A it gives 0A. The three-digit form
// pads and does not cut: 7 with B becomes 007B, while 1234 with A stays 1234A. G is not taken as a
// room letter, so 12 with G gives just 12.
TEST(RoomTexts, RoomNumberTexts) {
  struct Case {
    int32_t number;
    char letter;
    const char* plain;
    const char* three;
  };
  const Case cases[] = {
      {0, 0, "", ""},          {7, 'B', "7B", "007B"},   {101, 0, "101", "101"},
      {101, 'F', "101F", "101F"}, {12, 'G', "12", "012"}, {1234, 'A', "1234A", "1234A"},
      {0, 'A', "0A", "000A"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.plain);
    EXPECT_EQ(Room_Number_Str(c.number, c.letter), QString::fromLatin1(c.plain));
    // Room_Number_Str3 takes the letter as text, so a zero char must become an empty QString and
    // not a text holding a NUL.
    const QString letter = c.letter ? QString(QChar::fromLatin1(c.letter)) : QString();
    EXPECT_EQ(Room_Number_Str3(c.number, letter), QString::fromLatin1(c.three));

    // The forms that take a record must agree with the plain ones, reading the number from
    // ROOM_NAME and the letter from RLETTER.
    TRoom room;
    room.ROOM_NAME = c.number;
    room.RLETTER = c.letter;
    EXPECT_EQ(Get_Room_Number_Str(&room), QString::fromLatin1(c.plain));
    EXPECT_EQ(Get_Room_Number_Str3(&room), QString::fromLatin1(c.three));
  }
  // Only the first character of the letter text counts.
  EXPECT_EQ(Room_Number_Str3(5, QStringLiteral("BX")), u"005B");
  // X is no room letter, and the B behind it is not tried instead.
  EXPECT_EQ(Room_Number_Str3(5, QStringLiteral("XB")), u"005");
  EXPECT_EQ(Get_Room_Number_Str(nullptr), u"");
  EXPECT_EQ(Get_Room_Number_Str3(nullptr), u"");
}

// Letters that are not accepted, here G and the lower-case a, give 0 just as an empty text does.
// An empty text has a null QChar as its first character.
TEST(RoomTexts, LettersAndFirstCharacters) {
  EXPECT_EQ(Room_Letter_Of_Str(QStringLiteral("A")), 'A');
  EXPECT_EQ(Room_Letter_Of_Str(QStringLiteral("Fx")), 'F');
  EXPECT_EQ(Room_Letter_Of_Str(QStringLiteral("G")), 0);
  EXPECT_EQ(Room_Letter_Of_Str(QStringLiteral("a")), 0);
  EXPECT_EQ(Room_Letter_Of_Str(QString()), 0);
  EXPECT_EQ(First_Char_Of(QStringLiteral("Ωx")), QChar(u'Ω'));
  EXPECT_TRUE(First_Char_Of(QString()).isNull());
}

// Each byte packs two decimal digits, one to a nibble: Hi holds thousands and hundreds, Lo tens
// and units. So 305 is read as 0305 and gives 0x03 and 0x05; 9999 is the largest number that fits.
TEST(RoomTexts, RoomNumberBcdBytes) {
  EXPECT_EQ(Room_Number_BCD_Hi(1234), 0x12);
  EXPECT_EQ(Room_Number_BCD_Lo(1234), 0x34);
  EXPECT_EQ(Room_Number_BCD_Hi(305), 0x03);
  EXPECT_EQ(Room_Number_BCD_Lo(305), 0x05);
  EXPECT_EQ(Room_Number_BCD_Hi(9999), 0x99);
  EXPECT_EQ(Room_Number_BCD_Lo(7), 0x07);
}

// A title is the word for the kind, a blank and TITLE. For language 5 the room word is empty but
// the blank stays, giving " 101", while ACCESS4 keeps its word there. An unknown kind such as 12
// or -1 replaces the whole title, TITLE included, and in language 3 kind 10 gives an empty text.
TEST(RoomTexts, KindTitles) {
  struct Case {
    int16_t kind;
    int language;
    QString title;
  };
  const Case cases[] = {
      {XPORT_ROOM, LANG_ENGLISH, QStringLiteral("ROOM 101")},
      {XPORT_ROOM, LANG_GREEK, QStringLiteral("ΔΩΜΑΤΙΟ 101")},
      {XPORT_ROOM, LANG_GERMAN, QStringLiteral("ZIMMER 101")},
      {XPORT_AUTOMATION, LANG_ENGLISH, QStringLiteral("AUTOMATION 101")},
      {XPORT_AUTOMATION, LANG_GREEK, QStringLiteral("ΑΥΤΟΜΑΤΙΣΜΟΣ 101")},
      {XPORT_AUTOMATION, LANG_GERMAN, QStringLiteral("AUTOMATISMUS 101")},
      {XPORT_MAIN_DOOR, LANG_ENGLISH, QStringLiteral("MAIN DOOR 101")},
      {XPORT_MAIN_DOOR, LANG_GREEK, QStringLiteral("ΕΙΣΟΔΟΣ 101")},
      {XPORT_MAIN_DOOR, LANG_GERMAN, QStringLiteral("EINGANG 101")},
      {XPORT_ROOM, 5, QStringLiteral(" 101")},
      {XPORT_QUARLEN, LANG_GREEK, QStringLiteral("QUARLEN 101")},
      {XPORT_PARKING, LANG_ENGLISH, QStringLiteral("PARKING 101")},
      {XPORT_ACCESS1, LANG_ENGLISH, QStringLiteral("ACCESS1 101")},
      {7, LANG_GERMAN, QStringLiteral("ACCESS3 101")},
      {XPORT_ACCESS4, 5, QStringLiteral("ACCESS4 101")},
      {XPORT_SHOP, LANG_ENGLISH, QStringLiteral("SHOP 101")},
      {12, LANG_ENGLISH, QStringLiteral("** UNKNOWN **")},
      {12, LANG_GREEK, QStringLiteral("** ΑΓΝΩΣΤΟ **")},
      {-1, LANG_GERMAN, QStringLiteral("** Unbekannt **")},
      {10, 3, QString()},
  };
  // The word comes from the language asked for, not the active one.
  Set_Language(LANG_GERMAN);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title.toStdString());
    TRoom room;
    room.XPORT_TYPE = c.kind;
    room.TITLE = QStringLiteral("101");
    EXPECT_EQ(Room_Kind_Title(&room, c.language), c.title);
  }
  // The active language outlives this test, so later ones in the same process would otherwise
  // start in German.
  Set_Language(LANG_ENGLISH);
  EXPECT_EQ(Room_Kind_Title(nullptr, LANG_ENGLISH), u"");
}

TEST(RoomTexts, AddressAndHexTexts) {
  // The first part of the address is the top byte: C0, A8, 01, 14 read as 192, 168, 1, 20.
  EXPECT_EQ(IP_To_Str(0xC0A80114u), u"192.168.1.20");
  EXPECT_EQ(IP_To_Str(0), u"0.0.0.0");
  EXPECT_EQ(IP_To_Str(0xFFFFFFFFu), u"255.255.255.255");
  // The high word comes first: 0x0020 gives 00-20, then the low word gives 4A-01-02-03.
  EXPECT_EQ(MAC_To_Str(0x4A010203u, 0x0020u), u"00-20-4A-01-02-03");
  EXPECT_EQ(MAC_To_Str(0xFFFFFFFFu, 0xABCDu), u"AB-CD-FF-FF-FF-FF");
  EXPECT_EQ(Byte_To_Hex2(0x0A), u"0A");
  EXPECT_EQ(Byte_To_Hex2(0xFF), u"FF");
  EXPECT_EQ(Nibble_To_Hex_Char(0x0B, false), u"B");
  EXPECT_EQ(Nibble_To_Hex_Char(0, false), u"0");
  // The flag blanks a zero digit; other digits are written either way.
  EXPECT_EQ(Nibble_To_Hex_Char(0, true), u"");
  // Only the low nibble counts: 0x3C is written as C.
  EXPECT_EQ(Nibble_To_Hex_Char(0x3C, true), u"C");
  EXPECT_EQ(Swap_Bytes32(0x12345678u), 0x78563412u);
  EXPECT_EQ(Swap_Bytes32(Swap_Bytes32(0xDEADBEEFu)), 0xDEADBEEFu);
}

TEST(RoomTexts, SmallTexts) {
  EXPECT_EQ(Chars_Dotted_Text(QStringLiteral("123")), u"1.2.3");
  EXPECT_EQ(Chars_Dotted_Text(QStringLiteral("7")), u"7");
  EXPECT_EQ(Chars_Dotted_Text(QString()), u"");
  EXPECT_EQ(Seconds_To_HMS_Str(0), u"00:00:00");
  EXPECT_EQ(Seconds_To_HMS_Str(3 * 3600 + 4 * 60 + 5), u"03:04:05");
  // Hours do not wrap into days and may take three digits: 360059 seconds are 100 hours and 59
  // seconds.
  EXPECT_EQ(Seconds_To_HMS_Str(100 * 3600 + 59), u"100:00:59");
  EXPECT_EQ(Stimul_State_Text(1), u"START of stimul");
  EXPECT_EQ(Stimul_State_Text(0), u"END of stimul");
  // A state other than 0 and 1 gives one blank, not an empty text.
  EXPECT_EQ(Stimul_State_Text(2), u" ");
}

// The blank goes in only between two names that are both present, so a lone name has none at
// either end. The cut applies to the joined text, not to each name.
TEST(RoomTexts, NameFieldsAreCutTo30) {
  EXPECT_EQ(Join_Name_30(QStringLiteral("Papadopoulos"), QStringLiteral("Nikos")),
            u"Papadopoulos Nikos");
  EXPECT_EQ(Join_Name_30(QString(), QStringLiteral("Nikos")), u"Nikos");
  EXPECT_EQ(Join_Name_30(QStringLiteral("Papadopoulos"), QString()), u"Papadopoulos");
  const QString a(25, u'Α');
  const QString joined = Join_Name_30(a, QStringLiteral("Nikolaos"));
  // 25 letters and the blank leave room for 4 of the 30, so Nikolaos ends as Niko.
  EXPECT_EQ(joined, a + QStringLiteral(" Niko"));
  EXPECT_EQ(Text_To_Name_30(QString(40, u'x')), QString(30, u'x'));
  EXPECT_EQ(Text_To_Name_30(QStringLiteral("short")), u"short");
}

// Rooms 101, 102 and 103 in Rooms_List; the records belong to the list.
class RoomListTexts : public ::testing::Test {
 protected:
  // AAs 10, 20 and 30 differ from the numbers 101 to 103, so a text that mixed up the two would
  // show. The reset comes first because an earlier test may have left rooms in the list.
  void SetUp() override {
    Reset_Global_Lists();
    for (int i = 0; i < 3; ++i) {
      auto* room = new TRoom;
      room->AA = 10 * (i + 1);
      room->ROOM_NAME = 101 + i;
      room->TITLE = QString::number(room->ROOM_NAME);
      Rooms_List.Add(room);
      rooms[i] = room;
    }
  }
  void TearDown() override { Reset_Global_Lists(); }

  // Borrowed pointers, valid until TearDown resets the lists.
  TRoom* rooms[3] = {};
};

// No list and an empty list read the same, "--". A null entry inside a list keeps its place as
// "--" instead of being skipped.
TEST_F(RoomListTexts, RoomsListText) {
  EXPECT_EQ(Rooms_List_Text(nullptr), u"--");
  QList<TRoom*> list;
  EXPECT_EQ(Rooms_List_Text(&list), u"--");
  list = {rooms[0], nullptr, rooms[2]};
  EXPECT_EQ(Rooms_List_Text(&list), u"101, --, 103");

  EXPECT_EQ(Family_Members_Text(nullptr), u"--");
  EXPECT_EQ(Family_Members_Text(rooms[0]), u"--");
  rooms[0]->FAMILY_MEMBERS = std::make_unique<QList<TRoom*>>(QList<TRoom*>{rooms[1], rooms[2]});
  EXPECT_EQ(Family_Members_Text(rooms[0]), u"102, 103");
}

// SHARE_LIST holds AAs, and both slots point to the same list although their slot numbers differ.
// The room asked about stands in brackets, with an E before them when its slot has OWNER set. AA
// 99 belongs to no room and shows as "--".
TEST_F(RoomListTexts, KeySlotRoomsText) {
  auto share = std::make_shared<QList<int32_t>>(QList<int32_t>{10, 20, 99});
  rooms[0]->Slot(2).SHARE_LIST = share;
  rooms[0]->Slot(2).OWNER = true;
  rooms[1]->Slot(4).SHARE_LIST = share;
  rooms[1]->Slot(4).OWNER = false;

  EXPECT_EQ(Key_Slot_Rooms_Text(rooms[0], 2), u"E[101],102,--");
  EXPECT_EQ(Key_Slot_Rooms_Text(rooms[1], 4), u"101,[102],--");
  EXPECT_EQ(Get_Room_Number_Str_By_AA(20), u"102");
  // 25 lies between the AAs 20 and 30: only an exact match counts, not the nearest room.
  EXPECT_EQ(Get_Room_Number_Str_By_AA(25), u"");
  // Not shared, outside 1..7, or no room: no text.
  EXPECT_EQ(Key_Slot_Rooms_Text(rooms[0], 1), u"");
  EXPECT_EQ(Key_Slot_Rooms_Text(rooms[0], 0), u"");
  EXPECT_EQ(Key_Slot_Rooms_Text(rooms[0], 8), u"");
  EXPECT_EQ(Key_Slot_Rooms_Text(nullptr, 2), u"");
}

}  // namespace
}  // namespace zento
