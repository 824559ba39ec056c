// Scene "dbrevive_wait_box": the maintenance tool's please-wait box while gbak runs.

#include "components/gallery/gallery_scenes.h"
#include "tools/dbrevive/form_write_key_msg.h"

namespace {

std::unique_ptr<QWidget> Build() { return std::make_unique<zento::tools::TForm_Write_Key_Msg>(); }

const zento::gallery::Scene_Registrar registrar{"dbrevive_wait_box", "the please-wait box while gbak runs", Build};

}  // namespace
