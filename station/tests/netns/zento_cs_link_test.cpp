// The real ZENTO_CS program with its link to the room controllers, inside a network
// namespace of its own: the controller of a room of its database is taken once its
// module answered the MAC query, its fire report is logged, and a stop with the
// controller still connected ends the program cleanly with the event written.
#include "station/tests/netns/zento_cs_room_fixture.h"

#include "testkit/sim_module_udp.h"
#include "testkit/sim_room_controller.h"

#include <QHostAddress>
#include <QThread>

namespace zento {
namespace {

using namespace zento::test;
using testkit::SimModuleOptions;
using testkit::SimModuleUdp;
using testkit::SimRoomController;

constexpr uint64_t Station_Room_Mac = 0x0200000000A7;
const char Station_Room_Address[] = "127.0.0.7";
constexpr quint16 Station_Port = 1200;  // the setting's default
constexpr int Ev_Fire_Alarm = 13;
const QByteArray Fire_Frame = QByteArray::fromHex("AA6500" + QByteArray(40, '0') + "00000100000066BB");

class ZentoCsLinkTest : public ZentoCsRoomFixture {};

TEST_F(ZentoCsLinkTest, AKnownRoomsControllerIsTakenItsFireLoggedAndTheStopIsClean) {
  int aa = 0;
  ASSERT_TRUE(Run(QStringLiteral("insert into ROOMS (ROOM_NAME, XPORT_TYPE, MAC) values (?, 0, ?) returning AA"),
                  {107, static_cast<qint64>(Station_Room_Mac)}, &aa));
  ASSERT_GT(aa, 0);

  const SimModuleOptions options = Room_Module_Options(Station_Room_Address, Station_Room_Mac);
  SimModuleUdp module(options);
  ASSERT_TRUE(Module_Opened(module));

  QProcess* station = start(arguments_);
  ASSERT_TRUE(waitUntilListening(station)) << station->readAllStandardError().toStdString();
  SimRoomController controller(options.address);
  controller.setReconnectInterval(300);
  controller.connectToStation(QHostAddress(QHostAddress::LocalHost), Station_Port);
  // Taken: a connection after the module's reply that the station keeps.
  QByteArray output;
  ASSERT_TRUE(processUntil(
      [&] {
        output += station->readAllStandardError();
        return Controller_Taken(module, controller);
      },
      Start_Timeout_Ms))
      << "the controller was never taken\n"
      << output.toStdString();
  controller.setReconnectInterval(0);

  controller.sendRaw(Fire_Frame);
  EXPECT_TRUE(waitForErrorLine(station, "event 13:", output)) << output.toStdString();

  expectCleanEndBy(station, SIGTERM);
  EXPECT_TRUE(controller.waitForDisconnected(5000)) << "the end left the connection open";
  int rows = -1;
  ASSERT_TRUE(Run(QStringLiteral("select count(*) from NEW_LOG where ROOM_AA = ? and GEGONOS = ?"), {aa, Ev_Fire_Alarm},
                  &rows));
  EXPECT_EQ(rows, 1);
}

}  // namespace
}  // namespace zento
