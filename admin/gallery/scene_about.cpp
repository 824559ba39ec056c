// The about box with two addresses, no encoder and the PMS link off, and the start-up
// splash mid-way (the bar at 60, the IP and encoder lines written).
#include <memory>

#include "admin/windows/form_about.h"
#include "components/gallery/gallery_scenes.h"
#include "core/rooms/global_lists.h"
#include "mainwindow/services/splash_window.h"
#include "platform/message_ids.h"

namespace zento {
namespace {

std::unique_ptr<QWidget> Build_About(bool splash) {
  Local_IP_List = {QStringLiteral("10.0.0.5"), QStringLiteral("192.168.1.20")};
  auto form = std::make_unique<TForm_About>(nullptr, splash);
  if (splash) {
    form->handleMessage(WM_SPLASH_PROGRESS, Splash_Advance, 60);
    form->handleMessage(WM_SPLASH_PROGRESS, Splash_Info_Line, 4);
    form->handleMessage(WM_SPLASH_PROGRESS, Splash_Info_Line, 1);
  } else {
    form->Set_Busy(false);
    for (int line : {4, 1, 3, 2}) form->Fill_Line(line);
  }
  return form;
}

const gallery::Scene_Registrar about{"about", "about box: two addresses, no encoder, no PMS link",
                                     [] { return Build_About(false); }};
const gallery::Scene_Registrar splash{"splash", "start-up splash mid-way", [] { return Build_About(true); }};

}  // namespace
}  // namespace zento
