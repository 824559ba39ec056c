#pragma once
// One recipient group (EMAILS) in the group editor, under the row lock of
// database/row_lock_edit.h (a new row takes its AA from USERS_AA_GEN, as the groups of
// existing databases did). Empty texts are stored as null, so that the database refuses a
// group without an address. Main thread.

#include <QString>

#include <cstdint>

#include "database/fb/fb_error.h"
#include "database/row_lock_edit.h"

namespace zento {

class Tdm1;

class TEmail_Group_Edit {
 public:
  explicit TEmail_Group_Edit(Tdm1& dm);

  using TLock = TRow_Lock_Edit::TLock;
  TLock Lock(int32_t aa) { return row_.Lock(aa); }

  struct TValues {
    QString NAME;
    QString ADDRESS;
    int32_t GS_SHOW = 0;
    bool ENABLED = false;
  };
  // Updates the row of aa (locking it first when needed) or, for aa 0 or below, inserts a
  // new one; commits. The row's AA, or -1 with Last_Error set (nothing stored).
  int32_t Save(int32_t aa, const TValues& values);
  void Release() { row_.Release(); }
  const FbError& Last_Error() const { return row_.Last_Error(); }

 private:
  TRow_Lock_Edit row_;
};

}  // namespace zento
