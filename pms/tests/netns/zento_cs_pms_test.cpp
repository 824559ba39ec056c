// The real ZENTO_CS with its FIAS link to a simulated PMS, inside a network namespace of
// its own: with PROT_SYNC on it connects to the PMS at the settings' address, greets and
// becomes ready; the PMS's business date, a check-in and a check-out reach the database;
// a stop of the program ends the link with LE.
#include "mainwindow/tests/zento_cs_process.h"

#include "database/fb/fb_attachment.h"
#include "database/fb/fb_statement.h"
#include "database/fb/fb_transaction.h"
#include "platform/date_time.h"
#include "testkit/sim_pms.h"

#include <QDate>
#include <QHostAddress>

namespace zento {
namespace {

using namespace zento::test;
using testkit::SimPms;

constexpr quint16 Pms_Port = 5005;  // the setting's default, at the default 127.0.0.1

class ZentoCsPmsTest : public ZentoCsProcessFixture {
 protected:
  void SetUp() override {
    ZentoCsProcessFixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    arguments_ = templateDataFolder();
    params_.database = folder("data") + QStringLiteral("/data.fdb");
  }

  // Runs one statement with its values on the program's database (while it is not
  // running); the first column of the first row into first_value.
  bool Run(const QString& sql, const FbParams& values, FbValue* first_value = nullptr) {
    FbAttachment attachment;
    if (!attachment.attach(params_)) {
      ADD_FAILURE() << attachment.lastError().message().toStdString();
      return false;
    }
    FbTransaction transaction(attachment, FbTransactionOptions::writeNoWait());
    FbStatement statement(attachment);
    if (!transaction.start() || !statement.prepare(transaction, sql) || !statement.execute(transaction, values)) {
      ADD_FAILURE() << statement.lastError().message().toStdString();
      return false;
    }
    if (first_value) *first_value = statement.hasRow() ? statement.row().value(0) : FbValue();
    return transaction.commit();
  }
  FbValue Value(const QString& sql, const FbParams& values) {
    FbValue value;
    Run(sql, values, &value);
    return value;
  }

  QStringList arguments_;
  FbConnectParams params_;
};

TEST_F(ZentoCsPmsTest, CheckInAndCheckOutFromThePmsReachTheDatabase) {
  ASSERT_TRUE(Run(QStringLiteral("update or insert into INT_VARS (VAR_NAME, VAR_VALUE) values ('PROT_SYNC', 1) "
                                 "matching (VAR_NAME)"),
                  {}));
  ASSERT_TRUE(Run(QStringLiteral("insert into ROOMS (ROOM_NAME, XPORT_TYPE, PMS_ENABLED) values (?, 0, 1)"), {101}));

  SimPms pms;
  ASSERT_TRUE(pms.listen(QHostAddress::LocalHost, Pms_Port));
  QProcess* station = start(arguments_);
  QByteArray output;
  ASSERT_TRUE(processUntil(
      [&] {
        output += station->readAllStandardError();
        return pms.receivedIds().contains(QStringLiteral("LA")) || station->state() == QProcess::NotRunning;
      },
      Database_Start_Timeout_Ms))
      << output.toStdString();
  EXPECT_EQ(pms.problems(), QStringList());
  // The PMS's LA went out with the greeting's answer; the link is ready once it is read.
  processUntil([] { return false; }, 1500);

  const QDate today = QDate::currentDate();
  const QString ga = today.toString(QStringLiteral("yyMMdd"));
  const QString gd = today.addDays(1).toString(QStringLiteral("yyMMdd"));
  pms.sendRecord(QStringLiteral("NS|DA") + ga + QStringLiteral("|TI010000|"));
  pms.sendRecord(QStringLiteral("GI|RN101|G#55|GNSmith|GFJohn|GA") + ga + QStringLiteral("|GD") + gd + QStringLiteral("|GSN|"));
  pms.sendRecord(QStringLiteral("GI|RN101|G#56|GNDoe|GFJane|GA") + ga + QStringLiteral("|GD") + gd + QStringLiteral("|GSY|"));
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
            From_QDate(today));
}

}  // namespace
}  // namespace zento
