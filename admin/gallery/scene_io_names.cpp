// The IO names window with the default names and the first log box ticked, in English and
// in Greek, and the PLC IO names window.
#include <memory>

#include "admin/windows/form_io_names.h"
#include "components/gallery/gallery_scenes.h"
#include "core/events/language.h"
#include "core/settings.h"

namespace zento {
namespace {

std::unique_ptr<QWidget> Build_IO_Names(int language) {
  Set_Language(language);
  Settings.IO3_SAVE_L = true;
  Settings.IO2_AUTO_O = true;
  return std::make_unique<TForm_io_names>();
}

const gallery::Scene_Registrar io_names{"io_names", "IO names: default names, row 1 logged",
                                        [] { return Build_IO_Names(LANG_ENGLISH); }};
const gallery::Scene_Registrar io_names_el{"io_names_el", "IO names in Greek",
                                           [] { return Build_IO_Names(LANG_GREEK); }};
const gallery::Scene_Registrar plc_names{"plc_io_names", "PLC IO names: the default names", [] {
                                           Set_Language(LANG_ENGLISH);
                                           return std::unique_ptr<QWidget>(std::make_unique<TForm_plc_io_names>());
                                         }};

}  // namespace
}  // namespace zento
