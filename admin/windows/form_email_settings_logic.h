#pragma once
// What the e-mail account dialog decides, over plain values: which field is missing, the
// account a save stores and a test sends (an empty password field keeps the stored
// password; the stored one is never shown), and the texts of the progress states. The
// window is form_email_settings.h.

#include <QString>

#include "mainwindow/email_notices_logic.h"

namespace zento {

// The dialog's fields, in the order of the check.
enum class TSmtp_Field : uint8_t { None, Server, Port, User, Password, Recipient, Sender };

struct TSmtp_Fields {
  QString Server, Port, User, Password, Recipient, Sender, Reply_To, Support;
  bool Ssl = false;
};

constexpr int Smtp_Text_Capacity = 80;
constexpr int Smtp_Port_Capacity = 5;

// The first empty field of server, port, user, password, recipient, sender; a password
// field left empty counts as filled when a password is stored.
TSmtp_Field First_Missing_Smtp_Field(const TSmtp_Fields& fields, bool password_stored);

// The account of the fields, texts cut to their capacity; the stored password stands in
// for an empty password field.
TSmtp_Account Smtp_Account_Of(const TSmtp_Fields& fields, const QString& stored_password);

// The label's text and colour for a progress state (1658): 1 sent, 3 connected, any
// other value failed.
enum class TSmtp_State_Colour : uint8_t { Black, Green, Blue, Red };
struct TSmtp_State_Label {
  QString Text;
  TSmtp_State_Colour Colour = TSmtp_State_Colour::Black;
};
TSmtp_State_Label Smtp_State_Label(int state);
TSmtp_State_Label Smtp_Wait_Label();

// "Πρέπει να συμπληρωθούν τα απαραίτητα στοιχεία !" with its caption "ΛΑΘΟΣ".
extern const char* const Smtp_Missing_Text;
extern const char* const Smtp_Missing_Caption;
// The password field's placeholder while a password is stored.
extern const char* const Smtp_Stored_Placeholder;

}  // namespace zento
