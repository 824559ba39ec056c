#pragma once
// What the staff list ("All Staff") decides, over plain values: its texts in the language,
// the cells of a member's row, the rights of its operations, which operation a double
// click starts, what a click on a title does to the order, and what a workstation's
// notice (1638) does while the window is idle or busy. The rows shown, the picker's
// heading and the search are people/staff_list_rules.h. The window is form_all_staff.h.

#include <QString>

#include <array>
#include <cstdint>

#include "platform/date_time.h"

namespace zento {

// The rights of the list's operations (Tdm1::Is_Allowed).
enum : int { Right_Staff_Edit = 19, Right_Staff_New = 20, Right_Staff_Delete = 21, Right_Staff_Access = 22 };

constexpr int All_Staff_Columns = 9;
enum : int {
  Staff_Col_Code = 0,
  Staff_Col_Name = 1,
  Staff_Col_Kind = 2,
  Staff_Col_Key = 3,
  Staff_Col_From = 4,
  Staff_Col_To = 5,
  Staff_Col_Valid = 6,
  Staff_Col_Lives = 7,
  Staff_Col_Door = 8,
};

struct TAll_Staff_Texts {
  QString Caption;  // "All Staff"
  QString Empty;    // "Empty Staff list"
  std::array<QString, All_Staff_Columns> Titles;
  QString New, Edit, Delete, Access, Access_Hint, Lives_In, And_Door, Erase_Key, Ok, Cancel, Print;
  QString No_Right_New, No_Right_Edit, No_Right_Delete, No_Right_Access;
  QString Delete_Question;  // "Delete employee \"%s\".\rAre you sure?"
  QString Delete_Caption;   // "DELETE EMPLOYEE"
  QString Not_Found;        // "Error: Employee not found in list"
  QString Delete_Failed;    // "An error occurred. Delete is not possible !"
  QString Erase_Question;   // "Delete employee \"%s\" net key. Are you sure?"
  QString Nothing_To_Select;
  QString Error;            // entry 4
  QString Connection_Lost;  // entry 115
  QString Database_Error;   // entry 2
};
TAll_Staff_Texts All_Staff_Texts(int language);
// A question with the member's name in place of "%s".
QString All_Staff_Question(const QString& question, const QString& name);

// A member as a row of the list shows him.
struct TAll_Staff_Member {
  int32_t AA = 0;
  QString SURNAME;
  QString NAME;
  uint8_t KIND = 0;
  uint8_t IS_SUPERVISOR = 0;
  int32_t KEY1 = 0;
  TDateTime ACCESS_APO = 0;
  TDateTime ACCESS_MEXRI = 0;
  TDateTime ACCESS_VALID_TILL = 0;
  QString Lives_In;  // the lodging rooms' number texts ("" none)
  QString And_Door;
};
enum class TStaff_Kind_Picture { None, Cleaner, Supervisor, Maintainer };
struct TAll_Staff_Row {
  std::array<QString, All_Staff_Columns> Cells;
  TStaff_Kind_Picture Kind = TStaff_Kind_Picture::None;
  bool Key = false;
  bool Valid_Past = false;  // column 6 red, bold, size 8
};
TAll_Staff_Row All_Staff_Row(const TAll_Staff_Member& member, TDateTime now);

// The operation a double click on a column starts.
enum class TAll_Staff_Op { None, Edit, Access, Lives_In, And_Door };
constexpr TAll_Staff_Op All_Staff_Double_Click(int col) {
  if (col >= Staff_Col_Code && col <= Staff_Col_Kind) return TAll_Staff_Op::Edit;
  if (col >= Staff_Col_Key && col <= Staff_Col_Valid) return TAll_Staff_Op::Access;
  if (col == Staff_Col_Lives) return TAll_Staff_Op::Lives_In;
  if (col == Staff_Col_Door) return TAll_Staff_Op::And_Door;
  return TAll_Staff_Op::None;
}

// Sort modes: 0 by name, 1 by number. A left click on the code column (title or cell)
// while sorted by name sorts by number; on the name column's title while sorted by
// number, by name. -1: the order stays.
enum : int { Staff_Sort_By_Name = 0, Staff_Sort_By_Number = 1 };
constexpr int All_Staff_Sort_Click(int sort_mode, int col, bool title_row) {
  if (col == Staff_Col_Code && sort_mode == Staff_Sort_By_Name) return Staff_Sort_By_Number;
  if (col == Staff_Col_Name && title_row && sort_mode == Staff_Sort_By_Number) return Staff_Sort_By_Name;
  return -1;
}

// What a workstation's notice does: refill (and clear the pending flag), remove the row
// of a number, or, while busy, set the pending flag and pass the notice on to the open
// editor, access and lodging windows (the editor only for a change or delete).
struct TStaff_Sync_Step {
  bool Refill = false;
  bool Remove_Row = false;
  int32_t Row_AA = 0;        // the row removed
  bool Set_Pending = false;
  int32_t Forward_AA = 0;    // the number passed on, 0 none
  bool Forward_Editor = false;
};
TStaff_Sync_Step All_Staff_Sync_Step(uint8_t code, bool idle, int32_t staff_aa, int32_t new_aa);

}  // namespace zento
