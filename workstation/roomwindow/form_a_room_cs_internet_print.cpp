// The Internet panel's print buttons: the guest's account on the station's templates,
// shown in the report preview.

#include <QFileInfo>
#include <QString>
#include <QVariant>

#include <cstring>
#include <optional>

#include "components/msg_box.h"
#include "components/my_edit.h"
#include "components/report/report_printers_logic.h"
#include "components/report/report_template_logic.h"
#include "core/routines/program_folders.h"
#include "roomwindows/room_internet_rules.h"
#include "roomwindows/room_outputs_rules.h"
#include "workstation/roomwindow/form_a_room_cs.h"
#include "workstation/roomwindow/form_a_room_cs_messages_logic.h"
#include "workstation/roomwindow/form_a_room_cs_logic.h"
#include "workstation/ws_model.h"
#include "workstation/ws_options.h"

namespace zento::ws {

namespace {

constexpr int Warning_Icon = 48;

}  // namespace

// Both print buttons end here and differ only in the template name. The checks run in order:
// window and account, database, file, template. The first refusal is silent and the later ones
// show one message each, so a sheet is filled only when all of them pass.
void TForm_a_room_CS::Print_Net_Credentials(const char* template_name) {
  const TRoom_CS_Details details = Cur_Room_Details(cur_room_data);
  // The values below read room_->AA with no further null test, so they rely on this rule turning
  // away a window without a room.
  if (!Internet_Print_Allowed(true, room_ != nullptr, !isVisible(), details.Net_User)) return;
  const int language = link_.Language;
  const QString caption = Attention_Caption(language);
  // "print" makes sure of the database first, as the station's sheet does; "*" needs none.
  if (std::strcmp(template_name, Internet_Sheet_Template) == 0 && link_.Database_Connected &&
      !link_.Database_Connected()) {
    Msg_Box(Room_CS_Msg(Msg_Print_No_Database, language), caption, Warning_Icon);
    return;
  }
  const QString path = Internet_Template_Path(Program_Folder, template_name);
  if (!QFileInfo::exists(path)) {
    Msg_Box(Room_CS_Msg(Msg_Print_No_File, language, path), caption, Warning_Icon);
    return;
  }
  TTemplate_Report sheet;
  QString why;
  if (!sheet.Load(path, &why)) {
    // The loader's reason goes to the debug log only; the message box names just the path.
    if (link_.Log_Debug) link_.Log_Debug(QStringLiteral("%1: %2").arg(path, why));
    Msg_Box(Room_CS_Msg(Msg_Print_Bad_File, language, path), caption, Warning_Icon);
    return;
  }
  TInternet_Report_Values values;
  values.Language = language;
  values.Room_AA = room_->AA;
  // Number, letter and customer are taken from the edits as they stand on the screen, while the
  // account comes from cur_room_data.
  values.Room_Number_Text = RoomEdit->text();
  values.Room_Letter_Text = Room_Letter->text();
  values.Customer = Customer_Edit->text();
  values.User_Name = details.Net_User;
  values.Password = details.Net_Password;
  values.Inter_Type = Server_Options.INTER_TYPE;
  values.Inter_Poso = Server_Options.INTER_POSO;
  values.Inter_Vun = Server_Options.INTER_VUN;
  values.Inter_Tun = Server_Options.INTER_TUN;
  // Returning false for an unknown name leaves value untouched. The lambda refers to the local
  // values, so it may only be called while this method runs.
  sheet.OnGetValue = [&values](const QString& name, int, QString& value) {
    const std::optional<QVariant> known = Internet_Report_Value(name, values);
    if (known) value = known->toString();
    return known.has_value();
  };
  if (sheet.Prepare()) Preview_Report(sheet.Prepared());
}

}  // namespace zento::ws
