// The text phase line by line: what the workstation sends for each station line, the
// downloads it takes and the ones it refuses.

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "workstation/text_phase.h"

namespace zento::ws {
namespace {

// Plays the station's side by feeding bytes to the phase and records what the phase does through
// its host callbacks. No socket is involved, so a test decides exactly where the bytes are split.
// A test calls Make first, then Feed, and reads the replies with Sent.
class TextPhase : public ::testing::Test {
 protected:
  // Can be called again in a loop: it replaces the phase, but the recorded fields stay as they
  // were. Callers therefore empty the sent lines themselves.
  void Make(bool tls = true) {
    TText_Phase_Host host;
    host.Send = [this](const QByteArray& line) { sent << QString::fromLatin1(line); };
    host.Log = [this](const QString& text) { log << text; };
    host.Show_State = [this](const QString& text) { state = text; };
    host.Database_Path = [this](const QString& path) { db_path = path; };
    host.Start_Upgrader = [this](const QString& file) { upgrader = file; };
    host.Ready = [this] { ++ready; };
    host.Fail = [this](const QString& why) { failed = why; };
    phase = std::make_unique<TText_Phase>(host, dir.path(), tls);
    // Set before Start, so the versions are in place when the first answer comes. The running
    // program and the upgrader have a version of their own; other files have none and are taken
    // whatever the station reports.
    phase->Local_Version = [this](const TServed_File& file) -> std::optional<QString> {
      if (file.Kind == TServed_Kind::Program) return program_version;
      if (QString::fromLatin1(file.Local_Name) == QLatin1String("zento_upgrader")) return upgrader_version;
      return std::nullopt;
    };
    // Sends the first line, GETFILELIST, at once.
    phase->Start();
  }
  // The lines sent since the last call.
  QStringList Sent() { return std::exchange(sent, {}); }
  void Feed(const QByteArray& bytes) { phase->Feed(bytes); }

  QTemporaryDir dir;
  std::unique_ptr<TText_Phase> phase;
  QStringList sent, log;
  QString state, db_path, upgrader, failed;
  // A count and not a flag, so a second report would be noticed.
  int ready = 0;
  // Four hexadecimal words, the highest first; this one is version 1.0.0.0.
  QString program_version = QStringLiteral("0001:0000:0000:0000");
  std::optional<QString> upgrader_version = QStringLiteral("0001:0000:0000:0000");
};

// Walks one whole session. A single request is open at a time: the next line goes out only when
// the answer or the last byte of a file has come.
TEST_F(TextPhase, ExactLinesFromTheListToTheHello) {
  Make();
  EXPECT_EQ(Sent(), QStringList{"GETFILELIST\r\n"});
  // Three of these names must never be asked for: EVIL.SO, B.DLL and FBCLIENT.DLL.
  Feed("LIST=RerezaDE_zentonet.foo,ZENTO_UPGRADER.EXE,HMEROLOG.FRF,EVIL.SO,B.DLL,FBCLIENT.DLL\r\n");
  EXPECT_EQ(Sent(), QStringList{"RerezaDE_zentonet.foo#VER\r\n"});
  Feed("VER=0001:0000:0000:0000\r\n");  // the running program's: not asked for
  EXPECT_EQ(Sent(), QStringList{"ZENTO_UPGRADER.EXE#VER\r\n"});
  Feed("VER=0001:0002:0000:0000\r\n");  // newer
  EXPECT_EQ(Sent(), QStringList{"ZENTO_UPGRADER.EXE#GIVE\r\n"});
  const QByteArray upgrader_bytes(5000, 'u');
  // The name as a path counts by its base name; the bytes split in pieces.
  Feed("C:\\a\\ZENTO_UPGRADER.EXE\r\n5000\r\n" + upgrader_bytes.left(10));
  // Only 10 of the 5000 bytes are there, so the phase is still waiting and sends nothing.
  EXPECT_EQ(Sent(), QStringList{});
  Feed(upgrader_bytes.mid(10));
  EXPECT_EQ(Sent(), QStringList{"HMEROLOG.FRF#VER\r\n"});
  const QString saved = QDir(dir.path()).filePath(QStringLiteral("zento_upgrader"));
  QFile file(saved);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256),
            QCryptographicHash::hash(upgrader_bytes, QCryptographicHash::Sha256));
  // Qt's permission flags are written in hexadecimal digits: 7 for the owner and the user, 5 for
  // the group and the others. The upgrader has to be executable to be started.
  EXPECT_EQ(QFileInfo(saved).permissions() & 0x7777, QFileDevice::Permissions(0x7755));
  Feed("VER=0\r\n");  // a template: always taken
  EXPECT_EQ(Sent(), QStringList{"HMEROLOG.FRF#GIVE\r\n"});
  Feed("HMEROLOG.FRF\r\n3\r\nabc");
  // The rest of the list holds nothing to take, so the phase goes on to the parameters.
  EXPECT_EQ(Sent(), QStringList{"GETPARAMSLIST\r\n"});
  // The template is saved under a local name that differs from the station's, in lower case and
  // one letter shorter.
  EXPECT_EQ(QFileInfo(QDir(dir.path()).filePath("hmerolo.frf")).size(), 3);
  EXPECT_FALSE(QFileInfo(QDir(dir.path()).filePath("hmerolo.frf")).isExecutable());
  Feed("PARAMS=DATABASEPATH\r\n");
  EXPECT_EQ(Sent(), QStringList{"DATABASEPATH#GIVE\r\n"});
  Feed("DATABASEPATH=/srv/x.fdb\r\n");
  EXPECT_EQ(Sent(), QStringList{"##READY\r\n"});
  EXPECT_EQ(db_path, QStringLiteral("/srv/x.fdb"));
  EXPECT_EQ(ready, 1);
  EXPECT_EQ(phase->Phase(), TText_Phase::TPhase::Records);
  EXPECT_TRUE(failed.isEmpty()) << failed.toStdString();
}

TEST_F(TextPhase, EmptyListsAndErrorLines) {
  struct Case {
    const char* name;
    QList<QByteArray> station;
    QStringList expected;
  };
  // An error line answers only the request that is open: its file or parameter is passed over and
  // the next one is asked for, without failing the session.
  const Case cases[] = {
      {"empty list", {"LIST=\r\n", "PARAMS=\r\n"}, {"GETPARAMSLIST\r\n", "##READY\r\n"}},
      {"error to a #VER skips the file",
       {"LIST=HMEROLOG.FRF,INTERNET.FRF\r\n", "-UNRECOGNIZED\r\n", "VER=0\r\n"},
       {"HMEROLOG.FRF#VER\r\n", "INTERNET.FRF#VER\r\n", "INTERNET.FRF#GIVE\r\n"}},
      {"error to a #GIVE skips the file",
       {"LIST=HMEROLOG.FRF,INTERNET.FRF\r\n", "VER=0\r\n", "-BAD_COMMAND\r\n"},
       {"HMEROLOG.FRF#VER\r\n", "HMEROLOG.FRF#GIVE\r\n", "INTERNET.FRF#VER\r\n"}},
      {"error to a parameter", {"LIST=\r\n", "PARAMS=A,B\r\n", "-UNRECOGNIZED\r\n"},
       {"GETPARAMSLIST\r\n", "A#GIVE\r\n", "B#GIVE\r\n"}},
      {"only the native libraries", {"LIST=B.DLL,FBCLIENT.DLL\r\n"}, {"GETPARAMSLIST\r\n"}},
      {"lines split anywhere", {"LI", "ST=GROUPS.F", "RF\r", "\nVER=0\r\n"}, {"GROUPS.FRF#VER\r\n", "GROUPS.FRF#GIVE\r\n"}},
  };
  for (const Case& c : cases) {
    Make();
    // Throws away the GETFILELIST line, which is the same in these cases and is not in the
    // expected lists.
    Sent();
    for (const QByteArray& line : c.station) Feed(line);
    EXPECT_EQ(Sent(), c.expected) << c.name;
    EXPECT_TRUE(failed.isEmpty()) << c.name;
  }
}

// The station tells the upgrader's version in the short dotted form it registers it with,
// the program's in hexadecimal words; ours is in words. Compared as numbers, an equal
// upgrader is not taken again at every connection.
TEST_F(TextPhase, TheUpgradersVersionComparesAsNumbersInEitherForm) {
  struct Case {
    const char* station;
    bool asked;
  };
  // Parts that are not given count as zero, so 1.0 equals 1.0.0.0. The words are hexadecimal, so
  // 000A is 10. Only a higher version is asked for; an equal or older one is not.
  const Case cases[] = {
      {"1.0", false},      {"1.0.0.0", false},  {"0.9", false},     {"1.0.0.1", true},
      {"1.2", true},       {"2.0", true},       {"0001:0000:0000:0000", false},
      {"0001:0000:0000:0001", true},            {"000A:0000:0000:0000", true},
  };
  for (const Case& c : cases) {
    Make();
    upgrader_version = QStringLiteral("0001:0000:0000:0000");
    Sent();
    Feed("LIST=ZENTO_UPGRADER.EXE\r\n");
    EXPECT_EQ(Sent(), QStringList{"ZENTO_UPGRADER.EXE#VER\r\n"});
    Feed("VER=" + QByteArray(c.station) + "\r\n");
    // The upgrader is the only file listed, so passing over it shows as the request for the
    // parameters.
    EXPECT_EQ(Sent(), QStringList{c.asked ? "ZENTO_UPGRADER.EXE#GIVE\r\n" : "GETPARAMSLIST\r\n"}) << c.station;
  }
  // Ours at 1.10, the station's 1.9: a text comparison would take it.
  Make();
  // The second word, 000A, is 10.
  upgrader_version = QStringLiteral("0001:000A:0000:0000");
  Sent();
  // Both lines come in one piece and are handled in turn, so the two replies are collected
  // together.
  Feed("LIST=ZENTO_UPGRADER.EXE\r\nVER=1.9\r\n");
  EXPECT_EQ(Sent(), (QStringList{"ZENTO_UPGRADER.EXE#VER\r\n", "GETPARAMSLIST\r\n"}));
}

TEST_F(TextPhase, RefusedDownloadsEndTheSession) {
  struct Case {
    const char* name;
    QByteArray station;
  };
  // The first two are wrong in the size line, the next two in the name, and the last is 2000 bytes
  // with no line end. That one must be refused without waiting for the end of the line.
  const Case cases[] = {
      {"size not a number", "INTERNET.FRF\r\n12x\r\n"},
      {"size above the cap", "INTERNET.FRF\r\n" + QByteArray::number(Max_Served_File_Size + 1) + "\r\n"},
      {"a path outside", "../../x\r\n"},
      {"another name", "GROUPS.FRF\r\n"},
      {"a line too long", QByteArray(2000, 'a')},
  };
  for (const Case& c : cases) {
    Make();
    // Brings the phase to the point where it has asked for INTERNET.FRF and expects its name, size
    // and bytes.
    Feed("LIST=INTERNET.FRF\r\nVER=0\r\n");
    Sent();
    Feed(c.station);
    EXPECT_FALSE(failed.isEmpty()) << c.name;
    EXPECT_EQ(Sent(), QStringList{}) << c.name;
    EXPECT_EQ(phase->Phase(), TText_Phase::TPhase::Stopped) << c.name;
    // A refused download must leave no file under the local name.
    EXPECT_FALSE(QFile::exists(QDir(dir.path()).filePath("internet.frf"))) << c.name;
  }
}

TEST_F(TextPhase, ANewProgramGoesToTheUpgraderAndNothingMoreIsSent) {
  Make();
  Feed("LIST=RerezaDE_zentonet.foo,HMEROLOG.FRF\r\nVER=0002:0000:0000:0000\r\n");
  Sent();
  Feed("RerezaDE_zentonet.foo\r\n4\r\nELF!");
  // The template is not asked for any more: once the new program is saved, the phase stops.
  EXPECT_EQ(Sent(), QStringList{});
  // The download is kept under a name of its own, and that path is what the upgrader is given.
  EXPECT_EQ(upgrader, QDir(dir.path()).filePath(QString::fromLatin1(New_Program_Name)));
  EXPECT_TRUE(QFileInfo(upgrader).isExecutable());
  EXPECT_EQ(phase->Phase(), TText_Phase::TPhase::Stopped);
}

TEST_F(TextPhase, APlainLinkTakesNoExecutables) {
  // The same phase without TLS.
  Make(false);
  Feed("LIST=RerezaDE_zentonet.foo,ZENTO_UPGRADER.EXE,INTERNET1.FRF\r\n");
  // The program and the upgrader are passed over before their versions are even asked for, while
  // the template is still requested. GETFILELIST is in the list because nothing was read out after
  // Make.
  EXPECT_EQ(Sent(), (QStringList{"GETFILELIST\r\n", "INTERNET1.FRF#VER\r\n"}));
}

TEST_F(TextPhase, TheRecordBytesAfterReadyStay) {
  Make();
  Feed("LIST=\r\n");
  // The empty parameter list ends the text phase in the middle of this piece. The byte 0xEF and
  // the text after it already belong to the records and must not be read as a line.
  Feed(QByteArray("PARAMS=\r\n") + char(0xEF) + "abc");
  EXPECT_EQ(phase->Take_Record_Bytes(), QByteArray(1, char(0xEF)) + "abc");
  // The bytes are handed over once; a second call finds none.
  EXPECT_EQ(phase->Take_Record_Bytes(), QByteArray());
}

}  // namespace
}  // namespace zento::ws
