// The settings variables: the load with its defaults and conversions, the group saves,
// the one-at-a-time reads and writes, and the card serial counter.

#include "database/tests/data_module_fixture.h"

#include "core/rooms/global_lists.h"
#include "core/keys/key_template.h"
#include "core/link_settings.h"
#include "core/settings.h"
#include "database/setting_protection.h"
#include "platform/date_time.h"
#include "testkit/temp_database.h"

#include <cmath>
#include <future>

namespace zento::test {
namespace {

class SettingsTest : public DataModuleTest {
 protected:
  void SetUp() override {
    DataModuleTest::SetUp();
    Reset_Settings();
    Local_IP_List.clear();
  }
  void TearDown() override {
    DataModuleTest::TearDown();
    Reset_Settings();
    Local_IP_List.clear();
    Build_Key_Template20();
  }

  // A data module on a new database with the four settings tables at version db_ver.
  Tdm1& startAt(int db_ver) {
    Tdm1::TSetup setup = testSetup();
    setup.Create_Schema = [db_ver](FbAttachment& attachment) {
      return runScript(
          attachment,
          {QStringLiteral("create table INT_VARS (VAR_NAME varchar(10) not null primary key, VAR_VALUE integer)"),
           QStringLiteral("create table STR_VARS (VAR_NAME varchar(10) not null primary key, VAR_VALUE varchar(100))"),
           QStringLiteral("create table TIMESTAMP_VARS (VAR_NAME varchar(10), VAR_VALUE timestamp)"),
           QStringLiteral("create table FLOAT_VARS (VAR_NAME varchar(10) not null primary key, "
                          "VAR_VALUE double precision)"),
           QStringLiteral("insert into INT_VARS values ('DB_VER', %1)").arg(db_ver)});
    };
    Tdm1& dm = start(setup);
    EXPECT_EQ(dm.Start_Version(), db_ver);
    return dm;
  }

  void put(const char* table, const QString& name, const FbValue& value) {
    ASSERT_TRUE(module->Exec_In_Trans(QStringLiteral("insert into %1 (VAR_NAME, VAR_VALUE) values (?, ?)")
                                          .arg(QLatin1String(table)),
                                      {name, value}));
  }
  // The stored value of a row; "missing" when there is none.
  std::string stored(const char* table, const QString& name) {
    const QVariant value = module->QFind(
        QStringLiteral("select VAR_VALUE, 1 from %1 where VAR_NAME = ?").arg(QLatin1String(table)), {name});
    return value.typeId() == QMetaType::QVariantList ? show(value.toList().first()) : "missing";
  }

  // Every setting away from its built-in default (dates and times as a save stores them).
  static TSettings changedSettings() {
    TSettings s;
    s.L_TIME = Date() + 0.25;
    s.R_TIME = Date() + 0.75;
    s.B_TIME = 0.375;
    s.B_TIME_Ms = 32400000;
    s.FIAS_DATE = 45000;
    s.B_EMPTY = false, s.B_DAYS = 5, s.ERASE_ACT = true, s.AFT_VACANT = false, s.STF_CLR = 1, s.ADEL_KEY = 0;
    s.LOG_KEYS = true, s.CLONE_ENAB = false, s.DELKEYENAB = false, s.MST_CLEAN = true, s.EKS_DEL = 7;
    s.CLE_RAD = 71, s.CUS_RAD = 61, s.BAL_RAD = false, s.BAL_DEL_Ms = 120000, s.BAR_CHKOUT = true, s.LOCK_RN = true;
    s.HOTEL = {1, 2, 3};
    s.MASTER = {9, 8, 7, 6, 5, 4, 3, 2};
    s.DEF_PROSBA = 0x0A5;
    s.P_SHOW = false, s.P_M_OVER = false, s.TEMP_SHOW = false, s.AUTO_ROW = 0, s.DIV_VAL = 2;
    s.GS_SHOW = 0x3FFFFFFF, s.MAX_EVE = 250, s.PU_GSSHOW = false, s.MUTESND = 0x15;
    s.DISFIRE = true, s.DISBATH = true, s.DISRADAR = false, s.DISBALKO = false, s.MINIMA_SHO = false;
    s.DATA0_LANG = 2, s.DATA1_LANG = 0;
    s.P_INS_BLUE = true, s.P_MASR_DIS = true, s.P_MASC_YEL = true, s.P_NETC_GRE = true, s.P_NETR_DIS = true;
    s.MON_IO = true, s.NORMAL_IO = true, s.ZESTO_SHOW = true;
    s.CONTR_YES = false, s.MOD_KIND = 2, s.THER_SECS = 45000, s.THER_INTE = true;
    s.IO1_SAVE_L = true, s.IO2_SAVE_L = true, s.IO3_SAVE_L = true, s.IO2_AUTO_O = true, s.MULTI_USER = true;
    s.EMAIL_HAS = true, s.SMTP_SSL = true;
    s.PROT_SYNC = true, s.PROT_LOCK = true, s.FIAS_IP = {10, 1, 2, 3}, s.FIAS_PORT = 6006, s.F_E_N_F = true;
    s.FIAS_CKEYS = true, s.FIAS_DIRTY = true, s.FIAS_DISTU = true, s.FIAS_CROOM = true, s.AUTO_MOVE = true;
    s.DO_FC = true;
    s.INTER_TYPE = 3, s.INTER_VUN = 1, s.INTER_TUN = 1, s.INTER_POSO = 1.15, s.INTER_SESS = 7200, s.INTER_IDLE = 600;
    s.TCP_PORT = {1300, false, true, QStringLiteral("192.168.1.5")};
    s.CLI_PORT = {4500, false, true, QStringLiteral("192.168.1.6")};
    s.GPI_PORT.Exclusive_Addr = true, s.GPI_PORT.Reuse_Addr = true;
    s.UDP_PORT.Exclusive_Addr = true, s.UDP_PORT.Reuse_Addr = true;
    s.CLI_TLS = false;
    for (int kind = 1; kind <= 9; ++kind) s.IO_Kind_Names[kind] = QStringLiteral("Έξοδος %1").arg(kind);
    for (int i = 1; i <= 5; ++i) s.S_Names[i] = QStringLiteral("Gate %1").arg(i);
    // The names of the access devices and the shop are also their device kinds' names.
    for (int i = 1; i <= 5; ++i) s.Device_Kind_Names[static_cast<std::size_t>(4 + i)] = s.S_Names[i];
    for (int i = 1; i <= 8; ++i) {
      s.PLC_IN[i] = QStringLiteral("Input number %1").arg(i);
      s.PLC_OUT[i] = QStringLiteral("Output number %1").arg(i);
    }
    s.PC_IP = QStringLiteral("192.168.1.20");
    // The texts at their full width of 80 characters, the password at the 60 bytes its
    // protected form leaves room for.
    s.SMTP_SRV = QStringLiteral("smtp.") + QString(71, u'm') + QStringLiteral(".com");
    s.SMTP_PORT = QStringLiteral("587");
    s.SMTP_USER = QStringLiteral("υποδοχή@") + QString(72, u'ξ');
    s.SMTP_PSWD = QStringLiteral("pa'ss Ω 1") + QString(50, u'x');
    s.SMTP_RECIP = QStringLiteral("it@example.com"), s.SMTP_SEND = QString(), s.SMTP_REPLY = QStringLiteral("r@x.gr");
    s.SMTP_SUPP = QStringLiteral("support@example.com");
    Compute_Clean_State_Tables(s);
    return s;
  }

  // Every setting saved by its group save (or alone, as its window writes it) and loaded
  // back, with the stored forms other programs read.
  void roundTrip() {
    const TSettings changed = changedSettings();
    ASSERT_EQ(changed.SMTP_SRV.size(), 80);
    ASSERT_EQ(changed.SMTP_USER.size(), 80);
    ASSERT_EQ(changed.SMTP_PSWD.toUtf8().size(), 60);
    Local_IP_List = {QStringLiteral("127.0.0.1"), changed.PC_IP};
    Settings = changed;
    EXPECT_TRUE(module->Save_Settings()) << module->Last_Settings_Error().message().toStdString();
    EXPECT_TRUE(module->Save_Multi_User());
    EXPECT_TRUE(module->Save_Hotel_Code());
    EXPECT_TRUE(module->Save_Master_Settings());
    EXPECT_TRUE(module->Save_FIAS_Settings());
    EXPECT_TRUE(module->Save_Internet_Settings());
    EXPECT_TRUE(module->Save_Port_Settings());
    EXPECT_TRUE(module->Save_IO_Settings());
    EXPECT_TRUE(module->Save_PLC_Names());
    EXPECT_TRUE(module->Save_SMTP_Settings()) << module->Last_Settings_Error().message().toStdString();
    // The rest of them one at a time, as their windows write them.
    for (const char* name : {"LOG_FIAS", "PMS_CLSMAN", "SND_TOUCH"}) EXPECT_TRUE(module->Set_Int_Var(name, 0));
    EXPECT_TRUE(module->Set_Int_Var("pmslala", 1));
    EXPECT_TRUE(module->Set_Int_Var("DEF_PROSBA", 0x123));
    EXPECT_TRUE(module->Set_Int_Var("ZESTO_SHOW", 1));
    EXPECT_TRUE(module->Set_Float_Var("ZESTO_ORIO", 38.5));
    EXPECT_EQ(radius.fake.count(QStringLiteral("Send_Radius_Notice")), 2);

    Reset_Settings();
    EXPECT_TRUE(module->Load_Settings());
    TSettings expected = changed;
    expected.LOG_FIAS = expected.PMS_CLSMAN = expected.SND_TOUCH = false;
    expected.PMSLALA = true;
    expected.DEF_PROSBA = 0x123;
    expected.ZESTO_ORIO = 38.5;
    EXPECT_TRUE(Settings == expected);
    // Spot checks that show a difference by name.
    EXPECT_EQ(Settings.SMTP_PSWD, expected.SMTP_PSWD);
    EXPECT_DOUBLE_EQ(Settings.INTER_POSO, 1.15);
    EXPECT_EQ(Settings.BAL_DEL_Ms, 120000);
    EXPECT_DOUBLE_EQ(Settings.L_TIME, expected.L_TIME);
    EXPECT_EQ(Settings.TCP_PORT, expected.TCP_PORT);
    EXPECT_EQ(Settings.PLC_OUT, expected.PLC_OUT);

    // The stored forms other programs read.
    EXPECT_EQ(stored("INT_VARS", "BAL_DEL"), "120");
    EXPECT_EQ(stored("INT_VARS", "INTER_POSO"), "115");
    EXPECT_EQ(stored("INT_VARS", "P_SHOW"), "0");
    EXPECT_EQ(stored("INT_VARS", "MON_IO"), "1");
    EXPECT_EQ(stored("STR_VARS", "SMTP_SEND"), "''");  // an empty text is a null row value
    EXPECT_EQ(stored("STR_VARS", "TV_L"), "'Έξοδος 2'");
    EXPECT_EQ(stored("INT_VARS", "GPI_PORT"), "missing");
    EXPECT_EQ(stored("INT_VARS", "CLI_TLS"), "0");
    const std::string password = stored("STR_VARS", "SMTP_PSWD");
    EXPECT_EQ(password.find("pa'ss"), std::string::npos) << password;
    EXPECT_EQ(password.rfind("'~", 0), 0u) << password;
    EXPECT_DOUBLE_EQ(std::floor(module->Get_Timestamp_Var("L_TIME", 0)), Date());
  }
};

TEST_F(SettingsTest, ANewDatabaseLoadsEveryDefault) {
  startAt(30);
  EXPECT_TRUE(module->Load_Settings());
  EXPECT_TRUE(Settings == TSettings{});
  EXPECT_EQ(stored("INT_VARS", "P_SHOW"), "missing");  // the load inserts nothing
}

TEST_F(SettingsTest, BeforeTheUpgradeNothingIsLoadedOrSaved) {
  startAt(1);
  put("INT_VARS", "P_SHOW", 0);
  EXPECT_FALSE(module->Load_Settings());
  EXPECT_TRUE(Settings.P_SHOW);
  Settings.MAX_EVE = 5;
  EXPECT_FALSE(module->Save_Settings());
  EXPECT_FALSE(module->Save_Internet_Settings());
  EXPECT_EQ(stored("INT_VARS", "MAX_EVE"), "missing");
  // The smaller saves have no version condition.
  EXPECT_TRUE(module->Save_Port_Settings());
  EXPECT_EQ(stored("INT_VARS", "TCP_PORT"), "1200");
}

TEST_F(SettingsTest, EverySettingRoundTripsThroughTheSaves) {
  startAt(173);
  roundTrip();
}

// The same on the program's own schema, as a new installation has it.
TEST_F(SettingsTest, EverySettingFitsTheCurrentSchema) {
  testkit::TempDatabase current;
  QString why;
  ASSERT_TRUE(current.copyTemplate(&why)) << why.toStdString();
  ASSERT_TRUE(QFile::copy(current.path(), databaseFile()));
  QFile::setPermissions(databaseFile(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  Tdm1& dm = start();
  ASSERT_EQ(dm.Start_Version(), 176) << boxes.fake.messages().join(u'\n').toStdString() << readErrorLog().toStdString();
  EXPECT_EQ(dm.Next_Card_Serial(), 1u);  // the counter starts at 0
  roundTrip();
}

TEST_F(SettingsTest, TheLoadConvertsAndCutsStoredValues) {
  startAt(173);
  put("INT_VARS", "P_SHOW", 2);       // a flag is on only for 1
  put("INT_VARS", "MON_IO", 2);       // ... or, for some, for anything but 0
  put("INT_VARS", "MAX_EVE", FbValue());  // a null value keeps the default
  put("INT_VARS", "INTER_POSO", 125);
  put("INT_VARS", "BAL_DEL", 90);     // beyond 65 s in milliseconds
  put("INT_VARS", "GS_SHOW", 0x00000100);
  put("TIMESTAMP_VARS", "B_TIME", FbValue::timestamp(45000 + 0.75));
  put("TIMESTAMP_VARS", "FIAS_DATE", FbValue::timestamp(45123 + 0.5));
  put("STR_VARS", "PHOTA_L", QStringLiteral("A NAME OF TWENTY CHR"));
  put("STR_VARS", "SMTP_PORT", FbValue());   // empty: keeps "25"
  put("STR_VARS", "SMTP_SEND", FbValue());   // empty is a value here
  put("STR_VARS", "TCP_PORT_L", FbValue());  // empty: keeps "0.0.0.0"
  put("STR_VARS", "SMTP_PSWD", QStringLiteral("in clear"));
  put("INT_VARS", "GPI_PORT", 1234);  // the module ports keep their numbers ...
  put("INT_VARS", "UDP_PORT", 1235);
  put("INT_VARS", "GPI_PORT_E", 1);   // ... but their options load
  put("INT_VARS", "UDP_PORT_R", 1);
  put("INT_VARS", "CLI_TLS", 2);      // any non-zero value keeps the link key on
  EXPECT_TRUE(module->Load_Settings());
  EXPECT_FALSE(Settings.P_SHOW);
  EXPECT_TRUE(Settings.MON_IO);
  EXPECT_EQ(Settings.MAX_EVE, 100);
  EXPECT_DOUBLE_EQ(Settings.INTER_POSO, 1.25);
  EXPECT_EQ(Settings.BAL_DEL_Ms, 90000);
  EXPECT_EQ(Settings.GS_SHOW, 0x100u);
  EXPECT_DOUBLE_EQ(Settings.B_TIME, 0.75);
  EXPECT_EQ(Settings.B_TIME_Ms, 64800000u);
  EXPECT_DOUBLE_EQ(Settings.FIAS_DATE, 45123);
  EXPECT_EQ(Settings.IO_Kind_Names[1], QStringLiteral("A NAME OF TWE"));
  EXPECT_EQ(Settings.SMTP_PORT, QStringLiteral("25"));
  EXPECT_EQ(Settings.SMTP_SEND, QString());
  EXPECT_EQ(Settings.TCP_PORT.Bind_Address, QStringLiteral("0.0.0.0"));
  EXPECT_EQ(Settings.SMTP_PSWD, QStringLiteral("in clear"));
  EXPECT_EQ(Settings.GPI_PORT.Port, 30704);
  EXPECT_EQ(Settings.UDP_PORT.Port, 30718);
  EXPECT_TRUE(Settings.GPI_PORT.Exclusive_Addr);
  EXPECT_TRUE(Settings.UDP_PORT.Reuse_Addr);
  EXPECT_TRUE(Settings.CLI_TLS);
}

TEST_F(SettingsTest, TheTwoLogLanguagesAreMadeDifferentAndValid) {
  startAt(173);
  struct Case {
    int d0, d1, want0, want1;
  };
  for (const Case& c : {Case{2, 2, 2, 1}, Case{5, 1, 0, 1}, Case{1, 7, 0, 1}, Case{0, 0, 0, 1}, Case{1, 1, 1, 0},
                        Case{2, 0, 2, 0}}) {
    ASSERT_TRUE(module->Set_Int_Var("DATA0_LANG", c.d0));
    ASSERT_TRUE(module->Set_Int_Var("DATA1_LANG", c.d1));
    module->Load_Settings();
    EXPECT_EQ(Settings.DATA0_LANG, c.want0) << c.d0 << "," << c.d1;
    EXPECT_EQ(Settings.DATA1_LANG, c.want1) << c.d0 << "," << c.d1;
  }
}

TEST_F(SettingsTest, PcIpMustBeAnAddressOfThisComputer) {
  startAt(173);
  struct Case {
    const char* stored;
    QStringList local;
    const char* want;
  };
  const Case cases[] = {
      {"192.168.1.20", {"127.0.0.1", "192.168.1.20"}, "192.168.1.20"},
      {"10.0.0.9", {"0.0.0.0", "127.0.0.1", "192.168.1.20", "10.1.1.1"}, "192.168.1.20"},
      {"", {"192.168.1.20"}, "192.168.1.20"},
      {"10.0.0.9", {"127.0.0.1"}, "255.255.255.255"},
      {"10.0.0.9", {}, "255.255.255.255"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(module->Set_Str_Var("PC_IP", QString::fromLatin1(c.stored)));
    Local_IP_List = c.local;
    module->Load_Settings();
    EXPECT_EQ(Settings.PC_IP, QString::fromLatin1(c.want)) << c.stored;
  }
  EXPECT_EQ(stored("STR_VARS", "PC_IP"), "'10.0.0.9'");  // the row is left as stored
}

// The programming-card pattern comes from its row only when the row holds 16 hex digits;
// a malformed row is reported without its value, and the load never writes the row.
TEST_F(SettingsTest, TheProgrammingCardPatternIsTakenFromAWellFormedRow) {
  startAt(173);
  const std::array<uint8_t, 8> built_in = TSettings{}.MKEY_PATT;
  struct Case {
    const char* stored;  // nullptr: no row
    std::array<uint8_t, 8> want;
    bool reported;
  };
  const Case cases[] = {
      {nullptr, built_in, false},
      {"0102030405060708", {1, 2, 3, 4, 5, 6, 7, 8}, false},
      {" a1B2c3D4e5F60718 ", {0xA1, 0xB2, 0xC3, 0xD4, 0xE5, 0xF6, 0x07, 0x18}, false},
      {"01020304050607", built_in, true},          // too short
      {"0102030405060708AA", built_in, true},      // too long
      {"01020304050607GZ", built_in, true},        // not hexadecimal
      {"", built_in, true},                        // stored as null
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? c.stored : "no row");
    ASSERT_TRUE(module->Exec_In_Trans(QStringLiteral("delete from STR_VARS where VAR_NAME = 'MKEY_PATT'")));
    if (c.stored) {
      ASSERT_TRUE(module->Set_Str_Var("MKEY_PATT", QString::fromLatin1(c.stored)));
    }
    const int lines_before = static_cast<int>(debug_log.fake.lines().size());
    Reset_Settings();
    module->Load_Settings();
    EXPECT_EQ(Settings.MKEY_PATT, c.want);
    const KeyContent20 key = Master_Key_Template();
    EXPECT_TRUE(std::equal(c.want.begin(), c.want.end(), key.begin() + 4)) << "the template takes the pattern";
    const QStringList lines = debug_log.fake.lines().mid(lines_before);
    EXPECT_EQ(lines.size(), c.reported ? 1 : 0) << lines.join(u'\n').toStdString();
    for (const QString& line : lines) {
      EXPECT_TRUE(line.contains(QLatin1String("MKEY_PATT"))) << line.toStdString();
      if (c.stored && *c.stored) {
        EXPECT_FALSE(line.contains(QLatin1String(c.stored))) << "the value stays out of the log";
      }
    }
    if (!c.stored) {
      EXPECT_EQ(stored("STR_VARS", "MKEY_PATT"), "missing") << "the load writes no row";
    }
  }
}

// The control key of the RADIUS service's datagrams comes from its row only when the row
// holds a key of 16 characters; a malformed row is reported without its value.
TEST_F(SettingsTest, TheRadiusControlKeyIsTakenFromAWellFormedRow) {
  startAt(173);
  const QString built_in = QStringLiteral("7303945218664027");
  ASSERT_EQ(TSettings{}.RAD_CTLKEY, built_in);
  struct Case {
    const char* stored;  // nullptr: no row
    QString want;
    bool reported;
  };
  const Case cases[] = {
      {nullptr, built_in, false},
      {"1111222233334444", QStringLiteral("1111222233334444"), false},
      {" Key-of-the/HOTEL ", QStringLiteral("Key-of-the/HOTEL"), false},
      {"111122223333444", built_in, true},    // 15
      {"11112222333344445", built_in, true},  // 17
      {"", built_in, true},                   // stored as null
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? c.stored : "no row");
    ASSERT_TRUE(module->Exec_In_Trans(QStringLiteral("delete from STR_VARS where VAR_NAME = 'RAD_CTLKEY'")));
    if (c.stored) {
      ASSERT_TRUE(module->Set_Str_Var("RAD_CTLKEY", QString::fromLatin1(c.stored)));
    }
    const int lines_before = static_cast<int>(debug_log.fake.lines().size());
    Reset_Settings();
    module->Load_Settings();
    EXPECT_EQ(Settings.RAD_CTLKEY, c.want);
    const QStringList lines = debug_log.fake.lines().mid(lines_before);
    EXPECT_EQ(lines.size(), c.reported ? 1 : 0) << lines.join(u'\n').toStdString();
    for (const QString& line : lines) {
      EXPECT_TRUE(line.contains(QLatin1String("RAD_CTLKEY"))) << line.toStdString();
      if (c.stored && *c.stored) {
        EXPECT_FALSE(line.contains(QLatin1String(c.stored))) << "the value stays out of the log";
      }
    }
  }
}

TEST_F(SettingsTest, TheConnectionThreadsTakeTheSettingsOnceLoadedOrSaved) {
  // What another thread (a room controller's connection) reads.
  const auto seen = [] { return std::async(std::launch::async, [] { return *Link_Settings(); }).get(); };
  startAt(173);
  put("INT_VARS", QStringLiteral("TEMP_SHOW"), 0);
  put("INT_VARS", QStringLiteral("CLE_RAD"), 15);
  put("INT_VARS", QStringLiteral("MOD_KIND"), 2);
  EXPECT_TRUE(seen().TEMP_SHOW);
  ASSERT_TRUE(module->Load_Settings());
  TLink_Settings loaded = seen();
  EXPECT_FALSE(loaded.TEMP_SHOW);
  EXPECT_EQ(loaded.CLE_RAD, 15);
  EXPECT_EQ(loaded.MOD_KIND, 2);
  EXPECT_EQ(loaded, TLink_Settings::Of(Settings));

  // The main thread's changes reach the threads with the save, all at once.
  Settings.TEMP_SHOW = true;
  Settings.CLE_RAD = 40;
  EXPECT_EQ(seen(), loaded);
  EXPECT_EQ(Link_Settings()->CLE_RAD, 40) << "the main thread reads its own settings";
  ASSERT_TRUE(module->Save_Settings());
  EXPECT_TRUE(seen().TEMP_SHOW);
  EXPECT_EQ(seen().CLE_RAD, 40);
}

TEST_F(SettingsTest, SaveSettingsRecomputesTheDerivedValues) {
  startAt(173);
  Settings.P_MASC_YEL = true;
  Settings.P_INS_BLUE = true;
  Settings.HOTEL = {0x11, 0x22, 0x33};
  ASSERT_TRUE(module->Save_Settings());
  EXPECT_EQ(Settings.Cleaner_Clean_Status, (std::array<uint8_t, 2>{5, 5}));
  EXPECT_EQ(Settings.Clean_Status_Image, (std::array<int8_t, 7>{3, 1, -1, -1, 3, 3, 5}));
  EXPECT_EQ(Master_Key_Template()[1], 0x11);
  Settings.HOTEL = {0x44, 0x55, 0x66};
  ASSERT_TRUE(module->Save_Hotel_Code());
  EXPECT_EQ(Master_Key_Template()[3], 0x66);
}

TEST_F(SettingsTest, AFailingSaveWritesNothingAndSaysWhy) {
  startAt(173);
  Settings.SMTP_PORT = QStringLiteral("465");
  Settings.SMTP_SRV = QString(101, QLatin1Char('s'));
  EXPECT_FALSE(module->Save_SMTP_Settings());
  EXPECT_TRUE(module->Last_Settings_Error().message().contains(QLatin1String("SMTP_SRV")));
  EXPECT_EQ(stored("STR_VARS", "SMTP_PORT"), "missing");

  Settings.SMTP_SRV = QStringLiteral("mail");
  Settings.SMTP_PSWD = QString(61, QLatin1Char('p'));  // its protected form does not fit the row
  EXPECT_FALSE(module->Save_SMTP_Settings());
  EXPECT_TRUE(module->Last_Settings_Error().message().contains(QLatin1String("password")));
  Settings.SMTP_PSWD = QString(60, QLatin1Char('p'));
  EXPECT_TRUE(module->Save_SMTP_Settings());

  // A database error: nothing of the group is written either.
  ASSERT_TRUE(module->Exec_In_Trans(QStringLiteral("alter table INT_VARS add constraint C_IP check "
                                                   "(VAR_NAME <> 'FIAS_IP4' or VAR_VALUE < 100)")));
  Settings.FIAS_IP = {10, 0, 0, 200};
  EXPECT_FALSE(module->Save_FIAS_Settings());
  EXPECT_TRUE(module->Last_Settings_Error().isSet());
  EXPECT_EQ(stored("INT_VARS", "PROT_SYNC"), "missing");
  EXPECT_EQ(radius.fake.count(QStringLiteral("Send_Radius_Notice")), 0);
}

TEST_F(SettingsTest, InternetChargesAreStoredInWholeCents) {
  startAt(173);
  for (const auto& [charge, cents] : {std::pair{0.499, "49"}, {1.15, "115"}, {0.5, "50"}, {12.34, "1234"}}) {
    Settings.INTER_POSO = charge;
    ASSERT_TRUE(module->Save_Internet_Settings());
    EXPECT_EQ(stored("INT_VARS", "INTER_POSO"), cents) << charge;
  }
}

TEST_F(SettingsTest, OneSettingAtATime) {
  Tdm1& dm = startAt(173);
  EXPECT_EQ(dm.Get_Int_Var("NO_SUCH", 42), 42);
  EXPECT_TRUE(dm.Set_Int_Var("b_days", 9));  // names are upper-cased
  EXPECT_EQ(stored("INT_VARS", "B_DAYS"), "9");
  EXPECT_TRUE(dm.Set_Int_Var("B_DAYS", 10));  // an existing row is updated
  EXPECT_EQ(dm.Get_Int_Var("B_Days", 0), 10);
  put("INT_VARS", "NULLED", FbValue());
  EXPECT_EQ(dm.Get_Int_Var("NULLED", 7), 7);

  EXPECT_TRUE(dm.Set_Float_Var("ZESTO_ORIO", 27.25));
  EXPECT_DOUBLE_EQ(dm.Get_Float_Var("zesto_orio", 0), 27.25);

  EXPECT_TRUE(dm.Set_Str_Var("SMTP_USER", QStringLiteral("O'Neil")));
  EXPECT_EQ(dm.Get_Str_Var("SMTP_USER", QString()), QStringLiteral("O'Neil"));
  EXPECT_TRUE(dm.Set_Str_Var("SMTP_USER", QString()));
  EXPECT_EQ(stored("STR_VARS", "SMTP_USER"), "''");  // null
  EXPECT_EQ(dm.Get_Str_Var("NO_SUCH", QStringLiteral("x")), QStringLiteral("x"));

  EXPECT_TRUE(dm.Set_Timestamp_Var("FIAS_DATE", 45200));
  EXPECT_DOUBLE_EQ(dm.Get_Timestamp_Var("FIAS_DATE", 0), 45200);
  EXPECT_TRUE(dm.Set_Timestamp_Var("FIAS_DATE", 0));  // 0 deletes the row
  EXPECT_EQ(stored("TIMESTAMP_VARS", "FIAS_DATE"), "missing");
  Settings.FIAS_DATE = 45000;
  dm.Load_Settings();
  EXPECT_EQ(Settings.FIAS_DATE, 0);

  EXPECT_FALSE(dm.Set_Int_Var("FAR_TOO_LONG_NAME", 1));
  DB_INIT = false;
  EXPECT_EQ(dm.Get_Int_Var("B_DAYS", 3), 3);
  EXPECT_FALSE(dm.Set_Int_Var("B_DAYS", 4));
  EXPECT_FALSE(dm.Save_PLC_Names());
  EXPECT_EQ(dm.Next_Card_Serial(), 0u);
  DB_INIT = true;
  EXPECT_EQ(dm.Get_Int_Var("B_DAYS", 3), 10);
}

TEST_F(SettingsTest, TheCardSerialCountsAcrossBothRowsAndNeverGivesZero) {
  Tdm1& dm = startAt(173);
  struct Case {
    FbValue low, high;  // null: no row
    uint32_t serial;
    const char* stored_low;
    const char* stored_high;
  };
  const Case cases[] = {
      {65535, 0, 65536, "0", "1"},
      {5, 2, 2 * 65536 + 6, "6", "2"},
      {FbValue(), FbValue(), 1, "1", "0"},  // missing rows are made
      {FbValue(), 3, 3 * 65536 + 1, "1", "3"},
      {65535, 65535, 1, "1", "0"},  // the wrap skips key id 0
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(dm.Exec_In_Trans(QStringLiteral("delete from INT_VARS where VAR_NAME in ('L_SERIAL', 'H_SERIAL')")));
    if (!c.low.isNull()) put("INT_VARS", "L_SERIAL", c.low);
    if (!c.high.isNull()) put("INT_VARS", "H_SERIAL", c.high);
    EXPECT_EQ(dm.Next_Card_Serial(), c.serial);
    EXPECT_EQ(stored("INT_VARS", "L_SERIAL"), c.stored_low) << c.serial;
    EXPECT_EQ(stored("INT_VARS", "H_SERIAL"), c.stored_high) << c.serial;
  }
  EXPECT_EQ(dm.Next_Card_Serial(), 2u);
  EXPECT_EQ(dm.Next_Card_Serial(), 3u);
}

TEST(SettingProtection, SecretsRoundTripAndStayUnreadableElsewhere) {
  for (const QString& secret : {QStringLiteral("a"), QStringLiteral("pass word 123"), QStringLiteral("κωδικός")}) {
    const QString sealed = Protect_Setting_Secret(secret);
    EXPECT_TRUE(sealed.startsWith(u'~'));
    if (secret.size() > 4) {  // "a" may well appear by chance
      EXPECT_FALSE(sealed.contains(secret));
    }
    EXPECT_NE(sealed, Protect_Setting_Secret(secret));  // a new nonce each time
    EXPECT_EQ(Unprotect_Setting_Secret(sealed), secret);
  }
  EXPECT_LE(Protect_Setting_Secret(QString(22, u'x')).size(), 50);
  EXPECT_EQ(Protect_Setting_Secret(QString()), QString());
  // A value in clear, a damaged form and a form of another computer are taken as they are.
  EXPECT_EQ(Unprotect_Setting_Secret(QStringLiteral("plain")), QStringLiteral("plain"));
  const QString sealed = Protect_Setting_Secret(QStringLiteral("secret"));
  QString damaged = sealed;
  damaged[5] = damaged[5] == u'A' ? u'B' : u'A';
  EXPECT_EQ(Unprotect_Setting_Secret(damaged), damaged);
  EXPECT_EQ(Unprotect_Setting_Secret(QStringLiteral("~")), QStringLiteral("~"));
  Set_Setting_Protection_Machine_Id("another computer");
  EXPECT_EQ(Unprotect_Setting_Secret(sealed), sealed);
  Set_Setting_Protection_Machine_Id({});
  EXPECT_EQ(Unprotect_Setting_Secret(sealed), QStringLiteral("secret"));
}

}  // namespace
}  // namespace zento::test
