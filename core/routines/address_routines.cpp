#include "core/routines/address_routines.h"

#include <QStringList>

namespace zento {

uint32_t IP_Str_To_Int(const QString& text) {
  const QStringList parts = text.split(u'.');
  if (parts.size() != 4) return 0;
  uint32_t result = 0;
  for (const QString& part : parts) {
    const QString digits = part.trimmed();
    if (digits.isEmpty() || digits.size() > 3) return 0;
    // Checked by hand because toUInt would also take a sign, as in "+12".
    for (QChar c : digits)
      if (c < u'0' || c > u'9') return 0;
    const uint32_t value = digits.toUInt();
    if (value > 255) return 0;
    result = result * 256 + value;
  }
  return result;
}

QString IP_Int_To_Str(uint32_t address) {
  return QStringLiteral("%1.%2.%3.%4")
      .arg(address >> 24)
      .arg((address >> 16) & 0xFF)
      .arg((address >> 8) & 0xFF)
      .arg(address & 0xFF);
}

std::array<uint8_t, 4> IP_Str_To_Bytes(const QString& text) {
  const uint32_t a = IP_Str_To_Int(text);
  return {static_cast<uint8_t>(a >> 24), static_cast<uint8_t>(a >> 16),
          static_cast<uint8_t>(a >> 8), static_cast<uint8_t>(a)};
}

uint64_t Mac_Bytes_To_Int64(QByteArrayView bytes) {
  if (bytes.size() < 6) return 0;
  uint64_t mac = 0;
  // Without the cast a byte such as 0xAB could be sign-extended, and its set high bits would
  // overwrite the bytes already gathered.
  for (int i = 0; i < 6; ++i) mac = (mac << 8) | static_cast<uint8_t>(bytes[i]);
  return mac;
}

QString Mac_Parts_To_Str(uint64_t mac) {
  QString out;
  for (int shift = 40; shift >= 0; shift -= 8) {
    if (!out.isEmpty()) out += u'-';
    out += QStringLiteral("%1").arg((mac >> shift) & 0xFF, 2, 16, QLatin1Char('0')).toUpper();
  }
  return out;
}

}  // namespace zento
