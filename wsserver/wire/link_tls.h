#pragma once
// The TLS of the workstation link, the one form both ends speak: TLS 1.2 with the key
// exchange by the pre-shared link key (link_key.h) and ECDHE, and one AEAD cipher (Qt's
// pre-shared-key calls do not reach TLS 1.3). No certificates: the key proves both ends.

#include <QByteArray>
#include <QSslConfiguration>
#include <QString>

namespace zento {

QSslConfiguration Link_Configuration();

// The identity a workstation presents in the handshake: its computer name, cut to the
// 128 bytes a pre-shared-key identity may have. Only a name for the station's log.
QByteArray Link_Identity(const QString& computer_name);

}  // namespace zento
