/*
 * Decides over plain values which SMTP field is missing, what account results from the fields and
 * how a progress state is shown.
 */
#include "admin/windows/form_email_settings_logic.h"

namespace zento {

const char* const Smtp_Missing_Text = "Πρέπει να συμπληρωθούν τα απαραίτητα στοιχεία !";
const char* const Smtp_Missing_Caption = "ΛΑΘΟΣ";
const char* const Smtp_Stored_Placeholder = "(αποθηκευμένος)";

// The order of the tests decides which field gets the focus: with both port and sender empty, Port
// is returned. Reply_To, Support and Ssl are optional and not looked at.
TSmtp_Field First_Missing_Smtp_Field(const TSmtp_Fields& f, bool password_stored) {
  if (f.Server.isEmpty()) return TSmtp_Field::Server;
  if (f.Port.isEmpty()) return TSmtp_Field::Port;
  if (f.User.isEmpty()) return TSmtp_Field::User;
  if (f.Password.isEmpty() && !password_stored) return TSmtp_Field::Password;
  if (f.Recipient.isEmpty()) return TSmtp_Field::Recipient;
  if (f.Sender.isEmpty()) return TSmtp_Field::Sender;
  return TSmtp_Field::None;
}

TSmtp_Account Smtp_Account_Of(const TSmtp_Fields& f, const QString& stored_password) {
  // Longer text is cut to its first 80 characters, shorter text is kept whole.
  const auto cut = [](const QString& text) { return text.left(Smtp_Text_Capacity); };
  TSmtp_Account account;
  account.Server = cut(f.Server);
  account.Port = f.Port.left(Smtp_Port_Capacity);
  account.User = cut(f.User);
  // The stored password is passed on uncut; the limit applies to a typed one.
  account.Password = f.Password.isEmpty() ? stored_password : cut(f.Password);
  account.Recipient = cut(f.Recipient);
  account.Sender = cut(f.Sender);
  account.Reply_To = cut(f.Reply_To);
  account.Ssl = f.Ssl;
  return account;
}

TSmtp_State_Label Smtp_State_Label(int state) {
  switch (state) {
    case 1: return {QStringLiteral("Επιτυχής αποστολή"), TSmtp_State_Colour::Blue};
    case 3: return {QStringLiteral("Συνδέθηκα στον mail server"), TSmtp_State_Colour::Green};
    // Unknown numbers, 0 and 2 included, show as a failure.
    default: return {QStringLiteral("Αποτυχία"), TSmtp_State_Colour::Red};
  }
}

TSmtp_State_Label Smtp_Wait_Label() { return {QStringLiteral("Please wait ..."), TSmtp_State_Colour::Black}; }

}  // namespace zento
