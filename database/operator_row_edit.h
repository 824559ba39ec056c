#pragma once
// One operator row in the operator editor: the row is locked at the first change by a
// write transaction without wait (another operator holding it answers at once), and the
// save stores it in that same transaction. A new row takes its AA from USERS_AA_GEN.
// The password is stored only as its salted hash, and only when one was typed: an empty
// one keeps the stored hash. Main thread.

#include <QString>

#include <cstdint>
#include <memory>

#include "database/fb/fb_error.h"

namespace zento {

class FbTransaction;
class Tdm1;

class TOperator_Row_Edit {
 public:
  explicit TOperator_Row_Edit(Tdm1& dm);
  ~TOperator_Row_Edit();
  TOperator_Row_Edit(const TOperator_Row_Edit&) = delete;
  TOperator_Row_Edit& operator=(const TOperator_Row_Edit&) = delete;

  enum class TLock { Locked, Held_By_Other, Failed };
  // Locks the existing row; Locked again when it is locked already.
  TLock Lock(int32_t aa);
  bool Is_Locked() const;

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
  void Release();

  const FbError& Last_Error() const { return error_; }

 private:
  bool Begin();
  Tdm1& dm_;
  std::unique_ptr<FbTransaction> transaction_;
  int32_t locked_aa_ = 0;
  FbError error_;
};

}  // namespace zento
