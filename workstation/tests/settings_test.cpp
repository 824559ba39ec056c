// The settings file: defaults without a file, the old address form converted, the values
// cut to their widths, and what a save writes.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "core/events/event_names.h"
#include "core/events/language.h"
#include "workstation/client_settings.h"
#include "workstation/ini_file.h"
#include "workstation/ws_language.h"
#include "workstation/ws_model.h"

namespace zento::ws {
namespace {

// Gives a test its own temporary folder and points the settings at it. The settings are globals
// that outlive a test, so the reset in SetUp is also what keeps one test's values from reaching
// the next.
class SettingsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    // The folder is passed with its closing slash. Write and Read_File use Settings_File, so they
    // depend on this call having been made.
    Reset_Client_Settings(dir.path() + QLatin1Char('/'));
  }
  // Replaces the whole file. The QFile closes at the end of the function, so the text is on disk
  // before a load reads it.
  void Write(const QByteArray& text) {
    QFile file(Settings_File);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
  }
  // A file that cannot be opened reads as an empty text, so a missing file shows up as a failed
  // comparison.
  std::string Read_File() const {
    QFile file(Settings_File);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
  }
  QTemporaryDir dir;
};

TEST_F(SettingsFile, NoFileKeepsTheDefaultsAndTheFirstSaveWritesEveryKey) {
  Load_Client_Settings();
  // Loading alone must not create the file; the save further down does.
  EXPECT_FALSE(QFile::exists(Settings_File));
  EXPECT_EQ(Server_Port, 4468);
  EXPECT_EQ(Server_Addr, QStringLiteral("0.0.0.0"));
  EXPECT_TRUE(Inject);
  EXPECT_TRUE(Minima_Show);
  EXPECT_TRUE(Debug_Show1);
  EXPECT_TRUE(Client_TLS);
  Save_Client_Settings();
  // The keys in the order of the save, each in its section.
  EXPECT_EQ(Read_File(),
            "[CLIENT]\r\nDESC=\r\nINJECT=1\r\nMINIMA_SHOW=1\r\nMUTE=0\r\nMONITOR_IO=0\r\nNORMAL_IO=0\r\n\r\n"
            "[SERVER]\r\nADDR=0.0.0.0\r\nDBPATH=\r\nPORT=4468\r\nRESOLVE_DNS=0\r\nTLS=1\r\n\r\n"
            "[DEBUG]\r\nshow1=1\r\nshow2=0\r\n");
}

// Section and key names match whatever their case: [server] and "port = 4000" are found as SERVER
// and PORT. The section line stays as it was, while the key line is rewritten in the save's own
// form.
TEST_F(SettingsFile, ASaveKeepsTheLinesOfOthersInPlace) {
  Write("[Placement]\r\nLeft=10\r\n\r\n[server]\r\nport = 4000\r\n\r\n[LANGUAGE]\r\nFLAG=1\r\n");
  Load_Client_Settings();
  EXPECT_EQ(Server_Port, 4000);
  EXPECT_EQ(Language_Flag, 1);
  Save_Client_Settings();
  const std::string text = Read_File();
  // Searching backwards from position 0 can only match at the start, so this is a "begins with"
  // test. ADDR follows PORT here because the key already present keeps its place and the new ones
  // go after it.
  EXPECT_EQ(text.rfind("[Placement]\r\nLeft=10\r\n\r\n[server]\r\nPORT=4000\r\nADDR=0.0.0.0\r\n", 0), 0u) << text;
  EXPECT_NE(text.find("[LANGUAGE]\r\nFLAG=1\r\n"), std::string::npos);
}

TEST_F(SettingsFile, OldAddressFormsAreConverted) {
  struct Case {
    const char* file;
    const char* addr;
    // Whether IP1 is still in the file after the load. It is false too for the last case, which
    // never had the key.
    bool ip_keys_stay;
  };
  // The four numbers are cut to a byte, so 300 becomes 300 - 256 = 44, and they win over an ADDR
  // already there. Four zeros count as no address: ADDR is kept and the old keys are left alone.
  const Case cases[] = {
      {"[SERVER]\nIP1=192\nIP2=168\nIP3=1\nIP4=20\n", "192.168.1.20", false},
      {"[SERVER]\nIP1=300\nIP2=0\nIP3=0\nIP4=1\nADDR=old\n", "44.0.0.1", false},
      {"[SERVER]\nIP1=0\nIP2=0\nIP3=0\nIP4=0\nADDR=server1\n", "server1", true},
      {"[SERVER]\nADDR=station.hotel\n", "station.hotel", false},
  };
  for (const Case& c : cases) {
    // Needed in the loop, or the address of the case before would still be in the globals.
    Reset_Client_Settings(dir.path() + QLatin1Char('/'));
    Write(c.file);
    Load_Client_Settings();
    EXPECT_EQ(Server_Addr, QString::fromLatin1(c.addr)) << c.file;
    // Opens the file anew, to show that the load itself wrote the converted address back without a
    // save.
    TIni_File ini(Settings_File);
    EXPECT_EQ(ini.Value("SERVER", "ADDR").value_or(QString()), QString::fromLatin1(c.addr)) << c.file;
    EXPECT_EQ(ini.Value("SERVER", "IP1").has_value(), c.ip_keys_stay) << c.file;
  }
}

TEST_F(SettingsFile, ValuesAreReadByTheirTypeAndWidth) {
  // The description is 40 characters long to pass its limit of 30, and the port is too large for
  // 16 bits.
  Write("[CLIENT]\nDESC=" + QByteArray(40, 'd') + "\nINJECT=0\nMUTE=7\nMONITOR_IO=yes\n"
        "[SERVER]\nPORT=70000\nRESOLVE_DNS=1\nDBPATH=/srv/a, b.fdb\nTLS=0\n"
        "[DEBUG]\nshow1=0\nshow2=1\n[LANGUAGE]\nFLAG=2\n[LOG_CHECKS]\nGEGONOTA_CHECK=5\n");
  Load_Client_Settings();
  EXPECT_EQ(Client_Desc, QString(30, QLatin1Char('d')));
  EXPECT_FALSE(Inject);
  EXPECT_TRUE(Mute);          // any non-zero integer
  EXPECT_FALSE(Monitor_IO);   // not a number: the current value
  // 70000 - 65536 = 4464: the port wraps to its low 16 bits and does not fall back to the default.
  EXPECT_EQ(Server_Port, 70000 & 0xFFFF);
  EXPECT_TRUE(Resolve_DNS);
  // The comma and the space belong to the path; the value must not be split into a list.
  EXPECT_EQ(DB_Path, QStringLiteral("/srv/a, b.fdb"));
  EXPECT_FALSE(Client_TLS);
  EXPECT_FALSE(Debug_Show1);
  EXPECT_TRUE(Debug_Show2);
  EXPECT_EQ(Language_Flag, 2);
  EXPECT_EQ(Log_Checks, 5);
  // A save and a new load give the same values.
  Client_Desc = QStringLiteral("Reception, desk 2");
  Save_Client_Settings();
  // Puts the globals back to their defaults, so the values checked next can only have come from
  // the file.
  Reset_Client_Settings(dir.path() + QLatin1Char('/'));
  Load_Client_Settings();
  EXPECT_EQ(Client_Desc, QStringLiteral("Reception, desk 2"));
  EXPECT_EQ(DB_Path, QStringLiteral("/srv/a, b.fdb"));
  EXPECT_TRUE(Mute);
}

// The language is global state, and the kind names have to follow it with no second Model_Init.
TEST(WsLanguage, SwitchesTablesAndTheModelsKindNames) {
  Model_Init();
  Set_Language(7);
  EXPECT_EQ(Language_Index, LANG_GREEK);
  // Compares addresses: the current table is the Greek one itself, not a copy of it.
  EXPECT_EQ(&Lang_Table.Table(), &Lang_Table_EL);
  Set_Language(2);
  EXPECT_EQ(Event_Name(63), QStringLiteral("Abreise"));
  EXPECT_EQ(Kind_Names[0], QStringLiteral("ZIMMER"));
  Set_Language(0);
  EXPECT_EQ(Kind_Names[2], QStringLiteral("AUTOMATION"));
  EXPECT_EQ(Kind_Names[1], QStringLiteral("QUARLEN"));
}

}  // namespace
}  // namespace zento::ws
