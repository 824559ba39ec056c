#pragma once
// What the network key access window decides, over plain values: its texts in the
// language, the rooms and devices it offers in their order with the ones the key opens
// checked, the counter, and what "Save" stores (the checked rooms in list order, the
// daily window and the last valid date). The window is form_select_staff_access.h.

#include <QList>
#include <QString>

#include <cstdint>

#include "platform/date_time.h"

namespace zento {

struct TStaff_Access_Texts {
  QString Heading;   // "NET KEY Access"
  QString All;
  QString Inverse;   // "Inverse selection"
  QString Note;      // "<b>COMMENT:</b>Time has no effect on automations"
  QString From;
  QString To;
  QString Valid_Till;
  QString Save;      // entry 107
  QString Close;     // entry 108
  QString From_After_To;  // the warning under the times
};
TStaff_Access_Texts Staff_Access_Texts(int language);

// A room or device of the room list as the window reads it.
struct TStaff_Access_Room {
  int32_t AA = 0;
  int16_t Xport_Type = 0;
  QString Number_Text;     // the room's number text, for the order
  QString Title;
  QString Customer_Name;
  QString Kind_Name;       // the name of its device kind
  bool Is_Virtual = false;
  bool Is_Twin = false;
  bool Pms_Controlled = false;  // PMS synchronisation on and the room under the PMS
};

struct TStaff_Access_Item {
  int32_t AA = 0;
  QString Text;
  bool Is_Virtual = false;
  bool Is_Twin = false;
  bool Pms_Controlled = false;
  bool Checked = false;
};
// Every room and device but kinds -1 and 1, in the order of the room lists, those of
// net_rooms (the member's NET_KEYS rooms) checked.
QList<TStaff_Access_Item> Staff_Access_Items(const QList<TStaff_Access_Room>& rooms, const QList<int32_t>& net_rooms);

// "checked / total"; "0 / ???" before the list is filled.
QString Staff_Access_Counter(int checked, int total, bool filled);

// What "Save" stores. The to field "23:59" is the end of the day.
struct TStaff_Access_Saved {
  QList<int32_t> Rooms;  // the checked rooms in list order; empty: no room list
  TDateTime Apo = 0;
  TDateTime Mexri = 0;
  TDateTime Valid_Till = 0;
};
TStaff_Access_Saved Staff_Access_Save(const QList<int32_t>& checked_rooms, int from_hour, int from_minute,
                                      int to_hour, int to_minute, TDateTime valid_date);

// The window does not refuse a from time later than the to time (it is stored as
// entered); it only warns, since such a key opens no door at any time of day.
constexpr bool Staff_Access_Warns(int from_hour, int from_minute, int to_hour, int to_minute) {
  return from_hour * 60 + from_minute > to_hour * 60 + to_minute;
}

// Message 1638 closes the window unsaved when it names the member shown.
constexpr bool Staff_Window_Closes_On_Sync(uintptr_t staff_aa, int32_t shown_aa) {
  return static_cast<intptr_t>(staff_aa) == shown_aa;
}

}  // namespace zento
