/*
 * Asks for the notices anew at each test mail, so they may come and go; without them the answer is
 * false.
 */
#include "station/adapters/station_email_account.h"

#include "admin/windows/form_email_settings.h"

namespace zento {

bool TStation_Email_Account::Send_Test_Email(const TSmtp_Account& account) {
  TEmail_Notices* notices = Notices ? Notices() : nullptr;
  return notices && notices->Send_Test_Email(account);
}

WindowHandle TStation_Email_Account::Handle() const { return Email_Settings_Wnd_Handle(); }

}  // namespace zento
