/*
 * Drives whole workstation sessions over loopback sockets: link key and handshake, text phase,
 * hello, login, framed requests and pushed records. A test usually sets Settings, calls start(),
 * connects simulated workstations and then compares three views: the records a client received,
 * the calls the station noted and the lines logged. Server and clients share one process, so a
 * test has to wait for an effect before checking it. A waitFor whose condition is never true just
 * lets a fixed time pass, to show that something does not come. The link key file is tested at the
 * end without a server.
 */
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include "core/guests/terminals.h"
#include "server_fixture.h"
#include "wsserver/answer_records.h"
#include "wsserver/wire/link_key.h"

using namespace zento;
using testkit::SimRecord;
using testkit::SimRequest;
using testkit::SimWorkstation;

namespace {

class SessionTest : public ServerFixture {
 protected:
  // The codes and markers ([1]) of the requests that reached the handler of code 9.
  QList<QPair<int, int>> dispatched;
  // Needs start() first, since the handler is set on the running server. A request sent as
  // SimRequest(9).u8(1, 4) is noted as {9, 4}.
  void recordCode9() {
    server->Set_Handler(9, [this](Ttcp_dm_Client&, const TReq_Bytes& rec) { dispatched << qMakePair(int(rec[0]), int(rec[1])); });
  }
};

// Sends good frames mixed with junk and compares the handler's calls, in order, with the good
// frames. The markers tell the frames apart, so a lost, doubled or reordered frame shows up.
TEST_F(SessionTest, FramesAreDispatchedAndOnlyTheGarbageIsLost) {
  start();
  recordCode9();
  auto ws = ready_workstation();
  const QByteArray good = SimRequest(9).u8(1, 1).frame();
  // 225 bytes that begin with 0xEF but hold no request. The good frame sent right behind them must
  // still be dispatched, so they may not swallow what follows.
  QByteArray false_start = QByteArray(1, '\xEF') + QByteArray(224, 'x');
  struct Case {
    const char* name;
    QList<QByteArray> reads;
  };
  const QByteArray two = SimRequest(9).u8(1, 2).frame() + SimRequest(9).u8(1, 3).frame();
  const QByteArray split = SimRequest(9).u8(1, 4).frame();
  // Each case lists its writes. The split frame is cut at bytes 50 and 150, without a gap or
  // overlap, so its three pieces make exactly one frame again.
  const QList<Case> cases = {
      {"garbage before the start", {QByteArray("garbage\x01\x02") + good}},
      {"a false start", {false_start + good}},
      {"two frames in one read", {two}},
      {"a frame over three reads", {split.left(50), split.mid(50, 100), split.mid(150)}},
      {"codes 1, 14 and 200", {SimRequest(1).frame() + SimRequest(14).frame() + SimRequest(200).frame() + good}},
      {"100 KiB of junk", {QByteArray(100 * 1024, '\x11') + good}},
  };
  QList<QPair<int, int>> want;
  for (const Case& c : cases) {
    for (const QByteArray& read : c.reads) {
      ws->sendRaw(read);
      // The short pause gives each piece the chance to arrive as a read of its own instead of
      // being joined with the next.
      ws->waitFor([] { return false; }, 20);
    }
  }
  // One pair for each good frame in case order: 1 after the garbage, 1 after the false start, 2
  // and 3 from the joined write, 4 from the split frame, 1 after the other codes and 1 after the
  // junk. The codes 1, 14 and 200 add nothing.
  want = {{9, 1}, {9, 1}, {9, 2}, {9, 3}, {9, 4}, {9, 1}, {9, 1}};
  ASSERT_TRUE(ws->waitFor([&] { return dispatched.size() >= want.size(); }));
  EXPECT_EQ(dispatched, want);
  // Consumed codes answer nothing.
  EXPECT_TRUE(ws->records().isEmpty());
  EXPECT_TRUE(ws->isConnected());
}

// Tries requests before the login, then logs in and sends the same kind again, so that the login
// is the only thing that changes between refusal and success.
TEST_F(SessionTest, BeforeALoginOnlyHelloLoginAndTheUsersStateRun) {
  Settings.MULTI_USER = true;
  start();
  recordCode9();
  auto ws = ready_workstation();
  // The hello of a hotel with operators waits for the login: no terminal row, no INIT.
  ws->sendRequest(SimRequest(11).u8(1, 5));
  auto state = ws->waitForRecord(19);
  ASSERT_TRUE(state.has_value());
  // The answer repeats the sub code of the request; the count of 2 comes from Users_State() of the
  // fake station.
  EXPECT_EQ(state->integer(QStringLiteral("sub_code")), 5);
  EXPECT_EQ(state->integer(QStringLiteral("count")), 2);
  ws->sendRequest(SimRequest(9).u8(1, 1));
  auto denied = ws->waitForRecord(41);
  ASSERT_TRUE(denied.has_value());
  EXPECT_EQ(denied->text(QStringLiteral("text")), QStringLiteral("Access denied."));
  // Request 2 is refused through its own answer, record 6 with result 0 and the room it asked for,
  // and not through the general record 41.
  ws->sendRequest(SimRequest(2).i32(1, 17));
  auto key = ws->waitForRecord(6);
  ASSERT_TRUE(key.has_value());
  EXPECT_EQ(key->integer(QStringLiteral("room_aa")), 17);
  EXPECT_EQ(key->integer(QStringLiteral("result")), 0);
  ws->sendRequest(SimRequest(11).u8(1, 0));  // the operators list needs a login too
  // The last argument is the index to search from. It skips the record 41 that already answered
  // request 9, which would otherwise satisfy this wait.
  EXPECT_TRUE(ws->waitForRecord(41, 2000, ws->records().size()).has_value());
  EXPECT_TRUE(dispatched.isEmpty());
  EXPECT_TRUE(logged(QStringLiteral("Request 9 from 127.0.0.1:")));
  EXPECT_TRUE(station.saved.isEmpty());
  // Pushes pass it by.
  server->Send_Rec_To_All(Encode_Card_Serial(1));
  // False says that the record went to nobody: the one connected workstation has not logged in.
  EXPECT_FALSE(server->Send_Rec_To_Clients(Encode_Card_Serial(2), Who_Ref{}, false));
  ws->waitFor([] { return false; }, 100);
  EXPECT_TRUE(ws->recordsOfType(4).isEmpty());

  // After the login the request runs and the session is ready.
  station.commands = {};
  // 30 commands are more than one record 18 carries: the ids 101 to 130 must come as 25 and then
  // 5, with "closed" set on the last record.
  for (int i = 1; i <= 30; ++i) station.commands.push_back(100 + i);
  const int before = ws->records().size();
  ws->sendLogin(QStringLiteral("anna"), QStringLiteral("pw"));
  // Three records are due: the login answer 17 and two records 18.
  ASSERT_TRUE(ws->waitFor([&] { return ws->records().size() >= before + 3; }));
  const QList<SimRecord> answer = ws->records().mid(before);
  EXPECT_EQ(answer[0].type, 17);
  EXPECT_EQ(answer[0].integer(QStringLiteral("result")), 0);
  EXPECT_EQ(answer[0].integer(QStringLiteral("aa")), 7);
  EXPECT_EQ(answer[1].type, 18);
  EXPECT_EQ(answer[1].fields[QStringLiteral("ids")].toList().size(), 25);
  EXPECT_EQ(answer[2].type, 18);
  EXPECT_EQ(answer[2].fields[QStringLiteral("ids")].toList().size(), 5);
  EXPECT_TRUE(answer[2].fields[QStringLiteral("closed")].toBool());
  // The terminal row held back since the hello is saved now; before the login the list was empty.
  EXPECT_EQ(station.saved.size(), 1);
  EXPECT_TRUE(station.saved[0].endsWith(QStringLiteral("DESK-1 Desk")));  // the computer name upper-cased
  ws->sendRequest(SimRequest(9).u8(1, 6));
  ASSERT_TRUE(ws->waitFor([&] { return !dispatched.isEmpty(); }));
  EXPECT_TRUE(server->Send_Rec_To_Clients(Encode_Card_Serial(3), Who_Ref{}, false));
  EXPECT_TRUE(ws->waitForRecord(4).has_value());
}

// The hello asks for INIT data here, unlike the default of ready_workstation(), so the request has
// to be kept until the login and then used up.
TEST_F(SessionTest, TheINITWaitsForTheLoginAndComesOnce) {
  Settings.MULTI_USER = true;
  start();
  auto ws = ready_workstation(QString(), false);
  ws->waitFor([] { return false; }, 100);
  EXPECT_TRUE(station.inits.isEmpty());
  ws->sendLogin(QStringLiteral("admin"), QStringLiteral("pw"));
  ASSERT_TRUE(ws->waitFor([&] { return !station.inits.isEmpty(); }));
  EXPECT_EQ(station.inits, QStringList{QStringLiteral("%1:%2").arg(0x7F000001u).arg(ws->localPort())});
  // An administrator gets no command list.
  EXPECT_TRUE(ws->recordsOfType(18).isEmpty());
  ws->sendLogin(QStringLiteral("admin"), QStringLiteral("pw"));
  ws->waitFor([&] { return ws->recordsOfType(17).size() == 2; });
  // The first login used up the waiting INIT request. The second one leads to Rights_Changed()
  // instead, hence one entry in each list.
  EXPECT_EQ(station.inits.size(), 1);
  EXPECT_EQ(station.rights.size(), 1);  // the second login sends record 3 again

  // Without operators the hello alone makes the session ready; the no-INIT flag sends none.
  Settings.MULTI_USER = false;
  auto plain = ready_workstation(QString(), false);
  auto quiet = ready_workstation(QString(), true);
  // The INIT requests are those of the administrator and of plain. The three saved rows are the
  // administrator's, plain's and quiet's, since a hello that wants no INIT data still saves its
  // terminal.
  ASSERT_TRUE(plain->waitFor([&] { return station.inits.size() == 2 && station.saved.size() == 3; }));
}

// A hotel with operators holds a hello until the login, but the workstation learns that
// operators are in use only from record 3: the held hello gets that record alone, without
// the hotel code, the master codes and the pattern; a hello that asks for no INIT data,
// and a hotel without operators, get none of it here.
TEST_F(SessionTest, AHeldHelloGetsTheOptionsAloneWithoutTheCodes) {
  Settings.MULTI_USER = true;
  // All codes are set to values other than zero, so a zero in the record means that the code was
  // withheld and not that it was unset.
  Settings.HOTEL = {1, 2, 3};
  Settings.MASTER = {11, 12, 13, 14, 15, 16, 17, 18};
  Settings.MKEY_PATT = {21, 22, 23, 24, 25, 26, 27, 28};
  start();
  auto held = ready_workstation(QString(), false);
  const auto options = held->waitForRecord(3);
  ASSERT_TRUE(options.has_value());
  EXPECT_EQ(options->integer(QStringLiteral("multi_user")), 1);
  for (const char* secret : {"hotel.1", "hotel.3", "master.1", "master.8", "pattern.1", "pattern.8"})
    EXPECT_EQ(options->integer(QLatin1String(secret)), 0) << secret;
  held->waitFor([] { return false; }, 100);
  // Record 3 is the whole answer to the held hello; nothing else may follow before the login.
  EXPECT_EQ(held->records().size(), 1);
  EXPECT_TRUE(station.inits.isEmpty());
  // The login then asks for the INIT data, which carries record 3 with the rights' codes.
  held->sendLogin(QStringLiteral("admin"), QStringLiteral("pw"));
  ASSERT_TRUE(held->waitFor([&] { return station.inits.size() == 1; }));

  auto quiet = ready_workstation(QString(), true);
  quiet->waitFor([] { return false; }, 200);
  EXPECT_TRUE(quiet->recordsOfType(3).isEmpty());
  Settings.MULTI_USER = false;
  auto plain = ready_workstation(QString(), false);
  // The two requests are those of held and plain. The station has no on_init hook, so no INIT data
  // is sent, and a record 3 at plain could only come from the handling of the hello itself.
  ASSERT_TRUE(plain->waitFor([&] { return station.inits.size() == 2; }));
  EXPECT_TRUE(plain->recordsOfType(3).isEmpty());
}

// An unknown name, a wrong password and an account that needs a new password must look the same to
// the client, so that the answer does not tell which names exist.
TEST_F(SessionTest, RefusedLoginsAnswerAlikeAndTheThirdCloses) {
  Settings.MULTI_USER = true;
  start();
  auto ws = ready_workstation();
  struct Case {
    const char* user;
    const char* password;
  };
  int n = 0;
  for (const Case& c : {Case{"nobody", "pw"}, Case{"anna", "wrong"}, Case{"builtin", ""}}) {
    ws->sendLogin(QLatin1String(c.user), QLatin1String(c.password));
    // Each refusal adds one record, so n is the index at which the answer to this attempt must
    // stand.
    auto answer = ws->waitForRecord(17, 5000, n++);
    ASSERT_TRUE(answer.has_value()) << c.user;
    EXPECT_EQ(answer->integer(QStringLiteral("result")), 1) << c.user;
    // Past its first two bytes the answer is 259 zero bytes; the name, number or state of an
    // account would show up here.
    EXPECT_EQ(answer->bytes.mid(2), QByteArray(259, '\0')) << c.user;
  }
  EXPECT_TRUE(ws->waitForDisconnected());
  EXPECT_TRUE(station.saved.isEmpty());
  EXPECT_TRUE(logged(QStringLiteral("closed after 3 refused logins")));
}

TEST_F(SessionTest, ThePinIsTheStationsDecision) {
  // The MAC of this hello holds a PIN: asked for or not, the hello must carry it.
  MAC_PIN_List.Add(new TMAC_PIN(QStringLiteral("AA-BB-CC"), QStringLiteral("4321")));
  start();
  struct Case {
    bool flag;
    const char* mac;
    const char* pin;
    bool refused;
  };
  // The first two cases show that the PIN is demanded whatever the flag says, and that a wrong one
  // is refused. The third passes with the right PIN, although the MAC is written in lower case
  // here and in upper case in the list. The fourth asks for a PIN check with a MAC that has none:
  // the PIN of another MAC does not help. The last needs no PIN.
  for (const Case& c : {Case{false, "aa-bb-cc", "", true}, Case{true, "aa-bb-cc", "1234", true},
                        Case{false, "aa-bb-cc", "4321", false}, Case{true, "dd-ee", "4321", true},
                        Case{false, "dd-ee", "", false}}) {
    SCOPED_TRACE(std::string(c.mac) + " " + c.pin);
    SimWorkstation ws;
    ws.connectTo(port, key);
    ASSERT_TRUE(ws.waitForConnected());
    ws.sendReady();
    ws.sendHello(QStringLiteral("Desk"), QStringLiteral("1.0"), c.flag, QLatin1String(c.pin), QLatin1String(c.mac), true,
                 QStringLiteral("desk"));
    if (c.refused) {
      // A refusal has two parts, in this order: record 38 tells the workstation, then the
      // connection is closed.
      auto refused = ws.waitForRecord(38);
      ASSERT_TRUE(refused.has_value());
      EXPECT_EQ(refused->integer(QStringLiteral("refused")), 1);
      EXPECT_TRUE(ws.waitForDisconnected());
    } else {
      ws.waitFor([] { return false; }, 100);
      EXPECT_TRUE(ws.isConnected());
      EXPECT_TRUE(ws.recordsOfType(38).isEmpty());
    }
  }
}

TEST_F(SessionTest, TheLinkKeyDecides) {
  start();
  // Plain TCP gets not one byte of the text phase.
  SimWorkstation plain;
  // An empty key makes the simulated workstation speak plain TCP.
  plain.connectTo(port, QByteArray());
  ASSERT_TRUE(plain.waitForConnected());
  plain.sendLine("GETFILELIST");
  EXPECT_TRUE(plain.waitForDisconnected());
  // Some bytes may come back, such as a TLS alert, but no answer to the file list command.
  EXPECT_TRUE(plain.rawBytes().isEmpty() || !plain.rawBytes().contains("LIST="));
  // Another key stops at the handshake.
  SimWorkstation other;
  // The key has the right length of 32 bytes, so only its value can make the handshake fail.
  other.connectTo(port, QByteArray(32, 'x'));
  EXPECT_FALSE(other.waitForConnected());
  EXPECT_TRUE(logged(QStringLiteral("TLS handshake with")));
  // A renewed key: old workstations are refused until given it.
  const QByteArray renewed = Renew_Link_Key(folder.path());
  ASSERT_EQ(renewed.size(), 32);
  server->Set_Link_Key(renewed);
  SimWorkstation old_key;
  old_key.connectTo(port, key);
  EXPECT_FALSE(old_key.waitForConnected());
  SimWorkstation new_key;
  new_key.connectTo(port, renewed, QStringLiteral("FRONT-DESK"));
  ASSERT_TRUE(new_key.waitForConnected());
  new_key.sendLine("GETPARAMSLIST");
  // value_or turns a missing line into a text that fails the comparison, instead of reading an
  // empty optional.
  EXPECT_EQ(new_key.waitForLine().value_or("none"), QByteArray("PARAMS="));
  EXPECT_TRUE(logged(QStringLiteral("presents itself as \"FRONT-DESK\"")));
}

// A client nobody here wrote: OpenSSL's own, with the key as the file holds it.
TEST_F(SessionTest, OpenSslSpeaksToTheStationWithTheKeyText) {
  // The openssl program is an outside tool, so a machine without it skips the test and does not
  // fail it.
  if (QStandardPaths::findExecutable(QStringLiteral("openssl")).isEmpty()) GTEST_SKIP() << "no openssl program";
  start();
  QProcess client;
  // The version is fixed at TLS 1.2 because -cipher chooses suites only up to that version. The
  // key goes in as hex text, which is what -psk expects.
  client.start(QStringLiteral("openssl"),
               {QStringLiteral("s_client"), QStringLiteral("-connect"), QStringLiteral("127.0.0.1:%1").arg(port),
                QStringLiteral("-tls1_2"), QStringLiteral("-cipher"), QStringLiteral("ECDHE-PSK-CHACHA20-POLY1305"),
                QStringLiteral("-psk"), QString::fromLatin1(Link_Key_Text(key)), QStringLiteral("-quiet")});
  ASSERT_TRUE(client.waitForStarted());
  client.write("GETPARAMSLIST\r\n");
  QByteArray out;
  // This workstation never connects. Its waitFor keeps events running, so that the server in this
  // process can answer the openssl process meanwhile.
  SimWorkstation idle;
  // The output may arrive in pieces, so each poll adds to what came before and searches the whole.
  idle.waitFor([&] { return (out += client.readAllStandardOutput()).contains("PARAMS="); }, 10000);
  client.kill();
  client.waitForFinished();
  EXPECT_TRUE(out.contains("PARAMS=\r\n")) << out.toStdString();
}

TEST_F(SessionTest, TenRefusalsFromOneAddressBlockItAtAccept) {
  start();
  for (int i = 0; i < 10; ++i) {
    SimWorkstation bad;
    bad.connectTo(port, QByteArray(32, 'y'));
    EXPECT_FALSE(bad.waitForConnected());
  }
  EXPECT_TRUE(logged(QStringLiteral("refused for 10 minutes")));
  SimWorkstation good;
  good.connectTo(port, key);
  EXPECT_FALSE(good.waitForConnected());
  EXPECT_TRUE(logged(QStringLiteral("Connection from 127.0.0.1 refused")));
}

TEST_F(SessionTest, TheServerListensOnTheBindAddressOfItsPortSetting) {
  // Replaces the address set by SetUp(), and must come before start(), which opens the listener.
  Settings.CLI_PORT.Bind_Address = QStringLiteral("127.0.0.2");
  start();
  EXPECT_EQ(server->Server_Address(), QStringLiteral("127.0.0.2"));
  SimWorkstation elsewhere;
  elsewhere.connectTo(port, key, QStringLiteral("X"), QStringLiteral("127.0.0.1"));
  // The port is the same and only the address differs, so a server that listened on all addresses
  // would fail here.
  EXPECT_FALSE(elsewhere.waitForConnected(2000));
  SimWorkstation there;
  there.connectTo(port, key, QStringLiteral("X"), QStringLiteral("127.0.0.2"));
  EXPECT_TRUE(there.waitForConnected());
}

TEST_F(SessionTest, PlainTcpWhenTheLinkKeyIsOff) {
  // start() still passes a key, but with this setting off a client without one connects and gets
  // its text phase answered.
  Settings.CLI_TLS = false;
  start();
  EXPECT_TRUE(logged(QStringLiteral("UNSAFE")));
  SimWorkstation ws;
  ws.connectTo(port, QByteArray());
  ASSERT_TRUE(ws.waitForConnected());
  ws.sendLine("GETPARAMSLIST");
  EXPECT_EQ(ws.waitForLine().value_or("none"), QByteArray("PARAMS="));
}

TEST_F(SessionTest, TargetedSendsFollowTheAddressRule) {
  start();
  auto a = ready_workstation();
  auto b = ready_workstation();
  auto c = ready_workstation();
  SimWorkstation text_phase;
  text_phase.connectTo(port, key);
  ASSERT_TRUE(text_phase.waitForConnected());
  // The count of 4 includes the connection still in its text phase, although it gets no records.
  ASSERT_TRUE(a->waitFor([&] { return server->Connected_Count() == 4; }));
  const Who_Ref who_b = Make_Who_Ref(0x7F000001, b->localPort());
  struct Case {
    Who_Ref who;
    bool exclude;
    int serial;
    std::array<bool, 3> got;
  };
  // An empty Who_Ref addresses every ready workstation. With b's address the record goes to b
  // alone, or with exclude set to a and c but not b.
  for (const Case& k : {Case{Who_Ref{}, false, 1, {true, true, true}}, Case{who_b, false, 2, {false, true, false}},
                        Case{who_b, true, 3, {true, false, true}}}) {
    EXPECT_TRUE(server->Send_Rec_To_Clients(Encode_Card_Serial(k.serial), k.who, k.exclude));
    a->waitFor([] { return false; }, 100);
    int i = 0;
    for (SimWorkstation* ws : {a.get(), b.get(), c.get()}) {
      bool found = false;
      // Records of earlier rounds stay in the list, so the search is for this round's serial and
      // not for any record 4.
      for (const SimRecord& r : ws->recordsOfType(4)) found = found || r.integer(QStringLiteral("serial")) == k.serial;
      EXPECT_EQ(found, k.got[i]) << k.serial << " ws " << i;
      ++i;
    }
  }
  // No workstation has port 1, so nothing is sent and the call says so.
  EXPECT_FALSE(server->Send_Rec_To_Clients(Encode_Card_Serial(4), Make_Who_Ref(0x7F000001, 1), false));
  server->Send_Rec_To_Others(Encode_Card_Serial(5), QStringLiteral("127.0.0.1"), QString::number(a->localPort()));
  // b already holds the serials 1 and 2; searching from the end of its list makes the wait depend
  // on the new record.
  ASSERT_TRUE(b->waitForRecord(4, 5000, b->records().size() - 0).has_value());
  // The workstation still in the text phase received nothing.
  EXPECT_TRUE(text_phase.rawBytes().isEmpty());
  server->Log_Terminals();
  EXPECT_TRUE(logged(QStringLiteral("BIOS Name=<b>DESK-1</b>) 1) 127.0.0.1: ")));
}

// What a workstation says of itself reaches the log as text of one line: it cannot start
// a line of its own.
TEST_F(SessionTest, AWorkstationsWordsCannotForgeALogLine) {
  start();
  SimWorkstation ws;
  // The line break is followed by text shaped like the start of a log line; written out raw, it
  // would look like an entry of its own.
  ws.connectTo(port, key, QStringLiteral("PC\r\n(1/1/2027 10:00:00) x"));
  ASSERT_TRUE(ws.waitForConnected());
  ws.sendReady();
  ws.sendHello(QStringLiteral("Desk\r\n(1/1/2027 10:00) Started"), QStringLiteral("1.0\n2"), false, QString(),
               QStringLiteral("aa-bb"), true, QStringLiteral("desk\x1b[2J"));
  ws.sendRequest(SimRequest(9));  // no handler here: a line on the connection says so
  ASSERT_TRUE(ws.waitFor([&] { return logged(QStringLiteral("consumed: it has no handler")); }));
  server->Log_Terminals();
  struct Case {
    const char* line;
  };
  // Each control character must appear as a backslash, an x and two hex digits: a carriage return
  // becomes the four characters \x0D. The cases cover the name given at connect, the description,
  // the computer name (in upper case, so desk becomes DESK) and the version.
  for (const Case& c : {Case{"presents itself as \"PC\\x0D\\x0A(1/1/2027 10:00:00) x\""},
                        Case{"Desk\\x0D\\x0A(1/1/2027 10:00) Started: Request 9 consumed"},
                        Case{"Terminal (<b>Desk\\x0D\\x0A(1/1/2027 10:00) Started</b>, BIOS Name=<b>DESK\\x1B[2J</b>)"},
                        Case{" Ver: 1.0\\x0A2"}}) {
    EXPECT_TRUE(logged(QString::fromUtf8(c.line))) << c.line;
  }
  // Goes through the whole log, so that a message not listed above cannot let a raw control
  // character through either.
  for (const QString& line : log) {
    EXPECT_FALSE(line.contains(u'\r') || line.contains(u'\n') || line.contains(QChar(0x1B))) << line.toStdString();
  }
}

// Works on the key file alone, in a folder of its own, and therefore needs neither the fixture nor
// a server.
TEST(LinkKeyTest, MadeOnceReadableByTheOwnerOnlyAndRenewed) {
  QTemporaryDir dir;
  const QByteArray first = Load_Or_Create_Link_Key(dir.path());
  ASSERT_EQ(first.size(), Link_Key_Size);
  QFile file(Link_Key_Path(dir.path()));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray text = file.readAll();
  // 32 key bytes make 64 hex digits, and the newline makes 65.
  EXPECT_EQ(text.size(), 65);
  EXPECT_EQ(text, first.toHex() + '\n');
  EXPECT_EQ(file.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteOther), 0);
  // A second load must read the existing file; making a new key each time would lock out
  // workstations that hold the first.
  EXPECT_EQ(Load_Or_Create_Link_Key(dir.path()), first);
  const QByteArray second = Renew_Link_Key(dir.path());
  EXPECT_EQ(second.size(), Link_Key_Size);
  EXPECT_NE(second, first);
  // The renewed key is what a later load finds, so it was written to the file and not just
  // returned.
  EXPECT_EQ(Load_Or_Create_Link_Key(dir.path()), second);
  // A damaged file gives no key rather than a guessable one.
  file.close();
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  // Too short and not hex, so no key can be read from it. The load must report a reason through
  // its second argument.
  file.write("not a key\n");
  file.close();
  QString why;
  EXPECT_TRUE(Load_Or_Create_Link_Key(dir.path(), &why).isEmpty());
  EXPECT_FALSE(why.isEmpty());
}

}  // namespace
