/*
 * Plays the workstation's end of the link against a station, over plain TCP or TLS with a
 * pre-shared key. A connection starts in a text phase, where incoming bytes gather in text_buffer_
 * and waitForLine and download take them off the front. sendReady switches it to the binary phase,
 * which lasts until the next connectTo; from then on onReadyRead cuts the stream into frames and
 * simDecodeRecord turns each kept record into a map of named fields. Requests go the other way,
 * filled in at raw offsets by SimRequest and sent between two marker bytes. The waiting calls run
 * the calling thread's events, which is how the socket's slots get their turn.
 */
#include "testkit/sim_workstation.h"

#include <QSslConfiguration>
#include <QSslPreSharedKeyAuthenticator>
#include <QtEndian>

#include <cstring>

#include "platform/cp1253.h"
#include "testkit/sim_wait.h"

namespace zento::testkit {

namespace {

// Both sizes leave out the two marker bytes: a request takes 225 bytes on the wire, a record 263.
constexpr int Request_Size = 223;
constexpr int Record_Size = 261;
// The markers are not escaped inside a record, so a frame is found by its length with a marker at
// each end, not by searching for the next end byte.
constexpr char Record_Start = '\xEF';
constexpr char Record_End = '\xFE';

// --- the workstation's own reading of the record bytes ---
int u8(const QByteArray& b, int at) { return static_cast<uint8_t>(b[at]); }
// Signed, so the bytes FF FF read as -1.
int i16(const QByteArray& b, int at) { return qFromLittleEndian<qint16>(b.constData() + at); }
// Read as signed 32 bits and then widened, so FF FF FF FF stays -1; record 18 relies on this for
// its end mark.
qint64 i32(const QByteArray& b, int at) { return qFromLittleEndian<qint32>(b.constData() + at); }
quint64 u64(const QByteArray& b, int at) { return qFromLittleEndian<quint64>(b.constData() + at); }
double f64(const QByteArray& b, int at) {
  const quint64 bits = u64(b, at);
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}
// A string takes width + 1 bytes, its length byte first. The length is capped at the width, so a
// length byte of 200 in a 30-wide field gives 30 characters and never runs into the next field.
QString str(const QByteArray& b, int at, int width) {
  const int length = qMin(u8(b, at), width);
  return Cp1253_Decode(QByteArrayView(b.constData() + at + 1, length));
}

enum Kind { B, H, I, D, Q, S };
// One entry of a record's layout. The offset counts from the type byte at 0, or from the start of
// the entry when used with Read_List; width matters for S alone.
struct Field {
  const char* name;
  int offset;
  Kind kind;
  int width = 0;
};

// The name is passed apart from the field so that Read_List can add its number. Reading a name
// twice replaces the earlier value.
void Read(QVariantMap& out, const QByteArray& b, const Field& f, const QString& name) {
  switch (f.kind) {
    case B: out[name] = u8(b, f.offset); break;
    case H: out[name] = i16(b, f.offset); break;
    case I: out[name] = i32(b, f.offset); break;
    case D: out[name] = f64(b, f.offset); break;
    case Q: out[name] = u64(b, f.offset); break;
    case S: out[name] = str(b, f.offset, f.width); break;
  }
}

void Read_All(QVariantMap& out, const QByteArray& b, std::initializer_list<Field> fields) {
  for (const Field& f : fields) Read(out, b, f, QLatin1String(f.name));
}

// count entries of `size` bytes from `first`, each field named "name.n".
void Read_List(QVariantMap& out, const QByteArray& b, int first, int size, int count,
               std::initializer_list<Field> fields) {
  // Entries are numbered from 1 while the offsets start at first: in record 1, key.3 lies at 67 +
  // 4 * 2 = 75.
  for (int n = 1; n <= count; ++n)
    for (const Field& f : fields) {
      Field at = f;
      at.offset = first + size * (n - 1) + f.offset;
      Read(out, b, at, QStringLiteral("%1.%2").arg(QLatin1String(f.name)).arg(n));
    }
}

}  // namespace

// Needs the whole 261 bytes without markers, as fields reach up to offset 260 (record 15). The raw
// bytes are kept beside the map, so a test can still look at offsets that have no name here.
SimRecord simDecodeRecord(const QByteArray& b) {
  SimRecord r;
  r.bytes = b;
  r.type = u8(b, 0);
  QVariantMap& f = r.fields;
  switch (r.type) {
    case 0:
      Read_All(f, b, {{"device_kind", 1, H}, {"room_label", 3, S, 30}, {"date", 34, S, 10}, {"time", 45, S, 8},
                      {"image", 54, I}, {"event_name", 58, S, 20}, {"extra", 79, S, 12}, {"code", 92, B},
                      {"room_aa", 93, I}, {"play", 97, B}, {"sound", 98, I}});
      break;
    case 1:
      Read_All(f, b, {{"sub_code", 1, B}, {"mask", 2, I}, {"aa", 6, I}});
      // Sub-code 4 ends after aa. The other names are then absent from the map rather than zero,
      // so a test can tell "not sent" from "sent as 0".
      if (f["sub_code"].toInt() == 4) break;
      Read_All(f, b, {{"twin_aa", 10, I},      {"kind", 14, H},          {"number", 16, I},
                      {"letter", 20, B},       {"mac_low", 21, I},       {"mac_high", 25, H},
                      {"ip", 29, I},           {"floor", 33, H},         {"customer", 35, S, 30},
                      {"persons", 66, B},      {"departure", 123, D},    {"arrival", 131, D},
                      {"link", 139, B},        {"io_images", 140, Q},    {"io_on", 148, H},
                      {"inside_kind", 150, B}, {"inside_key", 151, B},   {"outside_kind", 152, B},
                      {"outside_key", 153, B}, {"temperature", 154, S, 6}, {"minibar", 161, B},
                      {"status1", 162, I},     {"status2", 166, I},      {"inside_staff", 170, I},
                      {"outside_staff", 174, I}, {"inside_guest", 178, I}, {"outside_guest", 182, I},
                      {"clean_status", 186, B}, {"module_ok", 187, B},   {"family_parent", 188, I}});
      // The two lists of seven fill the gap the table above leaves: 67 to 94 for key, 95 to 122
      // for fac, between persons at 66 and departure at 123.
      Read_List(f, b, 67, 4, 7, {{"key", 0, I}});
      Read_List(f, b, 95, 4, 7, {{"fac", 0, I}});
      Read_List(f, b, 192, 1, 9, {{"io_kind", 0, B}});
      Read_List(f, b, 201, 4, 7, {{"key_id", 0, I}});
      break;
    case 2: Read_All(f, b, {{"mac_low", 1, I}, {"mac_high", 5, H}}); break;
    case 3:
      Read_List(f, b, 1, 1, 3, {{"hotel", 0, B}});
      Read_List(f, b, 4, 1, 8, {{"master", 0, B}});
      Read_List(f, b, 95, 1, 8, {{"pattern", 0, B}});
      Read_All(f, b, {{"internet", 12, B},   {"inter_type", 13, B}, {"inter_vun", 14, B}, {"inter_tun", 15, B},
                      {"inter_poso", 16, D}, {"inter_sess", 24, H}, {"inter_idle", 26, H}, {"zesto_show", 28, B},
                      {"zesto_orio", 29, D}, {"l_time", 37, D},     {"r_time", 45, D},    {"prot_sync", 53, B},
                      {"prot_lock", 54, B},  {"multi_user", 55, B}, {"p_show", 56, B},    {"p_m_over", 57, B},
                      {"pu_gsshow", 58, B},  {"gs_show", 59, I},    {"reserved_slot", 63, B},
                      {"fias_ckeys", 64, B}, {"clone_enab", 65, B}, {"delkeyenab", 66, B}, {"data0_lang", 67, B},
                      {"data1_lang", 68, B}, {"fias_date", 69, D},  {"auto_move", 77, B}, {"mod_kind", 78, H},
                      {"minima_sho", 80, B}, {"p_ins_blue", 81, B}, {"p_masc_yel", 82, B}, {"p_netc_gre", 83, B},
                      {"def_prosba", 84, I}, {"temp_show", 88, B},  {"contr_yes", 89, B}, {"lock_rn", 90, B},
                      {"disfire", 91, B},    {"disbath", 92, B},    {"disradar", 93, B},  {"disbalko", 94, B}});
      break;
    case 4: Read_All(f, b, {{"serial", 1, I}}); break;
    case 6: Read_All(f, b, {{"room_aa", 1, I}, {"result", 5, B}}); break;
    case 7:
      Read_All(f, b, {{"sub_code", 1, B}, {"aa", 2, I}});
      // As in record 1, sub-code 4 carries nothing beyond aa that is read here.
      if (f["sub_code"].toInt() == 4) break;
      Read_All(f, b, {{"surname", 6, S, 35}, {"name", 42, S, 25}, {"created", 68, D}, {"prosbasi", 76, I},
                      {"kind", 80, B}, {"key1", 81, I}, {"access_apo", 85, D}, {"access_mexri", 93, D},
                      {"valid_till", 101, D}, {"room1", 109, I}, {"room2", 113, I}, {"supervisor", 117, B}});
      break;
    case 8:
      Read_All(f, b, {{"status", 1, B}, {"aa", 2, I}, {"hmera_in", 6, D}, {"hmera_out", 14, D},
                      {"onoma", 22, S, 35}, {"ora_in", 58, D}, {"ora_out", 66, D}, {"auto_pms", 74, B}});
      break;
    case 9:
      Read_All(f, b, {{"status", 1, B}, {"aa", 2, I}, {"group_aa", 6, I}, {"hmera_in", 10, D},
                      {"hmera_out", 18, D}, {"onoma", 26, S, 30}, {"atoma", 57, I}, {"room_aa", 61, I},
                      {"room_text", 65, S, 5}, {"room_rented", 71, B}, {"pms_aa", 100, I}, {"is_share", 118, B},
                      {"on_hold", 119, B}, {"notice", 120, B}});
      // Seven 4-byte keys end at 99, just before pms_aa at 100; the seven 2-byte values after it
      // end at 117, just before is_share.
      Read_List(f, b, 72, 4, 7, {{"key", 0, I}});
      Read_List(f, b, 104, 2, 7, {{"d17d20", 0, H}});
      break;
    case 10: Read_All(f, b, {{"result", 1, B}, {"cust_aa", 2, I}, {"group_aa", 6, I}}); break;
    case 11:
      Read_All(f, b, {{"firmware", 1, S, 6}, {"last_service", 8, D}, {"last_cleaned", 16, D},
                      {"net_user", 24, S, 16}, {"net_password", 41, S, 10}, {"temp_ofs", 52, D},
                      {"wake_up", 60, B}, {"daily", 61, B}, {"wake_time", 62, D}, {"wake_message", 70, S, 25},
                      {"purpose", 96, B}});
      break;
    case 12:
      Read_All(f, b, {{"output", 1, B}, {"io_kind", 2, B}, {"open_at", 10, D}, {"thermo_limit", 36, H},
                      {"pre_wait", 62, I}, {"multi_flag", 108, H}, {"limit2", 118, H}, {"purpose", 146, B}});
      break;
    case 13: Read_All(f, b, {{"in_msg", 1, S, 100}, {"purpose", 102, B}}); break;
    case 14:
      Read_All(f, b, {{"room_aa", 1, I}});
      Read_List(f, b, 5, 1, 9, {{"io_on", 0, B}});
      break;
    case 15:
      // This record holds four arrays side by side instead of whole entries, so each n is gathered
      // from four places: for n = 7 the flag at 7, the name at 194, the kind at 231 and the number
      // at 256.
      for (int n = 1; n <= 7; ++n) {
        f[QStringLiteral("owned.%1").arg(n)] = u8(b, n);
        f[QStringLiteral("owner.%1").arg(n)] = str(b, 8 + 31 * (n - 1), 30);
        f[QStringLiteral("kind.%1").arg(n)] = u8(b, 224 + n);
        f[QStringLiteral("staff_aa.%1").arg(n)] = i32(b, 228 + 4 * n);
      }
      Read_All(f, b, {{"purpose", 260, B}});
      break;
    case 16:
      // Four entries of 56 bytes fill 1 to 224. All four are read whatever their present flag
      // says, so check present.n before using the rest.
      Read_List(f, b, 1, 56, 4, {{"present", 0, B}, {"name", 1, S, 30}, {"arrival", 32, D},
                                 {"departure", 40, D}, {"pms_aa", 48, I}, {"room_aa", 52, I}});
      Read_All(f, b, {{"command", 225, B}, {"mode", 226, B}});
      break;
    case 17:
      Read_All(f, b, {{"result", 1, B}, {"aa", 2, I}, {"admin", 6, B}, {"user", 7, S, 10}, {"gs_show", 18, I}});
      break;
    case 18: {
      Read_All(f, b, {{"aa", 1, I}, {"first", 5, B}});
      QVariantList ids;
      for (int i = 0; i < 25; ++i) {
        const qint64 id = i32(b, 6 + 4 * i);
        // Leaves the loop, not the switch: -1 ends the list, and whatever follows it in the record
        // is not taken as an id. A 0 does count as an id.
        if (id == -1) break;
        ids << id;
      }
      f[QStringLiteral("ids")] = ids;
      // A list is closed when an end mark was met. With 25 ids there is no room for one, so a full
      // record reads as not closed; a record that starts with -1 gives no ids and is closed.
      f[QStringLiteral("closed")] = ids.size() < 25;
      break;
    }
    case 19:
      Read_All(f, b, {{"sub_code", 1, B}, {"count", 2, B}});
      // Sub-codes 0 to 2 hold a table of four users, read in full whatever count says, so the
      // caller limits itself by count. Sub-code 5 has nothing more to read.
      if (f["sub_code"].toInt() <= 2) {
        Read_List(f, b, 3, 32, 4, {{"aa", 0, I}, {"user", 4, S, 10}, {"password", 15, S, 10},
                                   {"admin", 26, B}, {"erased", 27, B}, {"gs_show", 28, I}});
      } else if (f["sub_code"].toInt() != 5) {
        // The same layout as one table entry starting at 3, but its names carry no number: "user"
        // here, "user.1" in the table.
        Read_All(f, b, {{"aa", 3, I}, {"user", 7, S, 10}, {"password", 18, S, 10}, {"admin", 29, B},
                        {"erased", 30, B}, {"gs_show", 31, I}});
      }
      break;
    case 20:
      Read_All(f, b, {{"aa", 1, I}, {"last", 5, B}, {"row_kind", 6, B}, {"name", 7, S, 50}, {"win_aa", 58, I},
                      {"command_aa", 62, I}, {"command_id", 66, I}, {"allowed", 70, B}});
      break;
    case 21:
      Read_All(f, b, {{"result", 1, I}, {"pms_aa", 5, I}, {"source", 9, I}, {"destination", 13, I},
                      {"text", 17, S, 80}});
      break;
    case 23: Read_All(f, b, {{"result", 1, I}, {"text", 5, S, 80}}); break;
    case 25: Read_All(f, b, {{"action", 1, B}, {"result", 2, I}, {"staff_aa", 6, I}}); break;
    case 26: Read_All(f, b, {{"result", 1, I}, {"staff_aa", 5, I}}); break;
    case 27:
      Read_All(f, b, {{"first", 1, B}, {"last", 2, B}});
      Read_List(f, b, 3, 4, 30, {{"room", 0, I}});
      break;
    case 28: Read_All(f, b, {{"done", 1, B}, {"staff_aa", 2, I}, {"error", 6, S, 80}}); break;
    // Just the sub-code gets a name, "phase". The rest of a key job, such as the tag at 6, is to
    // be read from the record's bytes.
    case 29: Read_All(f, b, {{"phase", 1, B}}); break;
    case 30:
      // Each 40-byte entry is two numbers and eight keys. The keys need two indices, which
      // Read_List cannot name, hence the loops below: key.2.3 lies at 1 + 40 + 8 + 8 = 57.
      Read_List(f, b, 1, 40, 5, {{"pms_aa", 0, I}, {"room_aa", 4, I}});
      for (int n = 1; n <= 5; ++n)
        for (int k = 1; k <= 8; ++k)
          f[QStringLiteral("key.%1.%2").arg(n).arg(k)] = i32(b, 1 + 40 * (n - 1) + 8 + 4 * (k - 1));
      Read_All(f, b, {{"mode", 201, B}});
      break;
    case 31: Read_All(f, b, {{"clear", 1, B}}); break;
    case 32:
      Read_All(f, b, {{"sub_code", 1, B}});
      // Sub-code 5 is a table of 14 entries of 14 bytes, with numbered names; the other sub-codes
      // describe a single key with two places.
      if (f["sub_code"].toInt() == 5)
        Read_List(f, b, 2, 14, 14, {{"key_id", 0, I}, {"room_aa", 4, I}, {"room_slot", 8, B},
                                    {"owner_aa", 9, I}, {"owner_slot", 13, B}});
      else
        Read_All(f, b, {{"key_id", 2, I}, {"room1", 6, I}, {"slot1", 10, B}, {"room2", 11, I}, {"slot2", 15, B}});
      break;
    case 33:
      Read_All(f, b, {{"flag1", 1, B}, {"name1", 2, S, 10}, {"value1", 13, S, 50}, {"flag2", 64, B},
                      {"name2", 65, S, 10}, {"value2", 76, S, 50}});
      break;
    case 34:
      Read_All(f, b, {{"device_aa", 1, I}});
      Read_List(f, b, 5, 33, 3, {{"output", 0, B}, {"present", 1, B}, {"name", 2, S, 30}});
      break;
    case 35: Read_All(f, b, {{"device_aa", 1, I}, {"purpose", 5, B}}); break;
    case 36:
      Read_All(f, b, {{"first", 1, B}, {"device_aa", 2, I}, {"list", 6, I}});
      Read_List(f, b, 10, 4, 30, {{"room", 0, I}});
      break;
    case 37:
      Read_All(f, b, {{"no_guests", 1, B}, {"parent", 2, I}, {"rented", 6, B}, {"member1", 7, I},
                      {"member2", 11, I}, {"guests1", 15, B}, {"guests2", 16, B}});
      break;
    case 38: Read_All(f, b, {{"refused", 1, B}}); break;
    case 39: Read_All(f, b, {{"play", 1, B}, {"reset", 2, B}, {"sound", 3, B}}); break;
    case 40: Read_All(f, b, {{"connected", 1, I}, {"rooms", 5, I}}); break;
    case 41: Read_All(f, b, {{"text", 1, S, 80}}); break;
    // A type without a layout, such as 5 or 22, is no error: the record comes back with its type
    // and bytes and an empty map.
    default: break;
  }
  return r;
}

// --- requests ---

SimRequest::SimRequest(uint8_t code) : bytes_(Request_Size, '\0') { bytes_[0] = static_cast<char>(code); }

// Offsets count the request code as byte 0, so fields start at 1. Only the low 8 bits of the value
// are kept.
SimRequest& SimRequest::u8(int offset, int value) {
  bytes_[offset] = static_cast<char>(value);
  return *this;
}

SimRequest& SimRequest::i16(int offset, int value) {
  qToLittleEndian<qint16>(static_cast<qint16>(value), bytes_.data() + offset);
  return *this;
}

// Takes 64 bits so that an unsigned 32-bit number can be passed as it is; the low 32 bits are
// written, so 0xFFFFFFFF goes out as -1.
SimRequest& SimRequest::i32(int offset, int64_t value) {
  qToLittleEndian<qint32>(static_cast<qint32>(value), bytes_.data() + offset);
  return *this;
}

SimRequest& SimRequest::f64(int offset, double value) {
  qToLittleEndian<double>(value, bytes_.data() + offset);
  return *this;
}

// The text is cut after encoding, so width counts bytes on the wire. The caller keeps offset +
// width + 1 within the request. Bytes behind the text are left as they were, zero in a fresh
// request.
SimRequest& SimRequest::str(int offset, int width, const QString& text) {
  const QByteArray encoded = Cp1253_Encode(text).left(width);
  bytes_[offset] = static_cast<char>(encoded.size());
  std::memcpy(bytes_.data() + offset + 1, encoded.constData(), static_cast<size_t>(encoded.size()));
  return *this;
}

QByteArray SimRequest::frame() const { return Record_Start + bytes_ + Record_End; }

// --- the link ---

SimWorkstation::SimWorkstation(QObject* parent) : QObject(parent) {}

SimWorkstation::~SimWorkstation() {
  // The socket is a child object and is deleted with this one; abort closes it at once, without
  // waiting for unsent data.
  if (socket_ != nullptr) socket_->abort();
}

// Starts a fresh connection and returns before it is up; waitForConnected follows. An empty key
// picks the plain link. Records, counts and the reading state carry over from an earlier
// connection, so a test that reconnects should note the counts first.
void SimWorkstation::connectTo(quint16 port, const QByteArray& link_key, const QString& identity,
                               const QString& host, const QString& own_address) {
  delete socket_;
  socket_ = new QSslSocket(this);
  key_ = link_key;
  identity_ = identity;
  plain_ = link_key.isEmpty();
  // Clearing binary_ puts the new connection back in the text phase, so sendReady is needed again.
  encrypted_ = handshake_failed_ = binary_ = false;
  text_buffer_.clear();
  frame_buffer_.clear();
  // Carries a pause set by setReading(false) over to the new socket.
  if (!reading_) socket_->setReadBufferSize(1);
  connect(socket_, &QSslSocket::readyRead, this, &SimWorkstation::onReadyRead);
  if (!own_address.isEmpty()) socket_->bind(QHostAddress(own_address));
  if (plain_) {
    socket_->connectToHost(host, port);
    return;
  }
  QSslConfiguration config = QSslConfiguration::defaultConfiguration();
  // With this kind of cipher the station shows no certificate; the shared key is what proves both
  // ends, so there is nothing to verify.
  config.setPeerVerifyMode(QSslSocket::VerifyNone);
  // The cipher below belongs to TLS 1.2; TLS 1.3 has its own set of suites, so the version is
  // pinned.
  config.setProtocol(QSsl::TlsV1_2);
  config.setCiphers(QStringLiteral("ECDHE-PSK-CHACHA20-POLY1305"));
  socket_->setSslConfiguration(config);
  // Called from the event loop during the handshake, after connectTo has returned, which is why
  // the key and identity are kept in members.
  connect(socket_, &QSslSocket::preSharedKeyAuthenticationRequired, this,
          [this](QSslPreSharedKeyAuthenticator* authenticator) {
            authenticator->setIdentity(identity_.toUtf8());
            authenticator->setPreSharedKey(key_);
          });
  connect(socket_, &QSslSocket::encrypted, this, [this] { encrypted_ = true; });
  // Any error before encryption counts as a failed handshake, a refused connection included. Later
  // errors, such as the station closing the link, do not.
  connect(socket_, &QSslSocket::errorOccurred, this, [this](QAbstractSocket::SocketError) {
    if (!encrypted_) handshake_failed_ = true;
  });
  socket_->connectToHostEncrypted(host, port, QStringLiteral("station"));
}

// The wait also ends on a failed handshake, so a wrong key need not use up the timeout;
// isConnected then tells success from failure.
bool SimWorkstation::waitForConnected(int timeout_ms) {
  return simWaitUntil(
      [this] {
        if (socket_ == nullptr || handshake_failed_) return true;
        return plain_ ? socket_->state() == QAbstractSocket::ConnectedState : encrypted_;
      },
      timeout_ms) &&
         isConnected();
}

// Under TLS the socket is already in ConnectedState while the handshake still runs, so encrypted_
// is needed too. That flag stays set after a disconnect, so the state has to be checked as well.
bool SimWorkstation::isConnected() const {
  if (socket_ == nullptr || socket_->state() != QAbstractSocket::ConnectedState) return false;
  return plain_ || encrypted_;
}

bool SimWorkstation::waitForDisconnected(int timeout_ms) {
  return simWaitUntil([this] { return socket_ == nullptr || socket_->state() == QAbstractSocket::UnconnectedState; },
                      timeout_ms);
}

quint16 SimWorkstation::localPort() const { return socket_ != nullptr ? socket_->localPort() : 0; }

void SimWorkstation::disconnectFromStation() {
  // Unlike abort, this lets data already written go out first. It does not wait, so use
  // waitForDisconnected to see the end.
  if (socket_ != nullptr) socket_->disconnectFromHost();
}

// With reading off the workstation plays a peer that has stopped taking data, so what the station
// sends backs up on its side.
void SimWorkstation::setReading(bool reading) {
  reading_ = reading;
  if (socket_ == nullptr) return;
  // A full read buffer keeps the socket from taking more from the system.
  socket_->setReadBufferSize(reading ? 0 : 1);
  // Bytes that came in during the pause may not raise another readyRead, so they are fetched here.
  // reading_ must already be true, or onReadyRead would return at once.
  if (reading) onReadyRead();
}

void SimWorkstation::onReadyRead() {
  if (!reading_) return;
  const QByteArray bytes = socket_->readAll();
  if (!binary_) {
    text_buffer_ += bytes;
    return;
  }
  frame_buffer_ += bytes;
  // The station's frames are whole and back to back; anything else counts as bad.
  qsizetype at = 0;
  // Waits for a whole frame of 263 bytes: of 300 bytes one frame is taken and 37 stay for the next
  // call.
  while (frame_buffer_.size() - at >= Record_Size + 2) {
    if (frame_buffer_[at] != Record_Start || frame_buffer_[at + Record_Size + 1] != Record_End) {
      // Moves on one byte and counts it, so bad_frames_ counts skipped bytes: five stray bytes
      // before a good frame add five.
      ++bad_frames_;
      ++at;
      continue;
    }
    // Counted even when records are not kept, so a long run can be measured without storing it.
    ++record_count_;
    if (keep_records_) records_ << simDecodeRecord(frame_buffer_.mid(at + 1, Record_Size));
    at += Record_Size + 2;
  }
  frame_buffer_.remove(0, at);
}

void SimWorkstation::sendLine(const QByteArray& line) { sendRaw(line + "\r\n"); }

void SimWorkstation::sendRaw(const QByteArray& bytes) {
  if (socket_ != nullptr) socket_->write(bytes);
}

// Takes the oldest line off the buffer without its line end. After a timeout nothing is removed,
// and half a line stays for the next call. An empty line gives an empty value, not nullopt.
std::optional<QByteArray> SimWorkstation::waitForLine(int timeout_ms) {
  if (!simWaitUntil([this] { return text_buffer_.contains("\r\n"); }, timeout_ms)) return std::nullopt;
  const int end = text_buffer_.indexOf("\r\n");
  const QByteArray line = text_buffer_.left(end);
  text_buffer_.remove(0, end + 2);
  return line;
}

// The answer is a name line, a line with the size in decimal, then that many raw bytes. Each of
// the three waits has the full timeout, so the call may take up to about three times timeout_ms.
std::optional<SimWorkstation::Download> SimWorkstation::download(const QByteArray& name, int timeout_ms) {
  sendLine(name + "#GIVE");
  Download result;
  const auto name_line = waitForLine(timeout_ms);
  if (!name_line) return std::nullopt;
  result.name_line = *name_line;
  const auto size_line = waitForLine(timeout_ms);
  bool ok = false;
  // The comma parses the size and then tests ok, so an answer that is not a number ends the
  // download. Both lines have been taken from the buffer by then.
  if (!size_line || (result.size = size_line->toLongLong(&ok), !ok)) return std::nullopt;
  // The data is taken by count, as it may contain line ends itself. Bytes beyond it stay in the
  // buffer for the next waitForLine.
  if (!simWaitUntil([&] { return text_buffer_.size() >= result.size; }, timeout_ms)) return std::nullopt;
  result.data = text_buffer_.left(static_cast<int>(result.size));
  text_buffer_.remove(0, static_cast<int>(result.size));
  return result;
}

void SimWorkstation::sendReady() {
  sendLine("##READY");
  binary_ = true;
  // Bytes that arrived behind the last line read already belong to the binary stream, so they are
  // moved over rather than lost. They are cut into frames when the next bytes arrive.
  frame_buffer_ = text_buffer_;
  text_buffer_.clear();
}

// Belongs after sendReady, as the first request. Each text takes its width plus a length byte,
// which gives the offsets: description 1 to 31, version 32 to 62, the flag at 63. Longer texts are
// cut.
void SimWorkstation::sendHello(const QString& description, const QString& version, bool pin_check,
                               const QString& pin, const QString& mac, bool no_init, const QString& computer_name) {
  sendRequest(SimRequest(0)
                  .str(1, 30, description)
                  .str(32, 30, version)
                  .u8(63, pin_check ? 1 : 0)
                  .str(64, 4, pin)
                  .str(69, 20, mac)
                  .u8(90, no_init ? 1 : 0)
                  .str(91, 16, computer_name));
}

void SimWorkstation::sendLogin(const QString& user, const QString& password) {
  sendRequest(SimRequest(10).str(1, 10, user).str(12, 10, password));
}

// Searches the kept records, so it finds nothing that came in while keep_records_ was off.
QList<SimRecord> SimWorkstation::recordsOfType(int type) const {
  QList<SimRecord> out;
  for (const SimRecord& r : records_)
    if (r.type == type) out << r;
  return out;
}

// after is an index into all records, not a count of this type. Pass the number of records held
// before an action to skip older ones; with a lower index a record already held ends the wait at
// once. The earliest match is returned, nullopt on timeout.
std::optional<SimRecord> SimWorkstation::waitForRecord(int type, int timeout_ms, int after) {
  std::optional<SimRecord> found;
  simWaitUntil(
      [&] {
        for (int i = after; i < records_.size(); ++i)
          if (records_[i].type == type) {
            found = records_[i];
            return true;
          }
        return false;
      },
      timeout_ms);
  return found;
}

bool SimWorkstation::waitFor(const std::function<bool()>& done, int timeout_ms) {
  return simWaitUntil(done, timeout_ms);
}

}  // namespace zento::testkit
