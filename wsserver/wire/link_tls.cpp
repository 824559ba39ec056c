/*
 * Builds the TLS settings of the workstation link and the length-limited identity sent in its
 * handshake.
 */
#include "wsserver/wire/link_tls.h"

#include <QSslSocket>

namespace zento {

namespace {

constexpr int Max_Identity_Bytes = 128;

}  // namespace

QSslConfiguration Link_Configuration() {
  QSslConfiguration config = QSslConfiguration::defaultConfiguration();
  config.setPeerVerifyMode(QSslSocket::VerifyNone);
  config.setProtocol(QSsl::TlsV1_2);
  config.setCiphers(QStringLiteral("ECDHE-PSK-CHACHA20-POLY1305"));
  return config;
}

QByteArray Link_Identity(const QString& computer_name) {
  QByteArray identity = computer_name.toUtf8();
  if (identity.size() <= Max_Identity_Bytes) return identity;
  // Cut at a character's start, not inside one.
  int size = Max_Identity_Bytes;
  while (size > 0 && (static_cast<uint8_t>(identity[size]) & 0xC0) == 0x80) --size;
  // A two-byte character at [127] and [128] moves the cut from 128 back to 127, so it is dropped
  // whole.
  identity.truncate(size);
  return identity;
}

}  // namespace zento
