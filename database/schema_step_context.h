#pragma once
// What a version step works with: its one transaction, the statements it runs in it
// (each text prepared once, so a conversion can run one insert per row cheaply), and the
// observer that shows its progress. The first failure is kept for the step's report.

#include "database/fb/fb_error.h"
#include "database/fb/fb_row.h"
#include "database/fb/fb_value.h"

#include <QString>

#include <functional>
#include <map>
#include <memory>

namespace zento {

class FbAttachment;
class FbStatement;
class FbTransaction;
struct SchemaUpgradeObserver;

class SchemaStepContext {
 public:
  SchemaStepContext(FbAttachment& attachment, FbTransaction& transaction, const SchemaUpgradeObserver& observer);
  ~SchemaStepContext();
  SchemaStepContext(const SchemaStepContext&) = delete;
  SchemaStepContext& operator=(const SchemaStepContext&) = delete;

  // Runs one statement (definition or change) with its bound values.
  bool exec(const QString& sql, const FbParams& params = {});
  // Runs a select and hands every row to `each`, which answers false to fail the step.
  bool forEachRow(const QString& sql, const FbParams& params, const std::function<bool(const FbRow&)>& each);
  // The first row of a select; an empty row when there is none.
  bool firstRow(const QString& sql, const FbParams& params, FbRow& row);

  const SchemaUpgradeObserver& observer() const { return observer_; }
  int statementsRun() const { return statementsRun_; }
  const FbError& error() const { return error_; }
  // A failure found by the step's own checks rather than by the database.
  bool fail(const QString& why);

 private:
  FbStatement* prepared(const QString& sql);
  bool failWith(const FbError& error);

  FbAttachment& attachment_;
  FbTransaction& transaction_;
  const SchemaUpgradeObserver& observer_;
  std::map<QString, std::unique_ptr<FbStatement>> statements_;
  int statementsRun_ = 0;
  FbError error_;
};

}  // namespace zento
