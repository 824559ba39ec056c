// 100,000 records of 8 columns of a memory dataset written as a spreadsheet through the
// grid's export (the rows in order, one format per column given with each cell). The
// counters give the file's size and the process's peak memory above the dataset.
// Targets in the optimised build: under 5 s and under 60 MB above the dataset.

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <sys/resource.h>

#include "admin/grid_print/grid_sheet_export_logic.h"
#include "bench/widget_bench_main.h"
#include "platform/date_time.h"
#include "testkit/fakes/fake_print_grid.h"

namespace zento {
namespace {

constexpr int Records = 100000;

double Peak_Memory_Mb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024.0;
}

void Fill(TMemDataSet& rows) {
  rows.AddField(QStringLiteral("AA"), TFieldType::ftInteger);
  rows.AddField(QStringLiteral("ROOM"), TFieldType::ftString, 10);
  rows.AddField(QStringLiteral("NAME"), TFieldType::ftString, 40);
  rows.AddField(QStringLiteral("ARRIVAL"), TFieldType::ftDateTime).DisplayFormat = QStringLiteral("dd/mm/yyyy hh:nn");
  rows.AddField(QStringLiteral("NIGHTS"), TFieldType::ftInteger);
  rows.AddField(QStringLiteral("PAID"), TFieldType::ftBoolean);
  rows.AddField(QStringLiteral("PRICE"), TFieldType::ftFloat).DisplayFormat = QStringLiteral("#,##0.00;;0");
  rows.AddField(QStringLiteral("NOTE"), TFieldType::ftString, 60);
  rows.Open();
  for (int i = 1; i <= Records; ++i)
    rows.AppendRecord({FbValue(i), FbValue(QString::number(100 + i % 400)), FbValue(QStringLiteral("Guest number %1").arg(i)),
                       FbValue::timestamp(Encode_Date(2026, 1 + i % 12, 1 + i % 28) + 0.5), FbValue(1 + i % 9),
                       FbValue::boolean(i % 3 == 0), FbValue(35.5 + i % 200),
                       FbValue(i % 5 ? QString() : QStringLiteral("late arrival, keep the room"))});
  rows.First();
}

void BM_GridToXlsx(benchmark::State& state) {
  TMemDataSet rows;
  Fill(rows);
  const double data_set_mb = Peak_Memory_Mb();
  testkit::FakePrintGrid grid;
  grid.data_set = &rows;
  for (const char* field : {"AA", "ROOM", "NAME", "ARRIVAL", "NIGHTS", "PAID", "PRICE", "NOTE"})
    grid.Add_Column(QString::fromLatin1(field), 80);
  TSheet_Page_Texts texts;
  texts.Title = QStringLiteral("Guests");
  QTemporaryDir folder;
  const QString file = folder.filePath(QStringLiteral("guests.xlsx"));
  for (auto _ : state) {
    QString why;
    if (!Grid_To_Xlsx(&grid, texts, QStringLiteral("Guests"), file, {}, &why))
      state.SkipWithError(qPrintable(why));
  }
  state.counters["xlsx_MB"] = QFile(file).size() / (1024.0 * 1024.0);
  state.counters["above_data_MB"] = Peak_Memory_Mb() - data_set_mb;
  state.SetItemsProcessed(state.iterations() * Records);
}

BENCHMARK(BM_GridToXlsx)->Unit(benchmark::kSecond)->Iterations(2);

}  // namespace
}  // namespace zento

int main(int argc, char** argv) { return zento::Run_Widget_Benchmarks(argc, argv); }
