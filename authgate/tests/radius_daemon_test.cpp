/*
 * Runs the daemon inside the test process, sends it UDP packets from a Gateway socket and compares
 * replies, drop counters, log lines and database rows with what is expected. Most tests write the
 * settings file and the database first, because the daemon reads them as it starts, and only then
 * exchange packets while the event loop runs. Silence is tested by a receive with a short time
 * limit, often backed by a counter that shows why nothing came. The daemon, its log and the
 * database belong to the fixture, so the loops that start several daemons release one before the
 * next.
 */
#include "authgate/tests/daemon_fixture.h"

#include "authgate/radius_ini.h"

#include <algorithm>

namespace zento::radius::test {
namespace {

// ----- radius.ini

TEST_F(DaemonTest, IniRulesAndWriteBack) {
  struct Case {
    const char* lines;  // in the file before the start
    int mode;
    uint16_t session, idle;
    const char* written;  // a line the file holds afterwards
  } cases[] = {
      {"[INTERNET]\nTYPE=7\n", 1, 0, 0, "TYPE=1"},
      {"[SESSION]\nTIMEOUT=50000\n", 1, 43200, 0, "TIMEOUT=43200"},
      // Clamped at full width: 70000 is above the limit, not 4464 after a 16-bit cut.
      {"[SESSION]\nTIMEOUT=70000\n", 1, 43200, 0, "TIMEOUT=43200"},
      {"[IDLE_TIMEOUT]\nSECONDS=65536\n", 1, 0, 900, "SECONDS=900"},
      {"[IDLE_TIMEOUT]\nSECONDS=-1\n", 1, 0, 0, "SECONDS=0"},
      // Names in any letter case; the lines no rule changed stay as they were written.
      {"[internet]\ntype=3\n[Session]\nTimeout=3600\n", 3, 3600, 0, "\ntype=3\n"},
  };
  // The table covers values above a limit and below zero. 65536 is there for the same reason as
  // 70000: cut to 16 bits it would become 0 and slip under the limit, while the right result is
  // 900.
  for (const Case& c : cases) {
    QFile file(iniPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(c.lines);
    file.close();
    // Construction alone reads, corrects and writes back the file. Start is not called, so the
    // cases need no port and no secret.
    TTcpDaemon made(folderOptions());
    EXPECT_EQ(made.mode(), c.mode) << c.lines;
    EXPECT_EQ(made.sessionTimeout(), c.session) << c.lines;
    EXPECT_EQ(made.idleTimeout(), c.idle) << c.lines;
    const QString text = iniText();
    // The expected text of the last case has a line end on both sides, which shows that the
    // lower-case line was kept whole and not replaced by TYPE=3.
    EXPECT_TRUE(text.contains(QString::fromLatin1(c.written))) << c.lines << "\n" << text.toStdString();
    // An empty database path becomes the program folder's data.fdb.
    EXPECT_TRUE(text.contains(QStringLiteral("PATH_FILENAME=") + programFolder() + QStringLiteral("data.fdb")));
  }
  // The descriptions are Greek in Windows-1253; the file is its owner's only (it holds the secret).
  QFile raw(iniPath());
  ASSERT_TRUE(raw.open(QIODevice::WriteOnly | QIODevice::Truncate));
  raw.write("[INTERNET]\nTYPE=9\n");
  raw.close();
  // A temporary is enough, since the file is rewritten during construction. TYPE=9 is out of range
  // like the 7 above, so the description of mode 1 is expected.
  TTcpDaemon{folderOptions()};
  ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
  // Compared as raw bytes: decoding the text first would hide a file written in another encoding.
  EXPECT_TRUE(raw.readAll().contains(Cp1253_Encode(QString::fromUtf8("DESCRIPTION=Δωρεάν Internet"))));
  // The mask leaves only the read bits of group and others, and both must be off.
  EXPECT_EQ(raw.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
}

TEST_F(DaemonTest, DatabaseSettingsWinOverTheFile) {
  // The database and the file disagree on all three values, so each check below shows which side
  // won. The session time of 70000 also shows that the limit of 43200 applies to values from the
  // database.
  makeDatabase(3, 70000, 600);
  writeIni(1, QString(), 100, 100);
  startDaemon();
  EXPECT_EQ(daemon->mode(), 3);
  EXPECT_EQ(daemon->sessionTimeout(), 43200);
  EXPECT_EQ(daemon->idleTimeout(), 600);
  // The winning values are written back to the file, with the description that belongs to the new
  // mode.
  const QString text = iniText();
  EXPECT_TRUE(text.contains(QStringLiteral("TYPE=3")));
  EXPECT_TRUE(text.contains(QString::fromUtf8("DESCRIPTION=Χρονοχρέωση")));
  EXPECT_TRUE(text.contains(QStringLiteral("TIMEOUT=43200")));
  ASSERT_FALSE(statuses.empty());
  // After a successful load the last status is the plain mode. Without a database it differs, as
  // the test of the retried load shows.
  EXPECT_EQ(statuses.back(), 3);
  ASSERT_NE(daemon->worker(), nullptr);
  EXPECT_FALSE(daemon->worker()->isPaused());
}

// ----- authentication

TEST_F(DaemonTest, AccessRequestsByMode) {
  makeDatabase();
  struct Case {
    int mode;
    std::string user, password;
    uint8_t answer;
  } cases[] = {
      {0, "Room101", "pass101", Code_Access_Reject},
      {1, "nobody", "whatever", Code_Access_Accept},
      {2, "Room101", "pass101", Code_Access_Accept},
      {2, "ROOM101", "pass101", Code_Access_Accept},  // user names in any letter case
      {2, "Room101", "pass102", Code_Access_Reject},
      {2, "Room101", "", Code_Access_Reject},
      {3, "nobody", "pass101", Code_Access_Reject},
      {3, "room101", "pass101", Code_Access_Accept},
  };
  // A refusal is a reply too: each case must be answered, in mode 0 as well, so silence fails the
  // test just as a wrong code does.
  for (const Case& c : cases) {
    writeIni(c.mode, QString(), 3600, 0);
    // The database's settings would win; this database has none.
    startDaemon();
    Gateway gateway;
    const QByteArray request = Request::access(c.user, c.password).datagram();
    const std::optional<Reply> reply = gateway.exchange(authPort(), request);
    ASSERT_TRUE(reply) << "mode " << c.mode << " " << c.user;
    EXPECT_EQ(reply->code(), c.answer) << "mode " << c.mode << " " << c.user << "/" << c.password;
    EXPECT_TRUE(reply->authenticatorOk(request));
    // The whole map is compared, so an extra numeric attribute in the reply would fail as well as
    // a missing one.
    if (c.answer == Code_Access_Accept) {
      // Only the session time-out: an idle time-out of 0 is not sent.
      EXPECT_EQ(reply->numbers(), (std::map<uint8_t, uint32_t>{{Type_Session_Timeout, 3600}}));
    }
    // Released before the next round rewrites the settings file and starts another daemon with it.
    daemon.reset();
  }
  EXPECT_FALSE(log.contains(QStringLiteral("pass101"))) << "a password reached the log";
}

TEST_F(DaemonTest, AcceptCarriesBothTimeoutsAndAMessageAuthenticatorWhenAsked) {
  makeDatabase(2, 7200, 300);
  writeIni(2);
  startDaemon();
  Gateway gateway;
  Request request = Request::access("Room101", "pass101");
  // Added last on purpose: the code below finds the value as the final 16 bytes of the datagram.
  appendAttribute(request.attributes, Type_Message_Authenticator, Bytes(16, 0));
  QByteArray datagram = request.datagram();
  // Fill in the Message-Authenticator: HMAC-MD5 over the packet with the value as zeros.
  {
    const qsizetype at = datagram.size() - 16;
    unsigned int size = 0;
    unsigned char mac[16];
    HMAC(EVP_md5(), Secret.data(), static_cast<int>(Secret.size()),
         reinterpret_cast<const unsigned char*>(datagram.constData()), static_cast<size_t>(datagram.size()), mac, &size);
    // The same number of bytes goes in as comes out, so the length field in the header stays
    // right.
    datagram.replace(at, 16, QByteArray(reinterpret_cast<const char*>(mac), 16));
  }
  const std::optional<Reply> reply = gateway.exchange(authPort(), datagram);
  ASSERT_TRUE(reply) << log.toStdString();
  EXPECT_EQ(reply->code(), Code_Access_Accept);
  EXPECT_TRUE(reply->authenticatorOk(datagram));
  const std::map<uint8_t, uint32_t> numbers = reply->numbers();
  EXPECT_EQ(numbers.at(Type_Session_Timeout), 7200u);
  EXPECT_EQ(numbers.at(Type_Idle_Timeout), 300u);
  Authenticator request_authenticator;
  // A reply's Message-Authenticator is computed with the authenticator of the request, which
  // stands in bytes 4 to 19 of the datagram, and not with the one the reply itself carries.
  std::copy_n(datagram.constData() + 4, 16, request_authenticator.begin());
  EXPECT_TRUE(messageAuthenticatorOk(bytesOf(reply->bytes), Secret, &request_authenticator));

  // A wrong Message-Authenticator: dropped unanswered.
  datagram[datagram.size() - 1] = static_cast<char>(datagram[datagram.size() - 1] ^ 0x55);
  // XOR with a value other than 0 changes the byte whatever it was, so the altered code is
  // certainly wrong. The counter below shows that the packet arrived and was refused for this
  // reason, not lost.
  EXPECT_FALSE(gateway.exchange(authPort(), datagram, 500));
  EXPECT_EQ(daemon->dropCount(DropKind::Bad_Message_Authenticator), 1u);
}

TEST_F(DaemonTest, MalformedDatagramsAreDroppedAndCounted) {
  makeDatabase();
  writeIni(1);
  startDaemon();
  const QByteArray good = Request::access("Room101", "pass101").datagram();
  // The length field is bytes 2 and 3, high byte first. Only the field changes, the datagram keeps
  // its real size.
  auto with_length = [&](uint16_t length) {
    QByteArray bytes = good;
    bytes[2] = static_cast<char>(length >> 8);
    bytes[3] = static_cast<char>(length & 0xFF);
    return bytes;
  };
  // The header takes 20 bytes, so byte 0 is the code, byte 20 the type of the first attribute and
  // byte 21 its length. That length counts its own two header bytes, which makes 0 and 1
  // impossible; a parser that stepped on by 0 would not move at all.
  auto with_byte = [&](int at, char value) {
    QByteArray bytes = good;
    bytes[at] = value;
    return bytes;
  };
  // A code known to the protocol, unlike the 77 in the table, yet it must be dropped under the
  // same kind.
  Request status_server = Request::access("Room101", "pass101");
  status_server.code = Code_Status_Server;
  struct Case {
    const char* what;
    QByteArray datagram;
    bool accounting_port;
    DropKind kind;
  } cases[] = {
      {"empty", QByteArray(), false, DropKind::Too_Short},
      {"19 bytes", good.left(19), false, DropKind::Too_Short},
      {"length field past the datagram", with_length(static_cast<uint16_t>(good.size() + 1)), false,
       DropKind::Malformed},
      {"length field below the header", with_length(19), false, DropKind::Malformed},
      {"attribute length 0", with_byte(21, 0), false, DropKind::Malformed},
      {"attribute length 1", with_byte(21, 1), false, DropKind::Malformed},
      {"attribute overruns the packet", with_byte(21, 120), false, DropKind::Malformed},
      {"unknown code", with_byte(0, 77), false, DropKind::Wrong_Code},
      {"Status-Server", status_server.datagram(), false, DropKind::Wrong_Code},
      {"Access-Request on the accounting port", good, true, DropKind::Wrong_Code},
      {"Accounting-Request on the authentication port",
       Request::accounting("s1", "Room101", Acct_Start).datagram(), false, DropKind::Wrong_Code},
      {"accounting authenticator of another secret",
       Request::accounting("s1", "Room101", Acct_Start).datagram("other"), true, DropKind::Bad_Authenticator},
  };
  Gateway gateway;
  uint64_t total = 0;
  std::map<DropKind, uint64_t> expected;
  // One datagram at a time, each waited for, so a failure names its case. After the two short ones
  // the total is 2; the third brings it to 3 and must raise Malformed to 1, so a drop counted
  // under the wrong kind is noticed.
  for (const Case& c : cases) {
    gateway.send(c.accounting_port ? acctPort() : authPort(), c.datagram);
    ++total;
    ++expected[c.kind];
    ASSERT_TRUE(processUntil([&] { return daemon->droppedTotal() == total; })) << c.what;
    EXPECT_EQ(daemon->dropCount(c.kind), expected[c.kind]) << c.what;
  }
  // One check covers the whole table, since the same socket sent all the datagrams and a reply to
  // any of them would be waiting in it.
  EXPECT_FALSE(gateway.receive(300)) << "a dropped datagram was answered";
  // And the daemon still answers.
  const std::optional<Reply> reply = gateway.exchange(authPort(), good);
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->code(), Code_Access_Accept);
  // Bytes past the length field are padding.
  const std::optional<Reply> padded = gateway.exchange(authPort(), good + QByteArray(7, '\0'));
  ASSERT_TRUE(padded);
  EXPECT_TRUE(padded->authenticatorOk(good));
}

TEST_F(DaemonTest, OnlyConfiguredGatewaysAreServed) {
  makeDatabase();
  // Mode 1 accepts any user, so the sender's address is the only ground for silence here.
  writeIni(1, QStringLiteral("GATEWAY=127.0.0.2, 127.0.0.3\n"));
  startDaemon();
  Gateway stranger;
  EXPECT_FALSE(stranger.exchange(authPort(), Request::access("Room101", "pass101").datagram(), 500));
  EXPECT_FALSE(stranger.exchange(acctPort(), Request::accounting("s1", "Room101", Acct_Start).datagram(), 500));
  EXPECT_EQ(daemon->dropCount(DropKind::Unknown_Gateway), 2u);
  Gateway gateway(QStringLiteral("127.0.0.3"));
  ASSERT_TRUE(gateway.isBound());
  const std::optional<Reply> reply = gateway.exchange(authPort(), Request::access("Room101", "pass101").datagram());
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->code(), Code_Access_Accept);
}

// ----- without a database

TEST_F(DaemonTest, WithoutDatabaseAnswersWhatNeedsNoneAndRetriesTheLoad) {
  // The database file does not exist yet.
  writeIni(2);
  startDaemon(false);
  // For mode 2 the status is 18 as long as nothing is loaded, and plain 2 once a retry has
  // succeeded.
  EXPECT_EQ(statuses.back(), 16 + 2);
  EXPECT_TRUE(log.contains(QStringLiteral("Could not open DB...")));
  Gateway gateway;
  // Mode 2 has to look the user up, which is impossible now. The daemon keeps silent instead of
  // sending a reject, which would tell a guest with the right password that it is wrong.
  EXPECT_FALSE(gateway.exchange(authPort(), Request::access("Room101", "pass101").datagram(), 500));
  EXPECT_FALSE(gateway.exchange(acctPort(), Request::accounting("s1", "Room101", Acct_Start).datagram(), 500));

  // The retry timer finds the database once it is there.
  makeDatabase();
  // The same daemon object must recover by itself, with no second start.
  ASSERT_TRUE(processUntil([&] { return daemon->isLoaded(); }, 5000)) << log.toStdString();
  EXPECT_EQ(statuses.back(), 2);
  const std::optional<Reply> reply = gateway.exchange(authPort(), Request::access("Room101", "pass101").datagram());
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->code(), Code_Access_Accept);
}

TEST_F(DaemonTest, FreeModeNeedsNoDatabase) {
  writeIni(1);
  startDaemon(false);
  Gateway gateway;
  const std::optional<Reply> access = gateway.exchange(authPort(), Request::access("x", "y").datagram());
  // Mode 1 accepts without looking up an account, so an absent database does not matter.
  ASSERT_TRUE(access);
  EXPECT_EQ(access->code(), Code_Access_Accept);
  const std::optional<Reply> acct = gateway.exchange(acctPort(), Request::accounting("s1", "x", Acct_Start).datagram());
  // Accounting is acknowledged as well, although there is nowhere to store it. In mode 2 the same
  // request stays unanswered without a database.
  ASSERT_TRUE(acct);
  EXPECT_EQ(acct->code(), Code_Accounting_Response);
}

TEST_F(DaemonTest, AMissingTableLeavesItUnloadedAndRetrying) {
  // The connection succeeds here, so the load fails at a later stage than with an absent file, and
  // the log has to name the table.
  openDatabase();  // no tables at all
  writeIni(2);
  startDaemon(false);
  processFor(500);
  EXPECT_FALSE(daemon->isLoaded());
  EXPECT_TRUE(log.contains(QStringLiteral("AUTH_NET"))) << log.toStdString();
  // The tables appear while the daemon goes on retrying. A retry may fall between two of these
  // statements and fail, so the wait below is for a later one to succeed.
  for (const QString& sql : testkit::Radius_Schema()) run(sql);
  ASSERT_TRUE(processUntil([&] { return daemon->isLoaded(); }, 5000));
}

TEST_F(DaemonTest, AFailedLoadIsToldOnceForEachReasonWithTheDatabasesWords) {
  writeIni(2);  // the database file does not exist yet
  startDaemon(false);
  std::vector<std::pair<LogLevel, QString>> lines;
  // From here on lines go to this vector and no longer to the fixture's log, which keeps what the
  // start has said. The two are counted separately below.
  daemon->setLogHook([&](LogLevel level, const QString& text) { lines.emplace_back(level, text); });
  // This headline is the same for both reasons. What tells them apart is the line after it, so a
  // new reason shows up as one more headline.
  const QString failed = QString::fromUtf8("Δεν έγινε σύνδεση στη ΒΔ: ") + db.path();
  auto failures = [&] {
    return std::count_if(lines.begin(), lines.end(), [&](const auto& line) { return line.second == failed; });
  };
  // Several retries with the same reason: said once, by the start (before the hook
  // above), so not again here.
  processFor(5 * retry_ms);
  EXPECT_EQ(failures(), 0) << log.toStdString();
  EXPECT_EQ(log.count(failed), 1) << log.toStdString();

  // Another reason: a file that is no database. Told once, as an error, with the
  // database's own message after it.
  QFile junk(db.path());
  ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
  // Now the file exists but its content is no database, so the connection fails with another
  // message than for an absent file.
  junk.write(QByteArray(8192, 'x'));
  junk.close();
  ASSERT_TRUE(processUntil([&] { return failures() == 1; }, 5000));
  processFor(5 * retry_ms);
  EXPECT_EQ(failures(), 1);
  // The event loop does not run between this search and the last use of the iterator: another log
  // line could make the vector move its elements.
  const auto said = std::find_if(lines.begin(), lines.end(), [&](const auto& line) { return line.second == failed; });
  ASSERT_NE(said + 1, lines.end());
  EXPECT_EQ(said->first, LogLevel::Error);
  EXPECT_EQ((said + 1)->first, LogLevel::Error);
  EXPECT_TRUE((said + 1)->second.startsWith(QStringLiteral("connect: "))) << (said + 1)->second.toStdString();

  // Found at last: loaded, and a later failure would be told again.
  ASSERT_TRUE(QFile::remove(db.path()));
  makeDatabase();
  EXPECT_TRUE(processUntil([&] { return daemon->isLoaded(); }, 5000));
  // The daemon belongs to the fixture and would outlive this function, while its hook refers to
  // the local vector, so it is destroyed here.
  daemon.reset();  // its last lines still reach `lines`
}

TEST_F(DaemonTest, StartFailsWhenAPortIsTakenOrNoSecretIsSet) {
  writeIni(1);
  QUdpSocket holder;
  // Port 0 lets the system choose a free port. The socket stays open through the test, so the
  // daemon's accounting port is certainly taken.
  ASSERT_TRUE(holder.bind(QHostAddress(QHostAddress::LocalHost), 0));
  TTcpDaemon::Options options = folderOptions();
  options.authPort = 0;
  options.acctPort = holder.localPort();
  TTcpDaemon taken(options);
  QString error;
  EXPECT_FALSE(taken.Start(&error));
  EXPECT_TRUE(error.contains(QString::number(holder.localPort()))) << error.toStdString();
  EXPECT_EQ(taken.authPort(), 0) << "the other socket stays closed";

  QFile file(iniPath());
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  // Written by hand, without a [RADIUS] section and so without a secret.
  file.write("[INTERNET]\nTYPE=1\n");
  file.close();
  // The taken port is out of the way now, so only the absent secret can make this start fail.
  options.acctPort = 0;
  TTcpDaemon secretless(options);
  EXPECT_FALSE(secretless.Start(&error));
  EXPECT_TRUE(error.contains(QStringLiteral("SECRET"))) << error.toStdString();
}

// ----- accounting

TEST_F(DaemonTest, AccountingIsAnsweredOnlyOnceStored) {
  makeDatabase();
  writeIni(2);
  startDaemon();
  Gateway gateway;
  struct Step {
    uint32_t status, in, out, in_giga, out_giga;
  } steps[] = {
      {Acct_Start, 0, 0, 0, 0},
      {Acct_Interim_Update, 1000, 2000, 0, 0},
      {Acct_Stop, 5, 7, 1, 2},  // gigawords count as 2^32 each
  };
  uint8_t id = 1;
  for (const Step& s : steps) {
    // The apostrophe in the session id would break an SQL statement put together from plain text.
    // Each step has a new packet id, so none looks like a repeat of the one before.
    Request request = Request::accounting("sess'1", "room101", s.status, id++);
    request.number(Type_Acct_Input_Octets, s.in).number(Type_Acct_Output_Octets, s.out);
    request.number(Type_Acct_Input_Gigawords, s.in_giga).number(Type_Acct_Output_Gigawords, s.out_giga);
    const QByteArray datagram = request.datagram();
    const std::optional<Reply> reply = gateway.exchange(acctPort(), datagram, 5000);
    ASSERT_TRUE(reply) << log.toStdString();
    EXPECT_EQ(reply->code(), Code_Accounting_Response);
    EXPECT_TRUE(reply->authenticatorOk(datagram));
    // Answered: so the record is in the database already, under the exact session id.
    const auto row = acctRow(QStringLiteral("sess'1"), 101);
    ASSERT_TRUE(row);
    // For the Stop step this is 5 + 2^32 = 4294967301 in and 7 + 2 * 2^32 = 8589934599 out, more
    // than 32 bits can hold.
    EXPECT_EQ(row->first, int64_t{s.in} + (int64_t{s.in_giga} << 32));
    EXPECT_EQ(row->second, int64_t{s.out} + (int64_t{s.out_giga} << 32));
  }
  // Without a session id: no answer, nothing queued.
  EXPECT_FALSE(gateway.exchange(acctPort(), Request::accounting("", "room101", Acct_Start).datagram(), 500));
  EXPECT_EQ(daemon->pendingAccounting(), 0);
}

TEST_F(DaemonTest, AccountingWhileTheDatabaseIsAwayWaitsUnansweredAndIsStoredInOrder) {
  makeDatabase();
  writeIni(2);
  startDaemon();
  Gateway gateway;
  // The answered Start proves that the worker has stored a record, so it has a connection that can
  // be cut.
  ASSERT_TRUE(gateway.exchange(acctPort(), Request::accounting("away", "room101", Acct_Start).datagram(), 5000));

  // The database goes away under the worker's open connection.
  run(QStringLiteral("delete from MON$ATTACHMENTS where MON$ATTACHMENT_ID <> current_connection and "
                     "MON$SYSTEM_FLAG = 0"));
  // The test's own connection is closed too before the file is renamed away from under the daemon.
  ASSERT_TRUE(attachment.detach());
  const QString away = db.path() + QStringLiteral(".away");
  ASSERT_TRUE(QFile::rename(db.path(), away));

  // Interim updates with growing counts; the gateway repeats the first one unanswered.
  std::vector<QByteArray> requests;
  // Six requests with ids 10 to 15 carry 10000 to 15000 octets in and 10 to 15 out, so the final
  // row reveals which of them was stored last.
  for (uint8_t id = 10; id < 16; ++id) {
    Request request = Request::accounting("away", "room101", Acct_Interim_Update, id);
    request.number(Type_Acct_Input_Octets, id * 1000u).number(Type_Acct_Output_Octets, id);
    requests.push_back(request.datagram());
    gateway.send(acctPort(), requests.back());
  }
  gateway.send(acctPort(), requests.front());
  EXPECT_FALSE(gateway.receive(1500)) << "answered while the database was away";
  // Seven datagrams were sent but only six may wait, because the seventh has the same bytes as the
  // first.
  EXPECT_EQ(daemon->pendingAccounting(), 6) << "a repeat was queued twice";

  ASSERT_TRUE(QFile::rename(away, db.path()));
  ASSERT_TRUE(attachment.attach(db.params()));
  int answers = 0;
  // The condition runs many times and each call takes only the answers that have come in since, so
  // they are added up until all six are there.
  ASSERT_TRUE(processUntil([&] { return (answers += gateway.drain()) == 6; }, 15000)) << log.toStdString();
  // Stored in arrival order: the last counts are the ones left.
  const auto row = acctRow(QStringLiteral("away"), 101);
  ASSERT_TRUE(row);
  EXPECT_EQ(row->first, 15000);
  EXPECT_EQ(row->second, 15);
}

TEST_F(DaemonTest, NoAccountingAnswerInModeZero) {
  makeDatabase();
  writeIni(0);
  startDaemon();
  Gateway gateway;
  // The database is loaded, so the silence comes from the mode. An access request in mode 0 does
  // get a reply, a reject.
  EXPECT_FALSE(gateway.exchange(acctPort(), Request::accounting("s0", "room101", Acct_Start).datagram(), 500));
}

TEST_F(DaemonTest, StopStoresAndAnswersWhatItHolds) {
  makeDatabase();
  writeIni(2);
  startDaemon();
  Gateway gateway;
  for (uint8_t id = 1; id <= 5; ++id) {
    Request request = Request::accounting("stop" + std::to_string(id), "room101", Acct_Start, id);
    request.number(Type_Acct_Input_Octets, id);
    gateway.send(acctPort(), request.datagram());
  }
  // Stop once the daemon has taken all five, whether or not some are stored already.
  int answers = 0;
  // A request counts as pending until it is answered, so the two numbers add up to 5 once all have
  // been taken in, wherever each one stands at that moment.
  ASSERT_TRUE(processUntil([&] {
    answers += gateway.drain();
    return daemon->pendingAccounting() + answers == 5;
  }));
  daemon->Stop();
  // Checked right after the call, with no event loop in between: Stop itself has to finish the
  // waiting records.
  EXPECT_EQ(daemon->pendingAccounting(), 0);
  EXPECT_EQ(daemon->worker(), nullptr);
  while (gateway.receive(300)) ++answers;
  // Answers given during Stop count too, so they must have been sent before the sockets were
  // closed.
  EXPECT_EQ(answers, 5);
  for (int id = 1; id <= 5; ++id) EXPECT_TRUE(acctRow(QStringLiteral("stop%1").arg(id), 101)) << id;
}

// ----- log lines

// The journal of a hotel's service: no line for each datagram and answer unless asked for,
// by radius.ini or by the program's --verbose (Options::verbose).
TEST_F(DaemonTest, LinesForEachDatagramOnlyWhenAskedFor) {
  makeDatabase();
  const struct {
    const char* what;
    bool option;
    const char* ini_line;
    bool dumps;
  } cases[] = {
      {"default", false, "", false},
      {"VERBOSE=0", false, "VERBOSE=0\n", false},
      {"VERBOSE=1", false, "VERBOSE=1\n", true},
      {"option", true, "", true},
  };
  for (const auto& c : cases) {
    writeIni(1, QString::fromLatin1(c.ini_line));
    // Set before the start, like the settings file, as both are to take effect in the daemon
    // started below.
    verbose = c.option;
    log.clear();
    levels.clear();
    startDaemon();
    // The start writes lines of its own. They are counted here so that the quiet cases can demand
    // that not a single one of any level is added afterwards.
    const int started_lines = static_cast<int>(levels.size());
    Gateway gateway;
    constexpr int Requests = 20;
    for (int i = 0; i < Requests; ++i) {
      const std::optional<Reply> access =
          gateway.exchange(authPort(), Request::access("Room101", "pass101", static_cast<uint8_t>(i)).datagram());
      ASSERT_TRUE(access) << c.what;
      ASSERT_TRUE(gateway.exchange(acctPort(), Request::accounting("s1", "Room101", Acct_Interim_Update,
                                                                    static_cast<uint8_t>(i))
                                                   .datagram()))
          << c.what;
    }
    const qsizetype dumps = log.count(QStringLiteral("rad_attr: Code="));
    const qsizetype answers = log.count(QStringLiteral("Answer -> "));
    if (c.dumps) {
      // Twenty rounds send 20 access and 20 accounting requests, which makes 40 dumps. Only the
      // access requests add an "Answer" line, so 20 of those and 60 debug lines in all.
      EXPECT_EQ(dumps, 2 * Requests) << c.what;
      EXPECT_EQ(answers, Requests) << c.what;
      EXPECT_EQ(std::count(levels.begin(), levels.end(), LogLevel::Debug), 3 * Requests) << c.what;
    } else {
      EXPECT_EQ(dumps, 0) << c.what << log.toStdString();
      EXPECT_EQ(answers, 0) << c.what;
      EXPECT_EQ(static_cast<int>(levels.size()), started_lines) << c.what << log.toStdString();
    }
    // The start is told either way.
    EXPECT_TRUE(log.contains(QStringLiteral("Waiting for clients..."))) << c.what;
    EXPECT_FALSE(log.contains(QStringLiteral("pass101"))) << "a password reached the log";
    daemon.reset();
  }
}

// A gateway with another secret, or anyone sending rubbish, at full rate: the journal gets
// each reason once and then a count, and the service goes on answering.
TEST_F(DaemonTest, RefusalsAreLoggedByReasonNotByDatagram) {
  makeDatabase();
  writeIni(1);
  verbose = false;
  // Shortened so that the test can wait the interval out. It has to be set before the daemon is
  // started.
  refusal_interval_ms = 400;
  startDaemon();
  log.clear();
  Gateway gateway;
  // The size is given because the data contains zero bytes, at which a plain C string would end.
  // Five bytes are fewer than the 20 of a header, and the log line shows that size as " [5]".
  const QByteArray short_datagram("\x01\x02\x00\x05\x00", 5);
  const QByteArray wrong_secret = Request::accounting("s1", "Room101", Acct_Start).datagram("other");
  constexpr int Burst = 200;
  for (int i = 0; i < Burst; ++i) {
    gateway.send(authPort(), short_datagram);
    gateway.send(acctPort(), wrong_secret);
  }
  ASSERT_TRUE(processUntil([&] { return daemon->droppedTotal() == 2 * Burst; })) << daemon->droppedTotal();
  // One line for 200 datagrams holds only if the burst is handled within the interval of 400 ms.
  EXPECT_EQ(log.count(QStringLiteral(" [5]")), 1) << log.toStdString();
  EXPECT_EQ(log.count(QStringLiteral("bad authenticator")), 1) << log.toStdString();
  const std::optional<Reply> served = gateway.exchange(authPort(), Request::access("Room101", "pass101").datagram());
  ASSERT_TRUE(served);
  EXPECT_EQ(served->code(), Code_Access_Accept);

  // After the interval the next refusal of a reason is told with the count in between.
  processFor(refusal_interval_ms + 100);
  gateway.send(authPort(), short_datagram);
  ASSERT_TRUE(processUntil([&] { return daemon->droppedTotal() == 2 * Burst + 1; }));
  EXPECT_EQ(log.count(QStringLiteral(" [5]")), 2) << log.toStdString();
  // The first of the 200 had its own line and the one just sent has this one, so 199 were passed
  // over in silence.
  EXPECT_TRUE(log.contains(QStringLiteral("and %1 more dropped for this reason").arg(Burst - 1))) << log.toStdString();
}

// The warnings of the file reach the log from the construction on, with their level.
TEST_F(DaemonTest, TheSettingsFileWarnsThroughTheLog) {
  QFile file(iniPath());
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write("[SESSION]\nTIMEOUT=99999\n[RADIUS]\nSECRET=s\nAUTH_PORT=abc\nGATEWAY=10.0.0.1,nowhere\n");
  file.close();
  TTcpDaemon::Options options = folderOptions();
  QStringList warnings;
  // Given with the options because the warnings arise during construction, when a call of
  // setLogHook would come too late.
  options.logHook = [&](LogLevel level, const QString& text) {
    if (level == LogLevel::Warning) warnings << text;
  };
  TTcpDaemon made(options);
  EXPECT_EQ(made.sessionTimeout(), 43200);
  EXPECT_EQ(warnings,
            (QStringList{"radius.ini: [SESSION] TIMEOUT=99999 is above 43200: 43200 is used and written back",
                         "radius.ini: [RADIUS] AUTH_PORT=abc is not a port number (1 to 65535): ignored, 1812 is used",
                         "radius.ini: not an address in GATEWAY, ignored: nowhere"}));
}

}  // namespace
}  // namespace zento::radius::test
