// The form grid on the screen over a memory dataset: its default cell painter's rules,
// the state colours and the state panel, title buttons and the setup click, type glyphs
// and the editor, its keys, the multi-selection, the layout hooks, the stored layout,
// the scroll hint and the wheel.
#include <QLabel>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QToolTip>

#include "components/my_db_grid_inplace_edit.h"
#include "components/rx_db_grid.h"
#include "components/tests/db_grid_test_support.h"
#include "testkit/fakes/fake_dialogs.h"
#include "testkit/fakes/fake_rx_db_grid_hooks.h"

namespace zento::test {
namespace {

// Most checks follow one path: the dataset is put into a state, the grid is painted with a
// recorder listening, and the record of what was written into a cell is compared with the rule.
// Other tests send keys, clicks or wheel events and read the dataset's state and position
// afterwards. The grid is a child of the fixture's window and is bound to the five rows filled in
// SetUp. Grid columns count the indicator as 0, so data column 1 is grid column 2; SelectedIndex
// and Columns() use the data numbering, while Col and CellRect use the grid's.
class RxDBGridTest : public DBGridWindowTest {
 protected:
  void SetUp() override { Fill_Rows(5); }
  TRxDBGrid* Make_Grid() {
    auto* grid = new TRxDBGrid(&window);
    grid->setObjectName(QStringLiteral("Grid1"));
    grid->SetDataSource(&source);
    return grid;
  }
  TRxDBGrid* Shown_Grid() {
    TRxDBGrid* grid = Make_Grid();
    Show(grid);
    return grid;
  }
  static bool Editor_Shown(TRxDBGrid& grid) { return grid.DB_Editor() && grid.DB_Editor()->isVisible(); }
  // What the grid writes into a data cell of the current row.
  static TCellWrite Current_Row_Cell(TRxDBGrid& grid, int data_col, TCellWrite::TKind kind) {
    // The recorder has to exist before the painting, since it can report only what is written
    // while it listens. The row is the grid's current one, so the caller moves the dataset first.
    CellWriteRecorder spy;
    Paint(grid);
    return spy.Last(grid.CellRect(data_col + grid.Indicator_Offset(), grid.Row()), kind);
  }

  testkit::ScopedFakeDialogs dialogs;
};

TEST_F(RxDBGridTest, ANewGridHasItsOwnOptionsRowHeightAndNoHooks) {
  TRxDBGrid* grid = Shown_Grid();
  EXPECT_EQ(grid->Options(), 3197);
  EXPECT_EQ(grid->RowsHeight2(), 18);
  EXPECT_EQ(grid->DefaultRowHeight(), 18);
  EXPECT_GE(grid->RowHeights(0), 17 + 2);
  EXPECT_FALSE(grid->ShowState());
  EXPECT_FALSE(grid->State_Panel()->isVisible());
  EXPECT_EQ(grid->State_Panel()->text(), "State info");
  // The grid keeps the multi-selection to itself: its own Options report it, while the options of
  // the base class, asked for by the qualified name below, stay without it.
  grid->SetOptions(grid->Options() | dgMultiSelect | dgAlwaysShowEditor);
  EXPECT_TRUE(grid->MultiSelect());
  EXPECT_EQ(grid->Options(), 3197 | dgMultiSelect) << "dgAlwaysShowEditor never reaches the grid";
  EXPECT_FALSE(grid->TMyCustomDBGrid::Options() & dgMultiSelect);
  // A hook left installed by an earlier test would show up here.
  for (bool set : {static_cast<bool>(DBGrid_ExportPdf_Proc), static_cast<bool>(DBGrid_Print_Proc),
                   static_cast<bool>(DBGrid_ExportHtml_Proc), static_cast<bool>(DBGrid_ExportXml_Proc),
                   static_cast<bool>(DBGrid_PrintSettings_Proc), static_cast<bool>(Grid_Setup_Proc),
                   static_cast<bool>(DBGrid_PreparePrint_Proc), static_cast<bool>(Grid_SaveLayout_Proc),
                   static_cast<bool>(Grid_LoadLayout_Proc), static_cast<bool>(Grid_DeleteLayout_Proc)})
    EXPECT_FALSE(set);
}

// ---- painting ----

TEST_F(RxDBGridTest, TheDefaultPainterShowsNullsAndBooleansByItsRules) {
  // The sixth record has a null name and a false boolean, the two values the rules below are
  // about; rows.Last() makes it the current row in each pass.
  ASSERT_TRUE(rows.AppendRecord({6, FbValue(), FbValue::boolean(false)}));
  struct Case {
    const char* what;
    std::function<void(TRxDBGrid&)> set;
    int data_col;
    TCellWrite::TKind kind;
    std::function<void(const TCellWrite&)> check;
  };
  const Case cases[] = {
      {"a null is empty without null_show", [](TRxDBGrid&) {}, 1, TCellWrite::Text,
       [](const TCellWrite& w) { EXPECT_EQ(w.text, ""); }},
      {"null_show writes null in navy", [](TRxDBGrid& g) { g.null_show = true; }, 1, TCellWrite::Null,
       [](const TCellWrite& w) {
         EXPECT_EQ(w.text, "null");
         EXPECT_EQ(w.font_color, clNavy);
       }},
      {"only_true shows no glyph for false", [](TRxDBGrid&) {}, 2, TCellWrite::Bool,
       [](const TCellWrite& w) { EXPECT_EQ(w.glyph, -1); }},
      {"true_false shows the framed no-check glyph", [](TRxDBGrid& g) { g.Boolean_Check = true_false; }, 2,
       TCellWrite::Bool,
       [](const TCellWrite& w) {
         EXPECT_EQ(w.glyph, 0);
         EXPECT_TRUE(w.framed);
       }},
      {"no frame with AllowMouseBoolChange off",
       [](TRxDBGrid& g) {
         // The case above shows a frame with true_false alone, so the option switched off next is
         // what takes the frame away.
         g.Boolean_Check = true_false;
         g.AllowMouseBoolChange = false;
       },
       2, TCellWrite::Bool, [](const TCellWrite& w) { EXPECT_FALSE(w.framed); }},
      {"no frame in a read-only column",
       [](TRxDBGrid& g) {
         // Again the glyph is made to show first, so that the missing frame comes from the
         // read-only column.
         g.Boolean_Check = true_false;
         g.Columns().Items(2)->SetReadOnly(true);
       },
       2, TCellWrite::Bool, [](const TCellWrite& w) { EXPECT_FALSE(w.framed); }},
      {"bool_grid_none paints an empty cell", [](TRxDBGrid& g) { g.Columns().Items(2)->Boolean_check = bool_grid_none; },
       2, TCellWrite::Fill, [](const TCellWrite& w) { EXPECT_FALSE(w.rect.isEmpty()); }},
      {"bool_grid_none empties a text column too",
       [](TRxDBGrid& g) { g.Columns().Items(0)->Boolean_check = bool_grid_none; }, 0, TCellWrite::Text,
       [](const TCellWrite& w) { EXPECT_EQ(w.text, ""); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TRxDBGrid* grid = Shown_Grid();
    grid->Columns().RebuildColumns();  // customised columns, so that their rules stay
    c.set(*grid);
    rows.Last();
    const TCellWrite w = Current_Row_Cell(*grid, c.data_col, c.kind);
    EXPECT_EQ(w.kind, c.kind);
    c.check(w);
    // Each case starts from a grid with default settings; the old one would otherwise stay in the
    // window, bound to the same source.
    delete grid;
  }
}

TEST_F(RxDBGridTest, TheActiveRowTakesTheStateColoursOnlyAmongOtherRecords) {
  const TColor light_green = Rgb_Color(183, 255, 183);
  const TColor aqua = Rgb_Color(0, 255, 255);
  struct Case {
    const char* what;
    // Counts the records before the state is entered: with 0 and dsInsert, the new record is the
    // only one, and it still takes the insert colours.
    int records;
    bool filtered;
    TDataSetState state;
    TColor background;
    TColor font;
  };
  const Case cases[] = {
      {"one record, browse", 1, false, TDataSetState::dsBrowse, clWhite, clBlack},
      {"one record, edit", 1, false, TDataSetState::dsEdit, clWhite, clBlack},
      {"two records, browse", 2, false, TDataSetState::dsBrowse, light_green, clBlack},
      {"two records, edit", 2, false, TDataSetState::dsEdit, aqua, clBlack},
      {"one record filtered", 1, true, TDataSetState::dsBrowse, light_green, clBlack},
      {"insert among one", 0, false, TDataSetState::dsInsert, clBlue, clYellow},
      {"insert among five", 5, false, TDataSetState::dsInsert, clBlue, clYellow},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rows.EmptyTable();
    for (int n = 1; n <= c.records; ++n) ASSERT_TRUE(rows.AppendRecord({n, QStringLiteral("n"), FbValue()}));
    if (c.filtered) {
      // The filter lets every record through, so the row count doesn't change. A single record
      // stays white unfiltered and turns light green as soon as the dataset is filtered.
      rows.OnFilterRecord = [](TDataSet&) { return true; };
      rows.SetFiltered(true);
    }
    TRxDBGrid* grid = Shown_Grid();
    // The position is set before Edit or Insert, so the state belongs to the row that is then
    // painted as the current one.
    rows.First();
    if (c.state == TDataSetState::dsEdit) {
      ASSERT_TRUE(rows.Edit());
    }
    if (c.state == TDataSetState::dsInsert) {
      ASSERT_TRUE(rows.Insert());
    }
    const TCellWrite w = Current_Row_Cell(*grid, 1, TCellWrite::Text);
    EXPECT_EQ(w.brush, c.background);
    EXPECT_EQ(w.font_color, c.font);
    // An open edit or insert is dropped before the filter is changed and the next pass empties the
    // table.
    if (rows.State() != TDataSetState::dsBrowse) rows.Cancel();
    rows.SetFiltered(false);
    delete grid;
  }
}

TEST_F(RxDBGridTest, ABlobShowsItsGlyphWithoutEditorAndAMemoShowsAndEditsItsText) {
  TMemDataSet notes;
  notes.AddField(QStringLiteral("MEMO"), TFieldType::ftMemo);
  notes.AddField(QStringLiteral("PICTURE"), TFieldType::ftBlob);
  ASSERT_TRUE(notes.Open());
  ASSERT_TRUE(notes.AppendRecord({QStringLiteral("first line\nsecond line"), FbValue()}));
  TDataSource notes_source;
  notes_source.SetDataSet(&notes);
  TRxDBGrid* grid = Make_Grid();
  grid->SetDataSource(&notes_source);
  Show(grid);
  grid->SetSelectedIndex(0);
  const TCellWrite memo = Current_Row_Cell(*grid, 0, TCellWrite::Text);
  EXPECT_TRUE(memo.text.startsWith("first line")) << memo.text.toStdString();
  // The memo holds a line break, yet the cell is painted as a single line.
  EXPECT_TRUE(memo.flags & Qt::TextSingleLine);
  Key(Qt::Key_F2);
  EXPECT_TRUE(Editor_Shown(*grid));
  grid->SetSelectedIndex(1);
  // The field is null in this record and the glyph is painted all the same.
  EXPECT_EQ(Current_Row_Cell(*grid, 1, TCellWrite::Glyph).glyph, 0);
  Key(Qt::Key_F2);
  EXPECT_FALSE(Editor_Shown(*grid));
  // The dataset and the source are local to this test while the grid belongs to the window, so the
  // grid has to go before they do.
  delete grid;
}

TEST_F(RxDBGridTest, TitlesWrapWithAnEllipsisKeepAnEmptyCellWithoutPrintTitleAndShowSortMarkers) {
  TRxDBGrid* grid = Shown_Grid();
  grid->Columns().RebuildColumns();
  grid->SetTitleButtons(true);
  grid->Columns().Items(1)->Title().SetCaption(QStringLiteral("Extraordinarily long caption for a name"));
  grid->Columns().Items(1)->Title().SetAlignment(taCenter);
  // At 60 pixels the caption can't fit, which forces both the wrapping and the ellipsis, character
  // 2026 in hexadecimal.
  grid->Columns().Items(1)->SetWidth(60);
  // This concerns the caption alone: the column stays, and its title cell is still painted, as
  // grid column 3 below.
  grid->Columns().Items(2)->PrintTitle = false;
  grid->OnGetBtnParams = [](QObject*, TField* field, QFont&, TColor&, TColor&, TSortMarker& marker, bool) {
    if (field->FieldName() == "N") marker = smDown;
  };
  CellWriteRecorder spy;
  Paint(*grid);
  const TCellWrite sorted = spy.Last(grid->CellRect(1, 0), TCellWrite::Title);
  EXPECT_EQ(sorted.text, "N");
  EXPECT_EQ(sorted.glyph, smDown + 6);
  const TCellWrite wrapped = spy.Last(grid->CellRect(2, 0), TCellWrite::Title);
  EXPECT_TRUE(wrapped.ellipsis);
  EXPECT_TRUE(wrapped.text.contains(QChar(0x2026)));
  EXPECT_TRUE(wrapped.flags & Qt::AlignLeft) << "the centring is lost";
  const TCellWrite untitled = spy.Last(grid->CellRect(3, 0), TCellWrite::Title);
  EXPECT_FALSE(untitled.rect.isEmpty()) << "the cell is painted";
  EXPECT_EQ(untitled.text, "");
  EXPECT_EQ(spy.Last(grid->CellRect(0, 0), TCellWrite::Title).glyph, 0) << "the setup triangle";
}

TEST_F(RxDBGridTest, TheStatePanelNamesTheStateAndStepsUpOffACurrentLastRow) {
  TRxDBGrid* grid = Make_Grid();
  grid->SetShowState(true);
  Show(grid, QSize(420, 19 + 5 * 18));  // the title and exactly five rows
  struct Case {
    std::function<void()> act;
    const char* text;
    TColor color;
  };
  // The cases build on each other and can't be reordered: each starts in the state that the one
  // before left, which is why two of them begin with Cancel.
  const Case cases[] = {
      {[] {}, "Προβολή", clBlack},
      {[this] { ASSERT_TRUE(rows.Edit()); }, "Διόρθωση", clBlue},
      {[this] {
         rows.Cancel();
         ASSERT_TRUE(rows.Insert());
       },
       "Εισαγωγή", clRed},
      {[this] {
         rows.Cancel();
         rows.ReadOnly = true;
       },
       "Κλειδωμένο", clBlack},
      {[this] { rows.Close(); }, "Κλειστό", clGreen},
  };
  for (const Case& c : cases) {
    c.act();
    Paint(*grid);
    EXPECT_EQ(grid->State_Panel()->text(), QString::fromUtf8(c.text));
    EXPECT_EQ(grid->State_Panel()->palette().color(QPalette::WindowText), To_QColor(c.color)) << c.text;
  }
  // Still set from the fourth case; the table has to accept new records again.
  rows.ReadOnly = false;
  ASSERT_TRUE(rows.Open());  // a memory table opens empty again
  for (int n = 1; n <= 5; ++n) ASSERT_TRUE(rows.AppendRecord({n, QStringLiteral("n"), FbValue()}));
  rows.First();
  // Five rows that end at the client's bottom, the last column reaching its right edge.
  grid->SetAutoResizeCol(2);
  // Taken from the grid's own heights, because the title row may be higher than its minimum. Each
  // row counts with its grid line, so the fifth ends exactly at the bottom of the client area.
  const int height =
      grid->RowHeights(0) + grid->GridLineWidth() + 5 * (grid->DefaultRowHeight() + grid->GridLineWidth());
  window.resize(420, height);
  grid->resize(420, height);
  // Lets the resizing and the layout it causes finish before any geometry is read.
  QApplication::processEvents();
  grid->SetSelectedIndex(2);
  Paint(*grid);
  const QRect client(QPoint(0, 0), grid->viewport()->size());
  const QRect corner = grid->State_Panel()->geometry();
  // Moved one pixel left and made two wider, a panel flush with the right edge ends one pixel
  // beyond it; moved one pixel up at the same height, it ends one pixel above the bottom.
  EXPECT_EQ(corner.bottom(), client.bottom() - 1) << "one pixel out left and up, two wider";
  EXPECT_EQ(corner.right(), client.right() + 1);
  rows.Last();
  Paint(*grid);
  ASSERT_EQ(grid->Row(), 5);
  // Makes sure that the panel would cover the current cell, as only then does it have a reason to
  // move. The adjustment leaves out its left and top pixel lines, which lie on the neighbouring
  // cells.
  ASSERT_TRUE(grid->CellRect(grid->Col(), 5).intersects(corner.adjusted(1, 1, 0, 0)));
  EXPECT_EQ(grid->State_Panel()->geometry(), corner.translated(0, -grid->RowHeights(5)));
}

// ---- keys ----

TEST_F(RxDBGridTest, EnterWalksTheSelectableColumnsAndPostsAfterTheLast) {
  TRxDBGrid* grid = Shown_Grid();
  grid->Columns().RebuildColumns();
  // With OK not selectable, NAME at index 1 becomes the last column that Enter visits, so Enter
  // there posts and starts again at index 0.
  grid->Columns().Items(2)->Selectable = false;
  grid->SetSelectedIndex(1);
  Key(Qt::Key_F2);
  ASSERT_TRUE(Editor_Shown(*grid));
  // Selects the old name, so that the typed one replaces it instead of being added to it.
  grid->DB_Editor()->selectAll();
  Type(QStringLiteral("Eleni"));
  EXPECT_EQ(rows.State(), TDataSetState::dsEdit);
  Key(Qt::Key_Return);
  EXPECT_EQ(rows.State(), TDataSetState::dsBrowse);
  EXPECT_EQ(grid->SelectedIndex(), 0) << "back to the first column after the fixed ones";
  EXPECT_EQ(N(), 1) << "on the same record";
  EXPECT_EQ(rows.FieldByName(QStringLiteral("NAME"))->AsString(), "Eleni");
}

TEST_F(RxDBGridTest, UpDoesNothingWhileEditingAndDownPostsAndAppendsAtTheEnd) {
  TRxDBGrid* grid = Shown_Grid();
  rows.SetRecNo(4);
  ASSERT_TRUE(rows.Edit());
  rows.FieldByName(QStringLiteral("NAME"))->SetAsString(QStringLiteral("four"));
  Key(Qt::Key_Up);
  EXPECT_EQ(rows.State(), TDataSetState::dsEdit);
  EXPECT_EQ(N(), 4);
  // Down posts the changed record 4 and then moves to 5. On record 5 the same key has no record to
  // move to, so after the post it appends a sixth.
  Key(Qt::Key_Down);
  EXPECT_EQ(rows.State(), TDataSetState::dsBrowse);
  EXPECT_EQ(N(), 5);
  ASSERT_TRUE(rows.Edit());
  Key(Qt::Key_Down);
  EXPECT_EQ(rows.State(), TDataSetState::dsInsert) << "appended after the post at the end";
  EXPECT_EQ(rows.RecordCount(), 6);
  // Drops the appended record, so that the check of record 4 reads what was posted.
  rows.Cancel();
  rows.SetRecNo(4);
  EXPECT_EQ(rows.FieldByName(QStringLiteral("NAME"))->AsString(), "four");
  (void)grid;
}

TEST_F(RxDBGridTest, ShiftArrowsSelectWithMultiSelectAndCtrlDeleteAsksForThem) {
  TRxDBGrid* grid = Shown_Grid();
  grid->SetMultiSelect(true);
  // The first Shift+Down selects the record it leaves as well as the one it reaches: 1 and 2, then
  // 3 after the second. Shift+Up takes 3 out again and leaves 2 current.
  Key(Qt::Key_Down, Qt::ShiftModifier);
  Key(Qt::Key_Down, Qt::ShiftModifier);
  EXPECT_EQ(grid->SelectedRows().Count(), 3);
  Key(Qt::Key_Up, Qt::ShiftModifier);
  EXPECT_EQ(grid->SelectedRows().Count(), 2);
  EXPECT_FALSE(grid->CurrentRowSelected() && N() == 3);
  {
    CellWriteRecorder spy;
    Paint(*grid);
    EXPECT_EQ(spy.Last(grid->CellRect(0, 1), TCellWrite::Mark).glyph, 0) << "a selected record";
    EXPECT_EQ(spy.Last(grid->CellRect(0, 2), TCellWrite::Mark).glyph, 1) << "the selected current record";
  }
  // The answer is laid ready before the key, as the question is asked while the key is being
  // handled.
  dialogs.fake.answer(mrNo);
  Key(Qt::Key_Delete, Qt::ControlModifier);
  dialogs.fake.answer(mrYes);
  Key(Qt::Key_Delete, Qt::ControlModifier);
  const QStringList asked = dialogs.fake.messages();
  ASSERT_EQ(asked.size(), 2);
  EXPECT_TRUE(asked[0].startsWith("Confirm|Delete all selected records?")) << asked[0].toStdString();
  EXPECT_EQ(rows.RecordCount(), 3) << "No kept them, Yes deleted both";
  // A plain arrow key drops the selection, so the next Ctrl+Delete asks about the current record
  // alone and the count goes from 3 to 2.
  Key(Qt::Key_Down);
  EXPECT_EQ(grid->SelectedRows().Count(), 0);
  dialogs.fake.answer(mrYes);
  Key(Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_TRUE(dialogs.fake.messages().last().startsWith("Confirm|Delete record?"));
  EXPECT_EQ(rows.RecordCount(), 2);
}

TEST_F(RxDBGridTest, FixedColumnsFreezeBesideTheIndicatorAndHomeGoesToTheFirstColumnAfterThem) {
  TRxDBGrid* grid = Shown_Grid();
  grid->SetFixedCols(1);
  EXPECT_EQ(grid->FixedCols(), 1);
  // The grid's own FixedCols counts data columns; the base class also counts the indicator, so 1
  // becomes 2.
  EXPECT_EQ(grid->TMyCustomGrid::FixedCols(), 2) << "the indicator and one data column";
  EXPECT_FALSE(grid->TabStops(1));
  EXPECT_EQ(grid->FirstDataColumn(), 2);
  grid->LayoutChanged();
  EXPECT_EQ(grid->FixedCols(), 1) << "a layout keeps them";
  EXPECT_GE(grid->Col(), 2);
  grid->SetSelectedIndex(2);
  Key(Qt::Key_Home);
  // Column 0 is the indicator and column 1 the fixed one, so 2 is the first that the cursor may
  // reach.
  EXPECT_EQ(grid->Col(), 2);
  Key(Qt::Key_Left);
  EXPECT_EQ(grid->Col(), 2) << "Left stops at the first column after the fixed ones";
  grid->SetSelectedIndex(2);
  Key(Qt::Key_Left, Qt::ControlModifier);
  EXPECT_EQ(grid->Col(), 2);
  // More than the three data columns there are. The indicator and three columns make four, and the
  // fixed part is held to three of them.
  grid->SetFixedCols(9);
  EXPECT_EQ(grid->TMyCustomGrid::FixedCols(), grid->ColCount() - 1) << "one column always scrolls";
}

// ---- title buttons and the setup click ----

TEST_F(RxDBGridTest, TheTopLeftCellOpensTheSetupAndRefusedButtonsBeep) {
  QStringList clicked;
  struct Case {
    bool hook;
    bool title_buttons;
    QStringList calls;
  };
  const Case cases[] = {
      {true, false, {"Setup(Grid1)"}},
      {true, true, {"Setup(Grid1)"}},
      {false, true, {}},
  };
  for (const Case& c : cases) {
    testkit::FakeRxDBGridHooks hooks;
    // Taken away after the recording hooks have been installed, so that this case runs without a
    // setup hook.
    if (!c.hook) Grid_Setup_Proc = nullptr;
    TRxDBGrid* grid = Shown_Grid();
    grid->SetTitleButtons(c.title_buttons);
    clicked.clear();
    grid->OnTitleBtnClick = [&](QObject*, int col, TField* field, Qt::KeyboardModifiers) {
      clicked << QStringLiteral("%1 %2").arg(col).arg(field ? field->FieldName() : QStringLiteral("-"));
    };
    Click(*grid, 0, 0);
    // Showing a grid also asks for its layout, which is not what the click is checked for.
    hooks.calls.removeAll(QStringLiteral("LoadLayout(Grid1)"));
    EXPECT_EQ(hooks.calls, c.calls);
    // The top-left cell reports itself as column -1 without a field, whether or not there is a
    // setup hook or title buttons.
    EXPECT_EQ(clicked, QStringList({"-1 -"}));
    if (c.title_buttons) {
      Click(*grid, 2, 0);
      EXPECT_EQ(clicked.last(), "1 NAME");
      // Refuses each title that has a field. The click then beeps and doesn't reach
      // OnTitleBtnClick, so the list stays at two entries.
      grid->OnCheckButton = [](QObject*, int, TField* field, bool& enabled) { enabled = field == nullptr; };
      Click(*grid, 2, 0);
      EXPECT_EQ(dialogs.fake.beeps, 1);
      EXPECT_EQ(clicked.size(), 2);
      // The fake dialogs live through all passes, while the list of clicks is cleared at the start
      // of each.
      dialogs.fake.beeps = 0;
    }
    delete grid;
  }
}

// ---- saved layouts ----

TEST_F(RxDBGridTest, TheLayoutFileLoadsAtEachOpeningUntilOneIsAppliedAndItsErrorsAreIgnored) {
  testkit::FakeRxDBGridHooks hooks;
  // A hook that answers false has applied nothing, so the grid asks again at the next opening; an
  // error counts the same way. The calls add up to one at showing, a second with the error and a
  // third that succeeds, after which reopening adds none.
  hooks.load_answer = false;
  TRxDBGrid* grid = Shown_Grid();
  EXPECT_EQ(hooks.calls, QStringList({"LoadLayout(Grid1)"}));
  EXPECT_FALSE(grid->Layout_Loaded());
  hooks.load_error = true;
  rows.Close();
  ASSERT_TRUE(rows.Open());
  EXPECT_EQ(hooks.calls.size(), 2);
  EXPECT_EQ(grid->Columns().Count(), 3) << "the design layout stays";
  hooks.load_error = false;
  hooks.load_answer = true;
  rows.Close();
  ASSERT_TRUE(rows.Open());
  EXPECT_TRUE(grid->Layout_Loaded());
  rows.Close();
  ASSERT_TRUE(rows.Open());
  EXPECT_EQ(hooks.calls.size(), 3) << "never again once applied";
  Save_Grid_Layout(grid);
  Delete_Grid_Layout(grid);
  // Skips the three loads counted above.
  EXPECT_EQ(hooks.calls.mid(3), QStringList({"SaveLayout(Grid1)", "DeleteLayout(Grid1)"}));
}

TEST_F(RxDBGridTest, AStoredWidthOfMinusOneRestoresTheColumnHiddenAtItsIndex) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  TFormStorage storage;
  storage.SetIniFileName(dir.filePath(QStringLiteral("layout.ini")));
  TRxDBGrid* grid = Shown_Grid();
  grid->Columns().RebuildColumns();
  grid->SetIniStorage(&storage);
  const QString section = grid->Default_Section();
  EXPECT_EQ(section, "QWidgetGrid1");
  // An entry holds the column's index and its width. NAME goes to index 2 hidden and N stays at 0
  // with width 90; OK has no entry and ends up at index 1 between them.
  storage.WriteString(section, QStringLiteral("Grid1.NAME"), QStringLiteral("2,-1"));
  storage.WriteString(section, QStringLiteral("Grid1.N"), QStringLiteral("0,90"));
  storage.RestoreFormPlacement();
  EXPECT_EQ(grid->Columns().Items(2)->FieldName(), "NAME");
  EXPECT_FALSE(grid->Columns().Items(2)->Visible());
  EXPECT_EQ(grid->Columns().Items(0)->Width(), 90);
  storage.SaveFormPlacement();
  // A hidden column is saved with -1 in place of its width, so that the next restore hides it
  // again.
  EXPECT_EQ(storage.ReadString(section, QStringLiteral("Grid1.NAME")), "2,-1");
  EXPECT_EQ(storage.ReadString(section, QStringLiteral("Grid1.OK")), QStringLiteral("1,%1").arg(grid->Columns().Items(1)->Width()));
  grid->AllowLayOutChange = false;
  // The section is emptied first, so anything found in it afterwards would have been written by
  // this save.
  storage.EraseSection(section);
  storage.SaveFormPlacement();
  EXPECT_TRUE(storage.ReadSection(section).isEmpty()) << "nothing is saved without AllowLayOutChange";
}

// ---- the scroll hint and the wheel ----

TEST_F(RxDBGridTest, DraggingTheScrollBoxShowsTheRecordNumberAndTheWheelMovesOneRecord) {
  rows.EmptyTable();
  for (int n = 1; n <= 20; ++n) ASSERT_TRUE(rows.AppendRecord({n, QStringLiteral("n"), FbValue()}));
  rows.First();
  TRxDBGrid* grid = Shown_Grid();
  QScrollBar* bar = grid->verticalScrollBar();
  ASSERT_TRUE(bar->isVisible());
  // The left button is held on the scroll box while it is dragged to record 5.
  const QPoint arrow(bar->width() / 2, bar->height() - 2);
  QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, arrow);
  // Qt reports a new slider position as dragging only while the slider is down. The position set
  // next is absolute, so it doesn't matter whether the press had already moved the slider.
  bar->setSliderDown(true);
  bar->setSliderPosition(5);
  EXPECT_EQ(N(), 5);
  EXPECT_EQ(QToolTip::text(), " 5 / 20 ");
  bar->setSliderDown(false);
  QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, arrow);
  EXPECT_FALSE(QToolTip::isVisible());
  ASSERT_EQ(N(), 5);

  // 120 is one notch of an ordinary wheel, and a negative value turns it towards the user: one
  // record down, from 5 to 6.
  QWheelEvent down(QPointF(50, 50), grid->viewport()->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, -120),
                   Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(grid->viewport(), &down);
  EXPECT_EQ(N(), 6);
  bool handled_by_event = false;
  grid->OnMouseWheelUp = [&](QObject*, Qt::KeyboardModifiers, QPoint, bool& handled) {
    handled_by_event = true;
    // Marking the event as handled keeps the grid from moving by itself; otherwise the wheel would
    // have gone back to record 5.
    handled = true;
  };
  QWheelEvent up(QPointF(50, 50), grid->viewport()->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, 120),
                 Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(grid->viewport(), &up);
  EXPECT_TRUE(handled_by_event);
  EXPECT_EQ(N(), 6) << "the event took it";
}

}  // namespace
}  // namespace zento::test
