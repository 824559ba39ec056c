#pragma once
// The field forms of the 8-bit wire records (FIAS_Rec, the records of the other FIAS
// interfaces): little-endian integers, IEEE doubles and length-prefixed texts at a place
// in a record's bytes. The caller keeps the place inside the record.
//
// Qt-free on purpose: record parsers built alone by fuzz targets use it.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace zento {

inline int32_t Bytes_Get_Int32(const uint8_t* at) {
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | at[i];
  return static_cast<int32_t>(value);
}

inline void Bytes_Set_Int32(uint8_t* at, int32_t value) {
  const auto bits = static_cast<uint32_t>(value);
  for (std::size_t i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(bits >> (8 * i));
}

inline double Bytes_Get_Double(const uint8_t* at) {
  uint64_t bits = 0;
  for (int i = 7; i >= 0; --i) bits = (bits << 8) | at[i];
  double value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

inline void Bytes_Set_Double(uint8_t* at, double value) {
  uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  for (std::size_t i = 0; i < 8; ++i) at[i] = static_cast<uint8_t>(bits >> (8 * i));
}

// The text after the length byte at `at`, the length capped at max_length.
inline std::string Bytes_Get_String(const uint8_t* at, std::size_t max_length) {
  const std::size_t length = std::min<std::size_t>(at[0], max_length);
  return std::string(reinterpret_cast<const char*>(at + 1), length);
}

// Stores the bytes cut to max_length after their length byte; the unused characters
// become 0.
inline void Bytes_Set_String(uint8_t* at, std::size_t max_length, std::string_view bytes) {
  const std::size_t length = std::min(bytes.size(), max_length);
  at[0] = static_cast<uint8_t>(length);
  std::fill(at + 1, at + 1 + max_length, uint8_t{0});
  if (length > 0) std::memcpy(at + 1, bytes.data(), length);
}

}  // namespace zento
