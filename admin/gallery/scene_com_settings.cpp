// The communication port settings window over the default ports, in English.
#include <memory>

#include "admin/windows/form_com_settings.h"
#include "components/gallery/gallery_scenes.h"

namespace {

std::unique_ptr<QWidget> Build() { return std::make_unique<zento::TForm_Com_Settings>(nullptr, 0); }

const zento::gallery::Scene_Registrar registrar{"com_settings", "the four network ports with their boxes", Build};

}  // namespace
