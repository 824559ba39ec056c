#pragma once
// A query object of its own on a connection and a transaction: it runs one statement at a
// time, starting the transaction when needed and, with auto-commit, committing it after
// each statement (rolling it back after a failed one).
//
//   TDbQuery query(attachment, transaction, true);
//   query.Exec("update ROOMS set NAME = ? where AA = ?", {name, aa});

#include "database/fb/fb_error.h"
#include "database/fb/fb_row.h"
#include "database/fb/fb_statement.h"
#include "database/fb/fb_value.h"

#include <QString>

#include <cstdint>

namespace zento {

class FbAttachment;
class FbTransaction;

class TDbQuery {
 public:
  // Both must outlive the query.
  TDbQuery(FbAttachment& attachment, FbTransaction& transaction, bool auto_commit,
           const QString& object_name = QString());
  TDbQuery(const TDbQuery&) = delete;
  TDbQuery& operator=(const TDbQuery&) = delete;

  // Prepares and runs the statement. A select gives its first row in Row().
  bool Exec(const QString& sql, const FbParams& params = {});
  // The values a statement returned (or a select's first row), and the rows affected.
  const FbRow& Row() const { return statement_.row(); }
  int64_t Rows_Affected() const { return statement_.affectedRows(); }
  // Frees the prepared statement (the transaction stays as it is).
  void Close() { statement_.free(); }

  bool Auto_Commit() const { return auto_commit_; }
  FbTransaction& Transaction() const { return transaction_; }
  FbStatement& Statement() { return statement_; }
  const FbError& Last_Error() const { return last_error_; }

 private:
  FbTransaction& transaction_;
  FbStatement statement_;
  bool auto_commit_;
  FbError last_error_;
};

}  // namespace zento
