// The pick list's logic over a test table of Greek and Latin names in a copy of the
// template database: order, title sort, type-ahead with the Greek keyboard map, the key
// value, the check routine, the COLOR rows, picking and keeping the row; and where the
// window opens.

#include "components/form_drop_down_logic.h"
#include "components/tests/drop_down_test_table.h"

#include "database/data_set_field.h"

#include <algorithm>

namespace zento {
namespace {

// The tests count on Make() leaving PICK_TEST with its rows and the inherited options describing a
// list over it. A test adjusts those options, builds the logic over them and then opens it. The
// logic keeps working with the same options object: a change made later shows through it, and
// Pick() writes its result back there, so the options have to outlive the logic.
class DropDownLogicTest : public ::testing::Test, public test::PickTestTable {
 protected:
  void SetUp() override { Make(); }
  void Run(const QString& sql) { test::Run_Sql(attachment, sql); }

  static int Current_AA(TForm_Drop_Down_Logic& logic) { return logic.Q().FieldByName(QStringLiteral("AA"))->AsInteger(); }
  static QString Current_Name(TForm_Drop_Down_Logic& logic) {
    return logic.Q().FieldByName(QStringLiteral("ONOMA"))->AsString();
  }
  // The ASSERT leaves this helper but not the test that called it, so a failed opening is recorded
  // and the test runs on. An empty list still counts as a successful opening: the result is true
  // and `show` alone says whether a window is wanted, which is what expect_window checks.
  static void Open(TForm_Drop_Down_Logic& logic, bool expect_window = true) {
    bool show = false;
    QString why;
    ASSERT_TRUE(logic.Open(show, why)) << why.toStdString();
    EXPECT_EQ(show, expect_window);
  }
};

TEST_F(DropDownLogicTest, TheOrderComesFromTheFirstOrderOrTheKey) {
  TForm_Drop_Down_Logic logic(options);
  EXPECT_EQ(logic.Order(), QStringLiteral("ONOMA"));
  // The text is compared whole, including the line break before "order by" and the blank after the
  // order, since this is the select that gets sent.
  EXPECT_EQ(logic.Query_Text(), QStringLiteral("select AA, ONOMA, HMERA from PICK_TEST\n order by ONOMA "));
  // With no first order the key field takes its place, so the list opens on the lowest key, 1, and
  // not on the first name.
  options.First_Order.clear();
  TForm_Drop_Down_Logic by_key(options);
  EXPECT_EQ(by_key.Order(), QStringLiteral("AA"));
  Open(by_key);
  EXPECT_EQ(Current_AA(by_key), 1);
}

TEST_F(DropDownLogicTest, FieldsAreHiddenLabelledAndFormattedAfterOpening) {
  // Two alignments for three fields: they go by position, AA left and ONOMA centred. HMERA has no
  // entry and is expected right-aligned below.
  options.Alignments = QList<TAlignment>{taLeftJustify, taCenter};
  TForm_Drop_Down_Logic logic(options);
  Open(logic);
  TDataSet& q = logic.Q();
  EXPECT_FALSE(q.FieldByName(QStringLiteral("AA"))->Visible);
  EXPECT_TRUE(q.FieldByName(QStringLiteral("ONOMA"))->Visible);
  EXPECT_EQ(q.FieldByName(QStringLiteral("ONOMA"))->DisplayLabel, QStringLiteral("Όνομα"));
  EXPECT_EQ(q.FieldByName(QStringLiteral("ONOMA"))->DisplayWidth(), 30);
  EXPECT_EQ(q.FieldByName(QStringLiteral("ONOMA"))->Alignment(), Qt::AlignHCenter);
  TField& day = *q.FieldByName(QStringLiteral("HMERA"));
  EXPECT_EQ(day.DisplayFormat, QStringLiteral("dd/mm/yyyy"));
  EXPECT_EQ(day.Alignment(), Qt::AlignRight);
  EXPECT_EQ(day.DisplayText(), QStringLiteral("01/03/2026"));  // Latin names come first

  // Without widths only the key is hidden.
  options.Display_Widths.reset();
  TForm_Drop_Down_Logic plain(options);
  Open(plain);
  EXPECT_FALSE(plain.Q().FieldByName(QStringLiteral("AA"))->Visible);
  EXPECT_TRUE(plain.Q().FieldByName(QStringLiteral("HMERA"))->Visible);
}

TEST_F(DropDownLogicTest, TypingLatinLettersFindsGreekNamesByTheKeyboardMap) {
  TForm_Drop_Down_Logic logic(options);
  Open(logic);
  // The steps below mean something only if the typing goes to the name column, hence an ASSERT.
  ASSERT_EQ(logic.Search_Field()->FieldName(), QStringLiteral("ONOMA"));
  // The steps build on each other over one logic: "A" stops at Anderson, "AB" has no Latin match
  // and is read as αβ, giving Αβέρωφ, and "ABR" moves on to Αβραμίδης. The Q matches nothing, yet
  // it joins the typed text while the row stays where it was.
  const struct {
    QChar ch;
    TType_Ahead outcome;
    const char* typed;
    const char* name;
  } steps[] = {
      {u'a', TType_Ahead::Located, "A", "Anderson"},   // a Latin name begins with A
      {u'b', TType_Ahead::Located, "AB", "Αβέρωφ"},    // none with AB: the Greek keys αβ
      {u'r', TType_Ahead::Located, "ABR", "Αβραμίδης"},
      {u'q', TType_Ahead::Not_Found, "ABRQ", "Αβραμίδης"},
  };
  for (const auto& step : steps) {
    EXPECT_EQ(logic.Type_Char(step.ch), step.outcome) << step.typed;
    EXPECT_EQ(logic.Typed_Text(), QString::fromUtf8(step.typed));
    EXPECT_EQ(Current_Name(logic), QString::fromUtf8(step.name)) << step.typed;
  }
  // Backspace takes back the unmatched Q, so the text is again one that fits the row the search
  // had stopped at.
  logic.Backspace();
  EXPECT_EQ(logic.Typed_Text(), QStringLiteral("ABR"));
  EXPECT_EQ(Current_Name(logic), QString::fromUtf8("Αβραμίδης"));
  // Moving the row by other means starts the search afresh; the select never changed.
  logic.Q().Next();
  // The query was moved directly, so the logic has to be told; this call is what drops the typed
  // text.
  logic.Row_Changed();
  EXPECT_TRUE(logic.Typed_Text().isEmpty());
  EXPECT_EQ(logic.Q().SelectSQL, logic.Query_Text());
  EXPECT_FALSE(logic.Query_Text().contains(QStringLiteral("ABR")));
}

TEST_F(DropDownLogicTest, ANumericSearchFieldMatchesByTextAndRefusesLetters) {
  options.First_Order = QStringLiteral("AA");
  // AA gets a width here so that it can be the search column; in the default setup it is hidden.
  options.Display_Widths = QList<int>{5, 30, 10};
  TForm_Drop_Down_Logic logic(options);
  Open(logic);
  ASSERT_EQ(logic.Search_Field()->FieldName(), QStringLiteral("AA"));
  EXPECT_EQ(logic.Type_Char(u'5'), TType_Ahead::Located);
  EXPECT_EQ(Current_AA(logic), 5);
  // A refused character differs from one that is not found: it is left out of the typed text,
  // which stays "5" and keeps the row. The message names the field by its display label Α/Α, not
  // by its field name.
  EXPECT_EQ(logic.Type_Char(u'x'), TType_Ahead::Refused);
  EXPECT_EQ(logic.Refused_Text(), QString::fromUtf8("Ο χαρακτήρας \"x\" δεν είναι αποδεκτός για το πεδίο Α/Α"));
  EXPECT_EQ(logic.Typed_Text(), QStringLiteral("5"));
}

TEST_F(DropDownLogicTest, ClickingTheSortedTitleTwiceKeepsTheRowByItsAA) {
  options.Key_Value = 4;  // Αγγέλου
  TForm_Drop_Down_Logic logic(options);
  Open(logic);
  // Opening and going to the preset key are separate steps; the lookup needs the open query.
  logic.Locate_Key_Value();
  EXPECT_EQ(Current_AA(logic), 4);
  TField& name = *logic.Q().FieldByName(QStringLiteral("ONOMA"));
  EXPECT_EQ(logic.Marker_Of(name), smUp);

  // The list is already sorted by ONOMA, so this click turns the order round and reopens the
  // select. The row is found again by its key, because its position differs in the new order.
  ASSERT_TRUE(logic.Title_Click(name));
  EXPECT_EQ(logic.Order(), QStringLiteral("ONOMA DESC"));
  // The field is looked up by name again after the reopening, here and below, so that nothing
  // depends on the reference `name` living through it.
  EXPECT_EQ(logic.Marker_Of(*logic.Q().FieldByName(QStringLiteral("ONOMA"))), smDown);
  EXPECT_EQ(Current_AA(logic), 4);
  // Going to the first row proves the new order, but it leaves row 4. The Locate below puts the
  // query back there, or the next click would have another row to keep.
  logic.Q().First();
  EXPECT_EQ(Current_Name(logic), QString::fromUtf8("Παπαδόπουλος"));
  logic.Q().Locate(QStringLiteral("AA"), 4);

  ASSERT_TRUE(logic.Title_Click(*logic.Q().FieldByName(QStringLiteral("ONOMA"))));
  EXPECT_EQ(logic.Order(), QStringLiteral("ONOMA"));
  EXPECT_EQ(Current_AA(logic), 4);

  // Another sortable column sorts ascending; one the map does not name does not sort.
  ASSERT_TRUE(logic.Title_Click(*logic.Q().FieldByName(QStringLiteral("HMERA"))));
  EXPECT_EQ(logic.Order(), QStringLiteral("HMERA"));
  EXPECT_EQ(logic.Search_Field()->FieldName(), QStringLiteral("HMERA"));
  // A refused title click returns false and leaves the order as the previous click set it.
  EXPECT_FALSE(logic.Title_Click(*logic.Q().FieldByName(QStringLiteral("AA"))));
  EXPECT_EQ(logic.Order(), QStringLiteral("HMERA"));
}

TEST_F(DropDownLogicTest, TheSelectsMarkersTakeTheBoundValuesAlsoAfterASort) {
  // A value that would break the text were it written into it.
  test::Insert_Pick_Row(attachment, {8, "O'Neil", 6, -1});
  options.Select_SQL = QStringLiteral("select AA, ONOMA, HMERA from PICK_TEST where (AA > ?) and (ONOMA <> ?)");
  // The values go to the markers in order: AA above 4 gives 5, 6, 7 and 8, and the name test takes
  // out 8, the row just added.
  options.Select_Params = {FbValue(4), FbValue(QStringLiteral("O'Neil"))};
  options.First_Order = QStringLiteral("AA");
  // Collects the keys of the whole result and sorts them, so the comparison is about which rows
  // came back and not about their order. It leaves the query at its end.
  const auto keys = [](TForm_Drop_Down_Logic& logic) {
    QList<int> aa;
    for (logic.Q().First(); !logic.Q().Eof(); logic.Q().Next()) aa << Current_AA(logic);
    std::sort(aa.begin(), aa.end());
    return aa;
  };
  TForm_Drop_Down_Logic logic(options);
  Open(logic);
  EXPECT_EQ(keys(logic), (QList<int>{5, 6, 7}));
  ASSERT_TRUE(logic.Title_Click(*logic.Q().FieldByName(QStringLiteral("HMERA"))));
  EXPECT_EQ(keys(logic), (QList<int>{5, 6, 7})) << "the sort reopens the select with its values";

  // The same select with other values: AA above 6 gives 7 and 8, and 7 is Zimmer, so 8 remains.
  // The quoted name now comes back as a row.
  options.Select_Params = {FbValue(6), FbValue(QStringLiteral("Zimmer"))};
  TForm_Drop_Down_Logic other(options);
  Open(other);
  EXPECT_EQ(keys(other), (QList<int>{8}));
}

TEST_F(DropDownLogicTest, EmptyResultsOpenOnlyWhenEditable) {
  options.Select_SQL = QStringLiteral("select AA, ONOMA, HMERA from PICK_TEST where AA < 0");
  for (bool editable : {false, true}) {
    options.Editable = editable;
    TForm_Drop_Down_Logic logic(options);
    // Both rounds must open without an error; what differs is `show`, which follows Editable
    // because an editable list can still take its first row.
    Open(logic, editable);
  }
  // The title is put in quotes on a line of its own, ended by a carriage return; without a title
  // the message stands alone.
  EXPECT_EQ(Drop_Down_Empty_Text(QStringLiteral("Χειριστές")),
            QString::fromUtf8("\"Χειριστές\"\r** Δεν υπάρχουν εγγραφές. **"));
  EXPECT_EQ(Drop_Down_Empty_Text(std::nullopt), QString::fromUtf8("** Δεν υπάρχουν εγγραφές. **"));
}

TEST_F(DropDownLogicTest, TheButtonsAndTheCheckRoutine) {
  options.Pick_Mode = 0;
  TForm_Drop_Down_Logic browse(options);
  EXPECT_FALSE(browse.Ok_Visible());
  EXPECT_EQ(browse.Cancel_Caption(), QString::fromUtf8("[Esc] Κλείσιμο"));
  EXPECT_FALSE(browse.Edit_Visible());  // neither editable nor a routine

  options.Pick_Mode = 1;
  options.Editable = true;
  options.Table_Name = QStringLiteral("PICK_TEST");
  // The routine is not called in this test. Its being set is what counts for the button.
  options.Edit_Routine = [](QWidget*, const QRect&, const QVariant&, const QString&, const QString&) { return true; };
  // Odd keys pass, so row 2 disables the edit button and row 3 enables it. Visible depends on the
  // options, enabled on the current row.
  options.Row_Check = [](TDataSet& q) { return q.FieldByName(QStringLiteral("AA"))->AsInteger() % 2 == 1; };
  TForm_Drop_Down_Logic logic(options);
  EXPECT_TRUE(logic.Ok_Visible());
  EXPECT_EQ(logic.Cancel_Caption(), QString::fromUtf8("[Esc] Ακυρο"));
  EXPECT_TRUE(logic.Edit_Visible());
  EXPECT_FALSE(logic.Add_Visible());  // no add routine
  Open(logic);
  logic.Q().Locate(QStringLiteral("AA"), 2);
  EXPECT_FALSE(logic.Edit_Enabled());
  logic.Q().Locate(QStringLiteral("AA"), 3);
  EXPECT_TRUE(logic.Edit_Enabled());
  // Changed after the logic was built: the button goes although Editable and the routine are still
  // set, so the options are read at the time of the question.
  options.Table_Name.clear();
  EXPECT_FALSE(logic.Edit_Visible());
}

TEST_F(DropDownLogicTest, ColourRowsPickingAndTheNewRowAfterAdding) {
  options.Select_SQL = QStringLiteral("select AA, ONOMA, COLOR from PICK_TEST");
  options.Display_Widths = QList<int>{0, 30, 0};
  options.First_Order = QStringLiteral("AA");
  TForm_Drop_Down_Logic logic(options);
  Open(logic);
  ASSERT_TRUE(logic.Has_Color_Field());
  EXPECT_EQ(logic.Row_Color(), std::nullopt);  // AA 1: no colour
  logic.Q().Locate(QStringLiteral("AA"), 2);
  EXPECT_EQ(logic.Row_Color(), std::optional<TColor>(0x00FFFF));

  // Pick() writes the key and the values of the current row into the options. Row_Values follows
  // the select's columns, hidden ones included: 0 is AA, 1 ONOMA, 2 COLOR.
  logic.Pick();
  EXPECT_EQ(options.Key_Value.toInt(), 2);
  ASSERT_EQ(options.Row_Values.size(), 3);
  EXPECT_EQ(options.Row_Values[1].toString(), QString::fromUtf8("Αβραμίδης"));
  EXPECT_EQ(options.Row_Values[2].toInt(), 0x00FFFF);

  // A row added meanwhile is selected after the reopening.
  Run(QStringLiteral("insert into PICK_TEST (AA, ONOMA) values (8, 'New')"));
  // The result tells of the reopening, not of the search for the key: 99 returns true as well.
  ASSERT_TRUE(logic.Reopen_Keeping_Row(8));
  EXPECT_EQ(Current_AA(logic), 8);
  ASSERT_TRUE(logic.Reopen_Keeping_Row(99));  // not there: the row before stays
  EXPECT_EQ(Current_AA(logic), 8);
}

TEST(DropDownRules, SortMapAndOrderItems) {
  // Three forms of entry: a name with its own sort expression, a bare name, and a name with
  // nothing after the equals sign. The last two sort by the field name itself. Names match in
  // either case and the expression comes back in capitals.
  const TDrop_Down_Sort_Map map({QStringLiteral("ONOMA=upper(ONOMA)"), QStringLiteral("HMERA"),
                                 QStringLiteral("NOTE=")});
  EXPECT_TRUE(map.Is_Sortable(QStringLiteral("onoma"), false));
  EXPECT_TRUE(map.Is_Sortable(QStringLiteral("HMERA"), false));
  EXPECT_FALSE(map.Is_Sortable(QStringLiteral("HMERA"), true));  // memo fields never sort
  EXPECT_FALSE(map.Is_Sortable(QStringLiteral("AA"), false));
  EXPECT_EQ(map.Expression_Of(QStringLiteral("onoma")), QStringLiteral("UPPER(ONOMA)"));
  EXPECT_EQ(map.Expression_Of(QStringLiteral("NOTE")), QStringLiteral("NOTE"));
  EXPECT_EQ(map.Expression_Of(QStringLiteral("HMERA")), QStringLiteral("HMERA"));
  // Blanks go even from inside an item, so "onoma desc" becomes ONOMADESC, and the trailing comma
  // adds no empty item.
  EXPECT_EQ(Drop_Down_Order_Items(QStringLiteral(" onoma desc , hmera,")),
            (QStringList{QStringLiteral("ONOMADESC"), QStringLiteral("HMERA")}));

  // A click reverses the order only when the expression is the whole of it. With "ONOMA, HMERA"
  // the first item matches, yet there is no marker and the click gives plain ONOMA. The marker
  // belongs to the order before the click.
  const struct {
    const char* order;
    const char* expression;
    const char* after;
    TSortMarker marker;
  } rows[] = {
      {"ONOMA", "ONOMA", "ONOMA DESC", smUp},
      {"ONOMA DESC", "ONOMA", "ONOMA", smDown},
      {"ONOMA, HMERA", "ONOMA", "ONOMA", smNone},
      {"HMERA", "ONOMA", "ONOMA", smNone},
      {"UPPER(ONOMA)", "UPPER(ONOMA)", "UPPER(ONOMA) DESC", smUp},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(Drop_Down_Order_After_Click(QString::fromLatin1(row.order), QString::fromLatin1(row.expression)),
              QString::fromLatin1(row.after))
        << row.order;
    EXPECT_EQ(Drop_Down_Marker(QString::fromLatin1(row.order), QString::fromLatin1(row.expression)), row.marker)
        << row.order;
  }
  // Here the channels gain 51 with a ceiling of 255: 100 gives 151, 220 would give 271 and stops
  // at 255, 0 gives 51. The font colour below is the complement of that result: 255 less 151, 255
  // and 51 is 104, 0 and 204.
  EXPECT_EQ(Drop_Down_Sorted_Title_Color(Rgb_Color(100, 220, 0)), Rgb_Color(151, 255, 51));
  EXPECT_EQ(Drop_Down_Sorted_Title_Font_Color(Rgb_Color(100, 220, 0)), Rgb_Color(104, 0, 204));
}

TEST(DropDownRules, WhereTheWindowOpens) {
  const QRect area(0, 0, 1000, 700);
  TDrop_Down_Metrics base;
  base.Work_Area = area;
  base.Needed_Width = 400;
  // This limits a long list below its anchor: 300 less 64 of chrome is 236, room for 11 rows of
  // 20; one fewer makes 10, so the height is 264.
  base.Design_Height = 300;
  base.Row_Height = 20;
  base.Title_Row_Height = 20;
  base.Bevel = 4;
  base.Bottom_Panel = 32;
  // chrome = 20 + 8 + 32 + 0 + 4 = 64
  const struct {
    const char* what;
    QRect anchor;
    // 0 lines up the left edges, 1 the right edges, 2 takes the anchor's rectangle as it is. For 1
    // the anchor at 500 with width 150 ends at 650, and 650 less 400 is 250.
    int placement;
    // Opening upwards is not held to the design height: above an anchor at 650 there are 586
    // pixels besides the chrome, so 29 rows fit, the height is 644 and the top is 6.
    int rows;
    // Held between 300 and the width of the work area: 120 becomes 300 and 1500 becomes 1000.
    int needed;
    QRect expected;
  } rows[] = {
      {"all rows fit below: shrunk to them", {100, 100, 150, 24}, 0, 5, 400, {100, 124, 400, 164}},
      {"a long list below: whole rows, one fewer", {100, 100, 150, 24}, 0, 50, 400, {100, 124, 400, 264}},
      {"a long list at the bottom opens upwards", {100, 650, 150, 24}, 0, 50, 400, {100, 6, 400, 644}},
      {"a negative top becomes the area's top + 1", {100, 30, 150, 660}, 0, 50, 400, {100, 1, 400, 64}},
      {"a short list at the bottom opens upwards", {100, 650, 150, 24}, 0, 3, 400, {100, 526, 400, 124}},
      {"an empty list opens just below", {100, 650, 150, 24}, 0, 0, 400, {100, 674, 400, 64}},
      {"left edge kept inside", {800, 100, 150, 24}, 0, 5, 400, {600, 124, 400, 164}},
      {"right edge on the anchor's", {500, 100, 150, 24}, 1, 5, 400, {250, 124, 400, 164}},
      {"right edge, never left of the area", {10, 100, 150, 24}, 1, 5, 400, {0, 124, 400, 164}},
      {"at least 300 wide", {100, 100, 150, 24}, 0, 5, 120, {100, 124, 300, 164}},
      {"never wider than the area", {0, 100, 150, 24}, 0, 5, 1500, {0, 124, 1000, 164}},
      {"on the anchor", {30, 40, 250, 180}, 2, 50, 400, {30, 40, 250, 180}},
  };
  for (const auto& row : rows) {
    TDrop_Down_Metrics m = base;
    m.Anchor = row.anchor;
    m.Placement = row.placement;
    m.Rows = row.rows;
    m.Needed_Width = row.needed;
    EXPECT_EQ(Drop_Down_Geometry(m), row.expected) << row.what;
  }
  // The second argument counts twice and a column takes one pixel more than its width: 16 + 8 + 4
  // + 101 + 51 is 180.
  EXPECT_EQ(Drop_Down_Needed_Width(16, 4, {100, 50}), 16 + 8 + 4 + 101 + 51);
}

}  // namespace
}  // namespace zento
