// The real ZENTO_CS program with its PMS link and its workstation port, inside a network
// namespace of its own: a guest the simulated PMS checks into a room that is not clean
// waits as an arrival customer of his day's group, and the workstation hears of both.
#include "station/tests/zento_cs_process.h"

#include "platform/date_time.h"
#include "testkit/sim_pms.h"
#include "testkit/sim_workstation.h"

#include <QDate>
#include <QHostAddress>

namespace zento {
namespace {

using namespace zento::test;
using testkit::SimPms;
using testkit::SimRecord;
using testkit::SimWorkstation;

constexpr quint16 Arrival_Workstation_Port = 4468;

class ZentoCsArrivalTest : public ZentoCsOnTemplateFixture {
 protected:
  QByteArray Link_Key() {
    QFile file(folder("program") + QStringLiteral("/ws_link.key"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QByteArray::fromHex(file.readAll().trimmed());
  }
  bool Set_Int(const char* name, int value) {
    return Run(QStringLiteral("update or insert into INT_VARS (VAR_NAME, VAR_VALUE) values (?, ?) matching (VAR_NAME)"),
               {QString::fromLatin1(name), value});
  }
};

TEST_F(ZentoCsArrivalTest, AGuestCheckedIntoADirtyRoomWaitsInHisDaysGroupAndTheWorkstationHearsOfIt) {
  SimPms pms;
  ASSERT_TRUE(pms.listen(QHostAddress::LocalHost, 0));
  int room_aa = 0;
  ASSERT_TRUE(Run(QStringLiteral("insert into ROOMS (ROOM_NAME, XPORT_TYPE, PMS_ENABLED, NEED_CLEAN, CLEAN_ROOM_STATUS) "
                                 "values (101, 0, 1, 1, 1) returning AA"),
                  {}, &room_aa));
  ASSERT_GT(room_aa, 0);
  ASSERT_TRUE(Set_Int("PROT_SYNC", 1));
  ASSERT_TRUE(Set_Int("FIAS_PORT", pms.port()));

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

  expectCleanEndBy(station, SIGTERM);
  int on_hold = -1;
  ASSERT_TRUE(Run(QStringLiteral("select ON_HOLD from ARRIVAL_CUSTS where PMS_AA = 4711"), {}, &on_hold));
  EXPECT_EQ(on_hold, 1);
  int rented = -1;
  ASSERT_TRUE(Run(QStringLiteral("select IS_RENTED from ROOMS where AA = ?"), {room_aa}, &rented));
  EXPECT_EQ(rented, 0);
}

}  // namespace
}  // namespace zento
