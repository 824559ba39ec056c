// The FIAS link's state machine against the simulated PMS: the handshake variants, the
// greeting by the settings, keep-alive and time-outs, and what it hands on.

#include <sys/socket.h>
#include <netinet/in.h>
#include <arpa/inet.h>
#include <unistd.h>

#include "pms/tests/fias_link_fixture.h"

namespace zento {
namespace {

// The tests drive the link from two sides: Tick moves the test clock and runs one Step, while
// simWaitUntil lets socket events and posted messages arrive. Time-outs are judged by the test
// clock, so a test reaches a limit through its ticks and not by waiting. Settings that shape the
// greeting are in place before Make_Ready or Connect runs. Results are read from what the PMS
// received, from the owner window and from the logs. Default_Greeting holds the record ids sent
// with the key, dirty and disturb switches off.
const QStringList Default_Greeting{"LD", "LR GI", "LR GO", "LR GC", "LR NS", "LR NE", "LA"};

// Whole records can be compared because Tick moves only the tick count: the date and time stay at
// the fixture's 15/03/2024 10:15:02, which gives DA240315 and TI101502 in each stamped record.
TEST_F(FiasLinkFixture, SilentPmsGetsTheStationsLsThenTheGreetingByteForByte) {
  Make_Ready();
  EXPECT_EQ(pms_.received(), (QStringList{"LS|DA240315|TI101502|", "LD|DA240315|TI101502|V#Zento 1.0|IFDL|",
                                          "LR|RIGI|FLG#GSGNGAGDRNSFGF|", "LR|RIGO|FLG#GSRNSF|",
                                          "LR|RIGC|FLG#GSGNGAGDRNROGF|", "LR|RINS|FLDATI|", "LR|RINE|FLDATI|",
                                          "LA|DA240315|TI101502|"}));
  EXPECT_EQ(pms_.problems(), QStringList());
  EXPECT_EQ(Pms_Log(), (QStringList{"===================================",
                                    "15/03/2024 10:15:02 PMS communication starts (LA received)"}));
  EXPECT_EQ(debug_.fake.linesWith("FIAS_Socket: FIAS_STATE_READY"), 1);
}

TEST_F(FiasLinkFixture, GreetingCarriesTheRecordsItsSwitchesAskFor) {
  struct Case {
    bool ckeys, dirty, distu;
    QStringList ids;
    QMap<QString, QString> fl;
  };
  const QStringList head{"LD", "LR GI", "LR GO", "LR GC"};
  const QStringList tail{"LR NS", "LR NE", "LA"};
  // Optional records stand between GC and NS. The last case turns on both switches that ask for
  // RE: one RE then carries the fields of both, RNCT followed by RS and DN, and no second RE is
  // sent.
  const std::vector<Case> cases = {
      {true, false, false, head + QStringList{"LR KR", "LR KA"} + tail,
       {{"KR", "KCK#KTRNG#GDDTWSGNGAGFSI"}, {"KA", "KCASCTWS$3"}}},
      {false, true, false, head + QStringList{"LR RE"} + tail, {{"RE", "RNCTRS"}}},
      {false, false, true, head + QStringList{"LR RE"} + tail, {{"RE", "RNCTDN"}}},
      {true, true, true, head + QStringList{"LR KR", "LR KA", "LR RE"} + tail, {{"RE", "RNCTRSDN"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ids.join(',').toStdString());
    Settings.FIAS_CKEYS = c.ckeys;
    Settings.FIAS_DIRTY = c.dirty;
    Settings.FIAS_DISTU = c.distu;
    pms_.expected_fl = c.fl;
    pms_.clearReceived();
    // Connect makes a link only when there is none, so without this reset the next case would go
    // on with the link greeted under the previous settings.
    link_.reset();
    Make_Ready();
    // The first id is the station's own LS, which is the same in each case; mid(1) leaves the
    // greeting.
    EXPECT_EQ(pms_.receivedIds().mid(1), c.ids);
    EXPECT_EQ(pms_.problems(), QStringList());
  }
}

TEST_F(FiasLinkFixture, PmsThatGreetsFirstIsAnsweredAtOnce) {
  pms_.script.send_ls_on_accept = true;
  pms_.script.answer_ls = false;
  Make_Link();
  // Four ticks bring a new link to its connection attempt. Connect is not used, since it expects
  // the usual order in which the station speaks first.
  for (int i = 0; i < 4; ++i) Tick();
  // The PMS's LS may come before or after the station's own: either way one greeting.
  ASSERT_TRUE(Wait_State(FIAS_STATE_READY) || (Tick(), Wait_State(FIAS_STATE_READY)));
  QStringList ids = pms_.receivedIds();
  // How many LS the station sent depends on who spoke first, so they are taken out; what is left
  // must be exactly one greeting.
  ids.removeAll(QStringLiteral("LS"));
  EXPECT_EQ(ids, Default_Greeting);
  EXPECT_EQ(pms_.problems(), QStringList());
}

TEST_F(FiasLinkFixture, PmsAsksAgainUntilItSawTheRecordsItWants) {
  // The PMS wants the key records, which the station does not use: after two more LS it
  // gives up asking and sends its LA.
  pms_.script.wanted_lr = QStringList{"KR"};
  pms_.script.max_ls_repeats = 2;
  Make_Ready();
  // One LS, then the first greeting and one more for each of the two repeated LS: 1 + 3 * 7 = 22
  // ids. A repeated LS is answered with the whole greeting and not with another LS.
  EXPECT_EQ(pms_.receivedIds(), QStringList{"LS"} + Default_Greeting + Default_Greeting + Default_Greeting);
  EXPECT_EQ(pms_.problems(), QStringList());
  EXPECT_EQ(Pms_Log().filter("PMS communication starts").size(), 1);
}

TEST_F(FiasLinkFixture, LaWhileReadyIsAnsweredOnlyWithLaLa) {
  Make_Ready();
  for (bool lala : {false, true}) {
    SCOPED_TRACE(lala);
    Settings.PMSLALA = lala;
    pms_.clearReceived();
    pms_.sendRecord(QStringLiteral("LA|DA240315|TI101502|"));
    pms_.sendRecord(QStringLiteral("RE|RN1|"));  // a marker that the LA was read
    // The owner's records are not cleared between the rounds, so the marker of the first round
    // makes 1 and that of the second makes 2. The LA itself is not handed to the owner.
    ASSERT_TRUE(testkit::simWaitUntil([&] { return owner_.records.size() == (lala ? 2 : 1); }, 5000));
    if (lala) {
      ASSERT_TRUE(Wait_Received(1));
    }
    // A condition that is never true just lets events run for 50 ms, so that an unwanted answer
    // has time to show up. The result is ignored on purpose.
    testkit::simWaitUntil([] { return false; }, 50);
    EXPECT_EQ(pms_.receivedIds(), lala ? QStringList{"LA"} : QStringList());
    EXPECT_EQ(link_->State(), FIAS_STATE_READY);
  }
}

TEST_F(FiasLinkFixture, NoLaAfterTheGreetingClosesAndReconnects) {
  pms_.script.la_delay_ms = -1;
  Settings.FIAS_TIMEG = 500;
  Connect();
  ASSERT_TRUE(Wait_State(FIAS_STATE_wait_answer_of_greeting));
  // 400 ms is still within the 500 ms of FIAS_TIMEG; the next tick makes it 600 ms and the link
  // drops back to its first state.
  Tick(400);
  EXPECT_EQ(link_->State(), FIAS_STATE_wait_answer_of_greeting);
  Tick(200);
  EXPECT_EQ(link_->State(), FIAS_STATE_none_0);
  EXPECT_EQ(debug_.fake.linesWith("timeout in FIAS_STATE_wait_answer_of_greeting"), 1);
  QList<int> states;
  // A closed link starts over by itself, one state per tick. The connection is completed by socket
  // events and not by a tick, hence the wait for the second connection below.
  for (int i = 0; i < 4; ++i) {
    Tick();
    states << link_->State();
  }
  EXPECT_EQ(states, (QList<int>{1, 2, 3, 5}));
  EXPECT_TRUE(testkit::simWaitUntil([&] { return pms_.connections() == 2; }, 5000));
}

TEST_F(FiasLinkFixture, SilenceBeyondTheLimitSendsAKeepAlive) {
  Settings.FIAS_TIMEO = 5000;
  Settings.FIAS_TIMEP = 800;
  Settings.PMSSHOW_LA = true;
  Make_Ready();
  // With PMSLALA an LA goes and the link stays READY.
  Settings.PMSLALA = true;
  pms_.clearReceived();
  // Exactly 5000 ms of silence is still allowed; the limit is passed only at 5001 ms, as the
  // logged text shows.
  Tick(5000);
  EXPECT_EQ(link_->State(), FIAS_STATE_READY);
  Tick(1);
  EXPECT_EQ(link_->State(), FIAS_STATE_READY);
  ASSERT_TRUE(Wait_Received(1));
  EXPECT_EQ(pms_.receivedIds().first(), QStringLiteral("LA"));
  EXPECT_EQ(debug_.fake.linesWith("too long inactive (5001ms > 5000ms limit): sending LA"), 1);
  // Without it an LS goes; a PMS that does not answer it is dropped.
  Settings.PMSLALA = false;
  pms_.script.answer_ls = false;
  testkit::simWaitUntil([] { return false; }, 50);
  Tick(5001);
  EXPECT_EQ(link_->State(), FIAS_STATE_wait_alive_answer_of_LS);
  // The wait for the answer is bounded by FIAS_TIMEP, here 800 ms, which also bounds a connection
  // attempt.
  Tick(801);
  EXPECT_EQ(link_->State(), FIAS_STATE_none_0);
  EXPECT_EQ(debug_.fake.linesWith("timeout in FIAS_STATE_wait_alive_answer_of_LS"), 1);
  EXPECT_EQ(Pms_Log().filter("too long inactive").size(), 2);
}

TEST_F(FiasLinkFixture, RecordsGoToTheOwnerWithTheLinksSerial) {
  Make_Ready();
  // The first frame is cut after 6 bytes and its rest is sent together with four more frames, so
  // the link must join pieces and split blocks whatever the socket delivers at once.
  pms_.sendRaw(testkit::SimPms::frame("GI|RN101A|G#55|GSN|").left(6));
  pms_.sendRaw(testkit::SimPms::frame("GI|RN101A|G#55|GSN|").mid(6) + testkit::SimPms::frame("DS|") +
               testkit::SimPms::frame("DE|") + testkit::SimPms::frame("GO|RN1|GNx|") + testkit::SimPms::frame("NS|DA240316|"));
  // The resync's start and end keep their places among the guest records.
  ASSERT_TRUE(testkit::simWaitUntil([&] { return owner_.records.size() == 3; }, 5000));
  // Five frames give three records: GI, DS and NS. DE arrives as a message without a record and is
  // counted in sync_ends, and GO is dropped because of its GN field. NS was sent last, so once it
  // is here the others have been dealt with.
  EXPECT_EQ(owner_.records[0].Rec[fias_offset::Kind], FIAS_GI);
  EXPECT_EQ(owner_.records[0].Link_Serial, link_->Serial());
  EXPECT_EQ(owner_.records[1].Rec[fias_offset::Kind], FIAS_DS);
  EXPECT_EQ(owner_.records[2].Rec[fias_offset::Kind], FIAS_NS);
  EXPECT_EQ(owner_.sync_ends, 1);
  EXPECT_EQ(debug_.fake.linesWith("GN field found (not expected in GO)"), 1);
}

TEST_F(FiasLinkFixture, LeFromThePmsEndsTheLinkAndFreeingSendsLeOnlyWhenReady) {
  Make_Ready();
  pms_.sendRecord(QStringLiteral("LE|DA240315|TI101502|"));
  ASSERT_TRUE(Wait_State(FIAS_STATE_none_0));
  EXPECT_EQ(Pms_Log().last(), QStringLiteral("15/03/2024 10:15:02 PMS stopped by Server (LE received)"));
  // Not READY: freeing sends nothing.
  pms_.clearReceived();
  link_->Send_LE();
  link_.reset();
  testkit::simWaitUntil([] { return false; }, 50);
  EXPECT_EQ(pms_.received(), QStringList());
  // READY: LE first.
  Make_Ready();
  pms_.clearReceived();
  // The link is freed right after this call, so the LE must still get out to the PMS although no
  // further tick or event of the link follows.
  link_->Send_LE();
  link_.reset();
  ASSERT_TRUE(Wait_Received(1));
  EXPECT_EQ(pms_.receivedIds(), QStringList{"LE"});
  EXPECT_EQ(Pms_Log().last(), QStringLiteral("15/03/2024 10:15:02 ZENTO NET is stopping PMS communication (sending LE)"));
}

// A listener whose accept queue is full: the kernel drops further handshakes, so a
// connection attempt stays in progress.
class Full_Listener {
 public:
  // The port is left at 0 for the kernel to choose; getsockname then writes the chosen one into
  // the same address, which the fillers below use to connect.
  Full_Listener() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t size = sizeof address;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size);
    port_ = ntohs(address.sin_port);
    ::listen(fd_, 0);
    // With a backlog of 0 a few connections that nobody accepts fill the queue. The fillers are
    // non-blocking, as a blocking connect would hang here on its own dropped handshake.
    for (int& filler : fillers_) {
      filler = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
      ::connect(filler, reinterpret_cast<sockaddr*>(&address), sizeof address);
    }
  }
  ~Full_Listener() {
    for (int filler : fillers_) ::close(filler);
    ::close(fd_);
  }
  uint16_t port() const { return port_; }

 private:
  int fd_ = -1;
  uint16_t port_ = 0;
  int fillers_[4] = {-1, -1, -1, -1};
};

TEST_F(FiasLinkFixture, AnUnreachablePmsIsTriedAgainAfterEachConnectTimeOut) {
  Full_Listener listener;
  // Make_Link hands the port to the link's constructor, so the listener's port must replace the
  // fixture's before that.
  Settings.FIAS_PORT = listener.port();
  Settings.FIAS_TIMEP = 300;
  Make_Link();
  for (int i = 0; i < 4; ++i) Tick();
  ASSERT_EQ(link_->State(), FIAS_STATE_wait_to_connect);
  for (int attempt = 0; attempt < 2; ++attempt) {
    testkit::simWaitUntil([] { return false; }, 50);
    EXPECT_EQ(link_->State(), FIAS_STATE_wait_to_connect);
    Tick(301);
    EXPECT_EQ(link_->State(), FIAS_STATE_try_to_connect);
    // Cleared between the time-out and the next tick, so the states checked below belong to that
    // tick: the old socket's close, then the new attempt. They are posted, hence the short wait
    // before reading them.
    owner_.socket_states.clear();
    Tick();
    // The hanging attempt was given up (Closed) and a new one is under way.
    EXPECT_EQ(link_->State(), FIAS_STATE_wait_to_connect);
    testkit::simWaitUntil([] { return false; }, 20);
    EXPECT_TRUE(owner_.socket_states.contains(8));
    EXPECT_EQ(owner_.socket_states.last(), 3);
  }
  EXPECT_EQ(debug_.fake.linesWith("timeout in FIAS_STATE_wait_to_connect"), 2);
}

}  // namespace
}  // namespace zento
