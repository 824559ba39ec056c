#include "core/rooms/global_lists.h"

#include <QSet>

#include "core/outputs/auto_links.h"
#include "core/notices/email_notices.h"
#include "core/outputs/io_names.h"
#include "core/rooms/room_sharing_end.h"
#include "core/guests/staff.h"
#include "core/guests/terminals.h"
#include "core/notices/wake_up.h"

namespace zento {

TRoomList Rooms_List;
TRoomList Grid_Rooms_List;
TRoomList Devices_List;
TRoomList New_Devices_List;
TMyThreadList<TStaffRec> Staff_List(true);
TMyThreadList<TTerminal_Rec> Terminals_List(true);
TMyThreadList<TMAC_PIN> MAC_PIN_List;
TMyThreadList<Email_Gegonos> Email_Events_List(true);
TMyThreadList<Email_Obj> Emails_List;
TMyThreadList<Email_Rcpt_Obj> Email_Rcpt_List(true);

QList<TWake_Up_Rec*> Wake_Up_List;
QList<TIO_Name_Rec*> IO_Names_List;
QList<TRoom*> In_House_List;
QStringList Local_IP_List;
QStringList Debug_Log_Lines;

std::recursive_mutex Room_Window_Lock;
std::recursive_mutex Airc_Log_Lock;

std::array<bool, Max_Allowed_Number + 1> Allowed_Numbers{};

namespace {

void Free_Staff_List() {
  TMyThreadList<TStaffRec>::ListGuard guard(Staff_List);
  for (TStaffRec* staff : guard.list()) {
    if (staff->AA >= 1 && staff->AA <= Max_Allowed_Number) Allowed_Numbers[staff->AA] = false;
    Free_Staff_Rec(staff);
  }
  Staff_List.Clear();
}

// Frees each record once; records also held by `keep` stay.
void Free_Room_Records(const QList<TRoom*>& rooms, const QSet<TRoom*>& keep) {
  QSet<TRoom*> freed;
  for (TRoom* room : rooms) {
    if (!room || keep.contains(room) || freed.contains(room)) continue;
    freed.insert(room);
    delete room;
  }
}

void Free_Rooms_List() {
  const QList<TRoom*>& rooms = Rooms_List.RawList();
  Undo_Room_Sharing(rooms);
  // No record may keep a link to one that is freed before it.
  for (TRoom* room : rooms) {
    if (TRoom* twin = room->TWIN) {
      if (twin->TWIN == room) {
        twin->TWIN = nullptr;
        twin->TWIN_AA = 0;
      }
      room->TWIN = nullptr;
      room->TWIN_AA = 0;
    }
  }
  Free_Room_Records(rooms, {});
  Rooms_List.Clear();
}

}  // namespace

void Make_Global_Lists() {
  Rooms_List.Clear();
  Grid_Rooms_List.Clear();
  New_Devices_List.Clear();
  Wake_Up_List.clear();
  Devices_List.Clear();
  Staff_List.Clear();
  Debug_Log_Lines.clear();
  IO_Names_List.clear();
  Terminals_List.Clear();
  MAC_PIN_List.Clear();
  In_House_List.clear();
  Allowed_Numbers.fill(true);
  Allowed_Numbers[0] = false;
  Local_IP_List.clear();
  Email_Events_List.Clear();
  Emails_List.Clear();
  Email_Rcpt_List.Clear();
  Recompute_Email_Rcpt_Masks();  // the three recipient mask slots: 0
}

void Free_Global_Lists() {
  // The e-mail lists, the terminals and the PINs (the recipient mask slots become 0).
  Clear_Email_Event_List();
  Clear_Email_List();
  Clear_Rcpt_List();
  Clear_Terminal_List();
  Clear_MAC_PIN_List();
  Clear_IO_Names_List();  // the output names

  Free_Staff_List();

  // These hold records of Rooms_List.
  Devices_List.Clear();
  Grid_Rooms_List.Clear();
  In_House_List.clear();

  // No record may keep an automation link to one that is freed before it.
  Free_All_IO_Relations();

  const QList<TRoom*>& saved = Rooms_List.RawList();
  Free_Room_Records(New_Devices_List.RawList(), QSet<TRoom*>(saved.begin(), saved.end()));
  New_Devices_List.Clear();

  Free_Rooms_List();

  qDeleteAll(Wake_Up_List);
  Wake_Up_List.clear();
  Debug_Log_Lines.clear();
  Local_IP_List.clear();
}

void Reset_Global_Lists() {
  Free_Global_Lists();
  Make_Global_Lists();
}

}  // namespace zento
