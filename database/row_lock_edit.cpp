#include "database/row_lock_edit.h"

#include "database/data_module.h"
#include "database/fb/fb_statement.h"
#include "database/fb/fb_transaction.h"

#include <utility>

namespace zento {

TRow_Lock_Edit::TRow_Lock_Edit(Tdm1& dm, QString table, QString transaction_name)
    : dm_(dm), table_(std::move(table)), transaction_name_(std::move(transaction_name)) {}

TRow_Lock_Edit::~TRow_Lock_Edit() { Release(); }

bool TRow_Lock_Edit::Is_Locked() const { return locked_aa_ != 0 && transaction_ && transaction_->isActive(); }

bool TRow_Lock_Edit::Begin() {
  if (transaction_ && transaction_->isActive()) return true;
  if (!DB_INIT.load()) {
    error_ = FbError::local(QStringLiteral("no database connection"));
    return false;
  }
  transaction_ =
      std::make_unique<FbTransaction>(dm_.Database1(), FbTransactionOptions::writeNoWait(), transaction_name_);
  if (transaction_->start()) return true;
  error_ = transaction_->lastError();
  transaction_.reset();
  return false;
}

TRow_Lock_Edit::TLock TRow_Lock_Edit::Lock(int32_t aa) {
  if (Is_Locked() && locked_aa_ == aa) return TLock::Locked;
  Release();
  if (!Begin()) return TLock::Failed;
  FbStatement lock(dm_.Database1());
  if (lock.prepare(*transaction_, QStringLiteral("update %1 set AA = AA where AA = ?").arg(table_)) &&
      lock.execute(*transaction_, {FbValue(aa)}) && lock.affectedRows() == 1) {
    locked_aa_ = aa;
    return TLock::Locked;
  }
  error_ = lock.lastError();
  const bool held = error_.isLockConflict();
  Release();
  return held ? TLock::Held_By_Other : TLock::Failed;
}

int32_t TRow_Lock_Edit::Save(int32_t aa, const TSave& save) {
  error_.clear();
  if (aa > 0) {
    if (Lock(aa) != TLock::Locked) return -1;
  } else if (!Begin()) {
    return -1;
  }
  FbStatement statement(dm_.Database1());
  int32_t row_aa = aa;
  bool ok = false;
  if (aa > 0) {
    FbParams params = save.Update_Values;
    params.push_back(FbValue(aa));
    ok = statement.prepare(*transaction_, save.Update) && statement.execute(*transaction_, params) &&
         statement.affectedRows() == 1;
  } else {
    FbStatement generator(dm_.Database1());
    ok = generator.prepare(*transaction_, QStringLiteral("select gen_id(USERS_AA_GEN, 1) as AA from RDB$DATABASE")) &&
         generator.execute(*transaction_) && generator.hasRow();
    if (ok) {
      row_aa = generator.row().value(QStringLiteral("AA")).toInt();
      FbParams params{FbValue(row_aa)};
      params.insert(params.end(), save.Insert_Values.begin(), save.Insert_Values.end());
      ok = statement.prepare(*transaction_, save.Insert) && statement.execute(*transaction_, params);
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

void TRow_Lock_Edit::Release() {
  if (transaction_ && transaction_->isActive()) transaction_->rollback();
  transaction_.reset();
  locked_aa_ = 0;
}

}  // namespace zento
