#pragma once
// One recipient group (EMAILS) in the group editor: the row is locked at the first change
// by a write transaction without wait (another operator holding it answers at once), and
// the save stores it in that same transaction. A new row takes its AA from
// USERS_AA_GEN, as the groups of existing databases did. Empty texts are stored as null,
// so that the database refuses a group without an address. Main thread.

#include <QString>

#include <cstdint>
#include <memory>

#include "database/fb/fb_error.h"

namespace zento {

class FbTransaction;
class Tdm1;

class TEmail_Group_Edit {
 public:
  explicit TEmail_Group_Edit(Tdm1& dm);
  ~TEmail_Group_Edit();
  TEmail_Group_Edit(const TEmail_Group_Edit&) = delete;
  TEmail_Group_Edit& operator=(const TEmail_Group_Edit&) = delete;

  enum class TLock { Locked, Held_By_Other, Failed };
  TLock Lock(int32_t aa);

  struct TValues {
    QString NAME;
    QString ADDRESS;
    int32_t GS_SHOW = 0;
    bool ENABLED = false;
  };
  // Updates the row of aa (locking it first when needed) or, for aa 0 or below, inserts a
  // new one; commits. The row's AA, or -1 with Last_Error set (nothing stored).
  int32_t Save(int32_t aa, const TValues& values);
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
