/*
 * Packs wanted output states into the datagram for a module and renders such a datagram as hex
 * text.
 */
#include "devicelink/outputs/io_state_datagram.h"

#include <QStringList>

#include <algorithm>

namespace zento {

QByteArray Encode_IO_States(const TIO_States& states, int output_count) {
  const int count = std::clamp(output_count, 0, static_cast<int>(states.size()));
  uint16_t mask = 0;
  uint16_t on = 0;
  for (int i = 0; i < count; ++i) {
    // Other states leave both bits clear. On, off and keep for three outputs give mask 03 and
    // states 01.
    if (states[i] != IO_WANT_OFF && states[i] != IO_WANT_ON) continue;
    mask |= static_cast<uint16_t>(1u << i);
    if (states[i] == IO_WANT_ON) on |= static_cast<uint16_t>(1u << i);
  }
  QByteArray datagram(IO_State_Datagram_Size, '\0');
  datagram[0] = static_cast<char>(Gpio_Command);
  datagram[1] = static_cast<char>(mask & 0xFF);
  datagram[2] = static_cast<char>(mask >> 8);
  datagram[5] = static_cast<char>(on & 0xFF);
  datagram[6] = static_cast<char>(on >> 8);
  return datagram;
}

QString IO_States_Datagram_Text(const QByteArray& datagram) {
  QStringList bytes;
  // The cast to uint8_t matters where char is signed: 0xFF would otherwise be formatted as a
  // negative number.
  for (char c : datagram)
    bytes << QStringLiteral("%1").arg(static_cast<uint8_t>(c), 2, 16, QLatin1Char('0')).toUpper();
  return bytes.join(QLatin1Char(' '));
}

}  // namespace zento
