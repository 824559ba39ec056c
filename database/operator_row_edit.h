#pragma once
// One operator row (USERS) in the operator editor, under the row lock of
// database/row_lock_edit.h. The password is stored only as its salted hash, and only when one was typed: an empty
// one keeps the stored hash. Main thread.

#include <QString>

#include <cstdint>

#include "database/fb/fb_error.h"
#include "database/row_lock_edit.h"

namespace zento {

class Tdm1;

class TOperator_Row_Edit {
 public:
  explicit TOperator_Row_Edit(Tdm1& dm);

  using TLock = TRow_Lock_Edit::TLock;
  // Locks the existing row; Locked again when it is locked already.
  TLock Lock(int32_t aa) { return row_.Lock(aa); }
  bool Is_Locked() const { return row_.Is_Locked(); }

  struct TValues {
    QString USERNAME;
    QString Password;  // as typed; empty keeps the stored one
    bool IS_ADMIN = false;
    bool IS_ERASED = false;
    int32_t GS_SHOW = 0;
  };
  // Updates the row of aa (locking it first when needed) or, for aa 0 or below, inserts a
  // new one; commits. The row's AA, or -1 with Last_Error set (nothing stored).
  int32_t Save(int32_t aa, const TValues& values);
  // Drops the lock without storing.
  void Release() { row_.Release(); }

  const FbError& Last_Error() const { return row_.Last_Error(); }

 private:
  TRow_Lock_Edit row_;
};

}  // namespace zento
