/*
 * Holds the login state as plain globals. The reset assigns the same values as the initializers
 * here, so a changed default has to be changed in both places.
 */
#include "core/guests/logged_user.h"

namespace zento {

int32_t Logged_User_AA = 0;
QString Logged_User_Name;
bool Logged_User_Admin = false;
uint32_t Logged_User_GS_SHOW = 0;
int32_t Users_Count = 0;
bool Allow_Clean_Edit = true;
bool Allow_Out_Of_Order_Edit = true;
QString Install_GUID;

void Reset_Logged_User() {
  Logged_User_AA = 0;
  Logged_User_Name.clear();
  Logged_User_Admin = false;
  Logged_User_GS_SHOW = 0;
  Users_Count = 0;
  Allow_Clean_Edit = true;
  Allow_Out_Of_Order_Edit = true;
  Install_GUID.clear();
}

}  // namespace zento
