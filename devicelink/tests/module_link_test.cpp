// The module link without its sockets: the local-address rule, the datagrams it builds,
// and the discovery handler fed directly (the link's sockets stay closed; what needs
// them open runs in tests/netns).
#include <gtest/gtest.h>

#include "devicelink/network/module_link.h"
#include "devicelink/tests/station_fixture.h"
#include "devicelink/network/xport_setup_records.h"

namespace zento::station_test {
namespace {

// These tests check which local address the module link binds to, the exact bytes it sends, and
// how its handlers react while both sockets stay closed. The link under test reports through two
// channels: messages posted to a recorder, which are checked after the event queue has run, and
// lines in the fake debug log, which appear only with the debug flags set. The address rule
// depends on the global address list and settings, so tests set these before calling the link.
TEST(ModuleLocalAddressTest, PcIpIsUsedOnlyOnAStationWithSeveralAddresses) {
  struct Case {
    QStringList local;
    QString pc_ip;
    QString wanted;
    bool usable;
  };
  // The configured address is used only if the station has more than one address and it is one of
  // them, but not loopback. In every other case the wildcard address is wanted. Usable is a
  // separate question: it is false only when the list is empty or holds nothing but loopback, so a
  // station with a single real address is usable and still binds to the wildcard.
  const Case cases[] = {
      {{}, QStringLiteral("10.0.0.2"), QStringLiteral("0.0.0.0"), false},
      {{QStringLiteral("127.0.0.1")}, QStringLiteral("10.0.0.2"), QStringLiteral("0.0.0.0"), false},
      {{QStringLiteral("10.0.0.2")}, QStringLiteral("10.0.0.2"), QStringLiteral("0.0.0.0"), true},
      {{QStringLiteral("127.0.0.1"), QStringLiteral("10.0.0.2")}, QStringLiteral("10.0.0.2"),
       QStringLiteral("10.0.0.2"), true},
      {{QStringLiteral("127.0.0.1"), QStringLiteral("10.0.0.2")}, QString(), QStringLiteral("0.0.0.0"), true},
      {{QStringLiteral("127.0.0.1"), QStringLiteral("10.0.0.2")}, QStringLiteral("127.0.0.1"),
       QStringLiteral("0.0.0.0"), true},
      {{QStringLiteral("127.0.0.1"), QStringLiteral("10.0.0.2")}, QStringLiteral("255.255.255.255"),
       QStringLiteral("0.0.0.0"), true},
  };
  // Settings is global, so the old value is put back after the loop to keep this test from
  // changing later ones.
  const QString saved_pc_ip = Settings.PC_IP;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.local.join(',').toStdString() + " / " + c.pc_ip.toStdString());
    Local_IP_List = c.local;
    Settings.PC_IP = c.pc_ip;
    EXPECT_EQ(Wanted_Module_Local_Address(), c.wanted);
    EXPECT_EQ(Has_Usable_Local_Address(), c.usable);
  }
  Settings.PC_IP = saved_pc_ip;
  Local_IP_List.clear();
}

TEST(ModuleDatagramTest, QueriesAndThePinSetupOfARoomModule) {
  EXPECT_EQ(Mac_Query_Datagram(), QByteArray::fromHex("000000F6"));
  EXPECT_EQ(Pin_Setup_Ask_Datagram(), QByteArray::fromHex("000000E7"));
  const QByteArray write = Pin_Setup_Write_Datagram();
  // The 130 bytes are a 4-byte header and a record of 126 bytes, which is why the record is loaded
  // from offset 4.
  ASSERT_EQ(write.size(), 130);
  EXPECT_EQ(write.left(4), QByteArray::fromHex("000000C7"));
  TXport_Setup_record_7 record;
  ASSERT_TRUE(record.Load(write.mid(4)));
  EXPECT_TRUE(record.Is_Room_Pin_Setup());
  for (int pin = 1; pin <= 3; ++pin) EXPECT_TRUE(record.Get_Pin_Flag(pin)) << pin;
  // Nothing else is set in the record.
  int other = 0;
  // The skipped indexes are the ones the setup may fill. Any other byte that is not zero would
  // change a setting of the module that this write has no business with.
  for (int i = 0; i < TXport_Setup_record_7::Size; ++i)
    if (i > 2 && i != 8 && i != 10 && i != 12 && i != 125 && record.Get_Byte(i) != 0) ++other;
  EXPECT_EQ(other, 0);
}

// A discovery reply as a module sends it.
QByteArray Discovery_Reply(uint8_t byte0, uint64_t mac) {
  QByteArray bytes(30, '\0');
  bytes[0] = static_cast<char>(byte0);
  bytes[3] = static_cast<char>(0xF7);
  bytes[6] = 0x0A;
  bytes[7] = 0x06;
  // The address is written with its highest byte first: for 0x0200000000A1, i = 0 shifts by 40 and
  // gives 02, and i = 5 shifts by 0 and gives A1.
  for (int i = 0; i < 6; ++i) bytes[24 + i] = static_cast<char>((mac >> (8 * (5 - i))) & 0xFF);
  return bytes;
}

class ModuleLinkTest : public StationFixture {
 protected:
  void SetUp() override {
    StationFixture::SetUp();
    target_ = std::make_unique<testkit::MessageRecorder>();
    link_ = std::make_unique<TModule_Link>(&window_);
    // Messages go to the recorder, so a test can count them and read their parameters.
    link_->Set_Message_Target(target_->handle());
    windows_.flags.show_data = true;
    windows_.flags.w_udp = true;
  }
  void TearDown() override {
    // The link goes before the recorder it posts to, and both go before the base fixture that owns
    // the window passed to the link.
    link_.reset();
    target_.reset();
    StationFixture::TearDown();
  }
  std::unique_ptr<testkit::MessageRecorder> target_;
  std::unique_ptr<TModule_Link> link_;
};

TEST_F(ModuleLinkTest, OnlyAReplyToAQueryOfOursConfirmsAModule) {
  // No query went out (the socket is closed): the reply is dropped, whatever its kind.
  TRoom* room = Add_Room(1, QStringLiteral("127.0.0.5"), 0x0200000000A1);
  // The same bytes are sent three times with only byte 0 changed. The value 0 gets as far as the
  // check for an open query, while 17 and 18 end as unhandled, hence the counts of 1 and 2 below.
  for (uint8_t byte0 : {uint8_t{0}, uint8_t{17}, uint8_t{18}}) {
    SCOPED_TRACE(int(byte0));
    link_->UDP_Datagram(Discovery_Reply(byte0, 0x0200000000A1), room->IP(), 30718);
    EXPECT_FALSE(room->CONNECT_ALLOWED);
    EXPECT_TRUE(room->MODULE_FIRMWARE.isEmpty());
  }
  EXPECT_EQ(Debug_Lines_With(QStringLiteral("no MAC query open")), 1);
  // Byte 0 of 17 or 18 makes the datagram no discovery reply at all.
  EXPECT_EQ(Debug_Lines_With(QStringLiteral("W_UDP from 127.0.0.5:30718 Unhandled bytes = 30")), 2);
  // A dropped reply must not list the module as a new device either.
  EXPECT_TRUE(New_Devices_List.IsEmpty());
}

TEST_F(ModuleLinkTest, DatagramsOfNoKnownKindAreLoggedInFull) {
  link_->UDP_Datagram(QByteArray::fromHex("0102"), 0x7F000005, 30718);
  EXPECT_EQ(Debug_Lines_With(QStringLiteral("  W_UDP from 127.0.0.5:30718 Unhandled bytes = 2")), 1);
  EXPECT_EQ(Debug_Lines_With(QStringLiteral("  [ 01 02 ]")), 1);
  EXPECT_EQ(Debug_Lines_With(QStringLiteral("W_UDP DataAvailable ends")), 1);

  // Without the debug boxes nothing is logged.
  windows_.debug_log.clear();
  windows_.flags.w_udp = false;
  link_->UDP_Datagram(QByteArray::fromHex("0102"), 0x7F000005, 30718);
  EXPECT_TRUE(windows_.debug_log.lines().isEmpty());
}

TEST_F(ModuleLinkTest, NothingOpensOrIsAskedDuringTheNetworkSetup) {
  windows_.flags.network_setup = true;
  link_->Open_UDP();
  link_->Open_GPIO();
  EXPECT_EQ(link_->UDP_State(), TSocket_State::Closed);
  EXPECT_EQ(link_->GPIO_State(), TSocket_State::Closed);
  link_->Ask_For_MAC_Address(0);
  // One refusal for each of the three calls above.
  EXPECT_EQ(Debug_Lines_With(QStringLiteral("δε θα γίνει επειδή βρίσκομαι σε φάση XPORT_SETUP")), 3);
  // Posted messages arrive only when the queue runs; without this the empty check would prove
  // nothing.
  QCoreApplication::processEvents();
  EXPECT_TRUE(target_->received().isEmpty());
}

TEST_F(ModuleLinkTest, TheMacQueryIsQueuedOnceUntilItIsHandled) {
  EXPECT_TRUE(link_->Post_Ask_For_MAC_Address(0x7F000009));
  EXPECT_FALSE(link_->Post_Ask_For_MAC_Address(0x7F000009));
  // The refusal does not depend on the address: while one query waits, a query for another module
  // is turned away too, and the message keeps the first address.
  EXPECT_FALSE(link_->Post_Ask_For_MAC_Address(0x7F00000A));
  QCoreApplication::processEvents();
  ASSERT_EQ(target_->count(1593), 1);
  EXPECT_EQ(target_->of(1593)[0].wParam, 0x7F000009u);
  // Handled (here with the socket closed: nothing is sent), the next one may be queued.
  link_->Ask_For_MAC_Address(0x7F000009);
  EXPECT_EQ(Debug_Lines_With(QStringLiteral("το W_UDP είναι κλειστό")), 1);
  EXPECT_TRUE(link_->Post_Ask_For_MAC_Address(0x7F00000A));
}

TEST_F(ModuleLinkTest, ANewLocalAddressMovesBothSocketsAndReopensTheOutputSocket) {
  Local_IP_List = {QStringLiteral("127.0.0.1"), QStringLiteral("10.0.0.2")};
  Settings.PC_IP = QStringLiteral("10.0.0.2");
  // This call moves the output socket too, and the reopening is requested by a posted message. The
  // two repeated calls find the address unchanged and post nothing, so the count stays at 1.
  link_->Set_UDP_Local_Addr();
  EXPECT_EQ(link_->UDP_Local_Address(), QStringLiteral("10.0.0.2"));
  EXPECT_EQ(link_->GPIO_Local_Address(), QStringLiteral("10.0.0.2"));
  link_->Set_UDP_Local_Addr();  // already there: nothing
  link_->Set_GPIO_Local_Addr();
  QCoreApplication::processEvents();
  EXPECT_EQ(target_->count(1599), 1);

  // This address is not in the local list, so the wildcard is wanted again.
  Settings.PC_IP = QStringLiteral("255.255.255.255");
  // Called alone, it moves only the output socket; the other one keeps its address.
  link_->Set_GPIO_Local_Addr();
  EXPECT_EQ(link_->GPIO_Local_Address(), QStringLiteral("0.0.0.0"));
  EXPECT_EQ(link_->UDP_Local_Address(), QStringLiteral("10.0.0.2"));
  QCoreApplication::processEvents();
  // The recorder counts from the start of the test, so 2 means one new request.
  EXPECT_EQ(target_->count(1599), 2);
}

}  // namespace
}  // namespace zento::station_test
