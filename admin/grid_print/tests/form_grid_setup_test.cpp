// The grid setup window over a real grid and a memory data set: the column list (a marked
// field locked ticked), the title editors, applying, saving and resetting the layout
// file, the field name on a right click, the restricted window, the exports opened with
// the desktop's program, the edit-state refusal, and the colour glyphs.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDesktopServices>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "admin/grid_print/general_print_module.h"
#include "admin/grid_setup/form_grid_setup.h"
#include "admin/grid_setup/grid_setup_logic.h"
#include "components/data_source_logic.h"
#include "components/language_change.h"
#include "components/lb_speed_button.h"
#include "components/rx_check_list_box.h"
#include "components/rx_db_grid.h"
#include "components/rx_db_grid_hooks.h"
#include "database/data_set_field.h"
#include "database/mem_data_set.h"
#include "testkit/fakes/fake_dialogs.h"
#include "testkit/widgets/qt_app_fixture.h"

namespace zento {
namespace {

// Catches what the window opens with the desktop's program.
class Opened : public QObject {
  Q_OBJECT
 public:
  // Qt calls the handler by its slot name, so the slot must stay named "open" and the class needs
  // Q_OBJECT, with the moc file included at the end.
  Opened() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
  // Without this, Qt would keep a handler pointing at a destroyed object for the tests that
  // follow.
  ~Opened() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
  QStringList files;
 public slots:
  void open(const QUrl& url) { files << url.toLocalFile(); }
};

// Builds one grid of three columns (AA, NAME, ROOM) over three records, and opens the setup window
// on demand. The layout files go to a temporary folder, and the fake dialogs supply answers and
// record the messages shown.
class FormGridSetupTest : public testkit::QtAppTest {
 protected:
  void SetUp() override {
    Start_General_Print_Module(dir.path());
    // The tag of 1 is what marks this field; the first test expects its entry to be locked.
    rows.AddField(QStringLiteral("AA"), TFieldType::ftInteger).Tag = 1;
    rows.AddField(QStringLiteral("NAME"), TFieldType::ftString, 30).DisplayLabel = QStringLiteral("Name");
    rows.AddField(QStringLiteral("ROOM"), TFieldType::ftString, 10);
    ASSERT_TRUE(rows.Open());
    // Record 1 is (1, "guest 1", "101"). Appending leaves the last record current, hence the First
    // call afterwards.
    for (int n = 1; n <= 3; ++n) ASSERT_TRUE(rows.AppendRecord({n, QStringLiteral("guest %1").arg(n), QStringLiteral("10%1").arg(n)}));
    rows.First();
    source.SetDataSet(&rows);
    grid = new TRxDBGrid(&form);
    // The object name is part of the layout file's name, see Layout_File.
    grid->setObjectName(QStringLiteral("Grid1"));
    grid->SetDataSource(&source);
    // Makes one column per field in field order, so the tests can address NAME as column 1 and
    // ROOM as column 2.
    grid->Columns().RebuildColumns();
  }
  // The window goes first, while the grid it points to and the print module still exist; the hooks
  // are reset so that they don't carry over into the next test.
  void TearDown() override {
    setup.reset();
    End_General_Print_Module();
    Reset_DBGrid_Hooks();
  }
  // A second call replaces the window and destroys the earlier one, so a reference from the first
  // call must not be used after it.
  TForm_Grid_Setup& Open() {
    setup = std::make_unique<TForm_Grid_Setup>();
    setup->Grid = grid;
    // The grid is assigned before this, so the window already has it when its show handling runs.
    setup->show();
    QApplication::processEvents();
    return *setup;
  }
  // Form class name plus grid name: the form is a plain QDialog and the grid is "Grid1".
  QString Layout_File() const { return Layouts_Folder + QStringLiteral("/QDialogGrid1.bxm"); }

  // Members are destroyed in reverse order: the form takes its child grid with it before the
  // source and the rows go, and the folder is removed last.
  QTemporaryDir dir;
  TMemDataSet rows;
  TDataSource source;
  QDialog form;
  TRxDBGrid* grid = nullptr;
  std::unique_ptr<TForm_Grid_Setup> setup;
  testkit::ScopedFakeDialogs dialogs;
};

// Column 0 is locked and stays ticked when Space is pressed, while column 2 can be unticked.
TEST_F(FormGridSetupTest, TheListLocksAMarkedFieldTicked) {
  TForm_Grid_Setup& window = Open();
  ASSERT_EQ(window.Col_List->count(), 3);
  EXPECT_EQ(window.Col_List->item(1)->text(), "Name");
  EXPECT_FALSE(window.Col_List->ItemEnabled(0));
  EXPECT_TRUE(window.Col_List->ItemEnabled(1));
  window.Col_List->setFocus();
  window.Col_List->setCurrentRow(0);
  QTest::keyClick(window.Col_List, Qt::Key_Space);
  EXPECT_TRUE(window.Col_List->Checked(0));
  window.Col_List->setCurrentRow(2);
  QTest::keyClick(window.Col_List, Qt::Key_Space);
  EXPECT_FALSE(window.Col_List->Checked(2));
  // Nothing reaches the grid before the list is applied.
  EXPECT_TRUE(grid->Columns().Items(2)->Visible());
  // This button applies the list to the grid but neither closes the window nor writes the layout
  // file, as the last three checks show.
  window.LbSpeedButton6->Click();
  EXPECT_FALSE(grid->Columns().Items(2)->Visible());
  EXPECT_TRUE(window.isVisible());
  EXPECT_FALSE(QFile::exists(Layout_File()));
}

// The editor depends on the title: while it equals the field's label, F2 opens the plain edit;
// once it differs, it opens a combo offering the present title and the label.
TEST_F(FormGridSetupTest, F2EditsTheTitleThenOffersTheFieldLabelBack) {
  TForm_Grid_Setup& window = Open();
  window.Col_List->setFocus();
  window.Col_List->setCurrentRow(1);
  QTest::keyClick(window.Col_List, Qt::Key_F2);
  ASSERT_TRUE(window.Edit1->isVisible());
  EXPECT_EQ(window.Edit1->text(), "Name");
  EXPECT_EQ(window.Help_Label->text(), QString::fromUtf8(Grid_Setup_Editing_Help_Text));
  window.Edit1->setText(QStringLiteral("Όνομα"));
  QTest::keyClick(window.Edit1, Qt::Key_Return);
  EXPECT_FALSE(window.Edit1->isVisible());
  EXPECT_EQ(window.Col_List->item(1)->text(), "Όνομα");
  EXPECT_EQ(window.Help_Label->text(), QString::fromUtf8(Grid_Setup_Help_Text));
  // The new title is applied to the grid before F2 is pressed again.
  window.LbSpeedButton6->Click();
  EXPECT_EQ(grid->Columns().Items(1)->Title().Caption(), "Όνομα");
  QTest::keyClick(window.Col_List, Qt::Key_F2);
  ASSERT_TRUE(window.Combo1->isVisible());
  ASSERT_EQ(window.Combo1->count(), 2);
  EXPECT_EQ(window.Combo1->itemText(0), "Όνομα");
  EXPECT_EQ(window.Combo1->itemText(1), "Name");
  // Esc leaves the entry as it was.
  window.Combo1->setEditText(QStringLiteral("other"));
  QTest::keyClick(window.Combo1, Qt::Key_Escape);
  EXPECT_FALSE(window.Combo1->isVisible());
  EXPECT_EQ(window.Col_List->item(1)->text(), "Όνομα");
  // Esc must end only the editing; pressed outside an editor it closes the window, as the
  // restricted window's test shows.
  EXPECT_TRUE(window.isVisible());
}

// Saving hides column 2, writes the file and closes with Accepted. Resetting asks first: No keeps
// the file and Yes deletes it.
TEST_F(FormGridSetupTest, SaveWritesTheLayoutFileAndResetDeletesItLeavingTheGrid) {
  TForm_Grid_Setup& window = Open();
  window.Col_List->SetChecked(2, false);
  window.LbSpeedButton2->Click();
  EXPECT_TRUE(QFile::exists(Layout_File()));
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(window.result(), QDialog::Accepted);

  TForm_Grid_Setup& again = Open();
  // An answer has to be set before the click, since the question is asked during it.
  dialogs.fake.answer(7);  // No
  again.LbSpeedButton3->Click();
  EXPECT_TRUE(QFile::exists(Layout_File()));
  dialogs.fake.answer(6);  // Yes
  again.LbSpeedButton3->Click();
  EXPECT_FALSE(QFile::exists(Layout_File()));
  // Deleting the file does not undo the layout in the open grid: the column hidden by the save
  // stays hidden.
  EXPECT_FALSE(grid->Columns().Items(2)->Visible());
  const QStringList asked = dialogs.fake.messages();
  ASSERT_FALSE(asked.isEmpty());
  EXPECT_TRUE(asked.back().contains(QString::fromUtf8(Grid_Setup_Reset_Question)));
  EXPECT_TRUE(asked.back().endsWith(QStringLiteral("|36")));
}

TEST_F(FormGridSetupTest, ARightClickShowsTheFieldName) {
  TForm_Grid_Setup& window = Open();
  window.Col_List->setCurrentRow(2);
  const QRect entry = window.Col_List->visualItemRect(window.Col_List->item(2));
  // visualItemRect gives viewport coordinates, so the click goes to the viewport rather than to
  // the list itself.
  QTest::mouseClick(window.Col_List->viewport(), Qt::RightButton, {}, entry.center());
  const QStringList shown = dialogs.fake.messages();
  ASSERT_FALSE(shown.isEmpty());
  // The bars on both sides make sure that the field name stands alone as one part of the recorded
  // message.
  EXPECT_TRUE(shown.back().contains(QStringLiteral("|ROOM|")));
}

TEST_F(FormGridSetupTest, ARestrictedWindowKeepsCloseExportsAndPrint) {
  // Set before the window opens, because the restricted state is expected right from its first
  // showing.
  grid->AllowLayOutChange = false;
  TForm_Grid_Setup& window = Open();
  EXPECT_EQ(window.LbSpeedButton1->Caption(), "Κλείσιμο");
  EXPECT_FALSE(window.LbSpeedButton2->isEnabled());
  EXPECT_FALSE(window.LbSpeedButton6->isEnabled());
  EXPECT_FALSE(window.LbSpeedButton3->isVisible());
  EXPECT_FALSE(window.Col_List->isEnabled());
  EXPECT_FALSE(window.TitleFontBtn->isEnabled());
  EXPECT_FALSE(window.Cell_Align_Right_Btn->isEnabled());
  EXPECT_EQ(window.Help_Label->text(), "Οι στήλες δεν αλλάζουν");
  // The object name is added to a failure so that it tells which button was disabled.
  for (TLbSpeedButton* kept : {window.LbSpeedButton1, window.LbSpeedButton4, window.LbSpeedButton5, window.LbSpeedButton7,
                               window.LbSpeedButton8, window.LbSpeedButton9, window.Export_xml_btn, window.ExportPDF_Btn})
    EXPECT_TRUE(kept->isEnabled()) << kept->objectName().toStdString();
  QTest::keyClick(&window, Qt::Key_Escape);
  EXPECT_FALSE(window.isVisible());
}

TEST_F(FormGridSetupTest, ExportsOpenTheFileAndAnEditedRowRefusesThem) {
  // Must exist before the first export, otherwise the files would go to the real desktop program.
  Opened opened;
  TForm_Grid_Setup& window = Open();
  // Given without an extension, and the opened file is expected as rows.html; the second name
  // already ends in .xml and is expected unchanged.
  dialogs.fake.answer(dir.filePath(QStringLiteral("rows")));
  window.LbSpeedButton9->Click();
  dialogs.fake.answer(dir.filePath(QStringLiteral("rows.xml")));
  window.Export_xml_btn->Click();
  EXPECT_EQ(opened.files, QStringList({dir.filePath(QStringLiteral("rows.html")), dir.filePath(QStringLiteral("rows.xml"))}));
  EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("rows.html"))));

  // With the data set in edit state, both clicks below must be refused before a file name is asked
  // for, so the dialog count may not grow.
  ASSERT_TRUE(rows.Edit());
  const int dialogs_before = dialogs.fake.count(QStringLiteral("Save_File_Name"));
  window.LbSpeedButton9->Click();
  window.LbSpeedButton5->Click();
  EXPECT_EQ(dialogs.fake.count(QStringLiteral("Save_File_Name")), dialogs_before);
  const QStringList shown = dialogs.fake.messages();
  ASSERT_GE(shown.size(), 2);
  // The export button was clicked first, so its refusal is the last but one message and the print
  // refusal is the last.
  EXPECT_TRUE(shown[shown.size() - 2].contains(Export_Edit_State_Text()));
  EXPECT_TRUE(shown.back().contains(Print_Edit_State_Text(Grid_Setup_Texts_English())));
  // Ends the edit state before the fixture is taken down.
  rows.Cancel();
}

TEST_F(FormGridSetupTest, AColumnTitleColourReachesTheGridAndTheGlyph) {
  TForm_Grid_Setup& window = Open();
  window.Col_List->setCurrentRow(1);
  // The fake colour dialog returns this colour; the answer queued next makes it count as chosen.
  dialogs.fake.chosen_colour = QColor(0, 0, 255);
  dialogs.fake.answer(QStringLiteral("chosen"));
  window.Col_TitleColorBtn->Click();
  EXPECT_EQ(grid->Columns().Items(1)->Title().Color(), Rgb_Color(0, 0, 255));
  // The button also keeps the colour in its Tag property, besides the grid's title and the glyph.
  EXPECT_EQ(window.Col_TitleColorBtn->property("Tag").toUInt(), Rgb_Color(0, 0, 255));
  const QImage glyph = window.Col_TitleColorBtn->Glyph().toImage();
  EXPECT_EQ(glyph.pixelColor(24, 8), QColor(0, 0, 255));

  // No colour: a bar of the button face across the glyph.
  const QImage none = Color_Glyph(Grid_Setup_Glyph_Strip(), 1, clNone);
  EXPECT_EQ(none.pixelColor(5, 13), To_QColor(clBtnFace));
  const QImage red = Color_Glyph(Grid_Setup_Glyph_Strip(), 0, Rgb_Color(0, 128, 0));
  EXPECT_EQ(red.pixelColor(5, 13), QColor(0, 128, 0));
}

TEST(GridSetupTextsTest, TheTwoLanguages) {
  EXPECT_EQ(Grid_Setup_Texts(true).Caption, "Table setup");
  EXPECT_EQ(Grid_Setup_Texts(false).Caption, "Ρυθμίσεις πίνακα");
  EXPECT_EQ(Grid_Setup_Texts(true).Close_Caption, "Close but don't save");
  EXPECT_EQ(Grid_Setup_Texts(false).Reset_Hint.count(QLatin1Char('\r')), 2);
  EXPECT_EQ(Print_Edit_State_Text(true), "The grid table is in edit or insert state. ");
  // A title equal to the label needs no combo, and neither does a field with an empty label, as
  // there is nothing different to offer back.
  const TTitle_Editor same = Title_Editor_For(true, QStringLiteral("Name"), QStringLiteral("Name"));
  EXPECT_FALSE(same.Use_Combo);
  EXPECT_FALSE(Title_Editor_For(false, QStringLiteral("A"), QString()).Use_Combo);
}

}  // namespace
}  // namespace zento

#include "form_grid_setup_test.moc"
