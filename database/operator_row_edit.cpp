#include "database/operator_row_edit.h"

#include "core/guests/pin_hash.h"
#include "database/column_values.h"
#include "database/data_module.h"
#include "database/fb/fb_statement.h"
#include "database/fb/fb_transaction.h"

namespace zento {

TOperator_Row_Edit::TOperator_Row_Edit(Tdm1& dm) : dm_(dm) {}

TOperator_Row_Edit::~TOperator_Row_Edit() { Release(); }

bool TOperator_Row_Edit::Is_Locked() const { return locked_aa_ != 0 && transaction_ && transaction_->isActive(); }

bool TOperator_Row_Edit::Begin() {
  if (transaction_ && transaction_->isActive()) return true;
  if (!DB_INIT.load()) {
    error_ = FbError::local(QStringLiteral("no database connection"));
    return false;
  }
  transaction_ = std::make_unique<FbTransaction>(dm_.Database1(), FbTransactionOptions::writeNoWait(),
                                                 QStringLiteral("Operator_Edit_Trans"));
  if (transaction_->start()) return true;
  error_ = transaction_->lastError();
  transaction_.reset();
  return false;
}

TOperator_Row_Edit::TLock TOperator_Row_Edit::Lock(int32_t aa) {
  if (Is_Locked() && locked_aa_ == aa) return TLock::Locked;
  Release();
  if (!Begin()) return TLock::Failed;
  FbStatement lock(dm_.Database1());
  if (lock.prepare(*transaction_, QStringLiteral("update USERS set AA = AA where AA = ?")) &&
      lock.execute(*transaction_, {FbValue(aa)}) && lock.affectedRows() == 1) {
    locked_aa_ = aa;
    return TLock::Locked;
  }
  error_ = lock.lastError();
  const bool held = error_.isLockConflict();
  Release();
  return held ? TLock::Held_By_Other : TLock::Failed;
}

int32_t TOperator_Row_Edit::Save(int32_t aa, const TValues& values) {
  error_.clear();
  const QString name = values.USERNAME.left(Tdm1::Login_Text_Width);
  QString hash;
  if (!values.Password.isEmpty()) {
    hash = Make_Secret_Hash(values.Password.left(Tdm1::Login_Text_Width));
    if (hash.isEmpty()) {
      error_ = FbError::local(QStringLiteral("the password could not be protected"));
      return -1;
    }
  }
  if (aa > 0) {
    if (Lock(aa) != TLock::Locked) return -1;
  } else if (!Begin()) {
    return -1;
  }
  FbStatement statement(dm_.Database1());
  int32_t row_aa = aa;
  bool ok = false;
  if (aa > 0) {
    QString sql = QStringLiteral("update USERS set USERNAME = ?, IS_ADMIN = ?, IS_ERASED = ?, GS_SHOW = ?");
    FbParams params{Text_Or_Null(name), FbValue(values.IS_ADMIN ? 1 : 0), FbValue(values.IS_ERASED ? 1 : 0),
                    FbValue(values.GS_SHOW)};
    if (!hash.isEmpty()) {
      sql += QStringLiteral(", PSWD = ?");
      params.push_back(FbValue(hash));
    }
    params.push_back(FbValue(aa));
    ok = statement.prepare(*transaction_, sql + QStringLiteral(" where AA = ?")) &&
         statement.execute(*transaction_, params) && statement.affectedRows() == 1;
  } else {
    FbStatement generator(dm_.Database1());
    ok = generator.prepare(*transaction_, QStringLiteral("select gen_id(USERS_AA_GEN, 1) as AA from RDB$DATABASE")) &&
         generator.execute(*transaction_) && generator.hasRow();
    if (ok) {
      row_aa = generator.row().value(QStringLiteral("AA")).toInt();
      ok = statement.prepare(*transaction_, QStringLiteral("insert into USERS (AA, USERNAME, PSWD, IS_ADMIN, "
                                                           "IS_ERASED, GS_SHOW) values (?, ?, ?, ?, ?, ?)")) &&
           statement.execute(*transaction_, {FbValue(row_aa), Text_Or_Null(name), Text_Or_Null(hash),
                                             FbValue(values.IS_ADMIN ? 1 : 0), FbValue(values.IS_ERASED ? 1 : 0),
                                             FbValue(values.GS_SHOW)});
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

void TOperator_Row_Edit::Release() {
  if (transaction_ && transaction_->isActive()) transaction_->rollback();
  transaction_.reset();
  locked_aa_ = 0;
}

}  // namespace zento
