#include "devicelink/network/xport_device.h"

#include <QStringList>

namespace zento {

uint8_t TXport_Device::Get_MAC_Byte(int n) const { return n >= 1 && n <= 6 ? MAC[n - 1] : 0; }

void TXport_Device::Set_MAC_Byte(int n, uint8_t value) {
  if (n >= 1 && n <= 6) MAC[n - 1] = value;
}

QString TXport_Device::IP_Text() const {
  return QStringLiteral("%1.%2.%3.%4")
      .arg(IP & 0xFF)
      .arg((IP >> 8) & 0xFF)
      .arg((IP >> 16) & 0xFF)
      .arg(IP >> 24);
}

QString TXport_Device::MAC_Text() const {
  QStringList parts;
  for (uint8_t b : MAC) parts << QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0')).toUpper();
  return parts.join(QLatin1Char('-'));
}

uint64_t TXport_Device::MAC_As_Int64() const {
  uint64_t value = 0;
  for (uint8_t b : MAC) value = value << 8 | b;
  return value;
}

}  // namespace zento
