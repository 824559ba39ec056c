// Runs inside a network namespace of its own (scripts/netns): the MAC query broadcast
// on the fixed discovery port reaches simulated modules bound to addresses of their own,
// and their replies come back to the asking socket, as the station's discovery needs.
#include <gtest/gtest.h>

#include "platform/local_addresses.h"
#include "testkit/sim_module_udp.h"
#include "testkit/sim_wait.h"

#include <QCoreApplication>
#include <QNetworkDatagram>
#include <QUdpSocket>

#include <map>
#include <memory>

namespace zento::testkit {
namespace {

constexpr quint16 Discovery_Port = 30718;

class SimModuleBroadcastTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (qEnvironmentVariable("ZENTO_IN_NETNS") != QStringLiteral("1"))
      GTEST_SKIP() << "sends broadcasts on the fixed ports: runs only inside scripts/netns";
    app_ = std::make_unique<QCoreApplication>(argc_, argv_);
  }
  void TearDown() override { app_.reset(); }

  int argc_ = 1;
  char name_[8] = "netns";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QCoreApplication> app_;
};

TEST_F(SimModuleBroadcastTest, NamespaceHasAnAddressBesidesLoopback) {
  // The station asks for MAC addresses only when it has an address other than 127.0.0.1.
  QList<Tip_and_subnet> list;
  Fill_IP_List(list, /*with_loopback=*/true);
  bool other = false;
  for (const Tip_and_subnet& entry : list) other = other || entry.address != 0x7F000001;
  EXPECT_TRUE(other);
  Free_IP_List_Items(true);
}

TEST_F(SimModuleBroadcastTest, BroadcastMacQueryReachesEveryModuleAndTheRepliesComeBack) {
  // The asking socket as the station opens it: every address, the fixed port, shared.
  QUdpSocket station;
  const auto shared = QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint;
  ASSERT_TRUE(station.bind(QHostAddress::AnyIPv4, Discovery_Port, shared)) << station.errorString().toStdString();

  // One module on a loopback address of its own, one on the namespace's veth address.
  std::map<quint32, uint64_t> mac_of;
  std::vector<std::unique_ptr<SimModuleUdp>> modules;
  for (const auto& [address, mac] : {std::pair{"127.0.0.20", 0x020000000014ULL}, {"10.99.0.5", 0x020000000005ULL}}) {
    SimModuleOptions options;
    options.address = QHostAddress(QString::fromLatin1(address));
    options.mac = mac;
    options.gpio_port = 0;
    options.hear_broadcast = true;
    modules.push_back(std::make_unique<SimModuleUdp>(options));
    QString error;
    ASSERT_TRUE(modules.back()->open(&error)) << address << ": " << error.toStdString();
    mac_of[options.address.toIPv4Address()] = mac;
  }

  std::map<quint32, QByteArray> replies;
  QObject::connect(&station, &QUdpSocket::readyRead, [&] {
    while (station.hasPendingDatagrams()) {
      const QNetworkDatagram d = station.receiveDatagram();
      // The station hears its own broadcast too; only discovery replies count here.
      if (d.data().size() >= 30 && static_cast<uint8_t>(d.data()[3]) == 0xF7)
        replies[d.senderAddress().toIPv4Address()] = d.data();
    }
  });
  ASSERT_EQ(station.writeDatagram(QByteArray::fromHex("000000F6"), QHostAddress::Broadcast, Discovery_Port), 4)
      << station.errorString().toStdString();
  ASSERT_TRUE(simWaitUntil([&] { return replies.size() == modules.size(); }, 5000));

  for (const auto& module : modules) {
    ASSERT_EQ(module->received().size(), 1);
    EXPECT_TRUE(module->received()[0].broadcast);
    EXPECT_EQ(module->received()[0].kind, SimModuleQuery::Mac_Query);
  }
  for (const auto& [address, reply] : replies) {
    uint64_t mac = 0;
    for (int i = 24; i < 30; ++i) mac = (mac << 8) | static_cast<uint8_t>(reply[i]);
    EXPECT_EQ(mac, mac_of[address]) << QHostAddress(address).toString().toStdString();
  }

  // Unicast to a module's address still reaches that module alone.
  station.writeDatagram(QByteArray::fromHex("000000F6"), QHostAddress(QStringLiteral("10.99.0.5")), Discovery_Port);
  ASSERT_TRUE(modules[1]->waitForQueries(SimModuleQuery::Mac_Query, 2, 5000));
  EXPECT_FALSE(modules[1]->received()[1].broadcast);
  EXPECT_EQ(modules[0]->received().size(), 1);
}

}  // namespace
}  // namespace zento::testkit
