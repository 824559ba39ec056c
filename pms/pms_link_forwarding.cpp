// TPms_Link: the forwarding to the other FIAS interfaces, handed to their list.
#include "pms/fc_list_handler.h"
#include "pms/pms_link.h"

namespace zento {

// The zento:: prefix is needed in each of these bodies. Inside the class an unqualified name finds
// the member first, so the call would come back to this method instead of reaching the free
// function of the same name.
void TPms_Link::FC_Send_Guest_Move(TRoom* previous_room, TRoom* new_room, const TPMS_Guest* guest) {
  zento::FC_Send_Guest_Move(previous_room, new_room, guest);
}

void TPms_Link::FC_Send_Check_In_Cust(TRoom* room, const TPMS_Guest* guest, const QString& workstation) {
  zento::FC_Send_Check_In_Cust(room, guest, workstation);
}

void TPms_Link::FC_Send_Check_In_Room(TRoom* room) { zento::FC_Send_Check_In_Room(room); }

void TPms_Link::FC_Send_Check_Out_Cust(TRoom* room, int32_t pms_aa, bool no_twin) {
  zento::FC_Send_Check_Out_Cust(room, pms_aa, no_twin);
}

void TPms_Link::FC_Send_Check_Out_Room(TRoom* room) { zento::FC_Send_Check_Out_Room(room); }

void TPms_Link::FC_Send_Guest_Move_Fias(TRoom* previous_room, TRoom* new_room, const FIAS_Rec* fias) {
  zento::FC_Send_Guest_Move_Fias(previous_room, new_room, fias);
}

void TPms_Link::FC_Send_Room_Event(TRoom* room, uint32_t mask) { zento::FC_Send_Room_Event(room, mask); }

void TPms_Link::FC_Send_Door_Open_Result(int32_t ifc_aa, int32_t room_aa, const QString& text) {
  zento::FC_Send_Door_Open_Result(ifc_aa, room_aa, text);
}

// Passes no setup, so the free function works with its default; tests hand it one of their own.
void TPms_Link::Open_IFC_DB() { zento::Open_IFC_DB(); }

void TPms_Link::Close_IFC_DB() { zento::Close_IFC_DB(); }

void TPms_Link::FC_Clients_Tick() { zento::FC_Clients_Tick(); }

int TPms_Link::FC_Active_Clients() const { return zento::FC_Active_Clients(); }

// Here the qualified name is a variable of the namespace, not a function. It is read at each call,
// so the caller sees the value of that moment.
bool TPms_Link::FC_Debug() const { return zento::FC_Debug; }

int TPms_Link::FC_Debug_Level() const { return zento::FC_Debug_Level; }

void TPms_Link::FC_Clients_Set_Debug_Level() { zento::FC_Clients_Set_Debug_Level(); }

}  // namespace zento
