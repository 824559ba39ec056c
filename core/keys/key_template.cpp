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
  return Key_Template20_Of(settings.HOTEL, settings.MKEY_PATT, settings.MASTER);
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
