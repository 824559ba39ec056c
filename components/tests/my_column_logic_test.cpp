// The data grid's columns over a small memory dataset and a stand-in grid that records
// what the columns tell it.

#include "components/my_column_logic.h"
#include "database/mem_data_set.h"
#include "testkit/widgets/qt_app_fixture.h"

#include <gtest/gtest.h>

#include <QFontMetrics>

namespace zento::test {
namespace {

// Stands in for the grid: settings come from public members that a test can change at will, and
// the layout calls append a word to heard instead of redrawing. Comparing heard with a list
// therefore checks which notices came, how many and in what order.
class RecordingColumnsGrid : public TMyColumnsGrid {
 public:
  TDataSet* Columns_Data_Set() const override { return data_set; }
  bool Columns_Link_Active() const override { return data_set && data_set->Active(); }
  TColor Columns_Grid_Color() const override { return clWindow; }
  TColor Columns_Fixed_Color() const override { return fixed_color; }
  QFont Columns_Grid_Font() const override { return font; }
  QFont Columns_Title_Font() const override { return title_font; }
  bool Columns_Grid_Read_Only() const override { return read_only; }
  int Columns_Default_Col_Width() const override { return 64; }
  bool Columns_Show_Titles() const override { return titles; }
  void Columns_Begin_Layout() override { heard << "begin"; }
  void Columns_End_Layout() override { heard << "end"; }
  void Column_Changed(int data_column) override { heard << QStringLiteral("column %1").arg(data_column); }
  void Columns_Changed() override { heard << "all"; }

  TDataSet* data_set = nullptr;
  TColor fixed_color = 10724259;
  QFont font{QStringLiteral("DejaVu Sans"), 9};
  // The title font is larger than the cell font so that a width or font taken from the wrong one
  // shows up.
  QFont title_font{QStringLiteral("DejaVu Sans"), 12};
  bool read_only = false;
  bool titles = true;
  QStringList heard;
};

// A memory dataset whose fields can be taken away while it is closed.
class ShrinkingDataSet : public TMemDataSet {
 public:
  void Drop(const QString& name) {
    // The predicate says which fields stay, so it is true for those with another name: dropping
    // NAME keeps AA and ON.
    Remove_Data_Fields([&](const TField& field) { return field.FieldName() != name; });
  }
};

class ColumnTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rows.AddField(QStringLiteral("AA"), TFieldType::ftInteger);
    rows.AddField(QStringLiteral("NAME"), TFieldType::ftString, 30).DisplayLabel = QStringLiteral("Name");
    rows.AddField(QStringLiteral("ON"), TFieldType::ftBoolean);
    grid.data_set = &rows;
  }

  // Text is measured with fonts, which need the application.
  static void SetUpTestSuite() { testkit::Test_Application(); }

  // The order of these members matters: grid points to rows and columns holds the grid's address,
  // and C++ destroys members in reverse, so columns goes before what it refers to.
  ShrinkingDataSet rows;
  RecordingColumnsGrid grid;
  TMyDBGridColumns columns{&grid};
};

TEST_F(ColumnTest, ANameThatNamesNoFieldStaysUnboundAndTitlesTheColumn) {
  TMyColumn* bound = columns.Add();
  // The name is given in lower case while the dataset is closed. After Open the column is bound
  // and reports the field's own spelling, NAME; the column without a match keeps the text it was
  // given.
  bound->SetFieldName(QStringLiteral("name"));
  TMyColumn* unbound = columns.Add();
  unbound->SetFieldName(QStringLiteral("NO_SUCH"));
  ASSERT_TRUE(rows.Open());
  EXPECT_EQ(bound->Field(), rows.FieldByName(QStringLiteral("NAME")));
  EXPECT_EQ(bound->FieldName(), "NAME");
  EXPECT_EQ(bound->Title().Caption(), "Name");
  EXPECT_EQ(unbound->Field(), nullptr);
  EXPECT_EQ(unbound->FieldName(), "NO_SUCH");
  EXPECT_EQ(unbound->Title().Caption(), "NO_SUCH");
  EXPECT_EQ(unbound->DefaultWidth(), 64);
  bound->Title().SetCaption(QStringLiteral("Surname"));
  EXPECT_EQ(bound->Title().Caption(), "Surname");
  EXPECT_EQ(rows.FieldByName(QStringLiteral("NAME"))->DisplayLabel, "Name");  // a customised title keeps its own
}

TEST_F(ColumnTest, WidthIsAssignedOnlyByAValueThatIsNeitherMinusOneNorTheDefault) {
  ASSERT_TRUE(rows.Open());
  TMyColumn* column = columns.Add();
  column->SetFieldName(QStringLiteral("AA"));
  const int standard = column->DefaultWidth();
  column->SetWidth(-1);
  EXPECT_FALSE(column->Is_Assigned(cvWidth));
  // While no width is assigned, setting the default stores nothing, so the column can go on
  // following its field and title.
  column->SetWidth(standard);
  EXPECT_FALSE(column->Is_Assigned(cvWidth));
  column->SetWidth(120);
  EXPECT_TRUE(column->Is_Assigned(cvWidth));
  EXPECT_EQ(column->Width(), 120);
  column->SetWidth(-1);
  EXPECT_EQ(column->Width(), 120);
  column->SetWidth(standard);  // once assigned, the default is a width of its own
  EXPECT_EQ(column->Width(), standard);
  EXPECT_TRUE(column->Is_Assigned(cvWidth));
  // A hidden column reports -1, the same value that SetWidth ignores, so handing a hidden column's
  // width to SetWidth leaves the stored width as it was.
  column->SetVisible(false);
  EXPECT_EQ(column->Width(), -1);
}

TEST_F(ColumnTest, DefaultWidthMeasuresTheFieldAndTheTitle) {
  ASSERT_TRUE(rows.Open());
  TMyColumn* name = columns.Add();
  name->SetFieldName(QStringLiteral("NAME"));
  const int digit = QFontMetrics(grid.font).horizontalAdvance(QLatin1Char('0'));
  // The width is the field's 30 characters measured as the digit 0, plus 4: with a digit 7 pixels
  // wide, 7 * 30 + 4 = 214.
  EXPECT_EQ(name->DefaultWidth(), digit * 30 + 4);
  TMyColumn* flag = columns.Add();
  flag->SetFieldName(QStringLiteral("ON"));
  flag->Title().SetCaption(QStringLiteral("A rather long caption"));
  const int title = QFontMetrics(grid.title_font).horizontalAdvance(QStringLiteral("A rather long caption")) + 4;
  // The wider of cells and title wins; the long caption is there to make the title win. With
  // titles off, just the cells count: five digits plus 4.
  EXPECT_EQ(flag->DefaultWidth(), std::max(digit * 5 + 4, title));
  grid.titles = false;
  EXPECT_EQ(flag->DefaultWidth(), digit * 5 + 4);
  TMyColumn loose;
  EXPECT_EQ(loose.DefaultWidth(), 64);
}

TEST_F(ColumnTest, AssignCopiesTheColumnButKeepsTheTargetsOwnPrintingAndGlyphSettings) {
  ASSERT_TRUE(rows.Open());
  TMyColumn* source = columns.Add();
  source->SetFieldName(QStringLiteral("NAME"));
  source->SetColor(clYellow);
  source->SetWidth(150);
  source->Title().SetCaption(QStringLiteral("Who"));
  source->SetButtonStyle(cbsEllipsis);
  source->PickList() = QStringList{"a", "b"};
  source->Selectable = false;
  source->MaxAutoWidth = 300;
  source->Tag = 7;
  source->RotateAngle = 90;
  source->PrintWordWrap = false;
  source->Boolean_check = bool_grid_none;
  source->SetLeftMargin(5);
  source->SetTitleMarginLR(6);

  TMyColumn* target = columns.Add();
  target->SetFieldName(QStringLiteral("AA"));
  target->SetAlignment(taCenter);  // assigned here, not in the source: back to its default
  target->RotateAngle = 45;
  target->Boolean_check = bool_only_false;
  target->SetLeftMargin(1);
  target->SetTitleMarginLR(2);
  grid.heard.clear();
  target->Assign(*source);
  EXPECT_EQ(grid.heard, QStringList{"all"});  // one notice for the whole copy
  EXPECT_EQ(target->FieldName(), "NAME");
  EXPECT_EQ(target->Color(), clYellow);
  EXPECT_EQ(target->Width(), 150);
  EXPECT_EQ(target->Title().Caption(), "Who");
  EXPECT_EQ(target->ButtonStyle(), cbsEllipsis);
  EXPECT_EQ(target->PickList(), QStringList({"a", "b"}));
  EXPECT_FALSE(target->Selectable);
  EXPECT_EQ(target->MaxAutoWidth, 300);
  EXPECT_EQ(target->Tag, 7);
  EXPECT_FALSE(target->Is_Assigned(cvAlignment));
  EXPECT_EQ(target->RotateAngle, 45);
  // The target's PrintWordWrap was not set above, so true is its initial value, which the source's
  // false must not replace.
  EXPECT_TRUE(target->PrintWordWrap);
  EXPECT_EQ(target->Boolean_check, bool_only_false);
  EXPECT_EQ(target->LeftMargin(), 1);
  EXPECT_EQ(target->TitleMarginLR(), 2);
}

TEST_F(ColumnTest, ThePickListIsMadeOnItsFirstReadAndNoneFreesIt) {
  TMyColumn* column = columns.Add();
  EXPECT_FALSE(column->Has_Pick_List());
  EXPECT_TRUE(column->PickList().isEmpty());
  // Merely reading PickList() in the line above created the list, so Has_Pick_List() changes
  // although nothing was added. Code that just wants to know whether there is one has to ask
  // before it reads.
  EXPECT_TRUE(column->Has_Pick_List());
  const QStringList items{"single", "double"};
  column->SetPickList(&items);
  EXPECT_EQ(column->PickList(), items);
  column->SetPickList(nullptr);
  EXPECT_FALSE(column->Has_Pick_List());
  column->PickList() = items;
  column->RestoreDefaults();
  EXPECT_FALSE(column->Has_Pick_List());
}

TEST_F(ColumnTest, DefaultsFollowTheGridAndTheFieldUntilAssigned) {
  ASSERT_TRUE(rows.Open());
  TMyColumn* column = columns.Add();
  column->SetFieldName(QStringLiteral("AA"));
  EXPECT_EQ(column->Title().Color(), 10724259u);
  grid.fixed_color = clTeal;
  // The title colour is looked up on each read as long as it is unassigned, so a change to the
  // grid shows at once.
  EXPECT_EQ(column->Title().Color(), clTeal);
  column->Title().SetColor(clRed);
  grid.fixed_color = clGray;
  EXPECT_EQ(column->Title().Color(), clRed);
  EXPECT_EQ(column->Title().Font(), grid.title_font);
  EXPECT_EQ(column->Font(), grid.font);
  EXPECT_EQ(column->Alignment(), taRightJustify);  // a number's
  EXPECT_FALSE(column->ReadOnly());
  grid.read_only = true;
  EXPECT_TRUE(column->ReadOnly());
  // Assigning false counts as a value of its own and outweighs the grid's true, which a plain "or"
  // of the two would not allow.
  column->SetReadOnly(false);
  EXPECT_FALSE(column->ReadOnly());
  TMyColumn loose;
  EXPECT_EQ(loose.Title().Color(), clBtnFace);
  EXPECT_EQ(loose.Color(), clWhite);
}

TEST_F(ColumnTest, ADefaultColumnWritesItsAttributesIntoItsField) {
  ASSERT_TRUE(rows.Open());
  TMyColumn* column = columns.Add_Default();
  column->SetFieldName(QStringLiteral("NAME"));
  EXPECT_EQ(columns.State(), TDBGridColumnsState::csDefault);
  column->SetAlignment(taCenter);
  column->SetReadOnly(true);
  column->Title().SetCaption(QStringLiteral("Guest"));
  const TField* field = rows.FieldByName(QStringLiteral("NAME"));
  EXPECT_EQ(field->Alignment(), Qt::AlignHCenter);
  EXPECT_TRUE(field->ReadOnly);
  EXPECT_EQ(field->DisplayLabel, "Guest");
  // The values went to the field, so the column's own assigned set stays empty and the caption
  // below is read back from the field.
  EXPECT_EQ(column->AssignedValues(), 0);
  EXPECT_EQ(column->Title().Caption(), "Guest");
}

TEST_F(ColumnTest, ChangesReachTheGridAsOneColumnOrAsTheWholeLayout) {
  TMyColumn* first = columns.Add();
  TMyColumn* second = columns.Add();
  grid.heard.clear();
  second->SetColor(clRed);
  second->SetColor(clRed);  // the same assigned value again: nothing
  first->SetVisible(false);
  first->SetLeftMargin(3);  // hidden: nothing to repaint
  second->SetLeftMargin(3);
  // Traced: the first red gives "column 1", the repeat nothing, hiding the first column "all", its
  // margin nothing, and the second column's margin "column 1".
  EXPECT_EQ(grid.heard, QStringList({"column 1", "all", "column 1"}));
  grid.heard.clear();
  columns.BeginUpdate();
  // Between BeginUpdate and EndUpdate the changes are held back and merge into a single "all" at
  // the end, even though they touch two columns.
  first->SetWidth(80);
  second->SetVisible(false);
  columns.EndUpdate();
  EXPECT_EQ(grid.heard, QStringList{"all"});
}

TEST_F(ColumnTest, AColumnDropsAFieldThatLeftItsDataSet) {
  TMyColumn* custom = columns.Add();
  custom->SetFieldName(QStringLiteral("NAME"));
  TMyColumn* standard = columns.Add_Default();
  standard->SetFieldName(QStringLiteral("NAME"));
  // Reading Field() here makes sure both columns hold the field before it goes, so the null below
  // means they let go of it.
  ASSERT_NE(custom->Field(), nullptr);
  ASSERT_NE(standard->Field(), nullptr);
  rows.Drop(QStringLiteral("NAME"));
  EXPECT_EQ(custom->Field(), nullptr);
  EXPECT_EQ(custom->FieldName(), "NAME");  // a customised column waits for its field
  EXPECT_EQ(standard->Field(), nullptr);
  EXPECT_TRUE(standard->FieldName().isEmpty());
}

TEST_F(ColumnTest, TheCollectionRebuildsOneCustomisedColumnPerField) {
  EXPECT_EQ(columns.State(), TDBGridColumnsState::csDefault);
  ASSERT_TRUE(rows.Open());
  grid.heard.clear();
  columns.SetState(TDBGridColumnsState::csCustomized);
  EXPECT_EQ(columns.State(), TDBGridColumnsState::csCustomized);
  ASSERT_EQ(columns.Count(), 3);
  EXPECT_EQ(columns.Items(2)->FieldName(), "ON");
  // The rebuild of three columns is wrapped in one layout pair and reported once, not per column.
  EXPECT_EQ(grid.heard, QStringList({"begin", "all", "end"}));
  columns.SetState(TDBGridColumnsState::csDefault);
  EXPECT_EQ(columns.Count(), 0);
}

TEST_F(ColumnTest, MovingADefaultColumnMovesItsField) {
  ASSERT_TRUE(rows.Open());
  for (const char* name : {"AA", "NAME", "ON"}) columns.Add_Default()->SetFieldName(QString::fromLatin1(name));
  // Moving index 2 to 0 turns AA, NAME, ON into ON, AA, NAME, and the dataset's own field order
  // follows the columns.
  columns.Items(2)->SetIndex(0);
  EXPECT_EQ(rows.Field_Names(), QStringList({"ON", "AA", "NAME"}));
  EXPECT_EQ(columns.Items(0)->FieldName(), "ON");
  TMyColumn* custom = columns.Add();
  custom->SetFieldName(QStringLiteral("AA"));
  custom->SetIndex(0);  // a customised column moves alone
  EXPECT_EQ(rows.Field_Names(), QStringList({"ON", "AA", "NAME"}));
  EXPECT_EQ(columns.Items(0), custom);
}

}  // namespace
}  // namespace zento::test
