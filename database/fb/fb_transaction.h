#pragma once
// A transaction with explicit parameters. The object is reusable: start, commit or roll
// back, start again. An active transaction is rolled back when the object goes.

#include "database/fb/fb_error.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace Firebird {
class IAttachment;
class IStatement;
class ITransaction;
}  // namespace Firebird

namespace zento {

class FbAttachment;

struct FbTransactionOptions {
  enum class Isolation { ReadCommitted, Concurrency, Consistency };
  Isolation isolation = Isolation::ReadCommitted;
  bool recordVersion = true;  // read committed only: read the last committed version
  bool wait = false;          // false: a locked row fails at once with a lock conflict
  int lockTimeoutSeconds = 0; // with wait: 0 waits as long as it takes
  bool readOnly = false;

  // "write, nowait, rec_version, read_committed": what the system's work runs in.
  static FbTransactionOptions writeNoWait() { return {}; }
  // Read committed, read only: readers that never block writers.
  static FbTransactionOptions readOnlyCommitted() {
    FbTransactionOptions options;
    options.readOnly = true;
    return options;
  }
  // The client's own default: concurrency, wait, write.
  static FbTransactionOptions snapshotWait() {
    FbTransactionOptions options;
    options.isolation = Isolation::Concurrency;
    options.wait = true;
    return options;
  }

  // The transaction parameter block these options make.
  QByteArray parameterBlock() const;
};

class FbTransaction {
 public:
  // `attachment` must outlive this object; its connection is taken at every start.
  explicit FbTransaction(FbAttachment& attachment,
                         FbTransactionOptions options = FbTransactionOptions::writeNoWait(),
                         const QString& objectName = QString());
  ~FbTransaction();
  FbTransaction(const FbTransaction&) = delete;
  FbTransaction& operator=(const FbTransaction&) = delete;

  bool start();
  bool commit();
  bool rollback();
  // Commits and goes on in a new transaction with the same snapshot rules.
  bool commitRetaining();
  bool isActive() const { return handle_ != nullptr; }

  // Savepoints of the active transaction: the work done after one can be undone alone
  // while the transaction goes on. `name` is an SQL identifier of letters, digits and
  // '_' (anything else is refused); a new savepoint of a name in use replaces it.
  bool savepoint(const QByteArray& name);
  bool releaseSavepoint(const QByteArray& name);
  bool rollbackToSavepoint(const QByteArray& name);

  const FbTransactionOptions& options() const { return options_; }
  FbAttachment& attachment() const { return attachment_; }
  const FbError& lastError() const { return lastError_; }
  const QString& objectName() const { return objectName_; }
  void setObjectName(const QString& name) { objectName_ = name; }

  Firebird::ITransaction* handle() const { return handle_; }

 private:
  bool fail(const FbError& error);
  bool finish(bool commit);
  bool runSavepointStatement(const char* verb, const QByteArray& name);
  Firebird::IStatement* preparedSavepointStatement(const QByteArray& sql);
  void freeSavepointStatements();

  FbAttachment& attachment_;
  FbTransactionOptions options_;
  Firebird::ITransaction* handle_ = nullptr;
  // The savepoint statements of the active transaction, prepared once for the many
  // statements a batch runs under savepoints; freed when it ends (they belong to the
  // connection, which the next start may find changed).
  struct PreparedSavepoint {
    QByteArray sql;
    Firebird::IStatement* statement;
  };
  std::vector<PreparedSavepoint> savepointStatements_;
  QString objectName_;
  FbError lastError_;
};

}  // namespace zento
