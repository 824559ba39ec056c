#pragma once
// The rules of the room window's Internet panel over plain values, shared by
// the station's room window and the workstation's: when the panel shows, what the rights
// enable, the texts and balloons, the label of a room without account, the print paths
// and messages, and the report variables the guest sheets ask. QtCore only.

#include <QString>
#include <QVariant>

#include <cstdint>
#include <optional>

namespace zento {

// INTER_TYPE above 1: the rooms have Internet accounts.
inline bool Internet_Panel_Shown(int inter_type) { return inter_type > 1; }

enum TInternet_Text : int {
  Internet_Text_Settings, Internet_Text_Username, Internet_Text_Password, Internet_Text_No_Name,
  Internet_Text_No_Internet, Internet_Text_Hint_New, Internet_Text_Hint_Delete, Internet_Text_Hint_Print,
  Internet_Text_Hint_Print2, Internet_Text_Count
};
QString Internet_Text(int which, int language);
// "* no Internet *" by language.
QString Internet_No_Account_Text(int language);
inline QString Internet_Hidden_Password() { return QStringLiteral("********"); }

// The templates in the program folder.
inline constexpr char Internet_Sheet_Template[] = "internet.frf";
inline constexpr char Internet_Pair_Template[] = "internet1.frf";
QString Internet_Template_Path(const QString& program_folder, const char* name);
// "File: <path> does not exist. Cannot Print" and "Error opening file: <path>\rCannot Print".
QString Internet_Missing_Template_Text(const QString& path, int language);
QString Internet_Broken_Template_Text(const QString& path, int language);

// The print buttons act: left button, a room, not closing, and an account.
inline bool Internet_Print_Allowed(bool left_button, bool has_room, bool destroying, const QString& user_name) {
  return left_button && has_room && !destroying && !user_name.isEmpty();
}

// The values the report variables read.
struct TInternet_Report_Values {
  int Language = 0;
  int32_t Room_AA = 0;
  QString Room_Number_Text;  // RoomEdit
  QString Room_Letter_Text;  // Room_Letter
  QString Customer;          // CustomerEdit
  QString User_Name;
  QString Password;
  int Inter_Type = 0;
  double Inter_Poso = 0;
  int Inter_Vun = 0;
  int Inter_Tun = 0;
};
// frf1GetValue: the value of a report variable; none for any other name.
std::optional<QVariant> Internet_Report_Value(const QString& name, const TInternet_Report_Values& values);

}  // namespace zento
