#pragma once
// The rules of the arriving groups window and its two row editors over plain values,
// shared with the workstation's own groups window: the order of the tree's lines, the
// colour of a group's name, which tool items the focused line enables, the check of the
// editors' input, and the rooms the customer editor offers. No live model and no data
// module here.

#include <QString>

#include <cstdint>
#include <vector>

#include "platform/date_time.h"

namespace zento {

// One line of the groups tree: a group (Is_Customer false) or one of its customers.
struct TGroup_Tree_Line {
  bool Is_Customer = false;
  int32_t AA = 0;
  QString Name;
  bool Is_Auto_PMS = false;  // a group the PMS made for its arrival day
  TDateTime Arrival = 0;     // a group's arrival date; a customer's arrival
  TDateTime Arrival_Time = 0;  // a group's arrival time of day
  int32_t PMS_AA = 0;
  int32_t Persons = 0;
  QString Room_Text;
};

// What column 0 compares for a group: its name, or for a PMS day group "PMS " followed
// by its arrival day as "yyyymmdd", so that those groups sort by their day.
QString Group_Sort_Name(const TGroup_Tree_Line& group);
// Texts compared with the ASCII letters folded to one case, every other character as it
// stands. Negative, 0 or positive.
int Compare_Ascii_No_Case(const QString& a, const QString& b);
// The order of two lines of one level in a column 0..3 (ascending; the tree's direction
// reverses it): 0 the name (customers of one name by PMS_AA), 1 a group's arrival date
// and time (an equal instant counts as greater), 2 a customer's persons, 3 a customer's
// room by its order key (of equal keys the longer text first). What a column does not
// compare for a level is equal.
int Compare_Tree_Lines(int column, const TGroup_Tree_Line& a, const TGroup_Tree_Line& b);

// The colour of a group's bold name: the built-in group (AA 0) red, a group arriving on
// the business date green, any other blue.
enum class TGroup_Name_Colour { Red, Green, Blue };
TGroup_Name_Colour Group_Name_Colour(int32_t group_aa, TDateTime arrival, TDateTime business_date);

// What the tool items depend on.
enum class TGroups_Focus { None, Group, Customer };
struct TGroups_Tool_Facts {
  TGroups_Focus Focus = TGroups_Focus::None;
  bool Prot_Sync = false;   // the PMS link on
  bool Prot_Lock = false;   // the fields the PMS owns locked
  bool Fias_Ckeys = false;  // the PMS link writes the customers' keys
  bool Clone_Enab = false;
  bool Debug_Panel = false;  // the main window's debug panel is shown
};
struct TGroups_Tool_Items {
  bool Move_To_Rooms = false, Save = false;
  bool Group_New = false, Group_Edit = false, Group_Delete = false, Print = false;
  bool Cust_New = false, Cust_Edit = false, Cust_Delete = false, Info = false;
  bool Write_Key = false, Clone_Key = false, Erase_Key = false;  // the same for each of the seven slots
};
TGroups_Tool_Items Groups_Tool_Items(const TGroups_Tool_Facts& facts);

// The editors' checks; the first failure wins and names the field that gets the focus.
enum class TGroup_Input_Fault {
  None,
  No_Name,         // the name edit
  No_Persons,      // the persons edit (customers)
  No_Arrival,      // the arrival date edit
  Arrival_Later,   // the arrival date edit
  Time_Order,      // one day, arrival time after departure time: no message, the arrival time edit
};
struct TGroup_Input {
  QString Name;
  bool Has_Persons = true;  // the persons field holds a value (customers)
  bool Has_Arrival = false;
  TDateTime Arrival = 0;    // date part
  bool Has_Departure = false;
  TDateTime Departure = 0;  // date part; set to the arrival when it is empty
  TDateTime Time_In = 0;    // times of day (groups)
  TDateTime Time_Out = 0;
};
// A group: name, arrival, departure (taken from the arrival when empty), the dates'
// order, then the times of one day. A customer: name, persons, arrival, departure, the
// dates' order.
TGroup_Input_Fault Check_Group_Input(TGroup_Input& input);
TGroup_Input_Fault Check_Cust_Input(TGroup_Input& input);
// The persons a customer row is stored with: below 1 counts 1.
constexpr int32_t Stored_Persons(int32_t persons) { return persons < 1 ? 1 : persons; }

// A room as the customer editor's room list sees it.
struct TGroup_Room_Facts {
  int32_t AA = 0;
  int16_t Xport_Type = 0;  // special devices (not 0) are never offered
  int32_t Number = 0;      // ROOM_NAME
  QString Text;            // number and letter as shown
  bool Has_Twin = false;   // a linked twin pair
  int32_t Twin_AA = 0;
  QString Twin_Text;
};
// A customer of the group and his room (0 none), in the order of the customers' AA.
struct TGroup_Room_Taken {
  int32_t Cust_AA = 0;
  int32_t Room_AA = 0;
};
struct TGroup_Room_Item {
  QString Text;  // "101", or "101+102" for a twin pair
  int32_t Room_AA = 0;
  int32_t Number = 0;
};
// The rooms offered to a customer of the group (edited_cust_aa 0 for a new one): no
// device, no room another customer of the group has (the edited customer keeps his own),
// a twin pair once under the room met first and not when the group has its twin; sorted
// by the order key of the room number (of equal keys the longer number first).
std::vector<TGroup_Room_Item> Group_Room_Items(const std::vector<TGroup_Room_Facts>& rooms,
                                               const std::vector<TGroup_Room_Taken>& taken, int32_t edited_cust_aa);

}  // namespace zento
