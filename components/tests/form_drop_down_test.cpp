// The pick list as the operator uses it, over a test table of Greek and Latin names in a
// copy of the template database: the typed search with the Greek keyboard map, the title
// clicks, Enter, Escape and double clicks, F2 and F3 with the caller's routines, the
// messages of an empty result and a refused character, the rows the check routine refuses
// and the COLOR rows as painted, and where the window opens in an injected work area.

#include "components/form_drop_down.h"

#include "components/color_logic.h"
#include "components/mei_blotter.h"
#include "components/panel_as_caption.h"
#include "components/rx_db_grid.h"
#include "components/rx_label.h"
#include "components/rx_speed_button.h"
#include "components/tests/db_grid_test_support.h"
#include "components/tests/drop_down_test_table.h"
#include "database/data_set_field.h"
#include "testkit/fakes/fake_dialogs.h"
#include "testkit/widgets/colour_contrast.h"
#include "testkit/widgets/qt_app_fixture.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>

#include <functional>

namespace zento {
namespace {

// Tests use the window in two ways. Shown_Form opens it without a modal loop, so a test can look
// at it step by step; Run_Modal goes through Show_Drop_Down and is for what the caller gets back:
// the result, the key and the row values in the options.
class DropDownWindowTest : public testkit::QtAppTest, public test::PickTestTable {
 protected:
  void SetUp() override { Make(); }

  // The window over the options, opened and shown active in a work area of 1000 x 700.
  std::unique_ptr<TForm_Drop_Down> Shown_Form(QRect anchor = QRect(100, 100, 200, 22)) {
    options.Anchor = anchor;
    auto form = std::make_unique<TForm_Drop_Down>(options);
    // Set before opening, so that the expected positions do not hang on the screen of the machine
    // running the test.
    form->Set_Work_Area(Work_Area);
    bool show = false;
    QString why;
    // ASSERT cannot be used in a function that returns a value, so a failed opening is recorded
    // here and the form is returned all the same.
    EXPECT_TRUE(form->Open(show, why)) << why.toStdString();
    form->Set_Title(options.Title);
    EXPECT_TRUE(testkit::Show_Active(form.get()));
    // The key helpers send their events to the grid, so it takes the focus from whatever the
    // window gave it to.
    form->RxDBGrid1->setFocus();
    return form;
  }
  // Show_Drop_Down with `steps` run on its window once it is shown (window_shown).
  bool Run_Modal(const std::function<void(TForm_Drop_Down&)>& steps) {
    window_shown = false;
    // Queued before the call because Show_Drop_Down does not return until its window closes; the
    // timer fires inside that modal loop. The steps therefore have to close the window themselves,
    // by picking or by Escape, or the test hangs.
    QTimer::singleShot(0, [&] {
      auto* form = dynamic_cast<TForm_Drop_Down*>(QApplication::activeModalWidget());
      // No window came up, as with an empty list that is not editable. window_shown stays false
      // and the steps are skipped.
      if (!form) return;
      window_shown = true;
      QApplication::setActiveWindow(form);
      EXPECT_TRUE(QTest::qWaitForWindowActive(form));
      steps(*form);
    });
    const bool picked = Show_Drop_Down(options);
    // The lambda holds `steps` by reference, so it has to run before this function returns; left
    // in the queue it would fire later on a dead reference.
    QApplication::processEvents();  // without a window the timer goes now
    return picked;
  }

  static void Key(TForm_Drop_Down& form, int key) {
    QTest::keyClick(form.RxDBGrid1, static_cast<Qt::Key>(key));
  }
  static void Type(TForm_Drop_Down& form, const char* text) { QTest::keyClicks(form.RxDBGrid1, QString::fromUtf8(text)); }
  static int Current_AA(TForm_Drop_Down& form) {
    return form.Logic().Q().FieldByName(QStringLiteral("AA"))->AsInteger();
  }
  // The grid column of a field's column.
  static int Col_Of(TForm_Drop_Down& form, const char* field) {
    // Columns count from 0, while the grid's own column numbers also count the indicator column
    // when there is one, hence the offset. A field without a column gives -1.
    TMyDBGridColumns& columns = form.RxDBGrid1->Columns();
    for (int i = 0; i < columns.Count(); ++i)
      if (columns.Items(i)->FieldName() == QLatin1String(field)) return i + form.RxDBGrid1->Indicator_Offset();
    return -1;
  }
  static void Click_Title(TForm_Drop_Down& form, const char* field) {
    TRxDBGrid& grid = *form.RxDBGrid1;
    // Grid row 0 is the title row, so records start at row 1.
    const QPoint at = grid.CellRect(Col_Of(form, field), 0).center();
    // The delay before the press outlasts the double click interval. Without it two clicks on one
    // title in a row could be taken for a double click and the second sort would not be tested.
    QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, at, QApplication::doubleClickInterval() + 10);
    QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, at);
  }
  // The first press selects the row (long enough after any earlier one), the second is
  // the double click.
  static void Double_Click(TForm_Drop_Down& form, int row) {
    TRxDBGrid& grid = *form.RxDBGrid1;
    const QPoint at = grid.CellRect(Col_Of(form, "ONOMA"), row).center();
    QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, at, QApplication::doubleClickInterval() + 10);
    QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, at);
  }

  const QRect Work_Area{0, 0, 1000, 700};
  // Run_Modal returns false both for a cancelled window and for one that did not open; this flag
  // tells the two apart.
  bool window_shown = false;
  // Stands in for the message boxes and the beep while the fixture lives: a real message box would
  // wait for an operator. The tests read the recorded messages and beeps from it.
  testkit::ScopedFakeDialogs dialogs;
};

TEST_F(DropDownWindowTest, TypedLettersFindGreekNamesThroughTheKeyboardMapAndOtherMovesClearThem) {
  auto form = Shown_Form();
  const struct {
    int key;
    const char* typed;
    int aa;
  } steps[] = {
      {Qt::Key_A, "A", 3},          // Anderson
      {Qt::Key_B, "AB", 6},         // no Latin "AB": the Greek keys αβ, Αβέρωφ
      {Qt::Key_Backspace, "A", 6},  // the row stays
      {Qt::Key_Down, "", 2},        // moved by the grid: the search starts afresh
  };
  // One window runs through all the steps, so the expected row depends on the ones before.
  // Backspace shortens the text to "A" but does not go back to Anderson; Down then leaves Αβέρωφ
  // for the next name, Αβραμίδης, and empties the label.
  for (const auto& step : steps) {
    Key(*form, step.key);
    EXPECT_EQ(form->Label1->text(), QString::fromUtf8(step.typed)) << step.typed;
    EXPECT_EQ(Current_AA(*form), step.aa) << step.typed;
  }
  EXPECT_EQ(form->Logic().Q().SelectSQL, form->Logic().Query_Text()) << "typing never reaches the SQL";
}

TEST_F(DropDownWindowTest, TheSortedTitleClickedTwiceSortsDescendingThenAscendingKeepingThePresetRow) {
  options.Key_Value = 4;  // Αγγέλου
  auto form = Shown_Form();
  // Here the window itself has gone to the preset key; the test makes no lookup.
  ASSERT_EQ(Current_AA(*form), 4);
  EXPECT_EQ(form->Logic().Search_Field()->FieldName(), QStringLiteral("ONOMA"));
  // The colours of the sorted title are worked out from this one, and an unsorted title is painted
  // in it unchanged.
  const TColor fixed = form->RxDBGrid1->FixedColor();
  const struct {
    const char* click;  // none: as opened
    const char* order;
    int name_glyph;  // the sort marker's glyph on the name title, -1 for none
    TColor name_brush;
    const char* first_name;
  } steps[] = {
      {nullptr, "ONOMA", smUp + 6, Drop_Down_Sorted_Title_Color(fixed), "Anderson"},
      {"ONOMA", "ONOMA DESC", smDown + 6, Drop_Down_Sorted_Title_Color(fixed), "Παπαδόπουλος"},
      {"ONOMA", "ONOMA", smUp + 6, Drop_Down_Sorted_Title_Color(fixed), "Anderson"},
      {"HMERA", "HMERA", -1, fixed, "Anderson"},  // the 1st of March
  };
  for (const auto& step : steps) {
    if (step.click) Click_Title(*form, step.click);
    EXPECT_EQ(form->Logic().Order(), QString::fromUtf8(step.order));
    EXPECT_EQ(Current_AA(*form), 4) << step.order;
    // The recorder has to exist before the grab, which paints the grid at once and so produces the
    // cell writes. A new one for each step keeps the writes of earlier orders out.
    test::CellWriteRecorder spy;
    form->RxDBGrid1->viewport()->grab();
    const TCellWrite title = spy.Last(form->RxDBGrid1->CellRect(Col_Of(*form, "ONOMA"), 0), TCellWrite::Title);
    EXPECT_EQ(title.text, QString::fromUtf8("Όνομα"));
    EXPECT_EQ(title.glyph, step.name_glyph) << step.order;
    EXPECT_EQ(title.brush, step.name_brush) << step.order;
    if (step.name_glyph >= 0) {
      EXPECT_EQ(title.font_color, Drop_Down_Sorted_Title_Font_Color(fixed));
    }
    // The top data row shows the first record while the grid is not scrolled, so the sort order
    // can be checked without moving the current row away from 4.
    const TCellWrite first = spy.Last(form->RxDBGrid1->CellRect(Col_Of(*form, "ONOMA"), 1), TCellWrite::Text);
    EXPECT_EQ(first.text, QString::fromUtf8(step.first_name)) << step.order;
  }
  EXPECT_EQ(form->Logic().Search_Field()->FieldName(), QStringLiteral("HMERA"));
}

// Every title reads clearly on its title cell, the sorted one and the others.
TEST_F(DropDownWindowTest, EveryTitleReadsClearlyOnItsCell) {
  auto form = Shown_Form();
  test::CellWriteRecorder spy;
  form->RxDBGrid1->viewport()->grab();
  for (const char* field : {"ONOMA", "HMERA"}) {
    SCOPED_TRACE(field);
    const TCellWrite title = spy.Last(form->RxDBGrid1->CellRect(Col_Of(*form, field), 0), TCellWrite::Title);
    // Without a recorded title the colours below would say nothing about what is on the screen, so
    // the test stops here.
    ASSERT_FALSE(title.text.isEmpty());
    // 4.5 to 1 is the WCAG AA minimum for normal text. The list opens sorted by ONOMA, so the loop
    // covers one sorted and one plain title.
    EXPECT_GE(testkit::Contrast_Ratio(To_QColor(title.font_color), To_QColor(title.brush)), 4.5);
  }
}

TEST_F(DropDownWindowTest, EnterAndADoubleClickPickTheRowEscapeAndTheTitleRowDoNot) {
  const struct {
    const char* name;
    std::function<void(TForm_Drop_Down&)> steps;
    bool picked;
    // The key expected in the options afterwards. A cancelled window must leave the preset 2; the
    // double click takes the top row by name, Anderson, with key 3.
    int key;
  } cases[] = {
      {"Enter", [](TForm_Drop_Down& form) { Key(form, Qt::Key_Return); }, true, 2},
      {"double click", [](TForm_Drop_Down& form) { Double_Click(form, 1); }, true, 3},  // the first row
      {"Escape", [](TForm_Drop_Down& form) { Key(form, Qt::Key_Escape); }, false, 2},
      {"title row",
       [](TForm_Drop_Down& form) {
         Double_Click(form, 0);
         EXPECT_TRUE(form.isVisible());
         Key(form, Qt::Key_Escape);
       },
       false, 2},
  };
  for (const auto& c : cases) {
    // Set again for each case because a pick writes the key and the row values into these options,
    // and the next case would start from them.
    options.Key_Value = 2;  // Αβραμίδης
    options.Row_Values.clear();
    EXPECT_EQ(Run_Modal(c.steps), c.picked) << c.name;
    EXPECT_EQ(options.Key_Value.toInt(), c.key) << c.name;
    // Three values for the three columns of the select, or none at all when nothing was picked.
    EXPECT_EQ(options.Row_Values.size(), c.picked ? 3 : 0) << c.name;
  }
  EXPECT_EQ(options.Row_Values.size(), 0);
  EXPECT_TRUE(dialogs.fake.messages().isEmpty());
}

TEST_F(DropDownWindowTest, AnEmptyResultOpensOnlyWhenEditableAndF3AddsTheFirstRow) {
  options.Select_SQL = QStringLiteral("select AA, ONOMA, HMERA from PICK_TEST where AA > 100");
  options.Title = QString::fromUtf8("Επισκέπτες");
  EXPECT_FALSE(Run_Modal([](TForm_Drop_Down&) {}));
  EXPECT_FALSE(window_shown);
  // The fake joins the caption, the text and a number with bars, so one string checks the whole
  // message.
  EXPECT_EQ(dialogs.fake.messages(),
            QStringList({QString::fromUtf8("ΠΡΟΣΟΧΗ|\"Επισκέπτες\"\r** Δεν υπάρχουν εγγραφές. **|64")}));

  QStringList added;
  options.Editable = true;
  options.Table_Name = QStringLiteral("PICK_TEST");
  // Three different words, so that arguments passed on in the wrong order would show up in
  // `added`.
  options.User_Data = QStringLiteral("user");
  options.Extra_Text = QStringLiteral("extra");
  options.Default_Text = QStringLiteral("default");
  // The routine inserts the row itself and hands its key back through new_key, which the reopened
  // list uses to find it. The key has to be above 100, or the select's own condition would leave
  // the new row out.
  options.Add_Routine = [&](QWidget* grid, const QRect&, const QString& user_data, QVariant& new_key,
                            const QString& extra, const QString& default_text) {
    added << QStringList{grid->objectName(), user_data, extra, default_text}.join(QLatin1Char(' '));
    test::Insert_Pick_Row(attachment, {101, "Ξένος", 8, -1});
    new_key = 101;
    return true;
  };
  const bool picked = Run_Modal([](TForm_Drop_Down& form) {
    EXPECT_FALSE(form.SaveBtn->isEnabled()) << "nothing to pick yet";
    EXPECT_TRUE(form.AppendBtn->isVisible());
    Key(form, Qt::Key_F3);
    // After F3 the list has been read again and stands on the added row, so the Enter that follows
    // picks 101.
    EXPECT_EQ(Current_AA(form), 101);
    Key(form, Qt::Key_Return);
  });
  EXPECT_TRUE(window_shown);
  EXPECT_TRUE(picked);
  EXPECT_EQ(added, QStringList({"RxDBGrid1 user extra default"}));
  EXPECT_EQ(options.Key_Value.toInt(), 101);
  EXPECT_EQ(options.Row_Values.value(1).toString(), QString::fromUtf8("Ξένος"));
  // Still the one message from the first run: the editable list opened empty without a warning.
  EXPECT_EQ(dialogs.fake.messages().size(), 1);
}

TEST_F(DropDownWindowTest, InBrowseModeEnterAndADoubleClickEditAndThereIsNoOkButton) {
  QStringList edited;
  options.Editable = true;
  options.Table_Name = QStringLiteral("PICK_TEST");
  options.Extra_Text = QStringLiteral("extra");
  options.Edit_Routine = [&](QWidget* grid, const QRect& cell, const QVariant& key, const QString& extra,
                             const QString& field) {
    edited << QStringList{grid->objectName(), key.toString(), extra, field}.join(QLatin1Char(' '));
    // The rectangle handed to the routine is that of the grid's current cell at the time of the
    // call.
    EXPECT_EQ(cell, static_cast<TRxDBGrid*>(grid)->CellRect(static_cast<TRxDBGrid*>(grid)->Col(),
                                                             static_cast<TRxDBGrid*>(grid)->Row()));
    test::Run_Sql(attachment, QStringLiteral("update PICK_TEST set ONOMA = ? where AA = ?"),
                  {QString::fromUtf8("Άλφα"), key.toInt()});
    return true;
  };
  auto picking = Shown_Form();
  // Both windows share the options. The first one was opened before this change and keeps its Ok
  // button and its Cancel caption, so the two modes can be compared side by side.
  options.Pick_Mode = 0;
  options.Key_Value = 7;  // Zimmer
  auto browsing = Shown_Form();
  EXPECT_TRUE(picking->SaveBtn->isVisible());
  EXPECT_FALSE(browsing->SaveBtn->isVisible());
  EXPECT_EQ(browsing->CloseBtn->Caption(), QString::fromUtf8("[Esc] Κλείσιμο"));
  EXPECT_EQ(picking->CloseBtn->Caption(), QString::fromUtf8("[Esc] Ακυρο"));
  // The browse caption needs a wider button. It grows by 12 to the left, since the right edges
  // must agree.
  EXPECT_EQ(browsing->CloseBtn->width(), picking->CloseBtn->width() + 12);
  EXPECT_EQ(browsing->CloseBtn->geometry().right(), picking->CloseBtn->geometry().right());

  Key(*browsing, Qt::Key_Return);
  // The routine received the key of the current row, 7, and the name of the current column. Enter
  // has not closed the window, as it would when picking.
  ASSERT_EQ(edited, QStringList({"RxDBGrid1 7 extra ONOMA"}));
  EXPECT_TRUE(browsing->isVisible());
  // Reopened: the renamed row kept by its AA, now first by its name.
  EXPECT_EQ(Current_AA(*browsing), 7);
  EXPECT_EQ(browsing->Logic().Q().FieldByName(QStringLiteral("ONOMA"))->AsString(), QString::fromUtf8("Άλφα"));
  // This edits whichever record is in the top row, so only the number of calls is checked.
  Double_Click(*browsing, 1);
  EXPECT_EQ(edited.size(), 2);
}

TEST_F(DropDownWindowTest, ARefusedCharacterNamesTheFieldAndWithoutASearchFieldTheKeyBeeps) {
  const struct {
    const char* first_order;
    QList<int> widths;
    const char* keys;
    const char* message;  // none: no message
    int beeps;
    const char* typed;
  } cases[] = {
      {"AA", {5, 30, 10}, "x3", "|Ο χαρακτήρας \"x\" δεν είναι αποδεκτός για το πεδίο Α/Α|64", 0, "3"},
      {"ONOMA DESC", {0, 0, 0}, "a", nullptr, 1, ""},
  };
  // In the first case x is refused with a message and left out, and the 3 typed after it is still
  // accepted. In the second, widths of zero leave no column to search in: the key gives one beep,
  // no message and no typed text.
  for (const auto& c : cases) {
    options.First_Order = QString::fromUtf8(c.first_order);
    options.Display_Widths = c.widths;
    dialogs.fake.clear();
    // The count of beeps is reset along with the messages, so that a case is judged by its own
    // keys alone.
    dialogs.fake.beeps = 0;
    auto form = Shown_Form();
    Type(*form, c.keys);
    const QStringList messages = c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList{};
    EXPECT_EQ(dialogs.fake.messages(), messages) << c.first_order;
    EXPECT_EQ(dialogs.fake.beeps, c.beeps) << c.first_order;
    EXPECT_EQ(form->Label1->text(), QString::fromUtf8(c.typed)) << c.first_order;
  }
}

TEST_F(DropDownWindowTest, RowsTheCheckRoutineRefusesAreRedAndCannotBeEditedAndColorPaintsRows) {
  options.Select_SQL = QStringLiteral("select AA, ONOMA, COLOR from PICK_TEST");
  options.Display_Widths = QList<int>{0, 30, 0};
  options.First_Order = QStringLiteral("AA");
  options.Editable = true;
  options.Table_Name = QStringLiteral("PICK_TEST");
  int edits = 0;
  options.Edit_Routine = [&](QWidget*, const QRect&, const QVariant&, const QString&, const QString&) {
    ++edits;
    return false;
  };
  // Even keys pass. The rows checked below cover the four combinations: 2 has a colour and passes,
  // 3 has none and is refused, 5 has a colour and is refused, 6 has none and passes.
  options.Row_Check = [](TDataSet& q) { return q.FieldByName(QStringLiteral("AA"))->AsInteger() % 2 == 0; };
  auto form = Shown_Form();
  ASSERT_EQ(Current_AA(*form), 1);
  test::CellWriteRecorder spy;
  form->RxDBGrid1->viewport()->grab();
  const struct {
    int row;  // AA = row; row 1 is the current one
    TColor brush;
    bool red;
  } rows[] = {
      {2, 0x00FFFF, false},
      {3, clWindow, true},
      {5, 0x00FF00, true},
      {6, clWindow, false},
  };
  for (const auto& row : rows) {
    const TCellWrite cell = spy.Last(form->RxDBGrid1->CellRect(Col_Of(*form, "ONOMA"), row.row), TCellWrite::Text);
    // clWindow is a system colour constant and not an RGB value, so both sides are converted
    // before they are compared.
    EXPECT_EQ(Color_To_Rgb(cell.brush), Color_To_Rgb(row.brush)) << row.row;
    // The refusal shows in the font and the COLOR value in the background, so a row can carry
    // both, as row 5 does.
    EXPECT_EQ(cell.font_color == clRed, row.red) << row.row;
  }
  EXPECT_FALSE(form->EditBtn->isEnabled());
  // The key has to respect the check just as the button does: on row 1, an odd key, F2 must not
  // reach the routine. One row down, on key 2, it does.
  Key(*form, Qt::Key_F2);
  EXPECT_EQ(edits, 0);
  Key(*form, Qt::Key_Down);
  EXPECT_TRUE(form->EditBtn->isEnabled());
  Key(*form, Qt::Key_F2);
  EXPECT_EQ(edits, 1);
}

TEST_F(DropDownWindowTest, AListTooLongForTheSpaceBelowItsAnchorOpensUpwards) {
  // Forty more rows with keys 10 to 49. "AA > 0" then gives 47 rows, too many for the window,
  // while "AA < 8" keeps the original seven.
  for (int aa = 10; aa < 50; ++aa) test::Insert_Pick_Row(attachment, {aa, "Όνομα", 1, -1});
  const struct {
    const char* name;
    const char* where;
    QRect anchor;
    int placement;
    bool upwards;
  } cases[] = {
      {"short list at the bottom", "AA < 8", QRect(100, 640, 200, 22), 0, true},
      {"long list at the bottom", "AA > 0", QRect(100, 640, 200, 22), 0, true},
      {"short list at the top", "AA < 8", QRect(100, 40, 200, 22), 0, false},
      {"long list at the top", "AA > 0", QRect(100, 40, 200, 22), 0, false},
      {"under the right edge", "AA < 8", QRect(500, 40, 400, 22), 1, false},
  };
  for (const auto& c : cases) {
    options.Select_SQL = QStringLiteral("select AA, ONOMA, HMERA from PICK_TEST where ") + QLatin1String(c.where);
    options.Placement = c.placement;
    auto form = Shown_Form(c.anchor);
    const QRect at = form->geometry();
    // Added up by hand because QRect::bottom() is one less than y plus height. At the bottom the
    // anchor ends at 640 + 22 = 662, which leaves 38 of the 700 pixels below it.
    const int anchor_bottom = c.anchor.y() + c.anchor.height();
    // Upwards the window's lower edge touches the anchor's top; downwards its top touches the
    // anchor's lower edge.
    EXPECT_EQ(c.upwards ? at.y() + at.height() : at.y(), c.upwards ? c.anchor.y() : anchor_bottom) << c.name;
    EXPECT_GE(at.y(), Work_Area.y()) << c.name;
    EXPECT_LE(at.y() + at.height(), Work_Area.height()) << c.name;
    // Placement 0 compares left edges and 1 right edges; in the last case both have to end at 500
    // + 400 = 900.
    const int edge = c.placement == 0 ? at.x() : at.x() + at.width();
    EXPECT_EQ(edge, c.placement == 0 ? c.anchor.x() : c.anchor.x() + c.anchor.width()) << c.name;
    // Whole rows: the title row and every fetched row, or as many as the space holds.
    TRxDBGrid& grid = *form->RxDBGrid1;
    const int rows = form->Logic().Q().RecordCount();
    const int shown = grid.VisibleRowCount();
    // The seven rows of a short list must be visible in full, and the 47 of a long one must not
    // be.
    EXPECT_EQ(shown == rows, rows <= 7) << c.name << ": " << shown << " of " << rows;
    EXPECT_GT(shown, 0) << c.name;
  }
}

TEST_F(DropDownWindowTest, ATitleAndDisplayLabelsAreShownOnlyWhenGiven) {
  const struct {
    std::optional<QString> title;
    bool labels;
  } cases[] = {
      {QString::fromUtf8("Χειριστές"), true},
      {std::nullopt, false},
  };
  for (const auto& c : cases) {
    options.Title = c.title;
    // The labels are not put back, so the case without them has to stay last.
    if (!c.labels) options.Display_Labels.reset();
    auto form = Shown_Form();
    EXPECT_EQ(form->meiBlotter2->isVisible(), c.title.has_value());
    if (c.title) {
      EXPECT_EQ(form->RxLabel1->Caption(), *c.title);
    }
    // Without labels the grid has no title row and no title buttons, so there is nothing to click
    // for a sort.
    EXPECT_EQ(static_cast<bool>(form->RxDBGrid1->Options() & dgTitles), c.labels);
    EXPECT_EQ(form->RxDBGrid1->TitleButtons(), c.labels);
    // The height of this panel must not depend on whether a title was given.
    EXPECT_EQ(form->PanelAsCaption1->height(), 32);
  }
}

}  // namespace
}  // namespace zento
