/*
 * Makes the link key, stores it as hexadecimal text in a folder's file and reads it back. A
 * renewal draws random bytes and hands out the new key only once the save has committed; a load
 * runs the file's text through the strict parser. An empty array stands for no key throughout, so
 * a caller tests for that before using one.
 */
#include "wsserver/wire/link_key.h"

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
  // Returning empty keeps the zero-filled buffer from being taken for a key when the generator
  // fails.
  if (RAND_bytes(reinterpret_cast<unsigned char*>(key.data()), Link_Key_Size) != 1) return {};
  return key;
}

}  // namespace

QString Link_Key_Path(const QString& folder) { return QDir(folder).filePath(QStringLiteral("ws_link.key")); }

QByteArray Link_Key_Text(const QByteArray& key) { return key.toHex(); }

QByteArray Parse_Link_Key_Text(QByteArrayView text) {
  const QByteArray trimmed = text.toByteArray().trimmed();
  if (trimmed.size() != 2 * Link_Key_Size) return {};
  // fromHex skips characters that are not hexadecimal, so a stray one would otherwise give a short
  // key.
  for (const char c : trimmed)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) return {};
  return QByteArray::fromHex(trimmed);
}

bool Save_Link_Key(const QString& folder, const QByteArray& key, QString* error) {
  if (key.size() != Link_Key_Size) {
    Set_Error(error, QStringLiteral("a link key has %1 bytes").arg(Link_Key_Size));
    return false;
  }
  QSaveFile file(Link_Key_Path(folder));
  if (!file.open(QIODevice::WriteOnly)) {
    Set_Error(error, file.errorString());
    return false;
  }
  file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  file.write(Link_Key_Text(key) + '\n');
  // The commit also fails when the write before it failed, and only the commit replaces the old
  // file.
  if (!file.commit()) {
    Set_Error(error, file.errorString());
    return false;
  }
  return true;
}

QByteArray Load_Link_Key(const QString& folder, QString* error) {
  QFile file(Link_Key_Path(folder));
  if (!file.exists()) return {};
  if (!file.open(QIODevice::ReadOnly)) {
    Set_Error(error, file.errorString());
    return {};
  }
  const QByteArray key = Parse_Link_Key_Text(file.read(4 * Link_Key_Size));
  if (key.isEmpty()) Set_Error(error, QStringLiteral("the link key file holds no key of 64 hexadecimal characters"));
  return key;
}

QByteArray Load_Or_Create_Link_Key(const QString& folder, QString* error) {
  // Only a missing file leads to a new key; a damaged one is reported and kept.
  if (!QFile::exists(Link_Key_Path(folder))) return Renew_Link_Key(folder, error);
  return Load_Link_Key(folder, error);
}

QByteArray Renew_Link_Key(const QString& folder, QString* error) {
  const QByteArray key = Random_Key();
  if (key.isEmpty()) {
    Set_Error(error, QStringLiteral("no random bytes for a link key"));
    return {};
  }
  if (!Save_Link_Key(folder, key, error)) return {};
  return key;
}

}  // namespace zento
