// What the data grids decide without a display: the indicator of a row, the column that
// fills the grid, the pick list's height, the multi-selection and its Shift steps, the
// form grid's state colours, its state panel, type glyphs, title captions and the column
// layout kept in a form storage.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QTemporaryDir>

#include "components/data_source_logic.h"
#include "components/db_grid_glyphs_logic.h"
#include "components/form_storage_logic.h"
#include "components/my_bookmark_list_logic.h"
#include "components/my_db_grid_logic.h"
#include "components/rx_db_grid_logic.h"
#include "database/mem_data_set.h"
#include "testkit/widgets/qt_app_fixture.h"

namespace zento {
namespace {

// The table also fixes the precedence: on the active row an edit state wins over the selection
// (active, selected and dsEdit gives diEdit), while in browse the two combine into diMultiArrow.
TEST(DBGridLogicTest, OnlyTheActiveRowAndSelectedRowsGetAnIndicatorGlyph) {
  struct Case {
    TDataSetState state;
    bool active;
    bool selected;
    TDBIndicator glyph;
  };
  const Case cases[] = {
      {TDataSetState::dsBrowse, true, false, diArrow},   {TDataSetState::dsEdit, true, false, diEdit},
      {TDataSetState::dsInsert, true, false, diInsert},  {TDataSetState::dsBrowse, false, true, diMultiDot},
      {TDataSetState::dsBrowse, true, true, diMultiArrow}, {TDataSetState::dsEdit, true, true, diEdit},
      {TDataSetState::dsBrowse, false, false, diNone},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DB_Indicator_Of(c.state, c.active, c.selected), c.glyph)
        << static_cast<int>(c.state) << " active " << c.active << " selected " << c.selected;
}

// Checks the glyph sizes and that the sort marker glyphs exist. The frame of 14 is the larger side
// of the two boolean glyphs, 14 x 9 and 10 x 10.
TEST(DBGridLogicTest, TheGlyphsHaveTheirSizesAndTheBooleanFrameFitsTheLargest) {
  struct Case {
    TDBGlyph glyph;
    QSize size;
  };
  const Case cases[] = {
      {TDBGlyph::MY_DBGARROW, {6, 11}},   {TDBGlyph::MY_DBEDIT, {6, 11}}, {TDBGlyph::MY_DBINSERT, {6, 11}},
      {TDBGlyph::MY_DBMULTIDOT, {6, 11}}, {TDBGlyph::MY_DBMULTIARROW, {6, 11}}, {TDBGlyph::MY_CHECK, {14, 9}},
      {TDBGlyph::MY_NOCHECK, {10, 10}},
  };
  for (const Case& c : cases) EXPECT_EQ(DB_Glyph(c.glyph).size(), c.size) << static_cast<int>(c.glyph);
  EXPECT_EQ(Boolean_Frame_Size(), 14);
  // The sort markers sit in the glyph list six places after their enum value, so this loop fails
  // if either the list or the enum is reordered without the other.
  for (int marker = smDown; marker <= smUp4; ++marker) EXPECT_FALSE(Grid_Glyph(marker + 6).isNull()) << marker;
  EXPECT_FALSE(Grid_Glyph(0).isNull()) << "the blob glyph";
  // The count itself is one past the last index, and such an index must give a null glyph rather
  // than read beyond the list.
  EXPECT_TRUE(Grid_Glyph(Grid_Glyph_Count).isNull());
}

// The filling column gets what the others leave: 300 less 12 for the indicator and its line, less
// 51 for each of the two other columns with their lines, less 1 for its own line, which is 185. At
// a client width of 100 the same sum is -15, so the column goes back to its first width, 40.
TEST(DBGridLogicTest, TheFillingColumnStretchesToTheGridAndGivesItsFirstWidthBack) {
  // Three columns of 50 beside the 11-pixel indicator, lines 1 wide, in 300 pixels.
  const std::vector<int> widths = {50, 50, 50};
  struct Case {
    const char* what;
    int index;
    int client_width;
    int max_auto_width;
    int first_width;
    bool changed;
    int width;
  };
  const Case cases[] = {
      {"stretches to the client", 1, 300, 0, -1, true, 300 - 12 - 51 - 51 - 1},
      {"a positive MaxAutoWidth caps it", 1, 300, 120, -1, true, 120},
      {"a too narrow grid gives the first width back", 1, 100, 0, 40, true, 40},
      {"past the end changes nothing", 3, 300, 0, -1, false, 0},
  };
  for (const Case& c : cases) {
    const TAutoResize r = Auto_Resize_Column(widths, c.index, true, c.client_width, 1, c.max_auto_width, c.first_width);
    EXPECT_EQ(r.changed, c.changed) << c.what;
    // The width in the table means something only where a change is expected; the 0 in the last
    // case is a filler.
    if (c.changed) {
      EXPECT_EQ(r.width, c.width) << c.what;
    }
  }
  // A width of -1 stands for a hidden column, which must not be stretched into view.
  const std::vector<int> hidden = {50, -1, 50};
  EXPECT_FALSE(Auto_Resize_Column(hidden, 1, true, 300, 1, 0, -1).changed) << "a hidden column";
}

// The height is the smaller of item count and row limit, times the item height, plus 4: 3 items
// give 52 pixels, 20 items limited to 7 rows give 116.
TEST(DBGridLogicTest, APickListShowsAtMostItsRowsOfItems) {
  EXPECT_EQ(Pick_List_Height(3, 7, 16), 3 * 16 + 4);
  EXPECT_EQ(Pick_List_Height(20, 7, 16), 7 * 16 + 4);
}

// The plural question starts at two records; an empty selection and a single selected record share
// the singular one.
TEST(DBGridLogicTest, TheDeleteQuestionCountsTheSelectedRecords) {
  EXPECT_EQ(Delete_Prompt_Text(0), "Delete record?");
  EXPECT_EQ(Delete_Prompt_Text(1), "Delete record?");
  EXPECT_EQ(Delete_Prompt_Text(2), "Delete all selected records?");
}

// ---- the multi-selection ----

// A memory dataset whose records with N = refused cannot be deleted.
class RefusingDataSet : public TMemDataSet {
 public:
  // The default of -1 matches no record, as the fixture numbers them from 1.
  int refused = -1;

 protected:
  // Reads N from the dataset's current record, not from the record passed in, so it relies on the
  // dataset standing on the row being deleted. The reason put in "why" is what the list later
  // reports through Last_Error.
  bool Apply_Delete(int index, const TRecord& record, QString& why) override {
    if (FieldByName(QStringLiteral("N"))->AsInteger() == refused) {
      why = QStringLiteral("record %1 is in use").arg(refused);
      return false;
    }
    return TMemDataSet::Apply_Delete(index, record, why);
  }
};

// Joins the parts as a grid would: dataset, source, link, then the list working through the link.
// The list takes the link in its initializer, so the link must stay declared before it.
class BookmarkListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rows.AddField(QStringLiteral("N"), TFieldType::ftInteger);
    ASSERT_TRUE(rows.Open());
    // The records are numbered 1 to 8 in order, so until something is deleted SetRecNo(n) lands on
    // the record whose N is n.
    for (int n = 1; n <= 8; ++n) ASSERT_TRUE(rows.AppendRecord({n}));
    source.SetDataSet(&rows);
    link.SetDataSource(&source);
  }
  // Turns the list's bookmarks into N values, in list order. Reading them moves the dataset, so
  // the current record is remembered first and restored at the end; without that the next Step
  // would start from the wrong row.
  QList<int> Selected() {
    QList<int> numbers;
    const TBookmark current = rows.GetBookmark();
    for (int i = 0; i < list.Count(); ++i) {
      rows.GotoBookmark(list.Items(i));
      numbers << rows.FieldByName(QStringLiteral("N"))->AsInteger();
    }
    rows.GotoBookmark(current);
    return numbers;
  }
  // One cursor step with Shift held. Prepare_Step must run while the dataset is still on the old
  // row and Finish_Step after the move; the result of MoveBy tells it whether the cursor moved at
  // all, as it does not at either end of the data.
  void Step(int direction) {
    const bool select = shift.Prepare_Step(rows, list, direction, true);
    const int moved = rows.MoveBy(direction);
    shift.Finish_Step(list, select, moved != 0);
  }
  int Current() { return rows.FieldByName(QStringLiteral("N"))->AsInteger(); }

  RefusingDataSet rows;
  TDataSource source;
  TFieldDataLink link;
  int repaints = 0;
  // The callback only counts, so a test can tell how often the list asks for a repaint.
  TMyBookmarkList list{link, [this](bool) { ++repaints; }};
  TShiftSelection shift;
};

// Starts on record 3, which becomes the anchor. Three steps down reach 6 with 3 to 6 selected,
// three steps up return to 3 with only the anchor left, and one more selects 2 as well, so the
// selection can grow on either side of the anchor.
TEST_F(BookmarkListTest, ShiftStepsSelectFromTheAnchorAndAStepBackUnselectsTheRecordLeft) {
  ASSERT_TRUE(rows.SetRecNo(3));
  struct Step_Case {
    int direction;
    QList<int> selected;
  };
  const Step_Case steps[] = {
      {+1, {3, 4}}, {+1, {3, 4, 5}}, {+1, {3, 4, 5, 6}},  // Shift+Down three times: four records
      {-1, {3, 4, 5}},                                    // Shift+Up: the last one goes
      {-1, {3, 4}}, {-1, {3}}, {-1, {2, 3}},              // past the anchor upwards it grows again
  };
  for (const Step_Case& s : steps) {
    Step(s.direction);
    EXPECT_EQ(Selected(), s.selected) << "after a step to " << Current();
  }
  EXPECT_TRUE(shift.Selecting());
  EXPECT_FALSE(shift.Prepare_Step(rows, list, 1, false));
  EXPECT_FALSE(shift.Selecting()) << "a step without Shift ends the Shift selection";
  EXPECT_EQ(list.Count(), 2) << "the list itself is the grid's to empty";
}

// Records 2, 4, 6 and 7 are selected and 4 refuses. Deletion removes 7 and 6, then stops at 4,
// which leaves 6 of the 8 records and 2 and 4 still selected.
TEST_F(BookmarkListTest, DeletingTheSelectionStopsAtTheFirstRefusalAndKeepsTheRest) {
  for (int n : {2, 4, 6, 7}) {
    ASSERT_TRUE(rows.SetRecNo(n));
    ASSERT_TRUE(list.SetCurrentRowSelected(true));
  }
  rows.refused = 4;
  // Building the selection may already have called the callback, so the count starts again here to
  // cover the deletion alone.
  repaints = 0;
  EXPECT_FALSE(list.Delete());
  EXPECT_EQ(list.Last_Error(), "record 4 is in use");
  EXPECT_EQ(Selected(), QList<int>({2, 4})) << "deleted from the last; the refused one and those before stay";
  EXPECT_EQ(rows.RecordCount(), 6);
  // The whole deletion asks for one repaint, not one for each record removed, even when it ends in
  // a refusal.
  EXPECT_EQ(repaints, 1);

  // With nothing refused any more, a second call finishes the job on the kept selection: 4 and 2
  // go, the list is empty and 4 records remain.
  rows.refused = -1;
  EXPECT_TRUE(list.Delete());
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(rows.RecordCount(), 4);
}

// On a closed dataset the list answers false and keeps the message in Last_Error, so callers have
// to check the result.
TEST_F(BookmarkListTest, AClosedDatasetHasNoCurrentRowToSelect) {
  rows.Close();
  EXPECT_FALSE(list.CurrentRowSelected());
  EXPECT_FALSE(list.SetCurrentRowSelected(true));
  EXPECT_EQ(list.Last_Error(), "Cannot perform this operation on a closed dataset");
}

// ---- the form grid ----

TEST(RxDBGridLogicTest, TheActiveRowTakesTheColoursOfTheDatasetState) {
  const TColor grey = Rgb_Color(163, 163, 163);
  const TColor light_green = Rgb_Color(183, 255, 183);
  const TColor aqua = Rgb_Color(0, 255, 255);
  struct Case {
    const char* what;
    TDataSetState state;
    bool more_than_one;
    bool fixed;
    bool marked;
    TColor background;
    TColor font;
    bool state_row;
  };
  const Case cases[] = {
      {"one record, browse", TDataSetState::dsBrowse, false, false, false, clWhite, clBlack, false},
      {"one record, edit", TDataSetState::dsEdit, false, false, false, clWhite, clBlack, false},
      {"two records, browse", TDataSetState::dsBrowse, true, false, false, light_green, clBlack, true},
      {"two records, edit", TDataSetState::dsEdit, true, false, false, aqua, clBlack, true},
      {"insert, one record", TDataSetState::dsInsert, false, false, false, Rgb_Color(0, 0, 255), clYellow, false},
      {"insert, many records", TDataSetState::dsInsert, true, false, false, Rgb_Color(0, 0, 255), clYellow, false},
      {"a marked row keeps its colours", TDataSetState::dsBrowse, true, false, true, clWhite, clBlue, true},
  };
  for (const Case& c : cases) {
    TRowColorInput in;
    in.current_row = true;
    in.fixed = c.fixed;
    in.marked = c.marked;
    in.fixed_row_color = afrClr_state_color;
    in.open = true;
    in.state = c.state;
    in.more_than_one = c.more_than_one;
    in.fixed_color = grey;
    // A marked row is passed blue text where the others get black, so getting blue back shows that
    // the incoming colours were left alone, even though state_row is still set.
    const TRowColors out = Active_Row_Colors(in, clWhite, c.marked ? clBlue : clBlack);
    EXPECT_EQ(out.background, c.background) << c.what;
    EXPECT_EQ(out.font_color, c.font) << c.what;
    EXPECT_EQ(out.state_row, c.state_row) << c.what;
  }
}

TEST(RxDBGridLogicTest, TheFixedCellsOfTheActiveRowFollowTheirChoiceAndDarkerBrightens) {
  const TColor fixed = Rgb_Color(163, 163, 163);
  // 163 + 25.5 = 188.5, halves to even: 188; 240 + 25.5 passes 255.
  EXPECT_EQ(Brightened_Fixed_Color(fixed), Rgb_Color(188, 188, 188));
  // Each channel is rounded by itself: 240 + 25.5 is capped at 255, while 10 gives 35.5 and 11
  // gives 36.5, which both become 36 because halves go to the even number.
  EXPECT_EQ(Brightened_Fixed_Color(Rgb_Color(240, 10, 11)), Rgb_Color(255, 36, 36));
  struct Case {
    ActiveFixedRowColorType type;
    TColor background;
    TColor font;
  };
  // The state colour ORs 0x28 into red and green: 163 is 0xA3, which becomes 0xAB or 171, while
  // blue stays 163. Apart from the fixed and selected choices, the text is the inverse of the
  // resulting background.
  const Case cases[] = {
      {afrClr_fixed, fixed, clYellow},
      {afrClr_selected, clHighlight, clHighlightText},
      {afrClr_brighter, Rgb_Color(188, 188, 188), Inverse_Color(Rgb_Color(188, 188, 188))},
      {afrClr_darker, Rgb_Color(188, 188, 188), Inverse_Color(Rgb_Color(188, 188, 188))},
      {afrClr_state_color, Rgb_Color(163 | 0x28, 163 | 0x28, 163), Inverse_Color(Rgb_Color(163 | 0x28, 163 | 0x28, 163))},
  };
  for (const Case& c : cases) {
    TRowColorInput in;
    in.current_row = true;
    in.fixed = true;
    in.fixed_row_color = c.type;
    in.open = true;
    in.state = TDataSetState::dsBrowse;
    in.more_than_one = true;
    in.fixed_color = fixed;
    // The title font is yellow and the font passed in is black, so the yellow expected for
    // afrClr_fixed can only come from the title.
    in.title_font_color = clYellow;
    const TRowColors out = Active_Row_Colors(in, fixed, clBlack);
    EXPECT_EQ(out.background, c.background) << static_cast<int>(c.type);
    EXPECT_EQ(out.font_color, c.font) << static_cast<int>(c.type);
  }
}

// The Greek captions read, in table order, closed, edit, insert, view and locked. Locked is browse
// on a dataset that cannot be modified; the other open states keep their own names.
TEST(RxDBGridLogicTest, TheStatePanelNamesTheStateAndMovesOffTheCurrentCell) {
  struct Case {
    bool open;
    TDataSetState state;
    bool can_modify;
    const char* text;
    TColor color;
  };
  const Case cases[] = {
      {false, TDataSetState::dsInactive, false, "Κλειστό", clGreen},
      {true, TDataSetState::dsEdit, true, "Διόρθωση", clBlue},
      {true, TDataSetState::dsInsert, true, "Εισαγωγή", clRed},
      {true, TDataSetState::dsBrowse, true, "Προβολή", clBlack},
      {true, TDataSetState::dsBrowse, false, "Κλειδωμένο", clBlack},
  };
  for (const Case& c : cases) {
    const TStatePanelText panel = State_Panel_Text(c.open, c.state, c.can_modify);
    EXPECT_EQ(panel.text, QString::fromUtf8(c.text));
    EXPECT_EQ(panel.color, c.color) << c.text;
  }
  // A client of 300 x 200, a text of 60 x 14, the current cell in the bottom-right corner.
  const QRect cell(250, 182, 50, 18);
  EXPECT_EQ(State_Panel_Rect(QSize(300, 200), QSize(60, 14), false, cell, 18), QRect(239, 185, 62, 14));
  EXPECT_EQ(State_Panel_Rect(QSize(300, 200), QSize(60, 14), true, cell, 18), QRect(239, 167, 62, 14))
      << "the last row's current cell is not covered";
  EXPECT_EQ(State_Panel_Rect(QSize(300, 200), QSize(60, 14), true, QRect(0, 182, 50, 18), 18),
            QRect(239, 185, 62, 14));
}

TEST(RxDBGridLogicTest, BinaryFieldsShowAGlyphUnlessTheGridEditsThemAsText) {
  TMemDataSet rows;
  // The field pointers are taken while more fields are still being added, so the test relies on
  // the dataset keeping each field at its address.
  TField* blob = &rows.AddField(QStringLiteral("B"), TFieldType::ftBlob);
  TField* memo = &rows.AddField(QStringLiteral("M"), TFieldType::ftMemo);
  TField* name = &rows.AddField(QStringLiteral("S"), TFieldType::ftString, 10);
  ASSERT_TRUE(rows.Open());
  // Index 0 is the blob glyph in the list read by Grid_Glyph, so "no glyph" has to be -1 and a
  // caller must not test the result for zero.
  EXPECT_EQ(Field_Glyph_Index(blob, true, false), 0);
  EXPECT_EQ(Field_Glyph_Index(memo, true, false), -1) << "a memo shows its text";
  EXPECT_EQ(Field_Glyph_Index(name, true, false), -1);
  EXPECT_EQ(Field_Glyph_Index(blob, false, false), -1) << "ShowGlyphs off";
  EXPECT_EQ(Field_Glyph_Index(nullptr, true, false), -1);
  // With handlers for both directions the blob can be shown and edited as text, so the glyph gives
  // way, but only while the grid may edit.
  blob->OnGetText = [](TField&, QString& text, bool) { text = QStringLiteral("bytes"); };
  blob->OnSetText = [](TField&, const QString&) {};
  EXPECT_EQ(Field_Glyph_Index(blob, true, false), -1) << "edited through its text handlers";
  EXPECT_EQ(Field_Glyph_Index(blob, true, true), 0) << "a read-only grid does not edit it";
}

// A short caption keeps its alignment on one line. One that does not fit the 60 x 40 cell is
// broken over lines, shortened, and aligned left even though right alignment was asked for.
TEST(RxDBGridLogicTest, ATitleTooLongForItsCellWrapsWithAnEllipsisAndKeepsLeft) {
  testkit::Test_Application();  // fonts need the application
  QFont font(QStringLiteral("DejaVu Sans"), 9);
  const QRect area(0, 0, 60, 40);
  const TTitleTextPlace fits = Title_Text_Place(area, taCenter, tlCenter, 0, QStringLiteral("Name"), font);
  EXPECT_EQ(fits.text, "Name");
  EXPECT_TRUE(fits.flags & Qt::AlignHCenter);
  EXPECT_GT(fits.rect.top(), 0) << "centred vertically";
  const TTitleTextPlace wrapped = Title_Text_Place(area, taRightJustify, tlCenter, 0,
                                                   QStringLiteral("Extraordinarily long caption"), font);
  EXPECT_TRUE(wrapped.text.contains(QChar(0x2026))) << wrapped.text.toStdString();
  EXPECT_TRUE(wrapped.text.contains(QLatin1Char('\n')));
  EXPECT_TRUE(wrapped.flags & Qt::AlignLeft);
  EXPECT_FALSE(wrapped.flags & Qt::AlignRight);
  // Only a lower bound is checked, as the exact height depends on the font metrics of the machine.
  EXPECT_GE(Title_Text_Height({{QStringLiteral("x"), font}}, {100}), 17);
}

// The result counts the indicator: 2 wanted columns give 3. A wish for 9 in a grid of 5 is cut to
// 4 so that one column can scroll, and -3 counts as none, leaving the indicator alone. With a
// single data column, or an inactive grid, the answer is -1.
TEST(RxDBGridLogicTest, FixedColumnsStayBesideTheIndicatorAndLeaveOneColumnToScroll) {
  struct Case {
    int n;
    int grid_cols;
    bool active;
    int fixed;
  };
  const Case cases[] = {{2, 5, true, 3}, {9, 5, true, 4}, {-3, 5, true, 1}, {2, 2, true, -1}, {2, 5, false, -1}};
  for (const Case& c : cases)
    EXPECT_EQ(Fixed_Grid_Cols(c.n, 1, c.grid_cols, c.active, false), c.fixed) << c.n << " of " << c.grid_cols;
  EXPECT_EQ(Scroll_Hint_Text(5, 20), " 5 / 20 ");
}

// Each half of a stored "index,width" value is read by itself: "x,30" keeps the old index but
// takes the width, and "3" sets only the index. Text that is not a number leaves the variable as
// it was.
TEST(RxDBGridLogicTest, AStoredLayoutReadsNumbersOnlyAndOrdersTheColumnsByTheirWantedIndex) {
  struct Case {
    const char* value;
    int index;
    int width;
  };
  const Case cases[] = {{"2,-1", 2, -1}, {"1 , 80", 1, 80}, {"x,30", 7, 30}, {"3", 3, 64}, {"", 7, 64},
                        {"../../etc,drop", 7, 64}};
  for (const Case& c : cases) {
    // 7 and 64 are starting values that differ from the numbers stored in the table, so an
    // untouched variable can be told from one that was read.
    int index = 7;
    int width = 64;
    Read_Ini_Layout_Value(QString::fromLatin1(c.value), index, width);
    EXPECT_EQ(index, c.index) << c.value;
    EXPECT_EQ(width, c.width) << c.value;
  }
  // Columns A, B, C, D wanting 2, 0, 3, 1 end as B, D, A, C.
  std::vector<QString> order = {"A", "B", "C", "D"};
  // The moves are played one after another, each on the order left by the one before. The target
  // index counts after the column has been taken out, so the erase must come before the insert.
  for (const auto& [from, to] : Ini_Layout_Moves({2, 0, 3, 1})) {
    const QString moved = order[static_cast<size_t>(from)];
    order.erase(order.begin() + from);
    order.insert(order.begin() + to, moved);
  }
  EXPECT_EQ(order, (std::vector<QString>{"B", "D", "A", "C"}));
}

// The first storage lives in an inner scope, so its end can be seen from the link, which outlives
// it, and the value must then be read back by a second storage on the same file.
TEST(FormStorageTest, ValuesWithCommasComeBackAsWrittenAndLinksRunOnSaveAndRestore) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString file = dir.filePath(QStringLiteral("form.ini"));
  // The link's callbacks hold this list by reference, so it is declared before the link and
  // outlives it.
  QStringList heard;
  TFormStorageLink link([&] { heard << "save"; }, [&] { heard << "load"; });
  {
    TFormStorage storage;
    EXPECT_FALSE(storage.Active());
    storage.SetIniFileName(file);
    link.SetStorage(&storage);
    // The value contains a comma, as column layouts do, and must come back as one string rather
    // than be split into a list.
    storage.WriteString(QStringLiteral("TForm1Grid1"), QStringLiteral("Grid1.NAME"), QStringLiteral("2,-1"));
    storage.SaveFormPlacement();
    storage.RestoreFormPlacement();
    EXPECT_EQ(link.Storage(), &storage);
  }
  EXPECT_EQ(link.Storage(), nullptr) << "a storage that goes takes its links' membership with it";
  EXPECT_EQ(heard, QStringList({"save", "load"}));
  TFormStorage again;
  again.SetIniFileName(file);
  EXPECT_EQ(again.ReadString(QStringLiteral("TForm1Grid1"), QStringLiteral("Grid1.NAME")), "2,-1");
  again.EraseSection(QStringLiteral("TForm1Grid1"));
  EXPECT_FALSE(again.ValueExists(QStringLiteral("TForm1Grid1"), QStringLiteral("Grid1.NAME")));
}

}  // namespace
}  // namespace zento
