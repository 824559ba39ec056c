// The check for a network card encoder online, over the device states its caller gives.

#include <gtest/gtest.h>

#include <QList>

#include "core/device_kinds.h"
#include "devicelink/encoder/tcp_quarlen.h"

namespace zento {
namespace {

// Each row pairs a device list with the expected result, so a new case needs only a new row; a
// match needs both the encoder kind and a connection.
TEST(TcpQuarlen, FirstConnectedNetworkEncoderInListOrder) {
  const TEncoder_Device_State encoder_on{XPORT_QUARLEN, true};
  const TEncoder_Device_State encoder_off{XPORT_QUARLEN, false};
  const TEncoder_Device_State automation_on{XPORT_AUTOMATION, true};
  struct Case {
    const char* what;
    QList<TEncoder_Device_State> devices;
    bool found;
    int index;
  };
  // In the fourth row, position 0 fails on kind and position 1 on connection, which leaves 2, an
  // index into the whole list rather than a count among encoders.
  const Case cases[] = {
      {"no devices", {}, false, -1},
      {"only an encoder without a connection", {encoder_off}, false, -1},
      {"a connected device of another kind", {automation_on, encoder_off}, false, -1},
      {"the connected encoder after others", {automation_on, encoder_off, encoder_on}, true, 2},
      {"the first of two connected encoders", {encoder_on, automation_on, encoder_on}, true, 0},
  };
  for (const Case& c : cases) {
    // Reset for each row, so an index found in one case cannot carry over into the next; a row
    // without a match must end at -1.
    int index = -1;
    // EXPECT rather than ASSERT lets the remaining rows run after a mismatch, and the row's text
    // names the one that failed.
    EXPECT_EQ(Find_Online_Tcp_Quarlen(c.devices, index), c.found) << c.what;
    EXPECT_EQ(index, c.index) << c.what;
  }
}

}  // namespace
}  // namespace zento
