/*
 * Turns staff records, station notices and operator actions into plain values for the staff list
 * window, without touching a widget. One group of functions picks the captions and builds the
 * cells and flags of a row; another encodes requests as bytes and leaves sending them to the
 * caller. Notices coming back are reduced to rows to remove plus a refill flag, and to an
 * indicator colour. Only the answer wait keeps state between calls; the other functions work from
 * their arguments alone.
 */
#include "workstation/staff/form_all_staff_cs_logic.h"

#include "platform/format_settings.h"
#include "workstation/staff/staff_texts_logic.h"
#include "wsserver/wire/request_decoders.h"

namespace zento::ws {

// The lambda binds the language once, so each entry lists its variants in the order English,
// Greek, German. Entries built with QStringLiteral bypass it and read the same in every language.
TAll_Staff_CS_Texts All_Staff_CS_Texts(int language) {
  const auto t = [language](const char* en, const char* el, const char* de) { return Staff_Text(language, en, el, de); };
  TAll_Staff_CS_Texts texts;
  texts.Titles = {t("Code", "Κωδικός", "Code"),        t("Surname Name", "Επώνυμο Όνομα", "Nachname Vorname"),
                  QString(),                            t("NET key", "NET κλειδί", "NET Schluessel"),
                  t("from", "από", "von"),              t("to", "μέχρι", "bis"),
                  t("valid till", "έγκυρο μέχρι", "gueltig bis"), t("Lives In", "Διαμονή", "Unterkunft"),
                  t("and door", "και πόρτα", "Und Tuer")};
  texts.Empty = QStringLiteral("Empty Staff list");
  texts.New = t("New", "Νέος", "Neu");
  texts.Edit = t("Edit", "Επεξεργασία", "Korrektur");
  texts.Delete = t("Delete", "Διαγραφή", "Loeschen");
  texts.Access = t("Access", "Προσβάσεις", "Zugaenge");
  texts.Access_Hint = t("if NET KEY exists", "μόνο αν υπάρχει δικτυακό κλειδί", "if NET KEY exists");
  texts.Lives_In = t("Lives In", "Διαμονή", "Unterkunft");
  texts.And_Door = t("and door", "και πόρτα", "Und Tuer");
  texts.Erase_Key = t("Erase NETKEY", "Διαγραφή NETKEY", "NETKEY loeschen");
  texts.Search = QStringLiteral("Αναζήτηση");
  texts.Arrow_Hint = QStringLiteral("Δώστε τα πρώτα γράμματα του επιθέτου που ψάχνετε");
  texts.No_Right_New = t("You cannot create staff members (no access)",
                         "Δεν μπορείτε να δημιουργήσετε υπαλλήλους (δεν έχετε πρόσβαση)",
                         "Sie koennen keine Mitarbeiter anlegen (kein Zugang)");
  texts.No_Right_Edit = t("You cannot edit staff data (no access)",
                          "Δεν μπορείτε να αλλάξετε στοιχεία υπαλλήλων (δεν έχετε πρόσβαση)",
                          "Sie koennen keine Mitarbeiterdaten aendern (kein Zugang)");
  texts.No_Right_Delete = t("You cannot delete staff members (no access)",
                            "Δεν μπορείτε να διαγράψετε υπαλλήλους (δεν έχετε πρόσβαση)",
                            "Sie koennen keine Mitarbeiter loeschen (kein Zugang)");
  texts.No_Right_Access = t("You cannot change the access rights of staff members (no access)",
                            "Δεν μπορείτε να αλλάξετε τις προσβάσεις των υπαλλήλων (δεν έχετε πρόσβαση)",
                            "Sie koennen die Zugaenge der Mitarbeiter nicht aendern (kein Zugang)");
  // The %s is a placeholder for Staff_CS_Question, so each translation must keep it or the
  // question loses the member's name.
  texts.Delete_Question = t("Delete employee \"%s\".\rAre you sure?", "Διαγραφή υπαλλήλου \"%s\".\rΕίστε σίγουροι;",
                            "Mitarbeiter \"%s\" loeschen.\rSind Sie sicher?");
  texts.Delete_Caption = t("DELETE EMPLOYEE", "ΔΙΑΓΡΑΦΗ ΥΠΑΛΛΗΛΟΥ", "MITARBEITER LOESCHEN");
  texts.Erase_Question = t("Delete employee \"%s\" net key. Are you sure?",
                           "Διαγραφή του δικτυακού κλειδιού του υπαλλήλου \"%s\". Είστε σίγουροι;",
                           "NETKEY des Mitarbeiters \"%s\" loeschen. Sind Sie sicher?");
  texts.Not_Found = t("Error: Employee not found in list", "Λάθος: Ο υπάλληλος δεν βρέθηκε στη λίστα",
                      "Fehler: Mitarbeiter nicht in der Liste");
  texts.Nothing_To_Select = t("Nothing to select", "Δεν υπάρχει επιλογή", "Nichts zu waehlen");
  texts.No_Response = t("No response", "Καμία απόκριση", "Keine Antwort");
  texts.Error = t("ERROR", "ΛΑΘΟΣ", "Fehler");
  return texts;
}

// Works on a copy because QString::replace changes the string in place. This is text substitution,
// not printf formatting, so a percent sign inside the name stays as typed.
QString Staff_CS_Question(const QString& question, const QString& name) {
  return QString(question).replace(QStringLiteral("%s"), name);
}

TStaff_CS_Row Staff_CS_Row(const TSrv_Staff& member, const QString& lives, const QString& door, TDateTime now) {
  TStaff_CS_Row row;
  // Pads to at least three digits without cutting longer ids: 7 gives "007", 1234 gives "1234".
  row.Cells[Staff_CS_Code] = QString::asprintf("%.3d", member.AA);
  // 61 is 35 for the surname, 1 for the space and 25 for the name, the same limits
  // Staff_Delete_Request uses. The cut falls on the joined text, so an overlong surname takes room
  // from the name.
  row.Cells[Staff_CS_Name] = (member.SURNAME + QLatin1Char(' ') + member.NAME).left(61);
  // The supervisor flag counts only for kind 1. Any kind other than 1 or 2 leaves Kind_Image at
  // its default.
  if (member.KIND == 1)
    row.Kind_Image = member.IS_SUPERVISOR ? Staff_Img_Supervisor : Staff_Img_Cleaner;
  else if (member.KIND == 2)
    row.Kind_Image = Staff_Img_Maintainer;
  // Without a key the three access cells stay empty and Valid_Past keeps its default, whatever
  // access times the record still holds.
  row.Key = member.KEY1 != 0;
  if (row.Key) {
    row.Cells[Staff_CS_From] = Format_Date_Time(QStringLiteral("hh:nn"), member.ACCESS_APO);
    row.Cells[Staff_CS_To] = Format_Date_Time(QStringLiteral("hh:nn"), member.ACCESS_MEXRI);
    row.Cells[Staff_CS_Valid] = Format_Date_Time(QStringLiteral("dd/mm/yyyy"), member.ACCESS_VALID_TILL);
    // Compares the time of day too, although the cell shows only the date: a limit of noon turns
    // past just after noon that day. Exactly at the limit it is not yet past.
    row.Valid_Past = now > member.ACCESS_VALID_TILL;
  }
  row.Cells[Staff_CS_Lives] = lives;
  row.Cells[Staff_CS_Door] = door;
  return row;
}

// Returns true once per run, on the tick that brings step_ up to Steps, and stops itself there.
// With Steps at 3, ticks one and two return false, the third true, and later ones false again
// because running_ is cleared.
bool TStaff_Answer_Wait::Tick() {
  if (!running_) return false;
  if (++step_ < Steps) return false;
  running_ = false;
  return true;
}

// A null pointer means no notice is pending and gives the dark idle colour. Deletions share blue
// with any kind not listed.
QColor Staff_Indicator_Colour(const TStaff_Notice* pending) {
  if (!pending) return QColor(64, 0, 0);
  switch (pending->Kind) {
    case Staff_Notice_Added: return QColor(Qt::red);
    case Staff_Notice_Updated: return QColor(0, 255, 0);
    default: return QColor(Qt::blue);
  }
}

// Deletions keep their ids, in arrival order, so single rows can be taken out; every other kind
// only raises the one refill flag. Added 5, deleted 7, updated 9 gives Remove {7} and Refill true,
// so a caller must handle both results.
TStaff_Notices_Effect Staff_Notices_Effect(const std::vector<TStaff_Notice>& notices) {
  TStaff_Notices_Effect effect;
  for (const TStaff_Notice& notice : notices) {
    if (notice.Kind == Staff_Notice_Deleted)
      effect.Remove.push_back(notice.AA);
    else
      effect.Refill = true;
  }
  return effect;
}

TReq_Bytes Staff_Delete_Request(const TSrv_Staff& member) {
  TStaff_Member_Req request;
  request.Action = STAFF_DELETE;
  request.AA = member.AA;
  // Same id as AA, so the request carries no renumbering.
  request.New_AA = member.AA;
  request.Surname = Staff_Wire_Text(member.SURNAME, 35);
  request.Name = Staff_Wire_Text(member.NAME, 25);
  request.Kind = member.KIND;
  return Encode_Staff_Member(request);
}

TReq_Bytes Staff_Key_Request(uint8_t sub_code, const TSrv_Staff& member) {
  TStaff_Action_Req request;
  request.Action = sub_code;
  request.Staff_AA = member.AA;
  request.Room_AA = member.ROOM_DB_AA;
  // Both room fields carry the member's present room, so a key action does not describe a move.
  request.Previous_Room_AA = member.ROOM_DB_AA;
  return Encode_Staff_Action(request);
}

TReq_Bytes Slot_Owners_Request(int32_t room_aa) {
  TQuery_Req request;
  request.Room_AA = room_aa;
  request.What = QUERY_SLOT_OWNERS;
  request.Purpose = 1;
  return Encode_Query(request);
}

}  // namespace zento::ws
