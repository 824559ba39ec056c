// The workstation's please-wait box half way through its wait, and the clean-selection
// dialog of the DIRTY title in German.
#include <QComboBox>
#include <QProgressBar>

#include "components/gallery/gallery_scenes.h"
#include "components/my_custom_list_box.h"
#include "mainwindow/views/sel_bro_form.h"
#include "workstation/windows/form_please_wait.h"
#include "workstation/ws_language.h"

namespace {

std::unique_ptr<QWidget> Build_Please_Wait() {
  auto form = std::make_unique<zento::ws::TForm_Please_Wait>();
  form->setAttribute(Qt::WA_DeleteOnClose, false);  // the gallery owns it
  return form;
}

// Held half way: the bar stops at 25 of its 50 steps.
void Hold_Please_Wait(QWidget& window) {
  auto& form = static_cast<zento::ws::TForm_Please_Wait&>(window);
  form.Timer1.stop();
  form.Bar1->setValue(25);
}

std::unique_ptr<QWidget> Build_Sel_Bro_German() {
  zento::ws::Set_Language(2);
  auto form = std::make_unique<zento::TForm_Sel_Bro>();
  form->Prepare();
  form->L->SetItemIndex(2);
  return form;
}

const zento::gallery::Scene_Registrar please_wait_registrar{"ws_please_wait", "waiting for the room's data",
                                                            Build_Please_Wait, Hold_Please_Wait};
const zento::gallery::Scene_Registrar sel_bro_registrar{"ws_sel_bro_de", "which rooms to set dirty or clean, German",
                                                        Build_Sel_Bro_German};

}  // namespace
