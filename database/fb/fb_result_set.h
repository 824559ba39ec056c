#pragma once
// An open cursor over the rows of a select. It keeps its own references to the
// connection and the transaction; once the transaction ends it only reports errors.
// A statement runs again only once its cursor is closed: at the last row, on an error,
// by close() or when this object goes.

#include "database/fb/fb_error.h"
#include "database/fb/fb_message.h"
#include "database/fb/fb_row.h"

#include <QString>

#include <memory>

namespace Firebird {
class IAttachment;
class IResultSet;
class ITransaction;
}  // namespace Firebird

namespace zento {

class FbResultSet {
 public:
  ~FbResultSet();
  FbResultSet(const FbResultSet&) = delete;
  FbResultSet& operator=(const FbResultSet&) = delete;

  // Moves to the next row: false at the end and on an error (lastError() tells which).
  bool next();
  bool atEnd() const { return atEnd_; }
  const FbRow& row() const { return row_; }
  QStringList columnNames() const { return names_ ? names_->list() : QStringList(); }
  // Closing an unclosed cursor may fail (a lost connection); the cursor is gone either way.
  bool close();

  const FbError& lastError() const { return lastError_; }

 private:
  friend class FbStatement;
  FbResultSet(Firebird::IAttachment* attachment, Firebird::ITransaction* transaction,
              Firebird::IResultSet* cursor, FbMessage output,
              std::shared_ptr<const FbColumnNames> names, QString objectName,
              std::shared_ptr<int> statementInUse);
  bool fail(const FbError& error);

  Firebird::IAttachment* attachment_;
  Firebird::ITransaction* transaction_;
  Firebird::IResultSet* cursor_;
  FbMessage output_;
  std::shared_ptr<const FbColumnNames> names_;
  QString objectName_;
  // Held while the cursor is open, so that its statement is not handed to another user.
  std::shared_ptr<int> statementInUse_;
  FbRow row_;
  bool atEnd_ = false;
  FbError lastError_;
};

}  // namespace zento
