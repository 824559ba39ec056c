#pragma once
// The lists, locks and folders that the main station keeps for its whole run. They are
// made empty by Make_Global_Lists at start and emptied (their records freed) by
// Free_Global_Lists at the end; the list objects themselves live as long as the program.
//
// Which thread may use what: see core/rooms/my_thread_list.h (the lists) and core/rooms/room.h (the
// room records). The lists with a critical section are walked only under LockList.

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <mutex>

#include "core/rooms/my_thread_list.h"
#include "core/rooms/room_list.h"
#include "core/routines/program_folders.h"

namespace zento {

struct TStaffRec;
struct TWake_Up_Rec;
struct TTerminal_Rec;   // a workstation terminal
struct TMAC_PIN;
struct Email_Gegonos;   // an event waiting to be mailed
struct Email_Obj;       // an e-mail waiting to be sent
struct Email_Rcpt_Obj;  // an e-mail recipient
struct TIO_Name_Rec;    // the name of a room output

// Every room record: rooms and special devices, in ascending AA.
extern TRoomList Rooms_List;
// The records the room grid shows, in the grid's order.
extern TRoomList Grid_Rooms_List;
// The special devices (kind above 0), in load order.
extern TRoomList Devices_List;
// Records made for devices found on the LAN that are not saved yet, in discovery order.
// These records belong to this list; the records of the other room lists to Rooms_List.
extern TRoomList New_Devices_List;

extern TMyThreadList<TStaffRec> Staff_List;          // critical section
extern TMyThreadList<TTerminal_Rec> Terminals_List;  // critical section
extern TMyThreadList<TMAC_PIN> MAC_PIN_List;
extern TMyThreadList<Email_Gegonos> Email_Events_List;  // critical section; oldest first
extern TMyThreadList<Email_Obj> Emails_List;            // oldest first
extern TMyThreadList<Email_Rcpt_Obj> Email_Rcpt_List;   // critical section

// Main thread only.
extern QList<TWake_Up_Rec*> Wake_Up_List;  // in Sort_Wake_Up_List order
extern QList<TIO_Name_Rec*> IO_Names_List;
extern QList<TRoom*> In_House_List;  // the rooms of the in-house window (of Rooms_List)
extern QStringList Local_IP_List;    // the computer's own IPv4 addresses
extern QStringList Debug_Log_Lines;  // waiting for "debug.log"; the main window guards it

// Held while the open room window is told that its room changed.
extern std::recursive_mutex Room_Window_Lock;
// Held while a line is appended to "airc.log".
extern std::recursive_mutex Airc_Log_Lock;

// Allowed_Numbers[n] for the staff numbers n = 1..999 (index 0 is unused): set at start,
// cleared for a staff record's number when the staff list is freed.
constexpr int Max_Allowed_Number = 999;
extern std::array<bool, Max_Allowed_Number + 1> Allowed_Numbers;

// The program's folder, the data folder and the computer's name:
// core/routines/program_folders.h.

// Start: every list empty (made in the order the program relies on), every allowed
// number set.
void Make_Global_Lists();
// End: frees the records the lists own (the e-mail lists, terminals and PINs by their
// clear routines; staff records under the staff list's lock,
// clearing their allowed numbers; the records of New_Devices_List and Rooms_List, the
// twin links first; the wake-up calls) and empties every list.
void Free_Global_Lists();
// Tests: Free_Global_Lists, then Make_Global_Lists.
void Reset_Global_Lists();

}  // namespace zento
