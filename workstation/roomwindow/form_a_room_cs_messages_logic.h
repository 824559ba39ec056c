#pragma once
// The messages of the workstation's room window, one table in English, Greek and German:
// entry message * 3 + language (0 English, 1 Greek, 2 German). Every message box of the
// window and of its pages takes its text from here; a "%1" is filled by the caller's
// value (a slot, a room's number text, a file's path). QtCore only.

#include <QString>

#include <array>

namespace zento::ws {

enum TRoom_CS_Msg : int {
  Msg_Number_Exists,         // saving: another room or device has the number and letter
  Msg_Wake_Up_Past,          // saving: a one-time wake-up call not after now
  Msg_Erase_Key,             // %1 the slot
  Msg_Key_No_Owner,          // adding extra rooms to a free room's unshared key
  Msg_Owner_Not_Found,       // the room the key belongs to is not in the model
  Msg_No_Key_In_Slot,        // the shown slot holds no key
  Msg_No_Key_In_Chief_Room,  // %1 the owner's number text
  Msg_Network_Key,           // the owner's slot is a staff member's
  Msg_No_Key,                // removing extra rooms of an empty slot
  Msg_Remove_All_Extra,
  Msg_Bad_Room_Name,         // %1 the row's text
  Msg_Room_Not_Found,        // %1 the row's text
  Msg_Remove_Extra,          // %1 the row's text
  Msg_No_Customer_Name,      // Internet credentials without a usable name
  Msg_Print_No_Database,
  Msg_Print_No_File,         // %1 the template's full path
  Msg_Print_Bad_File,        // %1 the template's full path
  Msg_Twin_Staff_Room,
  Msg_Check_In_Rented,
  Msg_Check_In_No_Name,
  Msg_Check_Out_Free,
  Msg_Check_Out_No_Name,
  Msg_Device_No_Answer,
  Msg_Fault_Dates,
  Msg_Fault_Delete_One,
  Msg_Fault_Delete_All,
  Msg_Count
};

// The table itself, UTF-8.
extern const std::array<const char*, Msg_Count * 3> Room_CS_Messages;

// Message msg in the language (any value outside 0..2 reads as Greek).
QString Room_CS_Msg(TRoom_CS_Msg msg, int language);
// The same with its "%1" filled.
QString Room_CS_Msg(TRoom_CS_Msg msg, int language, const QString& value);

}  // namespace zento::ws
