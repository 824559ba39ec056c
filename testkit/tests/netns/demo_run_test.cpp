// Runs inside a network namespace of its own (scripts/netns): the demo hotel against a
// stand-in of the station's controller port. Every controller connects from its own
// address, its module answers the broadcast MAC query with the MAC the seeding gave the
// room, Ready comes only after the first steps, and the scenario's reports reach the
// station: the bath alarm raised in the fourth step comes from its room.
#include <gtest/gtest.h>

#include "testkit/demo/demo_run.h"
#include "testkit/sim_frame.h"
#include "testkit/sim_hotel.h"
#include "testkit/sim_wait.h"

#include <QCoreApplication>
#include <QNetworkDatagram>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUdpSocket>

#include <map>
#include <memory>
#include <set>

#include "core/frames/status_bits.h"

namespace zento::testkit::demo {
namespace {

constexpr quint16 Demo_Discovery_Port = 30718;
constexpr int Demo_Test_Step_Ms = 100;

class DemoRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (qEnvironmentVariable("ZENTO_IN_NETNS") != QStringLiteral("1"))
      GTEST_SKIP() << "the modules take the fixed ports and hear broadcasts: runs only inside scripts/netns";
    app_ = std::make_unique<QCoreApplication>(argc_, argv_);
  }
  void TearDown() override { app_.reset(); }

  int argc_ = 1;
  char name_[8] = "demo";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QCoreApplication> app_;
};

TEST_F(DemoRunTest, EveryControllerComesOnlineAndTheScenarioReachesTheStation) {
  // The station's end: the reports of each controller by its address, in order.
  QTcpServer station;
  ASSERT_TRUE(station.listen(QHostAddress::LocalHost, 0));
  std::map<quint32, std::vector<SimPacket>> reports;
  std::map<quint32, std::unique_ptr<SimFrameReader>> readers;
  QObject::connect(&station, &QTcpServer::newConnection, [&] {
    while (QTcpSocket* link = station.nextPendingConnection()) {
      const quint32 from = link->peerAddress().toIPv4Address();
      readers[from] = std::make_unique<SimFrameReader>();
      QObject::connect(link, &QTcpSocket::readyRead, [&, link, from] {
        SimFrameReader& reader = *readers[from];
        reader.append(link->readAll());
        while (const std::optional<SimPacket> packet = reader.next()) reports[from].push_back(*packet);
      });
    }
  });

  TDemo_Run_Options options;
  options.Port = station.serverPort();
  options.Step_Ms = Demo_Test_Step_Ms;
  TDemo_Hotel_Run hotel(options);
  int steps_at_ready = -1;
  hotel.Ready = [&] { steps_at_ready = hotel.Steps_Done(); };
  QString why;
  ASSERT_TRUE(hotel.Start(&why)) << why.toStdString();

  // The station's discovery: one broadcast MAC query, a reply from every module.
  QUdpSocket discovery;
  ASSERT_TRUE(discovery.bind(QHostAddress::AnyIPv4, Demo_Discovery_Port,
                             QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint));
  std::map<quint32, uint64_t> macs;
  QObject::connect(&discovery, &QUdpSocket::readyRead, [&] {
    while (discovery.hasPendingDatagrams()) {
      const QNetworkDatagram reply = discovery.receiveDatagram();
      const QByteArray bytes = reply.data();
      if (bytes.size() < 30) continue;  // our own query
      uint64_t mac = 0;
      for (int i = 0; i < 6; ++i) mac = mac << 8 | static_cast<uint8_t>(bytes[24 + i]);
      macs[reply.senderAddress().toIPv4Address()] = mac;
    }
  });
  discovery.writeDatagram(QByteArray::fromHex("000000F6"), QHostAddress::Broadcast, Demo_Discovery_Port);
  ASSERT_TRUE(simWaitUntil([&] { return static_cast<int>(macs.size()) == Demo_Controllers; }, 10000))
      << macs.size() << " modules answered";
  for (int i = 0; i < Demo_Controllers; ++i)
    EXPECT_EQ(macs[simRoomAddress(i).toIPv4Address()], simRoomMac(i)) << "controller " << i;

  ASSERT_TRUE(simWaitUntil([&] { return steps_at_ready >= 0; }, 30000)) << readers.size() << " controllers connected";
  EXPECT_EQ(static_cast<int>(readers.size()), Demo_Controllers);
  EXPECT_EQ(steps_at_ready, options.Ready_After_Steps);

  // The bath alarm of the first round's fourth step, from the room it names.
  const std::vector<TDemo_Room> rooms = Demo_Hotel_Rooms();
  int bath = -1;
  for (const TDemo_Change& change : Demo_Step(3, rooms).Changes)
    if (change.Field == TDemo_Field::Alarm_Input && change.Value == Z3_BATH) bath = change.Room;
  ASSERT_GE(bath, 0);
  const quint32 bath_address = simRoomAddress(bath).toIPv4Address();
  ASSERT_TRUE(simWaitUntil(
      [&] {
        for (const SimPacket& packet : reports[bath_address])
          if (packet.x == Sim_Status && Status_Bit(packet.z3, Z3_BATH)) return true;
        return false;
      },
      5000));
  // No other room reported a bath alarm.
  for (const auto& [address, packets] : reports) {
    if (address == bath_address) continue;
    for (const SimPacket& packet : packets)
      EXPECT_FALSE(Status_Bit(packet.z3, Z3_BATH)) << QHostAddress(address).toString().toStdString();
  }
  hotel.Stop();
}

}  // namespace
}  // namespace zento::testkit::demo
