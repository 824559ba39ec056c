#pragma once
// The operator login state of this program: who is logged in (written by the login
// window after an accepted login, read by every rights check), the operators counted at
// start, the two rights kept as flags for the room windows, and the installation's
// identifier.

#include <QString>

#include <cstdint>

namespace zento {

// USERS.AA of the logged-in operator; 0 while nobody is logged in.
extern int32_t Logged_User_AA;
// The operator's login name (at most 10 characters).
extern QString Logged_User_Name;
extern bool Logged_User_Admin;
// The operator's event-group mask (USERS.GS_SHOW).
extern uint32_t Logged_User_GS_SHOW;

// Ordinary operators (AA above 0, not erased) when the program started.
extern int32_t Users_Count;
// The operator may change clean/dirty (command 34) and out-of-order (command 35).
extern bool Allow_Clean_Edit;
extern bool Allow_Out_Of_Order_Edit;

// The installation identifier (STR_VARS "GUID0"), at most 50 characters.
extern QString Install_GUID;

// Nobody logged in, no operators counted, both flags on, no identifier (tests).
void Reset_Logged_User();

}  // namespace zento
