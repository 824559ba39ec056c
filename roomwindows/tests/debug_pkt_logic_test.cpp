// What the packet debug window makes of a packet's bytes without widgets: the marked
// lines, the decoded grids Z1..Z4, the dates and answer times of the Other grid, and the
// device picker's rows.

#include <gtest/gtest.h>

#include "core/frames/packeto.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_list.h"
#include "core/rooms/room_records.h"
#include "core/routines/text_routines.h"
#include "roomwindows/form_debug_pkt_logic.h"
#include "roomwindows/form_debug_select_logic.h"

namespace zento {
namespace {

// The markup expected around a changed byte: bold and blue, then back to black before the bold
// ends. It takes the colour tags from Font_Color_Tag, so a change of their form does not break the
// tests.
QString Marked(const char* hex) {
  return QStringLiteral("<b>") + Font_Color_Tag(QStringLiteral("clBlue")) + QString::fromLatin1(hex) +
         Font_Color_Tag(QStringLiteral("clBlack")) + QStringLiteral("</b>");
}

// Compares a line with the packet before it. A byte takes four characters, two hex digits and two
// spaces, so byte i starts at character 4 * i as long as nothing is marked.
TEST(DebugPktLogicTest, OnlyTheBytesThatChangedSinceThePacketBeforeAreMarked) {
  TDebug_Packet_Bytes first{};
  first[0] = 0x52;
  first[6] = 0x0A;  // D5
  const QString unmarked = Debug_Packet_Line(first, nullptr);
  // With a null packet before it there is nothing to compare, so even the bytes that are not zero
  // stay unmarked.
  EXPECT_FALSE(unmarked.contains(QStringLiteral("<b>")));
  EXPECT_TRUE(unmarked.startsWith(QStringLiteral("52  00  00  00  00  00  0A  00  ")));
  EXPECT_EQ(unmarked.size(), 29 * 4);

  TDebug_Packet_Bytes second = first;
  second[6] = 0xFF;
  const QString line = Debug_Packet_Line(second, &first);
  // Only index 6 differs, 0A against FF, so one pair of tags is expected and the bytes around it
  // stay plain.
  EXPECT_EQ(line.count(QStringLiteral("<b>")), 1);
  EXPECT_TRUE(line.startsWith(QStringLiteral("52  00  00  00  00  00  ") + Marked("FF") + QStringLiteral("  00  ")));
  // The same packet again marks nothing.
  EXPECT_FALSE(Debug_Packet_Line(second, &second).contains(QStringLiteral("<b>")));
  // Each name of the header stands over its byte.
  const QString header = Debug_Packet_Header();
  EXPECT_EQ(header.size(), 29 * 4);
  // Index 6 starts at character 24 and index 26 at character 104, the same columns as in an
  // unmarked line.
  EXPECT_EQ(header.mid(6 * 4, 4), QStringLiteral("D5  "));
  EXPECT_EQ(header.mid(26 * 4, 4), QStringLiteral("T1  "));
}

// Sets one byte of a cleared packet per case and expects one cell of column 1 to be filled, so a
// bit decoded into a wrong row or a wrong grid fails too.
TEST(DebugPktLogicTest, TheZGridsShowThePacketsBits) {
  struct Case {
    const char* what;
    int pos;
    uint8_t value;
    // A pointer to member lets the table name the grid; it is applied below to the grids made
    // afresh for each case.
    TDebug_Z_Grid TDebug_Z_Grids::*grid;
    int row;
    const char* text;
  };
  // The row does not follow from the bit alone. In Z3 and Z4 bit 0x01 is row 8, but in Z1 the
  // guest slots run the other way: 0x01 is row 6 and 0x04 is row 8.
  const Case cases[] = {
      {"local programming", Pos_Z1, 0x80, &TDebug_Z_Grids::Z1, 1, "ΝΑΙ"},
      {"master inside", Pos_Z1, 0x20, &TDebug_Z_Grids::Z1, 3, "ΝΑΙ"},
      {"cleaner inside", Pos_Z1, 0x10, &TDebug_Z_Grids::Z1, 4, "ΝΑΙ"},
      {"maintainer inside", Pos_Z1, 0x08, &TDebug_Z_Grids::Z1, 5, "ΝΑΙ"},
      {"guest slot 1 inside", Pos_Z1, 0x01, &TDebug_Z_Grids::Z1, 6, "ΝΑΙ"},
      {"guest slot 3 inside", Pos_Z1, 0x04, &TDebug_Z_Grids::Z1, 8, "ΝΑΙ"},
      {"balcony door open", Pos_Z2, 0x40, &TDebug_Z_Grids::Z2, 2, "ανοιχτή"},
      {"guest slot 2 outside", Pos_Z2, 0x02, &TDebug_Z_Grids::Z2, 7, "ΝΑΙ"},
      {"no indication", Pos_Z2, 0x00, &TDebug_Z_Grids::Z2, 1, "external 00"},
      {"indication", Pos_Z2, 0x80, &TDebug_Z_Grids::Z2, 1, "internal 80"},
      {"fire input", Pos_Z3, 0x01, &TDebug_Z_Grids::Z3, 8, "ΝΑΙ"},
      {"out of order input", Pos_Z3, 0x40, &TDebug_Z_Grids::Z3, 2, "ΝΑΙ"},
      {"lights relay", Pos_Z4, 0x01, &TDebug_Z_Grids::Z4, 8, "ΝΑΙ"},
      {"dnd from cleaner", Pos_Z4, 0x80, &TDebug_Z_Grids::Z4, 1, "ΝΑΙ"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TPacketo packet;
    packet.Clear();
    packet.Set_Byte(c.pos, c.value);
    TDebug_Z_Grids grids = Debug_Z_Labels();
    Debug_Z_Hardware(packet, grids);
    EXPECT_EQ((grids.*c.grid).At(1, c.row), QString::fromUtf8(c.text));
    // Nothing else of the hardware column is set (the Z2 title row always is).
    for (TDebug_Z_Grid TDebug_Z_Grids::*other : {&TDebug_Z_Grids::Z1, &TDebug_Z_Grids::Z2, &TDebug_Z_Grids::Z3,
                                                 &TDebug_Z_Grids::Z4})
      for (int row = 1; row <= 8; ++row) {
        if (other == c.grid && row == c.row) continue;
        // Even a zero Z2 byte writes "external 00" here, so this cell cannot be expected empty.
        if (other == &TDebug_Z_Grids::Z2 && row == 1) continue;
        EXPECT_TRUE((grids.*other).At(1, row).isEmpty()) << row;
      }
  }
}

// The magic number goes into column 2 of the master's row 3, in Z1 or in Z2 by the top bit of Z2.
TEST(DebugPktLogicTest, TheKeysMagicNumberGoesToTheReaderTheIndicationNames) {
  TPacketo packet;
  packet.Clear();
  // D6, D10, D11, D12 from the highest byte down.
  packet.Set_Byte(Pos_D1 + 5, 0x00);
  packet.Set_Byte(Pos_D1 + 9, 0x01);
  packet.Set_Byte(Pos_D1 + 10, 0x02);
  packet.Set_Byte(Pos_D1 + 11, 0x03);
  const QString magic = QString::number(packet.Get_Magic_Number());
  // The four bytes give 0x00010203, which is 66051. This is asserted first because the cells below
  // are compared with this text.
  ASSERT_EQ(magic, QString::number(0x010203));
  packet.Set_Byte(Pos_Z1, 0x20);
  packet.Set_Byte(Pos_Z2, 0x20);
  for (bool indication : {true, false}) {
    SCOPED_TRACE(indication);
    // 0xA0 is 0x80 with 0x20: the indication bit is added while the master's bit stays, so only
    // the indication differs between the two rounds.
    packet.Set_Byte(Pos_Z2, indication ? 0xA0 : 0x20);
    TPacketo copy;
    packet.AssignTo(copy);
    TDebug_Z_Grids grids = Debug_Z_Labels();
    Debug_Z_Hardware(copy, grids);
    EXPECT_EQ(grids.Z1.At(2, 3), indication ? magic : QString());
    EXPECT_EQ(grids.Z2.At(2, 3), indication ? QString() : magic);
  }
}

TEST(DebugPktLogicTest, TheRoomStateAndTheDatesOfTheOtherGrid) {
  TDebug_Room_State state;
  state.NEED_SERVICE = 2;
  state.FIRE_ALARM = true;
  TDebug_Z_Grids grids = Debug_Z_Labels();
  Debug_Z_Room_State(&state, grids);
  EXPECT_EQ(grids.Z3.At(2, 3), QStringLiteral("2 - set clean"));
  EXPECT_EQ(grids.Z3.At(2, 8), QStringLiteral("ΝΑΙ"));
  // The same grids are used again, so a null state has to blank the cell that the fire alarm
  // filled just before.
  Debug_Z_Room_State(nullptr, grids);
  EXPECT_TRUE(grids.Z3.At(2, 8).isEmpty());
  EXPECT_EQ(Debug_Need_Service_Text(3), QStringLiteral("3 - checked clean"));
  // A value without a name is shown as the bare number.
  EXPECT_EQ(Debug_Need_Service_Text(9), QStringLiteral("9"));

  TDebug_Grid other = Debug_Other_Reset();
  // A TDateTime counts days, with the time of day as the fraction, so a date and a time are simply
  // added.
  const TDateTime cleaned = Encode_Date(2024, 3, 5) + Encode_Time(14, 30, 0, 0);
  // Both a missing date and 0.0 come out as the empty date mask.
  Debug_Other_Dates(TDebug_Room_Dates{std::nullopt, cleaned, 0.0}, other);
  EXPECT_EQ(other.At(3, 0), QStringLiteral("  /  /"));  // a null CREATED
  EXPECT_EQ(other.At(3, 1), QStringLiteral("05/03/2024 14:30"));
  EXPECT_EQ(other.At(3, 2), QStringLiteral("  /  /"));
  Debug_Other_Dates(std::nullopt, other);               // no row at all
  EXPECT_EQ(other.At(3, 1), QStringLiteral("  /  /"));
}

// The first two flags are tested in order: the second matters only when the first is true. The
// time is the last argument minus the third, so 100 - 40 gives 60 ms.
TEST(DebugPktLogicTest, AnswerTimes) {
  EXPECT_EQ(Debug_Answer_Time(false, false, 0, 100), QStringLiteral("p=nil ms"));
  EXPECT_EQ(Debug_Answer_Time(true, false, 0, 100), QStringLiteral("thread=nil ms"));
  EXPECT_EQ(Debug_Answer_Time(true, true, 40, 100), QStringLiteral("60 ms"));
  // Unsigned subtraction survives the wrap: 0x10 - 0xFFFFFFF0 is 0x20, which is 32.
  EXPECT_EQ(Debug_Answer_Time(true, true, 0xFFFFFFF0u, 0x10), QStringLiteral("32 ms"));  // the tick wrapped
  // 1250 ms is 1.25 s and is rounded up to one decimal; zero is shown without a decimal.
  EXPECT_EQ(Debug_Seconds_Text(1250), QStringLiteral("1.3"));
  EXPECT_EQ(Debug_Seconds_Text(0), QStringLiteral("0"));
}

// Puts rooms into the global Rooms_List and keeps its own list of them, so that each test takes
// out and frees just what it added.
class DebugSelectLogicTest : public ::testing::Test {
 protected:
  void TearDown() override {
    for (TRoom* room : rooms_) {
      // Removed before the delete, so the global list does not keep a pointer to a freed room.
      Rooms_List.Remove(room);
      delete room;
    }
  }
  // An empty letter string gives its terminating zero as RLETTER, which means no letter.
  void Add(int32_t aa, int32_t number, const char* letter, int kind) {
    TRoom* room = New_Room_Rec();
    room->AA = aa;
    room->ROOM_NAME = number;
    room->RLETTER = letter[0];
    room->XPORT_TYPE = static_cast<int16_t>(kind);
    Rooms_List.Add(room);
    rooms_.append(room);
  }
  QList<TRoom*> rooms_;
};

// A row is the name and the AA. The rooms are added in AA order but come out as 2, 4, 1, 3, which
// shows that the sort goes by the padded name.
TEST_F(DebugSelectLogicTest, RowsAreNamedByTheirPaddedNumberAndSortedByName) {
  Add(1, 12, "", 0);
  Add(2, 5, "A", 0);
  Add(3, 101, "", 0);
  Add(4, 7, "", 3);
  const QList<TDebug_Device_Row> all = Debug_Device_Rows(-1);
  EXPECT_EQ(all, (QList<TDebug_Device_Row>{{"005A", 2}, {"007", 4}, {"012", 1}, {"101", 3}}));
  // The argument filters by XPORT_TYPE and -1 takes all kinds.
  EXPECT_EQ(Debug_Device_Rows(3), (QList<TDebug_Device_Row>{{"007", 4}}));
  EXPECT_TRUE(Debug_Device_Rows(9).isEmpty());
  // AA 3 is "101", the last row, index 3. An AA that is not listed falls back to row 0, and an
  // empty list gives -1.
  EXPECT_EQ(Debug_Device_Start_Row(all, 3), 3);
  EXPECT_EQ(Debug_Device_Start_Row(all, -1), 0);
  EXPECT_EQ(Debug_Device_Start_Row(all, 77), 0);
  EXPECT_EQ(Debug_Device_Start_Row({}, 3), -1);
}

}  // namespace
}  // namespace zento
