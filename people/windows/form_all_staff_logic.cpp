/*
 * Turns plain values into what the staff list shows and does, without touching a window or any
 * shared state. All_Staff_Texts supplies the captions and questions, All_Staff_Question puts a
 * member's name into one, All_Staff_Row builds a member's cells, and All_Staff_Sync_Step
 * translates a workstation's notice into a step that the caller carries out. Each result depends
 * on the arguments and the language tables, so the functions can be called in any order.
 */
#include "people/windows/form_all_staff_logic.h"

#include "core/events/language.h"
#include "platform/format_settings.h"

namespace zento {

namespace {

enum : int { All_Staff_Entry_Db_Error = 2, All_Staff_Entry_Error = 4, All_Staff_Entry_Lost = 115 };

// The one title the list gives in every language; the other titles and the captions
// read the same in all three.
const char* const All_Staff_Code_Title[3] = {"Code", "Κωδικός", "Code"};

}  // namespace

// Titles are placed by position, so their order must follow the Staff_Col_ numbers; the empty
// third one belongs to the kind column. The language reaches the code title, the cancel caption
// and the last three texts, while the other literals stay the same.
TAll_Staff_Texts All_Staff_Texts(int language) {
  const TLang_Table& table = Lang_Table_Of(language);
  TAll_Staff_Texts t;
  t.Caption = QStringLiteral("All Staff");
  t.Empty = QStringLiteral("Empty Staff list");
  t.Titles = {QString::fromUtf8(All_Staff_Code_Title[Effective_Language(language)]), QStringLiteral("Surname Name"), QString(), QStringLiteral("NET key"),
              QStringLiteral("from"), QStringLiteral("to"), QStringLiteral("valid till"), QStringLiteral("Lives In"),
              QStringLiteral("and door")};
  t.New = QStringLiteral("New");
  t.Edit = QStringLiteral("Edit");
  t.Delete = QStringLiteral("Delete");
  t.Access = QStringLiteral("Access");
  t.Access_Hint = QStringLiteral("if NET KEY exists");
  t.Lives_In = QStringLiteral("Lives In");
  t.And_Door = QStringLiteral("and door");
  t.Erase_Key = QStringLiteral("Erase NETKEY");
  t.Ok = QStringLiteral("OK");
  t.Cancel = QStringLiteral("[Esc] ") + table[108];
  t.Print = QStringLiteral("Print");
  t.No_Right_New = QStringLiteral("You cannot create staff members (no access)");
  t.No_Right_Edit = QStringLiteral("You cannot edit staff data (no access)");
  t.No_Right_Delete = QStringLiteral("You cannot delete staff members (no access)");
  t.No_Right_Access = QStringLiteral("You cannot change the access rights of staff members (no access)");
  t.Delete_Question = QStringLiteral("Delete employee \"%s\".\rAre you sure?");
  t.Delete_Caption = QStringLiteral("DELETE EMPLOYEE");
  t.Not_Found = QStringLiteral("Error: Employee not found in list");
  t.Delete_Failed = QStringLiteral("An error occurred. Delete is not possible !");
  t.Erase_Question = QStringLiteral("Delete employee \"%s\" net key. Are you sure?");
  t.Nothing_To_Select = QStringLiteral("Nothing to select");
  t.Error = table[All_Staff_Entry_Error];
  t.Connection_Lost = table[All_Staff_Entry_Lost];
  t.Database_Error = table[All_Staff_Entry_Db_Error];
  return t;
}

QString All_Staff_Question(const QString& question, const QString& name) {
  // The copy is needed because replace works in place and question is const. A text without "%s"
  // comes back unchanged.
  return QString(question).replace(QStringLiteral("%s"), name);
}

TAll_Staff_Row All_Staff_Row(const TAll_Staff_Member& member, TDateTime now) {
  TAll_Staff_Row row;
  // Pads to at least three digits: 7 gives "007", while 1234 stays "1234".
  row.Cells[Staff_Col_Code] = QString::asprintf("%.3d", member.AA);
  row.Cells[Staff_Col_Name] = member.SURNAME + QLatin1Char(' ') + member.NAME;
  if (member.KIND == 1)
    row.Kind = member.IS_SUPERVISOR ? TStaff_Kind_Picture::Supervisor : TStaff_Kind_Picture::Cleaner;
  else if (member.KIND == 2)
    row.Kind = TStaff_Kind_Picture::Maintainer;
  // Without a key the from, to and valid cells stay empty and Valid_Past stays false, whatever
  // dates the member still carries.
  row.Key = member.KEY1 != 0;
  if (row.Key) {
    row.Cells[Staff_Col_From] = Format_Date_Time(QStringLiteral("hh:nn"), member.ACCESS_APO);
    row.Cells[Staff_Col_To] = Format_Date_Time(QStringLiteral("hh:nn"), member.ACCESS_MEXRI);
    row.Cells[Staff_Col_Valid] = Format_Date_Time(QStringLiteral("dd/mm/yyyy"), member.ACCESS_VALID_TILL);
    row.Valid_Past = now > member.ACCESS_VALID_TILL;
  }
  row.Cells[Staff_Col_Lives] = member.Lives_In;
  row.Cells[Staff_Col_Door] = member.And_Door;
  return row;
}

// Codes 6, 7 and 77 share a case and differ just in what a busy window passes on. With staff_aa
// 12, code 7 forwards 12 to the editor too, 77 forwards 12 without the editor, and 6 leaves
// Forward_AA at 0. An unlisted code returns the default step, which asks for nothing.
TStaff_Sync_Step All_Staff_Sync_Step(uint8_t code, bool idle, int32_t staff_aa, int32_t new_aa) {
  TStaff_Sync_Step step;
  switch (code) {
    case 6:
    case 7:
    case 77:
      if (idle) {
        step.Refill = true;
      } else {
        step.Set_Pending = true;
        if (code != 6) step.Forward_AA = staff_aa;
        step.Forward_Editor = code == 7;
      }
      break;
    case 8:
      if (idle) {
        step.Remove_Row = true;
        // For code 8 the member's number arrives in new_aa, not in staff_aa.
        step.Row_AA = new_aa;
      } else {
        step.Set_Pending = true;
        step.Forward_AA = new_aa;
        step.Forward_Editor = true;
      }
      break;
    default: break;
  }
  return step;
}

}  // namespace zento
