// RerezaDE_zentonet: the workstation of the hotel's LAN. One instance a computer: a
// second start brings the first to the front and ends without a window.
//
//   RerezaDE_zentonet [-DEBUG]   -DEBUG shows the debug list at start
//
// ZENTO_PROGRAM_FOLDER names another program folder (tests and the demo): the settings
// file, the link key and the files the station serves live there. ZENTO_DEMO_WS_GEOMETRY
// ("WxH+X+Y") places the main window on the demo's virtual screen beside the station's;
// without it the window opens where the window system puts it.

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QRect>
#include <QRegularExpression>

#include <csignal>
#include <cstdio>
#include <optional>

#include "admin/grid_print/general_print_module.h"
#include "core/routines/program_folders.h"
#include "database/fb/fb_client.h"
#include "platform/single_instance.h"
#include "workstation/devices/ws_device_windows_opener.h"
#include "workstation/dm1.h"
#include "workstation/operators/ws_operator_windows.h"
#include "workstation/people/ws_groups_window_opener.h"
#include "workstation/people/ws_move_windows_opener.h"
#include "workstation/printouts/ws_printout_windows.h"
#include "workstation/roomwindow/ws_room_window_opener.h"
#include "workstation/services/ws_main_view.h"
#include "workstation/staff/ws_staff_windows.h"
#include "workstation/windows/form1.h"
#include "workstation/windows/form_key_write.h"
#include "workstation/windows/form_minima_wnd.h"
#include "workstation/ws_model.h"

namespace {

constexpr char Application_Key[] = "RerezaDE_zentonet-{8E3B4A52-6C1F-4D2B-9B7E-2F5C1A0D9E41}";

QString Program_Folder_Of(const QString& program_file) {
  const QString overridden = qEnvironmentVariable("ZENTO_PROGRAM_FOLDER");
  QString folder = overridden.isEmpty() ? QFileInfo(program_file).absolutePath() : QFileInfo(overridden).absoluteFilePath();
  if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
  return folder;
}

// For placement only: the demo shares one virtual screen between the station and this
// program. A value of another form is said and left alone.
std::optional<QRect> Demo_Geometry() {
  const QString value = qEnvironmentVariable("ZENTO_DEMO_WS_GEOMETRY");
  if (value.isEmpty()) return std::nullopt;
  static const QRegularExpression form(QStringLiteral("^(\\d{1,5})x(\\d{1,5})\\+(\\d{1,5})\\+(\\d{1,5})$"));
  const QRegularExpressionMatch match = form.match(value);
  if (!match.hasMatch()) {
    std::fprintf(stderr, "RerezaDE_zentonet: ZENTO_DEMO_WS_GEOMETRY is not WxH+X+Y: %s\n", qPrintable(value));
    return std::nullopt;
  }
  const auto number = [&match](int n) { return match.captured(n).toInt(); };
  return QRect(number(3), number(4), number(1), number(2));
}

int Run(int argc, char** argv, zento::SingleInstance& instance) {
  QApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("RerezaDE_zentonet"));
  if (!instance.listen())
    std::fprintf(stderr, "RerezaDE_zentonet: later starts cannot reach this one: %s\n", qPrintable(instance.errorText()));
  zento::Program_Folder = Program_Folder_Of(QCoreApplication::applicationFilePath());
  // The embedded engine's root beside the program (an embedded installation), before the
  // first database call.
  if (QFileInfo(zento::Program_Folder + QStringLiteral("firebird")).isDir())
    zento::FbClient::useRootFolder(zento::Program_Folder + QStringLiteral("firebird"));
  zento::ws::Model_Init();
  // The grids' printing, exports and layout files, for every window of the program.
  zento::Start_General_Print_Module(zento::Program_Folder);
  int exit_code = 0;
  {
    zento::ws::TForm1 form(zento::Program_Folder);
    form.Upgrader_Contact = instance.serverPath();
    QObject::connect(&instance, &zento::SingleInstance::activationRequested, &form, [&form] {
      form.showNormal();
      form.raise();
      form.activateWindow();
    });
    // The upgrader asks the running workstation to close before it replaces its file.
    QObject::connect(&instance, &zento::SingleInstance::closeRequested, &form, &zento::ws::TForm1::Close_For_Upgrade);
    // The staff windows send through the main window's link.
    zento::ws::TWs_Staff_Env staff_env;
    staff_env.Send_Request = [&form](const zento::TReq_Bytes& request) { return form.Link().Send_Request_Rec(request); };
    staff_env.Log_Debug = [&form](const QString& line) { form.Log_Debug(line); };
    zento::ws::TWs_Staff_Windows staff_windows(std::move(staff_env));
    zento::ws::TWs_Operator_Windows operator_windows;
    zento::ws::TWs_Printout_Windows printout_windows(*form.dm1);
    if (const std::optional<QRect> placed = Demo_Geometry()) form.setGeometry(*placed);
    // The room window the 1616 handler opens.
    zento::ws::TRoom_CS_Link room_link;
    room_link.Send_Request = [&form](const zento::TReq_Bytes& request) { return form.Link().Send_Request_Rec(request); };
    room_link.Send_Room_Cmd = [&form](int32_t aa, uint8_t command, uint8_t argument) {
      form.Requests().Send_Room_Cmd(aa, command, argument);
    };
    room_link.Log_Debug = [&form](const QString& text) { form.Log_Debug(text); };
    room_link.Is_Action_Allowed = [](int right) { return zento::ws::Ws_Main_View().Is_Action_Allowed(right); };
    room_link.Faults = zento::ws::Dm1_Faults_Store(form.Data_Module());
    room_link.Database_Connected = [&form] {
      return zento::ws::DB_Connected || (form.Data_Module() && form.Data_Module()->Connect_Database());
    };
    zento::ws::TWs_Room_Window_Opener room_window(room_link, &form);
    zento::TService_Install<zento::ws::TWs_Room_Window_Service> room_window_install(room_window);
    // The device editors the 1630 handler opens.
    zento::ws::TDevice_Frame_Links device_links;
    device_links.Send_Request = room_link.Send_Request;
    device_links.Send_Room_Cmd = [&form](int32_t aa, uint8_t command, uint8_t argument) {
      return form.Requests().Send_Room_Cmd(aa, command, argument);
    };
    device_links.Log_Debug = room_link.Log_Debug;
    device_links.Is_Action_Allowed = room_link.Is_Action_Allowed;
    // The windows a grid cell opens are placed at that cell.
    const auto cell_rect = [&form](zento::ws::TGrid_Cell at) { return form.Grid_Cell_Rect(at); };
    zento::ws::TWs_Device_Windows_Opener device_windows(device_links, &form, cell_rect);
    zento::TService_Install<zento::ws::TWs_Device_Windows_Service> device_windows_install(device_windows);
    // The move-customer dialog and the PMS customers of a room ("Move to other room").
    zento::ws::TMove_Links move_links;
    move_links.Send_Request = room_link.Send_Request;
    move_links.Is_Action_Allowed = room_link.Is_Action_Allowed;
    move_links.Debug_Panel_Visible = [&form] { return form.Memo_panel && form.Memo_panel->isVisible(); };
    zento::ws::TWs_Move_Windows_Opener move_windows(move_links, &form, cell_rect);
    zento::TService_Install<zento::ws::TWs_Move_Windows_Service> move_windows_install(move_windows);
    // The arriving groups window of the Groups button, with its editors and the key wizard.
    zento::ws::TGroups_Links groups_links;
    groups_links.Send_Request = room_link.Send_Request;
    groups_links.Connected = [&form] { return form.Link().Connected(); };
    groups_links.Is_Action_Allowed = room_link.Is_Action_Allowed;
    groups_links.Debug_Panel_Visible = move_links.Debug_Panel_Visible;
    groups_links.Editors.Send_Request = room_link.Send_Request;
    groups_links.Choose_File = [&form](const QString& proposed, const QString& extension) {
      return QFileDialog::getSaveFileName(&form, QString(), zento::Program_Folder + proposed + QLatin1Char('.') + extension,
                                          extension + QStringLiteral(" files (*.") + extension + QStringLiteral(")"));
    };
    const QString layouts = zento::Program_Folder + QStringLiteral("Layouts.ini");
    groups_links.Write_Key = [layouts](int32_t room_aa, int persons, int slot, int32_t cust_aa) {
      uint32_t magic = 0;
      uint16_t access = 0;
      zento::ws::Show_Key_Write_Wizard_For_Customer_CS(layouts, room_aa, persons, slot, cust_aa, magic, access);
    };
    groups_links.Clone_Key = [layouts](int persons, int slot, int32_t key_id, int16_t key_code) {
      zento::ws::Show_Clone_Key_Wizard_CS(layouts, persons, slot, static_cast<uint32_t>(key_id),
                                          static_cast<uint16_t>(key_code));
    };
    groups_links.Show_Notice = [](int32_t room_aa, const QString& name, bool on_hold, double arrival) {
      zento::ws::Show_Notice_For_Room_AA(room_aa, name, on_hold ? 1 : 0, arrival);
    };
    zento::ws::TWs_Groups_Window_Opener groups_window(groups_links);
    zento::TService_Install<zento::ws::TWs_Groups_Window_Service> groups_window_install(groups_window);
    form.show();
    form.Start();
    std::printf("READY\n");
    std::fflush(stdout);
    exit_code = app.exec();
  }
  zento::End_General_Print_Module();
  zento::ws::Model_Done(true);
  zento::FbClient::shutdown();  // the data module went with the main window
  instance.stopListening();
  return exit_code;
}

}  // namespace

int main(int argc, char** argv) {
  // Its output is for diagnosis only: a program restarted by the upgrader writes into the
  // output it inherited from the one before, whose reader may be gone; a write there fails
  // and the program goes on.
  std::signal(SIGPIPE, SIG_IGN);
  try {
    zento::SingleInstance instance(QString::fromLatin1(Application_Key));
    switch (instance.acquire()) {
      case zento::SingleInstance::Outcome::First:
        return Run(argc, argv, instance);
      case zento::SingleInstance::Outcome::AlreadyRunning: {
        QCoreApplication app(argc, argv);
        const bool raised = instance.askFirstToFront();
        std::fprintf(stderr, "RerezaDE_zentonet already runs on this computer: %s\n",
                     raised ? "brought it to the front" : "it cannot be reached from here");
        return 1;
      }
      case zento::SingleInstance::Outcome::Failed:
        std::fprintf(stderr, "RerezaDE_zentonet: the one-instance check failed: %s\n", qPrintable(instance.errorText()));
        return 1;
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "RerezaDE_zentonet: %s\n", error.what());
  }
  return 1;
}
