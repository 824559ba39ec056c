#pragma once
// What the workstation's staff member editor decides, over plain values: its texts in the
// three languages, the request 17 a save sends, and what an answer (record 25) or a staff
// notice does to it. The facilities pictures, the access names and the duplicate-code
// message are the station's own rules (people/staff_rules.h). The window is
// form_ypallilos_cs.h.

#include <QString>

#include <array>
#include <cstdint>

#include "wsserver/wire/srv_answers.h"
#include "wsserver/wire/wire_sizes.h"

namespace zento::ws {

struct TYpallilos_CS_Texts {
  QString Code, Code_Hint, Surname, Name, Supervisor, Facilities, Access, Main_Door, Save, Close;
  std::array<QString, 3> Kinds;  // cleaner, maintainer, Other
  QString Saved, No_Response, Error;
};
TYpallilos_CS_Texts Ypallilos_CS_Texts(int language);

// What the editor sends: a new member (his typed code as both ids) or a change (his id
// as it was, then the typed code); the supervisor flag only for a cleaner.
struct TStaff_Edit_Values {
  bool Existing = false;
  int32_t Old_AA = 0;
  int32_t Code = 0;
  QString Surname;  // at most 35
  QString Name;     // at most 25
  uint8_t Kind = 3;
  bool Supervisor = false;
};
TReq_Bytes Staff_Save_Request(const TStaff_Edit_Values& values);

// What an answer does: nothing (another member or action), close (the edited member was
// deleted), close with "Saved", or back to editing (a refusal; Duplicate: the code is
// another member's).
enum class TStaff_Edit_Answer { Ignore, Close, Saved, Duplicate, Refused };
TStaff_Edit_Answer Staff_Edit_Answer(const TSrv_Staff_Save_Result& answer, int32_t edited_aa, bool existing);
// A change or deletion of the edited member closes the editor.
constexpr bool Staff_Edit_Closes_On(int32_t edited_aa, bool existing, int32_t staff_aa, int notice) {
  return existing && staff_aa == edited_aa && (notice == 7 || notice == 8);
}

}  // namespace zento::ws
