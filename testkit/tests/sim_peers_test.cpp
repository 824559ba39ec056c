// The simulated peers themselves: their bytes on the wire, and that what a test asks of
// them (split writes, own addresses, answers) really happens on a socket.
#include <gtest/gtest.h>

#include "testkit/sim_hotel.h"
#include "testkit/sim_module_udp.h"
#include "testkit/sim_room_controller.h"
#include "testkit/sim_wait.h"

#include <QCoreApplication>
#include <QNetworkDatagram>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUdpSocket>

#include <memory>
#include <set>

namespace zento::testkit {
namespace {

// Hex text to bytes; blanks are skipped.
QByteArray hex(const char* text) { return QByteArray::fromHex(text); }

class SimPeersTest : public ::testing::Test {
 protected:
  void SetUp() override { app_ = std::make_unique<QCoreApplication>(argc_, argv_); }
  void TearDown() override { app_.reset(); }

  int argc_ = 1;
  char name_[10] = "sim_peers";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QCoreApplication> app_;
};

// The station's end of the TCP link: accepts on 127.0.0.1 and keeps every read apart.
class StationEnd {
 public:
  StationEnd() {
    server.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&server, &QTcpServer::newConnection, [this] {
      while (QTcpSocket* s = server.nextPendingConnection()) {
        peers.append(s->peerAddress());
        link = s;
        QObject::connect(s, &QTcpSocket::readyRead, [this, s] {
          reads.append(s->readAll());
          bytes += reads.last();
        });
      }
    });
  }
  quint16 port() const { return server.serverPort(); }
  bool waitForBytes(int n, int ms = 5000) {
    return simWaitUntil([&] { return bytes.size() >= n; }, ms);
  }

  QTcpServer server;
  QTcpSocket* link = nullptr;  // the last accepted connection
  QList<QHostAddress> peers;
  QList<QByteArray> reads;
  QByteArray bytes;
};

TEST_F(SimPeersTest, FramesOnTheWire) {
  // The fire alarm status: Z3 bit 0, the sum 0x65 + 0x01.
  SimPacket fire = SimPacket::status();
  fire.z3 = 0x01;
  const QByteArray fire_frame = hex("AA6500") + QByteArray(20, '\0') + hex("00 00 01 00 00 00 66 BB");
  EXPECT_EQ(simFrame(fire).toHex(' '), fire_frame.toHex(' '));
  EXPECT_EQ(simParseFrame(fire_frame), fire);

  SimPacket all_ff;
  all_ff.x = all_ff.y = all_ff.z1 = all_ff.z2 = all_ff.z3 = all_ff.z4 = all_ff.t1 = all_ff.t2 = 0xFF;
  all_ff.d.fill(0xFF);
  EXPECT_EQ(static_cast<uint8_t>(simFrame(all_ff)[29]), 0xE4);  // 28 x 255 mod 256

  // Temperature and version go to T1 T2 high byte first.
  SimPacket t = SimPacket::status();
  t.setTemperatureRaw(0x0196);
  EXPECT_EQ(t.t1, 0x01);
  EXPECT_EQ(t.t2, 0x96);
  t.setVersion(1, 2, 3);
  EXPECT_EQ(t.t1, 0xF1);
  EXPECT_EQ(t.t2, 0x23);

  EXPECT_FALSE(simParseFrame(simFrameWithBadChecksum(fire)));
  EXPECT_FALSE(simParseFrame(simFrameWithBadEnd(fire)));
  EXPECT_FALSE(simParseFrame(fire_frame.left(30)));
}

TEST_F(SimPeersTest, ReaderResynchronisesByOneByte) {
  SimPacket first = SimPacket::command(Sim_Write_Key, 2);
  first.d[0] = 0xB1;
  const SimPacket second = SimPacket::command(Sim_Dirty, 0x81);
  SimFrameReader reader;
  // Garbage, a frame with a wrong sum, a good frame, a stray start byte, half a frame.
  reader.append(hex("0102") + simFrameWithBadChecksum(second) + simFrame(first) + hex("AA") +
                simFrame(second).left(10));
  EXPECT_EQ(reader.next(), first);
  EXPECT_FALSE(reader.next());
  reader.append(simFrame(second).mid(10));
  // The stray 0xAA cannot start a frame: it is dropped and the frame behind it found.
  EXPECT_EQ(reader.next(), second);
  EXPECT_FALSE(reader.next());
  EXPECT_EQ(reader.droppedBytes(), 2 + 31 + 1);
  EXPECT_EQ(reader.pendingBytes(), 0);
}

TEST_F(SimPeersTest, ControllerConnectsFromItsOwnAddressAndSplitsAWrite) {
  StationEnd station;
  SimRoomController room(QHostAddress(QStringLiteral("127.0.0.7")));
  room.connectToStation(QHostAddress::LocalHost, station.port());
  ASSERT_TRUE(room.waitForConnected(5000)) << room.lastError().toStdString();
  ASSERT_TRUE(simWaitUntil([&] { return station.link != nullptr; }, 5000));
  EXPECT_EQ(station.peers.value(0), QHostAddress(QStringLiteral("127.0.0.7")));

  const QByteArray frame = simFrame(SimPacket::status());
  room.sendSplit(frame, 12, 150);
  ASSERT_TRUE(station.waitForBytes(31));
  ASSERT_EQ(station.reads.size(), 2);
  EXPECT_EQ(station.reads[0], frame.left(12));
  EXPECT_EQ(station.reads[1], frame.mid(12));
}

TEST_F(SimPeersTest, ControllerAnswersByItsScript) {
  StationEnd station;
  SimRoomController room(QHostAddress(QStringLiteral("127.0.0.8")));
  room.status().z3 = 0x08;
  room.status().setTemperatureRaw(150);
  room.connectToStation(QHostAddress::LocalHost, station.port());
  ASSERT_TRUE(simWaitUntil([&] { return station.link != nullptr && room.isConnected(); }, 5000));

  // A key write is echoed with its position and key bytes, and the room's own Z and T.
  SimPacket key = SimPacket::command(Sim_Write_Key, 6);
  for (int i = 0; i < 20; ++i) key.d[static_cast<size_t>(i)] = static_cast<uint8_t>(0xB0 + i);
  station.link->write(simFrame(key) + simFrame(SimPacket::command(Sim_Open_Door, 0)) +
                      simFrame(SimPacket::command(Sim_Dirty, 0x81)));
  ASSERT_TRUE(room.waitForFrames(3, 5000));
  ASSERT_TRUE(station.waitForBytes(2 * 31));
  SimPacket echoed = key;
  echoed.z3 = 0x08;
  echoed.setTemperatureRaw(150);
  EXPECT_EQ(simParseFrame(station.bytes.left(31)), echoed);
  // The open door has no answer; the dirty command is answered with its parameter.
  const std::optional<SimPacket> dirty = simParseFrame(station.bytes.mid(31, 31));
  ASSERT_TRUE(dirty);
  EXPECT_EQ(dirty->x, Sim_Dirty);
  EXPECT_EQ(dirty->y, 0x81);
  EXPECT_EQ(room.receivedCount(Sim_Open_Door), 1);
  EXPECT_EQ(room.lastReceived(Sim_Write_Key), key);

  // A function of the test's own answers; silence holds every answer back.
  room.setAnswerFunction(Sim_Open_Door, [](const SimPacket&) {
    return std::optional<SimPacket>(SimPacket::command(Sim_Open_Door, 9));
  });
  room.setSilent(true);
  station.link->write(simFrame(SimPacket::command(Sim_Open_Door, 0)));
  ASSERT_TRUE(room.waitForCommand(Sim_Open_Door, 5000, 2));
  room.setSilent(false);
  station.link->write(simFrame(SimPacket::command(Sim_Open_Door, 0)));
  ASSERT_TRUE(station.waitForBytes(3 * 31));
  EXPECT_EQ(station.bytes.size(), 3 * 31);
  EXPECT_EQ(simParseFrame(station.bytes.mid(62)), SimPacket::command(Sim_Open_Door, 9));
}

TEST_F(SimPeersTest, ControllerReconnectsAfterTheStationClosed) {
  StationEnd station;
  SimRoomController room(QHostAddress(QStringLiteral("127.0.0.9")));
  room.setReconnectInterval(50);
  room.connectToStation(QHostAddress::LocalHost, station.port());
  ASSERT_TRUE(simWaitUntil([&] { return station.link != nullptr; }, 5000));
  station.link->close();
  ASSERT_TRUE(simWaitUntil([&] { return station.peers.size() == 2 && room.isConnected(); }, 5000));
  EXPECT_EQ(room.connectCount(), 2);
  EXPECT_EQ(room.disconnectCount(), 1);

  room.disconnectFromStation();
  ASSERT_TRUE(room.waitForDisconnected(5000));
  EXPECT_FALSE(simWaitUntil([&] { return station.peers.size() > 2; }, 200));
}

TEST_F(SimPeersTest, HotelRoomsComeFromDistinctAddresses) {
  StationEnd station;
  SimHotelOptions options;
  options.rooms = 60;
  options.threads = 3;
  options.port = station.port();
  options.status_interval_ms = 100;
  options.first_index = 250;  // crosses from 127.0.1.x to 127.0.2.x
  SimHotel hotel(options);
  QString error;
  ASSERT_TRUE(hotel.start(&error)) << error.toStdString();
  ASSERT_TRUE(hotel.waitForConnected(60, 10000));
  ASSERT_TRUE(simWaitUntil([&] { return station.peers.size() == 60; }, 5000));

  std::set<quint32> seen;
  for (const QHostAddress& a : station.peers) seen.insert(a.toIPv4Address());
  std::set<quint32> expected;
  for (int i = 0; i < hotel.rooms(); ++i) expected.insert(hotel.address(i).toIPv4Address());
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(hotel.address(0), QHostAddress(QStringLiteral("127.0.1.251")));
  EXPECT_EQ(hotel.address(59), QHostAddress(QStringLiteral("127.0.2.56")));
  EXPECT_EQ(hotel.mac(0), 0x0200000000FBULL);

  // Every room reports; the counts agree with what the station read.
  ASSERT_TRUE(hotel.waitForFramesSent(120, 10000));
  ASSERT_TRUE(station.waitForBytes(120 * 31));
  hotel.stop();
  EXPECT_TRUE(simWaitUntil([&] { return station.bytes.size() >= hotel.framesSent() * 31; }, 5000));
  EXPECT_EQ(station.bytes.size(), hotel.framesSent() * 31);
  EXPECT_EQ(hotel.connected(), 0);
}

TEST_F(SimPeersTest, ModuleSharesThePortsWithTheStationAndAnswers) {
  // The station's socket on every address first, then the module on its own address and
  // the same port: unicast to the module's address reaches the module alone.
  QUdpSocket station;
  const auto shared = QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint;
  ASSERT_TRUE(station.bind(QHostAddress::AnyIPv4, 0, shared));
  SimModuleOptions options;
  options.address = QHostAddress(QStringLiteral("127.0.0.10"));
  options.mac = 0x0A1B2C3D4E5FULL;
  options.discovery_port = station.localPort();
  options.gpio_port = 0;
  SimModuleUdp module(options);
  QString error;
  ASSERT_TRUE(module.open(&error)) << error.toStdString();

  QList<QNetworkDatagram> replies;
  QObject::connect(&station, &QUdpSocket::readyRead, [&] {
    while (station.hasPendingDatagrams()) replies.append(station.receiveDatagram());
  });
  const auto ask = [&](const QByteArray& bytes, quint16 port) {
    const qsizetype before = replies.size();
    station.writeDatagram(bytes, options.address, port);
    if (!simWaitUntil([&] { return replies.size() > before; }, 5000)) return QByteArray();
    EXPECT_EQ(replies.last().senderAddress(), options.address);
    return replies.last().data();
  };

  // A plain module: bytes 0..2 zero, F7, firmware in 6 and 7, the MAC in 24..29.
  const QByteArray discovery = ask(hex("000000F6"), module.discoveryPort());
  EXPECT_EQ(discovery.toHex(' '),
            (hex("000000F70000 0A06") + QByteArray(16, '\0') + hex("0A1B2C3D4E5F")).toHex(' '));
  EXPECT_EQ(module.receivedCount(SimModuleQuery::Mac_Query), 1);

  const QByteArray pins = ask(hex("000000E7"), module.discoveryPort());
  ASSERT_EQ(pins.size(), 130);
  EXPECT_EQ(pins.left(4), hex("000000D7"));
  EXPECT_EQ(pins.mid(4), SimModuleUdp::requiredPinRecord());

  const QByteArray new_record = QByteArray(125, '\x11') + hex("01");
  EXPECT_EQ(ask(hex("000000C7") + new_record, module.discoveryPort()), hex("000000B7"));
  EXPECT_EQ(module.pinRecord(), new_record);
  EXPECT_EQ(module.restarts(), 1);

  // Outputs: only the masked ones change, and a plain module has three.
  EXPECT_EQ(ask(hex("1B070000000500 0000"), module.gpioPort()), hex("1B05000000"));
  EXPECT_EQ(ask(hex("1B FF 01 0000 FA 01 0000"), module.gpioPort()), hex("1B02000000"));
  module.setIoAnswer(SimIoAnswer::Refuse);
  EXPECT_EQ(ask(hex("1B010000000000 0000"), module.gpioPort()), hex("FF"));

  // Silence per kind of query.
  module.setSilent(SimModuleQuery::Mac_Query, true);
  const qsizetype answered = replies.size();
  station.writeDatagram(hex("000000F6"), options.address, module.discoveryPort());
  ASSERT_TRUE(module.waitForQueries(SimModuleQuery::Mac_Query, 2, 5000));
  EXPECT_FALSE(simWaitUntil([&] { return replies.size() > answered; }, 200));
}

TEST_F(SimPeersTest, ModuleOfAKnownTypeHasNineOutputs) {
  QUdpSocket station;
  ASSERT_TRUE(station.bind(QHostAddress::LocalHost, 0));
  SimModuleOptions options;
  options.address = QHostAddress(QStringLiteral("127.0.0.11"));
  options.module_type = 2;
  options.discovery_port = 0;
  options.gpio_port = 0;
  SimModuleUdp module(options);
  ASSERT_TRUE(module.open());
  EXPECT_EQ(module.discoveryReply().left(4), hex("020000F7"));

  station.writeDatagram(hex("1BFF0100 00FF010000"), options.address, module.gpioPort());
  ASSERT_TRUE(simWaitUntil([&] { return station.hasPendingDatagrams(); }, 5000));
  EXPECT_EQ(station.receiveDatagram().data(), hex("1BFF010000"));
  EXPECT_EQ(module.outputStates(), 0x1FF);
}

}  // namespace
}  // namespace zento::testkit
