#pragma once
// The e-mail settings window's test mail, sent by the main window's e-mail notices
// (TEmail_Notices::Send_Test_Email) with the window's own account. The station installs
// the one over its main window; without one no mail is sent. Main thread.

#include "core/services/service_slot.h"
#include "mainwindow/email_notices_logic.h"

namespace zento {

class TTestMailService {
 public:
  virtual ~TTestMailService() = default;
  // True when the session started; its progress comes as 1658.
  virtual bool Send_Test_Email(const TSmtp_Account& account) = 0;
};

class TNo_Test_Mail final : public TTestMailService {
 public:
  bool Send_Test_Email(const TSmtp_Account&) override { return false; }
};

inline TTestMailService& Test_Mail() { return Installed_Or<TTestMailService, TNo_Test_Mail>(); }

}  // namespace zento
