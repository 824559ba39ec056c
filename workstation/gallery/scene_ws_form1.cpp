// The workstation's main window without a station: waiting for the connection, with the
// server panel and with the debug list shown.
#include <QTemporaryDir>

#include "components/gallery/gallery_scenes.h"
#include "workstation/client_settings.h"
#include "workstation/windows/form1.h"
#include "workstation/ws_model.h"

namespace {

// Builds the main window in two states that need no station, by calling the form's own display
// methods with fixed texts and counters. Both builders pass TForm1 the same temporary folder: the
// static object makes it on the first call and removes it when the program ends.
QString Scene_Folder() {
  static QTemporaryDir dir;
  return dir.path() + QLatin1Char('/');
}

std::unique_ptr<QWidget> Build_Form1() {
  zento::ws::Model_Init();
  auto form = std::make_unique<zento::ws::TForm1>(Scene_Folder());
  form->Show_Debug_Panel(true);
  form->Log_Debug(QStringLiteral("<b>Read</b>: HOTEL KEYS=a1 b2 c3"));
  form->Set_Local_Address(QStringLiteral("192.168.1.20"), QStringLiteral("desk-pc"));
  form->Connect_Label->setText(QStringLiteral("Trying to connect to\n192.168.1.10"));
  form->Show_Alive_Counters(3, 40);
  return form;
}

std::unique_ptr<QWidget> Build_Form1_Server() {
  auto form = std::make_unique<zento::ws::TForm1>(Scene_Folder());
  // A global, so the value outlives the scene. It is set before Show_Server_Panel, and the form
  // already exists by then.
  zento::ws::Server_Addr = QStringLiteral("192.168.1.");
  form->Show_Server_Panel();
  return form;
}

const zento::gallery::Scene_Registrar form1_registrar{"ws_form1", "the workstation's frame, waiting for the station",
                                                      Build_Form1};
const zento::gallery::Scene_Registrar form1_server_registrar{"ws_form1_server", "the server panel, link key not set",
                                                             Build_Form1_Server};

}  // namespace
