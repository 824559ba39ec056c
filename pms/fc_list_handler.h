#pragma once
// The links to the other FIAS interfaces as one list, and what the rest of the main
// station feeds them: the tick of all links and one broadcast per kind of guest or room
// event, each reaching every link whose interface asked for that record kind. Opening the
// interfaces opens their database (IFC_DB.fdb) and makes one link per FC_CLIENTS row;
// closing frees the links before the database. Main thread only.
//
// Every broadcast does nothing while forwarding (DO_FC) is off or no interface is open.

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

#include "core/frames/fias_record.h"
#include "database/ifc_dm1.h"
#include "pms/fc_srv_client_obj.h"

namespace zento {

struct TRoom;
struct TPMS_Guest;

using TFC_Client_List = std::vector<std::unique_ptr<Tfc_srv_Client_obj>>;

// The list, none before the first FC_Add_Client and after FC_Free_Clients.
TFC_Client_List* FC_Clients();
// The open interface database, or none.
Tifc_dm1* Ifc_Dm1();

// Opens the interface database beside the main one (nothing while the main database is
// not connected), loads its interfaces and gives each its queue table.
void Open_IFC_DB();
// `setup` in place of the installation's (tests).
void Open_IFC_DB(const Tifc_dm1::TSetup& setup);
// Frees the links, then the database.
void Close_IFC_DB();

// The debug flag and level of the interfaces (memory only).
extern bool FC_Debug;
extern int FC_Debug_Level;

void FC_Clients_Tick();
void FC_Clients_Set_Debug_Level();
Tfc_srv_Client_obj* FC_Add_Client(const fc_cl_data_rec& data);
void FC_Free_Clients();

// --- broadcasts (gate per link: the record kind's active flag)
void FC_Send_Check_In_Cust(TRoom* room, const TPMS_Guest* guest, const QString& workstation);
void FC_Send_Check_In_Room(TRoom* room);
void FC_Send_Check_Out_Cust(TRoom* room, int32_t pms_aa, bool no_twin);
void FC_Send_Check_Out_Room(TRoom* room);
void FC_Send_Guest_Move(TRoom* old_room, TRoom* new_room, const TPMS_Guest* guest);
void FC_Send_Guest_Move_Fias(TRoom* old_room, TRoom* new_room, const FIAS_Rec* fias);
// A room change (the change mask of message 1595): RE to each link that asked for a
// field the change touches.
void FC_Send_Room_Event(TRoom* room, uint32_t mask);
// The door result for the interface's pending door request of that room.
void FC_Send_Door_Open_Result(int32_t ifc_aa, int32_t room_aa, const QString& text);

// The change bits of message 1595 that the room event looks at.
bool FC_Room_Event_Wanted(const Fias_RI_Obj& ri, uint32_t mask);

}  // namespace zento
