#include "database/db_reader_user.h"

#include "database/schema_upgrade.h"

namespace zento {

bool Ensure_Db_User(const FbServiceParams& service, const QString& password) {
  const QString user = QString::fromLatin1(Db_Reader_User);
  FbService manager(QStringLiteral("FB_Sec_Service1"));
  if (!manager.attach(service)) return true;
  bool found = false;
  if (!manager.findUser(user, found)) {
    manager.detach();
    return true;
  }
  if (!found) manager.addUser(user, password);
  manager.detach();
  return found;
}

}  // namespace zento
