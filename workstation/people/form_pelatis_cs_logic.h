#pragma once
// The workstation's arrival customer editor over plain values: the rooms it offers
// (Fill_Rooms_Combo, the station's rules over the model's rooms and the group's
// customers), what Save does (nothing when unchanged, the checks, request 27) and its
// texts. The answer is the group editor's (form_group_cs_logic.h). Main thread.

#include <QList>
#include <QString>

#include <cstdint>

#include "workstation/people/form_group_cs_logic.h"

namespace zento::ws {

struct TCust_Room_Entry {
  QString Text;
  int32_t Room_AA = 0;
  bool operator==(const TCust_Room_Entry&) const = default;
};
// The rooms of Rooms_List a customer of the group may be planned in (edited_cust_aa 0 for
// a new customer); empty when the group is not in Groups_List.
QList<TCust_Room_Entry> Cust_Room_Entries(int32_t group_aa, int32_t edited_cust_aa);

struct TCust_Editor_Values {
  QString Name;
  QString Persons;  // the persons edit's text
  double Arrival = 0;
  double Departure = 0;
  int32_t Room_AA = 0;
  bool operator==(const TCust_Editor_Values&) const = default;
};

QString Cust_New_Mode_Text(int language);
QString Cust_Name_Label(int language);
QString Cust_Persons_Label(int language);
QString Cust_Room_Label(int language);
QString Cust_Room_Hint(int language);
QString Cust_No_Name_Text(int language);
QString Cust_No_Arrival_Text(int language);
QString Cust_Group_Not_Found_Text(int language);
QString Cust_Group_Not_Given_Text(int language);
// "[Enter] " + the first 6 characters of "Save" (a "." after them in Greek).
QString Cust_Enter_Save_Caption(int language);

struct TCust_Save {
  TEditor_Step Step = TEditor_Step::Close;
  TGroup_Input_Fault Fault = TGroup_Input_Fault::None;
  QString Message;
  QString Persons;  // what the persons edit shows afterwards ("1" for an empty one)
  TArrival_Cust_Req Request;
};
TCust_Save Cust_Save(const TCust_Editor_Values& values, const TCust_Editor_Values* opened, int32_t cust_aa,
                     int32_t group_aa, int language);

}  // namespace zento::ws
