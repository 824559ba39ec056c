#pragma once
// One connection to a database, embedded or through a server (FbConnectParams says
// which). Its transactions, statements and result sets hold their own references to the
// client's objects, so they may outlive it; once it is detached they only report errors.
// An attachment belongs to one thread at a time.

#include "database/fb/fb_connect_params.h"
#include "database/fb/fb_error.h"
#include "database/fb/fb_statement_cache.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <utility>

namespace Firebird {
class IAttachment;
}

namespace zento {

class FbTransaction;

class FbAttachment {
 public:
  explicit FbAttachment(const QString& objectName = QString());
  ~FbAttachment();
  FbAttachment(const FbAttachment&) = delete;
  FbAttachment& operator=(const FbAttachment&) = delete;

  // Opens an existing database. Connection character set WIN1253, SQL dialect 3. A plain
  // path is opened by the embedded engine only (never through a local server).
  bool attach(const FbConnectParams& params);
  // Makes a new database file (WIN1253 default character set, dialect 3) and opens it.
  bool create(const FbConnectParams& params);
  bool detach();
  // Deletes the database file; the attachment is closed afterwards.
  bool dropDatabase();
  // Asks the engine whether the attachment is still alive.
  bool ping();
  // What the server reports of the open database: its file path as the server sees it
  // (the first text of the database id) and the server's version text (the first of the
  // Firebird version texts, "LI-V3.0.11.33703 Firebird 3.0" say). False when not attached
  // or the answer cannot be read.
  bool serverInfo(QString& databasePath, QString& versionText);

  bool isAttached() const { return handle_ != nullptr; }
  bool isEmbedded() const { return embedded_; }
  const QString& databaseName() const { return databaseName_; }

  // Runs one statement without parameters or result (DDL, for example) in `transaction`.
  // The kept prepared statements are freed first.
  bool executeImmediate(FbTransaction& transaction, const QString& sql);

  // The prepared statements kept for the life of this connection (FbStatement takes and
  // gives them back); freed when it is detached.
  FbStatementCache& statementCache() { return statements_; }
  // Counts the opens: a statement prepared under an earlier one is never kept.
  uint64_t generation() const { return generation_; }

  // Runs before any transaction of this connection starts, with that transaction: whoever
  // holds work of another transaction uncommitted commits it there, so that the new one
  // sees it and meets none of its row locks. Empty by default.
  void setBeforeTransactionStart(std::function<void(const FbTransaction&)> hook) {
    beforeTransactionStart_ = std::move(hook);
  }
  void beforeTransactionStart(const FbTransaction& starting) const {
    if (beforeTransactionStart_) beforeTransactionStart_(starting);
  }

  const FbError& lastError() const { return lastError_; }
  const QString& objectName() const { return objectName_; }
  void setObjectName(const QString& name) { objectName_ = name; }

  Firebird::IAttachment* handle() const { return handle_; }

 private:
  bool open(const FbConnectParams& params, bool makeNew);
  bool fail(const FbError& error);

  Firebird::IAttachment* handle_ = nullptr;
  FbStatementCache statements_;
  std::function<void(const FbTransaction&)> beforeTransactionStart_;
  uint64_t generation_ = 0;
  bool embedded_ = false;
  QString databaseName_;
  QString objectName_;
  FbError lastError_;
};

}  // namespace zento
