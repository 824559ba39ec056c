// TForm1: the settings command of the room grids' bar. The settings dialog opens over the
// room grid; once it closed, the settings kept before it are compared with those after
// (main_commands_logic.h) and only what changed is restarted, in the plan's order.
#include <QApplication>
#include <QLabel>
#include <QScopeGuard>

#include <exception>

#include "core/events/language.h"
#include "core/link_settings.h"
#include "core/notices/email_notices.h"
#include "core/rooms/room_grid_columns.h"
#include "core/services/debug_log.h"
#include "core/services/pms_interfaces.h"
#include "core/settings.h"
#include "database/data_module.h"
#include "database/services/message_box.h"
#include "devicelink/network/station_sockets.h"
#include "components/rx_speed_button.h"
#include "mainwindow/daily_timer.h"
#include "mainwindow/form1.h"
#include "mainwindow/views/live_grid.h"
#include "mainwindow/login_logic.h"
#include "mainwindow/main_commands_logic.h"
#include "mainwindow/modal_window_scope.h"
#include "mainwindow/pms_status.h"
#include "mainwindow/room_grids.h"
#include "mainwindow/room_rows_logic.h"
#include "mainwindow/services/operator_rights.h"
#include "mainwindow/services/admin_windows.h"
#include "mainwindow/station_desk.h"
#include "mainwindow/station_link.h"
#include "platform/message_ids.h"

namespace zento {

// Puts the settings button on the room grids' bar and takes one settings command from the click to
// the restarts. The click handler keeps a copy of the settings in settings_before_, runs the
// dialog, and has Plan_Settings_Apply compare that copy with the new settings. Apply_Settings_Plan
// then carries out the resulting plan step by step. The copy is dropped when the command ends, so
// Keep_Fias_Settings does nothing outside one. The hooks in Settings_Command are tested before
// use, and without them the window falls back on its own link and handle.
void TForm1::Install_Settings_Command() {
  TRxSpeedButton* button = TRoom_Grids::New_Bar_Button(room_grids_->BtnContainer, "CONFIGURE_BTN", Glyph_Settings,
                                                      Configure_Button_Hint(Language_Index));
  CONFIGURE_BTN = button;
  room_grids_->Add_Bar_Button(button);
  connect(button, &QAbstractButton::clicked, this, [this] { CONFIGURE_BTNClick(); });
  // The hook is called with the new MULTI_USER value, which is dropped here because
  // Update_Users_Item takes no argument.
  Settings_Command.Users_Item_Visible = [this](bool) { Update_Users_Item(); };
  Settings_Command.Update_New_Devices_Button = [this] { Update_New_Devices_Button(); };
}

void TForm1::CONFIGURE_BTNClick() {
  // A click that arrives while a command is running must stop here, or it would overwrite
  // settings_before_ and the first command would compare with the wrong copy.
  if (settings_command_running_) return;
  if (!CheckRights({*Main_Command_Right(TMain_Command::Configure)})) return;
  settings_command_running_ = true;
  const auto done = qScopeGuard([this] { settings_command_running_ = false; });
  TPmsInterfacesService& pms = Pms_Interfaces();
  // The copy has to be taken before the dialog opens. The two FC debug values come from the PMS
  // service and not from Settings, so they are passed in separately, here and again for the
  // comparison.
  settings_before_ = Keep_Settings(Settings, pms.FC_Debug(), pms.FC_Debug_Level());
  // The guards run in reverse order on any exit, an exception included: first the copy is dropped,
  // then the running flag falls.
  const auto forget = qScopeGuard([this] { settings_before_.reset(); });
  TLive_Grid* grid = room_grids_->Grid1;
  QRect rect;
  if (Settings_Dialog_Over_Header_Cell(grid->isVisible(), grid->RowCount())) {
    const QRect cell = grid->Cell_Rect_In_Widget(1, 0);
    // mapTo turns grid coordinates into this window's: a cell at (60, 0) in a grid placed at (10,
    // 40) gives (70, 40), with its size unchanged.
    rect = QRect(grid->mapTo(this, cell.topLeft()), cell.size());
  } else {
    QWidget* bar = room_grids_->BtnContainer;
    rect = QRect(bar->mapTo(this, QPoint(0, 0)), bar->size());
  }
  const TModal_Window_Scope modal;
  const TSettings_Form_Result result = Admin_Windows().Show_Settings_Form(this, rect);

  // Fallback for a missing Room_Server hook. It lives on the stack until the plan has been
  // applied, so the pointer below stays valid and is not null when used.
  TStation_Room_Server station_server(station_link_ ? station_link_->Sockets() : nullptr);
  TRoom_Server_Control* server = Settings_Command.Room_Server ? Settings_Command.Room_Server() : nullptr;
  if (!server) server = &station_server;
  // Facts the two settings copies cannot tell, read after the dialog has closed. An unset
  // Workstation_Port_Made hook counts as no workstation server.
  TSettings_Apply_Facts facts;
  facts.ok = result.ok;
  facts.room_list_changed = result.room_list_changed;
  facts.room_grid_columns = grid->ColCount();
  facts.room_server = server->Listening_Setting();
  facts.workstation_server = Station.Workstation_Port_Made && Station.Workstation_Port_Made();
  const TSettings_Apply_Plan plan =
      Plan_Settings_Apply(*settings_before_, Keep_Settings(Settings, pms.FC_Debug(), pms.FC_Debug_Level()), Settings, facts);
  Apply_Settings_Plan(plan, *server);
}

void TForm1::Keep_Fias_Settings() {
  if (settings_before_) Note_Fias_Settings(*settings_before_, Settings);
}

void TForm1::Redraw_Title_Row() { room_grids_->Grid1->InvalidateRow(0); }

// Carries out the plan in a fixed order; its flags are independent, so several steps can run in
// one pass. Settings are published first, ahead of the restarts below.
void TForm1::Apply_Settings_Plan(const TSettings_Apply_Plan& plan, TRoom_Server_Control& server) {
  // The connection threads take the settings as the dialog left them.
  Publish_Link_Settings();
  TLive_Grid* grid = room_grids_->Grid1;
  // --- with OK only
  if (plan.save && dm1) dm1->Save_Settings();
  if (plan.repaint_name_column) grid->InvalidateCol(0);
  // Both grid steps below need the columns prepared, so this runs once ahead of them, even when
  // both flags are set.
  if (plan.set_column_counts || plan.lay_out_grids) Init_Room_Grid_Columns();
  if (plan.set_column_counts) {
    // The column counts follow the layout of the settings; the rows stay.
    room_grids_->Setup_Room_Grid(false);
    room_grids_->Setup_Special_Grid();
    if (plan.repaint_io_columns) {
      grid->viewport()->update();
      room_grids_->Special_Grid->viewport()->update();
    }
  }
  if (plan.lay_out_grids) {
    room_grids_->Setup_Room_Grid(true);
    room_grids_->Setup_Special_Grid();
  }
  if (plan.save) ChipNo_Img->setVisible(!Settings.CONTR_YES);
  if (plan.repaint_clean_column) grid->InvalidateCol(1);
  if (plan.daily_timer) daily_timer_->Set_Daily_Timer();
  switch (plan.fias_client) {
    case TFias_Client_Step::None: break;
    case TFias_Client_Step::Free: Stop_PMS_Link(); break;
    case TFias_Client_Step::Create: Start_PMS_Link(); break;
    // The old link is stopped before the new one starts.
    case TFias_Client_Step::Recreate:
      Stop_PMS_Link();
      Start_PMS_Link();
      break;
  }
  TOperator_Login& login = desk_->Login();
  switch (plan.login_mode) {
    case TLogin_Mode_Step::None: break;
    // Both directions of the switch share this branch, and Multi_User_Switched is not told which
    // one it is. The users item follows once the login has been changed.
    case TLogin_Mode_Step::Log_Out:
    case TLogin_Mode_Step::Master_Operator:
      login.Multi_User_Switched();
      if (Settings_Command.Users_Item_Visible) Settings_Command.Users_Item_Visible(Settings.MULTI_USER);
      break;
    case TLogin_Mode_Step::Own_Events_Filter:
    case TLogin_Mode_Step::Common_Events_Filter: login.Events_Filter_Setting_Changed(); break;
  }

  // --- whatever the dialog's result
  if (plan.reopen_room_server) Restart_Room_Server(server);
  TStation_Sockets* sockets = station_link_ ? station_link_->Sockets() : nullptr;
  if (plan.reopen_discovery) {
    // The socket is closed at once, while its opening is only posted and so waits for the message
    // loop. The message also goes out when there is no link or the socket is already closed.
    if (sockets && sockets->Modules().UDP_State() != TSocket_State::Closed) sockets->Modules().Close_UDP();
    PostMessage(Socket_Messages_Target(), WM_OPEN_UDP_DISCOVERY, 0, 0);
  }
  if (plan.reopen_gpio) {
    if (sockets && sockets->Modules().GPIO_State() != TSocket_State::Closed) sockets->Modules().Close_GPIO();
    PostMessage(Socket_Messages_Target(), WM_OPEN_GPIO, 0, 0);
  }
  if (plan.reopen_workstation_server && Station.Reopen_Workstation_Server) Station.Reopen_Workstation_Server();
  if (plan.fc_debug_levels) Pms_Interfaces().FC_Clients_Set_Debug_Level();
  // Needs no plan flag: visibility alone decides this repaint.
  if (Panel8->isVisible() && grid->isVisible()) grid->InvalidateCol(0);
  if (plan.close_ifc_db) Stop_IFC_Forwarding();
  // Comes after the PMS link and forwarding steps, so the status reflects their outcome.
  pms_status_->Refresh();
  if (plan.free_queued_mails) Clear_Email_List();
  if (plan.rebuild_rows) {
    Rebuild_Grid_Rooms();
    room_grids_->Update_Room_Grid_Rows(true, true);
    if (Settings_Command.Update_New_Devices_Button) Settings_Command.Update_New_Devices_Button();
  }
}

WindowHandle TForm1::Socket_Messages_Target() const {
  return Settings_Command.Socket_Messages != No_Window ? Settings_Command.Socket_Messages : handle();
}

// Closes the server with a bounded wait, then posts its reopening. The post stands after the
// catch, so a failed close is reported and the server is still asked to open; one already closed
// skips the wait.
void TForm1::Restart_Room_Server(TRoom_Server_Control& server) {
  try {
    if (!server.Socket_Closed()) {
      QApplication::setOverrideCursor(Qt::WaitCursor);
      // Stack unwinding restores the cursor before the catch block runs, so the error box does not
      // appear under a wait cursor.
      const auto cursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
      if (!Close_Room_Server_Bounded(server, Settings_Command.Room_Server_Wait_Ms))
        Debug_Line(QStringLiteral("The room controller server did not close within %1 ms: reopened anyway")
                       .arg(Settings_Command.Room_Server_Wait_Ms));
    }
  } catch (const std::exception& error) {
    Message_Box().Show_Message(QString::fromLocal8Bit(error.what()), Tcp_Port_Change_Caption(Language_Index),
                               Msg_Icon_Error);
  }
  PostMessage(Socket_Messages_Target(), WM_OPEN_TCP_SERVER, 0, 0);
}

}  // namespace zento
