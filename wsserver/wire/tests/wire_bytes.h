#pragma once
// Expected bytes for the layout tests, written by hand at their offsets: little-endian
// integers, doubles as their IEEE bits, string[N] as a length byte and the characters.
// Independent of the field tables, so that a wrong offset or width in a table shows.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zento::wire_test {

template <std::size_t N>
struct TBytes {
  std::array<uint8_t, N> Bytes{};

  TBytes& U8(std::size_t at, unsigned value) {
    Bytes.at(at) = static_cast<uint8_t>(value);
    return *this;
  }
  TBytes& Little(std::size_t at, uint64_t value, int size) {
    for (int i = 0; i < size; ++i) Bytes.at(at + static_cast<std::size_t>(i)) = static_cast<uint8_t>(value >> (8 * i));
    return *this;
  }
  TBytes& I16(std::size_t at, int value) { return Little(at, static_cast<uint16_t>(value), 2); }
  TBytes& I32(std::size_t at, int64_t value) { return Little(at, static_cast<uint32_t>(value), 4); }
  TBytes& I64(std::size_t at, uint64_t value) { return Little(at, value, 8); }
  TBytes& F64(std::size_t at, double value) { return Little(at, std::bit_cast<uint64_t>(value), 8); }
  TBytes& Str(std::size_t at, std::string_view text) {
    U8(at, static_cast<unsigned>(text.size()));
    for (std::size_t i = 0; i < text.size(); ++i) U8(at + 1 + i, static_cast<uint8_t>(text[i]));
    return *this;
  }
  operator const std::array<uint8_t, N>&() const { return Bytes; }
};

}  // namespace zento::wire_test
