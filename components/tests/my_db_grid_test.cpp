// The data grid on the screen over a memory dataset: its layout from the dataset, what it
// paints into its cells (read by a spy on the cell writes), the in-place editor and its
// drop-down lists, and its keys and mouse.
#include <QLineEdit>
#include <QScrollBar>

#include "components/db_grid_glyphs_logic.h"
#include "components/my_db_grid.h"
#include "components/my_db_grid_inplace_edit.h"
#include "components/popup_calendar.h"
#include "components/tests/db_grid_test_support.h"
#include "platform/format_settings.h"
#include "testkit/fakes/fake_dialogs.h"

namespace zento::test {
namespace {

// Puts a TMyDBGrid over a memory dataset into a window, works it with keys and mouse, and compares
// the dataset's state and records, the selected column, the in-place editor and the cell writes
// that a recorder catches while the grid paints. SetUp fills five records and connects the grid; a
// test then sets its options, calls Show and sends the input. Some tests need several grids and
// make their own without a parent, which they delete themselves. LookupGridTest replaces the
// dataset and the grid by ones with a lookup field and a date field.
class MyDBGridTest : public DBGridWindowTest {
 protected:
  void SetUp() override {
    Fill_Rows(5);
    grid = new TMyDBGrid(&window);
    grid->SetDataSource(&source);
  }
  TMyDBGridInplaceEdit* Editor() { return grid->DB_Editor(); }
  // The editor pointer is tested first, so this also answers false while the grid has no editor.
  bool Editor_Shown() { return Editor() && Editor()->isVisible(); }
  // Takes positions counted from 0 among the data cells. With the indicator column and the title
  // row shown, Cell(1, 1) is the grid's cell (2, 2).
  QRect Cell(int data_col, int data_row) {
    return grid->CellRect(data_col + grid->Indicator_Offset(), data_row + grid->Title_Offset());
  }

  // The window is its parent and deletes it.
  TMyDBGrid* grid = nullptr;
  testkit::ScopedFakeDialogs dialogs;
};

// ---- the grid and its layout ----

TEST_F(MyDBGridTest, ANewGridShowsTheDatasetFieldsUnderYellowTitles) {
  Show(grid);
  EXPECT_EQ(grid->Options(), 3325);
  EXPECT_EQ(grid->TitleFontColor(), clYellow);
  ASSERT_EQ(grid->Columns().Count(), 3);
  EXPECT_EQ(grid->Columns().Items(1)->Title().Caption(), "NAME");
  EXPECT_EQ(grid->ColCount(), 4) << "the indicator and three columns";
  EXPECT_EQ(grid->Columns().Items(1)->Title().FontColor(), clYellow);
  EXPECT_EQ(grid->RowCount(), 1 + 5);
  Key(Qt::Key_Down);
  EXPECT_EQ(N(), 2);
  EXPECT_EQ(grid->Row(), 2);
}

TEST_F(MyDBGridTest, ABooleanColumnNeverShowsTheEditor) {
  grid->SetOptions(grid->Options() | dgAlwaysShowEditor);
  Show(grid);
  grid->SetSelectedIndex(1);
  EXPECT_TRUE(Editor_Shown()) << "a text column shows it";
  // Column 2 is the boolean one. Neither the always-show option nor F2 may bring the editor up
  // there, since its value is switched directly.
  grid->SetSelectedIndex(2);
  EXPECT_FALSE(Editor_Shown());
  Key(Qt::Key_F2);
  EXPECT_FALSE(Editor_Shown());
}

TEST_F(MyDBGridTest, AnUntouchedAppendedRecordGoesWhenTheFocusLeavesWithCancelOnExit) {
  auto* other = new QLineEdit(&window);
  // The line edit sits at y 310, below the 300 pixels given to the grid, so the two do not
  // overlap.
  other->setGeometry(0, 310, 100, 20);
  Show(grid, QSize(420, 300));
  rows.Last();
  Key(Qt::Key_Down);
  ASSERT_EQ(rows.State(), TDataSetState::dsInsert);
  other->setFocus();
  // Lets pending events run, so that what the grid does on losing the focus is finished before the
  // state is read.
  QApplication::processEvents();
  EXPECT_EQ(rows.State(), TDataSetState::dsBrowse);
  EXPECT_EQ(rows.RecordCount(), 5);
}

TEST_F(MyDBGridTest, ColumnDragsStopWhereTheColumnOrTheGridForbidsThem) {
  struct Case {
    const char* what;
    std::function<void(TMyDBGrid&)> set;
    bool width_changes;
    bool order_changes;
  };
  const Case cases[] = {
      {"all allowed", [](TMyDBGrid& g) { g.SetColMoving(true); }, true, true},
      {"Resizable off", [](TMyDBGrid& g) { g.SetColMoving(true); g.Columns().Items(0)->Resizable = false; }, false, true},
      {"Moveable off", [](TMyDBGrid& g) { g.SetColMoving(true); g.Columns().Items(1)->Moveable = false; }, true, false},
      {"ColMoving off", [](TMyDBGrid&) {}, true, false},
  };
  // Every drag gets a new grid, so the sizing in the first half cannot shift the titles used in
  // the second. The case is applied after Show because it reaches into the columns.
  auto fresh = [&](const Case& c) {
    auto* g = new TMyDBGrid;
    g->SetDataSource(&source);
    Show(g);
    c.set(*g);
    return g;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Size the first data column by its right border.
    TMyDBGrid* g = fresh(c);
    const TMyColumn* sized = g->Columns().Items(0);
    const int width = sized->Width();
    const QRect first = g->CellRect(1, 0);
    // The drag starts on the last pixel of the title, its right border, and goes 30 pixels to the
    // right.
    Press(*g, QPoint(first.right(), first.center().y()));
    QTest::mouseMove(g->viewport(), QPoint(first.right() + 30, first.center().y()));
    Release(*g, QPoint(first.right() + 30, first.center().y()));
    EXPECT_EQ(sized->Width() != width, c.width_changes);
    delete g;
    // Drag the second column's title onto the third.
    g = fresh(c);
    const QString second = g->Columns().Items(1)->FieldName();
    // Grid column 2 is data column 1, because the indicator takes column 0. A move that is allowed
    // puts another field name at index 1.
    Press(*g, g->CellRect(2, 0).center());
    QTest::mouseMove(g->viewport(), g->CellRect(3, 0).center());
    Release(*g, g->CellRect(3, 0).center());
    EXPECT_EQ(g->Columns().Items(1)->FieldName() != second, c.order_changes);
    delete g;
  }
}

// ---- painting ----

TEST_F(MyDBGridTest, OnlyStringTextsEndInAnEllipsisAndOnlyWithPrintDots) {
  // The long number and the long name are both too wide for the 30 pixels set below, so only the
  // field's type and PrintDots decide about the ellipsis.
  ASSERT_TRUE(rows.AppendRecord({123456789, QStringLiteral("a name far too long for its column"), FbValue()}));
  struct Case {
    bool print_dots;
    int data_col;
    bool ellipsis;
  };
  const Case cases[] = {{true, 1, true}, {false, 1, false}, {true, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(QStringLiteral("PrintDots %1, column %2").arg(c.print_dots).arg(c.data_col).toStdString());
    auto* g = new TMyDBGrid;
    g->SetDataSource(&source);
    g->PrintDots = c.print_dots;
    Show(g);
    rows.Last();
    g->Columns().Items(c.data_col)->SetWidth(30);
    g->SetDefaultRowHeight(40);
    // The recorder is made after the width and height are set, so its writes come from a paint
    // with the final layout.
    CellWriteRecorder spy;
    Paint(*g);
    const TCellWrite text = spy.Last(g->CellRect(c.data_col + 1, g->Row()), TCellWrite::Text);
    EXPECT_EQ(text.ellipsis, c.ellipsis);
    EXPECT_TRUE(text.flags & Qt::TextSingleLine);
    EXPECT_TRUE(text.flags & Qt::AlignVCenter) << "centred in a taller row";
    delete g;
  }
}

TEST_F(MyDBGridTest, TheIndicatorShowsTheStateAndTheSelectedRecords) {
  grid->SetOptions(grid->Options() | dgMultiSelect);
  Show(grid);
  // Each call paints again under a new recorder, so the glyph belongs to the state at that moment.
  // -1 means that the row shows none.
  auto indicator = [&](int data_row) {
    CellWriteRecorder spy;
    Paint(*grid);
    return spy.Last(grid->CellRect(0, data_row + 1), TCellWrite::Indicator).glyph;
  };
  EXPECT_EQ(indicator(0), diArrow);
  EXPECT_EQ(indicator(1), -1);
  Key(Qt::Key_Down, Qt::ShiftModifier);
  // Shift+Down selects both the record it leaves and the one it reaches: the first gets the dot,
  // the current one the arrow with a mark.
  EXPECT_EQ(indicator(0), diMultiDot);
  EXPECT_EQ(indicator(1), diMultiArrow);
  ASSERT_TRUE(rows.Edit());
  EXPECT_EQ(indicator(1), diEdit);
  // The edit is cancelled first, so that the insert starts from browse state with the same record
  // current.
  rows.Cancel();
  ASSERT_TRUE(rows.Insert());
  EXPECT_EQ(indicator(1), diInsert);
}

TEST_F(MyDBGridTest, NoSelectionColoursWithoutRecordsAndGreyTextWhenDisabled) {
  Show(grid);
  {
    CellWriteRecorder spy;
    Paint(*grid);
    EXPECT_EQ(spy.Last(Cell(0, 0), TCellWrite::Text).brush, grid->SelectedColor()) << "the current cell";
  }
  grid->setEnabled(false);
  {
    CellWriteRecorder spy;
    Paint(*grid);
    // Cell (1, 1) is outside the current row, so the selection's colours do not interfere.
    EXPECT_EQ(spy.Last(Cell(1, 1), TCellWrite::Text).font_color, clGrayText);
  }
  // Enabled again, so that the missing selection colour below is due to the empty table and not to
  // the disabled grid.
  grid->setEnabled(true);
  rows.EmptyTable();
  {
    CellWriteRecorder spy;
    Paint(*grid);
    for (const TCellWrite& w : spy.writes) EXPECT_NE(w.brush, grid->SelectedColor());
  }
}

// ---- the editor and its lists ----

TEST_F(MyDBGridTest, APickListIsAsHighAsItsItemsUpToItsRowsAndAnEmptyChoiceChangesNothing) {
  Show(grid);
  TMyColumn* name = grid->Columns().Items(1);
  struct Case {
    int items;
    int shown;
  };
  // Three items give a list of three rows, while twenty are cut to seven and the rest has to be
  // scrolled to.
  for (const Case& c : {Case{3, 3}, Case{20, 7}}) {
    name->PickList().clear();
    for (int i = 0; i < c.items; ++i) name->PickList() << QStringLiteral("pick %1").arg(i);
    // The first round ends with column 1 still selected. Leaving it and coming back makes the
    // editor start on the column again, with its changed list.
    grid->SetSelectedIndex(0);
    grid->SetSelectedIndex(1);
    Key(Qt::Key_F2);
    ASSERT_TRUE(Editor_Shown());
    ASSERT_EQ(Editor()->EditStyle(), esPickList);
    Key(Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(Editor()->ListVisible());
    TPopupListbox* list = Editor()->PickList();
    // The 4 pixels are added once to the rows' height, whatever their number.
    EXPECT_EQ(list->height(), c.shown * list->Item_Height() + 4) << c.items << " items";
    Key(Qt::Key_Return);  // nothing is selected
    EXPECT_FALSE(Editor()->ListVisible());
    EXPECT_EQ(rows.State(), TDataSetState::dsBrowse);
    EXPECT_EQ(grid->SelectedIndex(), 1) << "and it does not move on";
    EXPECT_EQ(rows.FieldByName(QStringLiteral("NAME"))->AsString(), "name 1");
  }
}

TEST_F(MyDBGridTest, TheEllipsisRunsOncePerClickWhenLetGoOverTheButton) {
  int clicks = 0;
  grid->OnEditButtonClick = [&](QObject*) { ++clicks; };
  Show(grid);
  grid->Columns().Items(1)->SetButtonStyle(cbsEllipsis);
  grid->SetSelectedIndex(1);
  Key(Qt::Key_F2);
  ASSERT_TRUE(Editor_Shown());
  ASSERT_EQ(Editor()->EditStyle(), esEllipsis);
  const QPoint button = Editor()->ButtonRect().center();
  QTest::mousePress(Editor(), Qt::LeftButton, Qt::NoModifier, button);
  EXPECT_EQ(clicks, 0) << "the press only tracks";
  EXPECT_TRUE(Editor()->Button_Pressed());
  QTest::mouseRelease(Editor(), Qt::LeftButton, Qt::NoModifier, button);
  // The click runs on the release, and only when that happens over the button.
  EXPECT_EQ(clicks, 1);
  // Let go away from the button: nothing.
  QTest::mousePress(Editor(), Qt::LeftButton, Qt::NoModifier, button, 600);
  QTest::mouseMove(Editor(), QPoint(2, 2));
  QTest::mouseRelease(Editor(), Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
  EXPECT_EQ(clicks, 1);
}

TEST_F(MyDBGridTest, EnterInTheLastSelectableColumnPostsAndGoesBackToTheFirstColumn) {
  Show(grid);
  // This makes column 1 the last one Enter can stop at, so the next step from there is the post
  // and the return to column 0.
  grid->Columns().Items(2)->Selectable = false;
  grid->SetSelectedIndex(1);
  Key(Qt::Key_F2);
  ASSERT_TRUE(Editor_Shown());
  // The old name is selected so that the typed one replaces it instead of being added to it.
  Editor()->selectAll();
  Type(QStringLiteral("Maria"));
  EXPECT_EQ(rows.State(), TDataSetState::dsEdit);
  Key(Qt::Key_Return);
  EXPECT_EQ(rows.State(), TDataSetState::dsBrowse);
  EXPECT_EQ(grid->SelectedIndex(), 0);
  EXPECT_EQ(N(), 1) << "the same record";
  EXPECT_EQ(rows.FieldByName(QStringLiteral("NAME"))->AsString(), "Maria");
}

TEST_F(MyDBGridTest, TheThousandSeparatorTypesTheDecimalOneInANumberColumn) {
  TMemDataSet money;
  money.AddField(QStringLiteral("PRICE"), TFieldType::ftBCD).Scale = 2;
  ASSERT_TRUE(money.Open());
  ASSERT_TRUE(money.AppendRecord({FbValue()}));
  TDataSource money_source;
  money_source.SetDataSet(&money);
  grid->SetDataSource(&money_source);
  Show(grid);
  Key(Qt::Key_F2);
  ASSERT_TRUE(Editor_Shown());
  const auto settings = Format_Settings();
  // With a comma for thousands and a point for decimals, typing "12,5" gives "12.5" in the editor.
  Type(QStringLiteral("12") + settings->ThousandSeparator + QStringLiteral("5"));
  EXPECT_EQ(Editor()->text(), QStringLiteral("12") + settings->DecimalSeparator + QStringLiteral("5"));
  // The dataset and its source are local to this test while the grid lives on in the window, so it
  // has to let go of them before they are destroyed.
  grid->SetDataSource(nullptr);
}

// Runs the grid over rooms whose KIND is shown by name: KIND 2 is looked up as K in kinds and
// gives "kind 2". Its SetUp takes the place of the base one, so the grid here belongs to
// room_source and the five records are not filled.
class LookupGridTest : public MyDBGridTest {
 protected:
  void SetUp() override {
    kinds.AddField(QStringLiteral("K"), TFieldType::ftInteger);
    kinds.AddField(QStringLiteral("KNAME"), TFieldType::ftString, 10);
    ASSERT_TRUE(kinds.Open());
    for (int k = 1; k <= 3; ++k) ASSERT_TRUE(kinds.AppendRecord({k, QStringLiteral("kind %1").arg(k)}));
    rooms.AddField(QStringLiteral("R"), TFieldType::ftInteger);
    rooms.AddField(QStringLiteral("KIND"), TFieldType::ftInteger);
    TField& lookup = rooms.AddField(QStringLiteral("KIND_NAME"), TFieldType::ftString, 10, TFieldKind::fkLookup);
    lookup.LookupDataSet = &kinds;
    lookup.LookupKeyFields = QStringLiteral("K");
    lookup.KeyFields = QStringLiteral("KIND");
    lookup.LookupResultField = QStringLiteral("KNAME");
    rooms.AddField(QStringLiteral("DAY"), TFieldType::ftDate);
    ASSERT_TRUE(rooms.Open());
    // Only the first two fields get values, so the date stays empty, which the calendar test
    // relies on.
    ASSERT_TRUE(rooms.AppendRecord({101, 2}));
    rooms.First();
    room_source.SetDataSet(&rooms);
    grid = new TMyDBGrid(&window);
    grid->SetDataSource(&room_source);
  }
  void Open_List_At(int data_col) {
    grid->SetSelectedIndex(data_col);
    Key(Qt::Key_F2);
    ASSERT_TRUE(Editor_Shown());
    // For this editor a press anywhere inside opens the list, not just one on its button.
    QTest::mousePress(Editor(), Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));  // anywhere in it
    QTest::mouseRelease(Editor(), Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    ASSERT_TRUE(Editor()->ListVisible());
  }
  // Declared before rooms and therefore destroyed after it, as the lookup field in rooms points to
  // it.
  TMemDataSet kinds;
  TMemDataSet rooms;
  TDataSource room_source;
};

TEST_F(LookupGridTest, ChoosingTheCurrentKeyMovesOnWithoutEditingAndLeftClosesTheList) {
  Show(grid);
  Open_List_At(2);
  ASSERT_EQ(Editor()->EditStyle(), esDataList);
  EXPECT_EQ(Editor()->DataList()->KeyValue().toInt(), 2) << "the list starts on the current key";
  Key(Qt::Key_Return);
  // Taking key 2 again is no change, so the dataset isn't put into edit state.
  EXPECT_EQ(rooms.State(), TDataSetState::dsBrowse);
  EXPECT_EQ(grid->SelectedIndex(), 3) << "it moved on";

  Open_List_At(2);
  Key(Qt::Key_Down);
  Key(Qt::Key_Left);
  EXPECT_FALSE(Editor()->ListVisible());
  // Down had already moved the list on from key 2, but Left closes it without taking the new
  // choice.
  EXPECT_EQ(rooms.FieldByName(QStringLiteral("KIND"))->AsInteger(), 2);
  EXPECT_EQ(rooms.State(), TDataSetState::dsBrowse);
}

TEST_F(LookupGridTest, AnEmptyDateOpensTheCalendarOnToday) {
  Show(grid);
  grid->SetSelectedIndex(3);
  Key(Qt::Key_F2);
  ASSERT_EQ(Editor()->EditStyle(), esDate);
  Key(Qt::Key_Down, Qt::AltModifier);
  ASSERT_TRUE(Editor()->ListVisible());
  EXPECT_EQ(Editor()->Calendar()->GetValue().toDate(), QDate::currentDate());
  Key(Qt::Key_Escape);
  EXPECT_FALSE(Editor()->ListVisible());
}

// ---- keys and mouse ----

TEST_F(MyDBGridTest, AnEmptyDatasetWithoutAllowKeysGetsNoRecordFromAnyKeyOrClick) {
  rows.EmptyTable();
  grid->AllowKeys = false;
  Show(grid);
  // On the boolean column a space or a click would normally switch a value, which without records
  // would need a new one.
  grid->SetSelectedIndex(2);
  struct Case {
    const char* what;
    std::function<void()> act;
  };
  const Case cases[] = {
      {"space", [] { Key(Qt::Key_Space); }},
      {"click", [this] { Click(*grid, 3, 1); }},
      {"Insert", [] { Key(Qt::Key_Insert); }},
      {"Down", [] { Key(Qt::Key_Down); }},
      {"Ctrl+Delete", [] { Key(Qt::Key_Delete, Qt::ControlModifier); }},
  };
  for (const Case& c : cases) {
    c.act();
    EXPECT_EQ(rows.State(), TDataSetState::dsBrowse) << c.what;
    EXPECT_EQ(rows.RecordCount(), 0) << c.what;
  }
  // Ctrl+Delete may not even ask for confirmation when there is nothing to delete.
  EXPECT_TRUE(dialogs.fake.messages().isEmpty());
}

TEST_F(MyDBGridTest, DownOnTheLastRecordAppendsAndUpCancelsTheUntouchedAppend) {
  Show(grid);
  rows.Last();
  Key(Qt::Key_Down);
  EXPECT_EQ(rows.State(), TDataSetState::dsInsert);
  // The new record counts before it is posted, which makes 6; cancelling it brings back 5.
  EXPECT_EQ(rows.RecordCount(), 6);
  Key(Qt::Key_Down);
  EXPECT_EQ(rows.State(), TDataSetState::dsInsert) << "nothing more while untouched";
  Key(Qt::Key_Up);
  EXPECT_EQ(rows.State(), TDataSetState::dsBrowse);
  EXPECT_EQ(rows.RecordCount(), 5);
  ASSERT_TRUE(rows.Edit());
  Key(Qt::Key_Insert);
  EXPECT_EQ(rows.State(), TDataSetState::dsEdit) << "Insert while editing does nothing";
  EXPECT_EQ(rows.RecordCount(), 5);
}

TEST_F(MyDBGridTest, BooleanCellsSwitchOnTheSecondClickOrAtOnceWithOneClickChange) {
  Show(grid);
  auto ok = [&] { return rows.FieldByName(QStringLiteral("OK"))->AsBoolean(); };
  // Without AllowBoolChange1Click: the first click only moves there.
  Click(*grid, 3, 2);
  EXPECT_EQ(N(), 2);
  EXPECT_FALSE(ok());
  EXPECT_EQ(rows.State(), TDataSetState::dsBrowse);
  // Waiting longer than the double-click interval makes the next press a second single click.
  QTest::qWait(QApplication::doubleClickInterval() + 50);
  Click(*grid, 3, 2);
  EXPECT_TRUE(ok());
  EXPECT_EQ(rows.State(), TDataSetState::dsEdit);
  rows.Cancel();

  grid->AllowBoolChange1Click = true;
  QTest::qWait(QApplication::doubleClickInterval() + 50);
  Click(*grid, 3, 4);
  EXPECT_EQ(N(), 4);
  EXPECT_TRUE(ok());
  // With the one-click option the grid posts at once, whereas the second click above left the
  // dataset in edit state.
  EXPECT_EQ(rows.State(), TDataSetState::dsBrowse) << "posted";
  Key(Qt::Key_Space);
  EXPECT_EQ(N(), 5) << "the space bar switches, posts and moves on";
  // The space bar moved on to the next record, so the switched one is reached by going back.
  rows.Prior();
  EXPECT_FALSE(ok());
}

TEST_F(MyDBGridTest, ARightReleaseOverTheTitlesIsACellClick) {
  QStringList heard;
  grid->OnCellClick = [&](TMyColumn* column, Qt::MouseButton, Qt::KeyboardModifiers) {
    heard << "cell " + (column ? column->FieldName() : QStringLiteral("-"));
  };
  grid->OnTitleClick = [&](TMyColumn* column, Qt::MouseButton, Qt::KeyboardModifiers) {
    heard << "title " + (column ? column->FieldName() : QStringLiteral("-"));
  };
  Show(grid);
  Click(*grid, 2, 0, Qt::RightButton);
  // Keeps the left click from pairing with the right one before it as a double click.
  QTest::qWait(QApplication::doubleClickInterval() + 50);
  Click(*grid, 2, 0);
  EXPECT_EQ(heard, QStringList({"cell NAME", "title NAME"}));
}

TEST_F(MyDBGridTest, ShiftArrowsSelectAndCtrlDeleteDeletesTheSelection) {
  grid->SetOptions(grid->Options() | dgMultiSelect);
  Show(grid);
  for (int i = 0; i < 3; ++i) Key(Qt::Key_Down, Qt::ShiftModifier);
  EXPECT_EQ(grid->SelectedRows().Count(), 4);
  // Going back up takes the record that is left, the fourth, out of the selection: records 1 to 3
  // stay selected.
  Key(Qt::Key_Up, Qt::ShiftModifier);
  EXPECT_EQ(grid->SelectedRows().Count(), 3);
  EXPECT_FALSE(grid->SelectedRows().CurrentRowSelected() && N() == 4) << "the last one went";
  // The answer has to be waiting before the key is sent, since the question is asked while the key
  // is handled.
  dialogs.fake.answer(mrOk);
  Key(Qt::Key_Delete, Qt::ControlModifier);
  ASSERT_EQ(dialogs.fake.messages().size(), 1);
  EXPECT_TRUE(dialogs.fake.messages()[0].startsWith("Confirm|Delete all selected records?"))
      << dialogs.fake.messages()[0].toStdString();
  EXPECT_EQ(rows.RecordCount(), 2);
  rows.First();
  // Records 1 to 3 are gone, so the first one left is the fourth, which Shift+Up had deselected.
  EXPECT_EQ(N(), 4);
}

}  // namespace
}  // namespace zento::test
