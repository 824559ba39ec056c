// The real ZENTO_CS program with its PMS link, its workstation port and a room's
// controller, inside a network namespace of its own: a guest the simulated PMS checks into
// a room that is clean but not inspected waits as an arrival customer of his day's group,
// and the workstation hears of both; once the room is inspected he moves in and his
// prepared key goes to the room's controller.
#include "station/tests/netns/zento_cs_room_fixture.h"

#include "core/frames/room_commands.h"
#include "platform/date_time.h"
#include "testkit/sim_module_udp.h"
#include "testkit/sim_pms.h"
#include "testkit/sim_room_controller.h"
#include "testkit/sim_workstation.h"

#include <QDate>
#include <QHostAddress>
#include <QtEndian>

namespace zento {
namespace {

using namespace zento::test;
using testkit::SimModuleOptions;
using testkit::SimModuleUdp;
using testkit::SimPacket;
using testkit::SimPms;
using testkit::SimRecord;
using testkit::SimRequest;
using testkit::SimRoomController;
using testkit::SimWorkstation;

constexpr quint16 Arrival_Workstation_Port = 4468;
constexpr quint16 Arrival_Station_Port = 1200;
constexpr uint64_t Arrival_Room_Mac = 0x0200000000B5;
const char Arrival_Room_Address[] = "127.0.0.11";
// Room order 107 (clean or dirty) of a workstation's request 9.
constexpr int Order_Clean = 107;

class ZentoCsArrivalTest : public ZentoCsRoomFixture {};

TEST_F(ZentoCsArrivalTest, AGuestWaitsForHisRoomInHisDaysGroupAndMovesInOnceItIsInspected) {
  SimPms pms;
  ASSERT_TRUE(pms.listen(QHostAddress::LocalHost, 0));
  int room_aa = 0;
  // Clean, not yet inspected.
  ASSERT_TRUE(Run(QStringLiteral("insert into ROOMS (ROOM_NAME, XPORT_TYPE, MAC, PMS_ENABLED, NEED_CLEAN, "
                                 "CLEAN_ROOM_STATUS) values (101, 0, ?, 1, 0, 4) returning AA"),
                  {static_cast<qint64>(Arrival_Room_Mac)}, &room_aa));
  ASSERT_GT(room_aa, 0);
  ASSERT_TRUE(Set_Int("PROT_SYNC", 1));
  // Packages go to the controllers.
  ASSERT_TRUE(Set_Int("CONTR_YES", 1));
  ASSERT_TRUE(Set_Int("FIAS_PORT", pms.port()));

  const SimModuleOptions options = Room_Module_Options(Arrival_Room_Address, Arrival_Room_Mac);
  SimModuleUdp module(options);
  ASSERT_TRUE(Module_Opened(module));

  QProcess* station = start(arguments_);
  QByteArray output;
  // The link's greeting done, and a workstation through with the key.
  ASSERT_TRUE(processUntil(
      [&] {
        output += station->readAllStandardError();
        return station->state() != QProcess::Running || (pms.connected() && Link_Key().size() == 32);
      },
      Database_Start_Timeout_Ms))
      << output.toStdString();
  ASSERT_EQ(station->state(), QProcess::Running) << output.toStdString();
  SimWorkstation ws;
  ws.connectTo(Arrival_Workstation_Port, Link_Key());
  ASSERT_TRUE(ws.waitForConnected());
  ws.sendReady();
  ws.sendHello(QStringLiteral("Desk"), QStringLiteral("1.0"), false, QString(), QStringLiteral("aa"), false,
               QStringLiteral("desk"));
  ASSERT_TRUE(pms.waitFor([&] { return pms.receivedIds().contains(QStringLiteral("LA")); }, Start_Timeout_Ms))
      << pms.receivedIds().join(QLatin1Char(' ')).toStdString();
  processUntil([] { return false; }, 500);

  const QDate today = QDate::currentDate();
  const QString arrival = today.toString(QStringLiteral("yyMMdd"));
  const QString departure = today.addDays(2).toString(QStringLiteral("yyMMdd"));
  // The PMS's business date is today: the day whose arrivals a room's change brings in.
  pms.sendRecord(QStringLiteral("NS|DA%1|TI010000|").arg(arrival));
  pms.sendRecord(QStringLiteral("GI|RN101|G#4711|GNPAPADOPOULOS|GA%1|GD%2|").arg(arrival, departure));

  const auto group = ws.waitForRecord(8, 15000);
  ASSERT_TRUE(group.has_value()) << (output + station->readAllStandardError()).toStdString();
  EXPECT_EQ(group->integer(QStringLiteral("status")), 1);
  EXPECT_EQ(group->text(QStringLiteral("onoma")), QStringLiteral("PMS ") + today.toString(QStringLiteral("dd/MM/yy")));
  EXPECT_EQ(group->integer(QStringLiteral("auto_pms")), 1);
  const auto customer = ws.waitForRecord(9, 5000);
  ASSERT_TRUE(customer.has_value());
  EXPECT_EQ(customer->integer(QStringLiteral("status")), 1);
  EXPECT_EQ(customer->integer(QStringLiteral("group_aa")), group->integer(QStringLiteral("aa")));
  EXPECT_EQ(customer->integer(QStringLiteral("pms_aa")), 4711);
  EXPECT_EQ(customer->integer(QStringLiteral("room_aa")), room_aa);
  EXPECT_EQ(customer->text(QStringLiteral("onoma")), QStringLiteral("PAPADOPOULOS"));

  EXPECT_EQ(customer->integer(QStringLiteral("on_hold")), 1);
  // A key prepared for him in slot 1: its 20 bytes as five big-endian words.
  const QByteArray key_bytes = QByteArray::fromHex("0a0b0c0d0102030405060708090a0b0c0d0e0f10");
  FbParams key_row;
  for (int w = 0; w < 5; ++w) key_row.push_back(static_cast<int32_t>(qFromBigEndian<quint32>(key_bytes.constData() + 4 * w)));
  key_row.push_back(4711);
  ASSERT_TRUE(Run(QStringLiteral("update ARRIVAL_CUSTS set KEY1 = 1234, BYTES_KEY1_D1D4 = ?, BYTES_KEY1_D5D8 = ?, "
                                 "BYTES_KEY1_D9D12 = ?, BYTES_KEY1_D13D16 = ?, BYTES_KEY1_D17D20 = ? where PMS_AA = ?"),
                  key_row));

  // The room's controller is taken; the workstation orders the room clean, which makes
  // the clean room inspected: the guest moves in and leaves the list.
  SimRoomController controller(options.address);
  controller.setReconnectInterval(300);
  controller.connectToStation(QHostAddress(QHostAddress::LocalHost), Arrival_Station_Port);
  ASSERT_TRUE(processUntil(
      [&] {
        output += station->readAllStandardError();
        return Controller_Taken(module, controller);
      },
      Start_Timeout_Ms))
      << output.toStdString();
  controller.sendStatus();
  processUntil([] { return false; }, 500);
  const int before = ws.records().size();
  ws.sendRequest(SimRequest(9).u8(1, 8).i32(2, room_aa).u8(6, Order_Clean).u8(7, 1));
  const auto gone = ws.waitForRecord(9, 15000, before);
  ASSERT_TRUE(gone.has_value()) << (output + station->readAllStandardError()).toStdString();
  EXPECT_EQ(gone->integer(QStringLiteral("status")), 3);
  EXPECT_EQ(gone->integer(QStringLiteral("aa")), customer->integer(QStringLiteral("aa")));
  // His prepared key goes to the room's controller as a package.
  ASSERT_TRUE(processUntil([&] { return controller.receivedCount(CMD_WRITE_KEY) > 0; }, 10000))
      << (output + station->readAllStandardError()).toStdString();
  const std::optional<SimPacket> package = controller.lastReceived(CMD_WRITE_KEY);
  ASSERT_TRUE(package.has_value());
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(package->d.data()), 20), key_bytes);

  expectCleanEndBy(station, SIGTERM);
  int left = -1;
  ASSERT_TRUE(Run(QStringLiteral("select count(*) from ARRIVAL_CUSTS where PMS_AA = 4711"), {}, &left));
  EXPECT_EQ(left, 0);
  const FbValue rented = Value(QStringLiteral("select IS_RENTED from ROOMS where AA = ?"), {room_aa});
  EXPECT_EQ(rented.toInt(), 1);
  const FbValue name = Value(QStringLiteral("select CUSTOMER_NAME from ROOMS where AA = ?"), {room_aa});
  EXPECT_EQ(name.toString(), QStringLiteral("PAPADOPOULOS"));
}

}  // namespace
}  // namespace zento
