/*
 * Checks that the port settings objects are live views of the global Settings: a change there
 * shows through their getters, and Set_Port writes back into it. Captions and hints are picked by
 * a language index, where 0 is English, 1 is Greek, 2 falls back to the English text and an index
 * outside that range gives "Port" with the current number. Both test cases work on the same global
 * Settings, so the fixture resets it after each of them.
 */
#include <gtest/gtest.h>

#include "core/settings.h"
#include "wsserver/zento_port_settings.h"

using namespace zento;

namespace {

class PortSettingsTest : public ::testing::Test {
 protected:
  void TearDown() override { Reset_Settings(); }
};

TEST_F(PortSettingsTest, TheFourPortsDescribeTheSettingsInMemory) {
  Settings.CLI_PORT.Port = 4468;
  EXPECT_EQ(CLI_PORT_Settings().Get_Caption(3), QStringLiteral("Port 4468"));
  EXPECT_EQ(CLI_PORT_Settings().Get_Hint(-1), QStringLiteral("Port 4468"));
  // The four values are port, exclusive address, address reuse and bind address, in that order.
  Settings.CLI_PORT = {4500, false, true, QStringLiteral("10.0.0.7")};
  EXPECT_EQ(CLI_PORT_Settings().Port(), 4500);
  EXPECT_FALSE(CLI_PORT_Settings().ExclusiveAddr());
  EXPECT_TRUE(CLI_PORT_Settings().ReuseAddr());
  EXPECT_EQ(CLI_PORT_Settings().Bind_Address(), QStringLiteral("10.0.0.7"));
  CLI_PORT_Settings().Set_Port(4600);
  EXPECT_EQ(Settings.CLI_PORT.Port, 4600);

  struct Case {
    TZentoPortSettings& port;
    const char* name;
    uint16_t number;
    bool fixed;
    const char* caption_en;
    const char* caption_gr;
  };
  // CLI_PORT stands at 4600 by now, while the table below holds the default numbers, 4468 for that
  // port.
  Reset_Settings();
  for (const Case& c : {Case{TCP_PORT_Settings(), "TCP_PORT", 1200, false,
                             "TCP port to communicate with devices (1025-65535):",
                             "Θύρα επικοινωνίας TCP/IP με συσκευές (1025-65535):"},
                        Case{GPI_PORT_Settings(), "GPI_PORT", 30704, true, "modules IO:", "IO συσκευών:"},
                        Case{UDP_PORT_Settings(), "UDP_PORT", 30718, true, "Modules discovery:", "Εντοπισμός συσκευών:"},
                        Case{CLI_PORT_Settings(), "CLI_PORT", 4468, false, "With terminals (Zento Clients):",
                             "Με τερματικά (Zento Clients):"}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.port.Name(), QLatin1String(c.name));
    EXPECT_EQ(c.port.Port(), c.number);
    EXPECT_EQ(c.port.Fixed(), c.fixed);
    EXPECT_EQ(c.port.Bind_Address(), c.fixed ? QString() : QStringLiteral("0.0.0.0"));
    EXPECT_EQ(c.port.Get_Caption(0), QString::fromUtf8(c.caption_en));
    EXPECT_EQ(c.port.Get_Caption(1), QString::fromUtf8(c.caption_gr));
    // A German interface shows the English texts.
    EXPECT_EQ(c.port.Get_Caption(2), c.port.Get_Caption(0));
    EXPECT_EQ(c.port.Get_Hint(2), c.port.Get_Hint(0));
    if (c.fixed) EXPECT_EQ(c.port.Get_Hint(0), QStringLiteral("Port cannot change"));
    else EXPECT_EQ(c.port.Get_Hint(0).split(u'\r').size(), 12);
  }
}

TEST_F(PortSettingsTest, TheWarningsNameWhoMustBeToldOfAChange) {
  const QStringList tcp_en = TCP_PORT_Settings().Get_Hint(0).split(u'\r');
  const QStringList cli_en = CLI_PORT_Settings().Get_Hint(0).split(u'\r');
  const QStringList tcp_gr = TCP_PORT_Settings().Get_Hint(1).split(u'\r');
  const QStringList cli_gr = CLI_PORT_Settings().Get_Hint(1).split(u'\r');
  EXPECT_EQ(tcp_en[1], QString(43, u'-'));
  EXPECT_EQ(tcp_en[7], QString(56, u'-'));
  EXPECT_EQ(tcp_en[3], QStringLiteral("you have to inform all the"));
  EXPECT_EQ(cli_en[3], QStringLiteral("you have to change it to all"));
  EXPECT_EQ(cli_en[4], QStringLiteral("Zento Clients on the network,"));
  EXPECT_EQ(cli_gr[4], QStringLiteral("όλα τα τερματικά που έχετε στήσει"));
  // Every other line is the same in both.
  for (int i : {0, 1, 2, 5, 6, 7, 8, 9, 10, 11}) {
    EXPECT_EQ(tcp_en[i], cli_en[i]) << i;
    EXPECT_EQ(tcp_gr[i], cli_gr[i]) << i;
  }
  EXPECT_EQ(tcp_gr[3], cli_gr[3]);
  EXPECT_EQ(tcp_gr[11], QStringLiteral("στην θύρα αυτή και υπάρχει σύγκρουση !"));
  // Captions of a language out of range are ignored.
  TZentoPortSettings scratch(QStringLiteral("X"), Settings.TCP_PORT);
  scratch.Set_Caption(5, QStringLiteral("lost"));
  // Index 5 is no language, so the text is built from the number in TCP_PORT, 1200 by default.
  // Index 0 is a valid language whose caption was not set, and that gives an empty string, not the
  // number.
  EXPECT_EQ(scratch.Get_Caption(5), QStringLiteral("Port 1200"));
  EXPECT_EQ(scratch.Get_Caption(0), QString());
}

}  // namespace
