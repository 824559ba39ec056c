/*
 * Holds the editor's decisions as plain functions without widgets or shared state: the texts for a
 * language, the request built from the typed values, and the step that follows an answer. The
 * window calls them and carries out what they return.
 */
#include "workstation/staff/form_ypallilos_cs_logic.h"

#include "workstation/staff/staff_texts_logic.h"
#include "wsserver/wire/request_decoders.h"

namespace zento::ws {

TYpallilos_CS_Texts Ypallilos_CS_Texts(int language) {
  // The order is English, Greek, German; swapped arguments would still compile.
  const auto t = [language](const char* en, const char* el, const char* de) { return Staff_Text(language, en, el, de); };
  TYpallilos_CS_Texts texts;
  texts.Code = t("Code", "Κωδικός", "Code");
  texts.Code_Hint = QStringLiteral("1..999");
  texts.Surname = t("Surname", "Επίθετο", "Nachname");
  texts.Name = t("Name", "Όνομα", "Vorname");
  texts.Supervisor = t("Supervisor", "Προϊσταμένη", "Aufseher");
  texts.Facilities = t("Facilities", "Παροχές", "Bestimmungen");
  texts.Access = t("Access", "Πρόσβαση", "Zugang");
  texts.Main_Door = t("Main Door", "Κεντρική Είσοδος", "Haupteingang");
  texts.Save = t("Save", "Αποθήκευση", "Speichern");
  texts.Close = QStringLiteral("[Esc] ") + t("Close", "Κλείσιμο", "Schliessen");
  // Position is the kind minus 1, as the window's combo box expects.
  texts.Kinds = {t("cleaner", "καμαριέρα", "Zimmermaedchen"), t("maintainer", "συντηρητής", "Techniker"),
                 t("Other", "Λοιπά", "Sonstiges")};
  texts.Saved = t("Saved", "Αποθηκεύτηκε", "Speichern");
  texts.No_Response = t("No Response", "Καμία απόκριση", "Keine Antwort");
  texts.Error = t("ERROR", "ΛΑΘΟΣ", "Fehler");
  return texts;
}

// Moving member 12 to code 8 sends AA 12 and New_AA 8; a new member with code 12 sends 12 in both.
TReq_Bytes Staff_Save_Request(const TStaff_Edit_Values& values) {
  TStaff_Member_Req request;
  request.Action = values.Existing ? STAFF_CHANGE : STAFF_ADD;
  request.AA = values.Existing ? values.Old_AA : values.Code;
  request.New_AA = values.Code;
  request.Surname = Staff_Wire_Text(values.Surname, 35);
  request.Name = Staff_Wire_Text(values.Name, 25);
  request.Kind = values.Kind;
  // The box keeps its tick while hidden, so a ticked box with kind 2 must still send 0.
  request.Supervisor = values.Kind == 1 && values.Supervisor ? 1 : 0;
  return Encode_Staff_Member(request);
}

TStaff_Edit_Answer Staff_Edit_Answer(const TSrv_Staff_Save_Result& answer, int32_t edited_aa, bool existing) {
  // A new member's editor has no stored record that could be deleted, so it ignores deletions.
  if (answer.Action == STAFF_DELETE)
    return existing && answer.Staff_AA == edited_aa ? TStaff_Edit_Answer::Close : TStaff_Edit_Answer::Ignore;
  if (answer.Action != STAFF_ADD && answer.Action != STAFF_CHANGE) return TStaff_Edit_Answer::Ignore;
  if (answer.Result == 0) return TStaff_Edit_Answer::Saved;
  // Result 1 means the code is taken; other nonzero results count as a plain refusal.
  return answer.Result == 1 ? TStaff_Edit_Answer::Duplicate : TStaff_Edit_Answer::Refused;
}

}  // namespace zento::ws
