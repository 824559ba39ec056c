// The SQL routines of the data module: QFind on the shared query objects, the Exec
// routines and series in Exec_Trans, the query and dataset factories, the start-up
// loaders of output names and column captions.

#include "core/outputs/io_names.h"
#include "core/events/language.h"
#include "core/services/debug_log.h"
#include "core/services/main_window_flags.h"
#include "database/data_module.h"
#include "database/query_data_set.h"
#include "database/db_query.h"
#include "database/fb/fb_result_set.h"
#include "database/fb/fb_status.h"
#include "database/read_rows.h"
#include "database/services/message_box.h"
#include "platform/cp1253.h"

#include <vector>

namespace zento {

namespace {

// Whether each output column of the statement is text (CHAR or VARCHAR). The layer hands
// out values without their column types, and a null value must become the empty text
// only in a text column, so the statement is described once more.
std::vector<bool> textColumns(FbAttachment& attachment, FbTransaction& transaction, const QString& sql) {
  // An empty list means the statement could not be described. QFind then finds no entry for the
  // column and leaves its null value as a plain null QVariant.
  std::vector<bool> text;
  const QByteArray bytes = Cp1253_Encode(sql);
  FbStatus status;
  Firebird::IStatement* statement =
      attachment.handle()->prepare(status.get(), transaction.handle(), static_cast<unsigned>(bytes.size()),
                                   bytes.constData(), 3, Firebird::IStatement::PREPARE_PREFETCH_METADATA);
  if (status.failed()) {
    if (statement) statement->release();
    return text;
  }
  Firebird::IMessageMetadata* metadata = statement->getOutputMetadata(status.get());
  if (!status.failed()) {
    const unsigned count = metadata->getCount(status.get());
    for (unsigned i = 0; !status.failed() && i < count; ++i) {
      // Firebird sets the lowest bit of a type code when the column may be null, so it is masked
      // off before comparing: 449, a nullable VARCHAR, becomes 448, which is SQL_VARYING.
      const unsigned type = metadata->getType(status.get(), i) & ~1u;
      text.push_back(type == SQL_TEXT || type == SQL_VARYING);
    }
    metadata->release();
  }
  // A successful free also releases the statement interface, so release is called only when free
  // failed. Calling both after a success would release it twice.
  statement->free(status.get());
  if (status.failed()) statement->release();
  return text;
}

// One value, or a QVariantList of all (a row of one column gives its value).
QVariant rowResult(const std::vector<QVariant>& values) {
  if (values.size() == 1) return values.front();
  return QVariantList(values.begin(), values.end());
}

QVariant rowResult(const FbRow& row) {
  std::vector<QVariant> values;
  for (const FbValue& value : row.values()) values.push_back(value.toVariant());
  return rowResult(values);
}

// The match is case-sensitive and skips no leading blanks, so QFind knows a statement's kind only
// when its first word is in lower case at the very start.
bool beginsWith(const QString& sql, const char* word) { return sql.startsWith(QLatin1String(word)); }

// The series open on this thread: for each, whether its Prepare took Write_Lock.
thread_local std::vector<bool> series_took_lock;

}  // namespace

void Tdm1::After_Execute(const QString& sql) {
  if (Main_Window_Flags().Show_SQL_Time()) Debug_Line(sql);
}

// Runs one statement on the shared query objects. A select gives its row's values, or the row
// count when several rows come and one_row is false. A delete, insert or update gives the affected
// rows, or the returned values. A null result can also mean that no row was found, so callers tell
// a failure by ok.
QVariant Tdm1::QFind(const QString& sql, const FbParams& params, bool one_row, bool lock, bool* ok) {
  if (ok) *ok = DB_INIT;
  if (!DB_INIT) return QVariant();
  // Q1_, T1_ and the transaction are shared, so a caller that passes lock as false has to keep
  // other threads out itself. The mutex is recursive, so a thread already holding Main_Lock may
  // still ask for the lock.
  std::unique_lock<std::recursive_mutex> guard(Main_Lock, std::defer_lock);
  if (lock) guard.lock();
  Q1_.free();
  T1_.free();

  QVariant result;
  FbError error;
  // Returning false lets each step read as "call or failed(error)": the error of the step that
  // broke is kept, good becomes false, and the later steps are skipped.
  const auto failed = [&](const FbError& met) {
    error = met;
    return false;
  };
  // A transaction that is already active is joined, not restarted. That is how statements sharing
  // a commit end up in the same one.
  bool good = pFIBTransaction1_.isActive() || pFIBTransaction1_.start() || failed(pFIBTransaction1_.lastError());
  if (good && beginsWith(sql, "select")) {
    std::unique_ptr<FbResultSet> cursor;
    good = T1_.prepare(pFIBTransaction1_, sql) || failed(T1_.lastError());
    if (good) {
      cursor = T1_.openCursor(pFIBTransaction1_, params);
      good = cursor != nullptr || failed(T1_.lastError());
    }
    FbRow first;
    int count = 0;
    // The cursor is read to its end even with one_row, keeping only the first row, because the
    // count decides what is returned.
    while (good && cursor->next()) {
      if (count == 0) first = cursor->row();
      ++count;
    }
    // next() also returns false when fetching breaks off, so the error is checked here. Otherwise
    // a partial count would pass for the full result.
    if (good && cursor->lastError().isSet()) good = failed(cursor->lastError());
    const int columns = static_cast<int>(T1_.columnNames().size());
    if (good && (count == 1 || one_row) && columns > 0) {
      std::vector<QVariant> values;
      std::vector<bool> text;
      for (int i = 0; i < columns; ++i) {
        const FbValue& value = first.value(i);
        if (value.isNull()) {
          // The extra prepare is put off until a null value turns up, so rows without nulls do not
          // pay for it.
          if (text.empty()) text = textColumns(database1_, pFIBTransaction1_, sql);
          const bool is_text = static_cast<size_t>(i) < text.size() && text[static_cast<size_t>(i)];
          values.push_back(is_text ? QVariant(QString()) : QVariant());
        } else {
          values.push_back(value.toVariant());
        }
      }
      result = rowResult(values);
    } else if (good && count >= 2) {
      // Without one_row, several rows give only their number: a select that finds 5 rows returns 5
      // and none of their values.
      result = count;
    }
  } else if (good) {
    good = (Q1_.prepare(pFIBTransaction1_, sql) && Q1_.execute(pFIBTransaction1_, params)) ||
           failed(Q1_.lastError());
    if (good) {
      After_Execute(sql);
      // An insert with "returning" and one column gives that column's value, and with two columns
      // a list of two. If no row came back, the affected row count is given instead.
      const bool dml_returning = (beginsWith(sql, "insert") || beginsWith(sql, "update")) && Q1_.hasRow() &&
                                 sql.contains(QLatin1String("returning"), Qt::CaseInsensitive);
      if (beginsWith(sql, "delete")) {
        result = static_cast<qlonglong>(Q1_.affectedRows());
      } else if (dml_returning) {
        result = rowResult(Q1_.row());
      } else if (beginsWith(sql, "insert") || beginsWith(sql, "update")) {
        result = static_cast<qlonglong>(Q1_.affectedRows());
      }
    }
  }
  Q1_.free();
  T1_.free();
  // Statements that share a commit leave it to the end of their series; a failed one was
  // undone alone by the engine, and the transaction goes on with the others' work, unless
  // the connection went with it.
  const bool shared = Shares_Commit();
  // A failed commit turns a statement that ran well into a failure: its result is dropped and a
  // null value is returned.
  if (good && !shared && pFIBTransaction1_.isActive() && !pFIBTransaction1_.commit())
    good = failed(pFIBTransaction1_.lastError());
  if (!good) {
    if (pFIBTransaction1_.isActive() && (!shared || error.isLostConnection())) pFIBTransaction1_.rollback();
    // Written only on failure, so after a success it still holds the error of an earlier
    // statement. Read it only when ok came back false.
    last_sql_error_ = error;
    if (ok) *ok = false;
    return QVariant();
  }
  return result;
}

// Keeps a transaction that is already open, so statements run with keep_open gather in one
// transaction until it is ended.
bool Tdm1::Begin_Exec_Trans() {
  return Exec_Trans_.isActive() || Exec_Trans_.start();
}

void Tdm1::End_Exec_Trans(bool commit) {
  if (!Exec_Trans_.isActive()) return;
  if (commit) {
    Exec_Trans_.commit();
  } else {
    Exec_Trans_.rollback();
  }
}

QVariant Tdm1::QFind_In_Trans(const QString& sql, const FbParams& params, bool keep_open, bool& success) {
  // Stays true when nothing is run because DB_INIT is off or the text is empty, so a null value
  // with success set does not prove that the statement ran.
  success = true;
  if (!DB_INIT || sql.isEmpty()) return QVariant();
  // Only the kind is read from the upper-cased copy; the text runs as it was written.
  const QString upper = sql.toUpper();
  const bool is_select = upper.startsWith(QLatin1String("SELECT"));
  if (!is_select && !upper.startsWith(QLatin1String("EXECUTE PROCEDURE"))) {
    success = false;
    Message_Box().Show_Message(QStringLiteral("QFind_In_Trans: only SELECT or EXECUTE PROCEDURE allowed"),
                               Lang_Table[LANG_ERROR], Msg_Icon_Error);
    return QVariant();
  }
  QVariant result;
  if (!Run_In_Exec_Trans(sql, params, keep_open, [&](FbStatement& q) {
        if (q.hasRow()) result = rowResult(q.row());
      })) {
    success = false;
    return QVariant();
  }
  return result;
}

bool Tdm1::Exec_In_Trans_Rows(const QString& sql, const FbParams& params, bool keep_open, int64_t& rows) {
  rows = 0;
  if (!DB_INIT) return false;
  // Six letters are enough, as all three words have exactly six. For other statements rows stays
  // 0.
  const QString upper = sql.left(6).toUpper();
  const bool counts_rows =
      upper == QLatin1String("DELETE") || upper == QLatin1String("INSERT") || upper == QLatin1String("UPDATE");
  if (!Run_In_Exec_Trans(sql, params, keep_open, [&](FbStatement& q) {
        if (counts_rows) rows = q.affectedRows();
      })) {
    // A lost connection is followed by the module itself; the user gets no box for it.
    if (!last_sql_error_.isLostConnection())
      Message_Box().Show_Message(last_sql_error_.message(), QString(), Msg_Icon_Error);
    return false;
  }
  return true;
}

bool Tdm1::Run_In_Exec_Trans(const QString& sql, const FbParams& params, bool keep_open,
                             const std::function<void(FbStatement&)>& read_result) {
  // Within a series this thread has held Write_Lock since Prepare_Exec_In_Trans and takes it again
  // here, so the lock has to be recursive.
  std::lock_guard guard(Write_Lock);
  Exec_Q_.free();
  bool good = Begin_Exec_Trans();
  FbError error = Exec_Trans_.lastError();
  if (good) {
    good = Exec_Q_.prepare(Exec_Trans_, sql) && Exec_Q_.execute(Exec_Trans_, params);
    if (!good) error = Exec_Q_.lastError();
  }
  if (good) {
    After_Execute(sql);
    // The result must be read before Exec_Q_ is freed just below.
    read_result(Exec_Q_);
  }
  Exec_Q_.free();
  // The commit covers everything the transaction holds: after two statements with keep_open true
  // and a third with false, all three are committed together here.
  if (good && !keep_open && Exec_Trans_.isActive() && !Exec_Trans_.commit()) {
    good = false;
    error = Exec_Trans_.lastError();
  }
  if (!good) {
    // This also undoes the earlier statements of the series. A further statement would start a new
    // transaction without them, so a series has to stop at its first failure.
    End_Exec_Trans(false);
    last_sql_error_ = error;
  }
  return good;
}

bool Tdm1::Exec_In_Trans(const QString& sql, const FbParams& params, bool keep_open) {
  int64_t rows = 0;
  return Exec_In_Trans_Rows(sql, params, keep_open, rows);
}

// Opens a series and holds Write_Lock until Finalize_Exec_In_Trans. Each call needs one matching
// Finalize on the same thread, because both the lock and the record of it belong to the thread.
void Tdm1::Prepare_Exec_In_Trans() {
  if (!DB_INIT) {
    // Recorded even though no lock was taken, so the matching Finalize removes its own entry and
    // does not unlock, even if DB_INIT has changed by then.
    series_took_lock.push_back(false);
    return;
  }
  Write_Lock.lock();
  series_took_lock.push_back(true);
  // Rolls back work left open by an earlier keep_open, so it cannot be committed along with the
  // new series.
  End_Exec_Trans(false);
}

void Tdm1::Finalize_Exec_In_Trans(bool rollback) {
  // The transaction ends while Write_Lock is still held, so no other thread can join it with its
  // own statement.
  End_Exec_Trans(!rollback);
  const bool took_lock = !series_took_lock.empty() && series_took_lock.back();
  if (!series_took_lock.empty()) series_took_lock.pop_back();
  if (took_lock) Write_Lock.unlock();
}

bool Tdm1::New_Trans(std::unique_ptr<FbTransaction>& transaction) {
  transaction.reset();
  if (!DB_INIT) return false;
  transaction = std::make_unique<FbTransaction>(database1_, FbTransactionOptions::writeNoWait());
  return true;
}

bool Tdm1::New_Query_And_Trans(bool auto_commit, std::unique_ptr<TDbQuery>& query,
                               std::unique_ptr<FbTransaction>& transaction) {
  // The old query goes before New_Trans destroys the transaction it may have been made on.
  query.reset();
  if (!New_Trans(transaction)) return false;
  return New_Query_On_Trans(*transaction, auto_commit, query);
}

bool Tdm1::New_Query_On_Trans(FbTransaction& transaction, bool auto_commit, std::unique_ptr<TDbQuery>& query) {
  query.reset();
  if (!DB_INIT) return false;
  query = std::make_unique<TDbQuery>(database1_, transaction, auto_commit);
  return true;
}

bool Tdm1::New_DataSet_And_Trans(std::unique_ptr<TQueryDataSet>& data_set, std::unique_ptr<FbTransaction>& transaction) {
  return New_DataSet_And_Trans(data_set, transaction, FbTransactionOptions::writeNoWait());
}

bool Tdm1::New_DataSet_And_Trans(std::unique_ptr<TQueryDataSet>& data_set, std::unique_ptr<FbTransaction>& transaction,
                                 const FbTransactionOptions& options) {
  data_set.reset();
  transaction.reset();
  if (!DB_INIT) return false;
  transaction = std::make_unique<FbTransaction>(database1_, options);
  return New_DataSet_On_Trans(*transaction, data_set);
}

bool Tdm1::New_DataSet_On_Trans(FbTransaction& transaction, std::unique_ptr<TQueryDataSet>& data_set) {
  data_set.reset();
  if (!DB_INIT) return false;
  data_set = std::make_unique<TQueryDataSet>(database1_, transaction);
  return true;
}

// Reopens the dataset in a fresh transaction and puts it back on a row by its AA. If no AA could
// be remembered, because the dataset was closed or the value null, it stays where Open leaves it,
// whatever wanted_aa says.
void Tdm1::Refresh_DataSet(TQueryDataSet& data_set, int32_t wanted_aa) {
  if (!DB_INIT) return;
  constexpr int64_t None = -100;
  int64_t remembered = None;
  if (data_set.Active() && data_set.Has_Field(QStringLiteral("AA")) && !data_set.FieldValue(QStringLiteral("AA")).isNull())
    remembered = data_set.FieldValue(QStringLiteral("AA")).toInt64();
  data_set.Close();
  if (data_set.Transaction().isActive()) data_set.Transaction().commit();
  if (!data_set.Open() || remembered == None) return;
  // With wanted_aa 12 and remembered 7, row 12 is tried first and row 7 is the fallback. A
  // wanted_aa of -1 goes straight to row 7.
  if (wanted_aa == -1 || !data_set.Locate(QStringLiteral("AA"), wanted_aa))
    data_set.Locate(QStringLiteral("AA"), remembered);
}


void Tdm1::Load_IO_Names() {
  // The table is queried only from start_version_ 26 upwards.
  if (start_version_ <= 25) return;
  Read_Rows(*this, QStringLiteral("select ROOM_DB_AA, IO_IDX, NAME from IO_NAMES"), [](TQueryDataSet& rows) {
    Set_IO_Name(rows.FieldValue(QStringLiteral("ROOM_DB_AA")).toInt(), rows.FieldValue(QStringLiteral("IO_IDX")).toInt(),
                rows.FieldValue(QStringLiteral("NAME")).toString(), false);
  });
}

void Tdm1::Load_Auto_Col_Names() {
  // This table has its own limit: it is read from start_version_ 37 upwards, so at 30 the output
  // names are loaded but the captions are not.
  if (start_version_ <= 36) return;
  Read_Rows(*this, QStringLiteral("select ROOM_DB_AA, COL_IDX, LINE1, LINE2 from AUTO_COL_NAMES"),
           [](TQueryDataSet& rows) {
             Set_Auto_Col_Names(rows.FieldValue(QStringLiteral("ROOM_DB_AA")).toInt(),
                                rows.FieldValue(QStringLiteral("COL_IDX")).toInt(),
                                rows.FieldValue(QStringLiteral("LINE1")).toString(), false,
                                rows.FieldValue(QStringLiteral("LINE2")).toString());
           });
}

}  // namespace zento
