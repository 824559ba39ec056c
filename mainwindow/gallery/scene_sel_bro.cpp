// The bulk clean/dirty choice of the room grid's DIRTY header, as it opens, in English.
#include "components/my_custom_list_box.h"
#include "core/events/language.h"
#include "mainwindow/sel_bro_form.h"

#include "components/gallery/gallery_scenes.h"

namespace zento {
namespace {

std::unique_ptr<QWidget> Build() {
  Set_Language(LANG_ENGLISH);
  auto form = std::make_unique<TForm_Sel_Bro>();
  form->Prepare();
  form->L->SetItemIndex(1);
  return form;
}

const gallery::Scene_Registrar registrar{"sel_bro", "which rooms to set dirty or clean", Build};

}  // namespace
}  // namespace zento
