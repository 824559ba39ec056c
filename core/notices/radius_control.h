#pragma once
// Control datagrams to the RADIUS access service (authgate) on the same computer: the main
// station announces a room's Internet account when it stores one (add), withdraws it when
// it deletes one (remove) and passes on the Internet mode and time-outs after saving them
// (settings); the maintenance tool lends the database out (release) and takes it back.
//
// A control datagram has the shape of a RADIUS packet: code 251, the identifier of the
// command, the 16-bit big-endian length of the whole datagram, a 16-byte authenticator
// field and attributes (type, length counting the two header bytes, value). The
// authenticator field carries the control key both sides are configured with; authgate
// obeys a datagram only when it comes from 127.0.0.1 and carries that key. Nothing answers
// a control datagram and nothing is repeated.
//
// Texts travel in Windows-1253, the system's 8-bit code page.
//
// The senders take the key and the service's port from authgate's own settings file,
// "radius.ini" in the program folder, where the two programs share one: [RADIUS]
// CONTROL_KEY and AUTH_PORT, so that a service given another key or port is reached.

#include "core/notices/radius_control_codes.h"

#include <QByteArray>
#include <QHostAddress>
#include <QString>

#include <cstdint>
#include <memory>

class QUdpSocket;

namespace zento {

// The control key in "radius.ini" of the folder (with its trailing separator); section
// and key names are matched without regard to letter case, as the service does. The
// fallback when the file or the entry is missing or empty.
QString Radius_Control_Key_Of_Folder(const QString& program_folder,
                                     const QString& fallback = QString::fromLatin1(Radius_Control_Key_Default));
// The service's authentication port, [RADIUS] AUTH_PORT of the same file; the service's
// rule: a value that is no number from 1 to 65535 is not used, and the default port is.
uint16_t Radius_Auth_Port_Of_Folder(const QString& program_folder);

// The 16 bytes of the authenticator field for a configured key: the key's Latin-1 bytes.
// Empty when the key is not exactly 16 characters of that range, which no datagram may
// then carry.
QByteArray Radius_Control_Key_Field(const QString& key);

// The datagrams themselves. Each is empty when it cannot be sent: an unusable key, an
// empty user name (or, for add, an empty password), a text longer than an attribute holds.
QByteArray Radius_Add_Account_Datagram(const QString& key, const QString& user_name,
                                       const QString& password, int32_t room_aa);
QByteArray Radius_Remove_Account_Datagram(const QString& key, const QString& user_name,
                                          int32_t room_aa);
// Mode 0 none, 1 free, 2 charged by volume, 3 charged by time; time-outs in seconds
// (negative ones go as 0; authgate clamps them to its own limits).
QByteArray Radius_Settings_Datagram(const QString& key, uint32_t mode, int64_t session_timeout,
                                    int64_t idle_timeout);
// Release (true) or take back (false) the database: the settings datagram with the
// command value 254 or 253 and both time-outs 0.
QByteArray Radius_Release_Datagram(const QString& key, bool release);

// Sends control datagrams from a socket of its own, bound to 127.0.0.1 on a port the
// system picks (never the service's own port), to 127.0.0.1 at the service's port. Lives
// on the thread that made it.
class RadiusControlSender {
 public:
  explicit RadiusControlSender(QString key = QString::fromLatin1(Radius_Control_Key_Default),
                               uint16_t port = Radius_Control_Port);
  ~RadiusControlSender();
  RadiusControlSender(const RadiusControlSender&) = delete;
  RadiusControlSender& operator=(const RadiusControlSender&) = delete;

  // True once the datagram has been handed to the system. A notice that cannot be built
  // (see the datagram functions) is not sent and gives false.
  bool sendAddAccount(const QString& user_name, const QString& password, int32_t room_aa);
  bool sendRemoveAccount(const QString& user_name, int32_t room_aa);
  bool sendSettings(uint32_t mode, int64_t session_timeout, int64_t idle_timeout);
  bool sendRelease();
  bool sendTakeBack();
  // Any datagram, as built above.
  bool send(const QByteArray& datagram);

  // Why the last send failed; empty after a success. Never holds a password.
  const QString& lastError() const { return last_error_; }
  // The local port of the socket once it is open (0 before).
  uint16_t localPort() const;

 private:
  bool openSocket();

  QString key_;
  uint16_t port_;
  std::unique_ptr<QUdpSocket> socket_;
  QString last_error_;
};

}  // namespace zento
