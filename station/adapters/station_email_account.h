#pragma once
// The e-mail account dialog and the main window's e-mail notices meet here: the dialog's
// test mail goes through the notices (mainwindow/services/test_mail.h), and the notices
// tell their progress to the dialog while it is shown
// (mainwindow/services/email_settings_window.h, admin/windows/form_email_settings.h).
// Main thread.

#include <functional>

#include "mainwindow/services/email_settings_window.h"
#include "mainwindow/services/test_mail.h"

namespace zento {

class TStation_Email_Account final : public TTestMailService, public TEmailSettingsWindowService {
 public:
  // The main window's notices; empty or null: no mail is sent.
  std::function<TEmail_Notices*()> Notices;

  bool Send_Test_Email(const TSmtp_Account& account) override;
  WindowHandle Handle() const override;
};

}  // namespace zento
