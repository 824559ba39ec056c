#include "authgate/tests/daemon_fixture.h"

#include "core/notices/radius_control.h"

namespace zento::radius::test {
namespace {

const QString Key = QString::fromLatin1(Radius_Control_Key_Default);

class ControlDatagramTest : public DaemonTest {
 protected:
  // Sends one control datagram and runs the loop until the daemon has read it: until
  // `done` holds, or (without one) for a short while.
  void control(const QByteArray& datagram, const std::function<bool()>& done = {}) {
    RadiusControlSender sender(Key, authPort());
    ASSERT_TRUE(sender.send(datagram)) << sender.lastError().toStdString();
    if (done)
      ASSERT_TRUE(processUntil(done)) << log.toStdString();
    else
      processFor(300);
  }

  uint8_t access(const std::string& user, const std::string& password) {
    Gateway gateway;
    const std::optional<Reply> reply = gateway.exchange(authPort(), Request::access(user, password).datagram());
    return reply ? reply->code() : 0;
  }
};

TEST_F(ControlDatagramTest, AccountsAreAddedAndRemovedWithoutRestart) {
  makeDatabase();
  writeIni(2);
  startDaemon();
  EXPECT_EQ(access("Room202", "fresh202"), Code_Access_Reject);

  control(Radius_Add_Account_Datagram(Key, QStringLiteral("Room202"), QStringLiteral("fresh202"), 202),
          [&] { return daemon->users().find(QStringLiteral("room202")).has_value(); });
  EXPECT_EQ(daemon->users().find(QStringLiteral("ROOM202"))->AA, 202);
  EXPECT_EQ(access("room202", "fresh202"), Code_Access_Accept);

  // A name already known keeps its password; a password change comes as remove and add.
  control(Radius_Add_Account_Datagram(Key, QStringLiteral("ROOM202"), QStringLiteral("other"), 202));
  EXPECT_EQ(daemon->users().find(QStringLiteral("Room202"))->password, QStringLiteral("fresh202"));

  control(Radius_Remove_Account_Datagram(Key, QStringLiteral("Room202"), 202),
          [&] { return !daemon->users().find(QStringLiteral("Room202")); });
  EXPECT_EQ(access("Room202", "fresh202"), Code_Access_Reject);

  // A password of 12 characters is kept to 10, and a record id of 0 adds nothing.
  control(Radius_Add_Account_Datagram(Key, QStringLiteral("Room203"), QStringLiteral("123456789012"), 203),
          [&] { return daemon->users().find(QStringLiteral("Room203")).has_value(); });
  EXPECT_EQ(daemon->users().find(QStringLiteral("Room203"))->password, QStringLiteral("1234567890"));
  EXPECT_EQ(access("Room203", "1234567890"), Code_Access_Accept);
  control(Radius_Add_Account_Datagram(Key, QStringLiteral("Room204"), QStringLiteral("pw"), 0));
  EXPECT_FALSE(daemon->users().find(QStringLiteral("Room204")));
  EXPECT_FALSE(log.contains(QStringLiteral("fresh202"))) << "a password reached the log";
}

TEST_F(ControlDatagramTest, SettingsTakeEffectAndAreWrittenDown) {
  makeDatabase();
  writeIni(2);
  startDaemon();
  ASSERT_FALSE(daemon->worker()->isPaused());

  // Free Internet with time-outs beyond the limits: clamped, not cut to 16 bits.
  control(Radius_Settings_Datagram(Key, 1, 70000, 65536), [&] { return daemon->mode() == 1; });
  EXPECT_EQ(daemon->sessionTimeout(), Max_Session_Timeout);
  EXPECT_EQ(daemon->idleTimeout(), Max_Idle_Timeout);
  EXPECT_EQ(statuses.back(), 1);
  EXPECT_TRUE(daemon->worker()->isPaused());
  EXPECT_TRUE(iniText().contains(QStringLiteral("TYPE=1")));
  EXPECT_TRUE(iniText().contains(QStringLiteral("TIMEOUT=43200")));
  const std::map<uint8_t, uint32_t> free_accept = [&] {
    Gateway gateway;
    return gateway.exchange(authPort(), Request::access("anyone", "x").datagram())->numbers();
  }();
  EXPECT_EQ(free_accept, (std::map<uint8_t, uint32_t>{{Type_Session_Timeout, 43200}, {Type_Idle_Timeout, 900}}));

  // Charged again, with no time-outs: the Accept carries no attributes.
  control(Radius_Settings_Datagram(Key, 2, 0, 0), [&] { return daemon->mode() == 2; });
  EXPECT_FALSE(daemon->worker()->isPaused());
  Gateway gateway;
  const std::optional<Reply> accept = gateway.exchange(authPort(), Request::access("Room101", "pass101").datagram());
  ASSERT_TRUE(accept);
  EXPECT_EQ(accept->code(), Code_Access_Accept);
  EXPECT_EQ(accept->bytes.size(), 20);

  // Value 7 changes nothing.
  control(Radius_Settings_Datagram(Key, 7, 100, 100));
  EXPECT_EQ(daemon->mode(), 2);
  EXPECT_EQ(daemon->sessionTimeout(), 0);

  // No Internet: rejected, accounting unanswered.
  control(Radius_Settings_Datagram(Key, 0, 0, 0), [&] { return daemon->mode() == 0; });
  EXPECT_EQ(access("Room101", "pass101"), Code_Access_Reject);
  EXPECT_FALSE(gateway.exchange(acctPort(), Request::accounting("s0", "Room101", Acct_Start).datagram(), 500));
}

TEST_F(ControlDatagramTest, ASettingsDatagramWithoutItsValueChangesNothing) {
  makeDatabase();
  writeIni(2, QString(), 3600, 60);
  startDaemon();
  const QByteArray full = Radius_Settings_Datagram(Key, 0, 0, 0);
  // Without attribute 224, and with 224 of a wrong length byte (the length field follows).
  QByteArray without_value = full.left(20) + full.mid(26);
  without_value[3] = static_cast<char>(without_value.size());
  QByteArray bad_length = full;
  bad_length[21] = 5;
  bad_length.replace(22, 4, QByteArray("\0\0\0", 3));
  bad_length[3] = static_cast<char>(bad_length.size());
  control(without_value, [&] { return daemon->dropCount(DropKind::Control_No_Value) == 1; });
  control(bad_length, [&] { return daemon->dropCount(DropKind::Control_No_Value) == 2; });
  EXPECT_EQ(daemon->mode(), 2);
  EXPECT_EQ(daemon->sessionTimeout(), 3600);
  EXPECT_EQ(access("Room101", "pass101"), Code_Access_Accept);
}

TEST_F(ControlDatagramTest, ReleaseAndTakeBack) {
  makeDatabase();
  writeIni(2);
  startDaemon();
  Gateway gateway;

  control(Radius_Release_Datagram(Key, true), [&] { return daemon->isReleased(); });
  EXPECT_TRUE(daemon->worker()->isPaused());
  // Released: everyone in, accounting answered and nothing recorded.
  EXPECT_EQ(access("stranger", "nothing"), Code_Access_Accept);
  const std::optional<Reply> unrecorded =
      gateway.exchange(acctPort(), Request::accounting("rel1", "Room101", Acct_Start).datagram());
  ASSERT_TRUE(unrecorded);
  EXPECT_EQ(unrecorded->code(), Code_Accounting_Response);
  EXPECT_EQ(daemon->worker()->queuedCount(), 0);
  // A settings notice during the release keeps the worker off the lent database.
  control(Radius_Settings_Datagram(Key, 3, 0, 0), [&] { return daemon->mode() == 3; });
  EXPECT_TRUE(daemon->worker()->isPaused());
  // Stop and start keep the release, and the start reads no database meanwhile.
  daemon->Stop();
  ASSERT_TRUE(daemon->Start());
  EXPECT_TRUE(daemon->isReleased());
  EXPECT_FALSE(daemon->isLoaded());
  EXPECT_EQ(access("stranger", "nothing"), Code_Access_Accept);

  control(Radius_Release_Datagram(Key, false), [&] { return !daemon->isReleased(); });
  ASSERT_TRUE(daemon->isLoaded());
  ASSERT_NE(daemon->worker(), nullptr);
  EXPECT_FALSE(daemon->worker()->isPaused());
  EXPECT_EQ(access("stranger", "nothing"), Code_Access_Reject);
  EXPECT_EQ(access("Room101", "pass101"), Code_Access_Accept);
  const std::optional<Reply> recorded =
      gateway.exchange(acctPort(), Request::accounting("rel2", "Room101", Acct_Start).datagram(), 5000);
  ASSERT_TRUE(recorded);
  EXPECT_TRUE(acctRow(QStringLiteral("rel2"), 101));
  EXPECT_FALSE(acctRow(QStringLiteral("rel1"), 101));
}

TEST_F(ControlDatagramTest, TakeBackInFreeModeLeavesTheWorkerPaused) {
  makeDatabase();
  writeIni(1);
  startDaemon();
  control(Radius_Release_Datagram(Key, true), [&] { return daemon->isReleased(); });
  control(Radius_Release_Datagram(Key, false), [&] { return !daemon->isReleased(); });
  EXPECT_TRUE(daemon->worker()->isPaused());
}

TEST_F(ControlDatagramTest, RefusedWithoutTheKeyOrFromAnotherAddress) {
  makeDatabase();
  writeIni(2, QStringLiteral("CONTROL_KEY=1111222233334444\n"));
  startDaemon();
  // The default key is not this daemon's key.
  control(Radius_Settings_Datagram(Key, 0, 0, 0), [&] { return daemon->dropCount(DropKind::Control_Bad_Key) == 1; });
  EXPECT_EQ(daemon->mode(), 2);
  // The right key from 127.0.0.2.
  Gateway other(QStringLiteral("127.0.0.2"));
  ASSERT_TRUE(other.isBound());
  other.send(authPort(), Radius_Settings_Datagram(QStringLiteral("1111222233334444"), 0, 0, 0));
  ASSERT_TRUE(processUntil([&] { return daemon->dropCount(DropKind::Control_Not_Local) == 1; }));
  EXPECT_EQ(daemon->mode(), 2);
  // The right key from 127.0.0.1.
  RadiusControlSender sender(QStringLiteral("1111222233334444"), authPort());
  ASSERT_TRUE(sender.sendSettings(0, 0, 0));
  ASSERT_TRUE(processUntil([&] { return daemon->mode() == 0; }));
  EXPECT_FALSE(other.receive(200)) << "a control datagram was answered";
}

TEST_F(ControlDatagramTest, AccountNoticeLoadsTheDatabaseFirst) {
  // No database at start: the notice loads it, then adds to the fresh cache.
  retry_ms = 60000;
  writeIni(2);
  startDaemon(false);
  makeDatabase();
  control(Radius_Add_Account_Datagram(Key, QStringLiteral("Room305"), QStringLiteral("pw305"), 305),
          [&] { return daemon->users().find(QStringLiteral("Room305")).has_value(); });
  EXPECT_TRUE(daemon->isLoaded());
  EXPECT_TRUE(daemon->users().find(QStringLiteral("Room101")));
}

}  // namespace
}  // namespace zento::radius::test
