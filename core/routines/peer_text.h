#pragma once
// What a peer sends (a PMS record, a workstation's text, an interface's frame) made safe
// for one line of a log file or of the journal: a peer must not be able to start a line
// of its own, hide text behind terminal control codes or fill the disk with one record.

#include <QByteArrayView>
#include <QString>

namespace zento {

// The bound of a peer's text in one log line unless the caller gives its own.
constexpr int Peer_Text_Max_Chars = 512;

// Control characters (below 0x20, 0x7F, and 0x80..0x9F) become "\xNN", a backslash
// becomes "\\", so the line can be read back without doubt. Past max_chars characters the
// text is cut and " ...(+N)" says how many characters were left out.
QString Escape_Peer_Text(const QString& text, int max_chars = Peer_Text_Max_Chars);

// The same for raw bytes of an 8-bit peer: each byte is taken as Windows-1253 text first.
QString Escape_Peer_Bytes(QByteArrayView bytes, int max_chars = Peer_Text_Max_Chars);

}  // namespace zento
