// The version stamp of every program of the installation: the marker and the
// build's version numbers, read back from the program file by Get_File_Version.
#include "core/routines/file_version.h"

#include <array>
#include <string_view>

namespace zento {

namespace {

struct ParsedVersion {
  std::array<uint16_t, 4> numbers{};
  bool valid = false;
};

// "1.2.3.4"; missing trailing parts are 0.
constexpr ParsedVersion parseVersion(std::string_view text) {
  ParsedVersion parsed;
  int part = 0;
  uint32_t value = 0;
  bool has_digit = false;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      value = value * 10 + static_cast<uint32_t>(c - '0');
      if (value > 0xFFFF) return parsed;
      has_digit = true;
    } else if (c == '.' && has_digit && part < 3) {
      parsed.numbers[part++] = static_cast<uint16_t>(value);
      value = 0;
      has_digit = false;
    } else {
      return parsed;
    }
  }
  if (!has_digit) return parsed;
  parsed.numbers[part] = static_cast<uint16_t>(value);
  parsed.valid = true;
  return parsed;
}

constexpr ParsedVersion Build_Version = parseVersion(ZENTO_VERSION_TEXT);
static_assert(Build_Version.valid, "ZENTO_VERSION_TEXT must be up to four dot-separated numbers of 0..65535");

constexpr unsigned char low(uint16_t n) { return static_cast<unsigned char>(n & 0xFF); }
constexpr unsigned char high(uint16_t n) { return static_cast<unsigned char>(n >> 8); }

}  // namespace

// Kept in the binary even though only its address is taken elsewhere.
[[gnu::used]] extern const unsigned char Version_Stamp[Version_Stamp_Size] = {
    0x7F, 'Z', 'E', 'N', 'T', 'O', '-', 'V', 'E', 'R', 'S', 'I', 'O', 'N', 0x00, 0x01,
    low(Build_Version.numbers[0]), high(Build_Version.numbers[0]),
    low(Build_Version.numbers[1]), high(Build_Version.numbers[1]),
    low(Build_Version.numbers[2]), high(Build_Version.numbers[2]),
    low(Build_Version.numbers[3]), high(Build_Version.numbers[3])};

}  // namespace zento
