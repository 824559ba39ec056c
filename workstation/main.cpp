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
#include <QFileInfo>
#include <QRect>
#include <QRegularExpression>

#include <csignal>
#include <cstdio>
#include <optional>

#include "core/routines/program_folders.h"
#include "database/fb/fb_client.h"
#include "platform/single_instance.h"
#include "workstation/dm1.h"
#include "workstation/roomwindow/ws_room_window_opener.h"
#include "workstation/services/ws_main_view.h"
#include "workstation/windows/form1.h"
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
    form.show();
    form.Start();
    std::printf("READY\n");
    std::fflush(stdout);
    exit_code = app.exec();
  }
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
