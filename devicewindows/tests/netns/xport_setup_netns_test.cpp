// The network setup window over its real socket inside a network namespace of its own
// (scripts/netns: this computer 10.99.0.1, the simulated module 10.99.0.5): the search
// is broadcast through the chosen address and the module's answer makes its row, the
// settings are asked of the module alone, a port held by another program gives the
// setup socket's error box, and closing the window frees the port.
#include <QHostAddress>
#include <QUdpSocket>

#include "components/my_jv_ht_label.h"
#include "components/rx_speed_button.h"
#include "devicewindows/form_xport_data.h"
#include "devicewindows/form_xport_data_logic.h"
#include "devicewindows/tests/device_windows_fixture.h"
#include "testkit/sim_module_udp.h"
#include "testkit/sim_wait.h"

namespace zento::device_windows_test {
namespace {

// The bytes, from the highest down, give the text 00-11-22-33-44-55 that the first test expects
// from the row's MAC_Text().
constexpr uint64_t Sim_Mac = 0x001122334455ull;

class Xport_Setup_Netns : public Device_Windows_Test {
 protected:
  // The settings and the module must be in place before a test builds its window. hear_broadcast
  // lets the module receive the search, which is not sent to its own address. If the module cannot
  // open its socket, the assertion ends the set-up with the reason and the test body does not run.
  void SetUp() override {
    Device_Windows_Test::SetUp();
    Settings.TCP_PORT.Port = 1200;
    Settings.PC_IP = QStringLiteral("10.99.0.1");
    testkit::SimModuleOptions options;
    options.address = QHostAddress(QStringLiteral("10.99.0.5"));
    options.mac = Sim_Mac;
    options.hear_broadcast = true;
    module_ = std::make_unique<testkit::SimModuleUdp>(options);
    QString why;
    ASSERT_TRUE(module_->open(&why)) << why.toStdString();
  }
  void TearDown() override {
    module_.reset();
    Device_Windows_Test::TearDown();
  }

  // The windows get this list by address, so it is a member that outlives the forms local to each
  // test.
  QStringList addresses_{QStringLiteral("10.99.0.1")};
  std::unique_ptr<testkit::SimModuleUdp> module_;
};

TEST_F(Xport_Setup_Netns, TheBroadcastSearchFindsTheModuleAndAsksItsSettingsAlone) {
  TForm_Xport_data form(nullptr, nullptr, &addresses_);
  form.show();
  QTest::mouseClick(form.Search_Devices_Btn, Qt::LeftButton);
  // The answer crosses a real socket, so the row is waited for, up to 5 s, instead of being
  // expected after the click.
  ASSERT_TRUE(testkit::simWaitUntil([&] { return form.Session().Row_Count() == 1; }, 5000));
  const TXport_Row& row = form.Session().Row(0);
  EXPECT_EQ(row.Module->MAC_Text(), QStringLiteral("00-11-22-33-44-55"));
  EXPECT_EQ(form.Session().Row_Of_Address(Ip("10.99.0.5")), 0);
  EXPECT_EQ(form.Counter_Labels[0]->Caption(), QStringLiteral("Found: <b>1</b>"));
  // The row can appear before the settings request has arrived, so the test waits for it before it
  // walks through the received datagrams.
  ASSERT_TRUE(module_->waitForQueries(testkit::SimModuleQuery::Other, 1, 3000));
  bool asked = false;
  for (const auto& datagram : module_->received()) {
    if (datagram.kind == testkit::SimModuleQuery::Mac_Query) {
      EXPECT_TRUE(datagram.broadcast);
      EXPECT_EQ(datagram.sender, QHostAddress(QStringLiteral("10.99.0.1"))) << "sent from the chosen address";
    }
    // The kind Other is not specific enough, so the command byte at index 3 is compared too, after
    // a check that it exists. The flag `asked` keeps the test from passing when no such datagram
    // came.
    if (datagram.kind == testkit::SimModuleQuery::Other && datagram.bytes.size() >= 4 &&
        uint8_t(datagram.bytes[3]) == 0xF8) {
      asked = true;
      EXPECT_FALSE(datagram.broadcast) << "the settings are asked of the module alone";
    }
  }
  EXPECT_TRUE(asked);
  EXPECT_TRUE(dialogs_.fake.messages().isEmpty());
}

TEST_F(Xport_Setup_Netns, APortHeldByAnotherProgramGivesTheErrorAndClosingFreesIt) {
  {
    // DontShareAddress makes the hold exclusive. The socket lives until the end of this block, so
    // the window's own bind fails during the whole search.
    QUdpSocket other;
    ASSERT_TRUE(other.bind(QHostAddress(QStringLiteral("10.99.0.1")), 30718, QAbstractSocket::DontShareAddress));
    TForm_Xport_data form(nullptr, nullptr, &addresses_);
    form.show();
    QTest::mouseClick(form.Search_Devices_Btn, Qt::LeftButton);
    Run_Events();
    const QStringList messages = dialogs_.fake.messages();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("ERROR (W_UDP)|"))) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains(QStringLiteral(
        "TCP or UDP port: 30718 seems to be occupied by another\rprogram. Select some other port number from Settings!")));
  }
  {
    TForm_Xport_data form(nullptr, nullptr, &addresses_);
    form.show();
    QTest::mouseClick(form.Search_Devices_Btn, Qt::LeftButton);
    Run_Events();
    QTest::keyClick(&form, Qt::Key_Escape);
  }
  // By now the window has been closed with Escape and destroyed, and this exclusive bind succeeds
  // only if the port was released.
  QUdpSocket after;
  EXPECT_TRUE(after.bind(QHostAddress(QStringLiteral("10.99.0.1")), 30718, QAbstractSocket::DontShareAddress))
      << "the window's socket was closed";
}

}  // namespace
}  // namespace zento::device_windows_test
