#pragma once
// One row of a table edited by hand in an editor window: the row is locked at the first
// change by a write transaction without wait (another operator holding it answers at once,
// not after a wait), and the save stores it in that same transaction and commits. A new row
// takes its AA from USERS_AA_GEN, the generator the editors' tables have always shared.
// The editors of the recipient groups and of the operators own one each. Main thread.

#include <QString>

#include <cstdint>
#include <memory>

#include "database/fb/fb_error.h"
#include "database/fb/fb_value.h"

namespace zento {

class FbTransaction;
class Tdm1;

class TRow_Lock_Edit {
 public:
  // table: the edited table, a fixed name of the owning editor (never outside text);
  // transaction_name: the transaction's name in the database error log.
  TRow_Lock_Edit(Tdm1& dm, QString table, QString transaction_name);
  ~TRow_Lock_Edit();
  TRow_Lock_Edit(const TRow_Lock_Edit&) = delete;
  TRow_Lock_Edit& operator=(const TRow_Lock_Edit&) = delete;

  enum class TLock { Locked, Held_By_Other, Failed };
  // Locks the existing row; Locked again when it is locked already.
  TLock Lock(int32_t aa);
  bool Is_Locked() const;

  // The statements of a save, each with its values in the order of its parameters, less
  // the row's AA: Update ends in "where AA = ?" (the AA is bound last), Insert names AA
  // first (the new AA is bound first).
  struct TSave {
    QString Update;
    FbParams Update_Values;
    QString Insert;
    FbParams Insert_Values;
  };
  // Updates the row of aa (locking it first when needed) or, for aa 0 or below, inserts a
  // new one; commits. The row's AA, or -1 with Last_Error set (nothing stored).
  int32_t Save(int32_t aa, const TSave& save);
  // Drops the lock without storing.
  void Release();

  const FbError& Last_Error() const { return error_; }
  // A failure the owner found before it asked for a save, told by Last_Error.
  void Set_Error(const FbError& error) { error_ = error; }

 private:
  bool Begin();
  Tdm1& dm_;
  const QString table_;
  const QString transaction_name_;
  std::unique_ptr<FbTransaction> transaction_;
  int32_t locked_aa_ = 0;
  FbError error_;
};

}  // namespace zento
