// The layout files of the data grids with real grids over a memory data set: a layout
// saved and applied to a new grid of the same window class, and a table of files the
// applying must take with care (no data, columns from the fields, repeated positions,
// unknown and missing columns, bad alignments and styles, marked fields, a value that is
// no number, an old binary file), and one file per window class.

#include <gtest/gtest.h>

#include <QDialog>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

#include "admin/grid_print/general_print_module.h"
#include "admin/grid_print/grid_layout_file.h"
#include "components/data_source_logic.h"
#include "components/font_style_logic.h"
#include "components/rx_db_grid.h"
#include "components/rx_db_grid_hooks.h"
#include "database/data_set_field.h"
#include "database/mem_data_set.h"
#include "testkit/fakes/fake_dialogs.h"
#include "testkit/widgets/qt_app_fixture.h"

namespace zento {
namespace {

// A layout file is named by window class and grid name together, as in TForm_LogGrid1.bxm.
// Q_OBJECT gives each of the two classes a meta object of its own; without it both would report
// QDialog as their class name.
class TForm_Log : public QDialog {
  Q_OBJECT
};
class TForm_Staff : public QDialog {
  Q_OBJECT
};

class GridLayoutFileTest : public testkit::QtAppTest {
 protected:
  void SetUp() override {
    Start_General_Print_Module(dir.path());
    rows.AddField(QStringLiteral("AA"), TFieldType::ftInteger);
    rows.AddField(QStringLiteral("NAME"), TFieldType::ftString, 30);
    rows.AddField(QStringLiteral("ROOM"), TFieldType::ftString, 10);
    ASSERT_TRUE(rows.Open());
    ASSERT_TRUE(rows.AppendRecord({1, QStringLiteral("Eleni"), QStringLiteral("101")}));
    source.SetDataSet(&rows);
  }
  void TearDown() override {
    // The windows and their grids go first, while the module is still running and the data source
    // they point to still exists.
    grids.clear();
    End_General_Print_Module();
    Reset_DBGrid_Hooks();
  }
  // A grid named Grid1 on a new window of the class, with one column per field.
  template <class Form = TForm_Log>
  TRxDBGrid* New_Grid(bool with_source = true) {
    auto form = std::make_unique<Form>();
    auto* grid = new TRxDBGrid(form.get());
    grid->setObjectName(QStringLiteral("Grid1"));
    if (with_source) grid->SetDataSource(&source);
    grid->Columns().RebuildColumns();
    // The grid is a child of the dialog, and moving the unique_ptr does not move the dialog
    // itself. The returned pointer therefore stays valid until TearDown clears the list.
    grids.push_back(std::move(form));
    return grid;
  }
  // Reads the field names by current column position, so a moved column shows up as a different
  // list.
  static QStringList Order(const TRxDBGrid& grid) {
    QStringList names;
    for (int i = 0; i < grid.Columns().Count(); ++i) names << grid.Columns().Items(i)->FieldName();
    return names;
  }
  // A file of the given COLUMNS part (and grid attributes).
  void Write_File(const QString& columns, const QString& attributes = QStringLiteral("<Color>255</Color>")) {
    // This is the name that Save_Grid_Layout_File gives to Grid1 on a TForm_Log, so the next load
    // for such a grid reads what is written here. An earlier file of that name is overwritten,
    // which lets the table test write one case after another.
    QFile file(Layouts_Folder + QStringLiteral("/TForm_LogGrid1.bxm"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("<?xml version=\"1.0\"?><TForm_LogGrid1><GRID_NAME>Grid1</GRID_NAME>"
                              "<GRID_ATTRIBUTES>%1</GRID_ATTRIBUTES><COLUMNS>%2</COLUMNS></TForm_LogGrid1>")
                   .arg(attributes, columns)
                   .toUtf8());
  }

  QTemporaryDir dir;
  TMemDataSet rows;
  TDataSource source;
  // Owns the windows, and through them the grids that New_Grid returns. Two windows of one class
  // can be alive together, which the tests use to save from one grid and load into another.
  std::vector<std::unique_ptr<QDialog>> grids;
  testkit::ScopedFakeDialogs dialogs;
};

TEST_F(GridLayoutFileTest, ASavedLayoutAppliesToANewGridOfTheSameWindowClass) {
  TRxDBGrid* saved = New_Grid();
  // The later positions count from the new order: Items(2) is ROOM, which gets hidden, and
  // Items(0) is NAME, which gets the caption, font and width.
  saved->Columns().Items(1)->SetIndex(0);  // NAME, AA, ROOM
  saved->Columns().Items(2)->SetVisible(false);
  TMyColumn* name = saved->Columns().Items(0);
  name->Title().SetCaption(QStringLiteral("Όνομα"));
  QFont font = name->Font();
  Apply_Font_Styles(font, Str_To_FontStyles(QStringLiteral("bu")));
  name->SetFont(font);
  name->SetWidth(140);
  Save_Grid_Layout_File(saved);
  ASSERT_TRUE(QFile::exists(Layouts_Folder + QStringLiteral("/TForm_LogGrid1.bxm")));

  // A second window of the same class with a grid of the same name leads to the same file, while
  // its columns still stand in field order. What differs afterwards must come from the load.
  TRxDBGrid* grid = New_Grid();
  EXPECT_TRUE(Load_Grid_Layout_File(grid));
  EXPECT_EQ(Order(*grid), QStringList({"NAME", "AA", "ROOM"}));
  EXPECT_FALSE(grid->Columns().Items(2)->Visible());
  EXPECT_EQ(grid->Columns().Items(0)->Title().Caption(), "Όνομα");
  EXPECT_EQ(Font_Styles_Of(grid->Columns().Items(0)->Font()), fsBold | fsUnderline);
  // AA stood at position 0 when the grid was made, so plain styles here show that the font went to
  // the column by its field name and not by its old position.
  EXPECT_EQ(Font_Styles_Of(grid->Columns().Items(1)->Font()), 0);

  QFile file(Layouts_Folder + QStringLiteral("/TForm_LogGrid1.bxm"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(file.readAll());
  EXPECT_TRUE(text.contains(QStringLiteral("<!--PLEASE DONT EDIT THIS FILE-->")));
  EXPECT_TRUE(text.contains(QStringLiteral("<COL FieldName=\"ROOM\">")));
  // A hidden column is stored as width -1, here ROOM. The same value in a file hides a column when
  // it is loaded.
  EXPECT_TRUE(text.contains(QStringLiteral("<Width>-1</Width>")));
  EXPECT_TRUE(text.contains(QStringLiteral("<FontStyle>bu</FontStyle>")));
}

TEST_F(GridLayoutFileTest, GridsThatApplyNothing) {
  // The saved layout differs from a new grid in both column order and colour, so a grid that
  // wrongly took either of them would show it.
  TRxDBGrid* saved = New_Grid();
  saved->Columns().Items(2)->SetIndex(0);
  saved->SetColor(clYellow);
  Save_Grid_Layout_File(saved);

  TRxDBGrid* locked = New_Grid(false);
  // The flag is cleared before the data source is attached, so the grid is already locked when it
  // gets its data.
  locked->AllowLayOutChange = false;
  locked->SetDataSource(&source);
  locked->Columns().RebuildColumns();
  EXPECT_FALSE(Load_Grid_Layout_File(locked));
  EXPECT_EQ(Order(*locked), QStringList({"AA", "NAME", "ROOM"}));
  EXPECT_NE(locked->Color(), clYellow);
  // ...but it saves.
  QFile::remove(Layouts_Folder + QStringLiteral("/TForm_LogGrid1.bxm"));
  // The earlier file was removed just before, so its presence afterwards proves that the locked
  // grid wrote it.
  Save_Grid_Layout_File(locked);
  EXPECT_TRUE(QFile::exists(Layouts_Folder + QStringLiteral("/TForm_LogGrid1.bxm")));

  // A usable layout file exists at this point, so the answer false comes from the grid: this one
  // has no data source, and the next has a source without a data set.
  EXPECT_FALSE(Load_Grid_Layout_File(New_Grid(false)));
  TDataSource empty;
  TRxDBGrid* no_data_set = New_Grid(false);
  no_data_set->SetDataSource(&empty);
  EXPECT_FALSE(Load_Grid_Layout_File(no_data_set));

  // An old binary file reads as no document.
  QFile old(Layouts_Folder + QStringLiteral("/TForm_LogGrid1.bxm"));
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  // The length is given because the bytes contain a zero, at which a plain C string would end:
  // four characters and three bytes make 7.
  old.write("$BXM\x00\x01\x02", 7);
  old.close();
  EXPECT_FALSE(Load_Grid_Layout_File(New_Grid()));
}

TEST_F(GridLayoutFileTest, ColumnsFromTheFieldsTakeTheGridValuesAndAnswerFalse) {
  Write_File(QStringLiteral("<COL FieldName=\"ROOM\"><Index>0</Index></COL>"),
             QStringLiteral("<Color>255</Color><FontStyle>i</FontStyle><TitleFontSize>15</TitleFontSize>"));
  TRxDBGrid* grid = New_Grid();
  // In this state the columns count as made from the fields. The load then answers false although
  // the grid attributes of the file were taken, so false does not mean that nothing changed.
  grid->Columns().SetState(TDBGridColumnsState::csDefault);
  EXPECT_FALSE(Load_Grid_Layout_File(grid));
  EXPECT_EQ(grid->Color(), 255u);
  EXPECT_TRUE(grid->font().italic());
  EXPECT_EQ(grid->TitleFont().pointSize(), 15);
}

TEST_F(GridLayoutFileTest, FilesTheApplyingTakesWithCare) {
  // The member order is the expected column order after the load. A check of "plain" also asks
  // that the alignments and the font styles are still those of a new grid.
  struct Case {
    const char* name;
    const char* columns;
    QStringList order;
    const char* check;
  };
  // In the first case the grid stands as AA, NAME, ROOM. NAME and ROOM both ask for position 0;
  // NAME comes first in the grid and gets it although the file lists ROOM first, ROOM follows, and
  // AA goes to 2. In the second, GONE is skipped, ROOM takes 0 and AA takes 1, which leaves NAME
  // last. The lower-case names in the file show that fields, tags and attributes match without
  // regard to case.
  const Case cases[] = {
      {"two columns claim position 0: the first in grid order takes it",
       "<COL FieldName=\"AA\"><Index>2</Index></COL><COL FieldName=\"room\"><Index>0</Index></COL>"
       "<COL FieldName=\"NAME\"><Index>0</Index></COL>",
       {"NAME", "ROOM", "AA"}, ""},
      {"a COL of no column is ignored, a column missing from the file kept",
       "<COL FieldName=\"GONE\"><Index>0</Index><Width>-1</Width></COL>"
       "<col fieldname=\"ROOM\"><Index>0</Index></col><COL FieldName=\"AA\"><Index>1</Index></COL>",
       {"ROOM", "AA", "NAME"}, ""},
      {"alignments outside 0..2 and an upper-case style are ignored",
       "<COL FieldName=\"AA\"><Alignment>3</Alignment><FontStyle>B</FontStyle></COL>"
       "<COL FieldName=\"NAME\"><Alignment>-1</Alignment></COL>",
       {"AA", "NAME", "ROOM"}, "plain"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Write_File(QString::fromLatin1(c.columns));
    TRxDBGrid* grid = New_Grid();
    // Taken before the load, so the test does not depend on which alignment an integer column
    // starts with.
    const TAlignment aa_alignment = grid->Columns().Items(0)->Alignment();
    EXPECT_TRUE(Load_Grid_Layout_File(grid));
    EXPECT_EQ(Order(*grid), c.order);
    // The second case carries a width of -1 for a field the grid lacks, and that must not hide one
    // of the real columns.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(grid->Columns().Items(i)->Visible());
    if (QByteArray(c.check) == "plain") {
      EXPECT_EQ(grid->Columns().Items(0)->Alignment(), aa_alignment);
      EXPECT_EQ(grid->Columns().Items(1)->Alignment(), taLeftJustify);
      EXPECT_EQ(Font_Styles_Of(grid->Columns().Items(0)->Font()), 0);
    }
  }
}

TEST_F(GridLayoutFileTest, AMarkedFieldKeepsItsColumnShown) {
  // Both columns ask to be hidden with width -1. The tag on the NAME field overrules that for its
  // column, while ROOM, without a tag, is hidden.
  rows.FieldByName(QStringLiteral("NAME"))->Tag = 2;
  Write_File(QStringLiteral("<COL FieldName=\"NAME\"><Width>-1</Width></COL><COL FieldName=\"ROOM\"><Width>-1</Width></COL>"));
  TRxDBGrid* grid = New_Grid();
  EXPECT_TRUE(Load_Grid_Layout_File(grid));
  EXPECT_TRUE(grid->Columns().Items(1)->Visible());
  EXPECT_FALSE(grid->Columns().Items(2)->Visible());
}

TEST_F(GridLayoutFileTest, AValueThatIsNoNumberStopsTheApplyingAndTheGridGoesOn) {
  // The colour is applied, the font size "x" then throws, and the index is never reached. So NAME
  // keeps the new colour 65280 but stays at position 1: values applied before the error are not
  // taken back.
  Write_File(QStringLiteral("<COL FieldName=\"NAME\"><Color>65280</Color><FontSize>x</FontSize><Index>0</Index></COL>"));
  TRxDBGrid* grid = New_Grid();
  EXPECT_THROW(Load_Grid_Layout_File(grid), std::runtime_error);
  EXPECT_EQ(grid->Columns().Items(1)->Color(), 65280u);
  EXPECT_EQ(Order(*grid), QStringList({"AA", "NAME", "ROOM"}));
  // The layout batch was closed: a column change shows at once.
  grid->Columns().Items(2)->SetIndex(0);
  EXPECT_EQ(Order(*grid), QStringList({"ROOM", "AA", "NAME"}));
  // Through the grid's own activation no error reaches the grid, and it tries again.
  TRxDBGrid* activated = New_Grid(false);
  activated->SetDataSource(&source);
  // Here the load runs from inside the grid, so an exception that got out would fail the test. The
  // layout does not count as loaded, which leaves the grid free to try again.
  activated->Finish_Loading();
  EXPECT_FALSE(activated->Layout_Loaded());
}

TEST_F(GridLayoutFileTest, OneFilePerWindowClassAndResetDeletesIt) {
  // Both grids are named Grid1, so only the window class can keep their files apart.
  Save_Grid_Layout_File(New_Grid<TForm_Log>());
  TRxDBGrid* staff = New_Grid<TForm_Staff>();
  Save_Grid_Layout_File(staff);
  EXPECT_TRUE(QFile::exists(Layouts_Folder + QStringLiteral("/TForm_LogGrid1.bxm")));
  EXPECT_TRUE(QFile::exists(Layouts_Folder + QStringLiteral("/TForm_StaffGrid1.bxm")));
  // Hidden after the save, so that the check below can tell that deleting the file does not put
  // the grid on screen back to its defaults.
  staff->Columns().Items(0)->SetVisible(false);
  Delete_Grid_Layout_File(staff);
  EXPECT_FALSE(QFile::exists(Layouts_Folder + QStringLiteral("/TForm_StaffGrid1.bxm")));
  EXPECT_FALSE(staff->Columns().Items(0)->Visible());
  // The hooks reach the same files.
  Save_Grid_Layout(staff);
  EXPECT_TRUE(QFile::exists(Layouts_Folder + QStringLiteral("/TForm_StaffGrid1.bxm")));
  Delete_Grid_Layout(staff);
  EXPECT_FALSE(QFile::exists(Layouts_Folder + QStringLiteral("/TForm_StaffGrid1.bxm")));
}

}  // namespace
}  // namespace zento

#include "grid_layout_file_test.moc"
