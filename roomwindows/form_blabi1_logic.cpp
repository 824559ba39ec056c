/*
 * Holds the fault dialog's texts and its small decisions as functions without state.
 * Blabi1_Close_Action judges a close; where it yields Ask, Blabi1_Answer_Action turns the answer
 * into Save, Cancel_Edit or Stay. The other decisions concern the stored form of a date and of a
 * description.
 */
#include "roomwindows/form_blabi1_logic.h"

#include <cmath>

#include "core/language.h"

namespace zento {

TBlabi1_Captions Blabi1_Captions(int language, bool new_fault) {
  TBlabi1_Captions captions;
  captions.Heading = new_fault ? Text_Of_Language({"New", "Νέα", "Neu"}, language)
                               : Text_Of_Language({"Edit", "Επεξεργασία", "Korrektur"}, language);
  captions.Heading_Red = new_fault;
  captions.Description = Text_Of_Language({"Description", "Περιγραφή", "Beschreigung"}, language);
  captions.Reported = Text_Of_Language({"Reported", "Αναφέρθηκε", "Gemeldet"}, language);
  captions.Restitution = Text_Of_Language({"Restitution?", "Αποκαταστάθηκε;", "Wiederhergestellt?"}, language);
  captions.Restitution_Date =
      Text_Of_Language({"Restitution Date", "Ημ. αποκατάστασης", "Datum der Wiederherstellung"}, language);
  captions.Calendar_Hint = Text_Of_Language({"F2 to open calendar", "F2 για ημερολόγιο", "F2 Kalender"}, language);
  captions.Save = Text_Of_Language({"Save", "Αποθήκευση", "Speichern"}, language);
  captions.Tall_Restitution_Date = language == 2;
  return captions;
}

QString Blabi1_Save_Question(int language) {
  return Text_Of_Language(
      {"You've made changes. Would you like to save ?", "Εχετε κάνει αλλαγές. Να αποθηκευτούν;", "Aenderungen speichern?"},
      language);
}

// by_save is tested first, so it gives Save even when nothing was modified; Ask remains for a
// modified row closed in another way.
TBlabi1_Close Blabi1_Close_Action(bool modified, bool by_save) {
  if (by_save) return TBlabi1_Close::Save;
  return modified ? TBlabi1_Close::Ask : TBlabi1_Close::Cancel_Edit;
}

TBlabi1_Close Blabi1_Answer_Action(int answer) {
  constexpr int Yes = 6, No = 7;
  if (answer == Yes) return TBlabi1_Close::Save;
  if (answer == No) return TBlabi1_Close::Cancel_Edit;
  return TBlabi1_Close::Stay;
}

// Any time part of entered is dropped and the fraction of now takes its place. With now at
// 45010.75, entered 45000 gives 45000.75, and entered -3 gives -3.75; adding there would give
// -2.25, which belongs to day -2.
TDateTime Blabi1_Date_With_Time_Of_Day(TDateTime entered, TDateTime now) {
  const double time_of_day = std::fabs(now - std::trunc(now));
  const double day = std::trunc(entered);
  // Days before 30 December 1899 count negative with a positive time of day.
  return day >= 0 ? day + time_of_day : day - time_of_day;
}

bool Blabi1_Description_Is_Null(const QString& description) { return description.isEmpty(); }

}  // namespace zento
