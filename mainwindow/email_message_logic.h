#pragma once
// The e-mail notices as mail: the header fields, the HTML body in Windows-1253 sent as
// quoted-printable (no 8-bit characters on the wire), and the recipients of an address
// text. Header values come from settings and the recipient table: an address or sender
// text holding a line break or a "," is left out whole, and the subject's line breaks
// are dropped, so that no value can add a header or a mailbox of its own.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <vector>

namespace zento {

struct TEmail_Message {
  QString From_Name;     // SMTP_SEND
  QString From_Address;  // SMTP_USER
  QStringList To;
  QString Reply_To;  // empty: no Reply-To
  QString Subject;   // empty: "Zentonet Message"
  QString Html_Body;
};

constexpr char Default_Email_Subject[] = "Zentonet Message";

// The message as it goes to the server: headers, a blank line, the body; CRLF lines.
QByteArray Email_Message_Bytes(const TEmail_Message& message, const QDateTime& now);

// A file sent with a message: its name (without folders) and its bytes.
struct TEmail_Attachment {
  QString File_Name;
  QByteArray Content;
};

// The message with files: multipart/mixed, the HTML body as above, then each file in
// base64 as application/octet-stream.
QByteArray Email_Message_Bytes(const TEmail_Message& message, const std::vector<TEmail_Attachment>& attachments,
                               const QDateTime& now);

// Quoted-printable of 8-bit text: lines of at most 76 characters, soft breaks "=".
QByteArray Quoted_Printable(const QByteArray& bytes);

// The addresses in an address text: separated by ",", ";" or blanks; empty parts and
// parts with a line break are left out.
QStringList Email_Addresses(const QString& text);

}  // namespace zento
