// libFuzzer target of the RADIUS packet parser: any bytes as a received datagram. A
// datagram that fails only its authenticator or Message-Authenticator is signed afresh and
// parsed again, so that the fuzzer also reaches the decoding of accounting and signed
// packets. What passes goes through every reply and password routine, with a few
// invariants that trap when broken.

#include <openssl/hmac.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "authgate/radius_packet.h"

using namespace zento::radius;

namespace {

constexpr std::string_view Secret = "testing123";

void check(bool condition) {
  if (!condition) __builtin_trap();
}

// Offset of the first Message-Authenticator of a well-formed packet, 0 when there is none.
std::size_t findMessageAuthenticator(const Bytes& packet) {
  for (std::size_t pos = Header_Size; pos + 1 < packet.size() && packet[pos + 1] >= 2;
       pos += packet[pos + 1])
    if (packet[pos] == Type_Message_Authenticator && packet[pos + 1] == 18 &&
        pos + 18 <= packet.size())
      return pos;
  return 0;
}

// Writes a correct Message-Authenticator and, for an Accounting-Request, authenticator.
Bytes signAfresh(std::span<const uint8_t> datagram, std::size_t length) {
  Bytes packet(datagram.begin(), datagram.begin() + static_cast<std::ptrdiff_t>(length));
  const bool accounting = packet[0] == Code_Accounting_Request;
  if (accounting) std::memset(packet.data() + 4, 0, 16);
  if (const std::size_t ma = findMessageAuthenticator(packet)) {
    std::memset(packet.data() + ma + 2, 0, 16);
    unsigned int size = 0;
    uint8_t mac[EVP_MAX_MD_SIZE];
    HMAC(EVP_md5(), Secret.data(), static_cast<int>(Secret.size()), packet.data(), packet.size(),
         mac, &size);
    std::memcpy(packet.data() + ma + 2, mac, 16);
  }
  if (accounting) {
    const std::string digest =
        MD5_Str(std::string(packet.begin(), packet.end()) + std::string(Secret));
    std::memcpy(packet.data() + 4, digest.data(), 16);
  }
  return packet;
}

void exercise(const TradiusAttr& p) {
  for (const Attribute& a : p.attributes()) {
    check(p.value(a).size() + 2 == a.length);
    (void)p.Attr_Int(a);
    (void)TradiusAttr::Attr_Name(a.type);
  }
  (void)p.Code_Name();
  (void)p.Acct_Status_Name();
  (void)p.Service_Type_Name();
  (void)p.NAS_Port_Type_Name();
  (void)p.Acct_Authentic_Name();
  (void)p.Terminate_Cause_Name();
  (void)IP_To_Dotted(p.nasIpAddress);
  check(p.userName.size() <= Max_User_Name && p.userPassword.size() <= Max_User_Password);

  Bytes attributes;
  appendIntAttribute(attributes, Type_Session_Timeout, p.sessionTimeout);
  appendAttribute(attributes, 18, std::span<const uint8_t>(
                                      reinterpret_cast<const uint8_t*>(p.userName.data()),
                                      p.userName.size()));
  for (const Bytes& reply : {p.Build_Accept(attributes), p.Build_Reject(), p.Build_Acct_Response()}) {
    check(reply.size() >= Header_Size && reply[1] == p.identifier);
    check(((std::size_t{reply[2]} << 8) | reply[3]) == reply.size());
    if (p.hasMessageAuthenticator) check(messageAuthenticatorOk(reply, Secret, &p.authenticator));
  }

  // A recovered password checks against itself whenever it hides to the received length.
  const std::span<const uint8_t> hidden(reinterpret_cast<const uint8_t*>(p.userPassword.data()),
                                        p.userPassword.size());
  if (const auto recovered = recoverPassword(hidden, Secret, p.authenticator)) {
    if (hidePassword(*recovered, Secret, p.authenticator).size() == hidden.size())
      check(p.Check_Password(*recovered));
  }
  // Hiding any text and recovering it gives the text back, up to trailing zero bytes.
  std::string text = p.userName;
  const Bytes hiddenName = hidePassword(text, Secret, p.authenticator);
  const auto back = recoverPassword(hiddenName, Secret, p.authenticator);
  check(back.has_value());
  text.erase(text.find_last_not_of('\0') + 1);
  check(*back == text);
  (void)p.authenticatorIs(p.acctSessionId);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::span<const uint8_t> datagram(data, size);
  const TradiusAttr first = TradiusAttr::parse(datagram, Secret);
  if (first.Is_Valid()) {
    exercise(first);
    return 0;
  }
  check(first.attributes().empty() && first.userName.empty());
  if (first.dropReason() == DropReason::Bad_Authenticator ||
      first.dropReason() == DropReason::Bad_Message_Authenticator) {
    const TradiusAttr signedAgain = TradiusAttr::parse(signAfresh(datagram, first.length), Secret);
    // Signing repairs a wrong value; a Message-Authenticator repeated or of the wrong size
    // stays wrong.
    if (signedAgain.Is_Valid()) exercise(signedAgain);
  }
  (void)messageAuthenticatorOk(datagram, Secret);
  return 0;
}
