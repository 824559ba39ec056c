#include "authgate/radius_packet.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace zento::radius {

namespace {

constexpr std::size_t Max_Attribute_Value = 253;

uint32_t readBig32(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

const EVP_MD* md5() {
  // Fetched once: an implicit fetch on every digest costs more than the digest itself.
  static const EVP_MD* const md = [] {
    const EVP_MD* fetched = EVP_MD_fetch(nullptr, "MD5", nullptr);
    return fetched ? fetched : EVP_md5();
  }();
  return md;
}

// An MD5 digest over several pieces.
class Md5 {
 public:
  Md5() : ctx_(EVP_MD_CTX_new()) { ok_ = ctx_ && EVP_DigestInit_ex(ctx_.get(), md5(), nullptr) == 1; }
  Md5& add(const void* data, std::size_t size) {
    if (ok_ && size > 0) ok_ = EVP_DigestUpdate(ctx_.get(), data, size) == 1;
    return *this;
  }
  Md5& add(std::string_view text) { return add(text.data(), text.size()); }
  Md5& add(std::span<const uint8_t> bytes) { return add(bytes.data(), bytes.size()); }
  // False when OpenSSL failed; out is then all zeros.
  bool finish(uint8_t (&out)[16]) {
    unsigned int size = 0;
    if (ok_) ok_ = EVP_DigestFinal_ex(ctx_.get(), out, &size) == 1 && size == 16;
    if (!ok_) std::memset(out, 0, 16);
    return ok_;
  }

 private:
  struct Free {
    void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
  };
  std::unique_ptr<EVP_MD_CTX, Free> ctx_;
  bool ok_ = false;
};

bool hmacMd5(std::string_view key, std::span<const uint8_t> data, uint8_t (&out)[16]) {
  static const unsigned char No_Key = 0;  // OpenSSL reads a null key as "keep the old one"
  const void* keyData = key.empty() ? static_cast<const void*>(&No_Key) : key.data();
  unsigned int size = 0;
  const bool ok = HMAC(md5(), keyData, static_cast<int>(key.size()), data.data(), data.size(),
                       out, &size) != nullptr && size == 16;
  if (!ok) std::memset(out, 0, 16);
  return ok;
}

bool sameBytes(const void* a, const void* b, std::size_t size) {
  return CRYPTO_memcmp(a, b, size) == 0;
}

// The packet's bytes when its header holds: at least 20 bytes, a length field of 20..4096
// that the bytes cover. Padding past the length field is cut off.
DropReason checkHeader(std::span<const uint8_t> datagram, std::span<const uint8_t>& packet) {
  if (datagram.size() < Header_Size) return DropReason::Too_Short;
  const std::size_t length = (std::size_t{datagram[2]} << 8) | datagram[3];
  if (length < Header_Size || length > Max_Packet_Size) return DropReason::Bad_Length_Field;
  if (length > datagram.size()) return DropReason::Truncated;
  packet = datagram.first(length);
  return DropReason::None;
}

// Splits the attribute area of a packet whose header has been checked.
DropReason walkAttributes(std::span<const uint8_t> packet, std::vector<Attribute>& out) {
  out.clear();
  std::size_t pos = Header_Size;
  while (pos < packet.size()) {
    if (pos + 1 >= packet.size()) return DropReason::Attribute_Overrun;  // a lone type byte
    const uint8_t length = packet[pos + 1];
    if (length < 2) return DropReason::Bad_Attribute_Length;
    if (pos + length > packet.size()) return DropReason::Attribute_Overrun;
    out.push_back({packet[pos], length, static_cast<uint16_t>(pos)});
    pos += length;
  }
  return DropReason::None;
}

// The one Message-Authenticator of a walked packet: its offset, 0 when there is none, or
// none when it is repeated or not 18 bytes long.
std::optional<std::size_t> findMessageAuthenticator(const std::vector<Attribute>& attributes) {
  std::size_t found = 0;
  for (const Attribute& a : attributes) {
    if (a.type != Type_Message_Authenticator) continue;
    if (found != 0 || a.length != Message_Authenticator_Size) return std::nullopt;
    found = a.offset;
  }
  return found;
}

// HMAC-MD5 of the packet with the Message-Authenticator value as zeros and the
// authenticator field as given (none: as in the packet, or zeros for an Accounting-Request).
bool computeMessageAuthenticator(std::span<const uint8_t> packet, std::size_t offset,
                                 std::string_view secret, const Authenticator* field,
                                 uint8_t (&out)[16]) {
  Bytes copy(packet.begin(), packet.end());
  std::fill_n(copy.begin() + static_cast<std::ptrdiff_t>(offset + 2), Authenticator_Size, 0);
  if (field)
    std::copy(field->begin(), field->end(), copy.begin() + 4);
  else if (copy[0] == Code_Accounting_Request)
    std::fill_n(copy.begin() + 4, Authenticator_Size, 0);
  return hmacMd5(secret, copy, out);
}

bool messageAuthenticatorMatches(std::span<const uint8_t> packet, std::size_t offset,
                                 std::string_view secret, const Authenticator* field) {
  uint8_t expected[16];
  return computeMessageAuthenticator(packet, offset, secret, field, expected) &&
         sameBytes(expected, packet.data() + offset + 2, 16);
}

// RFC 2866 section 3: MD5 over the packet with 16 zero bytes for the authenticator, then
// the secret.
bool accountingAuthenticatorMatches(std::span<const uint8_t> packet, std::string_view secret) {
  static const uint8_t Zeros[Authenticator_Size] = {};
  uint8_t expected[16];
  Md5 md;
  md.add(packet.first(4)).add(Zeros, sizeof Zeros).add(packet.subspan(Header_Size)).add(secret);
  return md.finish(expected) && sameBytes(expected, packet.data() + 4, 16);
}

bool isRequestCode(uint8_t code) {
  return code == Code_Access_Request || code == Code_Accounting_Request || code == Code_Control;
}

std::string cut(std::span<const uint8_t> value, std::size_t limit) {
  const std::size_t n = std::min(value.size(), limit);
  return std::string(reinterpret_cast<const char*>(value.data()), n);
}

std::string nameFromTable(int64_t value, int64_t first, std::span<const char* const> names) {
  if (value < first || value >= first + static_cast<int64_t>(names.size())) return {};
  return names[static_cast<std::size_t>(value - first)];
}

}  // namespace

std::string_view dropReasonName(DropReason reason) {
  switch (reason) {
    case DropReason::None: return "valid";
    case DropReason::Too_Short: return "too short";
    case DropReason::Bad_Length_Field: return "bad length field";
    case DropReason::Truncated: return "shorter than its length field";
    case DropReason::Unexpected_Code: return "unexpected code";
    case DropReason::Bad_Attribute_Length: return "bad attribute length";
    case DropReason::Attribute_Overrun: return "attribute overruns the packet";
    case DropReason::Bad_Authenticator: return "bad authenticator";
    case DropReason::Bad_Message_Authenticator: return "bad Message-Authenticator";
  }
  return "unknown";
}

TradiusAttr TradiusAttr::parse(std::span<const uint8_t> datagram, std::string_view secret) {
  TradiusAttr p;
  p.secret_.assign(secret);
  std::span<const uint8_t> packet;
  p.drop_ = checkHeader(datagram, packet);
  if (p.drop_ == DropReason::Too_Short) return p;

  p.code = datagram[0];
  p.identifier = datagram[1];
  p.length = static_cast<uint16_t>((datagram[2] << 8) | datagram[3]);
  std::copy_n(datagram.begin() + 4, Authenticator_Size, p.authenticator.begin());
  if (p.drop_ != DropReason::None) return p;
  if (!isRequestCode(p.code)) {
    p.drop_ = DropReason::Unexpected_Code;
    return p;
  }

  std::vector<Attribute> attributes;
  p.drop_ = walkAttributes(packet, attributes);
  if (p.drop_ != DropReason::None) return p;

  if (p.code == Code_Accounting_Request && !accountingAuthenticatorMatches(packet, secret)) {
    p.drop_ = DropReason::Bad_Authenticator;
    return p;
  }
  const std::optional<std::size_t> ma = findMessageAuthenticator(attributes);
  if (!ma || (*ma != 0 && !messageAuthenticatorMatches(packet, *ma, secret, nullptr))) {
    p.drop_ = DropReason::Bad_Message_Authenticator;
    return p;
  }
  p.hasMessageAuthenticator = *ma != 0;

  p.packet_.assign(packet.begin(), packet.end());
  p.attributes_ = std::move(attributes);
  for (const Attribute& a : p.attributes_) {
    const std::span<const uint8_t> v = p.value(a);
    const std::optional<uint32_t> number = p.Attr_Int(a);
    switch (a.type) {
      case Type_User_Name: p.userName = cut(v, Max_User_Name); break;
      case Type_User_Password: p.userPassword = cut(v, Max_User_Password); break;
      case Type_Called_Station_Id: p.calledStationId = cut(v, Max_Station_Id); break;
      case Type_Calling_Station_Id: p.callingStationId = cut(v, Max_Station_Id); break;
      case Type_NAS_Identifier: p.nasIdentifier = cut(v, v.size()); break;
      case Type_Acct_Session_Id: p.acctSessionId = cut(v, v.size()); break;
      case Type_NAS_IP_Address:
        if (v.size() == 4) std::copy(v.begin(), v.end(), p.nasIpAddress.begin());
        break;
      case Type_Framed_IP_Address:
        if (v.size() == 4) std::copy(v.begin(), v.end(), p.framedIpAddress.begin());
        break;
      default:
        if (!number) break;
        switch (a.type) {
          case Type_NAS_Port: p.nasPort = static_cast<int32_t>(*number); break;
          case Type_Service_Type: p.serviceType = static_cast<int32_t>(*number); break;
          case Type_Session_Timeout: p.sessionTimeout = *number; break;
          case Type_Idle_Timeout: p.idleTimeout = *number; break;
          case Type_Acct_Status_Type: p.acctStatusType = *number; break;
          case Type_Acct_Delay_Time: p.acctDelayTime = *number; break;
          case Type_Acct_Input_Octets: p.acctInputOctets = *number; break;
          case Type_Acct_Output_Octets: p.acctOutputOctets = *number; break;
          case Type_Acct_Authentic: p.acctAuthentic = static_cast<int32_t>(*number); break;
          case Type_Acct_Session_Time: p.acctSessionTime = *number; break;
          case Type_Acct_Input_Packets: p.acctInputPackets = *number; break;
          case Type_Acct_Output_Packets: p.acctOutputPackets = *number; break;
          case Type_Acct_Terminate_Cause:
            p.acctTerminateCause = static_cast<int32_t>(*number);
            break;
          case Type_Acct_Input_Gigawords: p.acctInputGigawords = *number; break;
          case Type_Acct_Output_Gigawords: p.acctOutputGigawords = *number; break;
          case Type_NAS_Port_Type: p.nasPortType = static_cast<int32_t>(*number); break;
          case Type_Control_Value:
            p.controlValue = *number;
            p.hasControlValue = true;
            break;
          default: break;
        }
    }
  }
  return p;
}

std::span<const uint8_t> TradiusAttr::value(const Attribute& attribute) const {
  const std::size_t start = std::size_t{attribute.offset} + 2;
  const std::size_t end = std::size_t{attribute.offset} + attribute.length;
  if (attribute.length < 2 || end > packet_.size()) return {};
  return std::span<const uint8_t>(packet_).subspan(start, end - start);
}

std::optional<uint32_t> TradiusAttr::Attr_Int(const Attribute& attribute) const {
  const std::span<const uint8_t> v = value(attribute);
  if (attribute.length != 6 || v.size() != 4) return std::nullopt;
  return readBig32(v.data());
}

bool TradiusAttr::Check_Password(std::string_view stored) const {
  if (!Is_Valid() || userPassword.empty()) return false;
  const Bytes expected = hidePassword(stored, secret_, authenticator);
  return !expected.empty() && expected.size() == userPassword.size() &&
         sameBytes(expected.data(), userPassword.data(), expected.size());
}

bool TradiusAttr::authenticatorIs(std::string_view key) const {
  return key.size() == Authenticator_Size &&
         sameBytes(key.data(), authenticator.data(), Authenticator_Size);
}

Bytes TradiusAttr::buildReply(uint8_t replyCode, std::span<const uint8_t> attributeBytes) const {
  const std::size_t maSize = hasMessageAuthenticator ? Message_Authenticator_Size : 0;
  const std::size_t total = Header_Size + maSize + attributeBytes.size();
  if (total > Max_Packet_Size) return {};
  Bytes out;
  out.reserve(total);
  out.push_back(replyCode);
  out.push_back(identifier);
  out.push_back(static_cast<uint8_t>(total >> 8));
  out.push_back(static_cast<uint8_t>(total & 0xFF));
  out.insert(out.end(), authenticator.begin(), authenticator.end());
  if (maSize) {
    // First in the reply, computed with the request's authenticator in the field.
    out.push_back(Type_Message_Authenticator);
    out.push_back(static_cast<uint8_t>(Message_Authenticator_Size));
    out.insert(out.end(), Authenticator_Size, 0);
  }
  out.insert(out.end(), attributeBytes.begin(), attributeBytes.end());
  if (maSize) {
    uint8_t mac[16];
    if (!computeMessageAuthenticator(out, Header_Size, secret_, &authenticator, mac)) return {};
    std::copy_n(mac, 16, out.begin() + Header_Size + 2);
  }
  // Response Authenticator: MD5 over the reply with the request's authenticator in the
  // field, then the secret.
  uint8_t response[16];
  if (!Md5().add(out).add(secret_).finish(response)) return {};
  std::copy_n(response, 16, out.begin() + 4);
  return out;
}

Bytes TradiusAttr::Build_Accept(std::span<const uint8_t> attributeBytes) const {
  return buildReply(Code_Access_Accept, attributeBytes);
}

Bytes TradiusAttr::Build_Reject() const { return buildReply(Code_Access_Reject, {}); }

Bytes TradiusAttr::Build_Acct_Response() const {
  return buildReply(Code_Accounting_Response, {});
}

std::string TradiusAttr::Code_Name() const {
  return Is_Valid() ? Code_Name(code) : std::string("Not a valid packet");
}

std::string TradiusAttr::Code_Name(uint8_t code) {
  switch (code) {
    case Code_Access_Request: return "Access-Request";
    case Code_Access_Accept: return "Access-Accept";
    case Code_Access_Reject: return "Access-Reject";
    case Code_Accounting_Request: return "Accounting-Request";
    case Code_Accounting_Response: return "Accounting-Response";
    case Code_Access_Challenge: return "Access-Challenge";
    case Code_Status_Server: return "Status-Server";
    case Code_Status_Client: return "Status-Client";
    default: {
      // Built by appending: g++ 12 warns falsely on a literal + a temporary string.
      std::string name = "(";
      name += std::to_string(code);
      name += ") unknown code";
      return name;
    }
  }
}

std::string TradiusAttr::Attr_Name(uint8_t type) {
  static const char* const Names[] = {
      "User-Name", "Password", "CHAP-Password", "NAS-IP-Address", "NAS-Port",            // 1-5
      "Service-Type", "Framed-Protocol", "Framed-IP-Address", "Framed-IP-Netmask",       // 6-9
      "Framed-Routing", "Filter-Id", "Framed-MTU", "Framed-Compression",                 // 10-13
      "Login-IP-Host", "Login-Service", "Login-TCP-Port", "", "Reply-Message",           // 14-18
      "Callback-Number", "Callback-Id", "", "Framed-Route", "Framed-IPX-Network",        // 19-23
      "State", "Class", "Vendor-Specific", "Session-Timeout", "Idle-Timeout",            // 24-28
      "Termination-Action", "Called-Station-Id", "Calling-Station-Id",                   // 29-31
      "NAS-Identifier", "Proxy-State", "", "", "", "", "", "",                           // 32-39
      "Acct-Status-Type", "Acct-Delay-Time", "Acct-Input-Octets", "Acct-Output-Octets",  // 40-43
      "Acct-Session-Id", "Acct-Authentic", "Acct-Session-Time", "Acct-Input-Packets",    // 44-47
      "Acct-Output-Packets", "Acct-Terminate-Cause", "Acct-Multi-Session-Id",            // 48-50
      "Acct-Link-Count", "Acct-Input-Gigawords", "Acct-Output-Gigawords", "",            // 51-54
      "Event-Timestamp", "", "", "", "", "CHAP-Challenge", "NAS-Port-Type",              // 55-61
      "Port-Limit", "Login-LAT-Port", "Tunnel-Type", "Tunnel-Medium",                    // 62-65
      "Tunnel-Client-Address", "Tunnel-Server-Address", "Tunnel-Identifier",             // 66-68
  };
  static_assert(std::size(Names) == 68);
  if (type == 0) return {};
  if (type > 68) return "unkown attr (" + std::to_string(type) + ")";
  return Names[type - 1];
}

std::string TradiusAttr::Acct_Status_Name(int64_t value) {
  static const char* const Names[] = {"Start", "Stop", "Interim-Update", "", "", "",
                                      "Accounting-On", "Accounting-Off"};
  if (value >= 9 && value <= 14) return "Reserved for Tunnel Accounting";
  if (value == 15) return "Reserved for Failed";
  return nameFromTable(value, 1, Names);
}

std::string TradiusAttr::Service_Type_Name(int64_t value) {
  static const char* const Names[] = {
      "Login",      "Framed",     "Callback Login",      "Callback Framed",
      "Outbound",   "Administrative", "NAS Prompt",      "Authenticate Only",
      "Callback NAS Prompt", "Call Check", "Callback Administrative"};
  return nameFromTable(value, 1, Names);
}

std::string TradiusAttr::NAS_Port_Type_Name(int64_t value) {
  static const char* const Names[] = {
      "Async",
      "Sync",
      "ISDN Sync",
      "ISDN Async V.120",
      "ISDN Async V.110",
      "Virtual",
      "PIAFS",
      "HDLC Clear Channel",
      "X.25",
      "X.75",
      "G.3 Fax",
      "SDSL - Symmetric DSL",
      "ADSL-CAP - Asymmetric DSL, Carrierless Amplitude Phase Modulation",
      "ADSL-DMT - Asymmetric DSL, Discrete Multi-Tone",
      "IDSL - ISDN Digital Subscriber Line",
      "Ethernet",
      "xDSL - Digital Subscriber Line of unknown type",
      "Cable",
      "Wireless - Other",
      "Wireless - IEEE 802.11"};
  return nameFromTable(value, 0, Names);
}

std::string TradiusAttr::Acct_Authentic_Name(int64_t value) {
  static const char* const Names[] = {"RADIUS", "Local", "Remote"};
  return nameFromTable(value, 1, Names);
}

std::string TradiusAttr::Terminate_Cause_Name(int64_t value) {
  static const char* const Names[] = {
      "User Request",  "Lost Carrier",   "Lost Service",  "Idle Timeout",
      "Session Timeout", "Admin Reset",  "Admin Reboot",  "Port Error",
      "NAS Error",     "NAS Request",    "NAS Reboot",    "Port Unneeded",
      "Port Preempted", "Port Suspended", "Service Unavailable", "Callback",
      "User Error",    "Host Request"};
  return nameFromTable(value, 1, Names);
}

bool appendAttribute(Bytes& out, uint8_t type, std::span<const uint8_t> value) {
  if (value.size() > Max_Attribute_Value) return false;
  out.push_back(type);
  out.push_back(static_cast<uint8_t>(value.size() + 2));
  out.insert(out.end(), value.begin(), value.end());
  return true;
}

void appendIntAttribute(Bytes& out, uint8_t type, uint32_t value) {
  const uint8_t bytes[4] = {static_cast<uint8_t>(value >> 24), static_cast<uint8_t>(value >> 16),
                            static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)};
  appendAttribute(out, type, bytes);
}

Bytes hidePassword(std::string_view password, std::string_view secret,
                   const Authenticator& authenticator) {
  if (password.size() > Max_User_Password) return {};
  const std::size_t size = std::max<std::size_t>(16, (password.size() + 15) / 16 * 16);
  Bytes out(size, 0);
  std::copy(password.begin(), password.end(), out.begin());
  // c(1) = p(1) xor MD5(S + RA), c(i) = p(i) xor MD5(S + c(i-1)).
  const uint8_t* previous = authenticator.data();
  for (std::size_t block = 0; block < size; block += 16) {
    uint8_t pad[16];
    if (!Md5().add(secret).add(previous, 16).finish(pad)) return {};
    for (std::size_t i = 0; i < 16; ++i) out[block + i] ^= pad[i];
    previous = out.data() + block;
  }
  return out;
}

std::optional<std::string> recoverPassword(std::span<const uint8_t> hidden,
                                           std::string_view secret,
                                           const Authenticator& authenticator) {
  if (hidden.empty() || hidden.size() % 16 != 0 || hidden.size() > Max_User_Password)
    return std::nullopt;
  std::string out(hidden.size(), '\0');
  const uint8_t* previous = authenticator.data();
  for (std::size_t block = 0; block < hidden.size(); block += 16) {
    uint8_t pad[16];
    if (!Md5().add(secret).add(previous, 16).finish(pad)) return std::nullopt;
    for (std::size_t i = 0; i < 16; ++i)
      out[block + i] = static_cast<char>(hidden[block + i] ^ pad[i]);
    previous = hidden.data() + block;
  }
  out.erase(out.find_last_not_of('\0') + 1);
  return out;
}

bool messageAuthenticatorOk(std::span<const uint8_t> packet, std::string_view secret,
                            const Authenticator* requestAuthenticator) {
  std::span<const uint8_t> bytes;
  std::vector<Attribute> attributes;
  if (checkHeader(packet, bytes) != DropReason::None ||
      walkAttributes(bytes, attributes) != DropReason::None)
    return false;
  const std::optional<std::size_t> offset = findMessageAuthenticator(attributes);
  return offset && *offset != 0 &&
         messageAuthenticatorMatches(bytes, *offset, secret, requestAuthenticator);
}

std::string MD5_Str(std::string_view text) {
  uint8_t digest[16];
  if (!Md5().add(text).finish(digest)) return {};
  return std::string(reinterpret_cast<const char*>(digest), 16);
}

std::string Xor_Str(std::string_view a, std::string_view b) {
  std::string out(std::min(a.size(), b.size()), '\0');
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = static_cast<char>(a[i] ^ b[i]);
  return out;
}

std::string IP_To_Dotted(const IPv4Bytes& address) {
  return std::to_string(address[0]) + '.' + std::to_string(address[1]) + '.' +
         std::to_string(address[2]) + '.' + std::to_string(address[3]);
}

std::string Int_To_Bytes(uint32_t value) {
  return std::string{static_cast<char>(value >> 24), static_cast<char>(value >> 16),
                     static_cast<char>(value >> 8), static_cast<char>(value)};
}

}  // namespace zento::radius
