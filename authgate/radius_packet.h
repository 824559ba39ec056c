#pragma once
// TradiusAttr: one RADIUS datagram that reached the service (RFC 2865 authentication,
// RFC 2866 accounting, or a control datagram of code 251 from a program on this machine),
// decoded and checked, and the replies built for it.
//
// A datagram is checked whole before anything in it is used: header size, the length field
// against the bytes received, every attribute's length byte, the Accounting-Request
// authenticator and a Message-Authenticator when one is present. A datagram that fails a
// check is dropped for the reason dropReason() gives; its header fields stay readable for
// the log when at least 20 bytes arrived.
//
// Qt-free on purpose: these are the bytes straight from the network, and the fuzz target
// (authgate/fuzz/) builds this file on its own with clang.
//
// Secrets are used whole, whatever their length. Nothing here logs, and the hidden
// User-Password never leaves the object except through userPassword.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zento::radius {

// Packet codes.
constexpr uint8_t Code_Access_Request = 1;
constexpr uint8_t Code_Access_Accept = 2;
constexpr uint8_t Code_Access_Reject = 3;
constexpr uint8_t Code_Accounting_Request = 4;
constexpr uint8_t Code_Accounting_Response = 5;
constexpr uint8_t Code_Access_Challenge = 11;
constexpr uint8_t Code_Status_Server = 12;
constexpr uint8_t Code_Status_Client = 13;
constexpr uint8_t Code_Control = 251;  // the service's own control datagram

// Attribute types the service reads or writes.
constexpr uint8_t Type_User_Name = 1;
constexpr uint8_t Type_User_Password = 2;
constexpr uint8_t Type_NAS_IP_Address = 4;
constexpr uint8_t Type_NAS_Port = 5;
constexpr uint8_t Type_Service_Type = 6;
constexpr uint8_t Type_Framed_IP_Address = 8;
constexpr uint8_t Type_Session_Timeout = 27;
constexpr uint8_t Type_Idle_Timeout = 28;
constexpr uint8_t Type_Called_Station_Id = 30;
constexpr uint8_t Type_Calling_Station_Id = 31;
constexpr uint8_t Type_NAS_Identifier = 32;
constexpr uint8_t Type_Acct_Status_Type = 40;
constexpr uint8_t Type_Acct_Delay_Time = 41;
constexpr uint8_t Type_Acct_Input_Octets = 42;
constexpr uint8_t Type_Acct_Output_Octets = 43;
constexpr uint8_t Type_Acct_Session_Id = 44;
constexpr uint8_t Type_Acct_Authentic = 45;
constexpr uint8_t Type_Acct_Session_Time = 46;
constexpr uint8_t Type_Acct_Input_Packets = 47;
constexpr uint8_t Type_Acct_Output_Packets = 48;
constexpr uint8_t Type_Acct_Terminate_Cause = 49;
constexpr uint8_t Type_Acct_Input_Gigawords = 52;
constexpr uint8_t Type_Acct_Output_Gigawords = 53;
constexpr uint8_t Type_NAS_Port_Type = 61;
constexpr uint8_t Type_Message_Authenticator = 80;  // RFC 3579
constexpr uint8_t Type_Control_Value = 224;         // control datagrams: 32-bit value

// Acct-Status-Type values.
constexpr uint32_t Acct_Start = 1;
constexpr uint32_t Acct_Stop = 2;
constexpr uint32_t Acct_Interim_Update = 3;

constexpr std::size_t Header_Size = 20;
constexpr std::size_t Max_Packet_Size = 4096;  // RFC 2865 section 3
constexpr std::size_t Authenticator_Size = 16;
constexpr std::size_t Message_Authenticator_Size = 18;  // whole attribute

// Longest kept values; longer ones are cut.
constexpr std::size_t Max_User_Name = 64;
constexpr std::size_t Max_User_Password = 128;
constexpr std::size_t Max_Station_Id = 17;

using Authenticator = std::array<uint8_t, Authenticator_Size>;
using IPv4Bytes = std::array<uint8_t, 4>;  // wire order, first byte first
using Bytes = std::vector<uint8_t>;

// Why a datagram was dropped.
enum class DropReason {
  None,
  Too_Short,                  // fewer than 20 bytes
  Bad_Length_Field,           // length field below 20 or above 4096
  Truncated,                  // length field larger than the bytes received
  Unexpected_Code,            // not an Access-Request, Accounting-Request or control datagram
  Bad_Attribute_Length,       // an attribute's length byte is 0 or 1
  Attribute_Overrun,          // an attribute runs past the packet's length
  Bad_Authenticator,          // Accounting-Request authenticator does not match the secret
  Bad_Message_Authenticator,  // Message-Authenticator wrong, of wrong size, or repeated
};

// A short English name of the reason, for logs and counters ("too short", ...).
std::string_view dropReasonName(DropReason reason);

// One attribute as it stands in the packet.
struct Attribute {
  uint8_t type = 0;
  uint8_t length = 0;   // the length byte: the two header bytes and the value
  uint16_t offset = 0;  // of the type byte, from the packet's start
};

class TradiusAttr {
 public:
  // Decodes and checks a received datagram with the shared secret (used whole). Bytes past
  // the packet's length field are padding and ignored (RFC 2865 section 3). Never throws.
  static TradiusAttr parse(std::span<const uint8_t> datagram, std::string_view secret);

  // The datagram passed every check.
  bool Is_Valid() const { return drop_ == DropReason::None; }
  DropReason dropReason() const { return drop_; }

  // Header: zero when fewer than 20 bytes arrived.
  uint8_t code = 0;
  uint8_t identifier = 0;
  uint16_t length = 0;  // the length field
  Authenticator authenticator{};

  // Decoded attributes. When an attribute occurs twice the later one wins; an absent one
  // keeps its start value. A number or address attribute whose length byte is not 6 is
  // passed over, as RFC 6929 asks for an attribute of invalid length.
  std::string userName;       // cut after 64 bytes
  std::string userPassword;   // as received: hidden in an Access-Request; cut after 128
  std::string calledStationId;   // cut after 17 bytes
  std::string callingStationId;  // cut after 17 bytes
  std::string nasIdentifier;
  std::string acctSessionId;
  IPv4Bytes nasIpAddress{};
  IPv4Bytes framedIpAddress{};
  int32_t nasPortType = -1;
  int32_t nasPort = -1;
  int32_t serviceType = -1;
  uint32_t acctStatusType = 0;
  uint32_t acctInputOctets = 0;
  uint32_t acctOutputOctets = 0;
  int32_t acctAuthentic = 0;
  uint32_t acctSessionTime = 0;
  int32_t acctTerminateCause = 0;
  uint32_t acctInputGigawords = 0;
  uint32_t acctOutputGigawords = 0;
  uint32_t acctInputPackets = 0;
  uint32_t acctOutputPackets = 0;
  uint32_t acctDelayTime = 0;
  uint32_t sessionTimeout = 0;
  uint32_t idleTimeout = 0;
  uint32_t controlValue = 0;     // attribute 224
  bool hasControlValue = false;  // attribute 224 with length byte 6 was present
  bool hasMessageAuthenticator = false;

  // Volumes of an accounting session: octets plus gigawords times 2^32 (RFC 2869).
  uint64_t inputBytes() const { return (uint64_t{acctInputGigawords} << 32) | acctInputOctets; }
  uint64_t outputBytes() const { return (uint64_t{acctOutputGigawords} << 32) | acctOutputOctets; }

  // Every attribute of a valid packet in packet order (empty when dropped).
  const std::vector<Attribute>& attributes() const { return attributes_; }
  // The value bytes of one of those attributes.
  std::span<const uint8_t> value(const Attribute& attribute) const;
  // The 32-bit big-endian value of a number attribute; none unless its length byte is 6.
  std::optional<uint32_t> Attr_Int(const Attribute& attribute) const;

  // The received User-Password is the RFC 2865 section 5.2 hiding of the stored password
  // under this packet's secret and authenticator: same length (the stored password padded
  // with zero bytes to a multiple of 16) and same bytes, compared in constant time. False
  // for a dropped packet or an empty User-Password.
  bool Check_Password(std::string_view stored) const;

  // The control datagram's authenticator field holds this key (constant-time compare; a
  // key not 16 bytes long never matches).
  bool authenticatorIs(std::string_view key) const;

  // Replies to this request, Response Authenticator included (RFC 2865/2866 section 3).
  // When the request carried a Message-Authenticator, the reply carries one too, as its
  // first attribute (RFC 3579). Empty when the reply would exceed 4096 bytes.
  Bytes Build_Accept(std::span<const uint8_t> attributeBytes) const;
  Bytes Build_Reject() const;
  Bytes Build_Acct_Response() const;

  // Names for the log.
  std::string Code_Name() const;  // "Not a valid packet" for a dropped one
  std::string Acct_Status_Name() const { return Acct_Status_Name(acctStatusType); }
  std::string Service_Type_Name() const { return Service_Type_Name(serviceType); }
  std::string NAS_Port_Type_Name() const { return NAS_Port_Type_Name(nasPortType); }
  std::string Acct_Authentic_Name() const { return Acct_Authentic_Name(acctAuthentic); }
  std::string Terminate_Cause_Name() const { return Terminate_Cause_Name(acctTerminateCause); }

  static std::string Code_Name(uint8_t code);
  static std::string Attr_Name(uint8_t type);
  static std::string Acct_Status_Name(int64_t value);
  static std::string Service_Type_Name(int64_t value);
  static std::string NAS_Port_Type_Name(int64_t value);
  static std::string Acct_Authentic_Name(int64_t value);
  static std::string Terminate_Cause_Name(int64_t value);

 private:
  Bytes buildReply(uint8_t replyCode, std::span<const uint8_t> attributeBytes) const;

  DropReason drop_ = DropReason::None;
  std::string secret_;
  Bytes packet_;  // the packet's own bytes (padding cut off)
  std::vector<Attribute> attributes_;
};

// Attribute encoding for replies. False (and nothing appended) when the value is longer
// than the 253 bytes an attribute holds.
bool appendAttribute(Bytes& out, uint8_t type, std::span<const uint8_t> value);
void appendIntAttribute(Bytes& out, uint8_t type, uint32_t value);

// RFC 2865 section 5.2 hiding of a password under a secret and a request authenticator:
// padded with zero bytes to a multiple of 16 (16 at least). Empty when the password is
// longer than 128 bytes.
Bytes hidePassword(std::string_view password, std::string_view secret,
                   const Authenticator& authenticator);
// The reverse: the password without its zero padding; none unless the hidden form is 16 to
// 128 bytes and a multiple of 16.
std::optional<std::string> recoverPassword(std::span<const uint8_t> hidden,
                                           std::string_view secret,
                                           const Authenticator& authenticator);

// RFC 3579 Message-Authenticator check of a whole packet: HMAC-MD5 under the secret over the
// packet with the attribute's value as zeros. An Accounting-Request is computed with its
// authenticator field as zeros too. With requestAuthenticator given (a reply), that
// authenticator stands in the field instead. False when the packet holds no
// Message-Authenticator, more than one, or one of the wrong length, or is malformed.
bool messageAuthenticatorOk(std::span<const uint8_t> packet, std::string_view secret,
                            const Authenticator* requestAuthenticator = nullptr);

// The 16-byte MD5 digest (RFC 1321) of all bytes of the text.
std::string MD5_Str(std::string_view text);
// Byte i is a[i] XOR b[i]; as long as the shorter text.
std::string Xor_Str(std::string_view a, std::string_view b);
// Dotted decimal text of an address in wire order.
std::string IP_To_Dotted(const IPv4Bytes& address);
// The value as four big-endian bytes.
std::string Int_To_Bytes(uint32_t value);

}  // namespace zento::radius
