// The message dialog asking Yes, No or Cancel with No as the default (flags 291), in
// Greek: the buttons take their Greek captions.
#include "components/msg_dialog.h"
#include "core/events/language.h"

#include "components/gallery/gallery_scenes.h"

namespace zento {
namespace {

std::unique_ptr<QWidget> Build() {
  Set_Language(LANG_GREEK);
  TMsg_Request request;
  request.text = QStringLiteral("Να αποθηκευτούν οι αλλαγές του δωματίου 101;");
  request.caption = QStringLiteral("Δωμάτια");
  request.flags = 256 + 32 + 3;
  return std::make_unique<TMsg_Dialog>(request, nullptr);
}

const gallery::Scene_Registrar registrar{"message_box", "Yes, No, Cancel with No focused (flags 291)", Build};

}  // namespace
}  // namespace zento
