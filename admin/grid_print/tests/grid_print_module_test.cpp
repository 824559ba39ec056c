// The grid print module with real grids: a 300-row data grid and a string grid printed,
// previewed and written to PDF (read back with pdfinfo and pdftotext), the grids' own
// texts against the settings file, the page options dialog keeping black-and-white equal
// for all grids and its flag in "Layouts.ini", the remembered printer, a failed export
// that still unbinds the grid, and the hooks filled at the start and emptied at the end.

#include <gtest/gtest.h>

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

#include "admin/grid_print/general_pr_grid_dm.h"
#include "admin/grid_print/general_print_module.h"
#include "admin/grid_print/print_settings_file_logic.h"
#include "components/data_source_logic.h"
#include "components/my_string_grid.h"
#include "components/rx_db_grid.h"
#include "components/rx_db_grid_hooks.h"
#include "database/mem_data_set.h"
#include "testkit/fakes/fake_dialogs.h"
#include "testkit/fakes/fake_report_printers.h"
#include "testkit/widgets/qt_app_fixture.h"

namespace zento {
namespace {

// Returns standard output only. A tool that cannot be started also ends in the "did not finish"
// text, because the wait fails for it too, so a missing tool shows up as a text in which the
// expected words are not found.
QString Run_Tool(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(30000)) return QStringLiteral("(%1 did not finish)").arg(program);
  return QString::fromUtf8(process.readAllStandardOutput());
}

// Takes the number behind the "Pages:" label, which is 6 characters long. From "Pages:   9" the
// rest of the line is "   9", trimmed and read as 9. Output without the label gives 0, so a tool
// that failed cannot pass for a page count.
int Pdf_Pages(const QString& file) {
  const QString info = Run_Tool(QStringLiteral("pdfinfo"), {file});
  const int at = info.indexOf(QStringLiteral("Pages:"));
  return at < 0 ? 0 : info.mid(at + 6).section(QLatin1Char('\n'), 0, 0).trimmed().toInt();
}

// SetUp fills the grids but does not start the module. Each test calls Start() itself, after it
// has set up the printers or the ini file that the start should find.
class GridPrintModuleTest : public testkit::QtAppTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    // The trailing slash is needed because the tests form the path of "Layouts.ini" by plain
    // concatenation.
    program_folder = dir.path() + QLatin1Char('/');
    rows.AddField(QStringLiteral("N"), TFieldType::ftInteger);
    rows.AddField(QStringLiteral("NAME"), TFieldType::ftString, 30);
    ASSERT_TRUE(rows.Open());
    // Enough rows to run over more than one page, with the number in each name so that the first
    // and the last row can be looked for in the output.
    for (int n = 1; n <= 300; ++n) ASSERT_TRUE(rows.AppendRecord({n, QStringLiteral("guest %1").arg(n)}));
    rows.First();
    source.SetDataSet(&rows);
    // The settings files do not use this object name. Their key joins the window's class and the
    // grid name, which gives QDialogGrid1 and QDialogStrGrid1.
    form.setObjectName(QStringLiteral("form"));
    form.resize(400, 300);
    grid = new TRxDBGrid(&form);
    grid->setObjectName(QStringLiteral("Grid1"));
    grid->SetDataSource(&source);
    grid->Finish_Loading();
    grid->Columns().RebuildColumns();
    str_grid = new TMyStringGrid(&form);
    str_grid->setObjectName(QStringLiteral("StrGrid1"));
    str_grid->SetColCount(2);
    str_grid->SetRowCount(4);
    // Each text names its column and then its row, so "cell 1.3" is the last cell of the grid.
    for (int row = 0; row < 4; ++row)
      for (int col = 0; col < 2; ++col) str_grid->SetCells(col, row, QStringLiteral("cell %1.%2").arg(col).arg(row));
  }
  void TearDown() override {
    // Some tests have already ended the module themselves, so this call must also work when
    // nothing is running.
    End_General_Print_Module();
    Reset_DBGrid_Hooks();
  }

  // The reference is good until End_General_Print_Module, after which general_pr_grid_DM() answers
  // null. A test that ends the module and goes on has to call Start() again for a new one.
  Tgeneral_pr_grid_DM& Start() {
    Start_General_Print_Module(program_folder);
    return *general_pr_grid_DM();
  }
  // These texts all begin with "grid" and those of Write_Grid_File with "file", apart from the
  // page number, so the output shows which source was used.
  void Set_Grid_Texts(TMyCustomGrid& on) {
    on.User_T_Str = QStringLiteral("Grid title");
    on.User_LH_Str = QStringLiteral("grid left head");
    on.User_CH_Str = QStringLiteral("grid centre head");
    on.User_RH_Str = QStringLiteral("grid right head");
    on.User_LF_Str = QStringLiteral("grid left foot");
    on.User_CF_Str = QStringLiteral("grid centre foot");
    on.User_RF_Str = QStringLiteral("grid right foot");
  }
  // The grid's own settings file with texts of its own.
  void Write_Grid_File(const QString& key) {
    TfrPrintGrid file_print;
    file_print.Title.Text = QStringLiteral("File title");
    file_print.PageHeaderLeft.Text = QStringLiteral("file left head");
    file_print.PageHeaderCenter.Text = QStringLiteral("file centre head");
    file_print.PageHeaderRight.Text = QStringLiteral("file right head");
    file_print.PageFooterLeft.Text = QStringLiteral("file left foot");
    file_print.PageFooterCenter.Text = QStringLiteral("file centre foot");
    file_print.PageFooterRight.Text = QStringLiteral("- [PAGE#] -");
    // Rpt_Folder is filled by the start of the module, so this helper works only after Start().
    // The key has to be the one the grid builds for itself, or its print will not find the file.
    ASSERT_TRUE(Write_Print_Settings(Print_Settings_File_Name(Rpt_Folder, key), key, file_print));
  }

  QTemporaryDir dir;
  QString program_folder;
  TMemDataSet rows;
  TDataSource source;
  QDialog form;
  TRxDBGrid* grid = nullptr;
  TMyStringGrid* str_grid = nullptr;
  testkit::ScopedFakeDialogs dialogs;
  testkit::ScopedFakeReportPrinters printers;
};

TEST_F(GridPrintModuleTest, TheStartMakesTheFoldersAndFillsTheHooksTheEndEmptiesThem) {
  Start();
  EXPECT_EQ(Layouts_Folder, dir.path() + QStringLiteral("/layouts"));
  EXPECT_EQ(Rpt_Folder, dir.path() + QStringLiteral("/rpt"));
  EXPECT_TRUE(QDir(Layouts_Folder).exists());
  EXPECT_TRUE(QDir(Rpt_Folder).exists());
  for (bool set : {static_cast<bool>(DBGrid_Print_Proc), static_cast<bool>(DBGrid_ExportPdf_Proc),
                   static_cast<bool>(DBGrid_PrintSettings_Proc), static_cast<bool>(DBGrid_PreparePrint_Proc),
                   static_cast<bool>(StrGrid_Print_Proc), static_cast<bool>(StrGrid_ExportPdf_Proc),
                   static_cast<bool>(StrGrid_PrintSettings_Proc), static_cast<bool>(StrGrid_PreparePrint_Proc),
                   static_cast<bool>(DBGrid_ExportHtml_Proc), static_cast<bool>(DBGrid_ExportXml_Proc),
                   static_cast<bool>(Grid_SaveLayout_Proc), static_cast<bool>(Grid_LoadLayout_Proc),
                   static_cast<bool>(Grid_DeleteLayout_Proc)})
    EXPECT_TRUE(set);
  // A hook kept past the end does nothing.
  const TDBGrid_Hook kept = DBGrid_PreparePrint_Proc;
  End_General_Print_Module();
  EXPECT_FALSE(DBGrid_Print_Proc);
  EXPECT_FALSE(StrGrid_Print_Proc);
  EXPECT_FALSE(DBGrid_ExportXml_Proc);
  // The layout hooks stay until the program ends.
  EXPECT_TRUE(Grid_LoadLayout_Proc);
  EXPECT_EQ(general_pr_grid_DM(), nullptr);
  EXPECT_TRUE(Layouts_Folder.isEmpty());
  EXPECT_TRUE(Rpt_Folder.isEmpty());
  kept(grid);
  // With its hook emptied the grid has nothing to call and reports No_Hook, a result of its own
  // beside Hook_Failed, which stands for a hook that ran and failed.
  grid->PrintGrid(true, false, nullptr, nullptr);
  EXPECT_EQ(grid->Last_Print_Result(), TGridPrintResult::No_Hook);
}

TEST_F(GridPrintModuleTest, APdfOfTheDataGridGetsItsExtensionPagesTitleAndPageNumbers) {
  Start();
  // With all bits set the texts come from the settings file, although the grid has texts of its
  // own. The next test sets 0 with the same two sources and gets the grid's texts instead.
  grid->Allow_Print_Memos = 0xFF;
  Set_Grid_Texts(*grid);
  Write_Grid_File(QStringLiteral("QDialogGrid1"));
  // The chosen name has no extension. The data grid's export adds one, so the file appears as
  // "list.pdf"; the string grid's export, tested further down, writes to the name as it is.
  dialogs.fake.answer(dir.filePath(QStringLiteral("list")));
  grid->ExportToPdf(true, nullptr, nullptr);
  ASSERT_EQ(grid->Last_Print_Result(), TGridPrintResult::Done);
  const QString pdf = dir.filePath(QStringLiteral("list.pdf"));
  ASSERT_TRUE(QFile::exists(pdf));
  EXPECT_GT(Pdf_Pages(pdf), 1);
  EXPECT_TRUE(Run_Tool(QStringLiteral("pdfinfo"), {pdf}).contains(QStringLiteral("Zento net")));
  const QString text = Run_Tool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  // The temporary folder is deleted after the test, so this saves a copy to look at. QFile::copy
  // does not overwrite, so an older copy under that name stays as it was.
  if (qEnvironmentVariableIsSet("ZENTO_KEEP_PDF")) QFile::copy(pdf, qEnvironmentVariable("ZENTO_KEEP_PDF"));
  for (const char* expected : {"File title", "file left head", "file centre head", "file right head",
                               "file left foot", "guest 1", "guest 300"})
    EXPECT_TRUE(text.contains(QString::fromLatin1(expected))) << expected;
  // "- [PAGE#] -" on every page (the text tool drops the blanks).
  const QString compact = QString(text).remove(QLatin1Char(' '));
  for (const char* page : {"-1-", "-2-"}) EXPECT_TRUE(compact.contains(QString::fromLatin1(page))) << page;
  EXPECT_FALSE(text.contains(QStringLiteral("Grid title")));
  EXPECT_EQ(general_pr_grid_DM()->Grid_Report1.DBGrid(), nullptr);
}

TEST_F(GridPrintModuleTest, WithoutAllowedTextsTheGridPrintsItsOwnSevenTexts) {
  Start();
  grid->Allow_Print_Memos = 0;
  Set_Grid_Texts(*grid);
  Write_Grid_File(QStringLiteral("QDialogGrid1"));
  grid->PrintGrid(true, false, nullptr, nullptr);
  // The checks below read the report that the fake printer received, so the test stops here if no
  // preview was made.
  ASSERT_EQ(printers.fake.count(QStringLiteral("Preview_Pages")), 1);
  // The preview never opens the print dialog.
  EXPECT_EQ(dialogs.fake.count(QStringLiteral("Print_Setup")), 0);
  // One entry per printed item, with its lines joined by a blank, so a text broken over two lines
  // is still found whole. The search below wants an entry equal to the expected text, while the
  // last check joins all entries and so finds "file" anywhere on the pages.
  QStringList printed;
  for (const TPreparedPage& page : printers.fake.last_report.Pages)
    for (const TPreparedItem& item : page.Items) printed << item.Lines.join(QLatin1Char(' '));
  for (const char* expected : {"Grid title", "grid left head", "grid centre head", "grid right head",
                               "grid left foot", "grid centre foot", "grid right foot"})
    EXPECT_TRUE(printed.contains(QString::fromLatin1(expected))) << expected;
  EXPECT_FALSE(printed.join(QLatin1Char(' ')).contains(QStringLiteral("file")));
}

TEST_F(GridPrintModuleTest, PrintingWithoutPreviewGoesThroughThePrintDialog) {
  printers.fake.names = {QStringLiteral("P1"), QStringLiteral("P2")};
  Start();
  // One answer is queued and the first print uses it up. The second print finds none left, which
  // the fake dialog treats as cancelled.
  dialogs.fake.answer(QStringLiteral("print"));
  grid->PrintGrid(false, false, nullptr, nullptr);
  EXPECT_EQ(dialogs.fake.count(QStringLiteral("Print_Setup")), 1);
  EXPECT_EQ(printers.fake.count(QStringLiteral("Print_Pages")), 1);
  // Cancelled: nothing printed.
  grid->PrintGrid(false, false, nullptr, nullptr);
  EXPECT_EQ(printers.fake.count(QStringLiteral("Print_Pages")), 1);
}

TEST_F(GridPrintModuleTest, AStringGridPdfKeepsTheNameAsChosen) {
  Start();
  dialogs.fake.answer(dir.filePath(QStringLiteral("list")));
  str_grid->ExportToPdf(true, nullptr, nullptr);
  EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("list"))));
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("list.pdf"))));
  const QString text =
      Run_Tool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), dir.filePath(QStringLiteral("list")), QStringLiteral("-")});
  EXPECT_TRUE(text.contains(QStringLiteral("cell 1.3")));
  // Cancelled: no file.
  str_grid->ExportToPdf(true, nullptr, nullptr);
  // Counts the files with "list" in their name. The one from the first export is still the only
  // one, so the cancelled export wrote nothing under another name either.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).filter(QStringLiteral("list")).size(), 1);
}

TEST_F(GridPrintModuleTest, AFailedExportReachesTheGridAndStillUnbindsIt) {
  Start();
  // No folder or file can be created under /proc, not even by the system administrator, so the
  // export fails whatever account runs the test.
  dialogs.fake.answer(QStringLiteral("/proc/no_such_folder/list"));
  grid->ExportToPdf(true, nullptr, nullptr);
  EXPECT_EQ(grid->Last_Print_Result(), TGridPrintResult::Hook_Failed);
  EXPECT_EQ(general_pr_grid_DM()->Grid_Report1.DBGrid(), nullptr);
  // Grid_Report1 is shared by the prints of all data grids. A grid or a callback left behind by a
  // failed export would still be there when the next grid is printed, so both are checked.
  EXPECT_EQ(general_pr_grid_DM()->Grid_Report1.ReportBefore, nullptr);
}

TEST_F(GridPrintModuleTest, BlackAndWhiteConfirmedOnAStringGridHoldsForDataGridsAndIsKept) {
  Tgeneral_pr_grid_DM& module = Start();
  // Stands in for the page options dialog: it changes the settings it is handed, and its result
  // tells whether the user confirmed (true) or cancelled (false).
  module.Page_Options = [](TfrCustomPrintDataSet& print, const TPrintTextsEditable&) {
    print.Monochrome = true;
    return true;
  };
  str_grid->PrintSettings();
  // The dialog changed only the settings of the string grid's print. The module carries the
  // confirmed flag over to the other reports, so the data grids and the rich text print follow it.
  EXPECT_TRUE(module.Grid_Report1.Monochrome);
  EXPECT_TRUE(module.frPrintRich.Monochrome);
  EXPECT_TRUE(QFile::exists(Rpt_Folder + QStringLiteral("/QDialogStrGrid1.xml")));
  // Ending the module makes sure that the flag is in the ini file and that the value seen after
  // the next start was read from there, not left over in memory. The variable module must not be
  // used after this.
  End_General_Print_Module();
  QSettings ini(program_folder + QStringLiteral("Layouts.ini"), QSettings::IniFormat);
  EXPECT_TRUE(ini.value(QStringLiteral("general_pr_grid_DM/Grid_Report1_Monochrome")).toBool());
  // Read again at the next start.
  EXPECT_TRUE(Start().Grid_Report1.Monochrome);
}

TEST_F(GridPrintModuleTest, ARunThatSavesNoSettingsLeavesTheStoredFlag) {
  {
    // The inner scope matters: QSettings writes its values out at the latest when it is destroyed,
    // so the file is complete before the module starts and reads it.
    QSettings ini(program_folder + QStringLiteral("Layouts.ini"), QSettings::IniFormat);
    ini.setValue(QStringLiteral("general_pr_grid_DM/Grid_Report1_Monochrome"), false);
  }
  Tgeneral_pr_grid_DM& module = Start();
  // The flag now differs from the stored one without any confirmed settings. If the end of the
  // module wrote the flag regardless, the stored false would turn into true.
  module.Grid_Report1.Monochrome = true;
  // Cancelled page options save nothing.
  module.Page_Options = [](TfrCustomPrintDataSet&, const TPrintTextsEditable&) { return false; };
  grid->PrintSettings();
  End_General_Print_Module();
  QSettings ini(program_folder + QStringLiteral("Layouts.ini"), QSettings::IniFormat);
  EXPECT_FALSE(ini.value(QStringLiteral("general_pr_grid_DM/Grid_Report1_Monochrome")).toBool());
  EXPECT_FALSE(QFile::exists(Rpt_Folder + QStringLiteral("/QDialogGrid1.xml")));
}

TEST_F(GridPrintModuleTest, TheRememberedPrinterOfAGridByItsTag) {
  printers.fake.names = {QStringLiteral("P1"), QStringLiteral("P2"), QStringLiteral("P3")};
  Tgeneral_pr_grid_DM& module = Start();
  TPrintTextsEditable seen{};
  module.Page_Options = [&seen](TfrCustomPrintDataSet&, const TPrintTextsEditable& editable) {
    seen = editable;
    return true;
  };
  // Two bits are set, for the title and for the right footer. They arrive at the dialog as the
  // first and the last of the seven flags, and the five between them stay false.
  grid->Allow_Print_Memos = TMyCustomGrid::User_Title | TMyCustomGrid::User_R_Footer;
  // A tag other than 0 becomes part of the key: tag 2 gives QDialogGrid1_2, and tag 0 further down
  // gives plain QDialogGrid1. One grid can so keep separate settings and a separate printer for
  // each tag.
  grid->setProperty("Tag", 2);
  // Confirming the page options stores the printer selected at that moment, so P2 has to be chosen
  // before PrintSettings. Its stored index counts from 0, which makes it 1 in the list P1, P2, P3.
  Select_Report_Printer(QStringLiteral("P2"));
  grid->PrintSettings();
  EXPECT_EQ(seen, (TPrintTextsEditable{true, false, false, false, false, false, true}));
  EXPECT_TRUE(QFile::exists(Rpt_Folder + QStringLiteral("/QDialogGrid1_2.xml")));
  {
    QSettings ini(module.Ini_File(), QSettings::IniFormat);
    EXPECT_EQ(ini.value(QStringLiteral("QDialogGrid1_2/PRINTER_NAME")).toString(), "P2");
    EXPECT_EQ(ini.value(QStringLiteral("QDialogGrid1_2/PRINTER_INDEX")).toInt(), 1);
  }
  // Back on the default printer; the grid's next print chooses P2 again.
  Select_Report_Printer(QString());
  // The tag is still 2 here, so the grid looks up the key under which P2 was stored.
  grid->PreparePrint();
  EXPECT_EQ(Report_Printer_Name(), "P2");
  // The default entry is stored as "" and -1.
  Select_Report_Printer(QString());
  grid->setProperty("Tag", 0);
  grid->PrintSettings();
  QSettings ini(module.Ini_File(), QSettings::IniFormat);
  EXPECT_EQ(ini.value(QStringLiteral("QDialogGrid1/PRINTER_NAME")).toString(), "");
  EXPECT_EQ(ini.value(QStringLiteral("QDialogGrid1/PRINTER_INDEX")).toInt(), -1);
  // Leaves the default printer selected, so the choice made here does not carry over into another
  // test.
  Select_Report_Printer(QString());
}

}  // namespace
}  // namespace zento
