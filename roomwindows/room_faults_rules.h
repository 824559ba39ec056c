#pragma once
// The rules of the room window's faults list over plain values, shared by the station's
// room window and the workstation's: the dates the filter accepts, the filter the
// controls give, when a saved fault marks the room as needing service, what a click on
// the delete button does with its modifier keys, and the list's texts. QtCore only.

#include <QString>

#include <optional>

#include "platform/date_time.h"

namespace zento {

// From later than until: the filter refuses (both filled).
bool Fault_Dates_Contradict(std::optional<TDateTime> from, std::optional<TDateTime> until);
// A date picked in a date edit: from unless later than until, until unless earlier than
// from (an empty date never contradicts).
bool Fault_From_Accepted(TDateTime from, std::optional<TDateTime> until);
bool Fault_Until_Accepted(TDateTime until, std::optional<TDateTime> from);

// A saved fault marks the room as needing service: not fixed, and the room needs none yet.
inline bool Fault_Marks_Service(bool fixed, bool room_needs_service) { return !fixed && !room_needs_service; }

// The delete button with the modifier keys of its click (Alt: all of the room's rows).
enum class TFault_Delete { None, One, All };
TFault_Delete Fault_Delete_Of(bool alt, bool shift_or_ctrl, bool list_empty);

QString Fault_Dates_Error_Text(int language);
QString Fault_Delete_One_Question(int language);
QString Fault_Delete_All_Question(int language);
// The columns: reported, fixed, description, restituted.
QString Fault_Column_Title(int column, int language);
constexpr int Fault_Columns = 4;
// Labels and buttons by role.
enum TFault_Text : int {
  Fault_Text_Filter, Fault_Text_From, Fault_Text_To, Fault_Text_Unfixed, Fault_Text_Reported, Fault_Text_Restitution,
  Fault_Text_Add, Fault_Text_Edit, Fault_Text_Delete, Fault_Text_Print, Fault_Text_Delete_All_Hint,
  Fault_Text_Delete_All, Fault_Text_Count
};
QString Fault_Text(int text, int language);
// The fault dialog's and the print's title: "Room: " and the number text.
QString Fault_Room_Title(const QString& number, int language);
// The print button's context-menu item: the page options Alt-click opens.
QString Fault_Print_Setup_Caption(int language);

}  // namespace zento
