#pragma once
// The e-mail settings window, as far as the e-mail notices need it: while it is open it
// hears the progress of the mails (message 1658: 3 connected, 1 sent, 0 error). Its test
// button sends through TEmail_Notices::Send_Email. The settings windows install the
// real one; tests install testkit/fakes/fake_email_settings_window.h. Without one the
// window is closed.

#include "core/services/service_slot.h"
#include "platform/messages.h"

namespace zento {

class TEmailSettingsWindowService {
 public:
  virtual ~TEmailSettingsWindowService() = default;
  // The window's handle while it is open, else No_Window. Main thread.
  virtual WindowHandle Handle() const = 0;
};

class TNo_Email_Settings_Window final : public TEmailSettingsWindowService {
 public:
  WindowHandle Handle() const override { return No_Window; }
};

inline const TEmailSettingsWindowService& Email_Settings_Window() {
  return Installed_Or<TEmailSettingsWindowService, TNo_Email_Settings_Window>();
}

}  // namespace zento
