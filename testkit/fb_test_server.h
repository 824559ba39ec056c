#pragma once
// A Firebird server of a test's own: Debian's server binary run with a configuration
// folder, security database, lock folder and databases under a temporary folder, listening
// on a free port of 127.0.0.1 only. Stopped (or killed) by the test, and when it goes.

#include "database/fb/fb_connect_params.h"
#include "database/fb/fb_service.h"

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace zento::testkit {

class FbTestServer {
 public:
  FbTestServer();
  ~FbTestServer();
  FbTestServer(const FbTestServer&) = delete;
  FbTestServer& operator=(const FbTestServer&) = delete;

  // The server program; empty when it is not installed (tests skip themselves then).
  static QString serverBinary();

  // Listens on this port instead of a free one (3050, the server's own, inside a network
  // namespace of the test's own, so that "localhost" with no port reaches it). Before start.
  void setFixedPort(quint16 port) { fixed_port_ = port; }
  // Sets everything up and waits until the server accepts connections (bounded).
  bool start(QString* why = nullptr);
  // Asks the server to shut down; kills it when it does not within a few seconds.
  void stop();
  // Kills the server at once, as a crash or a pulled cable would end it for its clients.
  void kill();
  bool isRunning() const;

  quint16 port() const { return port_; }
  // "127.0.0.1/<port>": the host part of database and service names.
  QString host() const;
  // Folder for the databases this server opens.
  QString dataFolder() const;
  // The SYSDBA password of this instance (made up at start). Never logged.
  const QString& sysdbaPassword() const { return password_; }
  // Connection settings for a database file in dataFolder() through this server.
  FbConnectParams connectParams(const QString& fileName) const;
  FbServiceParams serviceParams() const;

 private:
  bool writeConfiguration(QString* why);
  bool makeSecurityDatabase(QString* why);
  bool waitUntilListening(QString* why);

  QTemporaryDir dir_;
  std::unique_ptr<QProcess> process_;
  quint16 port_ = 0;
  quint16 fixed_port_ = 0;
  QString password_;
};

}  // namespace zento::testkit
