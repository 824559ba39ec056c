// A form grid of 20,000 records and 8 columns printed through the report layer: the
// printout built and laid out (TfrPrintGrid over a memory dataset), then written to a
// PDF file. The counters give the pages and the process's peak memory. Targets in the
// optimised build: under 10 s and under 200 MB.

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <sys/resource.h>

#include "bench/widget_bench_main.h"
#include "components/fr_print_grid_logic.h"
#include "components/report/report_printers_logic.h"
#include "components/report/report_render_logic.h"
#include "testkit/fakes/fake_print_grid.h"

namespace zento {
namespace {

// Both benchmarks build the same in-memory guest list and grid before their timed loops, so
// filling the rows is not measured. Each pass then has the printout prepare its pages again, and
// the export benchmark also writes them to a temporary file. This count sizes the data, the
// footer's total and the throughput figure together.
constexpr int Records = 20000;

// Linux gives ru_maxrss in kilobytes, hence the division. It is the high-water mark of the whole
// process and never falls, so it includes building the rows and anything run earlier.
double Peak_Memory_Mb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024.0;
}

void Fill(TMemDataSet& rows) {
  rows.AddField(QStringLiteral("AA"), TFieldType::ftInteger).DisplayLabel = QStringLiteral("No");
  rows.AddField(QStringLiteral("ROOM"), TFieldType::ftString, 10).DisplayLabel = QStringLiteral("Room");
  rows.AddField(QStringLiteral("NAME"), TFieldType::ftString, 40).DisplayLabel = QStringLiteral("Guest");
  rows.AddField(QStringLiteral("ARRIVAL"), TFieldType::ftDateTime).DisplayLabel = QStringLiteral("Arrival");
  rows.AddField(QStringLiteral("NIGHTS"), TFieldType::ftInteger).DisplayLabel = QStringLiteral("Nights");
  rows.AddField(QStringLiteral("PAID"), TFieldType::ftBoolean).DisplayLabel = QStringLiteral("Paid");
  rows.AddField(QStringLiteral("PRICE"), TFieldType::ftFloat).DisplayLabel = QStringLiteral("Price");
  rows.AddField(QStringLiteral("NOTE"), TFieldType::ftString, 60).DisplayLabel = QStringLiteral("Note");
  rows.Open();
  // The values follow from i alone, so every run prints the same data. Days stay within 1 to 28,
  // valid in any month: record 20000 gets room 100 and 9 September 2026. Every fifth record
  // carries a note.
  for (int i = 1; i <= Records; ++i)
    rows.AppendRecord({FbValue(i), FbValue(QString::number(100 + i % 400)),
                       FbValue(QStringLiteral("Guest number %1").arg(i)),
                       FbValue(Encode_Date(2026, 1 + i % 12, 1 + i % 28)),
                       FbValue(1 + i % 9), FbValue::boolean(i % 3 == 0), FbValue(35.5 + i % 200),
                       FbValue(i % 5 ? QString() : QStringLiteral("late arrival, keep the room"))});
  rows.First();
}

// The printout of the form grid, bound to its dataset.
struct Grid_Printout {
  Grid_Printout() {
    Select_Report_Printer(QString());
    Fill(rows);
    grid.data_set = &rows;
    // Widths and field names pair up by position, and the loop's 8 must match both arrays.
    const int widths[] = {40, 50, 160, 90, 50, 40, 70, 200};
    const char* fields[] = {"AA", "ROOM", "NAME", "ARRIVAL", "NIGHTS", "PAID", "PRICE", "NOTE"};
    for (int i = 0; i < 8; ++i) grid.Add_Column(QString::fromLatin1(fields[i]), widths[i]);
    grid.footer.emplace();
    // These totals are handed over ready-made, so they must follow any change in Fill. The price
    // total is 20000 * 35.5 = 710000 plus 100 cycles of 0 to 199, 1990000, which makes 2700000.
    grid.footer->Totals = {{QStringLiteral("AA"), TGridFooterTotal::Count_Kind, Records},
                           {QStringLiteral("PRICE"), 0, 2700000.0}};
    print.SetDBGrid(&grid);
    print.Title.Text = QStringLiteral("Guests of the year");
    print.PageHeaderLeft.Text = QStringLiteral("Hotel Zento");
    print.PageFooterCenter.Text = QStringLiteral("Page [PAGE#]");
  }
  // The grid points to rows and print is given the grid's address, so this order destroys the
  // users first. Copying the struct would leave those pointers on the old object.
  TMemDataSet rows;
  testkit::FakePrintGrid grid;
  TfrPrintGrid print;
};

// The whole export: the printout laid out, then written.
void BM_FormGridToPdf(benchmark::State& state) {
  Grid_Printout printout;
  QTemporaryDir folder;
  const QString file = folder.filePath(QStringLiteral("guests.pdf"));
  qint64 bytes = 0;
  for (auto _ : state) {
    if (!printout.print.PrepareOnly(false, 0)) state.SkipWithError("nothing was prepared");
    QString why;
    if (!Export_Report_Pdf(printout.print.Prepared(), file, &why)) state.SkipWithError(qPrintable(why));
    // Each pass writes to the same path, so the counter shows the last file's size.
    bytes = QFile(file).size();
  }
  state.counters["pages"] = static_cast<double>(printout.print.Prepared().Pages.size());
  state.counters["pdf_MB"] = bytes / (1024.0 * 1024.0);
  state.counters["peak_MB"] = Peak_Memory_Mb();
  state.SetItemsProcessed(state.iterations() * Records);
}

// Its first half alone: the layout.
void BM_FormGridLayout(benchmark::State& state) {
  Grid_Printout printout;
  for (auto _ : state)
    if (!printout.print.PrepareOnly(false, 0)) state.SkipWithError("nothing was prepared");
  // Counts records, not pages: two passes make 40000 items.
  state.SetItemsProcessed(state.iterations() * Records);
}

BENCHMARK(BM_FormGridToPdf)->Unit(benchmark::kSecond)->Iterations(2);
BENCHMARK(BM_FormGridLayout)->Unit(benchmark::kSecond)->Iterations(2);

}  // namespace
}  // namespace zento

int main(int argc, char** argv) { return zento::Run_Widget_Benchmarks(argc, argv); }
