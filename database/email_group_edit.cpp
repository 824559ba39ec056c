#include "database/email_group_edit.h"

#include "database/column_values.h"
#include "database/data_module.h"
#include "database/fb/fb_statement.h"
#include "database/fb/fb_transaction.h"

namespace zento {

TEmail_Group_Edit::TEmail_Group_Edit(Tdm1& dm) : dm_(dm) {}

TEmail_Group_Edit::~TEmail_Group_Edit() { Release(); }

bool TEmail_Group_Edit::Begin() {
  if (transaction_ && transaction_->isActive()) return true;
  if (!DB_INIT.load()) {
    error_ = FbError::local(QStringLiteral("no database connection"));
    return false;
  }
  transaction_ = std::make_unique<FbTransaction>(dm_.Database1(), FbTransactionOptions::writeNoWait(),
                                                 QStringLiteral("Email_Group_Trans"));
  if (transaction_->start()) return true;
  error_ = transaction_->lastError();
  transaction_.reset();
  return false;
}

TEmail_Group_Edit::TLock TEmail_Group_Edit::Lock(int32_t aa) {
  if (locked_aa_ == aa && transaction_ && transaction_->isActive()) return TLock::Locked;
  Release();
  if (!Begin()) return TLock::Failed;
  FbStatement lock(dm_.Database1());
  if (lock.prepare(*transaction_, QStringLiteral("update EMAILS set AA = AA where AA = ?")) &&
      lock.execute(*transaction_, {FbValue(aa)}) && lock.affectedRows() == 1) {
    locked_aa_ = aa;
    return TLock::Locked;
  }
  error_ = lock.lastError();
  const bool held = error_.isLockConflict();
  Release();
  return held ? TLock::Held_By_Other : TLock::Failed;
}

int32_t TEmail_Group_Edit::Save(int32_t aa, const TValues& values) {
  error_.clear();
  if (aa > 0) {
    if (Lock(aa) != TLock::Locked) return -1;
  } else if (!Begin()) {
    return -1;
  }
  FbStatement statement(dm_.Database1());
  int32_t row_aa = aa;
  bool ok = false;
  const FbParams fields{Text_Or_Null(values.NAME.left(50)), Text_Or_Null(values.ADDRESS.left(100)),
                        FbValue(values.GS_SHOW), FbValue(values.ENABLED ? 1 : 0)};
  if (aa > 0) {
    FbParams params = fields;
    params.push_back(FbValue(aa));
    ok = statement.prepare(*transaction_, QStringLiteral("update EMAILS set NAME = ?, ADDRESS = ?, GS_SHOW = ?, "
                                                         "ENABLED = ? where AA = ?")) &&
         statement.execute(*transaction_, params) && statement.affectedRows() == 1;
  } else {
    FbStatement generator(dm_.Database1());
    ok = generator.prepare(*transaction_, QStringLiteral("select gen_id(USERS_AA_GEN, 1) as AA from RDB$DATABASE")) &&
         generator.execute(*transaction_) && generator.hasRow();
    if (ok) {
      row_aa = generator.row().value(QStringLiteral("AA")).toInt();
      FbParams params{FbValue(row_aa)};
      for (const FbValue& value : fields) params.push_back(value);
      ok = statement.prepare(*transaction_, QStringLiteral("insert into EMAILS (AA, NAME, ADDRESS, GS_SHOW, ENABLED) "
                                                           "values (?, ?, ?, ?, ?)")) &&
           statement.execute(*transaction_, params);
    } else {
      error_ = generator.lastError();
    }
  }
  if (ok) ok = transaction_->commit();
  if (!ok) {
    if (!error_.isSet()) error_ = statement.lastError().isSet() ? statement.lastError() : transaction_->lastError();
    Release();
    return -1;
  }
  transaction_.reset();
  locked_aa_ = 0;
  return row_aa;
}

void TEmail_Group_Edit::Release() {
  if (transaction_ && transaction_->isActive()) transaction_->rollback();
  transaction_.reset();
  locked_aa_ = 0;
}

}  // namespace zento
