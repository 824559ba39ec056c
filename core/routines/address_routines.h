#pragma once
// IPv4 and MAC address texts and numbers as the device tables and the discovery keep
// them: an IPv4 address as a 32-bit number with the first part in the highest byte, a
// MAC address as a 48-bit number with the first byte in the highest place.

#include <QByteArrayView>
#include <QString>

#include <array>
#include <cstdint>

namespace zento {

// "192.168.0.1" -> 0xC0A80001; 0 unless the text is four decimal parts of 0..255.
uint32_t IP_Str_To_Int(const QString& text);
// 0xC0A80001 -> "192.168.0.1".
QString IP_Int_To_Str(uint32_t address);
// The four bytes of IP_Str_To_Int, highest first.
std::array<uint8_t, 4> IP_Str_To_Bytes(const QString& text);

// The first six bytes as a 48-bit number, first byte in bits 40..47; 0 for fewer bytes.
uint64_t Mac_Bytes_To_Int64(QByteArrayView bytes);
// "00-12-AB-34-CD-56" from bits 40..47 down to 0..7.
QString Mac_Parts_To_Str(uint64_t mac);

}  // namespace zento
