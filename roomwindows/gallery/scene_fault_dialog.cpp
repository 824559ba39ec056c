// The fault record dialog for a new fault of room 101, in Greek and in German (whose long
// restitution caption takes two lines). Without a database its fields stay empty.
#include "core/events/language.h"
#include "roomwindows/form_blabi1.h"

#include "components/gallery/gallery_scenes.h"

namespace zento {
namespace {

std::unique_ptr<QWidget> Build_Fault_Dialog(int language) {
  Set_Language(language);
  auto form = std::make_unique<TForm_Blabi1>();
  const QString room = QStringLiteral("101");
  form->Show_Room(&room);
  QObject::connect(form.get(), &QObject::destroyed, [] { Set_Language(0); });
  return form;
}

const gallery::Scene_Registrar fault_greek_registrar{"room_fault_dialog", "a new fault of 101, in Greek",
                                                     [] { return Build_Fault_Dialog(1); }};
const gallery::Scene_Registrar fault_german_registrar{"room_fault_dialog_de", "a new fault of 101, in German",
                                                      [] { return Build_Fault_Dialog(2); }};

}  // namespace
}  // namespace zento
