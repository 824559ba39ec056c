/*
 * Escapes peer text character by character up to a limit that counts input characters, not output.
 * Since a control character grows to four, as a carriage return does in "\x0D", the result can be
 * about four times the limit, plus the note on what was cut. Bytes are cut first, then decoded and
 * escaped the same way.
 */
#include "core/routines/peer_text.h"

#include "platform/cp1253.h"

namespace zento {

namespace {

bool Is_Control(char16_t c) { return c < 0x20 || c == 0x7F || (c >= 0x80 && c <= 0x9F); }

}  // namespace

QString Escape_Peer_Text(const QString& text, int max_chars) {
  if (max_chars < 0) max_chars = 0;
  const int kept = text.size() > max_chars ? max_chars : int(text.size());
  QString out;
  out.reserve(kept + 16);
  for (int i = 0; i < kept; ++i) {
    const char16_t c = text.at(i).unicode();
    if (c == u'\\') {
      out += QLatin1String("\\\\");
    } else if (Is_Control(c)) {
      out += QLatin1String("\\x") + QString::number(unsigned(c), 16).toUpper().rightJustified(2, u'0');
    } else {
      out += QChar(c);
    }
  }
  if (kept < text.size()) out += QStringLiteral(" ...(+%1)").arg(text.size() - kept);
  return out;
}

QString Escape_Peer_Bytes(QByteArrayView bytes, int max_chars) {
  // Decode no more than is shown (plus one, so that the cut is still reported right).
  const qsizetype shown = bytes.size() > max_chars ? qsizetype(max_chars) : bytes.size();
  QString text = Cp1253_Decode(bytes.first(shown));
  QString escaped = Escape_Peer_Text(text, max_chars);
  // The cut is reported in bytes here, as the escaping saw only the shortened text: 600 bytes with
  // a limit of 512 end in "(+88)".
  if (shown < bytes.size()) escaped += QStringLiteral(" ...(+%1)").arg(bytes.size() - shown);
  return escaped;
}

}  // namespace zento
