#include "wsserver/link_key.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <openssl/rand.h>

namespace zento {

namespace {

void Set_Error(QString* error, const QString& text) {
  if (error != nullptr) *error = text;
}

QByteArray Random_Key() {
  QByteArray key(Link_Key_Size, '\0');
  if (RAND_bytes(reinterpret_cast<unsigned char*>(key.data()), Link_Key_Size) != 1) return {};
  return key;
}

// Written whole or not at all, readable and writable by the owner only.
bool Write_Key_File(const QString& path, const QByteArray& key, QString* error) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    Set_Error(error, file.errorString());
    return false;
  }
  file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  file.write(Link_Key_Text(key) + '\n');
  if (!file.commit()) {
    Set_Error(error, file.errorString());
    return false;
  }
  return true;
}

}  // namespace

QString Link_Key_Path(const QString& folder) { return QDir(folder).filePath(QStringLiteral("ws_link.key")); }

QByteArray Link_Key_Text(const QByteArray& key) { return key.toHex(); }

QByteArray Load_Or_Create_Link_Key(const QString& folder, QString* error) {
  const QString path = Link_Key_Path(folder);
  QFile file(path);
  if (!file.exists()) return Renew_Link_Key(folder, error);
  if (!file.open(QIODevice::ReadOnly)) {
    Set_Error(error, file.errorString());
    return {};
  }
  const QByteArray text = file.read(4 * Link_Key_Size).trimmed();
  const QByteArray key = QByteArray::fromHex(text);
  if (text.size() != 2 * Link_Key_Size || key.size() != Link_Key_Size || Link_Key_Text(key) != text.toLower()) {
    Set_Error(error, QStringLiteral("the link key file holds no key of 64 hexadecimal characters"));
    return {};
  }
  return key;
}

QByteArray Renew_Link_Key(const QString& folder, QString* error) {
  const QByteArray key = Random_Key();
  if (key.isEmpty()) {
    Set_Error(error, QStringLiteral("no random bytes for a link key"));
    return {};
  }
  if (!Write_Key_File(Link_Key_Path(folder), key, error)) return {};
  return key;
}

}  // namespace zento
