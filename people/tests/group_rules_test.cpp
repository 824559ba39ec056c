// The groups window's rules over plain values: the tree's order, the group colours, the
// tool items of the focused line, the editors' checks and the customer editor's rooms;
// and the group list files byte for byte, and the printout's values.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>

#include "people/group_list_files.h"
#include "people/group_list_print.h"
#include "people/group_rules.h"

namespace zento {
namespace {

// Checks the group rules on values built inside each test, so no database or window is involved
// and only the save test touches a disk, in a temporary folder. This helper builds a customer line
// with nothing but a room text, and the tests fill in the fields the rule under test compares.
// Rules with many branches run through tables of cases, where each row gets fresh input and a
// failure prints the values of its row. The list file tests go from rows to bytes first and then
// from rows to a real file, with the same expected text.
TGroup_Tree_Line Customer_In(const QString& room) {
  TGroup_Tree_Line line;
  line.Is_Customer = true;
  line.Room_Text = room;
  return line;
}

TEST(GroupRulesTest, TreeOrder) {
  // Rooms by their order key; of equal keys the longer text first.
  QStringList rooms{QStringLiteral("101A"), QStringLiteral("1001"), QStringLiteral("101"), QStringLiteral("10101")};
  // Column 3 is the room column. The expected order fits four-character keys: 10101 shares the key
  // 0101 with 101 and goes first as the longer text, then come 1001 and 101A. Plain text order
  // would put 1001 first.
  std::sort(rooms.begin(), rooms.end(), [](const QString& a, const QString& b) {
    return Compare_Tree_Lines(3, Customer_In(a), Customer_In(b)) < 0;
  });
  EXPECT_EQ(rooms, (QStringList{"10101", "101", "1001", "101A"}));

  // Two PMS day groups by their day, whatever their names.
  TGroup_Tree_Line late, early;
  // Both lines need the flag, because the rule by day is for two automatic groups. As text "PMS
  // 01/03/26" comes before "PMS 28/02/26", so comparing the names would turn the sign round.
  late.Is_Auto_PMS = early.Is_Auto_PMS = true;
  late.Name = QStringLiteral("PMS 01/03/26");
  late.Arrival = Encode_Date(2026, 3, 1);
  early.Name = QStringLiteral("PMS 28/02/26");
  early.Arrival = Encode_Date(2026, 2, 28);
  EXPECT_GT(Compare_Tree_Lines(0, late, early), 0);
  // Year first, then month and day, each at full width, so text order is also date order: 20260228
  // comes before 20260301.
  EXPECT_EQ(Group_Sort_Name(early), "PMS 20260228");

  // Column 1: an equal instant counts as greater, either way round.
  TGroup_Tree_Line a, b;
  a.Arrival = b.Arrival = Encode_Date(2026, 5, 10);
  a.Arrival_Time = b.Arrival_Time = Encode_Time(14, 0, 0);
  // With a test for "less than 0" neither line goes before the other, so a sort still sees the two
  // as equivalent. Code that tests for "greater than 0" would get a yes both ways and must not
  // rely on the sign being reversed when the arguments are swapped.
  EXPECT_EQ(Compare_Tree_Lines(1, a, b), 1);
  EXPECT_EQ(Compare_Tree_Lines(1, b, a), 1);
  // Only the time differs now, 14:00 against 15:00 on the same day, so the result shows that the
  // time counts together with the date.
  b.Arrival_Time = Encode_Time(15, 0, 0);
  EXPECT_EQ(Compare_Tree_Lines(1, a, b), -1);

  // Customers: names without case, equal names by PMS_AA; ASCII letters only are folded.
  TGroup_Tree_Line x = Customer_In(QString()), y = Customer_In(QString());
  x.Name = QStringLiteral("smith");
  y.Name = QStringLiteral("SMITH");
  // The names differ in case alone, so PMS_AA decides: 9 against 3 makes x the greater.
  x.PMS_AA = 9;
  y.PMS_AA = 3;
  EXPECT_GT(Compare_Tree_Lines(0, x, y), 0);
  // Small and capital Greek alpha stay different, unlike "smith" and "SMITH" above.
  EXPECT_NE(Compare_Ascii_No_Case(QStringLiteral("α"), QStringLiteral("Α")), 0);
  // What a column does not compare for a level is equal.
  EXPECT_EQ(Compare_Tree_Lines(3, a, b), 0);
  // These two still differ in PMS_AA, so the 0 also shows that the tie-break of column 0 is not
  // applied in column 1.
  EXPECT_EQ(Compare_Tree_Lines(1, x, y), 0);
}

TEST(GroupRulesTest, GroupNameColours) {
  const TDateTime today = Encode_Date(2026, 12, 19);
  // A first argument of 0 decides before the date does: with 5 the same day gives green.
  EXPECT_EQ(Group_Name_Colour(0, today, today), TGroup_Name_Colour::Red);
  // A TDateTime counts days, and 0.6 of a day is 14:24, so any comparison must drop the time. A
  // full day more, as in the next check, is already another date and turns the colour blue.
  EXPECT_EQ(Group_Name_Colour(5, today + 0.6, today), TGroup_Name_Colour::Green);
  EXPECT_EQ(Group_Name_Colour(5, today + 1, today), TGroup_Name_Colour::Blue);
}

TEST(GroupRulesTest, ToolItemsOfTheFocusedLine) {
  struct Case {
    TGroups_Focus focus;
    bool sync, lock, ckeys, clone, debug;
    // move, group new/edit/delete, print, cust new/edit/delete, info, write, clone, erase
    const char* expected;
  };
  // Read each row against the one before it. For a group, sync takes away new, edit and delete of
  // groups, and lock leaves print alone. For a customer, clone adds just the clone item, sync with
  // ckeys takes the three key items away, and sync with lock leaves info and the key items, to
  // which debug adds the delete of a customer.
  const Case cases[] = {
      {TGroups_Focus::None, false, false, false, false, false, "000000000000"},
      {TGroups_Focus::Group, false, false, false, true, false, "111111000000"},
      {TGroups_Focus::Group, true, false, false, true, false, "100011000000"},
      {TGroups_Focus::Group, true, true, false, true, false, "000010000000"},
      {TGroups_Focus::Customer, false, false, false, false, false, "110001111101"},
      {TGroups_Focus::Customer, false, false, false, true, false, "110001111111"},
      {TGroups_Focus::Customer, true, false, true, true, false, "100001111000"},
      {TGroups_Focus::Customer, true, true, false, true, false, "000000001111"},
      {TGroups_Focus::Customer, true, true, false, true, true, "000000011111"},
  };
  for (const Case& c : cases) {
    const TGroups_Tool_Items items = Groups_Tool_Items({c.focus, c.sync, c.lock, c.ckeys, c.clone, c.debug});
    // The items are read by name in the order of the digits in the expected text, so a new item
    // needs its place here and in every row of the table.
    const bool got[] = {items.Move_To_Rooms, items.Group_New, items.Group_Edit, items.Group_Delete,
                        items.Print,         items.Cust_New,  items.Cust_Edit,  items.Cust_Delete,
                        items.Info,          items.Write_Key, items.Clone_Key,  items.Erase_Key};
    std::string text;
    for (bool on : got) text += on ? '1' : '0';
    EXPECT_EQ(text, c.expected) << static_cast<int>(c.focus) << c.sync << c.lock << c.ckeys << c.clone << c.debug;
    // Save is kept out of the digits because it depends on the focus alone: it is on for each
    // group and customer row and off for None.
    EXPECT_EQ(items.Save, c.focus != TGroups_Focus::None);
  }
}

// Where several inputs are bad at once, the expected value fixes the order of the checks: a
// group's name goes before its dates, a customer's persons before his arrival.
TEST(GroupRulesTest, EditorChecksFirstFailureWins) {
  const TDateTime may10 = Encode_Date(2026, 5, 10);
  struct Case {
    bool customer;
    QString name;
    bool persons, arrival, departure;
    TDateTime arrive, leave, time_in, time_out;
    TGroup_Input_Fault expected;
  };
  // A name of blanks counts as no name. Times matter only when both dates fall on one day: in at
  // 14:00 and out at 12:00 fails for 10 May to 10 May but passes for 10 to 11 May. The row without
  // a departure fails too, because the departure is filled from the arrival before the times are
  // compared.
  const Case cases[] = {
      {false, "", true, false, false, 0, 0, 0, 0, TGroup_Input_Fault::No_Name},
      {false, "  ", true, true, true, may10, may10, 0, 0, TGroup_Input_Fault::No_Name},
      {false, "ABC", true, false, true, 0, may10, 0, 0, TGroup_Input_Fault::No_Arrival},
      {false, "ABC", true, true, true, may10 + 1, may10, 0, 0, TGroup_Input_Fault::Arrival_Later},
      {false, "ABC", true, true, true, may10, may10, Encode_Time(14, 0, 0), Encode_Time(12, 0, 0),
       TGroup_Input_Fault::Time_Order},
      {false, "ABC", true, true, false, may10, 0, Encode_Time(14, 0, 0), Encode_Time(12, 0, 0),
       TGroup_Input_Fault::Time_Order},
      {false, "ABC", true, true, true, may10, may10 + 1, Encode_Time(14, 0, 0), Encode_Time(12, 0, 0),
       TGroup_Input_Fault::None},
      {true, "A", false, false, false, 0, 0, 0, 0, TGroup_Input_Fault::No_Persons},
      {true, "A", true, false, false, 0, 0, 0, 0, TGroup_Input_Fault::No_Arrival},
      {true, "A", true, true, true, may10 + 2, may10, 0, 0, TGroup_Input_Fault::Arrival_Later},
      // A customer's times are not his editor's.
      {true, "A", true, true, true, may10, may10, Encode_Time(14, 0, 0), Encode_Time(12, 0, 0),
       TGroup_Input_Fault::None},
  };
  for (const Case& c : cases) {
    // The initializer is positional and its order is not that of Case: here each date follows its
    // own flag. The input is built anew for each row because the group check can write a departure
    // into it.
    TGroup_Input input{c.name, c.persons, c.arrival, c.arrive, c.departure, c.leave, c.time_in, c.time_out};
    const TGroup_Input_Fault fault = c.customer ? Check_Cust_Input(input) : Check_Group_Input(input);
    EXPECT_EQ(fault, c.expected) << c.name.toStdString() << " " << c.arrive << " " << c.leave;
  }
  // An empty departure is taken from the arrival.
  TGroup_Input input{QStringLiteral("ABC"), true, true, may10, false, 0, 0, 0};
  EXPECT_EQ(Check_Group_Input(input), TGroup_Input_Fault::None);
  EXPECT_TRUE(input.Has_Departure);
  // The caller reads the filled date back from the same object, so the check both judges and
  // completes its input.
  EXPECT_EQ(input.Departure, may10);
  // Fewer than one person is stored as one: 0 and -3 both become 1, while 4 stays 4.
  EXPECT_EQ(Stored_Persons(0), 1);
  EXPECT_EQ(Stored_Persons(-3), 1);
  EXPECT_EQ(Stored_Persons(4), 4);
}

TEST(GroupRulesTest, RoomsOfferedToACustomerOfTheGroup) {
  // Without the last two arguments the room has no twin. Twin_Text then reads "0", which has no
  // meaning while Has_Twin is false.
  const auto room = [](int32_t aa, int32_t number, int32_t twin_aa = 0, int32_t twin_number = 0) {
    TGroup_Room_Facts facts;
    facts.AA = aa;
    facts.Number = number;
    facts.Text = QString::number(number);
    facts.Has_Twin = twin_aa != 0;
    facts.Twin_AA = twin_aa;
    facts.Twin_Text = QString::number(twin_number);
    return facts;
  };
  // A record with Xport_Type 3 is not offered as a room, so 900 is missing from each expected list
  // below.
  TGroup_Room_Facts device = room(9, 900);
  device.Xport_Type = 3;
  // Rooms by AA: 101 and 102 are twins; 1001 and 201 plain.
  const std::vector<TGroup_Room_Facts> rooms{room(1, 201), room(2, 101, 3, 102), room(3, 102, 2, 101), room(4, 1001),
                                             device, room(5, 10101)};
  // An edited value of 0 stands for a new customer, who has no room of his own to keep.
  const auto texts = [&](const std::vector<TGroup_Room_Taken>& taken, int32_t edited) {
    QStringList out;
    for (const TGroup_Room_Item& item : Group_Room_Items(rooms, taken, edited)) out << item.Text;
    return out;
  };
  // The pair appears once, as 101+102, and 102 has no entry of its own. The order is again by room
  // key and not by the order of the input, which began with 201.
  EXPECT_EQ(texts({}, 0), (QStringList{"10101", "101+102", "201", "1001"}));
  // Customer 7 has 201: a new customer and customer 8 do not get it, customer 7 does.
  const std::vector<TGroup_Room_Taken> taken{{7, 1}, {8, 0}};
  // Customer 8 is in the taken list with room 0, which blocks no room; only the entry of customer
  // 7 takes one away.
  EXPECT_EQ(texts(taken, 0), (QStringList{"10101", "101+102", "1001"}));
  EXPECT_EQ(texts(taken, 8), (QStringList{"10101", "101+102", "1001"}));
  // The edited customer's own entry is passed over, or his editor could not show the room he
  // already has.
  EXPECT_EQ(texts(taken, 7), (QStringList{"10101", "101+102", "201", "1001"}));
  // A customer with 102 keeps the pair from everybody.
  EXPECT_EQ(texts({{7, 3}}, 0), (QStringList{"10101", "201", "1001"}));
  const std::vector<TGroup_Room_Item> items = Group_Room_Items(rooms, {}, 0);
  // The pair carries the AA of the room met first, 101 with AA 2, and not that of its twin with AA
  // 3.
  EXPECT_EQ(items[1].Room_AA, 2);
}

// The row holds name, room and share in that order, while both file formats write room, share and
// name.
std::vector<TGroup_List_Row> One_Customer(const QString& name, const QString& share = QStringLiteral("*")) {
  return {{name, QStringLiteral("101"), share}};
}

TEST(GroupListFilesTest, BytesOfBothFormats) {
  // Each line ends in CR LF, the last one included. The group name and a line of dashes come
  // before the rows, whose fields are parted by tabs.
  EXPECT_EQ(Group_List_Bytes(TGroup_List_Format::Txt, QStringLiteral("ABC"), One_Customer(QStringLiteral("SMITH"))),
            QByteArray("ABC\r\n---\r\n101\t*\tSMITH\r\n"));
  // The first line ends in two separators, so it has three columns like the rows under it.
  EXPECT_EQ(Group_List_Bytes(TGroup_List_Format::Csv, QStringLiteral("ABC"), One_Customer(QStringLiteral("SMITH"))),
            QByteArray("ABC;;\r\n101;*;SMITH\r\n"));
  // Greek in Windows-1253.
  EXPECT_EQ(Group_List_Bytes(TGroup_List_Format::Csv, QStringLiteral("ABC"), One_Customer(QStringLiteral("ΑΒΓ"), " ")),
            QByteArray("ABC;;\r\n101; ;\xC1\xC2\xC3\r\n"));
  // A csv field with a separator, a quote or a line break is quoted; a txt field is not.
  EXPECT_EQ(Group_List_Bytes(TGroup_List_Format::Csv, QStringLiteral("A;B"),
                             One_Customer(QStringLiteral("SMITH \"JR\"; X"))),
            QByteArray("\"A;B\";;\r\n101;*;\"SMITH \"\"JR\"\"; X\"\r\n"));
  // The semicolon has no special meaning between tabs, so the text goes out as it is.
  EXPECT_EQ(Group_List_Bytes(TGroup_List_Format::Txt, QStringLiteral("A;B"), One_Customer(QStringLiteral("X;Y"))),
            QByteArray("A;B\r\n---\r\n101\t*\tX;Y\r\n"));
  EXPECT_EQ(Group_List_File_Base(Encode_Date(2026, 3, 5)), "GROUP 05_03_2026");
}

TEST(GroupListFilesTest, SaveRewritesTheFileAndFailsQuietlyWhereItCannotWrite) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("GROUP 05_03_2026.txt"));
  {
    // The inner block closes the file, which flushes it before the save opens the same path.
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // The old content is 200 bytes and the new one 23, so a save that did not cut the file would
    // leave x characters at the end and fail the comparison.
    old.write(QByteArray(200, 'x'));
  }
  ASSERT_TRUE(Save_Group_List_File(path, TGroup_List_Format::Txt, QStringLiteral("ABC"), One_Customer("SMITH")));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), QByteArray("ABC\r\n---\r\n101\t*\tSMITH\r\n"));
  // The missing folders are not created; the caller learns of the failure from the return value.
  EXPECT_FALSE(Save_Group_List_File(dir.filePath(QStringLiteral("no/such/folder/x.csv")), TGroup_List_Format::Csv,
                                    QStringLiteral("ABC"), {}));
}

TEST(GroupListPrintTest, TheFieldsOfThePrintoutByNameAndRecord) {
  // The last argument becomes the share mark: true gives "*", false a single blank.
  const std::vector<TGroup_List_Row> rows{Group_List_Row(QStringLiteral("SMITH"), QStringLiteral("101"), true),
                                          Group_List_Row(QStringLiteral("JONES"), QStringLiteral("201+202"), false)};
  // The group name is known for row -1 as well, while the row fields need an index from 0 to 1
  // here. Field names match with case, so "name" is unknown although "NAME" is not.
  struct Case {
    const char* field;
    int row;
    bool known;
    const char* value;
  } cases[] = {
      {"GROUP_NAME", 0, true, "TOUR"},  {"GROUP_NAME", -1, true, "TOUR"},  // outside the data band too
      {"NAME", 0, true, "SMITH"},       {"RoomName", 0, true, "101"},      {"IS_SHARE", 0, true, "*"},
      {"NAME", 1, true, "JONES"},       {"RoomName", 1, true, "201+202"},  {"IS_SHARE", 1, true, " "},
      {"NAME", 2, false, ""},           {"NAME", -1, false, ""},           {"name", 0, false, ""},
      {"ONOMA", 0, false, ""},
  };
  for (const Case& c : cases) {
    // Declared inside the loop, so an unknown field must leave it empty; a value kept from the row
    // before would hide a failure.
    QString value;
    EXPECT_EQ(Group_List_Value(QLatin1String(c.field), c.row, QStringLiteral("TOUR"), rows, value), c.known)
        << c.field << " " << c.row;
    EXPECT_EQ(value, QLatin1String(c.value)) << c.field << " " << c.row;
  }
}

}  // namespace
}  // namespace zento
