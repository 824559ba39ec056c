// What the IPv4 address field lets stand while it is typed, and what it reads as a whole
// address.

#include "components/ipv4_edit_logic.h"

#include <gtest/gtest.h>

namespace zento {
namespace {

TEST(IPv4EditLogic, TypingAndWholeAddresses) {
  const struct {
    const char* text;
    bool typed;       // may stand in the field
    bool whole;       // is an address
    const char* normal;
  } rows[] = {
      {"", true, false, ""},
      {"1", true, false, ""},
      {"192.168.", true, false, ""},
      {"192.168.5.20", true, true, "192.168.5.20"},
      {"010.001.000.007", true, true, "10.1.0.7"},
      {"255.255.255.255", true, true, "255.255.255.255"},
      {"256.1.1.1", false, false, ""},
      {"1..2.3", false, false, ""},
      {"1.2.3.4.", false, false, ""},
      {"1.2.3.4.5", false, false, ""},
      {"1.2.3.1000", false, false, ""},
      {"1.2.3.a", false, false, ""},
      {"1.2.3.-1", false, false, ""},
      {" 1.2.3.4", false, false, ""},
      {"1.2.3.", true, false, ""},
  };
  for (const auto& row : rows) {
    const QString text = QString::fromLatin1(row.text);
    EXPECT_EQ(IPv4_Text_Acceptable(text), row.typed) << row.text;
    EXPECT_EQ(Is_IPv4_Address(text), row.whole) << row.text;
    EXPECT_EQ(Normal_IPv4_Address(text), QString::fromLatin1(row.normal)) << row.text;
  }
}

}  // namespace
}  // namespace zento
