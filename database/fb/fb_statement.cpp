#include "database/fb/fb_statement.h"

#include "database/fb/fb_attachment.h"
#include "database/fb/fb_client.h"
#include "database/fb/fb_result_set.h"
#include "database/fb/fb_status.h"
#include "database/fb/fb_transaction.h"
#include "platform/cp1253.h"

#include <QRegularExpression>

#include <optional>

namespace zento {

namespace {

FbStatementKind kindOf(unsigned type) {
  switch (type) {
    case isc_info_sql_stmt_select: return FbStatementKind::Select;
    case isc_info_sql_stmt_select_for_upd: return FbStatementKind::SelectForUpdate;
    case isc_info_sql_stmt_insert: return FbStatementKind::Insert;
    case isc_info_sql_stmt_update: return FbStatementKind::Update;
    case isc_info_sql_stmt_delete: return FbStatementKind::Delete;
    case isc_info_sql_stmt_ddl: return FbStatementKind::Ddl;
    case isc_info_sql_stmt_exec_procedure: return FbStatementKind::ExecProcedure;
    default: return FbStatementKind::Other;
  }
}

// A DML statement with a "returning" clause describes itself as a procedure call; its
// first word tells what it is.
FbStatementKind refinedKind(FbStatementKind kind, const QString& sql) {
  if (kind != FbStatementKind::ExecProcedure) return kind;
  const QString word = sql.trimmed().section(QRegularExpression(QStringLiteral("\\s+")), 0, 0).toLower();
  if (word == QLatin1String("insert")) return FbStatementKind::Insert;
  if (word == QLatin1String("update")) return FbStatementKind::Update;
  if (word == QLatin1String("delete")) return FbStatementKind::Delete;
  return kind;
}

// Statements that would end or replace the transaction behind the layer's back.
bool controlsTransaction(unsigned type) {
  return type == isc_info_sql_stmt_start_trans || type == isc_info_sql_stmt_commit ||
         type == isc_info_sql_stmt_rollback;
}

}  // namespace

FbStatement::FbStatement(FbAttachment& attachment, const QString& objectName)
    : attachment_(attachment), objectName_(objectName) {}

FbStatement::~FbStatement() { free(); }

bool FbStatement::fail(const FbError& error) {
  lastError_ = error;
  FbClient::reportError(error, QStringLiteral("FbStatement"), objectName_);
  return false;
}

void FbStatement::free() {
  if (handle_) {
    FbPreparedStatement prepared{handle_, inputMetadata_, outputMetadata_, type_, flags_};
    const bool cursorOpen = cursorInUse_ && cursorInUse_.use_count() > 1;
    if (!cursorOpen && kind_ != FbStatementKind::Ddl && attachment_.isAttached() &&
        generation_ == attachment_.generation())
      attachment_.statementCache().put(text_, prepared);
    else
      prepared.release();
  } else {
    if (inputMetadata_) inputMetadata_->release();
    if (outputMetadata_) outputMetadata_->release();
  }
  handle_ = nullptr;
  inputMetadata_ = nullptr;
  outputMetadata_ = nullptr;
  cursorInUse_.reset();
  FbError ignored;
  output_.reset(nullptr, ignored);
  columnNames_.reset();
  kind_ = FbStatementKind::None;
  type_ = 0;
  flags_ = 0;
  hasCursor_ = false;
  parameterCount_ = 0;
  affectedRows_ = 0;
  row_ = FbRow();
}

bool FbStatement::checkReady(FbTransaction& transaction) {
  if (!attachment_.isAttached())
    return fail(FbError::local(QStringLiteral("The database is not attached.")));
  if (!transaction.isActive())
    return fail(FbError::local(QStringLiteral("The transaction is not active.")));
  if (&transaction.attachment() != &attachment_)
    return fail(FbError::local(QStringLiteral("The transaction belongs to another connection.")));
  return true;
}

bool FbStatement::prepare(FbTransaction& transaction, const QString& sql) {
  free();
  lastError_.clear();
  sql_ = sql;
  if (!checkReady(transaction)) return false;
  bool fits = true;
  const QByteArray text = Cp1253_Encode(sql, &fits);
  if (!fits) return fail(fbTextDoesNotFitError());

  FbPreparedStatement prepared;
  if (std::optional<FbPreparedStatement> kept = attachment_.statementCache().take(text))
    prepared = *kept;
  else if (!prepareOnClient(transaction, text, prepared))
    return false;
  return adopt(text, prepared);
}

bool FbStatement::prepareOnClient(FbTransaction& transaction, const QByteArray& text,
                                  FbPreparedStatement& prepared) {
  FbStatus status;
  prepared.statement = attachment_.handle()->prepare(
      status.get(), transaction.handle(), static_cast<unsigned>(text.size()), text.constData(), 3,
      Firebird::IStatement::PREPARE_PREFETCH_METADATA);
  if (status.failed()) {
    if (prepared.statement) prepared.statement->release();
    prepared.statement = nullptr;
    return fail(status.error());
  }
  // Each call clears the status of the one before: check them one by one.
  const auto describeFailed = [&] {
    const FbError error = status.error();
    prepared.release();
    return fail(error);
  };
  prepared.type = prepared.statement->getType(status.get());
  if (status.failed()) return describeFailed();
  prepared.flags = prepared.statement->getFlags(status.get());
  if (status.failed()) return describeFailed();
  prepared.input = prepared.statement->getInputMetadata(status.get());
  if (status.failed()) return describeFailed();
  prepared.output = prepared.statement->getOutputMetadata(status.get());
  if (status.failed()) return describeFailed();
  if (controlsTransaction(prepared.type)) {
    prepared.release();
    return fail(FbError::local(
        QStringLiteral("Transactions are started and ended through their own objects, not by SQL.")));
  }
  return true;
}

bool FbStatement::adopt(const QByteArray& text, FbPreparedStatement& prepared) {
  FbStatus status;
  const unsigned inputs = prepared.input->getCount(status.get());
  FbError error;
  bool good = !status.failed();
  if (!good) error = status.error();
  const unsigned outputs = good ? prepared.output->getCount(status.get()) : 0;
  if (good && status.failed()) {
    good = false;
    error = status.error();
  }
  if (good && outputs > 0) good = output_.reset(prepared.output, error);
  if (!good) {
    prepared.release();
    FbError ignored;
    output_.reset(nullptr, ignored);
    return fail(error);
  }
  handle_ = prepared.statement;
  inputMetadata_ = prepared.input;
  outputMetadata_ = prepared.output;
  type_ = prepared.type;
  flags_ = prepared.flags;
  text_ = text;
  generation_ = attachment_.generation();
  kind_ = refinedKind(kindOf(type_), sql_);
  hasCursor_ = (flags_ & Firebird::IStatement::FLAG_HAS_CURSOR) != 0;
  parameterCount_ = static_cast<int>(inputs);
  columnNames_ = std::make_shared<const FbColumnNames>(output_.fieldNames());
  return true;
}

bool FbStatement::execute(FbTransaction& transaction, const FbParams& params) {
  lastError_.clear();
  affectedRows_ = 0;
  row_ = FbRow();
  if (!handle_) return fail(FbError::local(QStringLiteral("The statement is not prepared.")));
  if (!checkReady(transaction)) return false;

  if (hasCursor_) {
    std::unique_ptr<FbResultSet> cursor = openCursor(transaction, params);
    if (!cursor) return false;
    if (cursor->next()) {
      row_ = cursor->row();
    } else if (cursor->lastError().isSet()) {
      lastError_ = cursor->lastError();  // reported by the cursor already
      return false;
    }
    cursor->close();
    return true;
  }

  FbError error;
  FbMessage input;
  if (!FbMessage::encode(attachment_.handle(), transaction.handle(), inputMetadata_, params, input, error))
    return fail(error);
  // What was prepared before a schema change may not run after it, nor keep its tables
  // in use while it runs.
  if (kind_ == FbStatementKind::Ddl) attachment_.statementCache().clear();
  FbStatus status;
  handle_->execute(status.get(), transaction.handle(), input.metadata(), input.buffer(),
                   output_.metadata(), output_.buffer());
  if (status.failed()) return fail(status.error());
  if (kind_ != FbStatementKind::Ddl) {
    affectedRows_ = static_cast<int64_t>(handle_->getAffectedRecords(status.get()));
    if (status.failed()) return fail(status.error());
  }
  if (!output_.empty()) {
    std::vector<FbValue> values;
    if (!output_.decode(attachment_.handle(), transaction.handle(), values, error)) return fail(error);
    row_ = FbRow(columnNames_, std::move(values));
  }
  return true;
}

std::unique_ptr<FbResultSet> FbStatement::openCursor(FbTransaction& transaction, const FbParams& params) {
  lastError_.clear();
  if (!handle_) {
    fail(FbError::local(QStringLiteral("The statement is not prepared.")));
    return nullptr;
  }
  if (!checkReady(transaction)) return nullptr;
  if (!hasCursor_) {
    fail(FbError::local(QStringLiteral("The statement gives no rows to fetch.")));
    return nullptr;
  }
  FbError error;
  FbMessage input;
  FbMessage output;
  if (!FbMessage::encode(attachment_.handle(), transaction.handle(), inputMetadata_, params, input, error) ||
      !output.reset(output_.metadata(), error)) {
    fail(error);
    return nullptr;
  }
  FbStatus status;
  Firebird::IResultSet* cursor = handle_->openCursor(status.get(), transaction.handle(), input.metadata(),
                                                     input.buffer(), output.metadata(), 0);
  if (status.failed()) {
    if (cursor) cursor->release();
    fail(status.error());
    return nullptr;
  }
  if (!cursorInUse_) cursorInUse_ = std::make_shared<int>(0);
  return std::unique_ptr<FbResultSet>(new FbResultSet(attachment_.handle(), transaction.handle(), cursor,
                                                      std::move(output), columnNames_, objectName_,
                                                      cursorInUse_));
}

}  // namespace zento
