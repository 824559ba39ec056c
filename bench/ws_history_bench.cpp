// The workstation's event history over 100,000 events on an embedded database (made once
// per run, forced writes off, with the event log's indexes and views as the schema makes
// them): the first page of a filter as the history panel opens it, the rows of every
// category of a month (argument 0) or of all time (1), newest first, left-joined with the rooms view, the first screen of
// rows read with their calculated columns, and their count. Target in the optimised
// build: under 1 s for the first page with its count.
//
//   ws_history_bench [--benchmark_filter=...]

#include "bench/bench_database.h"

#include "database/fb/fb_statement.h"
#include "database/log_categories.h"
#include "database/log_history.h"
#include "platform/date_time.h"
#include "workstation/models/log_history_set.h"
#include "workstation/ws_model.h"

#include <memory>
#include <optional>

namespace zento {
namespace {

constexpr int Log_Rows = 100000;
constexpr int Rooms = 300;
constexpr int Screen_Rows = 40;

const bench::BenchDatabase& historyDatabase() {
  static const auto* db = [] {
    QStringList script = {
        QStringLiteral("create table ROOMS (AA integer not null primary key, ROOM_NAME integer, RLETTER char(1), "
                       "XPORT_TYPE smallint, CUSTOMER_NAME varchar(50), IN_MSG varchar(50), WAKE_HMERA_ORA timestamp, "
                       "WAKE_DAILY smallint, WAKE_MSG varchar(30))"),
        QStringLiteral("create table NEW_LOG (AA integer not null primary key, ROOM_AA integer, HMERA_ORA timestamp, "
                       "GEGONOS integer, DATA0 varchar(100), DATA1 varchar(100), STAFF_ID integer default 0)"),
        QStringLiteral("create descending index IDX_NEW_AA_DESC on NEW_LOG (AA)"),
        QStringLiteral("create index IDX_NEW_LOG_GEGONOS on NEW_LOG (GEGONOS, AA)"),
        QStringLiteral("create index IDX_NEW_LOG_ROOM on NEW_LOG (ROOM_AA, AA)"),
        QStringLiteral("create index IDX_NEW_LOG_HMERAS_ASC on NEW_LOG (HMERA_ORA, AA)"),
        QStringLiteral("create index IDX_NEW_STAFF on NEW_LOG (STAFF_ID, AA)"),
        QStringLiteral("create view LOG_VIEW (AA, ROOM_AA, HMERA_ORA, D, T, GEGONOS, DATA0, DATA1, STAFF_ID) as "
                       "select AA, ROOM_AA, HMERA_ORA, cast(HMERA_ORA as date), cast(HMERA_ORA as time), GEGONOS, "
                       "DATA0, DATA1, STAFF_ID from NEW_LOG"),
        QStringLiteral("create view WS_ROOMS (AA, CUSTOMER_NAME, ROOM_NAME, RLETTER, IN_MSG, XPORT_TYPE, "
                       "WAKE_HMERA_ORA, WAKE_DAILY, WAKE_MSG) as select AA, CUSTOMER_NAME, ROOM_NAME, RLETTER, IN_MSG, "
                       "XPORT_TYPE, WAKE_HMERA_ORA, WAKE_DAILY, WAKE_MSG from ROOMS"),
        QStringLiteral("execute block as declare i integer = 1; begin while (i <= %1) do begin "
                       "insert into ROOMS (AA, ROOM_NAME, XPORT_TYPE) values (:i, 100 + :i, 0); i = i + 1; end end")
            .arg(Rooms),
        // A hundred thousand events over a year, three minutes apart.
        QStringLiteral("execute block as declare i integer = 1; begin while (i <= %1) do begin "
                       "insert into NEW_LOG (AA, ROOM_AA, HMERA_ORA, GEGONOS, DATA0, DATA1) values "
                       "(:i, mod(:i, %2) + 1, dateadd(:i * 3 minute to timestamp '2026-01-01 00:00:00'), "
                       "mod(:i, 69) + 1, 'Room ' || (mod(:i, %2) + 1), 'Δωμάτιο ' || (mod(:i, %2) + 1)); "
                       "i = i + 1; end end")
            .arg(Log_Rows)
            .arg(Rooms),
    };
    return new bench::BenchDatabase(false, script);
  }();
  return *db;
}

// Every category but program start-stop, over March (0) or with no dates (1).
TLog_Filter Category_Filter(bool all_time) {
  const uint32_t every = Log_All_Events_Mask(0, true);
  std::optional<TDateTime> from, until;
  if (!all_time) {
    from = Encode_Date(2026, 3, 1);
    until = Encode_Date(2026, 3, 31);
  }
  return Build_Log_Filter(Log_Filter_Value(every, Log_Staff_None, 0, from, until, false, false));
}

int64_t Count(FbAttachment& attachment, FbTransaction& transaction, const TLog_Filter& filter) {
  const TLog_Statement count = Log_History_Count(filter);
  FbStatement statement(attachment);
  if (!statement.prepare(transaction, count.Sql) || !statement.execute(transaction, count.Params)) return -1;
  return statement.row().value(0).toInt64();
}

void BM_History_FirstPage(benchmark::State& state) {
  const bench::BenchDatabase& db = historyDatabase();
  if (!db.ok()) {
    state.SkipWithError(db.error().toStdString().c_str());
    return;
  }
  ws::Model_Init();
  FbAttachment attachment;
  if (!attachment.attach(db.params())) {
    state.SkipWithError(attachment.lastError().message().toStdString().c_str());
    return;
  }
  const TLog_Filter filter = Category_Filter(state.range(0) == 1);
  int rows = 0;
  for (auto _ : state) {
    FbTransaction transaction(attachment, FbTransactionOptions::writeNoWait());
    ws::TLog_History_Set q1(attachment, transaction);
    q1.Count = [&](const TLog_Filter& shown) { return Count(attachment, transaction, shown); };
    q1.Set_Filter(filter, 1);
    if (!q1.Open() || !q1.Fetch_To(Screen_Rows - 1)) {
      state.SkipWithError(q1.Last_Error_Text().toStdString().c_str());
      return;
    }
    QString shown;
    for (int row = 0; row < Screen_Rows; ++row) {
      TDataSet::TRowReader reader(q1, row);
      for (int f = 0; f < q1.FieldCount(); ++f) shown = q1.Fields(f)->DisplayText();
    }
    benchmark::DoNotOptimize(shown);
    rows = q1.RecordCount();
    q1.Close();
    transaction.commit();
  }
  state.counters["filter_rows"] = rows;
  ws::Model_Done(true);
}
BENCHMARK(BM_History_FirstPage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zento

int main(int argc, char** argv) { return zento::bench::Run_Database_Benchmarks(argc, argv); }
