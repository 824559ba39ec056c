/*
 * Builds an HTML mail, with or without attachments, as the raw bytes of its headers and body. Both
 * Email_Message_Bytes forms start with Message_Headers and take the body from Html_Part; with
 * attachments that body becomes the first part of a multipart/mixed message, followed by one
 * base64 part per file. Header words and the body are turned into Windows-1253 and then escaped to
 * ASCII, as encoded words or as quoted-printable. Email_Addresses stands apart and splits a text
 * into single addresses.
 */
#include "mainwindow/email_message_logic.h"

#include <QRegularExpression>
#include <QUuid>

#include "platform/cp1253.h"

namespace zento {

namespace {

// The longest quoted-printable line, counting the "=" of a soft line break.
constexpr int Qp_Line = 76;

// A header value on one line.
QString One_Line(const QString& value) {
  QString out = value;
  out.remove(QLatin1Char('\r'));
  out.remove(QLatin1Char('\n'));
  return out.trimmed();
}

// An address or sender text fit for a header: one that holds a line break or a ","
// (which would end the header or name a further mailbox) is left out whole.
bool Header_Safe(const QString& value) {
  return !value.contains(QLatin1Char('\r')) && !value.contains(QLatin1Char('\n')) && !value.contains(QLatin1Char(','));
}

bool Is_Ascii(const QString& text) {
  // Control characters fail too, so a text holding a tab is sent as an encoded word.
  for (QChar c : text)
    if (c.unicode() < 0x20 || c.unicode() > 0x7E) return false;
  return true;
}

// A header word: as it is when plain ASCII, else an encoded word in Windows-1253.
QByteArray Header_Text(const QString& text) {
  if (Is_Ascii(text)) return text.toLatin1();
  QByteArray out = "=?windows-1253?Q?";
  for (const char byte : Cp1253_Encode(text)) {
    const auto c = static_cast<unsigned char>(byte);
    // Only letters and digits stay as they are, because "=", "?" and "_" have a meaning of their
    // own inside an encoded word. "α 1" gives "=?windows-1253?Q?=E1_1?=".
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
      out += static_cast<char>(c);
    else if (c == ' ')
      out += '_';
    else
      out += '=' + QByteArray::number(c, 16).rightJustified(2, '0').toUpper();
  }
  return out + "?=";
}

QByteArray Header(const char* name, const QByteArray& value) { return QByteArray(name) + ": " + value + "\r\n"; }

QByteArray Address_List(const QStringList& addresses) {
  QStringList clean;
  for (const QString& address : addresses)
    if (Header_Safe(address) && !address.trimmed().isEmpty()) clean << address.trimmed();
  return clean.join(QStringLiteral(", ")).toLatin1();
}

}  // namespace

QByteArray Quoted_Printable(const QByteArray& bytes) {
  QByteArray out;
  int column = 0;
  auto put = [&](const QByteArray& piece) {
    // Leaves the last column for the "=" of the soft break. At column 73 the three characters of
    // "=E1" would reach 76, over 75, so they move to the next line whole; an escape is never
    // split.
    if (column + piece.size() > Qp_Line - 1) {
      out += "=\r\n";
      column = 0;
    }
    out += piece;
    column += static_cast<int>(piece.size());
  };
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
      out += "\r\n";
      column = 0;
      ++i;
      continue;
    }
    // A lone "\n" also becomes CRLF, the line end that mail requires. A lone "\r" is not caught
    // here and ends up escaped as "=0D".
    if (c == '\n') {
      out += "\r\n";
      column = 0;
      continue;
    }
    // A space or tab before a line end or at the end of the text is escaped as "=20" or "=09",
    // since trailing white space may be lost on the way.
    const bool line_end_next = i + 1 >= bytes.size() || bytes[i + 1] == '\r' || bytes[i + 1] == '\n';
    const bool plain = (c >= 33 && c <= 126 && c != '=') || ((c == ' ' || c == '\t') && !line_end_next);
    if (plain)
      put(QByteArray(1, static_cast<char>(c)));
    else
      put('=' + QByteArray::number(c, 16).rightJustified(2, '0').toUpper());
  }
  return out;
}

QStringList Email_Addresses(const QString& text) {
  static const QRegularExpression separators(QStringLiteral("[,;\\s]+"));
  QStringList out;
  // A run of separators counts as one, so "a; b,,c" gives a, b and c.
  for (const QString& part : text.split(separators, Qt::SkipEmptyParts))
    if (!part.contains(QLatin1Char('\r')) && !part.contains(QLatin1Char('\n'))) out << part;
  return out;
}

namespace {

// The headers every message has, up to MIME-Version.
QByteArray Message_Headers(const TEmail_Message& message, const QDateTime& now) {
  const QString subject = message.Subject.isEmpty() ? QString::fromLatin1(Default_Email_Subject) : message.Subject;
  QByteArray out;
  const QString from_name = Header_Safe(message.From_Name) ? message.From_Name.trimmed() : QString();
  const QString from_address = Header_Safe(message.From_Address) ? message.From_Address.trimmed() : QString();
  out += Header("From", (from_name.isEmpty() ? QByteArray() : Header_Text(from_name) + ' ') + '<' +
                            from_address.toLatin1() + '>');
  out += Header("To", Address_List(message.To));
  out += Header("Subject", Header_Text(One_Line(subject)));
  if (Header_Safe(message.Reply_To) && !message.Reply_To.trimmed().isEmpty())
    out += Header("Reply-To", message.Reply_To.trimmed().toLatin1());
  out += Header("Date", now.toString(Qt::RFC2822Date).toLatin1());
  // Everything after the first "@"; without one it is empty and the Message-ID ends in
  // "localhost".
  const QString domain = from_address.section(QLatin1Char('@'), 1);
  out += Header("Message-ID", '<' + QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1() + '@' +
                                  (domain.isEmpty() ? QByteArray("localhost") : domain.toLatin1()) + '>');
  out += Header("X-Mailer", QByteArray("ZentoNet Mailer V") + ZENTO_VERSION_TEXT);
  out += Header("MIME-Version", "1.0");
  // The header block is left open here: the caller adds the content headers and then the empty
  // line that ends it.
  return out;
}

QByteArray Html_Part(const TEmail_Message& message) {
  QByteArray out;
  out += Header("Content-Type", "text/html; charset=\"windows-1253\"");
  out += Header("Content-Transfer-Encoding", "quoted-printable");
  // The empty line ends the headers, either those of the whole message or those of this part in a
  // multipart one.
  out += "\r\n";
  out += Quoted_Printable(Cp1253_Encode(message.Html_Body));
  out += "\r\n";
  return out;
}

// A file name as a quoted header parameter: no quotes, backslashes or line breaks, and
// only printable ASCII (others become "_").
QByteArray Parameter_Name(const QString& name) {
  QByteArray out;
  for (QChar c : name) {
    const char16_t u = c.unicode();
    // For example, a"b.pdf becomes a_b.pdf; a quote left in would end the parameter early.
    out += (u >= 0x20 && u <= 0x7E && u != '"' && u != '\\') ? static_cast<char>(u) : '_';
  }
  return out.isEmpty() ? QByteArray("file") : out;
}

}  // namespace

QByteArray Email_Message_Bytes(const TEmail_Message& message, const QDateTime& now) {
  return Message_Headers(message, now) + Html_Part(message);
}

QByteArray Email_Message_Bytes(const TEmail_Message& message, const std::vector<TEmail_Attachment>& attachments,
                               const QDateTime& now) {
  if (attachments.empty()) return Email_Message_Bytes(message, now);
  // The "=_" cannot occur in the encoded parts: quoted-printable output has only hex digits or a
  // line end after "=", and base64 has no "_". No content can therefore be taken for a boundary.
  const QByteArray boundary = "=_zento_" + QUuid::createUuid().toString(QUuid::Id128).toLatin1();
  QByteArray out = Message_Headers(message, now);
  out += Header("Content-Type", "multipart/mixed; boundary=\"" + boundary + '"');
  out += "\r\n";
  out += "--" + boundary + "\r\n" + Html_Part(message);
  for (const TEmail_Attachment& file : attachments) {
    const QByteArray name = Parameter_Name(file.File_Name);
    out += "--" + boundary + "\r\n";
    out += Header("Content-Type", "application/octet-stream; name=\"" + name + '"');
    out += Header("Content-Transfer-Encoding", "base64");
    out += Header("Content-Disposition", "attachment; filename=\"" + name + '"');
    out += "\r\n";
    const QByteArray base64 = file.Content.toBase64();
    // Cuts the base64 text into lines of at most 76 characters: 100 bytes give 136 characters,
    // written as lines of 76 and 60. An empty file writes no line.
    for (qsizetype at = 0; at < base64.size(); at += 76) out += base64.mid(at, 76) + "\r\n";
  }
  // The "--" after the boundary marks the end of the last part.
  out += "--" + boundary + "--\r\n";
  return out;
}

}  // namespace zento
