// The Internet access settings window on time charging per hour with 12 hours and 10
// minutes of time-outs, in English and in Greek.
#include <memory>

#include "admin/windows/form_internet.h"
#include "components/gallery/gallery_scenes.h"
#include "core/events/language.h"
#include "core/settings.h"

namespace zento {
namespace {

std::unique_ptr<QWidget> Build_Internet(int language) {
  Set_Language(language);
  Settings.INTER_TYPE = 3;
  Settings.INTER_TUN = 1;
  Settings.INTER_POSO = 2.5;
  Settings.INTER_SESS = 43200;
  Settings.INTER_IDLE = 600;
  return std::make_unique<TForm_Internet>();
}

const gallery::Scene_Registrar internet{"internet", "Internet access: time charging per hour",
                                        [] { return Build_Internet(LANG_ENGLISH); }};
const gallery::Scene_Registrar internet_el{"internet_el", "Internet access in Greek",
                                           [] { return Build_Internet(LANG_GREEK); }};

}  // namespace
}  // namespace zento
