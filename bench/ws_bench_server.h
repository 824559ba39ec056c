#pragma once
// What the workstation benchmarks share: the workstation server with TLS on 127.0.0.1
// over a station of their own, in a program folder of its own, and simulated
// workstations through the text phase and the hello.

#include <QTemporaryDir>

#include <memory>

#include "core/settings.h"
#include "testkit/sim_workstation.h"
#include "wsserver/wire/link_key.h"
#include "wsserver/workstation_server.h"
#include "wsserver/ws_station.h"

namespace zento::bench {

struct TWs_Bench_Server {
  // The server opens on a free port of 127.0.0.1.
  explicit TWs_Bench_Server(TWs_Station& station) {
    Settings.CLI_PORT.Port = 0;
    Settings.CLI_PORT.Bind_Address = QStringLiteral("127.0.0.1");
    server = std::make_unique<TWorkstation_Server>(station, folder.path(), TWorkstation_Server::TWindow_Side{});
    server->Open_Terminals_Server();
    key = Load_Or_Create_Link_Key(folder.path());
    port = server->Server()->Server_Port();
  }

  // A workstation after its hello (with init, the INIT data follows); none when it could
  // not connect.
  std::unique_ptr<testkit::SimWorkstation> Connect(bool init, const QString& computer_name = QStringLiteral("bench")) {
    auto ws = std::make_unique<testkit::SimWorkstation>();
    ws->connectTo(port, key, computer_name.toUpper());
    if (!ws->waitForConnected(10000)) return nullptr;
    ws->sendReady();
    ws->sendHello(QStringLiteral("Bench"), QStringLiteral("1.0"), false, QString(), QStringLiteral("aa"), !init,
                  computer_name);
    return ws;
  }

  QTemporaryDir folder;
  std::unique_ptr<TWorkstation_Server> server;
  QByteArray key;
  uint16_t port = 0;
};

}  // namespace zento::bench
