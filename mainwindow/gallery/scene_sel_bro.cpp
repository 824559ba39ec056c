// The bulk clean/dirty choice of the room grid's DIRTY header, as it opens, in English.
#include "components/my_custom_list_box.h"
#include "core/events/language.h"
#include "mainwindow/station_pictures.h"
#include "mainwindow/views/sel_bro_form.h"

#include "components/gallery/gallery_scenes.h"

namespace zento {
namespace {

std::unique_ptr<QWidget> Build() {
  Set_Language(LANG_ENGLISH);
  auto form = std::make_unique<TForm_Sel_Bro>(
      nullptr, TSel_Bro_Glyphs{QPixmap::fromImage(Station_Picture(TStation_Picture_List::Png_16x16, Png16_Ok)),
                               QPixmap::fromImage(Station_Picture(TStation_Picture_List::Png_16x16, Png16_Cancel))});
  form->Prepare();
  form->L->SetItemIndex(1);
  return form;
}

const gallery::Scene_Registrar registrar{"sel_bro", "which rooms to set dirty or clean", Build};

}  // namespace
}  // namespace zento
