#include "database/fb/fb_transaction.h"

#include "database/fb/fb_attachment.h"
#include "database/fb/fb_client.h"
#include "database/fb/fb_status.h"

#include <algorithm>
#include <cctype>

namespace zento {

QByteArray FbTransactionOptions::parameterBlock() const {
  QByteArray tpb;
  tpb.append(char(isc_tpb_version3));
  tpb.append(char(readOnly ? isc_tpb_read : isc_tpb_write));
  switch (isolation) {
    case Isolation::ReadCommitted:
      tpb.append(char(isc_tpb_read_committed));
      tpb.append(char(recordVersion ? isc_tpb_rec_version : isc_tpb_no_rec_version));
      break;
    case Isolation::Concurrency:
      tpb.append(char(isc_tpb_concurrency));
      break;
    case Isolation::Consistency:
      tpb.append(char(isc_tpb_consistency));
      break;
  }
  tpb.append(char(wait ? isc_tpb_wait : isc_tpb_nowait));
  if (wait && lockTimeoutSeconds > 0) {
    // Tag, length 4, then the seconds in little-endian order.
    tpb.append(char(isc_tpb_lock_timeout));
    tpb.append(char(4));
    for (int shift = 0; shift < 32; shift += 8) tpb.append(char((lockTimeoutSeconds >> shift) & 0xFF));
  }
  return tpb;
}

FbTransaction::FbTransaction(FbAttachment& attachment, FbTransactionOptions options,
                             const QString& objectName)
    : attachment_(attachment), options_(options), objectName_(objectName) {}

FbTransaction::~FbTransaction() {
  freeSavepointStatements();
  if (!handle_) return;
  FbStatus status;
  handle_->rollback(status.get());  // releases the transaction on success
  if (status.failed()) handle_->release();
  handle_ = nullptr;
}

bool FbTransaction::fail(const FbError& error) {
  lastError_ = error;
  FbClient::reportError(error, QStringLiteral("FbTransaction"), objectName_);
  return false;
}

bool FbTransaction::start() {
  lastError_.clear();
  if (handle_) return fail(FbError::local(QStringLiteral("The transaction is active already.")));
  if (!attachment_.isAttached())
    return fail(FbError::local(QStringLiteral("The database is not attached.")));
  attachment_.beforeTransactionStart(*this);
  const QByteArray tpb = options_.parameterBlock();
  FbStatus status;
  Firebird::ITransaction* handle = attachment_.handle()->startTransaction(
      status.get(), static_cast<unsigned>(tpb.size()), reinterpret_cast<const unsigned char*>(tpb.constData()));
  if (status.failed()) {
    if (handle) handle->release();
    return fail(status.error());
  }
  handle_ = handle;
  return true;
}

bool FbTransaction::finish(bool commit) {
  lastError_.clear();
  if (!handle_) return fail(FbError::local(QStringLiteral("The transaction is not active.")));
  freeSavepointStatements();
  FbStatus status;
  if (commit)
    handle_->commit(status.get());
  else
    handle_->rollback(status.get());
  if (!status.failed()) {
    handle_ = nullptr;  // released by the client on success
    return true;
  }
  const FbError error = status.error();
  // A failed commit leaves the transaction active for a rollback; a failed rollback (or
  // a connection that is gone) leaves nothing to do but forget it.
  if (!commit || error.isLostConnection()) {
    handle_->release();
    handle_ = nullptr;
  }
  return fail(error);
}

bool FbTransaction::commit() { return finish(true); }

bool FbTransaction::rollback() { return finish(false); }

bool FbTransaction::commitRetaining() {
  lastError_.clear();
  if (!handle_) return fail(FbError::local(QStringLiteral("The transaction is not active.")));
  FbStatus status;
  handle_->commitRetaining(status.get());
  if (status.failed()) return fail(status.error());
  return true;
}

bool FbTransaction::savepoint(const QByteArray& name) { return runSavepointStatement("SAVEPOINT ", name); }

bool FbTransaction::releaseSavepoint(const QByteArray& name) {
  return runSavepointStatement("RELEASE SAVEPOINT ", name);
}

bool FbTransaction::rollbackToSavepoint(const QByteArray& name) {
  return runSavepointStatement("ROLLBACK TO SAVEPOINT ", name);
}

bool FbTransaction::runSavepointStatement(const char* verb, const QByteArray& name) {
  lastError_.clear();
  if (!handle_) return fail(FbError::local(QStringLiteral("The transaction is not active.")));
  if (!attachment_.isAttached())
    return fail(FbError::local(QStringLiteral("The database is not attached.")));
  // The name becomes part of the statement text: only a plain identifier is taken.
  const bool plain = !name.isEmpty() && name.size() <= 63 && !std::isdigit(static_cast<unsigned char>(name[0])) &&
                     std::all_of(name.begin(), name.end(), [](char c) {
                       return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
                     });
  if (!plain) return fail(FbError::local(QStringLiteral("Not a savepoint name: ") + QString::fromLatin1(name)));
  const QByteArray sql = QByteArray(verb) + name;
  FbStatus status;
  if (Firebird::IStatement* statement = preparedSavepointStatement(sql))
    statement->execute(status.get(), handle_, nullptr, nullptr, nullptr, nullptr);
  else
    attachment_.handle()->execute(status.get(), handle_, static_cast<unsigned>(sql.size()), sql.constData(), 3,
                                  nullptr, nullptr, nullptr, nullptr);
  if (status.failed()) return fail(status.error());
  return true;
}

// Null when it cannot be prepared: the statement then runs unprepared and says why itself.
Firebird::IStatement* FbTransaction::preparedSavepointStatement(const QByteArray& sql) {
  for (const PreparedSavepoint& prepared : savepointStatements_)
    if (prepared.sql == sql) return prepared.statement;
  // A few names at a time are what a writer uses; more start the list afresh.
  constexpr size_t Most_Prepared = 12;
  if (savepointStatements_.size() >= Most_Prepared) freeSavepointStatements();
  FbStatus status;
  Firebird::IStatement* statement = attachment_.handle()->prepare(
      status.get(), handle_, static_cast<unsigned>(sql.size()), sql.constData(), 3, 0);
  if (status.failed()) {
    if (statement) statement->release();
    return nullptr;
  }
  savepointStatements_.push_back(PreparedSavepoint{sql, statement});
  return statement;
}

void FbTransaction::freeSavepointStatements() {
  for (const PreparedSavepoint& prepared : savepointStatements_) {
    FbStatus status;
    prepared.statement->free(status.get());  // releases the statement on success
    if (status.failed()) prepared.statement->release();
  }
  savepointStatements_.clear();
}

}  // namespace zento
