#pragma once
// What the operators window decides, over plain values: its texts in the language, who
// may edit, erase or give rights to the selected operator, the operator block that tells
// the workstations of a change (never with a password), the queue of workstation changes
// that arrive while the window is busy, and what such a change makes of the list. The
// window is form_users.h.

#include <QList>
#include <QString>

#include <array>
#include <cstdint>

namespace zento {

struct TUsers_Texts {
  QString Edit, New, Rights, Erase, Close;  // the button captions with their keys
  QString No_Admin_Warning;
  QString Row_Gone;         // the re-read found another row
  QString Row_Gone_Caption; // entry 89
  QString Admin_Refused, Others_Refused;
  QString Erase_No_Access, Erase_Self, Erase_Not_Now, Erase_Question, Erase_Failed;
  QString Erase_Failed_Caption;  // entry 4
  QString Admins_Have_All;
  QString Column_User, Column_Admin, Column_Erased;
};
TUsers_Texts Users_Texts(int language);

// Edit of the selected operator.
enum class TUsers_Edit : uint8_t { Open, Admin_Refused, Others_Refused };
constexpr TUsers_Edit Users_Edit_Verdict(bool logged_admin, bool selected_admin, bool selected_is_self,
                                         bool right_30) {
  if (!logged_admin && selected_admin) return TUsers_Edit::Admin_Refused;
  return selected_is_self || right_30 ? TUsers_Edit::Open : TUsers_Edit::Others_Refused;
}

// Erase of the selected operator (nobody logged in: logged_aa 0).
enum class TUsers_Erase : uint8_t { Ask, No_Access, Self, Not_Now };
constexpr TUsers_Erase Users_Erase_Verdict(bool right_32, int32_t logged_aa, int32_t selected_aa) {
  if (!right_32) return TUsers_Erase::No_Access;
  if (selected_aa == logged_aa) return TUsers_Erase::Self;
  if (logged_aa == 0) return TUsers_Erase::Not_Now;
  return TUsers_Erase::Ask;
}
// No and Yes with the question icon, No the default.
constexpr int Users_Erase_Question_Flags = 4 | 32 | 256;

// The operator block: operation (6 added, 7 changed, 8 erased), AA, name, flags and
// mask; the password bytes are always zero.
using TOperator_Block = std::array<uint8_t, 128>;
struct TOperator_Block_Values {
  uint8_t Operation = 0;
  int32_t AA = 0;
  QString USERNAME;
  bool IS_ADMIN = false;
  bool IS_ERASED = false;
  int32_t GS_SHOW = 0;
};
TOperator_Block Operator_Block(const TOperator_Block_Values& values);
TOperator_Block_Values Operator_Block_Read(const TOperator_Block& block);

// The workstation changes that arrive while the window is busy: one block an AA, the
// later replacing the earlier in its place.
class TUsers_Sync_Queue {
 public:
  void Add(const TOperator_Block& block);
  QList<TOperator_Block> Take();
  void Clear() { blocks_.clear(); }
  int Size() const { return static_cast<int>(blocks_.size()); }

 private:
  QList<TOperator_Block> blocks_;
};

// What a workstation change makes of the list.
enum class TUsers_Sync : uint8_t { Ignore, Refresh_On_AA, Refresh_In_Place, Refresh_Keep };
constexpr TUsers_Sync Users_Sync_Action(uint8_t operation, bool is_current_row) {
  switch (operation) {
    case 6:
    case 66: return TUsers_Sync::Refresh_On_AA;
    case 7:
    case 77: return is_current_row ? TUsers_Sync::Refresh_In_Place : TUsers_Sync::Refresh_Keep;
    case 8: return TUsers_Sync::Refresh_Keep;
    default: return TUsers_Sync::Ignore;
  }
}

// The red warning shows while operators exist but none is an administrator.
constexpr bool Users_Warning_Shown(int users_state) { return users_state == 2; }

}  // namespace zento
