/*
 * Turns frame bytes into log text by working out each byte's position in its frame, then masking
 * or printing it by that position.
 */
#include "devicelink/encoder/encoder_log_text.h"

#include "core/frames/wire_frame.h"

namespace zento {

namespace {

bool isMarker(uint8_t b) { return b >= 0xB1 && b <= 0xB5; }

QString hexOf(uint8_t b) {
  const QString hex = QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0')).toUpper();
  return isMarker(b) ? QStringLiteral("<b>") + hex + QStringLiteral("</b> ") : hex + u' ';
}

// D1, D5, D9, D13 and D17.
bool isMarkerPosition(int pos) { return pos >= Pos_D1 && pos <= Pos_D1 + 16 && (pos - Pos_D1) % 4 == 0; }
bool isKeyPosition(int pos) { return pos >= Pos_D1 && pos < Pos_Z1; }

// Puts D6, D10, D11 and D12 together, highest byte first: 01, 00, 02, 03 give 0x01000203, logged
// as 16777731.
uint32_t keyIdOf(QByteArrayView frame) {
  auto d = [&](int n) { return static_cast<uint32_t>(static_cast<uint8_t>(frame[Pos_D1 + n - 1])); };
  return d(6) << 24 | d(10) << 16 | d(11) << 8 | d(12);
}

}  // namespace

QString Encoder_Log_Hex(QByteArrayView bytes, int offset) {
  QString text;
  const int frame_size = static_cast<int>(Frame_Size);
  // Brings any offset into 0..30, negative ones too: -1 becomes 30.
  offset = ((offset % frame_size) + frame_size) % frame_size;
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    const int pos = static_cast<int>((offset + i) % frame_size);
    const uint8_t b = static_cast<uint8_t>(bytes[i]);
    if ((isKeyPosition(pos) && !(isMarkerPosition(pos) && isMarker(b))) || pos == Pos_W) {
      text += QStringLiteral("** ");
    } else {
      text += hexOf(b);
    }
    // The id needs the whole frame in this call; a last byte logged alone has i = 0, so start is
    // -30 and no id follows.
    const qsizetype start = i - (frame_size - 1);
    if (pos == frame_size - 1 && start >= 0 && static_cast<uint8_t>(bytes[start + Pos_D1]) == 0xB1)
      text += QStringLiteral("key id %1 ").arg(keyIdOf(bytes.sliced(start, frame_size)));
  }
  return text;
}

}  // namespace zento
