/*
 * Checks the rooms.txt export, which writes one line per floor as floor|first..last|titles|count.
 * Each test adds rooms to the global Rooms_List, then reads the lines from Rooms_Txt_Lines or lets
 * Write_Rooms_Txt write the file and compares its bytes. The fixture points the global
 * Program_Folder at a temporary folder and puts the old value back afterwards. The order of the
 * titles rests on the number in each, whose comparison has a test of its own at the end.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/rooms_txt.h"

namespace zento {
namespace {

// An empty Rooms_List and a program folder of the test's own.
class RoomsTxt : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    Reset_Global_Lists();
    saved_program_folder = Program_Folder;
    // The closing slash is needed because file names are appended to Program_Folder directly.
    Program_Folder = dir.path() + u'/';
  }
  void TearDown() override {
    Reset_Global_Lists();
    Program_Folder = saved_program_folder;
  }

  // Appends a record; AAs ascend in the order of the calls, as Rooms_List keeps them.
  void Add_Room(const QString& title, int16_t floor, int16_t kind = XPORT_ROOM) {
    auto* room = new TRoom;
    room->AA = ++last_aa;
    room->TITLE = title;
    room->OROFOS = floor;
    room->XPORT_TYPE = kind;
    Rooms_List.Add(room);
  }

  QString File_Path() const { return dir.path() + QStringLiteral("/rooms.txt"); }
  QByteArray File_Bytes() const {
    QFile file(File_Path());
    // A missing file must not look like an empty one, so it yields a text that no expected content
    // equals.
    if (!file.open(QIODevice::ReadOnly)) return "<no file>";
    return file.readAll();
  }

  QTemporaryDir dir;
  QString saved_program_folder;
  int32_t last_aa = 0;
};

// Rooms arrive out of order and floors mixed. A floor with a single room shows its title alone,
// without the two dots, and every line ends in CR LF, the last one too.
TEST_F(RoomsTxt, OneLineAFloorInRoomNumberOrder) {
  Add_Room(QStringLiteral("205"), 2);
  Add_Room(QStringLiteral("101"), 1);
  Add_Room(QStringLiteral("201"), 2);
  Add_Room(QStringLiteral("1"), 0);    // no floor: left out
  Add_Room(QStringLiteral("2"), -1);
  Add_Room(QStringLiteral("202"), 2);
  ASSERT_TRUE(Write_Rooms_Txt());
  EXPECT_EQ(File_Bytes(), QByteArray("1|101|101|1\r\n2|201..205|201,202,205|3\r\n"));
}

// As texts, 10 would come before 9 and 901 before 99; both must sort as numbers. Main doors and
// other kinds are listed and counted like rooms.
TEST_F(RoomsTxt, FloorsSortByNumberAndEveryKindCounts) {
  Add_Room(QStringLiteral("1001"), 10);
  Add_Room(QStringLiteral("901"), 9, XPORT_MAIN_DOOR);
  Add_Room(QStringLiteral("1000"), 10, XPORT_QUARLEN);
  Add_Room(QStringLiteral("99"), 9);
  EXPECT_EQ(Rooms_Txt_Lines(),
            QStringList({QStringLiteral("9|99..901|99,901|2"),
                         QStringLiteral("10|1000..1001|1000,1001|2")}));
}

// The letter is ignored for the order: 99A counts as 99 and 102B as 102, whereas a plain text sort
// would put 102B first.
TEST_F(RoomsTxt, LettersSortByTheirNumber) {
  Add_Room(QStringLiteral("110"), 1);
  Add_Room(QStringLiteral("102B"), 1);
  Add_Room(QStringLiteral("99A"), 1);
  EXPECT_EQ(Rooms_Txt_Lines(), QStringList{QStringLiteral("1|99A..110|99A,102B,110|3")});
}

// Titles holding a blank, a comma or a quote are quoted in the list, and an inner quote is
// doubled. The range before it shows them bare. Since "2,B" counts as 0, it sorts ahead of "1 A"
// and opens the range.
TEST_F(RoomsTxt, CommaTextQuotesBlanksCommasAndQuotes) {
  // Numbers: "1 A" is 1, "2,B" and "3"C" are 0 (neither they nor they cut by one read).
  Add_Room(QStringLiteral("1 A"), 3);
  Add_Room(QStringLiteral("2,B"), 3);
  Add_Room(QStringLiteral("4D"), 3);
  Add_Room(QStringLiteral("7"), 4);
  Add_Room(QStringLiteral("3\"C"), 4);
  EXPECT_EQ(Rooms_Txt_Lines(),
            QStringList({QStringLiteral("3|2,B..4D|\"2,B\",\"1 A\",4D|3"),
                         QStringLiteral("4|3\"C..7|\"3\"\"C\",7|2")}));
}

TEST_F(RoomsTxt, GreekTitlesAreWrittenAsWindows1253) {
  Add_Room(QStringLiteral("Δ1"), 1);
  ASSERT_TRUE(Write_Rooms_Txt());
  // Δ is the single byte C4 in Windows-1253. The literal is split after it because the 1 that
  // follows would otherwise be read as part of the hex escape.
  EXPECT_EQ(File_Bytes(), QByteArray("1|\xC4" "1|\xC4" "1|1\r\n"));
}

// Floors 0 and -1 leave nothing to write, so the call fails with an error text before it touches
// the old file.
TEST_F(RoomsTxt, NoFloorWritesNothingAndKeepsTheOldFile) {
  {
    QFile old(File_Path());
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old\r\n");
  }
  Add_Room(QStringLiteral("101"), 0);
  Add_Room(QStringLiteral("102"), -1);
  QString error;
  EXPECT_FALSE(Write_Rooms_Txt(&error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_EQ(File_Bytes(), QByteArray("old\r\n"));

  // The same without an old file and without rooms: no empty file may be left behind.
  QFile::remove(File_Path());
  Reset_Global_Lists();
  EXPECT_FALSE(Write_Rooms_Txt());
  EXPECT_FALSE(QFile::exists(File_Path()));
}

TEST_F(RoomsTxt, ReplacesTheFileAndReportsAFailedWrite) {
  Add_Room(QStringLiteral("101"), 1);
  {
    // The block closes the file, and so flushes it, before the export opens the same path.
    QFile old(File_Path());
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("a much longer old content that must not survive\r\n");
  }
  ASSERT_TRUE(Write_Rooms_Txt());
  EXPECT_EQ(File_Bytes(), QByteArray("1|101|101|1\r\n"));

  // A folder that does not exist makes the write fail.
  Program_Folder = dir.path() + QStringLiteral("/missing/");
  QString error;
  EXPECT_FALSE(Write_Rooms_Txt(&error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_FALSE(QFile::exists(Program_Folder + QStringLiteral("rooms.txt")));
}

// Letters after the digits do not count, so 101B equals 101, and a text without leading digits
// counts as 0: X equals the empty text.
TEST(CompareRoomNumberTexts, ComparesTheNumbers) {
  struct Case {
    const char* a;
    const char* b;
    int sign;
  };
  const Case cases[] = {
      {"99", "100", -1}, {"101B", "101", 0}, {"101", "101A", 0}, {"205", "201", 1},
      {"12A", "3B", 1},  {"X", "", 0},       {"", "1", -1},      {"AB", "0", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
    const int r = Compare_Room_Number_Texts(QString::fromLatin1(c.a), QString::fromLatin1(c.b));
    // Only the sign of the result matters, so any positive value becomes 1 and any negative one
    // -1.
    EXPECT_EQ((r > 0) - (r < 0), c.sign);
  }
}

}  // namespace
}  // namespace zento
