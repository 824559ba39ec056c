// The workstation's operator windows: the list of four operators with the no-administrator
// warning, the editor of an operator with the events selection, the rights tree of two
// windows; and the printouts window on the not-clean rooms.
#include <QTimer>

#include "components/gallery/gallery_scenes.h"
#include "platform/message_ids.h"
#include "workstation/operators/form_a_user.h"
#include "workstation/operators/form_user_rights.h"
#include "workstation/operators/form_users_cs.h"
#include "workstation/printouts/form_printout.h"
#include "workstation/room_records.h"
#include "workstation/ws_model.h"
#include "workstation/ws_options.h"
#include "wsserver/wire/srv_answers.h"
#include "wsserver/wire/srv_people.h"

namespace {

using namespace zento;
using namespace zento::ws;

TOperator_Entry_Of<QString> Entry(int32_t aa, const char* name, bool admin = false, bool erased = false) {
  TOperator_Entry_Of<QString> e;
  e.AA = aa;
  e.USERNAME = QString::fromLatin1(name);
  e.IS_ADMIN = admin;
  e.IS_ERASED = erased;
  return e;
}

// The message carries only the address of rec. SendMessage returns after the window has handled
// it, so the temporaries the callers encode in the call live long enough; a posted message would
// outlast them.
void Deliver(MessageReceiver& window, unsigned msg, const TSrv_Rec& rec) {
  SendMessage(window.handle(), msg, 0, reinterpret_cast<intptr_t>(&rec));
}

std::unique_ptr<QWidget> Build_Users() {
  auto form = std::make_unique<TForm_Users_CS>(nullptr);
  // The list is started before any answer is delivered, as the answers below are meant for a list
  // already begun.
  form->Start_List();
  TSrv_Operators list;
  list.Sub_Code = OPERATORS_LAST;
  list.Entries = {Entry(1, "admin", true), Entry(5, "zoe"), Entry(7, "maria", false, true), Entry(-2, "auto")};
  // Count is set by hand and has to agree with the number of entries above.
  list.Count = 4;
  Deliver(*form, WM_SERVER_ANSWER, Encode_Srv_Operators(list));
  TSrv_Operators state;
  // Both answers travel under the same message, and Sub_Code alone tells the list of operators
  // from this state.
  state.Sub_Code = OPERATORS_STATE;
  state.Count = 2;
  Deliver(*form, WM_SERVER_ANSWER, Encode_Srv_Operators(state));
  return form;
}

std::unique_ptr<QWidget> Build_User() {
  // Server_Options is shared by the scenes, so it is reset first; the two options are set before
  // the constructor runs so that the editor can already see them.
  Reset_Server_Options();
  Server_Options.MULTI_USER = true;
  Server_Options.PU_GSSHOW = true;
  // The row is written by position, so a reordered TUser_Row would change its meaning. The last
  // value, 0x0F03, has bits 0, 1 and 8 to 11 set.
  return std::make_unique<TForm_a_user>(nullptr, true, TUser_Row{7, "maria", false, false, 0x0F03});
}

// User_AA is fixed at 7, the operator that Build_Rights opens its window for; the two must stay
// equal.
TRights_Row Row(uint8_t kind, int32_t window, int32_t aa, int32_t command, bool allowed, const char* name, bool last = false) {
  TRights_Row row;
  row.User_AA = 7;
  row.Kind = kind;
  row.Window_AA = window;
  row.Command_AA = aa;
  row.COMMAND_ID = command;
  row.ALLOWED = allowed;
  row.Name = QString::fromLatin1(name);
  row.Last_Row = last;
  return row;
}

std::unique_ptr<QWidget> Build_Rights() {
  auto form = std::make_unique<TForm_User_Rights>(nullptr, 7);
  // The rows go out one at a time in list order. A row of kind 0 names a window and has no
  // command; the rows of kind 1 after it repeat its Window_AA, as "Edit fields" does with window
  // 1. Only the final row sets Last_Row, so a row added at the end must take that flag over.
  for (const TRights_Row& row : {Row(0, 1, 0, 0, false, "Room window"), Row(1, 1, 10, 3, true, "Edit fields"),
                                 Row(1, 1, 11, 26, false, "Delete rooms"), Row(0, 2, 0, 0, false, "Staff"),
                                 Row(1, 2, 20, 19, true, "Edit staff"), Row(1, 2, 21, 21, true, "Delete staff", true)})
    Deliver(*form, WM_RIGHTS_ANSWER, Encode_Srv_Rights_Row(row));
  return form;
}

std::unique_ptr<QWidget> Build_Printouts() {
  Model_Done(true);
  Model_Init();
  // Makes 23 rooms, each with its number as its AA, and marks them not clean.
  for (int32_t number = 101; number <= 123; ++number) {
    TSrv_Room image;
    image.Sub_Code = ROOM_REC_NEW;
    image.AA = number;
    image.ROOM_NAME = number;
    image.IO_Image_Mask = 0;
    // The flag goes into the decoded state after the record is applied, and is skipped when no
    // room comes back.
    if (TRoom* room = Apply_Room_Record(image).Room) room->Decoded[DS_NEED_CLEAN] = 1;
  }
  return std::make_unique<TForm_printout>(nullptr, TPrintout_Reads{});
}

// The registrars are built during static initialisation and are given the address of a builder,
// not a finished window.
const zento::gallery::Scene_Registrar users_registrar{"ws_users", "the operators list", Build_Users};
const zento::gallery::Scene_Registrar user_registrar{"ws_user", "an operator in the editor", Build_User};
const zento::gallery::Scene_Registrar rights_registrar{"ws_user_rights", "an operator's rights tree", Build_Rights};
const zento::gallery::Scene_Registrar printouts_registrar{"ws_printouts", "the printouts on the not-clean rooms",
                                                          Build_Printouts};

}  // namespace
