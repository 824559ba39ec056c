#pragma once
// The operator logged in at this workstation, which the login sets and the rights check,
// the operator icon and the operators' windows read. Main thread only.

#include <QString>

#include <cstdint>

namespace zento::ws {

// 0 nobody; -1 the master "none" (no login needed: the station has no operators); above
// 0 the operator's id.
extern int32_t Cur_User_AA;
extern QString Cur_User_Name;  // at most 10 characters; "none" for nobody and the master
extern bool Cur_User_Is_Admin;

// Nobody logged in (the link closed, or the operator logged out).
void Reset_Cur_User();
// The master "none" with administrator rights: what a login gives without operators.
void Set_No_Login_User();

}  // namespace zento::ws
