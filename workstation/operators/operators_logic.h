#pragma once
// What the workstation's three operator windows decide, over plain values: the operators
// list from records 19 (kept sorted by name, the copies kept while the window is busy),
// who may open, erase or give rights to which row; the editor's request 11 and its
// reading of the station's answer; the rights tree from records 20 and its save in
// requests 13 of 19 entries. No password is ever held or shown: the station sends none,
// and the editor sends one only when the operator typed it. The rules both programs
// share (input, event groups, rights colours and hints) are people/operator_rules/. The
// windows are form_users_cs.h, form_a_user.h and form_user_rights.h.

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

#include "wsserver/wire/srv_answers.h"
#include "wsserver/wire/srv_people.h"
#include "wsserver/wire/wire_sizes.h"

namespace zento::ws {

// The rights the windows check (the station decides again).
enum : int { Right_Users_Open = 29, Right_Users_Others = 30, Right_Users_New = 31, Right_Users_Erase = 32,
             Right_Users_Rights = 33 };

struct TUsers_Texts {
  QString Edit, Append, Rights, Erase, Close;
  QString Waiting, List_Ok, Corrupted, No_Admin_Panel;
  QString No_Edit_Admins, No_Edit_Others, Auto_No_Rights, Admin_All_Rights, Auto_No_Erase, No_Erase_Right,
      No_Erase_Self, No_Erase_Now, Erase_Question, Error, Yes;
};
TUsers_Texts Users_Texts(int language);

// A row of the list: never a password.
struct TUser_Row {
  int32_t AA = 0;
  QString USERNAME;
  bool IS_ADMIN = false;
  bool IS_ERASED = false;
  int32_t GS_SHOW = 0;
  bool operator==(const TUser_Row&) const = default;
};
TUser_Row User_Row_Of(const TOperator_Entry_Of<QString>& entry);

// The list's rows and what a record 19 does to them.
struct TUsers_Step {
  bool Ask_State = false;              // send request 11/5
  bool List_Done = false;              // the last part arrived
  std::optional<bool> No_Admin_Panel;  // the operators state: the warning shown or hidden
};
class TUsers_Table {
 public:
  // waiting: the list's request is still within its 2 seconds.
  TUsers_Step Apply(const TSrv_Operators& rec, bool waiting);
  void Sort();
  const std::vector<TUser_Row>& Rows() const { return rows_; }
  int Row_Of(int32_t aa) const;
  void Put(const TUser_Row& row);  // replaces the row of its AA, or appends it

 private:
  std::vector<TUser_Row> rows_;
};

// The records kept while the window is busy: one per operator id of their first entry,
// the newest in place of an older one, in arrival order otherwise.
void Keep_Pending(std::vector<TSrv_Operators>& pending, const TSrv_Operators& rec);

// Who may do what to a row.
enum class TUser_Edit_Check { Open, Not_Admins, Not_Others };
TUser_Edit_Check User_Edit_Check(const TUser_Row& row, int32_t cur_aa, bool cur_admin, bool right_others);
enum class TUser_Rights_Check { Open, Auto_Created, Administrator };
TUser_Rights_Check User_Rights_Check(const TUser_Row& row);
enum class TUser_Erase_Check { Ask, Auto_Created, No_Right, Self, Nobody };
TUser_Erase_Check User_Erase_Check(const TUser_Row& row, int32_t cur_aa, bool right_erase);
constexpr bool User_Auto_Created(int32_t aa) { return aa == -2 || aa == -3; }

// Requests 11: the list (0), the state (5), the erase (8, no password).
TReq_Bytes Users_List_Request();
TReq_Bytes Users_State_Request();
TReq_Bytes User_Erase_Request(const TUser_Row& row);

// The editor.
struct TA_User_Texts {
  QString Edit_Mode, New_Mode, Events_Hint, Save, Cancel, Yes, Save_Question, Empty_Name, Name_Taken, Save_Error,
      Save_Error_Edit;
};
TA_User_Texts A_User_Texts(int language);
// Request 11/6 (new, id 0) or 11/7: the name and the password fitted to their rules; an
// empty password of an edit is sent empty, which keeps the stored one.
struct TA_User_Values {
  bool Edit_Mode = false;
  int32_t AA = 0;
  QString User_Name;
  QString Password;
  bool Is_Admin = false;
  bool Is_Erased = false;
  uint32_t GS_SHOW = 0;
};
TReq_Bytes A_User_Request(const TA_User_Values& values);
// The station's answer to the editor (record 19 sub-code 4, 66 or 77): accepted with the
// stored entry, or a refusal's message.
struct TA_User_Answer {
  bool Accepted = false;
  TUser_Row Row;
  QString Message;  // the refusal's text
};
TA_User_Answer A_User_Answer(const TSrv_Operators& rec, bool edit_mode, int language);
// The GS_SHOW an editor saves: bits 0..27 from the list when shown, else the operator's
// own; bits 28..31 cleared.
uint32_t A_User_Events_Mask(uint32_t ticks, bool list_shown, uint32_t stored);

// The rights tree.
struct TRights_Function {
  int32_t AA = 0;
  int32_t Command_Id = 0;
  QString Name;
  bool Loaded_Allowed = false;
};
struct TRights_Window {
  int32_t AA = 0;
  QString Name;
  std::vector<TRights_Function> Functions;
};
// A record 20 of the operator into the tree: a window is added once, a function under
// its window only (dropped without it) and keeps its tick when repeated. *added_check
// tells a new function's tick. Returns the node touched: window index and function
// index (-1 for a window, -2 nothing).
struct TRights_Touch {
  int Window = -1;
  int Function = -2;
  bool New_Node = false;
};
TRights_Touch Apply_Rights_Row(std::vector<TRights_Window>& tree, const TRights_Row& row, int32_t user_aa);
// Request 12 for an operator in the workstation's language.
TReq_Bytes Rights_Request(int32_t user_aa, int language);
// Requests 13 of every function (id, ticked) in tree order: 19 entries each, only the
// last flagged, -1 after the entries of a request holding fewer than 19. None for none.
std::vector<TReq_Bytes> Rights_Save_Requests(int32_t user_aa, const std::vector<std::pair<int32_t, bool>>& ticks);

}  // namespace zento::ws
