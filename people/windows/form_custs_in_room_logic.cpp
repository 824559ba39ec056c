/*
 * Decides which rooms the window lists and how a row looks, leaving the painting to the form.
 * In_House_Rooms builds the list, and In_House_Add and In_House_Remove keep the caller's list free
 * of duplicates and in title order. For painting, In_House_Row_Of first copies a room's state into
 * plain values, then In_House_Look derives colours and flags from that copy without going back to
 * the room.
 */
#include "people/windows/form_custs_in_room_logic.h"

#include <algorithm>

#include "core/device_kinds.h"
#include "core/guests/pms_guests.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_list.h"
#include "core/rooms/room_state.h"
#include "core/rooms/room_texts.h"
#include "core/rooms/sort_orders.h"

namespace zento {

std::atomic<WindowHandle> In_Rooms_Wnd_Handle{No_Window};

namespace {

uint8_t Inside_Kind_Of(const TRoom* room) { return const_cast<TRoom*>(room)->Lock_Live()->INSIDE_KIND; }

void Sort_In_House(QList<TRoom*>& list) {
  // Stable, so rooms whose titles compare equal keep their relative order when a later add sorts
  // the list again.
  std::stable_sort(list.begin(), list.end(), [](const TRoom* a, const TRoom* b) { return Compare_Rooms_By_Title(a, b) < 0; });
}

QString Date_Text(TDateTime value, bool with_time) {
  if (value == 0) return QStringLiteral("  /  /");
  return To_QDateTime(value).toString(with_time ? QStringLiteral("dd/MM/yyyy HH:mm") : QStringLiteral("dd/MM/yyyy"));
}

}  // namespace

QList<TRoom*> In_House_Rooms() {
  QList<TRoom*> list;
  {
    // The inner block ends the guard before the sort, which works on the local list.
    TRoomList::ListGuard guard(Rooms_List);
    for (TRoom* room : guard.list())
      if (room && room->XPORT_TYPE == XPORT_ROOM && Inside_Kind_Of(room) != 0) list << room;
  }
  Sort_In_House(list);
  return list;
}

int In_House_Add(QList<TRoom*>& list, TRoom* room) {
  if (!room || room->XPORT_TYPE != XPORT_ROOM) return 0;
  // Nobody is added twice; the 2 tells the caller that the room's row needs a repaint, not a new
  // row.
  if (list.contains(room)) return 2;
  list << room;
  Sort_In_House(list);
  return 1;
}

bool In_House_Remove(QList<TRoom*>& list, TRoom* room) { return room && list.removeAll(room) > 0; }

QString In_House_Total_Text(int count) {
  return QStringLiteral("Total: <font color=\"#0000FF\">%1</font>").arg(count);
}

TIn_House_Row In_House_Row_Of(const TRoom* room, bool pms_sync) {
  TIn_House_Row row;
  if (!room) return row;
  row.Title = Get_Room_Number_Str(room);
  if (room->TWIN) row.Title += QLatin1Char('+') + Get_Room_Number_Str(room->TWIN);
  if (room->IS_VIRTUAL && room->FAMILY_MEMBERS && !room->FAMILY_MEMBERS->isEmpty())
    row.Title += QStringLiteral(" (") + Family_Members_Text(room) + QLatin1Char(')');
  row.Rented = room->IS_RENTED;
  row.Pms_Icon = pms_sync && room->PMS_ENABLED;
  row.Family_Room = room->IS_VIRTUAL;
  row.Family_Member = room->FAMILY_PARENT != nullptr && !room->IS_VIRTUAL;
  // One copy of the live state, so that kind, key and guest number below belong to the same
  // moment.
  const TRoomLive live = *const_cast<TRoom*>(room)->Lock_Live();
  row.Inside_Kind = live.INSIDE_KIND;
  row.Inside_Key = live.INSIDE_KEY;
  row.Dnd_By_Cleaner = live.DND_BY_CLEANER;
  row.Service = live.SERVICE_REQUEST;
  // Can stay null even for a positive number, when no such guest is found; name and dates then
  // come from the room itself.
  const TPMS_Guest* guest = live.INSIDE_GUEST_AA > 0 ? Find_Room_PMS_Guest(live.INSIDE_GUEST_AA, room) : nullptr;
  row.No_Pms_Number = live.INSIDE_GUEST_AA <= 0;
  for (int slot = 1; slot <= 7; ++slot) {
    const auto i = static_cast<size_t>(slot - 1);
    bool held = false;
    row.Slot_Image[i] = Key_Slot_Image(room, slot, held);
    row.Slot_Held[i] = held;
    const int32_t key = room->Slot(slot).KEY;
    if (room->Slot(slot).STAFF_OWNER) row.Staff_Owns_Slot = true;
    // The zero test keeps an empty slot from being marked as the guest's key.
    row.Red_Bar[i] = guest && key != 0 && Guest_Has_Key(room, key, guest->PMS_AA);
    // INSIDE_KEY 2 marks slot 3; the values 7 and 8 match no slot.
    row.Blue_Bar[i] = live.INSIDE_KEY == slot - 1;
  }
  row.Pms_Guests = room->PMS_GUESTS ? static_cast<int>(room->PMS_GUESTS->Guests.size()) : 0;
  row.Departure_Near = room->DEPARTURE_NEAR;
  row.Departure_Passed = room->DEPARTURE_PASSED;
  row.Name = guest ? guest->NAME : room->CUSTOMER_NAME;
  row.Arrived = guest ? Date_Text(Date_Of(guest->HMERA_RENTED), false) : Date_Text(room->HMERA_RENTED, true);
  row.Leaving = guest ? Date_Text(Date_Of(guest->HMERA_TO_FREE), false) : Date_Text(room->HMERA_TO_FREE, true);
  // A guest without a date gets the blank date text, whatever Date_Of makes of 0.
  if (guest && guest->HMERA_RENTED == 0) row.Arrived = Date_Text(0, false);
  if (guest && guest->HMERA_TO_FREE == 0) row.Leaving = Date_Text(0, false);
  return row;
}

TIn_House_Look In_House_Look(const TIn_House_Row& row, bool show_always, bool on_hover, bool selected) {
  TIn_House_Look look;
  if (!row.Rented)
    look.Room_Background = QColor(0xCC, 0xFF, 0xCC);  // light green
  else if (row.Staff_Owns_Slot)
    look.Room_Background = QColor(0xF0, 0xE6, 0x8C);  // light khaki
  // Green for a room not rented comes first, so red means rented with somebody inside.
  look.Title_Colour = !row.Rented ? QColor(0x00, 0x80, 0x00) : row.Inside_Kind != 0 ? QColor(Qt::red) : QColor(Qt::black);
  if (row.Family_Room && !selected) look.Person_Background = QColor(Qt::yellow);
  look.Show_Name = row.Inside_Kind == 1 && (show_always || on_hover);
  // Two PMS guests in a rented room bring the star, one does not, and it never shows without the
  // name.
  look.Red_Star = look.Show_Name && row.Rented && row.Pms_Guests > 1;
  return look;
}

}  // namespace zento
