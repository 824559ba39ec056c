// The e-mail account dialog with a stored account (its password stays hidden behind the
// placeholder), once at rest and once after a test that connected.
#include <memory>

#include "admin/windows/form_email_settings.h"
#include "components/gallery/gallery_scenes.h"
#include "core/settings.h"
#include "platform/message_ids.h"

namespace zento {
namespace {

std::unique_ptr<QWidget> Build_Email_Settings(bool tested) {
  TSettings& s = Settings;
  s.SMTP_SRV = QStringLiteral("smtp.hotel.test");
  s.SMTP_PORT = QStringLiteral("587");
  s.SMTP_USER = QStringLiteral("desk@hotel.test");
  s.SMTP_PSWD = QStringLiteral("secret");
  s.SMTP_RECIP = QStringLiteral("manager@hotel.test");
  s.SMTP_SEND = QStringLiteral("HOTEL-ZENTO");
  s.SMTP_SSL = true;
  auto form = std::make_unique<TForm_email_settings>();
  if (tested) {
    form->handleMessage(WM_SMTP_STATE, 3, 0);
  }
  return form;
}

const gallery::Scene_Registrar settings{"email_settings", "e-mail account with a stored password",
                                        [] { return Build_Email_Settings(false); }};
const gallery::Scene_Registrar tested{"email_settings_tested", "e-mail account after a test connected",
                                      [] { return Build_Email_Settings(true); }};

}  // namespace
}  // namespace zento
