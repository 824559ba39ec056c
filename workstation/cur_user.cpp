/*
 * Keeps the operator's id, name and administrator flag in globals; both functions set all three
 * together, so none goes stale.
 */
#include "workstation/cur_user.h"

namespace zento::ws {

int32_t Cur_User_AA = 0;
QString Cur_User_Name = QStringLiteral("none");
bool Cur_User_Is_Admin = false;

void Reset_Cur_User() {
  Cur_User_AA = 0;
  Cur_User_Name = QStringLiteral("none");
  Cur_User_Is_Admin = false;
}

void Set_No_Login_User() {
  Cur_User_AA = -1;
  Cur_User_Name = QStringLiteral("none");
  Cur_User_Is_Admin = true;
}

}  // namespace zento::ws
