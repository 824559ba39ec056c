#include "authgate/radius_ini_rules.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace zento::radius {

namespace {

// At most this many bytes of a value in a warning line.
constexpr std::size_t Shown_Value_Bytes = 40;

// The file's value for a warning line: control bytes as "\xNN" (so that no line of its own
// can start), cut after a few dozen bytes.
std::string shownIniValue(std::string_view value) {
  static const char digits[] = "0123456789ABCDEF";
  std::string out;
  for (std::size_t i = 0; i < value.size() && i < Shown_Value_Bytes; ++i) {
    const auto byte = static_cast<unsigned char>(value[i]);
    if (byte < 0x20 || byte == 0x7F || byte == '\\') {
      out += "\\x";
      out += digits[byte >> 4];
      out += digits[byte & 0x0F];
    } else {
      out += static_cast<char>(byte);
    }
  }
  if (value.size() > Shown_Value_Bytes) out += "...";
  return out;
}

std::string warningStart(std::string_view section, std::string_view key, std::string_view value) {
  return "radius.ini: [" + std::string(section) + "] " + std::string(key) + "=" + shownIniValue(value);
}

// A text value: none when missing or empty.
std::optional<std::string> iniText(const IniText& file, std::string_view section, std::string_view key) {
  std::optional<std::string> value = file.value(section, key);
  if (value && value->empty()) value.reset();
  return value;
}

// A time-out: the file's value inside 0..limit, else the limit or 0 with a warning; a
// value that is no number keeps the default, with a warning. Both mean a write-back.
uint16_t iniTimeout(const IniText& file, std::string_view section, std::string_view key, uint16_t fallback,
                 uint16_t limit, RadiusIniValues& values) {
  const std::optional<std::string> written = iniText(file, section, key);
  if (!written) return fallback;
  const std::optional<int64_t> number = Ini_Integer(*written);
  if (!number) {
    values.warnings.push_back(warningStart(section, key, *written) + " is not a number of seconds: " +
                              std::to_string(fallback) + " is used and written back");
    values.writeBack = true;
    return fallback;
  }
  const uint16_t kept = Clamp_Timeout(*number, limit);
  if (kept != *number) {
    const std::string reason = *number < 0 ? " is below 0" : " is above " + std::to_string(limit);
    values.warnings.push_back(warningStart(section, key, *written) + reason + ": " + std::to_string(kept) +
                              " is used and written back");
    values.writeBack = true;
  }
  return kept;
}

uint16_t iniPort(const IniText& file, std::string_view key, uint16_t fallback, RadiusIniValues& values) {
  const std::optional<std::string> written = iniText(file, "RADIUS", key);
  if (!written) return fallback;
  const std::optional<int64_t> number = Ini_Integer(*written);
  if (number && *number >= 1 && *number <= 65535) return static_cast<uint16_t>(*number);
  values.warnings.push_back(warningStart("RADIUS", key, *written) + " is not a port number (1 to 65535): ignored, " +
                            std::to_string(fallback) + " is used");
  return fallback;
}

}  // namespace

uint16_t Clamp_Timeout(int64_t seconds, uint16_t limit) {
  return static_cast<uint16_t>(std::clamp<int64_t>(seconds, 0, limit));
}

std::optional<int64_t> Ini_Integer(std::string_view text) {
  text = Ini_Trimmed(text);
  if (text.empty()) return std::nullopt;
  const bool negative = text.front() == '-';
  std::string_view digits = text;
  if (text.front() == '-' || text.front() == '+') digits.remove_prefix(1);
  if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  uint64_t magnitude = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
  (void)end;
  constexpr uint64_t max = std::numeric_limits<int64_t>::max();
  if (error == std::errc::result_out_of_range || magnitude > max)
    return negative ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
  return negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude);
}

RadiusIniValues Read_Radius_Ini_Values(const IniText& file, uint16_t session_default, uint16_t idle_default) {
  RadiusIniValues values;
  values.databasePath = iniText(file, "DATA", "PATH_FILENAME");
  values.databaseUser = iniText(file, "DATA", "USER");
  values.databasePassword = iniText(file, "DATA", "PASSWORD");
  values.secret = iniText(file, "RADIUS", "SECRET");
  values.gateways = iniText(file, "RADIUS", "GATEWAY");
  values.controlKey = iniText(file, "RADIUS", "CONTROL_KEY");
  values.bindAddress = iniText(file, "RADIUS", "BIND_ADDRESS");

  if (const std::optional<std::string> written = iniText(file, "INTERNET", "TYPE")) {
    const std::optional<int64_t> number = Ini_Integer(*written);
    if (number && *number >= 0 && *number <= 3) {
      values.mode = static_cast<int32_t>(*number);
    } else {
      values.warnings.push_back(warningStart("INTERNET", "TYPE", *written) +
                                (number ? " is not an Internet mode (0 to 3)" : " is not a number") + ": " +
                                std::to_string(Default_Mode) + " (free Internet) is used and written back");
      values.writeBack = true;
    }
  }
  values.sessionTimeout = iniTimeout(file, "SESSION", "TIMEOUT", session_default, Max_Session_Timeout, values);
  values.idleTimeout = iniTimeout(file, "IDLE_TIMEOUT", "SECONDS", idle_default, Max_Idle_Timeout, values);

  values.authPort = iniPort(file, "AUTH_PORT", Default_Auth_Port, values);
  values.acctPort = iniPort(file, "ACCT_PORT", Default_Acct_Port, values);
  if (const std::optional<std::string> written = iniText(file, "RADIUS", "VERBOSE")) {
    const std::optional<int64_t> number = Ini_Integer(*written);
    if (number)
      values.verbose = *number != 0;
    else
      values.warnings.push_back(warningStart("RADIUS", "VERBOSE", *written) + " is not 0 or 1: ignored, off");
  }
  return values;
}

}  // namespace zento::radius
