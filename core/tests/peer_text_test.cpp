/*
 * Checks how text received from a peer is made fit to print on one line. Control characters become
 * a backslash, an x and two hex digits, backslashes are doubled, and text over a limit is cut with
 * a count of what was left out. Raw bytes are first decoded as Windows-1253 and then treated the
 * same way.
 */
#include "core/routines/peer_text.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

namespace zento {
namespace {

// Doubling the backslash keeps the output unambiguous: a peer that sends the four characters of an
// escape does not get the same result as one that sends a real line feed. Codes 0x7F and 0x9B are
// escaped too, while Greek letters pass unchanged.
TEST(PeerTextTest, ControlCharactersAndBackslashesCannotForgeALine) {
  struct Case {
    QString in;
    QString out;
  } cases[] = {
      {QStringLiteral("GI|RN101|"), QStringLiteral("GI|RN101|")},
      {QStringLiteral("LE\r\n(1/1/2026 10:00:00) forged"), QStringLiteral("LE\\x0D\\x0A(1/1/2026 10:00:00) forged")},
      {QString(QChar(0x02)) + QStringLiteral("LS") + QChar(0x03), QStringLiteral("\\x02LS\\x03")},
      {QStringLiteral("a\\x0Ab"), QStringLiteral("a\\\\x0Ab")},
      {QString(QChar(0x1B)) + QStringLiteral("[2J") + QChar(0x7F) + QChar(0x9B), QStringLiteral("\\x1B[2J\\x7F\\x9B")},
      {QStringLiteral("Καλημέρα"), QStringLiteral("Καλημέρα")},
  };
  for (const Case& c : cases) EXPECT_EQ(Escape_Peer_Text(c.in), c.out) << c.in.toStdString();
}

TEST(PeerTextTest, LongTextIsCutAndSaysHowMuchWasLeftOut) {
  // Six characters against a limit of 4 keep four and report +2; text of exactly the limit stays
  // whole, without a note.
  EXPECT_EQ(Escape_Peer_Text(QStringLiteral("abcdef"), 4), QStringLiteral("abcd ...(+2)"));
  EXPECT_EQ(Escape_Peer_Text(QStringLiteral("abcd"), 4), QStringLiteral("abcd"));
  const QByteArray big(100000, 'x');
  const QString line = Escape_Peer_Bytes(big);
  // The default limit applies here: 100000 - 99488 = 512 characters are kept.
  EXPECT_EQ(line, QString(Peer_Text_Max_Chars, QLatin1Char('x')) + QStringLiteral(" ...(+99488)"));
}

TEST(PeerTextTest, BytesAreReadAsGreekCodePage) {
  const QByteArray bytes("\xC1\xC2\r", 3);  // Alpha, Beta, CR in Windows-1253
  EXPECT_EQ(Escape_Peer_Bytes(bytes), QStringLiteral("ΑΒ\\x0D"));
}

}  // namespace
}  // namespace zento
