// Accounting records acknowledged per second by authgate's accounting worker: each record
// is queued as the daemon queues an Accounting-Request, and counts only when its "done"
// callback reports it stored, which happens once the record's transaction has committed
// (the gateway's Accounting-Response waits for that). On an embedded database with forced
// writes on (every commit reaches the disk) and off. Each session is a start, two interim
// updates and a stop; a few hundred sessions run at once, so their records interleave.
//
//   accounting_bench [--benchmark_filter=...]
// The databases live in a temporary folder under TMPDIR (or /tmp).

#include "bench/bench_database.h"

#include "authgate/accounting_worker.h"
#include "testkit/radius_schema.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <memory>

namespace zento {
namespace {

constexpr int Records_Per_Iteration = 500;
constexpr int Records_Per_Session = 4;
constexpr int Sessions_At_Once = 300;
constexpr qint64 Iteration_Limit_Ms = 600000;

// Record n: session s = the n-th of its group of Sessions_At_Once, its step the group's
// round (0 start, 1 and 2 interim, 3 stop).
radius::AcctRecord record(int n) {
  const int group = n / (Sessions_At_Once * Records_Per_Session);
  const int in_group = n % (Sessions_At_Once * Records_Per_Session);
  const int session = group * Sessions_At_Once + in_group % Sessions_At_Once;
  const int step = in_group / Sessions_At_Once;
  radius::AcctRecord r;
  r.sessionId = QByteArray("S") + QByteArray::number(session);
  r.userName = QStringLiteral("guest");
  r.roomAa = session % Sessions_At_Once + 1;
  r.statusType = step == 0 ? 1 : step == 3 ? 2 : 3;
  r.inputOctets = static_cast<uint64_t>(step) * 100000;
  r.outputOctets = static_cast<uint64_t>(step) * 10000;
  r.sessionTime = static_cast<uint32_t>(step) * 300;
  return r;
}

void BM_Accounting_Acknowledged(benchmark::State& state) {
  bench::BenchDatabase db(state.range(0) != 0, testkit::Radius_Schema());
  if (!db.ok()) {
    state.SkipWithError(db.error().toStdString().c_str());
    return;
  }
  radius::TAccountingWorker worker(db.params(), false);
  QObject context;
  int64_t stored = 0;
  int64_t refused = 0;
  int64_t queued = 0;
  // The rate while records wait: from the first answer of an iteration to its last (the
  // worker's pause after it has emptied its queue, up to a second before the first
  // batch of the next iteration, stays out of it).
  double backlog_seconds = 0;
  int64_t backlog_records = 0;
  QElapsedTimer since_start;
  since_start.start();
  int64_t first_ns = 0;
  int64_t last_ns = 0;
  for (auto _ : state) {
    first_ns = 0;
    for (int i = 0; i < Records_Per_Iteration; ++i)
      worker.Queue_Acct(record(static_cast<int>(queued) + i), &context, [&](radius::AcctOutcome outcome) {
        (outcome == radius::AcctOutcome::Stored ? stored : refused) += 1;
        last_ns = since_start.nsecsElapsed();
        if (first_ns == 0) first_ns = last_ns;
      });
    queued += Records_Per_Iteration;
    QElapsedTimer clock;
    clock.start();
    while (stored + refused < queued && clock.elapsed() < Iteration_Limit_Ms) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
      QThread::usleep(200);
    }
    if (stored + refused < queued) {
      state.SkipWithError("records not acknowledged in time");
      return;
    }
    backlog_seconds += static_cast<double>(last_ns - first_ns) / 1e9;
    backlog_records += Records_Per_Iteration - 1;
  }
  state.SetItemsProcessed(stored);
  state.counters["refused"] = static_cast<double>(refused);
  state.counters["backlog_per_s"] = backlog_seconds > 0 ? static_cast<double>(backlog_records) / backlog_seconds : 0;
}

BENCHMARK(BM_Accounting_Acknowledged)->ArgName("forced_writes")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace zento

int main(int argc, char** argv) { return zento::bench::Run_Database_Benchmarks(argc, argv); }
