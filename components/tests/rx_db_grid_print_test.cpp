// The form grid's print and export entry points over a memory dataset, with and without
// the hooks, a hook that fails, the grid printed through the grid printout, and its HTML
// and PDF exports read back from their files.

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <stdexcept>

#include "components/fr_print_grid_logic.h"
#include "components/grid_export_logic.h"
#include "components/report/report_logic.h"
#include "components/report/report_printers_logic.h"
#include "components/report/report_render_logic.h"
#include "components/rx_db_grid.h"
#include "components/tests/db_grid_test_support.h"
#include "components/tests/pdf_text.h"
#include "testkit/fakes/fake_dialogs.h"
#include "testkit/fakes/fake_rx_db_grid_hooks.h"

namespace zento::test {
namespace {

// The grid's print and export calls don't print by themselves: each passes the work to a hook,
// with an event before and one after, and keeps the outcome in Last_Print_Result. The tests run
// the same table of calls without hooks, with recording hooks and with a hook that throws. The
// events list, filled by the grid's events and by the test's own hook, shows the order of the
// steps. Rows are filled before the grid is bound, and the hook variables outlive a single grid,
// so a test that sets them has to put them back.
class RxDBGridPrintTest : public DBGridWindowTest {
 protected:
  void SetUp() override {
    Fill_Rows(5);
    grid = new TRxDBGrid(&window);
    grid->setObjectName(QStringLiteral("Grid1"));
    grid->SetDataSource(&source);
    Show(grid);
    grid->OnBeforePrint = [this](QObject*) { events << QStringLiteral("before"); };
    grid->OnAfterPrint = [this](QObject*) { events << QStringLiteral("after"); };
  }
  // Each entry point, as a call on the grid.
  struct Entry {
    const char* name;
    std::function<void(TRxDBGrid&)> call;
    const char* hook_call;  // as the recording hooks write it
    const char* message;    // without the hook
  };
  // In both calls that take reports, the report after comes ahead of the report before, while the
  // recording hooks write the one before first and "-" for a null. So ExportToPdf(true, nullptr,
  // &report) is recorded as "report, -", and PrintGrid with &report first as "-, report".
  std::vector<Entry> Entries() {
    return {
        {"ExportToPdf", [this](TRxDBGrid& g) { g.ExportToPdf(true, nullptr, &report); },
         "ExportPdf(Grid1, true, report, -)", "Δεν είναι δυνατό να γίνει εξαγωγή σε PDF."},
        {"PrintGrid", [this](TRxDBGrid& g) { g.PrintGrid(true, false, &report, nullptr); },
         "Print(Grid1, true, false, -, report)", "Δεν είναι δυνατό να γίνει εκτύπωση."},
        {"PrintSettings", [](TRxDBGrid& g) { g.PrintSettings(); }, "PrintSettings(Grid1)",
         "Δεν είναι δυνατό να ρυθμίσετε τις εκτυπώσεις."},
        {"ExportToHtml", [](TRxDBGrid& g) { g.ExportToHtml(QStringLiteral("/tmp/g.html")); },
         "ExportHtml(Grid1, /tmp/g.html)", "Δεν είναι δυνατό να γίνει εξαγωγή σε html"},
        {"ExportToXml", [](TRxDBGrid& g) { g.ExportToXml(QStringLiteral("/tmp/g.xml")); },
         "ExportXml(Grid1, /tmp/g.xml)", "Δεν είναι δυνατό να γίνει εξαγωγή σε xml"},
    };
  }

  testkit::ScopedFakeDialogs dialogs;
  TRxDBGrid* grid = nullptr;
  QStringList events;
  TGridReport report;
};

TEST_F(RxDBGridPrintTest, WithoutHooksEachEntrySaysItIsNotPossibleAndFiresNoEvent) {
  // The messages are cleared for each entry, so a message from one call can't stand in for the
  // next.
  for (const Entry& entry : Entries()) {
    dialogs.fake.clear();
    entry.call(*grid);
    EXPECT_EQ(dialogs.fake.messages(),
              QStringList({QGuiApplication::applicationDisplayName() + "|" + entry.message + "|64"}))
        << entry.name;
    EXPECT_EQ(grid->Last_Print_Result(), TGridPrintResult::No_Hook) << entry.name;
  }
  dialogs.fake.clear();
  grid->PreparePrint();
  EXPECT_TRUE(dialogs.fake.messages().isEmpty()) << "preparing says nothing";
  // The list is not cleared anywhere in this test, so one check at the end covers the five calls
  // and PreparePrint together.
  EXPECT_TRUE(events.isEmpty());
}

TEST_F(RxDBGridPrintTest, EachHookRunsBetweenTheEventsAndTheGridGoesBackToItsRecord) {
  testkit::FakeRxDBGridHooks hooks;
  rows.SetRecNo(3);
  // The hook leaves the dataset on record 5, so finding record 3 afterwards shows that the grid
  // itself went back.
  hooks.during = [this](TRxDBGrid*) {
    events << QStringLiteral("hook");
    rows.Last();  // the printout walks the records
  };
  for (const Entry& entry : Entries()) {
    events.clear();
    hooks.calls.clear();
    entry.call(*grid);
    EXPECT_EQ(hooks.calls, QStringList({QString::fromUtf8(entry.hook_call)})) << entry.name;
    EXPECT_EQ(events, QStringList({"before", "hook", "after"})) << entry.name;
    EXPECT_EQ(rows.RecNo(), 3) << "back on its record: " << entry.name;
    EXPECT_EQ(grid->Last_Print_Result(), TGridPrintResult::Done) << entry.name;
  }
  EXPECT_TRUE(dialogs.fake.messages().isEmpty());

  events.clear();
  grid->PreparePrint();
  EXPECT_EQ(events, QStringList({"hook"})) << "preparing has neither events nor bookmark";
  // Without a bookmark the dataset stays where the hook left it, on the last of the five records.
  EXPECT_EQ(rows.RecNo(), 5);
}

TEST_F(RxDBGridPrintTest, AFailingHookLeavesOutTheAfterStepsAndTheCallerLearnsOfIt) {
  testkit::FakeRxDBGridHooks hooks;
  rows.SetRecNo(2);
  // The exception ends inside the grid: the calls below return normally, and the caller sees the
  // failure only as Hook_Failed.
  hooks.during = [this](TRxDBGrid*) {
    rows.Last();
    throw std::runtime_error("printer gone");
  };
  for (const Entry& entry : Entries()) {
    events.clear();
    // The failed call before left the dataset on record 5, so each pass has to set the starting
    // record again.
    rows.SetRecNo(2);
    entry.call(*grid);
    EXPECT_EQ(events, QStringList({"before"})) << entry.name;
    EXPECT_EQ(rows.RecNo(), 5) << "left where the hook failed: " << entry.name;
    EXPECT_EQ(grid->Last_Print_Result(), TGridPrintResult::Hook_Failed) << entry.name;
  }
}

TEST_F(RxDBGridPrintTest, TheGridPrintsItsColumnsRecordsAndTotals) {
  Select_Report_Printer(QString());
  grid->Columns().Add()->SetFieldName(QStringLiteral("N"));
  grid->Columns().Add()->SetFieldName(QStringLiteral("NAME"));
  grid->Columns().Items(1)->SetFontColor(clMaroon);
  // The total is handed over ready-made rather than counted here; a Count_Kind total of 5 is
  // printed as "#5".
  grid->Footer.Totals = {{QStringLiteral("n"), TGridFooterTotal::Count_Kind, 5}};
  TfrPrintGrid print;
  print.SetDBGrid(grid);
  ASSERT_TRUE(print.PrepareOnly(false, 0));

  const TPreparedPage& page = print.Prepared().Pages.at(0);
  EXPECT_EQ(Prepared_Texts(page, QStringLiteral("Header1")), QStringList({"N", "NAME"}));
  QStringList cells;
  // Cells are expected row by row, not column by column: "1", "name 1", "2", "name 2" and so on,
  // ten texts in all.
  for (int n = 1; n <= 5; ++n) cells << QString::number(n) << QStringLiteral("name %1").arg(n);
  EXPECT_EQ(Prepared_Texts(page, QStringLiteral("Cell1")), cells);
  EXPECT_EQ(Prepared_Texts(page, QStringLiteral("Footer1")), QStringList({"#5"}));
  for (const TPreparedItem& item : page.Items) {
    // Cells of both columns share the name Cell1, so the text picks out those of the NAME column,
    // the one given a font colour.
    if (item.Name == QLatin1String("Cell1") && item.Lines.value(0).startsWith(QLatin1String("name"))) {
      EXPECT_EQ(item.Font.Color, clMaroon) << "the column's font colour";
    }
  }
}

// The export and PDF hooks as the printing module installs them, over the grid itself: the
// HTML file is the grid's table, the PDF its printout with the reports around it.
class RxDBGridExportTest : public RxDBGridPrintTest {
 protected:
  // The base set-up comes first because it makes the grid whose columns are added below. The hooks
  // throw where they can't finish, which the grid turns into Hook_Failed, so a check for Done also
  // covers table, file and PDF writing.
  void SetUp() override {
    RxDBGridPrintTest::SetUp();
    DBGrid_ExportHtml_Proc = [](TRxDBGrid* grid, const QString& file_name) {
      QStringList lines;
      QString style;
      const auto into_lines = [&lines](const QString& line) { lines << line; };
      if (!Grid_To_Html_Table(grid, into_lines, style, QString(), QString())) throw std::runtime_error("no table");
      QFile file(file_name);
      if (!file.open(QIODevice::WriteOnly)) throw std::runtime_error("file not written");
      // The style text is known only once the table has been made, yet it has to stand ahead of
      // it; that is why the lines are collected first and written in one go.
      file.write((QStringLiteral("<style>") + style + QStringLiteral("</style>\r\n") + lines.join(QString()))
                     .toUtf8());
    };
    DBGrid_ExportPdf_Proc = [this](TRxDBGrid* grid, bool word_wrap, const TGridReports& reports) {
      TfrPrintGrid print;
      print.SetDBGrid(grid);
      print.Title.Text = QStringLiteral("Staff on duty");
      print.PageFooterCenter.Text = QStringLiteral("Page [PAGE#]");
      // The hook receives the reports as a base type. The cast gives null for a null pointer, and
      // also for a report that is not a TReport, and the printout then has no report on that side.
      print.ReportBefore = dynamic_cast<TReport*>(reports.ReportBefore);
      print.ReportAfter = dynamic_cast<TReport*>(reports.ReportAfter);
      if (!print.PrepareOnly(word_wrap, 0)) throw std::runtime_error("nothing to print");
      QString why;
      if (!Export_Report_Pdf(print.Prepared(), Pdf_File(), &why)) throw std::runtime_error(why.toStdString());
    };
    grid->Columns().Add()->SetFieldName(QStringLiteral("N"));
    grid->Columns().Add()->SetFieldName(QStringLiteral("NAME"));
    grid->Columns().Add()->SetFieldName(QStringLiteral("OK"));
    // OK stays among the columns but hidden, so both exports have a column that they must leave
    // out.
    grid->Columns().Items(2)->SetVisible(false);
  }
  void TearDown() override {
    // The PDF hook holds a pointer to this fixture, so it must be gone before the fixture is
    // destroyed, or a later export would call into a dead object.
    Reset_DBGrid_Hooks();
    RxDBGridPrintTest::TearDown();
  }
  QString Pdf_File() const { return folder.filePath(QStringLiteral("grid.pdf")); }
  // Leaves the dataset on the renamed record. A failed ASSERT in here ends this helper only, and
  // the calling test goes on.
  void Rename(int rec_no, const QString& name) {
    rows.SetRecNo(rec_no);
    ASSERT_TRUE(rows.Edit());
    rows.FieldByName(QStringLiteral("NAME"))->SetAsString(name);
    ASSERT_TRUE(rows.Post());
  }

  QTemporaryDir folder;
};

TEST_F(RxDBGridExportTest, TheHtmlExportIsTheGridsTableInItsOwnColoursWithEveryValueEscaped) {
  // The name holds an apostrophe, an ampersand and both angle brackets, each of which must come
  // out as an entity.
  Rename(2, QStringLiteral("O'Neil & <Sons>"));
  grid->Columns().Items(1)->SetFontColor(clMaroon);
  // A single cell gets a colour of its own, to tell what the grid decides for each cell, written
  // as a style on that cell, from what belongs to a whole column.
  grid->OnGetCellParams = [](QObject*, TField* field, QFont&, TColor&, TColor& background, bool, bool) {
    if (field->FieldName() == QLatin1String("NAME") && field->AsString() == QLatin1String("name 4"))
      background = clYellow;
  };
  // Rename left the dataset on record 2; a record in the middle shows that the export returns to
  // it.
  rows.SetRecNo(3);
  const QString file_name = folder.filePath(QStringLiteral("staff.html"));

  grid->ExportToHtml(file_name);
  ASSERT_EQ(grid->Last_Print_Result(), TGridPrintResult::Done);
  EXPECT_EQ(events, QStringList({"before", "after"}));
  EXPECT_EQ(rows.RecNo(), 3);
  QFile file(file_name);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString html = QString::fromUtf8(file.readAll());
  EXPECT_TRUE(html.contains(QStringLiteral(">N</TH>")));
  EXPECT_TRUE(html.contains(QStringLiteral(">NAME</TH>")));
  EXPECT_FALSE(html.contains(QStringLiteral("OK"))) << "a hidden column leaves no trace";
  EXPECT_FALSE(html.contains(QStringLiteral("td.c2")));
  EXPECT_TRUE(html.contains(QStringLiteral(">O&apos;Neil &AMP; &LT;Sons&GT;</TD>")));
  EXPECT_FALSE(html.contains(QStringLiteral("<Sons>")));
  // clMaroon is red 128 with no green or blue, and 128 is 80 in hexadecimal.
  EXPECT_TRUE(html.contains(QStringLiteral("color           : #800000;"))) << "the column's font colour";
  EXPECT_TRUE(html.contains(QStringLiteral("style=\"background-color:#ffff00;\">name 4</TD>")))
      << "the grid's cell parameters";
  int at = 0;
  for (const QString& name : QStringList{"name 1", "O&apos;Neil", "name 3", "name 4", "name 5"}) {
    const int found = html.indexOf(name, at);
    // Each search starts at the name found before, so a name out of order is not found; indexOf
    // then gives -1, which fails here too.
    EXPECT_GT(found, at) << name.toStdString() << " in record order";
    at = found;
  }
}

TEST_F(RxDBGridExportTest, ThePdfExportPrintsTheGridBetweenItsReportsAndReadsBack) {
  // With the five rows of the set-up this makes 70 records, enough for a second page. The odd ones
  // hold true in the hidden column, so its text would show up in the PDF if that column were
  // printed.
  for (int n = 6; n <= 70; ++n)
    ASSERT_TRUE(rows.AppendRecord({n, QStringLiteral("name %1").arg(n), FbValue::boolean(n % 2 == 1)}));
  grid->Footer.Totals = {{QStringLiteral("n"), TGridFooterTotal::Count_Kind, 70}};
  TReport before;
  before.Add_Band(TReportBandKind::Report_Title, QStringLiteral("Title"), 0, 30)
      .Add_Text(QStringLiteral("Text"), 40, 0, 400, 30)
      .Text = QStringLiteral("Night shift of 3 March");
  rows.SetRecNo(10);

  grid->ExportToPdf(false, nullptr, &before);
  ASSERT_EQ(grid->Last_Print_Result(), TGridPrintResult::Done);
  EXPECT_EQ(events, QStringList({"before", "after"}));
  EXPECT_EQ(rows.RecNo(), 10) << "back on its record";
  QString why;
  const QStringList pages = Pdf_Page_Texts(Pdf_File(), &why);
  ASSERT_EQ(pages.size(), 2) << why.toStdString();
  EXPECT_LT(pages[0].indexOf(QStringLiteral("Night shift of 3 March")),
            pages[0].indexOf(QStringLiteral("Staff on duty")));
  EXPECT_FALSE(pages[1].contains(QStringLiteral("Staff on duty"))) << "the title on page 1 only";
  // The number of the next name to look for runs on across the pages: when a name is missing on
  // page 1 the inner loop stops, and the same number is looked for on page 2. After the 70th name
  // it stands at 71.
  int next = 1;
  for (int page = 0; page < 2; ++page) {
    EXPECT_TRUE(pages[page].contains(QStringLiteral("NAME"))) << "column titles on page " << page + 1;
    // Page 1 is the report before's, which the grid goes on on: it keeps that report's
    // (empty) footer; the numbers count through the whole document.
    EXPECT_EQ(pages[page].contains(QStringLiteral("Page %1").arg(page + 1)), page == 1);
    int at = 0;
    while (true) {
      // The word boundary keeps "name 1" from matching the start of "name 10", and the start
      // position makes the order count.
      const int found = pages[page].indexOf(QRegularExpression(QStringLiteral("name %1\\b").arg(next)), at);
      if (found < 0) break;
      at = found;
      ++next;
    }
  }
  EXPECT_EQ(next, 71) << "every record once, in order";
  EXPECT_TRUE(pages[1].contains(QStringLiteral("#70"))) << "the count under the last record";
  EXPECT_FALSE(pages[1].contains(QStringLiteral("true"))) << "the hidden column is not printed";
}

}  // namespace
}  // namespace zento::test
