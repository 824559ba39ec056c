// "radius.ini": the text kept line by line, the rules of its values with their warning
// lines, and the file as the service reads and rewrites it.
#include "authgate/ini_text.h"
#include "authgate/radius_ini.h"
#include "authgate/radius_ini_rules.h"
#include "platform/cp1253.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

namespace zento::radius::test {
namespace {

TEST(IniTextTest, ReadsNamesInAnyCaseAndTheLastOfTwoLines) {
  const IniText file(
      "TYPE=9\n"  // before any section: never read
      "; [INTERNET]\n"
      "[internet]\n"
      "  Type =  2  \n"
      "# TYPE=0\n"
      "=3\n"
      "[RADIUS]\r\n"
      "SECRET=a=b;c \r\n"
      "[ data \n"  // no closing bracket: still the section
      "PATH_FILENAME=/srv/x.fdb\n"
      "[INTERNET]\n"
      "TYPE=3\n"
      "EMPTY=\n"
      "[radius]\n"
      "GATEWAY=10.0.0.1");  // no line end at the end
  const struct {
    const char *section, *key;
    std::optional<std::string> value;
  } cases[] = {
      {"INTERNET", "TYPE", "3"},  // the later section of the same name wins
      {"Internet", "type", "3"},
      {"RADIUS", "SECRET", "a=b;c"},
      {"RADIUS", "GATEWAY", "10.0.0.1"},
      {"DATA", "PATH_FILENAME", "/srv/x.fdb"},
      {"INTERNET", "EMPTY", ""},
      {"INTERNET", "MISSING", std::nullopt},
      {"SESSION", "TIMEOUT", std::nullopt},
      {"", "TYPE", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(file.value(c.section, c.key), c.value) << c.section << "/" << c.key;
}

TEST(IniTextTest, AWriteChangesOnlyItsOwnLine) {
  // An administrator's file: comments, a key unknown to us, odd spacing, Windows line ends.
  IniText file(
      "; authgate settings\r\n"
      "[INTERNET]\r\n"
      "Type = 7\r\n"
      "; 0 none, 1 free\r\n"
      "\r\n"
      "[RADIUS]\r\n"
      "SECRET=s3cret\r\n"
      "NOTE=kept\r\n");
  EXPECT_TRUE(file.setValue("INTERNET", "TYPE", "1"));
  EXPECT_TRUE(file.setValue("INTERNET", "DESCRIPTION", "free"));  // new key: after the section's last key
  EXPECT_TRUE(file.setValue("SESSION", "TIMEOUT", "43200"));      // new section: at the end
  EXPECT_EQ(file.text(),
            "; authgate settings\r\n"
            "[INTERNET]\r\n"
            "Type =1\r\n"
            "DESCRIPTION=free\r\n"
            "; 0 none, 1 free\r\n"
            "\r\n"
            "[RADIUS]\r\n"
            "SECRET=s3cret\r\n"
            "NOTE=kept\r\n"
            "\r\n"
            "[SESSION]\r\n"
            "TIMEOUT=43200\r\n");
  // Read as it was, the text comes out as it went in.
  const std::string odd = "[A]\nK=1\r\n  ; note\n[B]\n\n\nx";
  EXPECT_EQ(IniText(odd).text(), odd);
  // A last line without its line end gets one before anything is added after it.
  IniText short_file("[A]\nK=1");
  EXPECT_TRUE(short_file.setValue("A", "L", "2"));
  EXPECT_TRUE(short_file.setValue("B", "M", "3"));
  EXPECT_EQ(short_file.text(), "[A]\nK=1\nL=2\n\n[B]\nM=3\n");
}

TEST(IniTextTest, RefusesWhatWouldReadBackOtherwise) {
  const struct {
    const char *section, *key, *value;
  } cases[] = {
      {"", "KEY", "v"},     {"A]B", "KEY", "v"}, {" A", "KEY", "v"},  {"A\nB", "KEY", "v"},
      {"A", "", "v"},       {"A", "K=Y", "v"},   {"A", "[KEY", "v"},  {"A", ";KEY", "v"},
      {"A", "#KEY", "v"},   {"A", "KEY ", "v"},  {"A", "KEY", "1\n[RADIUS]\nSECRET=x"},
      {"A", "KEY", "1\r2"},
  };
  const std::string before = "[A]\nKEY=old\n";
  for (const auto& c : cases) {
    IniText file(before);
    EXPECT_FALSE(file.setValue(c.section, c.key, c.value)) << c.section << "/" << c.key << "=" << c.value;
    EXPECT_EQ(file.text(), before);
  }
}

TEST(RadiusIniRulesTest, IntegersAreWholeDecimalNumbers) {
  constexpr int64_t max = std::numeric_limits<int64_t>::max();
  constexpr int64_t min = std::numeric_limits<int64_t>::min();
  const struct {
    const char* text;
    std::optional<int64_t> value;
  } cases[] = {
      {"12", 12}, {" -5 ", -5}, {"+7", 7}, {"0", 0}, {"99999999999999999999", max}, {"-99999999999999999999", min},
      {"", std::nullopt}, {"-", std::nullopt}, {"abc", std::nullopt}, {"12s", std::nullopt},
      {"0x10", std::nullopt}, {"1.5", std::nullopt}, {"1 2", std::nullopt}, {"--1", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(Ini_Integer(c.text), c.value) << "\"" << c.text << "\"";
}

TEST(RadiusIniRulesTest, EveryValueClampedOrIgnoredIsWarnedOf) {
  struct Case {
    const char* lines;
    int32_t mode;
    uint16_t session, idle, auth_port, acct_port;
    bool verbose;
    const char* warning;  // the one warning line; none when empty
    bool write_back;
  } cases[] = {
      {"[SESSION]\nTIMEOUT=99999\n", 1, 43200, 0, 1812, 1813, false,
       "radius.ini: [SESSION] TIMEOUT=99999 is above 43200: 43200 is used and written back", true},
      {"[IDLE_TIMEOUT]\nSECONDS=5000\n", 1, 0, 900, 1812, 1813, false,
       "radius.ini: [IDLE_TIMEOUT] SECONDS=5000 is above 900: 900 is used and written back", true},
      {"[IDLE_TIMEOUT]\nSECONDS=-1\n", 1, 0, 0, 1812, 1813, false,
       "radius.ini: [IDLE_TIMEOUT] SECONDS=-1 is below 0: 0 is used and written back", true},
      {"[SESSION]\nTIMEOUT=99999999999999999999999\n", 1, 43200, 0, 1812, 1813, false,
       "radius.ini: [SESSION] TIMEOUT=99999999999999999999999 is above 43200: 43200 is used and written back", true},
      {"[SESSION]\nTIMEOUT=1h\n", 1, 0, 0, 1812, 1813, false,
       "radius.ini: [SESSION] TIMEOUT=1h is not a number of seconds: 0 is used and written back", true},
      {"[INTERNET]\nTYPE=7\n", 1, 0, 0, 1812, 1813, false,
       "radius.ini: [INTERNET] TYPE=7 is not an Internet mode (0 to 3): 1 (free Internet) is used and written back",
       true},
      {"[INTERNET]\nTYPE=two\n", 1, 0, 0, 1812, 1813, false,
       "radius.ini: [INTERNET] TYPE=two is not a number: 1 (free Internet) is used and written back", true},
      {"[RADIUS]\nAUTH_PORT=abc\n", 1, 0, 0, 1812, 1813, false,
       "radius.ini: [RADIUS] AUTH_PORT=abc is not a port number (1 to 65535): ignored, 1812 is used", false},
      {"[RADIUS]\nACCT_PORT=70000\n", 1, 0, 0, 1812, 1813, false,
       "radius.ini: [RADIUS] ACCT_PORT=70000 is not a port number (1 to 65535): ignored, 1813 is used", false},
      {"[RADIUS]\nAUTH_PORT=0\n", 1, 0, 0, 1812, 1813, false,
       "radius.ini: [RADIUS] AUTH_PORT=0 is not a port number (1 to 65535): ignored, 1812 is used", false},
      {"[RADIUS]\nVERBOSE=yes\n", 1, 0, 0, 1812, 1813, false,
       "radius.ini: [RADIUS] VERBOSE=yes is not 0 or 1: ignored, off", false},
      // A value cannot start a line of its own in the journal.
      {"[INTERNET]\nTYPE=7\x1b[2J\\\n", 1, 0, 0, 1812, 1813, false,
       "radius.ini: [INTERNET] TYPE=7\\x1B[2J\\x5C is not a number: 1 (free Internet) is used and written back", true},
      // Values inside their ranges, and empty ones (as if missing), are taken silently.
      {"[INTERNET]\nTYPE=3\n[SESSION]\nTIMEOUT=43200\n[IDLE_TIMEOUT]\nSECONDS=900\n"
       "[RADIUS]\nAUTH_PORT=11812\nACCT_PORT=11813\nVERBOSE=1\n",
       3, 43200, 900, 11812, 11813, true, "", false},
      {"[INTERNET]\nTYPE=\n[SESSION]\nTIMEOUT=\n[RADIUS]\nAUTH_PORT=\nVERBOSE=0\n", 1, 0, 0, 1812, 1813, false, "",
       false},
  };
  for (const Case& c : cases) {
    const RadiusIniValues values = Read_Radius_Ini_Values(IniText(c.lines));
    EXPECT_EQ(values.mode, c.mode) << c.lines;
    EXPECT_EQ(values.sessionTimeout, c.session) << c.lines;
    EXPECT_EQ(values.idleTimeout, c.idle) << c.lines;
    EXPECT_EQ(values.authPort, c.auth_port) << c.lines;
    EXPECT_EQ(values.acctPort, c.acct_port) << c.lines;
    EXPECT_EQ(values.verbose, c.verbose) << c.lines;
    EXPECT_EQ(values.writeBack, c.write_back) << c.lines;
    if (*c.warning) {
      ASSERT_EQ(values.warnings.size(), 1u) << c.lines;
      EXPECT_EQ(values.warnings.front(), c.warning);
    } else {
      EXPECT_TRUE(values.warnings.empty()) << c.lines << values.warnings.front();
    }
  }
  // Missing time-outs keep the caller's values (the current ones).
  const RadiusIniValues kept = Read_Radius_Ini_Values(IniText("[INTERNET]\nTYPE=2\n"), 600, 60);
  EXPECT_EQ(kept.sessionTimeout, 600);
  EXPECT_EQ(kept.idleTimeout, 60);
}

class RadiusIniFileTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(folder_.isValid()); }
  QString path() const { return folder_.filePath(QStringLiteral("radius.ini")); }
  void write(const QByteArray& bytes) {
    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
  }
  QByteArray read() const {
    QFile file(path());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  mode_t mode() const {
    struct stat info {};
    return ::stat(QFile::encodeName(path()).constData(), &info) == 0 ? (info.st_mode & 0777) : 0;
  }
  QString folder() const { return folder_.path() + QLatin1Char('/'); }

  QTemporaryDir folder_;
};

TEST_F(RadiusIniFileTest, TheStartRewritesWhatARuleChangedAndKeepsTheRest) {
  write(
      "; set up by the hotel's IT\n"
      "[DATA]\nPATH_FILENAME=\nUSER=SYSDBA\n"
      "[INTERNET]\nTYPE=7\n"
      "[SESSION]\nTIMEOUT=99999\n"
      "[RADIUS]\nSECRET=gateway-secret\nAUTH_PORT=abc\n");
  RadiusIni ini(path());
  RadiusSettings settings;
  ini.Read_Ini(settings, folder());
  EXPECT_TRUE(ini.lastError().isEmpty()) << ini.lastError().toStdString();
  EXPECT_EQ(ini.warnings().size(), 3) << ini.warnings().join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(settings.mode, 1);
  EXPECT_EQ(settings.sessionTimeout, 43200);
  EXPECT_EQ(settings.authPort, 1812);
  EXPECT_EQ(settings.secret, QStringLiteral("gateway-secret"));
  EXPECT_EQ(settings.databasePath, folder() + QStringLiteral("data.fdb"));
  EXPECT_EQ(Cp1253_Decode(read()),
            QStringLiteral("; set up by the hotel's IT\n[DATA]\nPATH_FILENAME=") + folder() +
                QString::fromUtf8("data.fdb\nUSER=SYSDBA\n"
                                  "[INTERNET]\nTYPE=1\nDESCRIPTION=Δωρεάν Internet\n"
                                  "[SESSION]\nTIMEOUT=43200\n"
                                  "DESCRIPTION=Μέγιστος χρόνος σε δευτερόλεπτα που θα παραμένει συνδεδεμένος ο πελάτης\n"
                                  "[RADIUS]\nSECRET=gateway-secret\nAUTH_PORT=abc\n"
                                  "\n[IDLE_TIMEOUT]\nSECONDS=0\n"
                                  "DESCRIPTION=Χρόνος αδράνειας σε sec μετά από τον οποίο γίνεται logout\n"));
  EXPECT_EQ(mode(), 0600u);

  // Nothing more to correct: the file is left as it is (PATH_FILENAME is there now), and
  // what it still says wrong is told again at every start.
  const QByteArray settled = read();
  RadiusSettings again;
  ini.Read_Ini(again, folder());
  EXPECT_EQ(ini.warnings(), QStringList{QStringLiteral(
                                "radius.ini: [RADIUS] AUTH_PORT=abc is not a port number (1 to 65535): ignored, "
                                "1812 is used")});
  EXPECT_EQ(read(), settled);
}

TEST_F(RadiusIniFileTest, OnlyTheOwnerReadsTheSecretUnlessTheFolderHandsDownItsGroup) {
  write("[RADIUS]\nSECRET=x\n");
  ASSERT_EQ(::chmod(QFile::encodeName(path()).constData(), 0644), 0);
  RadiusIni ini(path());
  RadiusSettings settings;
  settings.mode = 2;
  ini.Write_Ini(settings);
  EXPECT_EQ(mode(), 0600u);
  // An installed package's program folder: setgid, its group shared by the station's users.
  ASSERT_EQ(::chmod(QFile::encodeName(folder_.path()).constData(), 02770), 0);
  ini.Write_Ini(settings);
  EXPECT_EQ(mode(), 0640u);
  EXPECT_TRUE(Cp1253_Decode(read()).contains(QStringLiteral("SECRET=x\n")));
}

}  // namespace
}  // namespace zento::radius::test
