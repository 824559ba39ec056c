// The form grid's print and export entry points over a memory dataset, with and without
// the hooks, a hook that fails, and the grid printed through the grid printout.
#include <stdexcept>

#include "components/fr_print_grid_logic.h"
#include "components/report/report_printers_logic.h"
#include "components/rx_db_grid.h"
#include "components/tests/db_grid_test_support.h"
#include "testkit/fakes/fake_dialogs.h"
#include "testkit/fakes/fake_rx_db_grid_hooks.h"

namespace zento::test {
namespace {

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
  EXPECT_TRUE(events.isEmpty());
}

TEST_F(RxDBGridPrintTest, EachHookRunsBetweenTheEventsAndTheGridGoesBackToItsRecord) {
  testkit::FakeRxDBGridHooks hooks;
  rows.SetRecNo(3);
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
  EXPECT_EQ(rows.RecNo(), 5);
}

TEST_F(RxDBGridPrintTest, AFailingHookLeavesOutTheAfterStepsAndTheCallerLearnsOfIt) {
  testkit::FakeRxDBGridHooks hooks;
  rows.SetRecNo(2);
  hooks.during = [this](TRxDBGrid*) {
    rows.Last();
    throw std::runtime_error("printer gone");
  };
  for (const Entry& entry : Entries()) {
    events.clear();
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
  grid->Footer.Totals = {{QStringLiteral("n"), TGridFooterTotal::Count_Kind, 5}};
  TfrPrintGrid print;
  print.SetDBGrid(grid);
  ASSERT_TRUE(print.PrepareOnly(false, 0));

  const TPreparedPage& page = print.Prepared().Pages.at(0);
  EXPECT_EQ(Prepared_Texts(page, QStringLiteral("Header1")), QStringList({"N", "NAME"}));
  QStringList cells;
  for (int n = 1; n <= 5; ++n) cells << QString::number(n) << QStringLiteral("name %1").arg(n);
  EXPECT_EQ(Prepared_Texts(page, QStringLiteral("Cell1")), cells);
  EXPECT_EQ(Prepared_Texts(page, QStringLiteral("Footer1")), QStringList({"#5"}));
  for (const TPreparedItem& item : page.Items) {
    if (item.Name == QLatin1String("Cell1") && item.Lines.value(0).startsWith(QLatin1String("name"))) {
      EXPECT_EQ(item.Font.Color, clMaroon) << "the column's font colour";
    }
  }
}

}  // namespace
}  // namespace zento::test
