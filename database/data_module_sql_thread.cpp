// The data module's side of the SQL thread: its connections, and the writes that go
// through it while it runs.

#include "core/services/debug_log.h"
#include "database/data_module.h"
#include "database/db_thread.h"

namespace zento {

std::atomic<TDB_Thread*> DB_Thread{nullptr};

std::unique_ptr<TDB_Thread> Make_DB_Thread(Tdm1& dm) {
  auto thread = std::make_unique<TDB_Thread>(
      [&dm]() -> std::unique_ptr<FbAttachment> {
        TDb_Connection connection;
        if (!dm.New_Connection(connection)) return nullptr;
        connection.Transaction.reset();  // the thread makes its own
        return std::move(connection.Database);
      },
      [] { return DB_INIT.load(); });
  // The debug log takes lines from any thread, in order.
  QObject::connect(
      thread.get(), &TDB_Thread::debugLine, thread.get(),
      [](const QString& text, int room, int category) { Debug_Line(text, room, category); },
      Qt::DirectConnection);
  return thread;
}

void Tdm1::Queue_SQL(const QString& sql, const FbParams& params) {
  if (TDB_Thread* thread = DB_Thread.load()) {
    thread->Add_SQL(sql, params);
    return;
  }
  QFind(sql, params, false, true);
}

}  // namespace zento
