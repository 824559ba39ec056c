// The page options dialog over a print component, driven by keys and clicks.

#include "components/fr_print_grid_logic.h"
#include "components/fr_tblopt_form.h"
#include "components/report/report_paper_logic.h"
#include "testkit/fakes/fake_dialogs.h"
#include "testkit/fakes/fake_report_printers.h"
#include "testkit/widgets/qt_app_fixture.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace zento::test {
namespace {

// Operates the page options dialog with keys and clicks, then checks what reached the print
// component. Each test sets up the component, opens the dialog over it, edits and ends with
// Button1, which accepts, or Button2, which cancels. The dialog works on its own copy of the
// settings: they reach the component only on acceptance. The printer is the exception, being
// selected at once and put back on cancel. The tool bar acts on the text that has the focus, so
// the right tab and text box must be active before one of its buttons is clicked.
constexpr TPrintTextsEditable All_Editable{true, true, true, true, true, true, true};
// The first flag is for the title, the other six for the header and footer texts, which are
// therefore all reserved here.
constexpr TPrintTextsEditable Only_Title{true, false, false, false, false, false, false};

class PageOptionsTest : public testkit::QtAppTest {
 protected:
  void SetUp() override {
    printers.fake.names = {QStringLiteral("Front desk"), QStringLiteral("Office")};
    // The second printer offers three papers and no A3, which the cancel test needs to see a
    // chosen paper disappear.
    printers.fake.second_papers = {A4_Paper_Code, 11, Custom_Paper_Code};
    Select_Report_Printer(QString());
    print.Title.Text = QStringLiteral("Guests");
    print.PageHeaderLeft.Text = QStringLiteral("Hotel");
    print.PageHeaderRight.Text = QStringLiteral("[DATE]");
    print.PageFooterCenter.Text = QStringLiteral("Page [PAGE#]");
  }
  // The selection outlives the test, so it is reset while the fake printers still exist.
  void TearDown() override { Select_Report_Printer(QString()); }

  // The window has to be active, not just shown, because much of the dialog depends on which
  // widget has the focus.
  std::unique_ptr<TfrTbloptForm> Open(const TPrintTextsEditable& editable) {
    auto form = std::make_unique<TfrTbloptForm>(print, editable);
    EXPECT_TRUE(testkit::Show_Active(form.get()));
    return form;
  }
  // Selecting the old text first makes the typed keys replace it; they pass through the field's
  // own key handling, as a user's would.
  static void Retype(QLineEdit* edit, const QString& text) {
    edit->selectAll();
    QTest::keyClicks(edit, text);
  }
  static void Focus(QTextEdit* box) {
    // A box can take the focus only while its tab is the current one. Pending events are then
    // handled, so the dialog knows the focused text before the next click.
    box->setFocus();
    QApplication::processEvents();
  }

  testkit::ScopedFakeDialogs dialogs;
  testkit::ScopedFakeReportPrinters printers;
  TfrPrintGrid print;
};

TEST_F(PageOptionsTest, ReservedTextsTakeNoTypingKeepTheirTextsAndStillTakeFontAndFill) {
  auto form = Open(Only_Title);
  // The placeholder stands in the box instead of the real text, which must come through acceptance
  // unchanged.
  for (int i = ptHeaderLeft; i <= ptFooterRight; ++i) {
    EXPECT_EQ(form->Text_Box(i)->toPlainText(), "Δεσμευμένο") << i;
    EXPECT_TRUE(form->Text_Box(i)->isReadOnly()) << i;
  }
  EXPECT_EQ(form->TitleMemo->toPlainText(), "Guests");

  form->PageControl->setCurrentWidget(form->HeaderSheet);
  Focus(form->LeftHeader);
  QTest::keyClicks(form->LeftHeader, QStringLiteral("typed"));
  EXPECT_EQ(form->LeftHeader->toPlainText(), "Δεσμευμένο");
  dialogs.fake.chosen_colour = QColor(255, 255, 0);
  // The answer is set before the click, because the click itself opens the colour dialog and waits
  // for it.
  dialogs.fake.answer(1);
  QTest::mouseClick(form->FillButton, Qt::LeftButton);
  form->PageControl->setCurrentWidget(form->TabSheet1);
  // Unlike the fill, the font goes only to the text that has the focus; the left footer keeps its
  // Arial.
  Focus(form->CenterFooter);
  dialogs.fake.chosen_font = QFont(QStringLiteral("DejaVu Serif"), 14);
  dialogs.fake.answer(1);
  QTest::mouseClick(form->FontSettingButton, Qt::LeftButton);
  form->PageControl->setCurrentWidget(form->TitleSheet);
  Focus(form->TitleMemo);
  // Typing starts at the cursor, so it is moved behind "Guests" first. The date button then
  // inserts its mark at the same place, giving "Guests of [DATE]".
  form->TitleMemo->moveCursor(QTextCursor::End);
  QTest::keyClicks(form->TitleMemo, QStringLiteral(" of "));
  QTest::mouseClick(form->InsertDateButton, Qt::LeftButton);

  QTest::mouseClick(form->Button1, Qt::LeftButton);
  EXPECT_EQ(form->result(), QDialog::Accepted);
  EXPECT_EQ(print.Title.Text, "Guests of [DATE]");
  // The dialog showed the placeholder for these texts, and writing that back would have destroyed
  // them.
  EXPECT_EQ(print.PageHeaderLeft.Text, "Hotel");
  EXPECT_EQ(print.PageHeaderCenter.Text, "");
  EXPECT_EQ(print.PageHeaderRight.Text, "[DATE]");
  EXPECT_EQ(print.PageFooterCenter.Text, "Page [PAGE#]");
  for (const TfrAdvSectionParams* header : {&print.PageHeaderLeft, &print.PageHeaderCenter, &print.PageHeaderRight})
    EXPECT_EQ(header->Color, clYellow) << "the fill goes to all three header texts";
  EXPECT_EQ(print.PageFooterLeft.Color, clWhite);
  EXPECT_EQ(print.PageFooterCenter.Font.Font.family(), "DejaVu Serif");
  EXPECT_EQ(print.PageFooterCenter.Font.Font.pointSize(), 14);
  EXPECT_EQ(print.PageFooterLeft.Font.Font.family(), "Arial");
}

TEST_F(PageOptionsTest, TheToolBarShowsWhileATextHasTheFocusWithTheButtonsThatTextAllows) {
  print.Title.Align = taRightJustify;
  auto form = Open(All_Editable);
  EXPECT_FALSE(form->ToolBar1->isVisible());
  form->PageControl->setCurrentWidget(form->TitleSheet);
  QApplication::processEvents();
  EXPECT_TRUE(form->TitleMemo->hasFocus()) << "the tab focuses its text";
  EXPECT_TRUE(form->ToolBar1->isVisible());
  // The title takes an alignment but no page number; for a footer text it is the other way round,
  // as checked below.
  EXPECT_FALSE(form->InsertpageNumButton->isEnabled());
  EXPECT_TRUE(form->RightAlign->isEnabled());
  EXPECT_TRUE(form->RightAlign->isChecked());
  QTest::mouseClick(form->CenterAlign, Qt::LeftButton);

  form->PageControl->setCurrentWidget(form->TabSheet1);
  QApplication::processEvents();
  EXPECT_TRUE(form->LeftFooter->hasFocus());
  EXPECT_TRUE(form->ToolBar1->isVisible());
  EXPECT_TRUE(form->InsertpageNumButton->isEnabled());
  EXPECT_FALSE(form->CenterAlign->isEnabled());
  QTest::keyClicks(form->LeftFooter, QStringLiteral("p. "));
  // The key is swallowed, so the page number mark follows on the same line.
  QTest::keyClick(form->LeftFooter, Qt::Key_Return);
  QTest::mouseClick(form->InsertpageNumButton, Qt::LeftButton);
  EXPECT_EQ(form->LeftFooter->toPlainText(), "p. [PAGE#]") << "a footer text takes no line break";

  // Moving the focus to a control that is no text hides the tool bar again.
  form->BlackAndWhite->setFocus();
  QApplication::processEvents();
  EXPECT_FALSE(form->ToolBar1->isVisible());
  QTest::mouseClick(form->Button1, Qt::LeftButton);
  EXPECT_EQ(print.Title.Align, taCenter);
  EXPECT_EQ(print.PageFooterLeft.Text, "p. [PAGE#]");
}

TEST_F(PageOptionsTest, AutomaticOrientationStoresPortraitAndOpensAsAutomaticAgain) {
  print.AutoOrientation.Enabled = false;
  print.Orientation = poLandscape;
  {
    auto form = Open(All_Editable);
    // Each dialog lives in its own block, so the second one can show only what the first stored in
    // the component.
    EXPECT_TRUE(form->LandScapeRadio->isChecked());
    EXPECT_FALSE(form->imgPortrait->isVisible());
    form->AutoOrienRadio->click();
    // Automatic can end in either orientation, so both pictures show.
    EXPECT_TRUE(form->imgPortrait->isVisible() && form->imgLandScape->isVisible());
    QTest::mouseClick(form->Button1, Qt::LeftButton);
  }
  EXPECT_TRUE(print.AutoOrientation.Enabled);
  // Portrait replaces the landscape set before and becomes the starting point for the automatic
  // choice.
  EXPECT_EQ(print.Orientation, poPortrait);
  {
    auto form = Open(All_Editable);
    EXPECT_TRUE(form->AutoOrienRadio->isChecked());
    form->LandScapeRadio->click();
    QTest::mouseClick(form->Button1, Qt::LeftButton);
  }
  EXPECT_FALSE(print.AutoOrientation.Enabled);
  EXPECT_EQ(print.Orientation, poLandscape);
}

TEST_F(PageOptionsTest, MarginsAndACustomPaperReadWithAPointOrACommaAndShowAsTheyWereTyped) {
  print.PageMargins.Top = 7.25;
  {
    auto form = Open(All_Editable);
    EXPECT_EQ(form->TopMarginEdit->text(), "7.25");
    EXPECT_FALSE(form->PaperWidthEdit->isEnabled());
    // A comma, a point and surrounding blanks must all read as the same 12.5.
    Retype(form->LeftMarginEdit, QStringLiteral("12,5"));
    Retype(form->RightMarginEdit, QStringLiteral(" 12.5 "));
    Retype(form->BottomMarginEdit, QStringLiteral("0"));
    form->PaperType->setCurrentIndex(form->PaperType->findData(Custom_Paper_Code));
    // The choice was made from code, so its handler is called here. It enables the size fields,
    // which would ignore the keys while disabled.
    form->PaperTypeChange();
    EXPECT_TRUE(form->PaperWidthEdit->isEnabled());
    // The size is stored as ten times the number typed: 21 becomes 210 and 29,7 becomes 297. The
    // margins are stored as typed.
    Retype(form->PaperWidthEdit, QStringLiteral("21"));
    Retype(form->PaperHeightEdit, QStringLiteral("29,7"));
    QTest::mouseClick(form->Button1, Qt::LeftButton);
  }
  EXPECT_DOUBLE_EQ(print.PageMargins.Left, 12.5);
  EXPECT_DOUBLE_EQ(print.PageMargins.Right, 12.5);
  EXPECT_DOUBLE_EQ(print.PageMargins.Top, 7.25);
  EXPECT_DOUBLE_EQ(print.PageMargins.Bottom, 0);
  EXPECT_EQ(print.PageSize, Custom_Paper_Code);
  EXPECT_EQ(print.PageWidth, 210);
  EXPECT_EQ(print.PageHeight, 297);
  auto form = Open(All_Editable);
  EXPECT_EQ(form->PaperType->currentData().toInt(), Custom_Paper_Code);
  EXPECT_EQ(form->PaperWidthEdit->text(), "21");
  // Shown again as 297 / 10, with a point even though a comma was typed.
  EXPECT_EQ(form->PaperHeightEdit->text(), "29.7");
}

TEST_F(PageOptionsTest, AFieldThatIsNoNumberRefusesOkByNameAndChangesNothing) {
  struct Case {
    const char* edit;
    const char* field;
    bool custom;
  } cases[] = {
      {"LeftMarginEdit", "Αριστερά, mm", false},
      {"BottomMarginEdit", "Κάτω, mm", false},
      {"PaperWidthEdit", "Πλάτος (mm x 10)", true},
      {"PaperHeightEdit", "Υψος (mm x 10)", true},
  };
  // A known value that must survive each refusal.
  print.PageMargins.Left = 5;
  for (const Case& c : cases) {
    dialogs.fake.clear();
    auto form = Open(All_Editable);
    if (c.custom) {
      form->PaperType->setCurrentIndex(form->PaperType->findData(Custom_Paper_Code));
      // Both size fields first get good numbers, so that the field under test is the only wrong
      // one and must be the one named.
      form->PaperTypeChange();
      Retype(form->PaperWidthEdit, QStringLiteral("21"));
      Retype(form->PaperHeightEdit, QStringLiteral("29.7"));
    }
    // A valid change next to the wrong field: if anything were stored before all fields are
    // checked, it would show up in the component.
    form->BlackAndWhite->setChecked(true);
    QLineEdit* edit = form->findChild<QLineEdit*>(QString::fromLatin1(c.edit));
    Retype(edit, QStringLiteral("abc"));
    // Leaves the sheet of the wrong field, so the refusal has to bring that sheet back before it
    // can focus the field.
    form->PageControl->setCurrentWidget(form->TitleSheet);
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    EXPECT_TRUE(form->isVisible()) << c.edit;
    EXPECT_EQ(form->PageControl->currentWidget(), c.custom ? form->PaperSheet : form->MarginsSheet) << c.edit;
    EXPECT_EQ(form->focusWidget(), edit) << "the refused field has the focus: " << c.edit;
    EXPECT_EQ(dialogs.fake.messages(),
              QStringList({QStringLiteral("ΠΡΟΣΟΧΗ|Μη έγκυρος αριθμός στο πεδίο \"%1\".|48")
                               .arg(QString::fromUtf8(c.field))}));
    EXPECT_DOUBLE_EQ(print.PageMargins.Left, 5) << c.edit;
    EXPECT_EQ(print.PageSize, A4_Paper_Code) << c.edit;
    EXPECT_FALSE(print.Monochrome) << c.edit;
  }
}

TEST_F(PageOptionsTest, CancelChangesNothingAndAnswersFalseAndOkAnswersTrue) {
  print.PageSize = 8;
  // ShowPageOptions does not return until the dialog closes, so these steps are queued beforehand
  // and run in the dialog's own event loop.
  QTimer::singleShot(0, [] {
    auto* form = qobject_cast<TfrTbloptForm*>(QApplication::activeModalWidget());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), "Page options");
    EXPECT_EQ(form->CB1->currentText(), "Front desk");
    EXPECT_EQ(form->PaperType->currentText(), "A3");
    form->CB1->setCurrentIndex(1);
    // Changing the printer selects it at once and loads its papers. A3 is not among them, and the
    // choice falls to the custom paper.
    form->CB1Change();
    EXPECT_EQ(Report_Printer_Name(), "Office");
    EXPECT_EQ(form->PaperType->count(), 3) << "the office printer's papers";
    EXPECT_EQ(form->PaperType->currentData().toInt(), Custom_Paper_Code) << "it has no A3";
    form->BlackAndWhite->setChecked(true);
    form->TitleMemo->setPlainText(QStringLiteral("changed"));
    QTest::mouseClick(form->Button2, Qt::LeftButton);
  });
  EXPECT_FALSE(ShowPageOptions(print, true, true, true, true, true, true, true));
  EXPECT_EQ(print.Title.Text, "Guests");
  EXPECT_FALSE(print.Monochrome);
  // The dialog had moved to another paper on its own, and cancelling must not let that through.
  EXPECT_EQ(print.PageSize, 8);
  EXPECT_EQ(Report_Printer_Name(), "Front desk") << "the printer of before";

  QTimer::singleShot(0, [] {
    auto* form = qobject_cast<TfrTbloptForm*>(QApplication::activeModalWidget());
    ASSERT_NE(form, nullptr);
    form->CB1->setCurrentIndex(1);
    form->CB1Change();
    // Code 11 is one of the office printer's papers, so it can be found only after the list was
    // reloaded.
    form->PaperType->setCurrentIndex(form->PaperType->findData(11));
    QTest::mouseClick(form->Button1, Qt::LeftButton);
  });
  EXPECT_TRUE(ShowPageOptions(print, true, true, true, true, true, true, true));
  EXPECT_EQ(print.PageSize, 11);
  // After acceptance the newly chosen printer stays selected.
  EXPECT_EQ(Report_Printer_Name(), "Office");
}

}  // namespace
}  // namespace zento::test
