#pragma once
// The rules of the room window's keys panel over plain values, shared by the station's
// room window and the workstation's: the slot browser, the access checks and the flags
// they show, who may erase a key, how an extra-rooms row names its room, the PMS guests'
// balloon and the panel's texts in the three languages. QtCore only.

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

#include "platform/date_time.h"

namespace zento {

constexpr int Key_Slots_Shown = 7;

// The twelve access checks (AirAccess, BreakfastAccess, LunchAccess, DinnerAccess,
// DoorAccess, ParkingAccess, S1Access..S5Access, Aytomato_Access_Check) and the flag of
// FACn each shows; the first four also grey their picture.
constexpr std::array<int, 12> Key_Access_Flags{24, 15, 14, 13, 25, 20, 26, 27, 28, 29, 30, 16};
constexpr int Key_Access_Pictures = 4;

// Key_Prev_Btn and Key_Next_Btn for slot n.
struct TKey_Slot_Buttons {
  bool Prev = false, Next = false;
  bool operator==(const TKey_Slot_Buttons&) const = default;
};
TKey_Slot_Buttons Key_Slot_Buttons(int n);
// The slot a button moves to (n itself at either end).
int Previous_Key_Slot(int n);
int Next_Key_Slot(int n);
// Key_Num_Label: "Key 3" / "Κλειδί 3" / "Schluessel 3".
QString Key_Num_Text(int n, int language);

// Erase_Key_Btn: with operators (MULTI_USER) right 41 erases, without them DELKEYENAB.
bool Erase_Key_Allowed(bool multi_user, bool delkeyenab, bool right_erase_keys);
// What the debug panel says when the erase is refused.
QString Erase_Key_Refusal_Text(bool multi_user, bool delkeyenab);
QString Erase_Key_Question(int n, int language);

// An extra-rooms row's room: a whole number, or a number followed by one letter (its
// last character, upper case); none for any other text.
struct TExtra_Room_Name {
  int32_t Number = 0;
  char Letter = 0;
  bool operator==(const TExtra_Room_Name&) const = default;
};
std::optional<TExtra_Room_Name> Parse_Extra_Room_Row(const QString& text);

// The panel's messages.
QString Extra_Room_Not_Found_Text(const QString& row, int language);
QString Extra_Room_Bad_Name_Text(const QString& row, int language);
QString Extra_Rooms_Delete_All_Question(int language);
QString Extra_Room_Delete_Question(const QString& row, int language);
QString No_Key_Text(int language);
QString Key_Error_Caption(int language);

// The PMS guests' balloon: "index+1 / count" ("0 / 0" without guests), the dates as
// "dd/mm/yyyy hh:nn", the PMS id as "#,##0;;0".
QString Sharer_Counter_Text(int index, int count);
QString Sharer_Date_Text(TDateTime when);
QString Sharer_Pms_Id_Text(int32_t pms_id);

// Captions of the panel by the control's role.
enum TKey_Panel_Text : int {
  Key_Text_Erase_Key, Key_Text_Erasing_Keys, Key_Text_Extra_Rooms, Key_Text_Settings_From_Key,
  Key_Text_Air, Key_Text_Breakfast, Key_Text_Lunch, Key_Text_Dinner, Key_Text_Door, Key_Text_Parking,
  Key_Text_Automation, Key_Text_Arrived, Key_Text_Leaving, Key_Text_Guests, Key_Panel_Text_Count
};
QString Key_Panel_Text(int text, int language);

}  // namespace zento
