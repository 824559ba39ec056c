#pragma once
// The services interface of the engine or of a server: user accounts of the security
// database and database sweeps. The calls block until the service has finished.

#include "database/fb/fb_error.h"

#include <QString>
#include <QStringList>

namespace Firebird {
class IService;
}

namespace zento {

struct FbServiceParams {
  // Empty: the embedded engine of this process; otherwise "host" or "host/port".
  QString server;
  QString user = QStringLiteral("SYSDBA");
  // Sent only to a server. Never logged.
  QString password;
};

class FbService {
 public:
  explicit FbService(const QString& objectName = QString());
  ~FbService();
  FbService(const FbService&) = delete;
  FbService& operator=(const FbService&) = delete;

  bool attach(const FbServiceParams& params);
  bool detach();
  bool isAttached() const { return handle_ != nullptr; }

  // Whether the security database has a user of exactly this name.
  bool findUser(const QString& name, bool& found);
  // The names of all users of the security database.
  bool listUsers(QStringList& names);
  bool addUser(const QString& name, const QString& password);
  bool modifyUser(const QString& name, const QString& password);
  // Sweeps the database (its path as the service's host sees it).
  bool sweep(const QString& databasePath);

  const FbError& lastError() const { return lastError_; }
  const QString& objectName() const { return objectName_; }
  void setObjectName(const QString& name) { objectName_ = name; }

 private:
  bool fail(const FbError& error);
  bool startAction(const QByteArray& request);
  bool run(const QByteArray& request);
  bool waitUntilDone();
  bool displayUsers(const QString& name, QStringList& names);
  bool changeUser(unsigned char action, const QString& name, const QString* password);

  Firebird::IService* handle_ = nullptr;
  QString objectName_;
  FbError lastError_;
};

}  // namespace zento
