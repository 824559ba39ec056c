#pragma once
// What the "In rooms" window decides: its list of the rooms someone is inside (rooms
// only, never a special device, in the room grid's order), the adds and removes of the
// room controller link, and the look of a row over plain values: the room cell's colours
// and title, the key slots with their bars, the person cell's lines and whether the
// customer's name shows.

#include <QColor>
#include <QList>
#include <QString>

#include <array>
#include <atomic>
#include <cstdint>

#include "platform/date_time.h"
#include "platform/messages.h"

namespace zento {

struct TRoom;

// The open window's handle for 1656, No_Window while there is none. Read by any thread.
extern std::atomic<WindowHandle> In_Rooms_Wnd_Handle;

// The rooms of Rooms_List with somebody inside, sorted as the room grid's titles.
QList<TRoom*> In_House_Rooms();
// The link's changes of the list: 1 added, 2 listed already (the room changed); 0 for a
// device or no room. Remove: false when it was not listed.
int In_House_Add(QList<TRoom*>& list, TRoom* room);
bool In_House_Remove(QList<TRoom*>& list, TRoom* room);

// "Total: " and the blue count.
QString In_House_Total_Text(int count);
inline constexpr char In_House_Empty_Text[] = "No one\r\nin House !!";

// A row of the window as plain values.
struct TIn_House_Row {
  QString Title;               // number and letter, "+" twin, " (" family members ")"
  bool Rented = false;
  bool Staff_Owns_Slot = false;
  bool Pms_Icon = false;       // under the PMS, in PMS synchronisation mode
  bool Family_Member = false;  // of a family, not the family room itself
  bool Family_Room = false;
  std::array<int, 7> Slot_Image{};    // slot 1..7
  std::array<bool, 7> Slot_Held{};    // a PMS guest holds it
  std::array<bool, 7> Red_Bar{};      // a key of the customer inside
  std::array<bool, 7> Blue_Bar{};     // the key inside
  int Inside_Kind = 0;         // 1 customer, 2 cleaner, 3 maintainer, 4 master, 5 other staff
  int Inside_Key = 8;          // 0..6 the slot inside, 7 supervisor cleaner
  bool No_Pms_Number = true;   // the customer inside is no known PMS guest
  bool Dnd_By_Cleaner = false;
  bool Service = false;
  QString Name;
  int Pms_Guests = 0;
  bool Departure_Near = false;
  bool Departure_Passed = false;
  QString Arrived;             // "dd/mm/yyyy", "dd/mm/yyyy HH:NN" or "  /  /"
  QString Leaving;
};
// The row of a listed room (reads the room and its guests).
TIn_House_Row In_House_Row_Of(const TRoom* room, bool pms_sync);

struct TIn_House_Look {
  QColor Room_Background;  // invalid: the grid's own
  QColor Title_Colour;
  QColor Person_Background;  // invalid: the grid's own
  bool Show_Name = false;
  bool Red_Star = false;
};
// show_always: P_SHOW; on_hover: P_M_OVER and the mouse over this person cell.
TIn_House_Look In_House_Look(const TIn_House_Row& row, bool show_always, bool on_hover, bool selected);

}  // namespace zento
