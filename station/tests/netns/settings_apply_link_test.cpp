// Runs inside a network namespace of its own (scripts/netns): the settings command on the
// station's real sockets. A room-controller port changed elsewhere reopens the server on
// the new port also when the dialog is cancelled; a changed workstation port reopens the
// workstation server on it.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHostAddress>
#include <QTcpSocket>

#include <functional>
#include <memory>

#include "core/services/service_slot.h"
#include "core/settings.h"
#include "devicelink/network/station_sockets.h"
#include "mainwindow/station_link.h"
#include "station/station_form.h"
#include "station/workstation_link.h"
#include "testkit/fakes/fake_key_card_windows.h"
#include "testkit/fakes/fake_main_command_windows.h"
#include "testkit/fakes/fake_station_start_windows.h"
#include "testkit/widgets/qt_app_fixture.h"
#include "wsserver/tcp_dm.h"
#include "wsserver/workstation_server.h"

namespace zento {
namespace {

bool Settings_Link_Wait_For(const std::function<bool()>& done, int ms = 5000) {
  QDeadlineTimer deadline(ms);
  while (!done() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  return done();
}

// Whether a TCP connection to the loopback port is taken (false: refused). The room
// controllers' server closes a connection from an unknown address at once: taken all the
// same.
bool Settings_Link_Port_Takes(uint16_t port) {
  QTcpSocket socket;
  bool connected = false;
  QObject::connect(&socket, &QTcpSocket::connected, [&] { connected = true; });
  socket.connectToHost(QHostAddress::LocalHost, port);
  Settings_Link_Wait_For([&] { return connected || socket.error() != QAbstractSocket::UnknownSocketError; }, 2000);
  socket.abort();
  return connected;
}

class SettingsApplyLinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (qEnvironmentVariable("ZENTO_IN_NETNS") != QStringLiteral("1"))
      GTEST_SKIP() << "opens the station's fixed ports: runs only inside scripts/netns";
    testkit::Test_Application();
    Reset_Settings();
    splash_ = std::make_unique<testkit::ScopedFakeSplashWindow>();
    splash_->fake.exists = false;
    dialog_ = std::make_unique<testkit::ScopedFakeAdminWindows>();
  }
  void TearDown() override {
    dialog_.reset();
    splash_.reset();
    Reset_Settings();
  }

  std::unique_ptr<testkit::ScopedFakeSplashWindow> splash_;
  std::unique_ptr<testkit::ScopedFakeAdminWindows> dialog_;
  testkit::ScopedFakeKeyCardWindows key_popups_;
  testkit::ScopedFakeOnHoldPopup on_hold_;
};

TEST_F(SettingsApplyLinkTest, CancelAfterTheRoomPortChangedReopensTheServerOnTheNewPort) {
  TStation_Form form;
  Install<TAdminWindowsService>(&dialog_->fake);  // the station installs its own administration windows
  form.WMStartupStage2();
  ASSERT_TRUE(form.Station_Link() && form.Station_Link()->Sockets());
  TRoom_Controller_Server& server = form.Station_Link()->Sockets()->Server();
  ASSERT_TRUE(Settings_Link_Wait_For([&] { return server.Port() == 1200; }));

  Settings.TCP_PORT.Port = 1201;  // a workstation changed it
  dialog_->fake.settings_result.ok = false;
  form.CONFIGURE_BTN->click();
  ASSERT_TRUE(Settings_Link_Wait_For([&] { return server.Port() == 1201; }));
  EXPECT_TRUE(Settings_Link_Port_Takes(1201));
  EXPECT_FALSE(Settings_Link_Port_Takes(1200));
  EXPECT_EQ(server.Thread_Count(), 0);
  form.FormClose();
}

TEST_F(SettingsApplyLinkTest, AChangedWorkstationPortReopensTheWorkstationServerOnIt) {
  TStation_Form form;
  Install<TAdminWindowsService>(&dialog_->fake);  // the station installs its own administration windows
  form.WMStartupStage2();
  ASSERT_TRUE(form.Workstation_Link());
  const auto listening_on = [&](uint16_t port) {
    Ttcp_dm* workstations = form.Workstation_Link()->Server().Server();
    return workstations && workstations->Listening() && workstations->Server_Port() == port;
  };
  const uint16_t old_port = Settings.CLI_PORT.Port;
  ASSERT_TRUE(Settings_Link_Wait_For([&] { return listening_on(old_port); }));
  TRoom_Controller_Server& server = form.Station_Link()->Sockets()->Server();
  ASSERT_TRUE(Settings_Link_Wait_For([&] { return server.Port() == Settings.TCP_PORT.Port; }));

  const uint16_t new_port = static_cast<uint16_t>(old_port + 1);
  dialog_->fake.settings_result.ok = true;
  dialog_->fake.While_Open = [new_port] { Settings.CLI_PORT.Port = new_port; };
  form.CONFIGURE_BTN->click();
  ASSERT_TRUE(Settings_Link_Wait_For([&] { return listening_on(new_port); }));
  EXPECT_TRUE(Settings_Link_Port_Takes(new_port));
  EXPECT_FALSE(Settings_Link_Port_Takes(old_port));
  EXPECT_TRUE(Settings_Link_Port_Takes(Settings.TCP_PORT.Port)) << "the room controllers' server stays";
  form.FormClose();
}

}  // namespace
}  // namespace zento
