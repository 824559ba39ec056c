// The main window with the PMS link on: the PMS icon beside the login picture showing a
// record that just came, and the debug panel open with the link's socket connected and
// the workstation server listening.
#include <memory>

#include "core/services/service_slot.h"
#include "core/settings.h"
#include "mainwindow/debug_panel.h"
#include "mainwindow/form1.h"
#include "mainwindow/pms_status.h"
#include "pms/fias_link_display.h"
#include "pms/pms_link.h"

#include "components/gallery/gallery_scenes.h"

namespace zento {
namespace {

// The PMS link, installed before the main window asks for it; it never connects here.
class TScene_Pms_Link {
 public:
  TScene_Pms_Link() { Settings.PROT_SYNC = true; }
  ~TScene_Pms_Link() { Settings.PROT_SYNC = false; }

 protected:
  TPms_Link link_;

 private:
  TService_Install<TPmsInterfacesService> installed_{link_};
};

class TStation_Pms_Scene final : public TScene_Pms_Link, public TForm1 {
 public:
  TStation_Pms_Scene() {
    resize(1100, 640);
    link_.Update_FIAS_Icon();
    link_.On_FIAS_Record(0, 0);  // a record came: the icon blinks
    link_.On_FIAS_Socket_State(3, Fias_Socket_Connected);
    Pms_Status().Show_Server_State(QStringLiteral("Terminals: <b><font color=\"clBlue\">Listening"));
    Panel2->Open_Panel();
  }
};

std::unique_ptr<QWidget> Build() { return std::make_unique<TStation_Pms_Scene>(); }

const gallery::Scene_Registrar registrar{"station_pms_link",
                                         "the PMS icon blinking, the debug panel with the PMS socket and the "
                                         "workstation server",
                                         Build};

}  // namespace
}  // namespace zento
