/*
 * Reads pages of events and deletes events over a connection held by the reader itself, from
 * either a live database or an archive file. Open or Open_Archive sets the mode flag, and that
 * flag then picks both the select in Older and Newer and the way Read unpacks its columns, so the
 * two must change together. Page calls go through Read, which uses one transaction per page and
 * leaves its error in error_.
 */
#include "database/event_log_reader.h"

#include "database/fb/fb_attachment.h"
#include "database/fb/fb_result_set.h"
#include "database/fb/fb_row.h"
#include "database/fb/fb_statement.h"
#include "database/fb/fb_transaction.h"

namespace zento {

TEvent_Log_Reader::TEvent_Log_Reader() = default;
// Defined here because the unique_ptr needs the full FbAttachment type to delete it, and the
// header only declares that class.
TEvent_Log_Reader::~TEvent_Log_Reader() { Close(); }

bool TEvent_Log_Reader::Open(const FbConnectParams& params) {
  Close();
  auto attachment = std::make_unique<FbAttachment>(QStringLiteral("event log"));
  if (!attachment->attach(params)) {
    error_ = attachment->lastError().message();
    return false;
  }
  attachment_ = std::move(attachment);
  archive_ = false;
  has_staff_id_ = true;
  error_.clear();
  return true;
}

bool TEvent_Log_Reader::Open_Archive(const FbConnectParams& params) {
  if (!Open(params)) return false;
  // Set after Open, which resets the flag to false.
  archive_ = true;
  FbTransaction transaction(*attachment_, FbTransactionOptions::readOnlyCommitted());
  FbStatement statement(*attachment_);
  if (!transaction.start() || !statement.prepare(transaction, Log_Archive_Staff_Column_Sql()) ||
      !statement.execute(transaction, Log_Archive_Staff_Column_Params())) {
    error_ = statement.lastError().isSet() ? statement.lastError().message() : transaction.lastError().message();
    Close();
    return false;
  }
  // Firebird pads names in its system tables with spaces, hence the trim. No row means an archive
  // without the employee column, which is still accepted.
  has_staff_id_ = statement.hasRow() && statement.row().value(0).toString().trimmed() == QStringLiteral("STAFF_ID");
  transaction.commit();
  // A file that is no archive fails here rather than at the first Show.
  FbTransaction probe(*attachment_, FbTransactionOptions::readOnlyCommitted());
  FbStatement select(*attachment_);
  // Preparing is enough, as the server resolves the table and column names then; no row is
  // fetched. The condition (0=0) stands in for a filter.
  if (!probe.start() || !select.prepare(probe, Log_Archive_Page_Sql(0, 1, QStringLiteral("(0=0)"), true))) {
    error_ = select.lastError().isSet() ? select.lastError().message() : probe.lastError().message();
    Close();
    return false;
  }
  probe.commit();
  return true;
}

void TEvent_Log_Reader::Close() {
  if (attachment_) attachment_->detach();
  attachment_.reset();
}

bool TEvent_Log_Reader::Is_Open() const { return attachment_ && attachment_->isAttached(); }

QList<TLog_Row> TEvent_Log_Reader::Read(const QString& sql, const FbParams& params) {
  QList<TLog_Row> rows;
  if (!Is_Open()) {
    error_ = QStringLiteral("Not connected");
    return rows;
  }
  FbTransaction transaction(*attachment_, FbTransactionOptions::readOnlyCommitted());
  FbStatement statement(*attachment_);
  std::unique_ptr<FbResultSet> cursor;
  if (!transaction.start() || !statement.prepare(transaction, sql) ||
      !(cursor = statement.openCursor(transaction, params))) {
    // An inactive transaction means that start itself failed; otherwise the statement holds the
    // error.
    error_ = !transaction.isActive() ? transaction.lastError().message() : statement.lastError().message();
    return {};
  }
  while (cursor->next()) {
    const FbRow& row = cursor->row();
    TLog_Row log;
    // An archive row keeps STAFF_ID at 0, since its select leaves the column out. Date and time
    // are added back into one timestamp, a null part counting as 0.
    if (archive_) {
      log.AA = row.value(0).toInt();
      log.ROOM_AA = row.value(1).toInt();
      log.HMERA_ORA = (row.value(2).isNull() ? 0 : row.value(2).toDateTime()) +
                      (row.value(3).isNull() ? 0 : row.value(3).toDateTime());
      log.GEGONOS = row.value(4).toInt();
      log.DATA = row.value(5).toString();
      log.GEG_STR = row.value(6).toString();
      log.ROOM_NAME = row.value(7).toString();
      rows << log;
      continue;
    }
    log.AA = row.value(0).toInt();
    log.ROOM_AA = row.value(1).toInt();
    log.HMERA_ORA = row.value(2).isNull() ? 0 : row.value(2).toDateTime();
    log.GEGONOS = row.value(3).toInt();
    log.DATA = row.value(4).toString();
    log.STAFF_ID = row.value(5).toInt();
    rows << log;
  }
  // Taken before the cursor is closed. After a failed fetch the rows read so far are dropped, so a
  // caller does not take a partial page for a full one.
  const bool failed = cursor->lastError().isSet();
  if (failed) error_ = cursor->lastError().message();
  cursor->close();
  transaction.commit();
  if (failed) return {};
  error_.clear();
  return rows;
}

QList<TLog_Row> TEvent_Log_Reader::Older(const TLog_Filter& filter, int data_column, int32_t before_aa, int limit) {
  if (!filter.Ok) return {};
  const TLog_Page_Where page = Log_Page_Where(filter, before_aa, true);
  return Read(archive_ ? Log_Archive_Page_Sql(data_column, limit, page.Where, true)
                      : Log_Page_Sql(data_column, limit, page.Where, true),
              page.Params);
}

QList<TLog_Row> TEvent_Log_Reader::Newer(const TLog_Filter& filter, int data_column, int32_t after_aa, int limit) {
  if (!filter.Ok) return {};
  const TLog_Page_Where page = Log_Page_Where(filter, after_aa, false);
  return Read(archive_ ? Log_Archive_Page_Sql(data_column, limit, page.Where, false)
                      : Log_Page_Sql(data_column, limit, page.Where, false),
              page.Params);
}

int64_t TEvent_Log_Reader::Delete(const TLog_Filter& filter, int32_t max_aa) {
  // Archives are read-only here: the call returns 0 without touching the file.
  if (!filter.Ok || max_aa <= 0 || archive_) return 0;
  if (!Is_Open()) {
    error_ = QStringLiteral("Not connected");
    return -1;
  }
  FbTransaction transaction(*attachment_, FbTransactionOptions::writeNoWait());
  FbStatement statement(*attachment_);
  // The chain stops at the first step that fails, and a failed commit also gives -1, so a count is
  // returned for a committed delete.
  if (!transaction.start() || !statement.prepare(transaction, Log_Delete_Sql(filter)) ||
      !statement.execute(transaction, Log_Delete_Params(filter, max_aa)) || !transaction.commit()) {
    error_ = statement.lastError().isSet() ? statement.lastError().message() : transaction.lastError().message();
    return -1;
  }
  error_.clear();
  return statement.affectedRows();
}

}  // namespace zento
