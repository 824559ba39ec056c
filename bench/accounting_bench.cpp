// Accounting records acknowledged per second by authgate's accounting worker: each record
// is queued as the daemon queues an Accounting-Request, and counts only when its "done"
// callback reports it stored, which happens once the record's transaction has committed
// (the gateway's Accounting-Response waits for that). On an embedded database with forced
// writes on (every commit reaches the disk) and off, a few hundred sessions interleaved.
//
//   accounting_bench [--benchmark_filter=...]
// The databases live in a temporary folder under TMPDIR (or /tmp).

#include <benchmark/benchmark.h>

#include "authgate/accounting_worker.h"
#include "database/fb/fb_attachment.h"
#include "database/fb/fb_client.h"
#include "database/fb/fb_transaction.h"
#include "testkit/radius_schema.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <filesystem>
#include <memory>

namespace zento {
namespace {

constexpr int Records_Per_Iteration = 500;
constexpr int Sessions = 300;
constexpr qint64 Iteration_Limit_Ms = 600000;

class BenchDatabase {
 public:
  explicit BenchDatabase(bool forced_writes) {
    params_.database = dir_.filePath(QStringLiteral("data.fdb"));
    params_.forcedWrites = forced_writes;
    FbAttachment attachment;
    ok_ = dir_.isValid() && attachment.create(params_);
    FbTransaction transaction(attachment);
    for (const QString& sql : testkit::Radius_Schema()) {
      if (!ok_) break;
      ok_ = transaction.start() && attachment.executeImmediate(transaction, sql) && transaction.commit();
    }
    if (!ok_) error_ = attachment.lastError().message() + transaction.lastError().message();
  }
  bool ok() const { return ok_; }
  const QString& error() const { return error_; }
  const FbConnectParams& params() const { return params_; }

 private:
  QTemporaryDir dir_;
  FbConnectParams params_;
  bool ok_ = false;
  QString error_;
};

radius::AcctRecord record(int n) {
  radius::AcctRecord r;
  r.sessionId = QByteArray("S") + QByteArray::number(n % Sessions);
  r.userName = QStringLiteral("guest");
  r.roomAa = n % Sessions + 1;
  r.statusType = n < Sessions ? 1 : 3;
  r.inputOctets = static_cast<uint64_t>(n) * 1000;
  r.outputOctets = static_cast<uint64_t>(n) * 100;
  r.sessionTime = static_cast<uint32_t>(n);
  return r;
}

void BM_Accounting_Acknowledged(benchmark::State& state) {
  BenchDatabase db(state.range(0) != 0);
  if (!db.ok()) {
    state.SkipWithError(db.error().toStdString().c_str());
    return;
  }
  radius::TAccountingWorker worker(db.params(), false);
  QObject context;
  int64_t stored = 0;
  int64_t refused = 0;
  int64_t queued = 0;
  for (auto _ : state) {
    for (int i = 0; i < Records_Per_Iteration; ++i)
      worker.Queue_Acct(record(static_cast<int>(queued) + i), &context, [&](radius::AcctOutcome outcome) {
        (outcome == radius::AcctOutcome::Stored ? stored : refused) += 1;
      });
    queued += Records_Per_Iteration;
    QElapsedTimer clock;
    clock.start();
    while (stored + refused < queued && clock.elapsed() < Iteration_Limit_Ms)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    if (stored + refused < queued) {
      state.SkipWithError("records not acknowledged in time");
      return;
    }
  }
  state.SetItemsProcessed(stored);
  state.counters["refused"] = static_cast<double>(refused);
}

BENCHMARK(BM_Accounting_Acknowledged)->ArgName("forced_writes")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace zento

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  zento::FbClient::useRootFolder(QString::fromStdString((program.parent_path() / "firebird").string()));
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
