/*
 * Drives a running station server through its plain-text phase, where a workstation sends a line
 * and gets back a line or a file. The tests put files in the temporary folder, start the server,
 * register that folder's downloads, and then connect a simulated workstation. They pin the answers
 * to queries, the block-by-block sending of files, and what ends a transfer or a connection.
 * Transfers go out in blocks of 4096 bytes, which the exact byte counts below rely on.
 */
#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <algorithm>

#include "core/routines/file_version.h"
#include "server_fixture.h"
#include "wsserver/download_list.h"

using namespace zento;

namespace {

class TextPhaseTest : public ServerFixture {
 protected:
  // A failed ASSERT leaves only this helper, so the calling test runs on. The QFile destructor
  // closes the file, so its bytes are written before the server is asked for them.
  void write(const QString& name, const QByteArray& bytes) {
    QFile file(QDir(folder.path()).filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  void startWithFolder() {
    start();
    // The registration takes *server, so start() has to come first. The last argument is the
    // version given out for FBCLIENT.DLL, as the answer table below shows.
    Register_Station_Downloads(*server, folder.path(), QStringLiteral("/srv/hotel/data.fdb"),
                               QStringLiteral("0003:0000:000B:8000"));
  }
};

TEST_F(TextPhaseTest, AnswersByTheTable) {
  // The stamp sits between other bytes, so it has to be found inside the file. Each part is
  // answered as four hex digits: 10 becomes 000A and 171 becomes 00AB.
  write(QStringLiteral("RerezaDE_zentonet.foo"),
        QByteArray("program") + Version_Stamp_Bytes(FileVersion{2, 10, 0, 171}) + QByteArray("tail"));
  write(QStringLiteral("internet.frf"), "report");
  write(QStringLiteral("hmerolo.frf"), Version_Stamp_Bytes(FileVersion{1, 2, 3, 4}));
  startWithFolder();
  testkit::SimWorkstation ws;
  ws.connectTo(port, key);
  ASSERT_TRUE(ws.waitForConnected());
  struct Case {
    const char* line;
    const char* answer;
  };
  // All cases share one connection, so a refusal must leave it open. A known name with a missing
  // or unknown command gives -BAD_COMMAND, an unknown name -UNRECOGNIZED, and blanks at the end of
  // a line are ignored.
  for (const Case& c : {Case{"GETFILELIST", "LIST=RerezaDE_zentonet.foo,HMEROLOG.FRF,INTERNET.FRF"},
                        Case{"GETPARAMSLIST", "PARAMS=DATABASEPATH"},
                        Case{"DATABASEPATH#GIVE", "DATABASEPATH=/srv/hotel/data.fdb"},
                        Case{"RerezaDE_zentonet.foo#VER", "VER=0002:000A:0000:00AB"},
                        Case{"HMEROLOG.FRF#VER", "VER=0"},  // the fixed text wins over the stamp
                        Case{"FBCLIENT.DLL#VER", "VER=0003:0000:000B:8000"},
                        Case{"B.DLL#VER", "VER=0"},
                        Case{"ZENTO_UPGRADER.EXE#VER", "VER=0"},
                        Case{"B.DLL#XYZ", "-BAD_COMMAND"},
                        Case{"B.DLL", "-BAD_COMMAND"},
                        Case{"B.DLL#GIVE", "-BAD_COMMAND"},  // no file is served for it
                        Case{"NOPE#VER", "-UNRECOGNIZED"},
                        Case{"getfilelist", "-UNRECOGNIZED"},  // names compare with case
                        Case{"GETPARAMSLIST \t", "PARAMS=DATABASEPATH"}}) {
    ws.sendLine(c.line);
    const auto answer = ws.waitForLine();
    ASSERT_TRUE(answer.has_value()) << c.line;
    EXPECT_EQ(*answer, QByteArray(c.answer)) << c.line;
  }
  // Every answer ends with CR LF and nothing else was sent.
  EXPECT_TRUE(ws.rawBytes().isEmpty());
}

TEST_F(TextPhaseTest, AnUnstampedProgramAnswersVersionZeroAndMissingFilesAreNotListed) {
  write(QStringLiteral("RerezaDE_zentonet.foo"), "no stamp here");
  startWithFolder();
  testkit::SimWorkstation ws;
  ws.connectTo(port, key);
  ASSERT_TRUE(ws.waitForConnected());
  ws.sendLine("RerezaDE_zentonet.foo#VER");
  // value_or turns a missing answer into an ordinary mismatch instead of reading an empty
  // optional.
  EXPECT_EQ(ws.waitForLine().value_or("none"), QByteArray("VER=0"));
  ws.sendLine("GETFILELIST");
  EXPECT_EQ(ws.waitForLine().value_or("none"), QByteArray("LIST=RerezaDE_zentonet.foo"));
}

TEST_F(TextPhaseTest, AFileGoesOutWholeUnderItsPublicName) {
  QByteArray bytes(8192, '\0');
  // The pattern repeats every 251 bytes, which does not divide 4096, so the two blocks differ:
  // byte 0 is 3, byte 4096 is 61. A block sent twice or out of order changes the hash.
  for (int i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 7 + 3) % 251);
  write(QStringLiteral("internet.frf"), bytes);
  startWithFolder();
  testkit::SimWorkstation ws;
  ws.connectTo(port, key);
  ASSERT_TRUE(ws.waitForConnected());
  const auto got = ws.download("INTERNET.FRF");
  ASSERT_TRUE(got.has_value());
  EXPECT_EQ(got->name_line, QByteArray("INTERNET.FRF"));  // not the local path
  EXPECT_EQ(got->size, 8192);
  EXPECT_EQ(QCryptographicHash::hash(got->data, QCryptographicHash::Sha256),
            QCryptographicHash::hash(bytes, QCryptographicHash::Sha256));
  // Nothing follows the file; the next line is answered.
  ws.sendLine("GETPARAMSLIST");
  EXPECT_EQ(ws.waitForLine().value_or("none"), QByteArray("PARAMS=DATABASEPATH"));
}

TEST_F(TextPhaseTest, ALineDuringATransferEndsIt) {
  // 4 MiB is far more than one block, so the transfer cannot be over when the second line is read.
  write(QStringLiteral("internet.frf"), QByteArray(4 * 1024 * 1024, 'r'));
  startWithFolder();
  testkit::SimWorkstation ws;
  ws.connectTo(port, key);
  ASSERT_TRUE(ws.waitForConnected());
  // Both lines in one piece: the second arrives while the first block is in flight.
  ws.sendRaw("INTERNET.FRF#GIVE\r\nGETPARAMSLIST\r\n");
  const QByteArray header = "INTERNET.FRF\r\n4194304\r\n";
  // The header still promises 4194304 bytes, but only the block already under way arrives before
  // the answer to the second line.
  const QByteArray expected = header + QByteArray(4096, 'r') + "PARAMS=DATABASEPATH\r\n";
  ws.waitFor([&] { return ws.rawBytes().size() >= expected.size(); });
  ws.waitFor([] { return false; }, 300);  // nothing more comes
  EXPECT_EQ(ws.rawBytes(), expected);
}

// A file goes out a block at a time however slowly the workstation reads: what waits for
// it stays within a block or two, and the file arrives whole once it reads again.
TEST_F(TextPhaseTest, AFileWaitsInTheFileNotInTheSendQueueOfASlowWorkstation) {
  QByteArray bytes(8 * 1024 * 1024, '\0');
  for (int i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 13 + 5) % 251);
  write(QStringLiteral("internet.frf"), bytes);
  startWithFolder();
  testkit::SimWorkstation ws;
  ws.connectTo(port, key);
  ASSERT_TRUE(ws.waitForConnected());
  // Reading stops before the request, so nothing drains the server's queue while it is measured.
  ws.setReading(false);
  ws.sendLine("INTERNET.FRF#GIVE");
  ASSERT_TRUE(ws.waitFor([&] { return server->Clients().size() == 1 && !server->Clients()[0]->Download_Done; }));
  const Ttcp_dm_Client& client = *server->Clients()[0];
  qint64 most = 0;
  // The predicate never succeeds, so the queue is sampled for the whole wait and the highest value
  // is kept.
  ws.waitFor([&] {
    most = std::max(most, client.Queued_Bytes());
    return false;
  }, 500);
  EXPECT_LE(most, 3 * 4096);
  // Had the socket buffers swallowed the whole file, the bound above would prove nothing; an
  // unfinished download shows the server was really held back.
  EXPECT_FALSE(client.Download_Done);

  ws.setReading(true);
  const QByteArray header = "INTERNET.FRF\r\n8388608\r\n";
  ASSERT_TRUE(ws.waitFor([&] { return ws.rawBytes().size() >= header.size() + bytes.size(); }, 20000))
      << ws.rawBytes().size();
  EXPECT_EQ(ws.rawBytes().left(header.size()), header);
  EXPECT_EQ(QCryptographicHash::hash(ws.rawBytes().mid(header.size()), QCryptographicHash::Sha256),
            QCryptographicHash::hash(bytes, QCryptographicHash::Sha256));
  EXPECT_TRUE(ws.isConnected());
}

TEST_F(TextPhaseTest, AnOverlongLineClosesTheConnection) {
  startWithFolder();
  testkit::SimWorkstation ws;
  ws.connectTo(port, key);
  ASSERT_TRUE(ws.waitForConnected());
  // 1024 characters is the longest line still answered; one more ends the connection.
  ws.sendLine(QByteArray(1024, 'A'));
  EXPECT_EQ(ws.waitForLine().value_or("none"), QByteArray("-UNRECOGNIZED"));
  ws.sendLine(QByteArray(1025, 'A'));
  EXPECT_TRUE(ws.waitForDisconnected());
  EXPECT_TRUE(logged(QStringLiteral("Client line limit exceeded")));
  // The server keeps serving.
  testkit::SimWorkstation next;
  next.connectTo(port, key);
  ASSERT_TRUE(next.waitForConnected());
  next.sendLine("GETPARAMSLIST");
  EXPECT_EQ(next.waitForLine().value_or("none"), QByteArray("PARAMS=DATABASEPATH"));
}

}  // namespace
