#include "database/schema_step_context.h"

#include "database/fb/fb_result_set.h"
#include "database/fb/fb_statement.h"
#include "database/fb/fb_transaction.h"

namespace zento {

SchemaStepContext::SchemaStepContext(FbAttachment& attachment, FbTransaction& transaction,
                                     const SchemaUpgradeObserver& observer)
    : attachment_(attachment), transaction_(transaction), observer_(observer) {}

SchemaStepContext::~SchemaStepContext() = default;

bool SchemaStepContext::failWith(const FbError& error) {
  if (!error_.isSet()) error_ = error;
  return false;
}

bool SchemaStepContext::fail(const QString& why) { return failWith(FbError::local(why)); }

FbStatement* SchemaStepContext::prepared(const QString& sql) {
  auto found = statements_.find(sql);
  if (found != statements_.end()) return found->second.get();
  auto statement = std::make_unique<FbStatement>(attachment_, QStringLiteral("Exec_Q"));
  if (!statement->prepare(transaction_, sql)) {
    failWith(statement->lastError());
    return nullptr;
  }
  return statements_.emplace(sql, std::move(statement)).first->second.get();
}

bool SchemaStepContext::exec(const QString& sql, const FbParams& params) {
  FbStatement* statement = prepared(sql);
  if (!statement) return false;
  ++statementsRun_;
  return statement->execute(transaction_, params) || failWith(statement->lastError());
}

bool SchemaStepContext::forEachRow(const QString& sql, const FbParams& params,
                                   const std::function<bool(const FbRow&)>& each) {
  FbStatement* statement = prepared(sql);
  if (!statement) return false;
  ++statementsRun_;
  std::unique_ptr<FbResultSet> rows = statement->openCursor(transaction_, params);
  if (!rows) return failWith(statement->lastError());
  while (rows->next()) {
    if (!each(rows->row())) {
      rows->close();
      return failWith(FbError::local(QStringLiteral("The conversion of a row failed.")));
    }
  }
  return !rows->lastError().isSet() || failWith(rows->lastError());
}

bool SchemaStepContext::firstRow(const QString& sql, const FbParams& params, FbRow& row) {
  FbStatement* statement = prepared(sql);
  if (!statement) return false;
  ++statementsRun_;
  if (!statement->execute(transaction_, params)) return failWith(statement->lastError());
  row = statement->row();
  return true;
}

}  // namespace zento
