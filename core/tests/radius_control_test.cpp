/*
 * Checks the control datagrams byte for byte and then sends some through a real UDP socket on the
 * loopback address. The free functions build a datagram from a key and values and give an empty
 * array when they can't; the expected bytes are written out by hand. The sender tests compare what
 * arrives with the output of those same functions, so they rest on the byte tests being right. The
 * receiver is bound anew for each test, while the Qt application object is shared by the suite.
 */
#include "core/notices/radius_control.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QNetworkDatagram>
#include <QUdpSocket>

#include <memory>

namespace zento {
namespace {

const QString Key = QStringLiteral("0123456789012345");

QByteArray hex(const char* text) { return QByteArray::fromHex(text); }

TEST(RadiusControlDatagram, BytesOfEveryCommand) {
  // The lengths in the headers can be added up: 4 header bytes, 16 key bytes, two attributes of 2
  // + 2 bytes and one of 6 make 34, hex 0022.
  const QByteArray key = Key.toLatin1();
  // Add for room 5 with a two-character user name and password: 34 bytes.
  EXPECT_EQ(Radius_Add_Account_Datagram(Key, QStringLiteral("ab"), QStringLiteral("cd"), 5),
            hex("FB010022") + key + hex("01046162") + hex("02046364") + hex("E00600000005"));
  // Removing carries no password attribute, so the length is 4 + 16 + 4 + 6 = 30, hex 001E.
  EXPECT_EQ(Radius_Remove_Account_Datagram(Key, QStringLiteral("ab"), 5),
            hex("FB02001E") + key + hex("01046162") + hex("E00600000005"));
  // Mode 2 with a session time-out of 3600 s and an idle time-out of 600 s.
  EXPECT_EQ(Radius_Settings_Datagram(Key, 2, 3600, 600),
            hex("FB030026") + key + hex("E00600000002") + hex("1B0600000E10") + hex("1C0600000258"));
  // Release and take back: 38 bytes, both time-outs 0.
  const QByteArray tail = hex("1B0600000000") + hex("1C0600000000");
  EXPECT_EQ(Radius_Release_Datagram(Key, true), hex("FB030026") + key + hex("E006000000FE") + tail);
  EXPECT_EQ(Radius_Release_Datagram(Key, false), hex("FB030026") + key + hex("E006000000FD") + tail);
  // Negative time-outs go as 0, large ones whole: the receiver clamps them.
  EXPECT_EQ(Radius_Settings_Datagram(Key, 1, -5, 70000).mid(26),
            hex("1B0600000000") + hex("1C0600011170"));
}

TEST(RadiusControlDatagram, GreekUserNameTravelsInWindows1253) {
  const QByteArray datagram =
      Radius_Remove_Account_Datagram(Key, QString::fromUtf8("Δωμ"), 7);
  // The first 20 bytes are header and key. The attribute is type 01, length 05 (its own two bytes
  // and three letters) and one byte for each Greek letter; UTF-8 would need six bytes for them.
  EXPECT_EQ(datagram.mid(20, 5), hex("0105C4F9EC"));
}

TEST(RadiusControlDatagram, NothingToSendGivesEmpty) {
  // An attribute's length byte counts its own two leading bytes too, so 254 characters would need
  // 256, one more than a byte holds.
  const QString long_name(254, QLatin1Char('x'));
  struct Case {
    const char* what;
    QByteArray datagram;
  } cases[] = {
      {"add without a user name", Radius_Add_Account_Datagram(Key, QString(), QStringLiteral("pw"), 1)},
      {"add without a password", Radius_Add_Account_Datagram(Key, QStringLiteral("u"), QString(), 1)},
      {"remove without a user name", Radius_Remove_Account_Datagram(Key, QString(), 1)},
      {"user name longer than an attribute", Radius_Remove_Account_Datagram(Key, long_name, 1)},
      {"key of 15 characters", Radius_Settings_Datagram(QStringLiteral("012345678901234"), 1, 0, 0)},
      {"key of 17 characters", Radius_Settings_Datagram(QStringLiteral("01234567890123456"), 1, 0, 0)},
      {"key outside Latin-1", Radius_Settings_Datagram(QString::fromUtf8("012345678901234Ω"), 1, 0, 0)},
  };
  for (const Case& c : cases) EXPECT_TRUE(c.datagram.isEmpty()) << c.what;
  // The longest name that still fits: 253 + 2 = 255. The total is header and key (20), this
  // attribute (255) and the room attribute (6).
  EXPECT_EQ(Radius_Remove_Account_Datagram(Key, QString(253, QLatin1Char('x')), 1).size(), 20 + 255 + 6);
}

class RadiusControlSenderTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!QCoreApplication::instance()) {
      // QCoreApplication keeps a reference to argc and the argv pointer, so these must live as
      // long as the application; statics do.
      static int argc = 1;
      static char name[] = "core_tests";
      static char* argv[] = {name, nullptr};
      app_ = std::make_unique<QCoreApplication>(argc, argv);
    }
  }
  // Destroys only an application made by this suite. If one existed before, app_ is null and this
  // does nothing.
  static void TearDownTestSuite() { app_.reset(); }

  void SetUp() override {
    // Port 0 lets the system pick a free port, so tests running side by side don't collide; the
    // senders take it from localPort().
    ASSERT_TRUE(receiver.bind(QHostAddress(QHostAddress::LocalHost), 0)) << receiver.errorString().toStdString();
  }

  QNetworkDatagram receive() {
    // A datagram may already be queued when this is called, so that is asked first; waiting for a
    // new arrival could then run into the time-out. After 5 seconds an invalid datagram with no
    // data is returned, and the caller's comparison fails instead of hanging.
    if (!receiver.hasPendingDatagrams() && !receiver.waitForReadyRead(5000)) return QNetworkDatagram();
    return receiver.receiveDatagram();
  }

  QUdpSocket receiver;
  static std::unique_ptr<QCoreApplication> app_;
};

std::unique_ptr<QCoreApplication> RadiusControlSenderTest::app_;

TEST_F(RadiusControlSenderTest, SendsFromLoopbackOnAnEphemeralPort) {
  RadiusControlSender sender(Key, receiver.localPort());
  ASSERT_TRUE(sender.sendSettings(3, 7200, 300)) << sender.lastError().toStdString();
  ASSERT_TRUE(sender.sendAddAccount(QStringLiteral("room101"), QStringLiteral("secret"), 101));

  const QNetworkDatagram settings = receive();
  EXPECT_EQ(settings.data(), Radius_Settings_Datagram(Key, 3, 7200, 300));
  EXPECT_EQ(settings.senderAddress(), QHostAddress(QHostAddress::LocalHost));
  EXPECT_NE(settings.senderPort(), Radius_Control_Port);
  EXPECT_EQ(settings.senderPort(), sender.localPort());
  // The second receive() must give the second datagram sent, so the order of the two sends above
  // matters.
  EXPECT_EQ(receive().data(),
            Radius_Add_Account_Datagram(Key, QStringLiteral("room101"), QStringLiteral("secret"), 101));
}

TEST_F(RadiusControlSenderTest, RefusesWhatCannotBeBuiltAndSaysWhy) {
  RadiusControlSender sender(Key, receiver.localPort());
  EXPECT_FALSE(sender.sendAddAccount(QStringLiteral("room101"), QString(), 101));
  EXPECT_FALSE(sender.lastError().isEmpty());
  RadiusControlSender keyless(QStringLiteral("short"), receiver.localPort());
  EXPECT_FALSE(keyless.sendRelease());
  EXPECT_TRUE(keyless.lastError().contains(QStringLiteral("16 characters")));
  // Covers both refused sends at once: nothing may reach the receiver. A passing run waits out the
  // full 200 ms here.
  EXPECT_FALSE(receiver.waitForReadyRead(200));
}

}  // namespace
}  // namespace zento
