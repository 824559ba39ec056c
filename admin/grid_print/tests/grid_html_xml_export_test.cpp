// The HTML page and the XML file of a data grid through the grid's own export calls: a
// 3-row grid's page byte for byte against a kept file (Windows-1253, CR LF), pages
// without header or footer blocks, the XML of nulls, empty texts and sizes, a closed
// data set, and the staff list of a copy of the template database exported with the grid
// back on its record.

#include <gtest/gtest.h>

#include <QDialog>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <memory>

#include "admin/grid_print/dataset_xml_logic.h"
#include "admin/grid_print/general_pr_grid_dm.h"
#include "admin/grid_print/general_print_module.h"
#include "admin/grid_print/print_settings_file_logic.h"
#include "components/data_source_logic.h"
#include "components/rx_db_grid.h"
#include "components/rx_db_grid_hooks.h"
#include "database/fb/fb_attachment.h"
#include "database/fb/fb_transaction.h"
#include "database/mem_data_set.h"
#include "database/query_data_set.h"
#include "database/staff_list.h"
#include "testkit/fakes/fake_dialogs.h"
#include "testkit/temp_database.h"
#include "testkit/widgets/qt_app_fixture.h"

namespace zento {
namespace {

// A file that cannot be opened and an empty one both come back as an empty array, so a test that
// must tell them apart asks QFile::exists as well.
QByteArray Read(const QString& file_name) {
  QFile file(file_name);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Three records reach the grid through source, and every test starts from that chain. The members
// go in reverse order of declaration, so form deletes its child grid before source and rows are
// destroyed.
class GridHtmlXmlExportTest : public testkit::QtAppTest {
 protected:
  void SetUp() override {
    // The display name belongs to the whole application, not to this fixture, so the old value is
    // kept here for TearDown to put back.
    display_name = QGuiApplication::applicationDisplayName();
    QGuiApplication::setApplicationDisplayName(QStringLiteral("ZENTO test"));
    Start_General_Print_Module(dir.path());
    rows.AddField(QStringLiteral("AA"), TFieldType::ftInteger);
    rows.AddField(QStringLiteral("NAME"), TFieldType::ftString, 30).DisplayLabel = QStringLiteral("Όνομα");
    ASSERT_TRUE(rows.Open());
    // The three names cover the cases the exports must keep apart: a text with markup characters
    // that need escaping, a null, and an empty text. The QString() of the third record counts as
    // an empty text, not as a null, as the XML test shows.
    ASSERT_TRUE(rows.AppendRecord({1, QStringLiteral("Ελένη & <Νίκος>")}));
    ASSERT_TRUE(rows.AppendRecord({2, FbValue::null()}));
    ASSERT_TRUE(rows.AppendRecord({3, QString()}));
    rows.First();
    source.SetDataSet(&rows);
    grid = new TRxDBGrid(&form);
    grid->setObjectName(QStringLiteral("Grid1"));
    grid->setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    grid->SetDataSource(&source);
    // The columns are made from the fields of the data set, so this has to follow both rows.Open()
    // and SetDataSource.
    grid->Columns().RebuildColumns();
    grid->Allow_Print_Memos = 0;
  }
  // Ending the module leaves the layout hooks filled, so the reset after it is what keeps them
  // from reaching the next test.
  void TearDown() override {
    End_General_Print_Module();
    Reset_DBGrid_Hooks();
    QGuiApplication::setApplicationDisplayName(display_name);
  }
  QString File(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

  QString display_name;
  QTemporaryDir dir;
  TMemDataSet rows;
  TDataSource source;
  QDialog form;
  TRxDBGrid* grid = nullptr;
  testkit::ScopedFakeDialogs dialogs;
};

TEST_F(GridHtmlXmlExportTest, TheHtmlPageOfAThreeRowGridAsKept) {
  grid->User_T_Str = QStringLiteral("Λίστα");
  grid->User_LH_Str = QStringLiteral("Ξενοδοχείο");
  // A printed date would match the kept file on one day only. The page must hold neither the date
  // nor the raw variable, which the byte comparison and the check for "[DATE]" below confirm
  // together.
  grid->User_RH_Str = QStringLiteral("[DATE]");
  grid->User_LF_Str = QStringLiteral("[DATE]");
  grid->User_CF_Str = QStringLiteral("τέλος");
  grid->ExportToHtml(File("grid.html"));
  ASSERT_EQ(grid->Last_Print_Result(), TGridPrintResult::Done);
  const QByteArray page = Read(File("grid.html"));
  // With this variable set the run rewrites the kept file from the page just made, so the
  // comparison below then passes by itself. The inner scope closes the file before it is read
  // again. A run that is meant to test something leaves the variable unset.
  if (qEnvironmentVariableIsSet("ZENTO_WRITE_EXPECTED")) {
    QFile kept(QStringLiteral(ZENTO_GRID_PRINT_TEST_DATA "/grid_page.html"));
    ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
    kept.write(page);
  }
  EXPECT_EQ(page, Read(QStringLiteral(ZENTO_GRID_PRINT_TEST_DATA "/grid_page.html")));
  // The column title in Windows-1253, the lines ended by CR LF.
  EXPECT_TRUE(page.contains("\xBC\xED\xEF\xEC\xE1"));
  // Equal counts mean that each LF has a CR before it. A single bare LF would raise the second
  // count alone.
  EXPECT_EQ(page.count("\r\n"), page.count("\n"));
  EXPECT_TRUE(page.endsWith("</body></html>\r\n"));
  EXPECT_FALSE(page.contains("[DATE]"));
  EXPECT_EQ(general_pr_grid_DM()->Grid_Report1.DBGrid(), nullptr);
}

TEST_F(GridHtmlXmlExportTest, PagesWithoutTheirBlocks) {
  // A footer of only variables gives no footer block; nothing at all: head, table, end.
  grid->User_LF_Str = QStringLiteral("[DATE]");
  grid->ExportToHtml(File("only_date.html"));
  // If no file had been written, Read would give an empty array and the three negative checks
  // would pass for nothing. The two positive checks after them rule that out.
  const QByteArray only_date = Read(File("only_date.html"));
  EXPECT_FALSE(only_date.contains("page_footer"));
  EXPECT_FALSE(only_date.contains("page_header"));
  EXPECT_FALSE(only_date.contains("<div"));
  EXPECT_TRUE(only_date.contains("</head><body>\r\n<TABLE id=\"sofT\""));
  EXPECT_TRUE(only_date.contains("</TABLE>\r\n</body></html>\r\n"));
  // A closed data set writes nothing.
  rows.Close();
  grid->ExportToHtml(File("closed.html"));
  EXPECT_FALSE(QFile::exists(File("closed.html")));
}

TEST_F(GridHtmlXmlExportTest, APageThatCannotBeWrittenIsAFailureAndLeavesTheGridOnItsRecord) {
  // Record 2 is neither the first nor the last, so an export that left the data set at either end
  // of its walk would be noticed.
  ASSERT_TRUE(rows.SetRecNo(2));
  // The folder is never created, so the file cannot be opened for writing.
  const QString file = dir.filePath(QStringLiteral("no such folder/grid.html"));
  grid->ExportToHtml(file);
  EXPECT_EQ(grid->Last_Print_Result(), TGridPrintResult::Hook_Failed);
  EXPECT_FALSE(QFile::exists(file));
  EXPECT_EQ(rows.RecNo(), 2);
  EXPECT_FALSE(rows.ControlsDisabled());
  EXPECT_EQ(general_pr_grid_DM()->Grid_Report1.DBGrid(), nullptr);
}

TEST_F(GridHtmlXmlExportTest, TheXmlOfTheGridsDataSet) {
  rows.SetRecNo(2);
  grid->ExportToXml(File("grid.xml"));
  EXPECT_EQ(rows.RecNo(), 2);
  const QString xml = QString::fromUtf8(Read(File("grid.xml")));
  EXPECT_TRUE(xml.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"))) << xml.toStdString();
  // Record 2 has a null name and gets no NAME element at all, while record 3 has an empty one and
  // gets an empty element. The markup characters of record 1 come out as entities. The Size
  // attribute is checked on the text field; the integer field closes without one.
  for (const char* expected :
       {"<DATASET>", "<AA DisplayLabel=\"AA\" Type=\"Integer\"/>", "<NAME DisplayLabel=\"Όνομα\" Type=\"String\" Size=\"30\"/>",
        "<RECORDS Count=\"3\">", "\t\t<REC>\n\t\t\t<AA>1</AA>\n\t\t\t<NAME>Ελένη &amp; &lt;Νίκος&gt;</NAME>\n\t\t</REC>",
        "<REC>\n\t\t\t<AA>2</AA>\n\t\t</REC>", "<REC>\n\t\t\t<AA>3</AA>\n\t\t\t<NAME></NAME>\n\t\t</REC>"})
    EXPECT_TRUE(xml.contains(QString::fromUtf8(expected))) << expected << "\n" << xml.toStdString();
  // With the name argument left empty, the root element takes the object name of the data set. The
  // same data set without a name gave DATASET above.
  rows.setObjectName(QStringLiteral("Guests"));
  EXPECT_TRUE(DataSet_To_Xml_File(&rows, QString(), File("named.xml")));
  EXPECT_TRUE(QString::fromUtf8(Read(File("named.xml"))).contains(QStringLiteral("<Guests>")));
  EXPECT_FALSE(DataSet_To_Xml_File(&rows, QString(), QString()));
  rows.Close();
  EXPECT_FALSE(DataSet_To_Xml_File(&rows, QString(), File("closed.xml")));
  EXPECT_FALSE(QFile::exists(File("closed.xml")));
}

TEST_F(GridHtmlXmlExportTest, TheStaffListOfTheTemplateDatabase) {
  testkit::TempDatabase db;
  QString why;
  ASSERT_TRUE(db.copyTemplate(&why)) << why.toStdString();
  FbAttachment attachment;
  ASSERT_TRUE(attachment.attach(db.params()));
  FbTransaction read(attachment, FbTransactionOptions::readOnlyCommitted());
  {
    // The query lives in an inner scope so that it is gone before the transaction it reads through
    // is committed.
    TQueryDataSet staff(attachment, read, QStringLiteral("staff"));
    Set_Staff_List_Query(staff);
    staff.setObjectName(QStringLiteral("staff"));
    ASSERT_TRUE(staff.Open()) << staff.Last_Error_Text().toStdString();
    TDataSource staff_source;
    staff_source.SetDataSet(&staff);
    grid->SetDataSource(&staff_source);
    grid->Columns().RebuildColumns();
    const int count = staff.RecordCount();
    // Moving to the last record gives the export a position to restore other than the first. With
    // no record or just one there is nowhere to move, and the test goes on with the position as it
    // is.
    if (count > 1) staff.SetRecNo(count);
    const int at = staff.RecNo();
    grid->ExportToXml(File("staff.xml"));
    ASSERT_EQ(grid->Last_Print_Result(), TGridPrintResult::Done);
    EXPECT_EQ(staff.RecNo(), at);
    const QString xml = QString::fromUtf8(Read(File("staff.xml")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<staff>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<RECORDS Count=\"%1\"").arg(count)));
    // The closing bracket in the searched text keeps the RECORDS element out of the count, so the
    // number is that of the records alone.
    EXPECT_EQ(xml.count(QStringLiteral("<REC>")), count);
    EXPECT_TRUE(xml.contains(QStringLiteral("<SURNAME DisplayLabel=")));
    grid->ExportToHtml(File("staff.html"));
    EXPECT_TRUE(QFile::exists(File("staff.html")));
    // The grid belongs to the fixture and outlives staff_source, so it has to be moved back to the
    // fixture's source before this scope ends.
    grid->SetDataSource(&source);
  }
  if (read.isActive()) read.commit();
}

}  // namespace
}  // namespace zento
