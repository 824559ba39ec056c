#include "database/schema_upgrade.h"

#include "core/events/language.h"
#include "database/fb/fb_attachment.h"
#include "database/fb/fb_statement.h"
#include "database/fb/fb_transaction.h"
#include "database/schema_step_context.h"
#include "database/schema_steps.h"

#include <QStringList>

namespace zento {

namespace {

// Steps that need the view ROOM_STATUS (made by step 82) and the secret columns.
constexpr int Reader_Grant_Step = 83;
constexpr int32_t Users_Version = 85;     // USERS exists from here on
constexpr int32_t Term_Pin_Version = 154; // TERM_PIN exists from here on
constexpr int32_t Wide_Domain_Version = 27;  // D_VCHAR100 exists from here on (step 26)

// A text column the program needs wider than the steps make it.
struct TWide_Column {
  const char* table;
  const char* column;
  int32_t since_version;  // the column exists from this version on
};
// All three become D_VCHAR100: room for a salted hash of an operator password or a
// terminal PIN (core/guests/pin_hash.h), and for the 80-character texts of the settings
// (the SMTP server, user and addresses) and the protected SMTP password.
constexpr int Wide_Column_Length = 100;
constexpr TWide_Column Wide_Columns[] = {
    {"USERS", "PSWD", Users_Version},
    {"TERM_PIN", "PIN", Term_Pin_Version},
    {"STR_VARS", "VAR_VALUE", Wide_Domain_Version},
};

const QString& versionWrite() {
  static const QString sql = QStringLiteral(
      "update or insert into INT_VARS (VAR_NAME, VAR_VALUE) values ('DB_VER', ?) matching (VAR_NAME)");
  return sql;
}

// Shows the wait window of a step, if it has one, until the step is over.
class WaitWindow {
 public:
  WaitWindow(const SchemaUpgradeObserver& observer, const SchemaStep& step)
      : observer_(observer), shown_(!step.waitText.isEmpty()) {
    if (shown_ && observer_.waitStarted) observer_.waitStarted(step.waitText, step.waitCaption);
  }
  ~WaitWindow() {
    if (shown_ && observer_.waitEnded) observer_.waitEnded();
  }
  WaitWindow(const WaitWindow&) = delete;
  WaitWindow& operator=(const WaitWindow&) = delete;

 private:
  const SchemaUpgradeObserver& observer_;
  bool shown_;
};

// Runs `work` in one transaction of its own: committed when it succeeds, rolled back
// otherwise. The first error is kept in `error`.
bool inOneTransaction(FbAttachment& attachment, const SchemaUpgradeObserver& observer, int& statementsRun,
                      FbError& error, const std::function<bool(SchemaStepContext&)>& work) {
  FbTransaction transaction(attachment, FbTransactionOptions::writeNoWait(), QStringLiteral("Exec_Trans"));
  if (!transaction.start()) {
    error = transaction.lastError();
    return false;
  }
  bool ok = false;
  {
    SchemaStepContext context(attachment, transaction, observer);
    ok = work(context);
    statementsRun += context.statementsRun();
    if (!ok) error = context.error();
  }
  if (ok && transaction.commit()) return true;
  if (ok) error = transaction.lastError();  // definitions are checked at commit
  if (!error.isSet()) error = FbError::local(QStringLiteral("The step failed."));
  if (transaction.isActive()) transaction.rollback();
  return false;
}

// The step's routine, its statements and the write of the version it reaches: all or nothing
// (after the changes it needs committed first, if any).
bool runStep(FbAttachment& attachment, const SchemaStep& step, const SchemaUpgradeObserver& observer,
             SchemaUpgradeResult& result) {
  const WaitWindow wait(observer, step);
  if (!step.committedFirst.isEmpty() &&
      !inOneTransaction(attachment, observer, result.statementsRun, result.error, [&](SchemaStepContext& context) {
        for (const QString& sql : step.committedFirst)
          if (!context.exec(sql)) return false;
        return true;
      }))
    return false;
  return inOneTransaction(attachment, observer, result.statementsRun, result.error, [&](SchemaStepContext& context) {
    const SchemaRoutineResult routine = step.routine ? step.routine(context) : SchemaRoutineResult::RunStatements;
    if (routine == SchemaRoutineResult::Failed) return false;
    if (routine == SchemaRoutineResult::RunStatements)
      for (const QString& sql : step.statements)
        if (!context.exec(sql)) return false;
    return context.exec(versionWrite(), {FbValue(step.target)});
  });
}

// The grant that lets the reader user see ROOM_STATUS: given again whenever the user has
// just been made, and by step 83 itself; the workstations' grants (made by their step) are
// given again with it once the database has them.
void grantRoomStatusToReader(FbAttachment& attachment, const SchemaUpgradeOptions& options, bool stepDue,
                             SchemaUpgradeResult& result) {
  const bool userExisted = options.ensureDbUser ? options.ensureDbUser() : true;
  if (userExisted && !stepDue) return;
  QStringList grants{QStringLiteral("grant select ON ROOM_STATUS TO %1").arg(QString::fromLatin1(Db_Reader_User))};
  if (!stepDue && result.reachedVersion >= Workstation_Grants_Version) grants << workstationReaderGrants();
  if (!stepDue && result.reachedVersion >= Workstation_Faults_Grants_Version) grants << workstationFaultsGrants();
  inOneTransaction(attachment, options.observer, result.statementsRun, result.readerGrantError,
                   [&grants](SchemaStepContext& context) {
                     for (const QString& sql : grants)
                       if (!context.exec(sql)) return false;
                     return true;
                   });
}

// Declared length of a text column; -1 when the column is not there or cannot be read.
int columnLength(FbAttachment& attachment, const QString& table, const QString& column) {
  FbTransaction transaction(attachment, FbTransactionOptions::readOnlyCommitted());
  FbStatement statement(attachment);
  if (!transaction.start() ||
      !statement.prepare(transaction,
                         QStringLiteral("select F.RDB$CHARACTER_LENGTH from RDB$RELATION_FIELDS R "
                                        "join RDB$FIELDS F on F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE "
                                        "where R.RDB$RELATION_NAME = ? and R.RDB$FIELD_NAME = ?")) ||
      !statement.execute(transaction, {table, column}))
    return -1;
  transaction.commit();
  return statement.hasRow() ? statement.row().value(0).toInt() : -1;
}

// The columns above are widened wherever they are still narrow, also in databases that
// reached the current version before.
bool widenNarrowColumns(FbAttachment& attachment, const SchemaUpgradeObserver& observer, SchemaUpgradeResult& result) {
  QStringList statements;
  for (const TWide_Column& wide : Wide_Columns) {
    if (result.reachedVersion < wide.since_version) continue;
    const int length = columnLength(attachment, QLatin1String(wide.table), QLatin1String(wide.column));
    if (length >= 0 && length < Wide_Column_Length)
      statements << QStringLiteral("alter table %1 alter %2 type D_VCHAR100")
                        .arg(QLatin1String(wide.table), QLatin1String(wide.column));
  }
  if (statements.isEmpty()) return true;
  return inOneTransaction(attachment, observer, result.statementsRun, result.error, [&](SchemaStepContext& context) {
    for (const QString& sql : statements)
      if (!context.exec(sql)) return false;
    return true;
  });
}

}  // namespace

QString SchemaUpgradeResult::doneText() const { return Lang_Table[6] + QString::number(reachedVersion); }

QString SchemaUpgradeResult::upgradeCaption() { return Lang_Table[7]; }

QString SchemaUpgradeResult::failureText() const { return Lang_Table[5] + QString::number(failedTarget); }

QString SchemaUpgradeResult::failureCaption() { return Lang_Table[4]; }

bool readSchemaVersion(FbAttachment& attachment, int32_t& version, FbError* error) {
  version = 0;
  FbTransaction transaction(attachment, FbTransactionOptions::readOnlyCommitted());
  FbStatement statement(attachment, QStringLiteral("DB_INTS"));
  if (!transaction.start()) {
    if (error) *error = transaction.lastError();
    return false;
  }
  if (!statement.prepare(transaction, QStringLiteral("select VAR_VALUE from INT_VARS where VAR_NAME = 'DB_VER'")) ||
      !statement.execute(transaction)) {
    if (error) *error = statement.lastError();
    return false;
  }
  transaction.commit();
  if (statement.hasRow()) version = statement.row().value(0).toInt();
  return true;
}

SchemaUpgradeResult Upgrade_Schema(FbAttachment& attachment, const SchemaUpgradeOptions& options) {
  SchemaUpgradeResult result;
  if (!readSchemaVersion(attachment, result.startVersion, &result.error)) {
    result.failedTarget = options.targetVersion;
    result.outcome = SchemaUpgradeOutcome::Failed;
    return result;
  }
  result.reachedVersion = result.startVersion;
  if (result.startVersion < Schema_Version_Baseline) {
    result.outcome = SchemaUpgradeOutcome::TooOld;
    return result;
  }
  if (result.startVersion > Schema_Version_Current) {
    result.outcome = SchemaUpgradeOutcome::TooNew;
    return result;
  }

  // A step is due when the database stands at its number; after it, at its target.
  for (const SchemaStep& step : schemaSteps()) {
    if (step.number == Reader_Grant_Step && result.reachedVersion >= Reader_Grant_Step)
      grantRoomStatusToReader(attachment, options, step.number == result.reachedVersion, result);
    if (step.number != result.reachedVersion) continue;
    if (step.target > options.targetVersion) break;
    if (!runStep(attachment, step, options.observer, result)) {
      result.failedStep = step.number;
      result.failedTarget = step.target;
      result.outcome = SchemaUpgradeOutcome::Failed;
      return result;
    }
    result.reachedVersion = step.target;
    ++result.stepsRun;
  }
  if (!widenNarrowColumns(attachment, options.observer, result)) {
    result.failedTarget = result.reachedVersion;
    result.outcome = SchemaUpgradeOutcome::Failed;
    return result;
  }
  result.outcome = result.stepsRun > 0 ? SchemaUpgradeOutcome::Upgraded : SchemaUpgradeOutcome::UpToDate;
  return result;
}

}  // namespace zento
