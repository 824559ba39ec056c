/*
 * Gives a test a real Ttcp_dm on a loopback port, run in the test's own process by one
 * QCoreApplication. SetUp clears the global lists and settings, start() opens the server, and
 * ready_workstation() brings a simulated client through connect, ready and hello. What the server
 * asks of its station lands in the lists of FakeWsStation, and what it logs lands in log, so a
 * test can compare both with what the client received.
 */
#pragma once
// A workstation server on 127.0.0.1 over a station of recorded answers, with a program
// folder of its own and simulated workstations that speak to it.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

#include "core/rooms/global_lists.h"
#include "core/settings.h"
#include "testkit/sim_workstation.h"
#include "wsserver/tcp_dm.h"
#include "wsserver/ws_station.h"

namespace zento {

class FakeWsStation : public TWs_Station {
 public:
  void Save_Terminal(const Who_Ref& who, const QString& computer_name, const QString& description, bool,
                     const QString&) override {
    saved << QStringLiteral("%1:%2 %3 %4").arg(who.IP).arg(who.PORT).arg(computer_name, description);
  }
  // An unknown name or a wrong password falls through to a default TLogin; "builtin" gets its code
  // whatever the password is.
  TLogin Check_Login(const QString& name, const QString& password) override {
    TLogin login;
    if (name == QStringLiteral("anna") && password == QStringLiteral("pw"))
      login = {TLogin::Code::Accepted, 7, false, name, 0x55};
    else if (name == QStringLiteral("admin") && password == QStringLiteral("pw"))
      login = {TLogin::Code::Accepted, 1, true, name, 0x66};
    else if (name == QStringLiteral("builtin"))
      login = {TLogin::Code::New_Password_Needed, 2, true, name, 0};
    return login;
  }
  int Users_State() override { return 2; }
  std::vector<int32_t> Allowed_Commands(int32_t) override { return commands; }
  std::vector<TArrival_Group_Row> Arrival_Groups() override { return groups; }
  std::vector<TArrival_Cust_Row> Arrival_Custs(int32_t group_aa) override {
    std::vector<TArrival_Cust_Row> of_group;
    for (const TArrival_Cust_Row& cust : custs)
      if (cust.GROUP_AA == group_aa) of_group.push_back(cust);
    return of_group;
  }
  // The request is noted before the hook runs, so a hook that looks at inits finds its own entry
  // there. Without a hook no INIT data goes out.
  void Request_INIT(const Who_Ref& who) override {
    inits << QStringLiteral("%1:%2").arg(who.IP).arg(who.PORT);
    if (on_init) on_init(who);
  }
  void Rights_Changed(const Who_Ref& who) override {
    rights << QStringLiteral("%1:%2").arg(who.IP).arg(who.PORT);
    if (on_rights) on_rights(who);
  }

  QStringList saved, inits, rights;
  std::vector<int32_t> commands;
  std::vector<TArrival_Group_Row> groups;
  std::vector<TArrival_Cust_Row> custs;
  std::function<void(const Who_Ref&)> on_init, on_rights;
};

class ServerFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    app = std::make_unique<QCoreApplication>(argc, argv);
    Reset_Global_Lists();
    Reset_Settings();
    Settings.CLI_PORT.Bind_Address = QStringLiteral("127.0.0.1");
    ASSERT_TRUE(folder.isValid());
  }
  void TearDown() override {
    // The server goes first: its log callback writes to log, which is declared after server and
    // would otherwise be destroyed before it.
    server.reset();
    Free_Global_Lists();
    Reset_Settings();
    app.reset();
  }

  void start() {
    server = std::make_unique<Ttcp_dm>(station, key);
    server->Set_Log([this](const QString& text, int, int) { log << text; });
    // A failed ASSERT here leaves start() only, not the test that called it.
    ASSERT_TRUE(server->Open_Server(0));
    port = server->Server_Port();
  }

  // A workstation through the text phase, ready and (with a user) logged in.
  std::unique_ptr<testkit::SimWorkstation> ready_workstation(const QString& user = QString(),
                                                              bool no_init = true) {
    // The checks below are EXPECT because ASSERT cannot be used in a function that returns a
    // value. The hello is not waited for, and record 17 also answers a refused login, so callers
    // must check the outcome themselves.
    auto ws = std::make_unique<testkit::SimWorkstation>();
    ws->connectTo(port, key);
    EXPECT_TRUE(ws->waitForConnected());
    ws->sendReady();
    ws->sendHello(QStringLiteral("Desk"), QStringLiteral("1.0"), false, QString(), QStringLiteral("aa-bb"), no_init,
                  QStringLiteral("desk-1"));
    if (!user.isEmpty()) {
      ws->sendLogin(user, QStringLiteral("pw"));
      EXPECT_TRUE(ws->waitForRecord(17).has_value());
    }
    return ws;
  }

  bool logged(const QString& part) const {
    for (const QString& line : log)
      if (line.contains(part)) return true;
    return false;
  }

  // QCoreApplication keeps references to argc and argv, so they are members that outlive app.
  int argc = 1;
  char name[12] = "ws_server";
  char* argv[2] = {name, nullptr};
  std::unique_ptr<QCoreApplication> app;
  QTemporaryDir folder;
  QByteArray key = QByteArray::fromHex("00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff");
  FakeWsStation station;
  std::unique_ptr<Ttcp_dm> server;
  uint16_t port = 0;
  QStringList log;
};

}  // namespace zento
