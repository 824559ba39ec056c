// 100,000 records of 8 columns of a memory dataset under a form grid, written as the
// grid's HTML page through the print module's export. The counters give the page's size
// and the process's peak memory above the dataset. Targets in the optimised build: under
// 3 s and under 60 MB above the dataset.

#include <benchmark/benchmark.h>

#include <QDialog>
#include <QFile>
#include <QTemporaryDir>

#include <sys/resource.h>

#include "admin/grid_print/general_pr_grid_dm.h"
#include "admin/grid_print/general_print_module.h"
#include "bench/widget_bench_main.h"
#include "components/data_source_logic.h"
#include "components/rx_db_grid.h"
#include "database/data_set_field.h"
#include "database/mem_data_set.h"
#include "platform/date_time.h"

namespace zento {
namespace {

constexpr int Records = 100000;

double Peak_Memory_Mb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024.0;
}

void BM_GridToHtml(benchmark::State& state) {
  TMemDataSet rows;
  rows.AddField(QStringLiteral("AA"), TFieldType::ftInteger);
  rows.AddField(QStringLiteral("ROOM"), TFieldType::ftString, 10);
  rows.AddField(QStringLiteral("NAME"), TFieldType::ftString, 40);
  rows.AddField(QStringLiteral("ARRIVAL"), TFieldType::ftDateTime);
  rows.AddField(QStringLiteral("NIGHTS"), TFieldType::ftInteger);
  rows.AddField(QStringLiteral("PAID"), TFieldType::ftBoolean);
  rows.AddField(QStringLiteral("PRICE"), TFieldType::ftFloat);
  rows.AddField(QStringLiteral("NOTE"), TFieldType::ftString, 60);
  rows.Open();
  for (int i = 1; i <= Records; ++i)
    rows.AppendRecord({FbValue(i), FbValue(QString::number(100 + i % 400)), FbValue(QStringLiteral("Guest number %1").arg(i)),
                       FbValue::timestamp(Encode_Date(2026, 1 + i % 12, 1 + i % 28)), FbValue(1 + i % 9),
                       FbValue::boolean(i % 3 == 0), FbValue(35.5 + i % 200),
                       FbValue(i % 5 ? QString() : QStringLiteral("late arrival, keep the room"))});
  rows.First();
  const double data_set_mb = Peak_Memory_Mb();
  QTemporaryDir folder;
  Start_General_Print_Module(folder.path());
  TDataSource source;
  source.SetDataSet(&rows);
  QDialog form;
  auto* grid = new TRxDBGrid(&form);
  grid->setObjectName(QStringLiteral("Grid1"));
  grid->SetDataSource(&source);
  grid->Columns().RebuildColumns();
  const QString file = folder.filePath(QStringLiteral("guests.html"));
  for (auto _ : state) general_pr_grid_DM()->DBGrid_Export_Html(grid, file);
  state.counters["html_MB"] = QFile(file).size() / (1024.0 * 1024.0);
  state.counters["above_data_MB"] = Peak_Memory_Mb() - data_set_mb;
  state.SetItemsProcessed(state.iterations() * Records);
  End_General_Print_Module();
}

BENCHMARK(BM_GridToHtml)->Unit(benchmark::kSecond)->Iterations(2);

}  // namespace
}  // namespace zento

int main(int argc, char** argv) { return zento::Run_Widget_Benchmarks(argc, argv); }
