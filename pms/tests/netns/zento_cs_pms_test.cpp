// The real ZENTO_CS with its FIAS link to a simulated PMS, inside a network namespace of
// its own: with PROT_SYNC on it connects to the PMS at the settings' address, greets and
// becomes ready; the PMS's business date, a check-in and a check-out reach the database;
// a stop of the program ends the link with LE.
#include "mainwindow/tests/zento_cs_process.h"

#include "platform/date_time.h"
#include "testkit/sim_pms.h"

#include <QDate>
#include <QHostAddress>

namespace zento {
namespace {

using namespace zento::test;
using testkit::SimPms;

constexpr quint16 Pms_Port = 5005;  // the setting's default, at the default 127.0.0.1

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

}  // namespace
}  // namespace zento
