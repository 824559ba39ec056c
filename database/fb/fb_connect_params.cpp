#include "database/fb/fb_connect_params.h"

namespace zento {

namespace {

// Position of the colon that ends a host part, or -1. A path on this system starts with
// '/' (or is relative), so a colon before the first '/' ends a host name.
qsizetype hostColon(const QString& database) {
  const qsizetype colon = database.indexOf(QLatin1Char(':'));
  if (colon <= 0) return -1;
  const qsizetype slash = database.indexOf(QLatin1Char('/'));
  // "host/port:path": the slash before the colon belongs to the port.
  if (slash >= 0 && slash < colon) {
    const QString port = database.mid(slash + 1, colon - slash - 1);
    bool numeric = false;
    port.toUInt(&numeric);
    if (slash == 0 || !numeric) return -1;
  }
  return colon;
}

}  // namespace

bool FbConnectParams::isEmbedded() const { return fbDatabaseHost(database).isEmpty(); }

QString fbDatabaseHost(const QString& database) {
  const qsizetype colon = hostColon(database);
  return colon < 0 ? QString() : database.left(colon);
}

QString fbDatabasePath(const QString& database) {
  const qsizetype colon = hostColon(database);
  return colon < 0 ? database : database.mid(colon + 1);
}

}  // namespace zento
