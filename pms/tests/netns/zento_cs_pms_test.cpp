// The real ZENTO_CS with its FIAS link to a simulated PMS, inside a network namespace of
// its own: with PROT_SYNC on it connects to the PMS at the settings' address, greets and
// becomes ready; the PMS's business date, a check-in and a check-out reach the database;
// a stop of the program ends the link with LE; a check-in reaches the workstations, a
// key request for a terminal's encoder reaches that terminal's workstation, and a room
// controller's do-not-disturb goes to the PMS.
#include "station/tests/zento_cs_process.h"

#include "platform/date_time.h"
#include "testkit/sim_module_udp.h"
#include "testkit/sim_pms.h"
#include "testkit/sim_room_controller.h"
#include "testkit/sim_workstation.h"

#include <QtEndian>

#include <QDate>
#include <QHostAddress>

namespace zento {
namespace {

using namespace zento::test;
using testkit::SimModuleOptions;
using testkit::SimModuleUdp;
using testkit::SimPacket;
using testkit::SimPms;
using testkit::SimRecord;
using testkit::SimRoomController;
using testkit::SimWorkstation;

constexpr quint16 Pms_Port = 5005;  // the setting's default, at the default 127.0.0.1
constexpr quint16 Workstation_Port = 4468;

class ZentoCsPmsTest : public ZentoCsOnTemplateFixture {
 protected:
  bool Set_Flag(const char* name) {
    return Run(QStringLiteral("update or insert into INT_VARS (VAR_NAME, VAR_VALUE) values (?, 1) matching (VAR_NAME)"),
               {QString::fromLatin1(name)});
  }
  bool Add_Room(int number) {
    return Run(QStringLiteral("insert into ROOMS (ROOM_NAME, XPORT_TYPE, PMS_ENABLED) values (?, 0, 1)"), {number});
  }
  // Starts the station and waits until its link to the PMS is ready.
  QProcess* Start_Ready(SimPms& pms) {
    EXPECT_TRUE(pms.listen(QHostAddress::LocalHost, Pms_Port));
    QProcess* station = start(arguments_);
    QByteArray output;
    EXPECT_TRUE(processUntil(
        [&] {
          output += station->readAllStandardError();
          return pms.receivedIds().contains(QStringLiteral("LA")) || station->state() == QProcess::NotRunning;
        },
        Database_Start_Timeout_Ms))
        << output.toStdString();
    EXPECT_EQ(pms.problems(), QStringList());
    // The PMS's LA went out with the greeting's answer; the link is ready once it is read.
    processUntil([] { return false; }, 1500);
    return station;
  }
  // A workstation through the link key the station made, from its own address, ready
  // and past its INIT data.
  std::unique_ptr<SimWorkstation> Ready_Workstation(const QString& own_address) {
    QFile file(folder("program") + QStringLiteral("/ws_link.key"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    auto ws = std::make_unique<SimWorkstation>();
    ws->connectTo(Workstation_Port, QByteArray::fromHex(file.readAll().trimmed()), QStringLiteral("DESK"),
                  QStringLiteral("127.0.0.1"), own_address);
    EXPECT_TRUE(ws->waitForConnected());
    ws->sendReady();
    ws->sendHello(QStringLiteral("Desk"), QStringLiteral("1.0"), false, QString(), QStringLiteral("bb"), false,
                  QStringLiteral("desk"));
    EXPECT_TRUE(ws->waitForRecord(40, 10000).has_value());
    return ws;
  }
  int Rented(int number) {
    return Value(QStringLiteral("select IS_RENTED from ROOMS where ROOM_NAME = ?"), {number}).toInt();
  }

  const QDate today_ = QDate::currentDate();
  const QString ga_ = today_.toString(QStringLiteral("yyMMdd"));
  const QString gd_ = today_.addDays(1).toString(QStringLiteral("yyMMdd"));

};

TEST_F(ZentoCsPmsTest, CheckInAndCheckOutFromThePmsReachTheDatabase) {
  ASSERT_TRUE(Set_Flag("PROT_SYNC"));
  ASSERT_TRUE(Add_Room(101));
  SimPms pms;
  QProcess* station = Start_Ready(pms);
  pms.sendRecord(QStringLiteral("NS|DA") + ga_ + QStringLiteral("|TI010000|"));
  pms.sendRecord(QStringLiteral("GI|RN101|G#55|GNSmith|GFJohn|GA") + ga_ + QStringLiteral("|GD") + gd_ + QStringLiteral("|GSN|"));
  // A sharer joins the room and leaves it again.
  pms.sendRecord(QStringLiteral("GI|RN101|G#56|GNDoe|GFJane|GA") + ga_ + QStringLiteral("|GD") + gd_ + QStringLiteral("|GSY|"));
  pms.sendRecord(QStringLiteral("GO|RN101|G#56|"));
  processUntil([] { return false; }, 2000);

  pms.clearReceived();
  expectCleanEndBy(station, SIGTERM);
  processUntil([&] { return !pms.received().isEmpty(); }, 2000);
  EXPECT_EQ(pms.receivedIds(), QStringList{"LE"});

  EXPECT_EQ(Value(QStringLiteral("select IS_RENTED from ROOMS where ROOM_NAME = ?"), {101}).toInt(), 1);
  EXPECT_EQ(Value(QStringLiteral("select CUSTOMER_NAME from ROOMS where ROOM_NAME = ?"), {101}).toString(),
            QStringLiteral("Smith John"));
  EXPECT_EQ(Value(QStringLiteral("select count(*) from PMS_CUSTS where PMS_AA = ?"), {55}).toInt(), 1);
  // The sharer who left is a gone guest of the PMS check-out.
  EXPECT_EQ(Value(QStringLiteral("select count(*) from PMS_CUSTS where PMS_AA = ?"), {56}).toInt(), 0);
  EXPECT_EQ(Value(QStringLiteral("select GONE_HOW from GONE_PMS_CUSTS where PMS_AA = ?"), {56}).toInt(), 4);
  EXPECT_EQ(Date_Of(Value(QStringLiteral("select VAR_VALUE from TIMESTAMP_VARS where VAR_NAME = 'FIAS_DATE'"), {})
                        .toDateTime()),
            From_QDate(today_));
}

TEST_F(ZentoCsPmsTest, ArrivalsUnknownRoomsWholeRoomCheckOutsAndAResyncEnd) {
  for (const char* flag : {"PROT_SYNC", "FIAS_CROOM", "F_E_N_F"}) ASSERT_TRUE(Set_Flag(flag));
  for (int number : {101, 102, 103, 104, 105}) ASSERT_TRUE(Add_Room(number));
  SimPms pms;
  QProcess* station = Start_Ready(pms);
  const QString stay = QStringLiteral("|GA") + ga_ + QStringLiteral("|GD") + gd_ + QStringLiteral("|GSN|");
  pms.sendRecord(QStringLiteral("NS|DA") + ga_ + QStringLiteral("|TI010000|"));
  // A guest arriving tomorrow waits in the arrival list: room 102 stays vacant.
  pms.sendRecord(QStringLiteral("GI|RN102|G#60|GNLater|GA") + gd_ + QStringLiteral("|GD") + gd_ + QStringLiteral("|GSN|"));
  // An unknown room is made for the PMS.
  pms.sendRecord(QStringLiteral("GI|RN150|G#77|GNNew") + stay);
  // The same check-in twice changes nothing the second time.
  pms.sendRecord(QStringLiteral("GI|RN101|G#55|GNSmith") + stay);
  pms.sendRecord(QStringLiteral("GI|RN101|G#55|GNSmith") + stay);
  pms.sendRecord(QStringLiteral("GI|RN103|G#58|GNGreen") + stay);
  // A check-out of the whole room 101; its guest is gone and a later check-in of his is
  // ignored.
  pms.sendRecord(QStringLiteral("GO|RN101|G#0|SF|GSN|"));
  pms.sendRecord(QStringLiteral("GI|RN101|G#55|GNSmith") + stay);
  // A guest change with an old room moves the guest from 104 to 105.
  pms.sendRecord(QStringLiteral("GI|RN104|G#59|GNMover") + stay);
  pms.sendRecord(QStringLiteral("GC|RN105|RO104|G#59|GNMover") + stay);
  // A resync that names rooms 150 and 105 only: room 103 is emptied at its end.
  pms.sendRecord(QStringLiteral("DS|DA") + ga_ + QStringLiteral("|TI020000|"));
  pms.sendRecord(QStringLiteral("GI|RN150|G#77|GNNew") + stay);
  pms.sendRecord(QStringLiteral("GI|RN105|G#59|GNMover") + stay);
  pms.sendRecord(QStringLiteral("DE|DA") + ga_ + QStringLiteral("|TI020001|"));
  processUntil([] { return false; }, 2500);
  expectCleanEndBy(station, SIGTERM);

  EXPECT_EQ(Rented(102), 0);
  EXPECT_EQ(Rented(101), 0);
  EXPECT_EQ(Rented(103), 0);
  EXPECT_EQ(Rented(150), 1);
  EXPECT_EQ(Rented(104), 0);
  EXPECT_EQ(Rented(105), 1);
  EXPECT_EQ(Value(QStringLiteral("select R.ROOM_NAME from PMS_CUSTS C join ROOMS R on R.AA = C.ROOM_AA where C.PMS_AA = ?"),
                  {59})
                .toInt(),
            105);
  EXPECT_EQ(Value(QStringLiteral("select PMS_ENABLED from ROOMS where ROOM_NAME = ?"), {150}).toInt(), 1);
  EXPECT_EQ(Value(QStringLiteral("select MAC from ROOMS where ROOM_NAME = ?"), {150}).toInt64(),
            (int64_t{0x2000} << 32) | 77);
  EXPECT_EQ(Value(QStringLiteral("select count(*) from PMS_CUSTS where PMS_AA in (55, 58)"), {}).toInt(), 0);
  EXPECT_EQ(Value(QStringLiteral("select GONE_HOW from GONE_PMS_CUSTS where PMS_AA = ?"), {55}).toInt(), 4);
  QFile log(folder("program") + QStringLiteral("/fias_pms.log"));
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  const QByteArray lines = log.readAll();
  EXPECT_TRUE(lines.contains("*** Database sync START (EMPTY non found rooms)"));
  EXPECT_TRUE(lines.contains("Making EMPTY room 103 because not found in PMS database sync")) << lines.toStdString();
  EXPECT_TRUE(lines.contains("*** Database sync END"));
  EXPECT_EQ(QFile::permissions(log.fileName()) & (QFileDevice::ReadOther | QFileDevice::WriteOther), 0);
}

TEST_F(ZentoCsPmsTest, ACheckInReachesTheWorkstationsAndAKeyRequestItsTerminal) {
  for (const char* flag : {"PROT_SYNC", "FIAS_CKEYS", "FIAS_CROOM"}) ASSERT_TRUE(Set_Flag(flag));
  ASSERT_TRUE(Add_Room(101));
  // The desk's terminal owns encoder 7; the terminal of encoder 9 is not connected.
  const QString terminal = QStringLiteral("insert into TERMINALS (PC_IP, ONOMA, QUARLEN_ID) values (?, ?, ?)");
  ASSERT_TRUE(Run(terminal, {static_cast<qint64>(0x7F000015), QStringLiteral("Desk"), 7}));
  ASSERT_TRUE(Run(terminal, {static_cast<qint64>(0x7F000016), QStringLiteral("Back office"), 9}));
  SimPms pms;
  QProcess* station = Start_Ready(pms);
  auto desk = Ready_Workstation(QStringLiteral("127.0.0.21"));
  desk->clearRecords();

  pms.sendRecord(QStringLiteral("NS|DA") + ga_ + QStringLiteral("|TI010000|"));
  pms.sendRecord(QStringLiteral("GI|RN101|G#55|GNSmith|GFJohn|GA") + ga_ + QStringLiteral("|GD") + gd_ + QStringLiteral("|GSN|"));
  const auto has = [&](int type, const char* field, const QVariant& value) {
    for (const SimRecord& r : desk->recordsOfType(type))
      if (r.fields.value(QString::fromLatin1(field)) == value) return true;
    return false;
  };
  EXPECT_TRUE(desk->waitFor(
      [&] {
        return has(1, "customer", QStringLiteral("Smith John")) && has(16, "pms_aa.1", 55) && has(30, "pms_aa.1", 55);
      },
      10000))
      << station->readAllStandardError().toStdString();
  // A room the PMS names and the station does not know is made and sent as a new room.
  pms.sendRecord(QStringLiteral("GI|RN150|G#77|GNNew|GA") + ga_ + QStringLiteral("|GD") + gd_ + QStringLiteral("|GSN|"));
  EXPECT_TRUE(desk->waitFor(
      [&] {
        for (const SimRecord& r : desk->recordsOfType(1))
          if (r.integer(QStringLiteral("number")) == 150 && r.integer(QStringLiteral("sub_code")) == 1) return true;
        return false;
      },
      10000));

  pms.clearReceived();
  pms.sendRecord(QStringLiteral("KR|KC7|RN101|K#2|WSFRONT1|G#55|"));
  const auto job = desk->waitForRecord(29, 10000);
  ASSERT_TRUE(job.has_value());
  EXPECT_EQ(job->integer(QStringLiteral("phase")), 1);
  // The job carries the request: the guest at job offset 1, the key count at 32.
  EXPECT_EQ(qFromLittleEndian<qint32>(job->bytes.constData() + 2), 55);
  EXPECT_EQ(job->bytes.at(33), 2);
  pms.sendRecord(QStringLiteral("KR|KC9|RN101|WSFRONT1|G#55|"));
  EXPECT_TRUE(processUntil([&] { return !pms.received().isEmpty(); }, 10000));
  EXPECT_EQ(pms.received(), QStringList{"KA|KC9|ASNM|CTTerminal PC of Key Coder 9 not active|WSFRONT1|G#55|"});
  expectCleanEndBy(station, SIGTERM);
}

TEST_F(ZentoCsPmsTest, AControllersRoomStatusGoesToThePmsWithTheRoomLetter) {
  constexpr uint64_t room_mac = 0x0200000000C4;
  for (const char* flag : {"PROT_SYNC", "FIAS_DISTU", "FIAS_DIRTY", "AFT_VACANT"}) ASSERT_TRUE(Set_Flag(flag));
  ASSERT_TRUE(Run(QStringLiteral("insert into ROOMS (ROOM_NAME, RLETTER, XPORT_TYPE, MAC, PMS_ENABLED) values (?, ?, 0, ?, 1)"),
                  {101, QStringLiteral("A"), static_cast<qint64>(room_mac)}));
  SimModuleOptions options;
  options.address = QHostAddress(QStringLiteral("127.0.0.9"));
  options.mac = room_mac;
  options.module_type = 1;
  SimModuleUdp module(options);
  QString error;
  ASSERT_TRUE(module.open(&error)) << error.toStdString();
  SimPms pms;
  QProcess* station = Start_Ready(pms);

  SimRoomController controller(options.address);
  controller.setReconnectInterval(300);
  controller.connectToStation(QHostAddress(QHostAddress::LocalHost), 1200);
  ASSERT_TRUE(processUntil([&] { return controller.isConnected(); }, Start_Timeout_Ms));
  controller.sendStatus();
  processUntil([] { return false; }, 500);
  pms.clearReceived();
  SimPacket dnd = SimPacket::status();
  dnd.z4 = 0x08;  // the do-not-disturb light
  ASSERT_TRUE(processUntil(
      [&] {
        controller.sendPacket(dnd);
        processUntil([] { return false; }, 300);
        return pms.received().contains(QStringLiteral("RE|RN101A|DNY|"));
      },
      Start_Timeout_Ms))
      << pms.received().join(QLatin1Char(' ')).toStdString();
  pms.clearReceived();
  controller.sendPacket(SimPacket::status());
  EXPECT_TRUE(processUntil([&] { return pms.received().contains(QStringLiteral("RE|RN101A|DNN|")); }, 10000))
      << pms.received().join(QLatin1Char(' ')).toStdString();

  // A check-out makes the connected room dirty; the controller's answer to the dirty
  // command is the clean state the PMS hears of.
  pms.sendRecord(QStringLiteral("NS|DA") + ga_ + QStringLiteral("|TI010000|"));
  pms.sendRecord(QStringLiteral("GI|RN101A|G#55|GNSmith|GA") + ga_ + QStringLiteral("|GD") + gd_ + QStringLiteral("|GSN|"));
  processUntil([] { return false; }, 1000);
  pms.clearReceived();
  pms.sendRecord(QStringLiteral("GO|RN101A|G#0|SF|GSN|"));
  EXPECT_TRUE(processUntil([&] { return pms.received().contains(QStringLiteral("RE|RN101A|RS1|")); }, 10000))
      << pms.received().join(QLatin1Char(' ')).toStdString();
  expectCleanEndBy(station, SIGTERM);
}

}  // namespace
}  // namespace zento
