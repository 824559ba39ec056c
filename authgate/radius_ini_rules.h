#pragma once
// The rules of "radius.ini" (authgate's settings file) over its text: which value each
// setting takes, which values are brought inside their range or ignored (each with a
// warning line that names the key, what the file says and what is used instead), and
// whether the mode and the time-outs must be written back.
//
// Qt-free on purpose, like ini_text.h: the fuzz target of the settings file builds this
// file on its own with clang. Texts stay as the file's bytes (Windows-1253); the caller
// decodes them.

#include "authgate/ini_text.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zento::radius {

constexpr uint16_t Max_Session_Timeout = 43200;
constexpr uint16_t Max_Idle_Timeout = 900;
constexpr int32_t Default_Mode = 1;  // free Internet
constexpr uint16_t Default_Auth_Port = 1812;
constexpr uint16_t Default_Acct_Port = 1813;

// A time-out from outside (file, database, control datagram) as it is kept: clamped to
// 0..limit while it still has its full width, then narrowed.
uint16_t Clamp_Timeout(int64_t seconds, uint16_t limit);

// A whole decimal number, optionally signed, blanks around it allowed; one beyond the
// 64-bit range saturates. None for anything else (empty, "12s", "0x10", "1.5").
std::optional<int64_t> Ini_Integer(std::string_view text);

// The values the file gives, before the caller's defaults for the texts it leaves out.
struct RadiusIniValues {
  // Texts: none when the key is missing or empty.
  std::optional<std::string> databasePath;
  std::optional<std::string> databaseUser;
  std::optional<std::string> databasePassword;
  std::optional<std::string> secret;
  std::optional<std::string> gateways;  // the ","-separated list as it stands
  std::optional<std::string> controlKey;
  std::optional<std::string> bindAddress;

  int32_t mode = Default_Mode;
  uint16_t sessionTimeout = 0;
  uint16_t idleTimeout = 0;
  uint16_t authPort = Default_Auth_Port;
  uint16_t acctPort = Default_Acct_Port;
  // [RADIUS] VERBOSE: the service logs every datagram and answer.
  bool verbose = false;

  // A rule changed the mode or a time-out, or one could not be read: the file is to get
  // what is used (TYPE, TIMEOUT and SECONDS with their descriptions).
  bool writeBack = false;
  // One line for every value brought inside its range or ignored.
  std::vector<std::string> warnings;
};

// Applies the rules to the file's text. The time-outs of the file default to the given
// ones (missing keys keep them).
RadiusIniValues Read_Radius_Ini_Values(const IniText& file, uint16_t session_default = 0,
                                       uint16_t idle_default = 0);

}  // namespace zento::radius
