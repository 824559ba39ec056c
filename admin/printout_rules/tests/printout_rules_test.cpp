// The printouts' list builders: shapes, fill order, formats and texts of the lists.

#include <gtest/gtest.h>

#include <QLocale>

#include <algorithm>

#include "admin/printout_rules/printout_devices_rules.h"
#include "admin/printout_rules/printout_lists_rules.h"
#include "admin/printout_rules/printout_people_rules.h"
#include "platform/format_settings.h"

namespace zento {
namespace {

// The language indexes handed to the builders. Printout_Text takes Greek for whatever is neither 0
// nor 2, so 1 is just one such index.
constexpr int English = 0;
constexpr int Greek = 1;
constexpr int German = 2;

// Numbers the rooms upwards from 101, so a cell's text gives away its input index: "104" is index
// 3. The dirty flag lets each of them into the Printout_Dirty list.
std::vector<TPrintout_Room> Dirty_Rooms(int count) {
  std::vector<TPrintout_Room> rooms;
  for (int i = 0; i < count; ++i) {
    TPrintout_Room room;
    room.text = QString::number(101 + i);
    room.need_clean = true;
    rooms.push_back(room);
  }
  return rooms;
}

// The rows are the room count over ten, rounded up; the columns are the count over those rows,
// rounded up. 25 rooms give 3 rows and 9 columns, and the last column holds 25 - 8 × 3 = 1 room.
// With 20 rooms both divisions come out even: 2 rows, 10 columns, 2 rooms in the last. No rooms
// still leave a table of one empty cell.
TEST(PrintoutRoomListTest, FillsTenColumnsColumnByColumnAndCutsToTheUsedOnes) {
  struct Case {
    int rooms, rows, cols, last_col_filled;
  } cases[] = {{25, 3, 9, 1}, {23, 3, 8, 2}, {20, 2, 10, 2}, {10, 1, 10, 1}, {1, 1, 1, 1}, {0, 1, 1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rooms);
    const auto table = Build_Room_List(Printout_Dirty, Dirty_Rooms(c.rooms), English, TPrintout_Program::Station);
    // ASSERT rather than EXPECT: a wrong shape ends the test here, before At would throw on an
    // index outside the cells.
    ASSERT_EQ(table.row_count, c.rows);
    ASSERT_EQ(table.col_count, c.cols);
    ASSERT_EQ(table.cells.size(), size_t(c.rows));
    int filled = 0;
    // Each comparison adds 1 for a cell with text and 0 for an empty one, which counts the rooms
    // in the last column.
    for (int r = 0; r < c.rows; ++r) filled += !table.At(r, c.cols - 1).text.isEmpty();
    EXPECT_EQ(filled, c.last_col_filled);
    EXPECT_EQ(table.fixed_rows, 0);
    EXPECT_EQ(table.default_col_width, 50);
  }
  // Down the first column first: with 3 rows the 4th room opens column 2.
  const auto table = Build_Room_List(Printout_Dirty, Dirty_Rooms(25), English, TPrintout_Program::Station);
  EXPECT_EQ(table.At(0, 0).text, "101");
  EXPECT_EQ(table.At(2, 0).text, "103");
  EXPECT_EQ(table.At(0, 1).text, "104");
  EXPECT_EQ(table.At(0, 8).text, "125");
  EXPECT_EQ(table.At(1, 8).text, "");
  // Column 1, row 0 of a table 3 rows high stands for input index 1 × 3 + 0 = 3.
  EXPECT_EQ(table.At(0, 1).source_row, 3);
}

// Rooms 1, 2 and 3 each carry one condition and room 4 none, so each tag's list shows which flags
// it looks at. The out-of-order room 3 still counts as clean and as free.
TEST(PrintoutRoomListTest, ConditionsLeaveOutDevicesAndVirtualRooms) {
  auto room = [](const char* text, bool dirty, bool rented, bool out, bool is_virtual = false, int kind = 0) {
    TPrintout_Room r;
    r.text = QString::fromLatin1(text);
    r.need_clean = dirty;
    r.is_rented = rented;
    r.out_of_order = out;
    r.is_virtual = is_virtual;
    r.kind = kind;
    return r;
  };
  // V and D have no condition set, just like room 4. They would turn up in the clean and free
  // lists if being virtual, or being of kind 3, did not keep them out.
  const std::vector<TPrintout_Room> rooms{room("1", true, false, false), room("2", false, true, false),
                                          room("3", false, false, true), room("4", false, false, false),
                                          room("V", false, false, false, true), room("D", false, false, false, false, 3)};
  const struct {
    int tag;
    QStringList texts;
  } cases[] = {{Printout_Dirty, {"1"}},        {Printout_Clean, {"2", "3", "4"}}, {Printout_Rented, {"2"}},
               {Printout_Free, {"1", "3", "4"}}, {Printout_Free_Clean, {"3", "4"}}, {Printout_Out_Of_Order, {"3"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tag);
    const auto table = Build_Room_List(c.tag, rooms, English, TPrintout_Program::Station);
    QStringList texts;
    // No list here has more than four rooms, and up to ten rooms fit in one row, so reading row 0
    // sees the whole list.
    for (int col = 0; col < table.col_count; ++col) texts << table.At(0, col).text;
    EXPECT_EQ(texts, c.texts);
  }
}

// Twelve rooms make 2 rows of 6 columns, so there is a second row to show that the format sits on
// row 0 alone, from where it formats the whole column.
TEST(PrintoutRoomListTest, ColumnFormatsAndTitlesFollowTheProgram) {
  const auto rooms = Dirty_Rooms(12);
  // The station marks the top of every used column of every list.
  const auto station = Build_Room_List(Printout_Dirty, rooms, Greek, TPrintout_Program::Station);
  EXPECT_TRUE(station.At(0, 0).has_format);
  EXPECT_TRUE(station.At(0, 1).has_format);
  EXPECT_FALSE(station.At(1, 0).has_format);
  EXPECT_EQ(station.At(0, 0).format.back, TPrintout_Back::Fixed);
  EXPECT_EQ(station.print_title, "Μη καθαρά δωμάτια");
  // The workstation marks only the letting and out-of-order lists, right-aligned.
  const auto dirty = Build_Room_List(Printout_Dirty, rooms, English, TPrintout_Program::Workstation);
  EXPECT_FALSE(dirty.At(0, 0).has_format);
  auto free_rooms = rooms;
  // The rooms come from Dirty_Rooms; with the flag left on, the free and clean list would have
  // none of them and column 1 would not exist.
  for (auto& r : free_rooms) r.need_clean = false;
  const auto letting = Build_Room_List(Printout_Free_Clean, free_rooms, Greek, TPrintout_Program::Workstation);
  ASSERT_TRUE(letting.At(0, 1).has_format);
  EXPECT_EQ(letting.At(0, 1).format.align, TPrintout_Align::Right);
  EXPECT_EQ(letting.print_title, "Ελεύθερα δωμάτια");
  // The same tag and language as above: the longer title comes from the program alone.
  EXPECT_EQ(Build_Room_List(Printout_Free_Clean, free_rooms, Greek, TPrintout_Program::Station).print_title,
            "Ελεύθερα και καθαρά δωμάτια");
}

// The text also ends the IP address, so it must be plain Latin text. The defaults give a device on
// floor 1 without an offset; a test sets links and flags afterwards on the returned copy.
TPrintout_Device Device(const char* text, int kind, int floor = 1, double offset = 0) {
  TPrintout_Device d;
  d.text = QString::fromLatin1(text);
  d.kind = kind;
  d.ip = QStringLiteral("10.0.0.") + d.text;
  d.mac = QStringLiteral("00:20:4A:00:00:01");
  d.firmware = QStringLiteral("v1.2");
  d.floor = floor;
  d.temp_offset = offset;
  return d;
}

// Each input row carries one special case: a virtual room, a negative floor without a connection,
// an encoder with the PMS link and a device marked dead. The expectations below then read the
// cells those cases change.
TEST(PrintoutTechnicalDataTest, StationListsRoomsThenDevices) {
  auto is_virtual = Device("102", 0);
  is_virtual.is_virtual = true;
  // The floor of -1 is what turns its cell red and centred. The offset of -1.25 lies exactly
  // halfway between two one-decimal texts.
  auto cellar = Device("001", 0, -1, -1.25);
  cellar.link = TPrintout_Link::Offline;
  // The encoder gets an offset of 2.0 on purpose: its blank offset cell then follows from its kind
  // and not from a zero value.
  auto encoder = Device("E1", 1, 0, 2.0);
  encoder.pms_enabled = true;
  auto dead = Device("T1", 4, 0, 0.5);
  dead.link = TPrintout_Link::Dead;
  const auto table = Build_Station_Technical_Data({Device("101", 0, 1, 1.0), is_virtual, cellar}, {encoder, dead},
                                                  true, German);
  ASSERT_EQ(table.col_count, 7);
  // One title row, three rooms, one empty row and two devices: 7 rows, so the devices start at row
  // 5.
  ASSERT_EQ(table.row_count, 1 + 3 + 1 + 2);
  EXPECT_EQ(table.At(0, 0).text, "Zimmer");
  EXPECT_EQ(table.At(0, 6).text, "Offset Temp.");
  EXPECT_EQ(table.fixed_rows, 1);
  EXPECT_EQ(table.title_row_extra, 8);
  EXPECT_EQ(table.current_col, 1);
  EXPECT_EQ(table.print_title, "Geraete (technische Daten)");
  EXPECT_EQ(table.At(1, 6).text, "1.0");
  EXPECT_EQ(table.At(2, 3).text, "VIRTUAL");
  EXPECT_TRUE(table.At(2, 3).format.red);
  EXPECT_FALSE(table.At(1, 4).has_format);
  EXPECT_EQ(table.At(3, 4).text, "-1");
  EXPECT_TRUE(table.At(3, 4).format.red);
  EXPECT_EQ(table.At(3, 4).format.align, TPrintout_Align::Center);
  EXPECT_EQ(table.At(3, 0).picture, Printout_Picture_Offline);
  // -1.25 is exact in binary, so this pins a half being rounded away from zero; rounding to the
  // even digit would print -1.2.
  EXPECT_EQ(table.At(3, 6).text, "-1.3");
  // A row without the PMS link holds one blank here, not an empty text, and the comparison tells
  // the two apart.
  EXPECT_EQ(table.At(3, 5).text, " ");
  EXPECT_EQ(table.At(4, 0).text, "");  // between the rooms and the devices
  EXPECT_EQ(table.At(5, 6).text, " ");  // an encoder has no offset
  EXPECT_EQ(table.At(5, 5).text, "JA");
  EXPECT_EQ(table.At(6, 0).picture, Printout_Picture_Dead);
  EXPECT_EQ(table.At(6, 6).text, "0.5");
  EXPECT_EQ(table.At(6, 3).text, "v1.2");
  // With the PMS flag false its column is gone, which leaves six of the seven.
  EXPECT_EQ(Build_Station_Technical_Data({}, {}, false, English).col_count, 6);
}

TEST(PrintoutTechnicalDataTest, WorkstationHasFourColumnsOrFiveWithThePmsLink) {
  auto room = Device("101", 0);
  room.pms_enabled = true;
  // The room has its PMS link set, yet the column stays away: the flag of the call decides about
  // the column, the room's own flag just about the text in it.
  const auto plain = Build_Workstation_Technical_Data({room}, false, English);
  EXPECT_EQ(plain.col_count, 4);
  EXPECT_EQ(plain.At(0, 3).text, "Floor");
  const auto pms = Build_Workstation_Technical_Data({room, Device("102", 0)}, true, Greek);
  ASSERT_EQ(pms.col_count, 5);
  EXPECT_EQ(pms.row_count, 3);
  EXPECT_EQ(pms.At(0, 4).text, "PMS Enabled");
  EXPECT_EQ(pms.At(1, 4).text, "NAI");
  EXPECT_EQ(pms.At(2, 4).text, " ");
  EXPECT_EQ(pms.At(0, 1).format.align, TPrintout_Align::Right);
  EXPECT_EQ(pms.At(0, 0).format.back, TPrintout_Back::Fixed);
  // Without rooms the title row is still followed by one empty data row.
  EXPECT_EQ(Build_Workstation_Technical_Data({}, false, English).row_count, 2);
}

TEST(PrintoutStaffTest, ListsStaffOfTheFilterAndNeverKindZero) {
  // The expected "07:05" and "04/03/2026" depend on the format settings, so British ones are set
  // for the test whatever the machine uses.
  ScopedFormatSettings format(QLocale(QLocale::English, QLocale::UnitedKingdom));
  auto member = [](int aa, int kind, bool key = false) {
    TPrintout_Staff s;
    s.aa = aa;
    s.surname = QStringLiteral("Papa");
    s.name = QStringLiteral("Maria");
    s.kind = kind;
    s.has_net_key = key;
    // Members without a key get access times as well, so the empty time cell checked further down
    // can come from the missing key alone.
    s.access_apo = Encode_Time(7, 5, 0);
    s.access_mexri = Encode_Time(15, 30, 0);
    s.valid_till = Encode_Date(2026, 3, 4);
    return s;
  };
  auto cleaner = member(7, 1, true);
  cleaner.room_text = QStringLiteral("101");
  // The member of kind 0 stands first on purpose: it is skipped, so the cleaner lands in the first
  // data row while its input index is 1. The source_row check below relies on that difference.
  const std::vector<TPrintout_Staff> staff{member(1, 0), cleaner, member(12, 2), member(130, 3)};
  const struct {
    int filter;
    // The codes are the members' numbers padded with zeros to three digits: 7 becomes "007" and
    // 130 stays as it is.
    QStringList codes;
  } cases[] = {{0, {"007", "012", "130"}}, {1, {"007"}}, {2, {"012"}}, {3, {"130"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.filter);
    const auto table = Build_Staff_List(staff, c.filter, English, TPrintout_Program::Station);
    QStringList codes;
    for (int r = 1; r < table.row_count; ++r) codes << table.At(r, 0).text;
    EXPECT_EQ(codes, c.codes);
  }
  const auto table = Build_Staff_List(staff, 0, English, TPrintout_Program::Station);
  ASSERT_EQ(table.col_count, 9);
  EXPECT_EQ(table.print_title, "ALL PERSONNEL");
  EXPECT_EQ(table.At(1, 1).text, "Papa Maria");
  EXPECT_EQ(table.At(1, 2).picture, Printout_Picture_Cleaner);
  EXPECT_EQ(table.At(2, 2).picture, Printout_Picture_Maintainer);
  EXPECT_EQ(table.At(3, 2).picture, Printout_No_Picture);
  EXPECT_EQ(table.At(1, 3).picture, Printout_Picture_Net_Key);
  EXPECT_EQ(table.At(1, 4).text, "07:05");
  EXPECT_EQ(table.At(1, 5).text, "15:30");
  // 4 March, so a swap of day and month would show as 03/04.
  EXPECT_EQ(table.At(1, 6).text, "04/03/2026");
  EXPECT_EQ(table.At(2, 4).text, "");  // no network key: no access times
  EXPECT_EQ(table.At(1, 7).text, "101");
  EXPECT_EQ(table.At(1, 0).source_row, 1);
  // Nobody listed: the title row and one empty row.
  const auto empty = Build_Staff_List({member(1, 0)}, 0, Greek, TPrintout_Program::Station);
  EXPECT_EQ(empty.row_count, 2);
  EXPECT_EQ(empty.print_title, "ΟΛΟ ΤΟ ΠΡΟΣΩΠΙΚΟ");
}

// At the station the language changes the first and the eighth width: 50 and 49 in Greek, 40 and
// 40 in English, 40 and 64 in German. At the workstation the German and Greek cases differ in the
// eighth alone, 64 against 50.
TEST(PrintoutStaffTest, WidthsAndTitleFormatsFollowLanguageAndProgram) {
  const struct {
    int language;
    TPrintout_Program program;
    std::vector<int> widths;
  } cases[] = {{Greek, TPrintout_Program::Station, {50, 185, 20, 28, 41, 43, 72, 49, 40}},
               {English, TPrintout_Program::Station, {40, 185, 20, 28, 41, 43, 72, 40, 40}},
               {German, TPrintout_Program::Station, {40, 185, 20, 28, 41, 43, 72, 64, 40}},
               {German, TPrintout_Program::Workstation, {56, 188, 20, 30, 41, 43, 80, 64, 50}},
               {Greek, TPrintout_Program::Workstation, {56, 188, 20, 30, 41, 43, 80, 50, 50}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    const auto table = Build_Staff_List({}, 0, c.language, c.program);
    EXPECT_EQ(table.col_widths, c.widths);
    EXPECT_EQ(table.default_row_height, 26);
  }
  // An empty staff list is enough for these checks, as the title row with its column formats is
  // built in any case.
  const auto ws = Build_Staff_List({}, 0, English, TPrintout_Program::Workstation);
  EXPECT_EQ(ws.At(0, 0).format.back, TPrintout_Back::Lime);
  EXPECT_EQ(ws.At(0, 6).format.align, TPrintout_Align::Right);
  EXPECT_EQ(ws.At(0, 3).format.font_size, 8);
  EXPECT_TRUE(ws.At(0, 3).format.word_wrap);
  const auto station = Build_Staff_List({}, 0, English, TPrintout_Program::Station);
  EXPECT_EQ(station.At(0, 0).format.align, TPrintout_Align::Right);
  EXPECT_EQ(station.At(0, 1).format.font_size, 0);
  EXPECT_EQ(station.At(0, 3).format.font_size, 8);
  // The workstation cuts a long name to 61 characters.
  TPrintout_Staff long_name;
  // The default kind 0 would keep the member off the list, and row 1 would be the empty one.
  long_name.kind = 3;
  long_name.surname = QString(40, QLatin1Char('S'));
  long_name.name = QString(40, QLatin1Char('N'));
  // Surname, blank and name make 40 + 1 + 40 = 81 characters, of which 61 stay.
  EXPECT_EQ(Build_Staff_List({long_name}, 0, English, TPrintout_Program::Workstation).At(1, 1).text.size(), 61);
}

TEST(PrintoutWakeUpTest, OneRowPerCallWithARoom) {
  ScopedFormatSettings format(QLocale(QLocale::English, QLocale::UnitedKingdom));
  // A date and a time of day add up to one value, which the list splits again into its Date and
  // Time columns.
  TPrintout_Wake_Up daily{true, QStringLiteral("101"), QStringLiteral("Smith"),
                          Encode_Date(2026, 12, 19) + Encode_Time(6, 45, 0), QStringLiteral("Good morning")};
  // Placed between the two listed calls, so that a row left behind for it would push room 204 out
  // of row 2.
  TPrintout_Wake_Up no_room{false, QString(), QStringLiteral("Nobody"), Encode_Date(2026, 12, 19), QString()};
  TPrintout_Wake_Up once{false, QStringLiteral("204"), QString(), Encode_Date(2026, 12, 20) + Encode_Time(8, 0, 0),
                         QString()};
  const auto table = Build_Wake_Up_List({daily, no_room, once}, Greek, TPrintout_Program::Station);
  ASSERT_EQ(table.col_count, 6);
  ASSERT_EQ(table.row_count, 3);
  EXPECT_EQ(table.fixed_rows, 1);
  EXPECT_EQ(table.At(0, 0).text, "Καθημερινά");
  EXPECT_EQ(table.At(0, 3).format.align, TPrintout_Align::Right);
  EXPECT_EQ(table.At(1, 0).text, "NAI");
  EXPECT_EQ(table.At(1, 3).text, "Sat 19/12/2026");
  EXPECT_EQ(table.At(1, 4).text, "06:45");
  EXPECT_EQ(table.At(1, 5).text, "Good morning");
  EXPECT_EQ(table.At(2, 1).text, "204");
  // A call that is not daily has an empty text here, unlike the single blank of the technical
  // lists.
  EXPECT_EQ(table.At(2, 0).text, "");
  EXPECT_EQ(table.print_title, "Αφυπνίσεις");
  EXPECT_EQ(Build_Wake_Up_List({}, English, TPrintout_Program::Workstation).row_count, 2);
  EXPECT_EQ(Build_Wake_Up_List({}, English, TPrintout_Program::Workstation).At(0, 1).format.back,
            TPrintout_Back::Fixed);
}

}  // namespace
}  // namespace zento

namespace zento {
namespace {

// Keys are compared as texts, so they are padded to four digits: "0007" sorts before "0012" and
// "0101". 120301 has six digits; its first half, 120, is padded to "0120".
TEST(PrintoutRoomOrderTest, OrdersByTheRoomNumbersKey) {
  EXPECT_EQ(Room_Order_Key(7), "0007");
  EXPECT_EQ(Room_Order_Key(1203), "1203");
  EXPECT_EQ(Room_Order_Key(120301), "0120");  // the first half of a longer number
  std::vector<int> rooms{201, 12, 120301, 101, 120, 7};
  // std::sort promises no order among equal elements, so the comparison itself has to settle rooms
  // that share a key.
  std::sort(rooms.begin(), rooms.end(), Room_Order_Less);
  // 120301 and 120 share the key "0120": the longer number comes first.
  EXPECT_EQ(rooms, (std::vector<int>{7, 12, 101, 120301, 120, 201}));
}

}  // namespace
}  // namespace zento
