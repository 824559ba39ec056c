#pragma once
// What the customer editor TForm_Pelatis decides without widgets beyond what it shares
// with the group editor (form_group_logic.h): its own texts in the three languages, and
// the label of its group's name.

#include <QString>

namespace zento {

struct TPelatis_Texts {
  QString Name, Persons, Room, Room_Hint, Arrival, Departure;
  QString Group_Not_Given, Group_Not_Found;
};
TPelatis_Texts Pelatis_Texts(int language);

// GroupName_Label: the group's name, or "** " + "NOT FOUND" + " **" when it was not read.
QString Pelatis_Group_Label(bool found, const QString& name, int language);

}  // namespace zento
