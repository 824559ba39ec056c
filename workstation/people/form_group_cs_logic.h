#pragma once
// The workstation's arrival group editor over plain values: what Save does (nothing for an
// unchanged group, the checks of the station's rules, request 26), the answer of record 8
// (message 1634) and the texts in three languages. The customer editor shares the answer
// and the wait texts. Main thread.

#include <QString>

#include <cstdint>

#include "people/group_rules.h"
#include "wsserver/wire/request_decoders.h"

namespace zento::ws {

// The editors' answer codes (record 8 and 9): 11 added, 12 changed, 30 locked, 31 the
// database refused, 32 the values refused.
enum class TEditor_Answer { None, Close, Locked, Post_Error, Validation_Error };
// What an answer does while `awaited` (1 new, 2 change) is awaited.
TEditor_Answer Editor_Answer_Of(int32_t code, int awaited);

QString Editor_Wait_Text(bool group);  // "PLease wait ..." / "Please wait ..."
QString Editor_Post_Error_Text();
QString Editor_Validation_Error_Text();
QString Editor_Lock_Error_Text();
QString Editor_Timeout_Text();
QString Editor_Locked_Mode_Text(int language);   // "View - Locked"
QString Editor_Locked_Message(int language);
QString Editor_Error_Caption();                  // "ERROR"
QString Editor_Edit_Mode_Text(int language);     // "Edit"
QString Editor_Save_Caption(int language, bool enter);  // "[F9] " / "[Enter] " + "Save"
QString Editor_Close_Caption(int language);      // "[Esc] Close"
QString Editor_Arrival_Text(int language);
QString Editor_Departure_Text(int language);
QString Editor_Dates_Order_Text(int language);

// The group as the window shows it (dates 0 when empty; times of day).
struct TGroup_Editor_Values {
  QString Name;
  double Arrival = 0;
  double Departure = 0;
  double Time_In = 0;
  double Time_Out = 0;
  bool operator==(const TGroup_Editor_Values&) const = default;
};

QString Group_New_Mode_Text(int language);
QString Group_Name_Label(int language);
QString Group_No_Name_Text(int language);
QString Group_No_Arrival_Text(int language);

enum class TEditor_Step { Close, Fault, Send };
struct TGroup_Save {
  TEditor_Step Step = TEditor_Step::Close;
  TGroup_Input_Fault Fault = TGroup_Input_Fault::None;
  QString Message;  // empty: no message (the time order)
  TArrival_Group_Req Request;
};
// Save of the values; `opened` is what an edit opened with (null for a new group).
TGroup_Save Group_Save(const TGroup_Editor_Values& values, const TGroup_Editor_Values* opened, int32_t group_aa,
                       int language);

}  // namespace zento::ws
