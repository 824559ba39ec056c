#pragma once
// A prepared statement. Values reach it only as bound parameters ('?' in the text), so
// nothing from outside ever becomes part of the SQL text. What it prepared goes back to
// its attachment's cache when it is freed (fb_statement_cache.h), so that the next
// statement of the same text on that connection does not prepare again.
//
//   FbStatement insert(attachment);
//   insert.prepare(transaction, "insert into ROOMS (AA, NAME) values (?, ?) returning AA");
//   insert.execute(transaction, {7, name});
//   insert.row().value("AA").toInt();

#include "database/fb/fb_error.h"
#include "database/fb/fb_message.h"
#include "database/fb/fb_row.h"
#include "database/fb/fb_statement_cache.h"
#include "database/fb/fb_value.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>

namespace Firebird {
class IStatement;
}

namespace zento {

class FbAttachment;
class FbResultSet;
class FbTransaction;

enum class FbStatementKind {
  None,  // not prepared
  Select,
  SelectForUpdate,
  Insert,
  Update,
  Delete,
  Ddl,
  ExecProcedure,
  Other,  // set generator, savepoint and the like
};

class FbStatement {
 public:
  // `attachment` must outlive this object.
  explicit FbStatement(FbAttachment& attachment, const QString& objectName = QString());
  ~FbStatement();
  FbStatement(const FbStatement&) = delete;
  FbStatement& operator=(const FbStatement&) = delete;

  // Prepares `sql` (dialect 3) in an active transaction of the same attachment.
  bool prepare(FbTransaction& transaction, const QString& sql);
  bool isPrepared() const { return handle_ != nullptr; }
  // Lets the prepared statement go: back to the attachment's cache unless a cursor of it
  // is still open, it changes the schema or the connection was opened again since.
  void free();

  FbStatementKind kind() const { return kind_; }
  // Selects (and selectable procedures) hand out rows through a cursor.
  bool hasCursor() const { return hasCursor_; }
  int parameterCount() const { return parameterCount_; }
  QStringList columnNames() const { return columnNames_ ? columnNames_->list() : QStringList(); }
  // The same with their look-up by name; null before a prepare.
  std::shared_ptr<const FbColumnNames> columnIndex() const { return columnNames_; }
  const QString& sql() const { return sql_; }
  // The types of the output columns (a select's), in order.
  std::vector<FbFieldType> columnTypes() const { return output_.fieldTypes(); }

  // Runs the statement once with `params`. Values a statement gives back (a "returning"
  // clause, an executed procedure's outputs) are in row() afterwards; for a select,
  // row() holds the first row, if any, and the cursor is closed again.
  bool execute(FbTransaction& transaction, const FbParams& params = {});
  // Rows inserted, updated or deleted by the last execute (of a statement without cursor).
  int64_t affectedRows() const { return affectedRows_; }
  bool hasRow() const { return !row_.isEmpty(); }
  const FbRow& row() const { return row_; }

  // Opens a cursor over the rows of a select; nullptr on an error (lastError()). The
  // statement runs again only once that cursor is closed.
  std::unique_ptr<FbResultSet> openCursor(FbTransaction& transaction, const FbParams& params = {});

  const FbError& lastError() const { return lastError_; }
  const QString& objectName() const { return objectName_; }
  void setObjectName(const QString& name) { objectName_ = name; }

 private:
  bool fail(const FbError& error);
  bool checkReady(FbTransaction& transaction);
  bool prepareOnClient(FbTransaction& transaction, const QByteArray& text, FbPreparedStatement& prepared);
  bool adopt(const QByteArray& text, FbPreparedStatement& prepared);

  FbAttachment& attachment_;
  Firebird::IStatement* handle_ = nullptr;
  Firebird::IMessageMetadata* outputMetadata_ = nullptr;
  unsigned type_ = 0;
  unsigned flags_ = 0;
  QByteArray text_;           // the SQL text as the client got it: the cache's key
  uint64_t generation_ = 0;   // the attachment's open it was prepared under
  // Shared with the open cursor of this statement, which lets its copy go when it closes.
  std::shared_ptr<int> cursorInUse_;
  FbStatementKind kind_ = FbStatementKind::None;
  bool hasCursor_ = false;
  int parameterCount_ = 0;
  QString sql_;
  Firebird::IMessageMetadata* inputMetadata_ = nullptr;
  FbMessage output_;
  std::shared_ptr<const FbColumnNames> columnNames_;
  int64_t affectedRows_ = 0;
  FbRow row_;
  QString objectName_;
  FbError lastError_;
};

}  // namespace zento
