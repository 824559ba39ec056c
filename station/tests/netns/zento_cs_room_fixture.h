#pragma once
// What the tests of the real program share that run it beside the simulated module of a
// room's controller and reach it as a workstation: the module's options, its opening, the
// link key the program writes, the wait for the station to take the controller and the
// integer settings of its database.

#include "station/tests/zento_cs_process.h"
#include "testkit/sim_module_udp.h"
#include "testkit/sim_room_controller.h"

#include <QByteArray>
#include <QFile>
#include <QHostAddress>
#include <QString>

#include <gtest/gtest.h>

#include <cstdint>

namespace zento::test {

// The module at `address` with `mac` that a room's controller stands behind (type 1).
inline testkit::SimModuleOptions Room_Module_Options(const char* address, uint64_t mac) {
  testkit::SimModuleOptions options;
  options.address = QHostAddress(QString::fromLatin1(address));
  options.mac = mac;
  options.module_type = 1;
  return options;
}

// Opens the module's sockets; a failure carries the reason.
inline ::testing::AssertionResult Module_Opened(testkit::SimModuleUdp& module) {
  QString error;
  if (module.open(&error)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << error.toStdString();
}

// Whether the station took the room's controller: its module was asked for its MAC and
// the controller's connection is one the station keeps (the same one half a second on).
inline bool Controller_Taken(testkit::SimModuleUdp& module, testkit::SimRoomController& controller) {
  if (module.receivedCount(testkit::SimModuleQuery::Mac_Query) == 0 || !controller.isConnected()) return false;
  const int connects = controller.connectCount();
  processUntil([] { return false; }, 500);
  return controller.isConnected() && controller.connectCount() == connects;
}

class ZentoCsRoomFixture : public ZentoCsOnTemplateFixture {
 protected:
  // The link key the station made in its program folder at its first start (empty before).
  QByteArray Link_Key() {
    QFile file(folder("program") + QStringLiteral("/ws_link.key"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QByteArray::fromHex(file.readAll().trimmed());
  }
  // Sets the integer setting `name` in INT_VARS.
  bool Set_Int(const QString& name, int value) {
    return Run(QStringLiteral("update or insert into INT_VARS (VAR_NAME, VAR_VALUE) values (?, ?) matching (VAR_NAME)"),
               {name, value});
  }
  bool Set_Int(const char* name, int value) { return Set_Int(QString::fromLatin1(name), value); }
};

}  // namespace zento::test
