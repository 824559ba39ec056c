// The main window's decisions: the debug list, its texts, the encoder icons and router,
// the operator icon, the client panel and the rights gate.

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTemporaryDir>

#include "core/services/service_slot.h"
#include "platform/message_ids.h"
#include "testkit/core_application.h"
#include "testkit/fakes/fake_ws_main_view.h"
#include "testkit/sim_wait.h"
#include "workstation/client_settings.h"
#include "workstation/form1_logic.h"
#include "workstation/services/ws_main_view.h"
#include "workstation/ws_options.h"

namespace zento::ws {
namespace {

TEST(DebugList, KeepsThreeHundredLinesAfterTheFourHundredAndFirst) {
  TDebug_List list;
  list.Add(QStringLiteral("hidden"));
  EXPECT_TRUE(list.Lines().isEmpty());  // only while shown
  list.Visible = true;
  for (int i = 1; i <= 400; ++i) list.Add(QString::number(i));
  EXPECT_EQ(list.Lines().size(), 400);
  list.Add(QStringLiteral("401"));
  EXPECT_EQ(list.Lines().size(), 300);
  EXPECT_EQ(list.Lines().front(), QStringLiteral("102"));
  EXPECT_EQ(list.Lines().back(), QStringLiteral("401"));
}

// The names come from Form1_Text_Names, so a text added there is checked here without a new line.
// The second argument is the language: 0 English, 1 Greek, 2 German.
TEST(Form1Texts, EveryTextInThreeLanguages) {
  for (const QString& name : Form1_Text_Names()) {
    const QByteArray n = name.toLatin1();
    const QString en = Form1_Text(n.constData(), 0), el = Form1_Text(n.constData(), 1), de = Form1_Text(n.constData(), 2);
    EXPECT_FALSE(en.isEmpty() || el.isEmpty() || de.isEmpty()) << n.constData();
    EXPECT_NE(en, el) << n.constData();
    EXPECT_EQ(Form1_Text(n.constData(), 9), el) << n.constData();  // any other value reads as Greek
  }
  EXPECT_EQ(Form1_Text("SERVER_Item", 2), QStringLiteral("Server-Informationen"));
  EXPECT_EQ(Form1_Text("Connected", 0), QStringLiteral("Connected\rPlease wait!"));
  EXPECT_EQ(Alive_Counters_Text(1, 3, 40), QStringLiteral("Δωμάτια: 3/40"));
  EXPECT_EQ(Form1_Caption(QStringLiteral("ZENTO Client"), QStringLiteral("1.0")), QStringLiteral("ZENTO Client - 1.0"));
  // The prefix runs up to and including the last dot; a text without a dot gives an empty prefix.
  EXPECT_EQ(Local_Address_Prefix(QStringLiteral("192.168.1.20")), QStringLiteral("192.168.1."));
  EXPECT_EQ(Local_Address_Prefix(QStringLiteral("0.0.0.0")), QStringLiteral("0.0.0."));
  EXPECT_EQ(Local_Address_Prefix(QStringLiteral("host")), QString());
}

// The first argument is the state of the transport, the second that of the writer. A USB encoder
// that is not open shows 38 even when the second flag is set.
TEST(Encoders, IconsByTransportAndWriter) {
  EXPECT_EQ(Usb_Icon(false, true), 38);
  EXPECT_EQ(Usb_Icon(true, false), 29);
  EXPECT_EQ(Usb_Icon(true, true), 31);
  EXPECT_EQ(Hid_Icon(false, false), 39);
  EXPECT_EQ(Hid_Icon(true, false), 40);
  EXPECT_EQ(Hid_Icon(true, true), 41);
}

// The packet's command picks the target and the state decides whether that target can take it. An
// empty route means that the packet is dropped.
TEST(Encoders, RouterByCommandAndOpenWindows) {
  using T = TPacket_Target;
  struct Case {
    uint8_t command;
    TRouter_State state;
    TPacket_Route route;
  };
  // The flags stand in this order: link up, read wizard open, writer busy, job started by the read
  // wizard.
  const TRouter_State reading{true, true, false, false};
  const TRouter_State idle{true, false, false, false};
  const TRouter_State writing{true, false, true, false};
  const TRouter_State writing_for_reader{true, true, true, true};
  // With no window waiting, 109, 111 and 112 fall back to the key card popup, while 108, 110 and
  // 114 are dropped. 114 follows the job: it goes to the writer, or to the read wizard when the
  // last flag is set.
  const Case cases[] = {
      {108, reading, {T::Read_Wizard, WM_QUARLEN_ANSWER}},
      {108, idle, {}},
      {109, reading, {T::Read_Wizard, WM_QUARLEN_OK}},
      {109, idle, {T::Key_Card_Popup, 0}},
      {112, idle, {T::Key_Card_Popup, 0}},
      {110, writing, {T::Writer, WM_QUARLEN_ANSWER}},
      {110, idle, {}},
      {111, writing, {T::Writer, WM_QUARLEN_OK}},
      {111, idle, {T::Key_Card_Popup, 0}},
      {114, writing, {T::Writer, WM_QUARLEN_OK}},
      {114, writing_for_reader, {T::Read_Wizard, WM_QUARLEN_OK}},
      {114, idle, {}},
      {113, writing, {}},
      {112, {false, true, true, false}, {}},  // nothing while the link is down
  };
  // The cast makes a failure print the command as a number; a uint8_t would be printed as a
  // character.
  for (const Case& c : cases) EXPECT_EQ(Route_Encoder_Packet(c.command, c.state), c.route) << int(c.command);
}

// The arguments are whether operators are in use, the operator's number and the name. Number 0
// means nobody is logged in and replaces the name with the hint to click, while -1 keeps the name
// it was given.
TEST(OperatorIcon, ByOperatorsAndLogin) {
  EXPECT_EQ(User_Icon(false, 0, {}), (TUser_Icon{5, {}, true}));
  EXPECT_EQ(User_Icon(true, 0, QStringLiteral("none")), (TUser_Icon{6, QStringLiteral("no user - click to login"), false}));
  EXPECT_EQ(User_Icon(true, 7, QStringLiteral("maria")), (TUser_Icon{7, QStringLiteral("maria"), std::nullopt}));
  EXPECT_EQ(User_Icon(true, -1, QStringLiteral("none")), (TUser_Icon{4, QStringLiteral("none"), true}));
}

// Accept_Client_Panel stores the panel in the client settings and returns true only when an IO
// flag changed, which is when the window has to be rebuilt.
TEST(ClientPanel, MonitorIoClearsNormalIoAndOnlyAChangeRebuilds) {
  QTemporaryDir dir;
  Reset_Client_Settings(dir.path() + QLatin1Char('/'));
  TClient_Panel panel = Client_Panel_From_Settings();
  // Spaces are trimmed before the cut to 30 characters. Cutting first would keep three spaces and
  // 27 letters, and the check below would find 27 instead of 30.
  panel.Desc = QStringLiteral("   ") + QString(40, QLatin1Char('x'));
  EXPECT_FALSE(Accept_Client_Panel(panel));  // flags unchanged
  EXPECT_EQ(Client_Desc, QString(30, QLatin1Char('x')));
  panel.Normal_IO = true;
  EXPECT_TRUE(Accept_Client_Panel(panel));
  // Normal_IO is still set in the panel here, so it is Accept_Client_Panel that has to clear it
  // when Monitor_IO is on.
  panel.Monitor_IO = true;
  EXPECT_FALSE(panel.Normal_IO_Enabled());
  EXPECT_TRUE(Accept_Client_Panel(panel));
  EXPECT_TRUE(Monitor_IO);
  EXPECT_FALSE(Normal_IO);
}

TEST(RightsGate, LoginFirstThenTheRights) {
  testkit::Ensure_Core_Application();
  // Server_Options is shared by the tests, so it is reset here and again at the end; a MULTI_USER
  // left on would make other tests ask for a login.
  Reset_Server_Options();
  testkit::ScopedFakeWsMainView fake;
  testkit::FakeWsMainView& view = fake.fake;
  view.user = 0;
  view.allowed = {18};
  TRights_Gate gate;
  QStringList denied;
  gate.Show_Denied = [&](const QString& text, const QString&) { denied << text; };
  bool rights = false;
  gate.Rights_Arrived = [&] { return rights; };
  int opened = 0;
  // No operators: open at once, no login.
  gate.Check_Rights({18}, [&] { ++opened; });
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(view.count("Do_Login"), 0);
  Server_Options.MULTI_USER = true;
  // A refused login opens nothing.
  gate.Check_Rights({18}, [&] { ++opened; });
  EXPECT_EQ(view.count("Do_Login"), 1);
  EXPECT_EQ(opened, 1);
  // A login: the rights are awaited, then the window opens.
  view.login_ok = true;
  // One of the listed rights is enough: 10 is not in the allowed list, 18 is, and the window still
  // opens once the rights have come.
  gate.Check_Rights({10, 18}, [&] { ++opened; });
  EXPECT_EQ(opened, 1);
  // The gate polls Rights_Arrived, which reads this variable by reference, so the change is seen
  // during the wait below.
  rights = true;
  EXPECT_TRUE(testkit::simWaitUntil([&] { return opened == 2; }, 2000));
  // Logged in, no right: "Access denied.", nothing opens.
  gate.Check_Rights({10}, [&] { ++opened; });
  EXPECT_EQ(opened, 2);
  ASSERT_EQ(denied.size(), 1);
  Reset_Server_Options();
}

// When the rights never arrive, the wait ends after Rights_Wait_Ms and the rights are then checked
// as usual; 16 is allowed, so the window opens.
TEST(RightsGate, TheWaitForTheRightsIsATimerAndEndsAfterTheLongestWait) {
  testkit::Ensure_Core_Application();
  Reset_Server_Options();
  Server_Options.MULTI_USER = true;
  testkit::ScopedFakeWsMainView fake;
  testkit::FakeWsMainView& view = fake.fake;
  view.user = 0;
  view.login_ok = true;
  view.login_user = 3;
  view.allowed = {16};
  TRights_Gate gate;
  gate.Rights_Arrived = [] { return false; };  // an administrator gets no records 18
  int icons = 0;
  gate.Update_User_Icon = [&] { ++icons; };
  int opened = 0;
  QElapsedTimer waited;
  waited.start();
  gate.Check_Rights({16}, [&] { ++opened; });
  EXPECT_EQ(opened, 0) << "Check_Rights returns at once; the window opens later";
  EXPECT_TRUE(gate.Waiting());
  ASSERT_TRUE(testkit::simWaitUntil([&] { return opened == 1; }, 3000));
  EXPECT_GE(waited.elapsed(), TRights_Gate::Rights_Wait_Ms);
  EXPECT_EQ(icons, 1) << "the operator icon follows the login";
  // Logged in now: no login, no wait.
  gate.Check_Rights({16}, [&] { ++opened; });
  EXPECT_EQ(opened, 2);
  EXPECT_EQ(view.count("Do_Login"), 1);
  Reset_Server_Options();
}

// A click logs out the operator who is logged in, and otherwise starts a login. The argument tells
// whether record 3 has arrived.
TEST(RightsGate, TheOperatorIconLogsOutOrLogsIn) {
  testkit::Ensure_Core_Application();
  Reset_Server_Options();
  testkit::ScopedFakeWsMainView fake;
  testkit::FakeWsMainView& view = fake.fake;
  TRights_Gate gate;
  // With the rights already there a login does not wait, so its effect on the icon can be checked
  // straight after the click.
  bool rights = true;
  gate.Rights_Arrived = [&] { return rights; };
  int icons = 0;
  gate.Update_User_Icon = [&] { ++icons; };
  view.user = 5;
  // Without operators, or before record 3, the icon does nothing.
  gate.User_Icon_Click(true);
  Server_Options.MULTI_USER = true;
  gate.User_Icon_Click(false);
  EXPECT_TRUE(view.calls().isEmpty());
  EXPECT_EQ(icons, 0);
  gate.User_Icon_Click(true);
  EXPECT_EQ(view.calls(), QStringList{"Log_Out()"});
  // The logout leaves user 0, which is what sends the next click down the login path.
  EXPECT_EQ(view.user, 0);
  EXPECT_EQ(icons, 1);
  view.login_ok = true;
  gate.User_Icon_Click(true);
  EXPECT_EQ(view.count("Do_Login"), 1);
  EXPECT_EQ(icons, 2) << "the rights had come: no wait";
  // A refused login changes nothing.
  view.user = 0;
  view.login_ok = false;
  gate.User_Icon_Click(true);
  EXPECT_EQ(icons, 2);
  Reset_Server_Options();
}

}  // namespace
}  // namespace zento::ws
