/*
 * Works out which rooms the customer editor may offer, what its Save leads to and the texts it
 * shows. Cust_Room_Entries copies what it needs from the shared group and room lists under their
 * locks and applies the room rules to the copies. Cust_Save touches no window and sends nothing:
 * it returns a step, with a message or a filled request, for the form to carry out.
 */
#include "workstation/people/form_pelatis_cs_logic.h"

#include <mutex>
#include <vector>

#include "workstation/ws_model.h"
#include "workstation/ws_room.h"
#include "wsserver/wire/wire_text.h"

namespace zento::ws {

namespace {

// Greek is the fallback: a language code other than 0 or 2 gets it.
QString Cust_Text(int language, const char* english, const char* greek, const char* german) {
  switch (language) {
    case 0: return QString::fromUtf8(english);
    case 2: return QString::fromUtf8(german);
    default: return QString::fromUtf8(greek);
  }
}

}  // namespace

// The two locks are taken one after the other and never held together, so no lock order arises
// here. Only plain values leave each block, as the records may change once the lock is released.
QList<TCust_Room_Entry> Cust_Room_Entries(int32_t group_aa, int32_t edited_cust_aa) {
  std::vector<TGroup_Room_Taken> taken;
  {
    std::lock_guard lock(Groups_List.Lock);
    const TGroup_Rec* group = Get_Group_By_AA(group_aa);
    if (!group) return {};
    for (const auto& cust : group->Customers)
      if (cust) taken.push_back({cust->AA, cust->ROOM_AA});
  }
  std::vector<TGroup_Room_Facts> rooms;
  {
    std::lock_guard lock(Rooms_List.Lock);
    for (const auto& room : Rooms_List.Items) {
      if (!room) continue;
      TGroup_Room_Facts f;
      f.AA = room->AA;
      f.Xport_Type = room->XPORT_TYPE;
      f.Number = room->ROOM_NAME;
      f.Text = Room_Number_Text(room.get());
      // Both the number and the pointer must be set, because the twin's text is read through the
      // pointer.
      f.Has_Twin = room->TWIN_AA != 0 && room->Twin;
      if (f.Has_Twin) {
        f.Twin_AA = room->TWIN_AA;
        f.Twin_Text = Room_Number_Text(room->Twin);
      }
      rooms.push_back(f);
    }
  }
  QList<TCust_Room_Entry> entries;
  // Runs on the copies with both locks already released.
  for (const TGroup_Room_Item& item : Group_Room_Items(rooms, taken, edited_cust_aa))
    entries.append({item.Text, item.Room_AA});
  return entries;
}

QString Cust_New_Mode_Text(int language) { return Cust_Text(language, "New customer", "Νέος πελάτης", "Neuer Gast"); }
QString Cust_Name_Label(int language) {
  return Cust_Text(language, "Surname Name", "Ονοματεπώνυμο", "Vor- und Nachname");
}
QString Cust_Persons_Label(int language) { return Cust_Text(language, "Persons", "Άτομα", "Personen"); }
QString Cust_Room_Label(int language) { return Cust_Text(language, "Room", "Δωμάτιο", "Zimmer"); }
// The "\r" in the Greek text marks a line break; the form turns it into "\n" for the tool tip.
QString Cust_Room_Hint(int language) {
  return Cust_Text(language, "Click to clear the selected room field",
                   "Κάντε κλικ στον τίτλο για να\rκαθαρίσετε το επιλεγμένο δωμάτιο",
                   "Klicken Sie auf das ausgewaehlte Zimmer Feld klar");
}
QString Cust_No_Name_Text(int language) {
  return Cust_Text(language, "You have to give a Name", "Πρέπει να συμπληρώσετε το όνομα", "Sie haben sich einen Namen geben");
}
QString Cust_No_Arrival_Text(int language) {
  return Cust_Text(language, "You have to fill the \"Arrival\" field", "Πρέπει να δηλώσετε το \"Ημέρα In\"",
                   "Sie muessen die \"Anreise\"-Feld fuellen");
}
QString Cust_Group_Not_Found_Text(int language) {
  return Cust_Text(language, "Group not found", "Δε βρέθηκε το Group", "Group nicht gefunden");
}
QString Cust_Group_Not_Given_Text(int language) {
  return Cust_Text(language, "Group not given", "Δεν δώθηκε το Group", "Gruppe nicht gegeben");
}
// "Speichern" gives "[Enter] Speich", while "Save" is shorter than 6 characters and stays whole.
QString Cust_Enter_Save_Caption(int language) {
  const QString word = Cust_Text(language, "Save", "Αποθήκευση", "Speichern").left(6);
  return QStringLiteral("[Enter] ") + word + (language == 0 || language == 2 ? QString() : QStringLiteral("."));
}

// A null opened means a new customer: the request then adds with AA 0 and cust_aa is ignored.
// Otherwise it changes cust_aa.
TCust_Save Cust_Save(const TCust_Editor_Values& values, const TCust_Editor_Values* opened, int32_t cust_aa,
                     int32_t group_aa, int language) {
  TCust_Save save;
  save.Persons = values.Persons;
  // The defaults of TCust_Save already say Close with no fault, so unchanged values end here
  // without being checked.
  if (opened && *opened == values) return save;
  TGroup_Input input;
  input.Name = values.Name;
  input.Has_Persons = true;  // an empty persons edit becomes "1"
  // A date of 0 means the field is empty.
  input.Has_Arrival = values.Arrival != 0;
  input.Arrival = values.Arrival;
  input.Has_Departure = values.Departure != 0;
  input.Departure = values.Departure;
  save.Fault = Check_Cust_Input(input);
  // Past the name, an empty persons edit is taken as one person.
  if (save.Fault != TGroup_Input_Fault::No_Name && values.Persons.trimmed().isEmpty()) save.Persons = QStringLiteral("1");
  if (save.Fault != TGroup_Input_Fault::None) {
    // A fault without a text of its own leaves Message empty, and the form then shows no box.
    save.Step = TEditor_Step::Fault;
    if (save.Fault == TGroup_Input_Fault::No_Name) save.Message = Cust_No_Name_Text(language);
    if (save.Fault == TGroup_Input_Fault::No_Arrival) save.Message = Cust_No_Arrival_Text(language);
    if (save.Fault == TGroup_Input_Fault::Arrival_Later) save.Message = Editor_Dates_Order_Text(language);
    return save;
  }
  bool number = false;
  // Text that is no whole number falls back to one person below: " 3 " is sent as 3, "x" as 1.
  const int persons = save.Persons.trimmed().toInt(&number);
  save.Step = TEditor_Step::Send;
  save.Request.Action = opened ? PEOPLE_ACTION_CHANGE : PEOPLE_ACTION_ADD;
  save.Request.AA = opened ? cust_aa : 0;
  save.Request.GROUP_AA = group_aa;
  // The cut to 30 counts characters of the QString, before the conversion to bytes.
  save.Request.ONOMA = TWire_Text<QString>::To_Bytes(values.Name.left(30));
  save.Request.ATOMA = number ? persons : 1;
  // Both dates are read from input, the structure that went through the check, and not from
  // values.
  save.Request.HMERA_IN = input.Arrival;
  save.Request.HMERA_OUT = input.Departure;
  save.Request.ROOM_AA = values.Room_AA;
  return save;
}

}  // namespace zento::ws
