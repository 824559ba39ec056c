#include "platform/cp1253.h"

#include <array>
#include <cstdint>
#include <unordered_map>

namespace zento {
namespace {

constexpr char16_t Undefined = 0;
constexpr char16_t Private_Base = 0xF700;

// Code points of the bytes 0x80..0xFF; 0 marks a byte the code page leaves undefined.
constexpr std::array<char16_t, 128> High_Half = {
    // 0x80
    0x20AC, Undefined, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    Undefined, 0x2030, Undefined, 0x2039, Undefined, Undefined, Undefined, Undefined,
    // 0x90
    Undefined, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    Undefined, 0x2122, Undefined, 0x203A, Undefined, Undefined, Undefined, Undefined,
    // 0xA0
    0x00A0, 0x0385, 0x0386, 0x00A3, 0x00A4, 0x00A5, 0x00A6, 0x00A7,
    0x00A8, 0x00A9, Undefined, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x2015,
    // 0xB0
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x0384, 0x00B5, 0x00B6, 0x00B7,
    0x0388, 0x0389, 0x038A, 0x00BB, 0x038C, 0x00BD, 0x038E, 0x038F,
    // 0xC0
    0x0390, 0x0391, 0x0392, 0x0393, 0x0394, 0x0395, 0x0396, 0x0397,
    0x0398, 0x0399, 0x039A, 0x039B, 0x039C, 0x039D, 0x039E, 0x039F,
    // 0xD0
    0x03A0, 0x03A1, Undefined, 0x03A3, 0x03A4, 0x03A5, 0x03A6, 0x03A7,
    0x03A8, 0x03A9, 0x03AA, 0x03AB, 0x03AC, 0x03AD, 0x03AE, 0x03AF,
    // 0xE0
    0x03B0, 0x03B1, 0x03B2, 0x03B3, 0x03B4, 0x03B5, 0x03B6, 0x03B7,
    0x03B8, 0x03B9, 0x03BA, 0x03BB, 0x03BC, 0x03BD, 0x03BE, 0x03BF,
    // 0xF0
    0x03C0, 0x03C1, 0x03C2, 0x03C3, 0x03C4, 0x03C5, 0x03C6, 0x03C7,
    0x03C8, 0x03C9, 0x03CA, 0x03CB, 0x03CC, 0x03CD, 0x03CE, Undefined,
};

char16_t decodeByte(uint8_t b) {
  if (b < 0x80) return b;
  const char16_t c = High_Half[b - 0x80];
  return c == Undefined ? static_cast<char16_t>(Private_Base + b) : c;
}

// Code point -> byte for the upper half, the private code points included.
const std::unordered_map<char16_t, uint8_t>& encodeTable() {
  static const std::unordered_map<char16_t, uint8_t> table = [] {
    std::unordered_map<char16_t, uint8_t> t;
    for (int b = 0x80; b <= 0xFF; ++b) t.emplace(decodeByte(static_cast<uint8_t>(b)), b);
    return t;
  }();
  return table;
}

}  // namespace

QByteArray Cp1253_Encode(QStringView text, bool* fits) {
  const auto& table = encodeTable();
  QByteArray out;
  out.reserve(text.size());
  bool all_fit = true;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t c = text[i].unicode();
    if (c < 0x80) {
      out += static_cast<char>(c);
      continue;
    }
    const auto found = table.find(c);
    if (found != table.end()) {
      out += static_cast<char>(found->second);
      continue;
    }
    // One '?' for a character, also for one written as a surrogate pair.
    if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
    out += '?';
    all_fit = false;
  }
  if (fits) *fits = all_fit;
  return out;
}

QString Cp1253_Decode(QByteArrayView bytes) {
  QString out;
  out.resize(bytes.size());
  for (qsizetype i = 0; i < bytes.size(); ++i)
    out[i] = QChar(decodeByte(static_cast<uint8_t>(bytes[i])));
  return out;
}

bool Cp1253_Fits(QStringView text) {
  bool fits = true;
  Cp1253_Encode(text, &fits);
  return fits;
}

}  // namespace zento
