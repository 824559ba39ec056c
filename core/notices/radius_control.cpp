/*
 * Builds the control datagrams as byte arrays and sends them through a UDP socket on the loopback
 * address. Each builder collects its attributes first, and then datagram() puts the header with
 * the key in front of them. An empty array means failure all the way through: a builder returns
 * one instead of a partial datagram, and send() turns it into a text in last_error_. The socket is
 * opened by the first send, kept for later ones and dropped when a write fails. The readers of the
 * ini file stand apart, since the sender uses only the key and port given to its constructor.
 */
#include "core/notices/radius_control.h"

#include "platform/cp1253.h"

#include <QSettings>
#include <QStringList>
#include <QUdpSocket>

#include <algorithm>

namespace zento {

namespace {

// Code (1), identifier (1), length (2) and key field (16).
constexpr int Header_Size = 20;
constexpr int Max_Attribute_Value = 253;  // the length byte counts the two header bytes too
constexpr int Max_Datagram = 4096;

// The most significant byte goes first whatever the machine's own order: 1812 becomes 00 00 07 14.
void appendBigEndian32(QByteArray& out, uint32_t value) {
  out.append(static_cast<char>((value >> 24) & 0xFF));
  out.append(static_cast<char>((value >> 16) & 0xFF));
  out.append(static_cast<char>((value >> 8) & 0xFF));
  out.append(static_cast<char>(value & 0xFF));
}

// The size is tested before anything is written, so a refused value leaves the buffer as it was.
// The limit is on encoded bytes; five of them give a length byte of 7.
bool appendAttribute(QByteArray& out, uint8_t type, const QByteArray& value) {
  if (value.size() > Max_Attribute_Value) return false;
  out.append(static_cast<char>(type));
  out.append(static_cast<char>(value.size() + 2));
  out.append(value);
  return true;
}

// The value is 4 bytes and so cannot be refused, which is why the result is not looked at. The
// length byte is 6.
void appendIntAttribute(QByteArray& out, uint8_t type, uint32_t value) {
  QByteArray bytes;
  appendBigEndian32(bytes, value);
  appendAttribute(out, type, bytes);
}

// Header in front of the attributes; empty when the key is unusable.
QByteArray datagram(const QString& key, uint8_t identifier, const QByteArray& attributes) {
  const QByteArray key_field = Radius_Control_Key_Field(key);
  if (key_field.isEmpty()) return QByteArray();
  // The length counts the header too. The longest datagram built here, an add with two full texts,
  // is 20 + 255 + 255 + 6 = 536 bytes, sent as length bytes 2 and 24.
  const int length = Header_Size + static_cast<int>(attributes.size());
  if (length > Max_Datagram) return QByteArray();
  QByteArray out;
  out.reserve(length);
  out.append(static_cast<char>(Radius_Control_Code));
  out.append(static_cast<char>(identifier));
  out.append(static_cast<char>((length >> 8) & 0xFF));
  out.append(static_cast<char>(length & 0xFF));
  out.append(key_field);
  out.append(attributes);
  return out;
}

// The clamp comes before the cast, because a plain cast would turn -1 into 4294967295 seconds.
uint32_t secondsValue(int64_t seconds) {
  return static_cast<uint32_t>(std::clamp<int64_t>(seconds, 0, UINT32_MAX));
}

// The name in the list that equals `name` without regard to letter case, or empty.
QString findName(const QStringList& names, const QString& name) {
  // The result is the list's own spelling, so the caller then asks for the group or key as the
  // file writes it.
  for (const QString& candidate : names)
    if (candidate.compare(name, Qt::CaseInsensitive) == 0) return candidate;
  return QString();
}

// [RADIUS] `key` of the folder's radius.ini, trimmed; empty when missing.
QString radiusIniValue(const QString& program_folder, const QString& key_name) {
  QSettings ini(program_folder + QStringLiteral("radius.ini"), QSettings::IniFormat);
  const QString group = findName(ini.childGroups(), QStringLiteral("RADIUS"));
  if (group.isEmpty()) return QString();
  ini.beginGroup(group);
  const QString key = findName(ini.childKeys(), key_name);
  if (key.isEmpty()) return QString();
  // toString() gives an empty text for a list of several entries, so without the join below a key
  // holding a comma would look like a missing one.
  const QVariant value = ini.value(key);
  // A value with a comma reads as a list.
  const QString text = value.typeId() == QMetaType::QStringList ? value.toStringList().join(QLatin1Char(','))
                                                                 : value.toString();
  return text.trimmed();
}

}  // namespace

// Only a value that is empty after trimming brings in the fallback. A key of the wrong length is
// returned as it stands and shows up later as an empty datagram.
QString Radius_Control_Key_Of_Folder(const QString& program_folder, const QString& fallback) {
  const QString value = radiusIniValue(program_folder, QStringLiteral("CONTROL_KEY"));
  return value.isEmpty() ? fallback : value;
}

uint16_t Radius_Auth_Port_Of_Folder(const QString& program_folder) {
  bool number = false;
  // The text is read as an int and tested before it is narrowed: 70000 is refused here, where a
  // cast to 16 bits would make it 4464. A missing entry is an empty text, which fails as a number
  // and so also gives the default port.
  const int port = radiusIniValue(program_folder, QStringLiteral("AUTH_PORT")).toInt(&number);
  return number && port >= 1 && port <= 65535 ? static_cast<uint16_t>(port) : Radius_Control_Port;
}

// The characters are checked before the conversion because toLatin1() replaces those it cannot
// represent. With each one in the range 1 to 255, 16 characters give exactly 16 bytes, which the
// fixed header size relies on.
QByteArray Radius_Control_Key_Field(const QString& key) {
  if (key.size() != Radius_Control_Key_Size) return QByteArray();
  for (QChar c : key)
    if (c.unicode() == 0 || c.unicode() > 0xFF) return QByteArray();
  return key.toLatin1();
}

QByteArray Radius_Add_Account_Datagram(const QString& key, const QString& user_name,
                                       const QString& password, int32_t room_aa) {
  if (user_name.isEmpty() || password.isEmpty()) return QByteArray();
  QByteArray attributes;
  // The encoded length decides whether a text fits. When the password is refused after the name
  // was added, the half-built attributes are simply discarded.
  if (!appendAttribute(attributes, Radius_Attr_User_Name, Cp1253_Encode(user_name)) ||
      !appendAttribute(attributes, Radius_Attr_User_Password, Cp1253_Encode(password)))
    return QByteArray();
  // The cast keeps the bits of a negative id: -1 travels as FF FF FF FF.
  appendIntAttribute(attributes, Radius_Control_Attr, static_cast<uint32_t>(room_aa));
  return datagram(key, Radius_Control_Add_Account, attributes);
}

QByteArray Radius_Remove_Account_Datagram(const QString& key, const QString& user_name,
                                          int32_t room_aa) {
  if (user_name.isEmpty()) return QByteArray();
  QByteArray attributes;
  if (!appendAttribute(attributes, Radius_Attr_User_Name, Cp1253_Encode(user_name)))
    return QByteArray();
  appendIntAttribute(attributes, Radius_Control_Attr, static_cast<uint32_t>(room_aa));
  return datagram(key, Radius_Control_Remove_Account, attributes);
}

QByteArray Radius_Settings_Datagram(const QString& key, uint32_t mode, int64_t session_timeout,
                                    int64_t idle_timeout) {
  QByteArray attributes;
  // The same attribute number carries the room id in the account datagrams; the identifier in the
  // header tells the two uses apart. The mode is not checked, which lets the release and take-back
  // values pass through here.
  appendIntAttribute(attributes, Radius_Control_Attr, mode);
  appendIntAttribute(attributes, Radius_Attr_Session_Timeout, secondsValue(session_timeout));
  appendIntAttribute(attributes, Radius_Attr_Idle_Timeout, secondsValue(idle_timeout));
  return datagram(key, Radius_Control_Settings, attributes);
}

QByteArray Radius_Release_Datagram(const QString& key, bool release) {
  return Radius_Settings_Datagram(key, release ? Radius_Control_Release : Radius_Control_Take_Back, 0, 0);
}

// Neither the key nor the port is tested here; an unusable key is reported by the first send.
RadiusControlSender::RadiusControlSender(QString key, uint16_t port)
    : key_(std::move(key)), port_(port) {}

// Defined here because unique_ptr needs the complete QUdpSocket to delete it, and the header only
// declares that class.
RadiusControlSender::~RadiusControlSender() = default;

// Also 0 again after a failed write, until the next send opens a new socket.
uint16_t RadiusControlSender::localPort() const { return socket_ ? socket_->localPort() : 0; }

bool RadiusControlSender::openSocket() {
  // A socket that is no longer bound is replaced, and the local port may then change.
  if (socket_ && socket_->state() == QAbstractSocket::BoundState) return true;
  socket_ = std::make_unique<QUdpSocket>();
  // Port 0: the system picks a free one, so the sender never competes for the
  // service's port, and the datagram leaves from 127.0.0.1 as the service demands.
  if (!socket_->bind(QHostAddress(QHostAddress::LocalHost), 0)) {
    last_error_ = QStringLiteral("cannot open the RADIUS control socket: ") + socket_->errorString();
    socket_.reset();
    return false;
  }
  return true;
}

bool RadiusControlSender::send(const QByteArray& datagram) {
  if (datagram.isEmpty()) {
    // An empty datagram does not say why it is empty, so the key is tested again to choose the
    // message.
    last_error_ = Radius_Control_Key_Field(key_).isEmpty()
                      ? QStringLiteral("the RADIUS control key is not 16 characters long")
                      : QStringLiteral("nothing to send: a user name or password is missing or too long");
    return false;
  }
  if (!openSocket()) return false;
  const qint64 written = socket_->writeDatagram(datagram, QHostAddress(QHostAddress::LocalHost), port_);
  // writeDatagram() gives -1 on an error, so this one test covers both an error and a short write.
  // The error text has to be read before the socket is dropped.
  if (written != datagram.size()) {
    last_error_ = QStringLiteral("RADIUS control datagram not sent: ") + socket_->errorString();
    socket_.reset();  // a new socket next time
    return false;
  }
  last_error_.clear();
  return true;
}

// The builder's result goes to send() unchecked, since send() recognises the empty one and sets
// the error.
bool RadiusControlSender::sendAddAccount(const QString& user_name, const QString& password,
                                         int32_t room_aa) {
  return send(Radius_Add_Account_Datagram(key_, user_name, password, room_aa));
}

bool RadiusControlSender::sendRemoveAccount(const QString& user_name, int32_t room_aa) {
  return send(Radius_Remove_Account_Datagram(key_, user_name, room_aa));
}

bool RadiusControlSender::sendSettings(uint32_t mode, int64_t session_timeout, int64_t idle_timeout) {
  return send(Radius_Settings_Datagram(key_, mode, session_timeout, idle_timeout));
}

bool RadiusControlSender::sendRelease() { return send(Radius_Release_Datagram(key_, true)); }

bool RadiusControlSender::sendTakeBack() { return send(Radius_Release_Datagram(key_, false)); }

}  // namespace zento
