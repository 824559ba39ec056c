// Data that the version steps carry along: an installation's rooms, devices, outputs,
// guests, staff, keys and events put into an old database at the versions where their
// columns stood, then upgraded. Also the two packings of the output words, as functions.

#include "database/tests/schema_test_support.h"

#include "database/schema_conversions.h"
#include "platform/date_time.h"

using namespace zento;
using zento::test::text;

namespace {

TEST(SchemaOutputWords, RepackingMovesEachTimerFieldRightAboveItsThermostatField) {
  struct Case {
    int32_t before;
    int32_t after;
  };
  const Case cases[] = {
      {0, 0},
      {0x3, 0x3},                // thermostat field of output 1 stays
      {0xC0, 0x18},              // timer field of output 1: bits 6-7 to bits 3-4
      {0xC000, 0x1800},          // output 2: bits 14-15 to 11-12
      {0xC00000, 0x180000},      // output 3: bits 22-23 to 19-20
      {0x300 | 0x30000, 0x30300},
      {0x4001C2, 0x8011A},
      {0x3C, 0},                 // bits of no field are dropped
      {static_cast<int32_t>(0xFFFFFFFF), 0x1B1B1B},
  };
  for (const Case& c : cases) EXPECT_EQ(repackedIoEffectives(c.before), c.after) << std::hex << c.before;

  // Every thermostat and timer value of every output comes out of the output rows as it
  // went into the old word.
  for (int output = 1; output <= 3; ++output)
    for (int thermo = 0; thermo <= 3; ++thermo)
      for (int timer = 0; timer <= 3; ++timer) {
        const int shift = 8 * (output - 1);
        const PackedOutputFields fields =
            unpackOutputFields(output, 0, 0, 0, repackedIoEffectives((thermo << shift) | (timer << (shift + 6))));
        EXPECT_EQ(fields.thermoEffective, thermo);
        EXPECT_EQ(fields.timerEffective, timer);
      }
}

TEST(SchemaOutputWords, UnpackingGivesEachOutputItsFields) {
  const int32_t mag = 0x7321;                                  // kinds 1, 2, 3 and the three asterisks
  const int32_t amea = 5 | (9 << 5) | (17 << 10);
  const int32_t multi = 1 | (513 << 10) | (1023 << 20);
  const int32_t effectives = 0x1818 | (0x05 << 16);            // timer 3 for outputs 1 and 2
  const struct {
    int mag, asterisk, amea, multi, thermo, timer;
  } expected[] = {{1, 1, 5, 1, 0, 3}, {2, 1, 9, 513, 0, 3}, {3, 1, 17, 1023, 5, 0}};
  for (int output = 1; output <= 3; ++output) {
    SCOPED_TRACE(output);
    const PackedOutputFields fields = unpackOutputFields(output, mag, amea, multi, effectives);
    const auto& e = expected[output - 1];
    EXPECT_EQ(fields.magKind, e.mag);
    EXPECT_EQ(fields.asteriskFlag, e.asterisk);
    EXPECT_EQ(fields.ameaFlag, e.amea);
    EXPECT_EQ(fields.multiFlag, e.multi);
    EXPECT_EQ(fields.thermoEffective, e.thermo);
    EXPECT_EQ(fields.timerEffective, e.timer);
  }
}

class SchemaConversionTest : public test::SchemaTest {
 protected:
  void TearDown() override { Reset_Test_Clock(); }
};

TEST_F(SchemaConversionTest, AnOldInstallationKeepsItsRoomsOutputsGuestsStaffAndKeys) {
  Set_Test_Now(Encode_Date_Time(2024, 1, 10, 9, 0, 0, 0));
  openBaseline();
  const QString longName = QStringLiteral("Γεώργιος Παπαδόπουλος-Καραγιαννόπουλος");
  run(QStringLiteral("insert into ROOMS (AA, ROOM_NAME, XPORT_TYPE, IS_RENTED, NEED_CLEAN, FACILITIES, CUSTOMER_NAME) "
                     "values (1, 101, 0, 1, 1, ?, ?)"),
      {0x180000, longName});
  run(QStringLiteral("insert into ROOMS (AA, ROOM_NAME, XPORT_TYPE, NEED_CLEAN, FACILITIES) values (2, 0, 2, 0, ?)"),
      {0x10000});
  run(QStringLiteral("insert into STAFF (AA, SURNAME, NAME, KIND) values (3, 'Οικονόμου', 'Ελένη', 1)"));
  run(QStringLiteral("insert into TIMESTAMP_VARS (VAR_NAME, VAR_VALUE) values (null, 'NOW')"));
  run(QStringLiteral("insert into TIMESTAMP_VARS (VAR_NAME, VAR_VALUE) values ('FIAS_DATE', 'NOW')"));

  // Thermostat kinds of the automation device before they became magnetic-contact kinds.
  upgradeTo(20);
  run(QStringLiteral("update ROOMS set IO1_KIND = 3, IO1_THERMO_KIND = 3, IO2_THERMO_KIND = 1, IO3_THERMO_KIND = 5 "
                     "where AA = 2"));
  run(QStringLiteral("update ROOMS set IO1_KIND = 2, IO1_THERMO_KIND = 2 where AA = 1"));
  // Thermostat and timer fields in the first layout of IO_EFFECTIVES.
  upgradeTo(30);
  run(QStringLiteral("update ROOMS set IO_EFFECTIVES = ? where AA = 1"), {0x4001C2});
  upgradeTo(50);
  run(QStringLiteral("insert into ARRIVAL_CUSTS (AA, GROUP_AA, ONOMA, ROOM_AA) values (1, 4, 'Νίκος', 12)"));
  upgradeTo(98);
  run(QStringLiteral("update ROOMS set IO_MULTI_KINDS = ?, IO_AMEA_KINDS = ?, IO2_KEY_DELAY = 45, IO3_PRE_WAIT = 100, "
                     "IO1_OPEN_AT = '06:30', PMS_AA = 777, HMERA_RENTED = '2024-01-08 14:00' where AA = 1"),
      {5 | (7 << 10), 3 << 5});
  // A guest of a room that is gone, and one without a PMS number.
  run(QStringLiteral("insert into PMS_CUSTS (PMS_AA, ROOM_AA) values (900, 55)"));
  run(QStringLiteral("insert into PMS_CUSTS (PMS_AA, ROOM_AA) values (0, 1)"));
  upgradeTo(99);

  // A database found at version 99 goes on (its guests move out of ROOMS first).
  const SchemaUpgradeResult from99 = upgrade(123);
  ASSERT_TRUE(from99.ok()) << "step " << from99.failedStep << ": " << text(from99.error);
  EXPECT_EQ(from99.startVersion, 99);
  EXPECT_EQ(from99.reachedVersion, 123);
  run(QStringLiteral("insert into EXTRA_KEYS (MAGIC_AA, ROOM_DB_AA) values (5, 1)"));
  upgradeTo(151);
  run(QStringLiteral("insert into KO_DATA (AA, POS_IDX, SYMBOL, ROOM_AA) values (1, 1, 'A', 1)"));
  upgradeTo(Schema_Version_Current);

  EXPECT_EQ(table(QStringLiteral("select AA, FAC1, SAVED_ID, OUT_OF_ORDER, NEED_SERVICE, PMS_ENABLED, CLEAN_ROOM_STATUS, "
                                "OROFOS, SET_FLAGS, IS_VIRTUAL, KEY1_LOCAL, K1_D1D4 from ROOMS order by AA")),
            test::RowTexts({"1|1572864|0|0|0|1|1|-1|1|0|0|0", "2|65536|0|0|0|0|6|-1|1|0|0|0"}));
  // Output columns: kind, on time, thermostat kind, key delay, pre-run wait, magnetic kind,
  // wheelchair and multi flags, timer and thermostat effectives, only-rented, enabled. A key
  // delay never set stays empty, as it was in ROOMS (no step filled that column).
  EXPECT_EQ(table(QStringLiteral("select ROOM_DB_AA, IO_IDX, IO_KIND, IO_OPEN_AT, IO_THERMO_KIND, IO_KEY_DELAY, "
                                "IO_PRE_WAIT, IO_MAG_KIND, IO_AMEA_FLAG, IO_MULTI_FLAG, IO_TIMER_EFFECTIVE, "
                                "IO_THERMO_EFFECTIVE, IO_THERMO_ONLY_RENTED, IO_ON from IOS_SLAVE order by 1, 2")),
            test::RowTexts({"1|1|2|06:30:00.000|2|null|21600|0|0|5|3|2|1|1",
                            "1|2|0|00:00:00.000|1|45|21600|0|3|7|0|1|1|0",
                            "1|3|0|00:00:00.000|1|null|100|0|0|0|1|0|0|1",
                            "2|1|7|00:00:00.000|0|null|0|1|0|0|0|0|0|0",
                            "2|2|0|00:00:00.000|1|null|0|0|0|0|0|0|0|1",
                            "2|3|0|00:00:00.000|0|null|0|3|0|0|0|0|0|0"}));
  EXPECT_EQ(table(QStringLiteral("select PMS_AA, NAME, ROOM_AA, SHARE_GAA from PMS_CUSTS")),
            test::RowTexts{QStringLiteral("777|%1|1|0").arg(longName.left(30))});
  EXPECT_EQ(table(QStringLiteral("select AA, KEY1, ACCESS_APO, ACCESS_MEXRI, ROOM_DB_AA, ACCESS_VALID_TILL, ROOM_DB_AA2, "
                                "IS_SUPERVISOR from STAFF")),
            test::RowTexts{"3|0|00:00:00.000|23:59:59.999|0|2025-01-04|0|0"});
  EXPECT_EQ(table(QStringLiteral("select VAR_NAME from TIMESTAMP_VARS")), test::RowTexts{"FIAS_DATE"});
  EXPECT_EQ(table(QStringLiteral("select AA, ROOM_AA, PMS_AA, IS_SHARE, ON_HOLD, KEY7, RO_AA from ARRIVAL_CUSTS")),
            test::RowTexts{"1|12|0|0|0|0|0"});
  EXPECT_EQ(table(QStringLiteral("select MAGIC_AA, ROOM_DB_AA, MASTER_DB_AA from EXTRA_KEYS")), test::RowTexts{"5|1|0"});
  EXPECT_EQ(table(QStringLiteral("select AA, ROOM1_AA, ROOM2_AA from KO_DATA")), test::RowTexts{"1|0|null"});
  EXPECT_EQ(table(QStringLiteral("select AA, ONOMA from ARRIVAL_GROUPS")), test::RowTexts{"0|LOST AND FOUND"});
}

TEST_F(SchemaConversionTest, OutputsThatCannotMoveKeepTheirColumnsAndTheVersion) {
  openBaseline();
  upgradeTo(130);
  run(QStringLiteral("insert into ROOMS (AA, ROOM_NAME, XPORT_TYPE) values (1, 101, 0)"));
  run(QStringLiteral("update ROOMS set IO1_KIND = 2, IO2_OPEN_MINUTES = 9"));
  run(QStringLiteral("create exception REFUSED 'refused'"));
  run(QStringLiteral("create trigger REFUSE_OUTPUTS for IOS_SLAVE before insert as begin "
                     "if (NEW.IO_IDX = 2) then exception REFUSED; end"));

  // Step 131 drops the old output columns: it must not come after a move that failed.
  const SchemaUpgradeResult failed = upgrade();
  EXPECT_EQ(failed.failedStep, 130);
  EXPECT_EQ(version(), 130);
  EXPECT_EQ(intValue(QStringLiteral("select count(*) from IOS_SLAVE")), 0);
  EXPECT_EQ(table(QStringLiteral("select IO1_KIND, IO2_OPEN_MINUTES from ROOMS")), test::RowTexts{"2|9"});

  run(QStringLiteral("drop trigger REFUSE_OUTPUTS"));
  upgradeTo(Schema_Version_Current);
  EXPECT_EQ(table(QStringLiteral("select IO_IDX, IO_KIND, IO_OPEN_MINUTES from IOS_SLAVE order by IO_IDX")),
            test::RowTexts({"1|2|2", "2|0|9", "3|0|2"}));
}

TEST_F(SchemaConversionTest, TheFirstEventLogIsCopiedOldestFirstWithTextsCutToTheirColumns) {
  openBaseline();
  upgradeTo(15);
  const QString insert = QStringLiteral("insert into LOG (ROOM_AA, HMERA_ORA, GEGONOS, DATA0, DATA1) values (?, ?, ?, ?, ?)");
  run(insert, {1, FbValue::timestamp(Encode_Date_Time(2024, 3, 5, 10, 0, 0, 0)), 2, QStringLiteral("Άφιξη"),
               QStringLiteral("Arrival")});
  run(insert, {2, FbValue::timestamp(Encode_Date_Time(2024, 3, 4, 9, 0, 0, 0)), 5, QString(150, QChar(0x03B1)),
               QString()});
  run(insert, {3, FbValue::timestamp(Encode_Date_Time(2024, 3, 6, 8, 0, 0, 0)), 7, nullptr, QStringLiteral("x")});
  QStringList progress;
  upgradeOptions.observer.progressStarted = [&](const QString& text, const QString& caption, int range) {
    progress << QStringLiteral("%1/%2 %3").arg(text, caption).arg(range);
  };
  upgradeOptions.observer.progressStep = [&] { progress << QStringLiteral("row"); };
  upgradeOptions.observer.progressEnded = [&] { progress << QStringLiteral("end"); };

  upgradeTo(Schema_Version_Current);
  EXPECT_EQ(test::RowTexts(progress), test::RowTexts({"Μετατροπή δεδομένων1/Περιμένετε... 3", "row", "row", "row", "end"}));
  EXPECT_EQ(table(QStringLiteral("select ROOM_AA, HMERA_ORA, GEGONOS, DATA0, DATA1, STAFF_ID from NEW_LOG order by AA")),
            test::RowTexts({QStringLiteral("2|2024-03-04 09:00:00|5|%1|null|0").arg(QString(100, QChar(0x03B1))),
                         QStringLiteral("1|2024-03-05 10:00:00|2|Άφιξη|Arrival|0"),
                         QStringLiteral("3|2024-03-06 08:00:00|7|null|x|0")}));
}

}  // namespace
