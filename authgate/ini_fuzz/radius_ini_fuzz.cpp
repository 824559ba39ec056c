// libFuzzer target of the reader of "radius.ini": any bytes as the file's text. The text
// reads back as it came; the values keep their ranges, and every warning is one line
// without control bytes; the service's write-back leaves a file that reads to the same
// values with nothing left to write back; and a value written with the text's own keys
// reads back as written while every other setting stays.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "authgate/ini_text.h"
#include "authgate/radius_ini_rules.h"

using namespace zento::radius;

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

// Every key the service reads, and one it does not.
constexpr std::array<std::pair<std::string_view, std::string_view>, 15> Keys = {{
    {"DATA", "PATH_FILENAME"},   {"DATA", "USER"},          {"DATA", "PASSWORD"},
    {"INTERNET", "TYPE"},        {"INTERNET", "DESCRIPTION"}, {"SESSION", "TIMEOUT"},
    {"SESSION", "DESCRIPTION"},  {"IDLE_TIMEOUT", "SECONDS"}, {"IDLE_TIMEOUT", "DESCRIPTION"},
    {"RADIUS", "SECRET"},        {"RADIUS", "GATEWAY"},     {"RADIUS", "CONTROL_KEY"},
    {"RADIUS", "AUTH_PORT"},     {"RADIUS", "VERBOSE"},     {"OTHER", "KEY"},
}};

std::array<std::optional<std::string>, Keys.size()> valuesOf(const IniText& text) {
  std::array<std::optional<std::string>, Keys.size()> values;
  for (std::size_t i = 0; i < Keys.size(); ++i) values[i] = text.value(Keys[i].first, Keys[i].second);
  return values;
}

void checkValues(const RadiusIniValues& values) {
  check(values.mode >= 0 && values.mode <= 3);
  check(values.sessionTimeout <= Max_Session_Timeout && values.idleTimeout <= Max_Idle_Timeout);
  check(values.authPort >= 1 && values.acctPort >= 1);
  check(values.warnings.size() <= 6);
  for (const std::string& warning : values.warnings)
    for (const char c : warning) check(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F);
  for (const std::optional<std::string>* text :
       {&values.databasePath, &values.databaseUser, &values.secret, &values.controlKey, &values.bindAddress})
    if (*text) check(!(*text)->empty() && Ini_Trimmed(**text) == **text);
}

bool sameValues(const RadiusIniValues& a, const RadiusIniValues& b) {
  return a.databasePath == b.databasePath && a.databaseUser == b.databaseUser &&
         a.databasePassword == b.databasePassword && a.secret == b.secret && a.gateways == b.gateways &&
         a.controlKey == b.controlKey && a.bindAddress == b.bindAddress && a.mode == b.mode &&
         a.sessionTimeout == b.sessionTimeout && a.idleTimeout == b.idleTimeout && a.authPort == b.authPort &&
         a.acctPort == b.acctPort && a.verbose == b.verbose;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  IniText text(bytes);
  check(text.text() == bytes);
  check(IniText(text.text()).text() == bytes);

  const RadiusIniValues values = Read_Radius_Ini_Values(text);
  checkValues(values);

  // The write-back of the service: the mode and the time-outs as used, with descriptions.
  if (values.writeBack) {
    IniText rewritten = text;
    check(rewritten.setValue("INTERNET", "TYPE", std::to_string(values.mode)));
    check(rewritten.setValue("INTERNET", "DESCRIPTION", "\xC4\xF9\xF1\xE5\xDC\xED Internet"));
    check(rewritten.setValue("SESSION", "TIMEOUT", std::to_string(values.sessionTimeout)));
    check(rewritten.setValue("IDLE_TIMEOUT", "SECONDS", std::to_string(values.idleTimeout)));
    const RadiusIniValues again = Read_Radius_Ini_Values(IniText(rewritten.text()));
    check(!again.writeBack);
    check(sameValues(values, again));
  }

  // A value from the input written under one of the keys: that key reads it back, every
  // other key stays, and so does the text read afresh.
  const std::size_t pick = size > 0 ? data[0] % Keys.size() : 0;
  const std::string_view value = bytes.substr(0, std::min<std::size_t>(size, 24));
  const auto before = valuesOf(text);
  IniText changed = text;
  if (changed.setValue(Keys[pick].first, Keys[pick].second, value)) {
    const auto after = valuesOf(changed);
    for (std::size_t i = 0; i < Keys.size(); ++i) {
      if (i == pick)
        check(after[i] == std::string(Ini_Trimmed(value)));
      else
        check(after[i] == before[i]);
    }
    check(valuesOf(IniText(changed.text())) == after);
  } else {
    check(value.find_first_of("\r\n") != std::string_view::npos);
    check(changed.text() == text.text());
  }
  return 0;
}
