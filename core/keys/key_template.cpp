#include "core/keys/key_template.h"

#include <mutex>

#include "core/settings.h"

namespace zento {

namespace {

std::mutex Template_Lock;
// Until the settings are loaded the template follows the built-in defaults.
KeyContent20 Template = Key_Template20_Of(TSettings{});

}  // namespace

const QByteArray Empty_Key_Content(20, '\0');

KeyContent20 Key_Template20_Of(const TSettings& settings) {
  KeyContent20 content{};
  content[0] = Master_Key_Marker;
  for (int i = 0; i < 3; ++i) content[1 + i] = settings.HOTEL[i];
  for (int i = 0; i < 8; ++i) content[4 + i] = settings.MKEY_PATT[i];
  for (int i = 0; i < 8; ++i) content[12 + i] = settings.MASTER[i];
  return content;
}

KeyContent20 Master_Key_Template() {
  std::lock_guard lock(Template_Lock);
  return Template;
}

void Build_Key_Template20() {
  const KeyContent20 rebuilt = Key_Template20_Of(Settings);
  std::lock_guard lock(Template_Lock);
  Template = rebuilt;
}

}  // namespace zento
