// RADIUS packets: the checks a received datagram must pass, the decoded attributes, PAP
// password hiding, the Response Authenticator and the Message-Authenticator.
//
// The expected bytes are the RFC examples (RFC 2865 section 7.1, RFC 5997 section 6) or
// were computed once with Python's hashlib and hmac, an implementation of its own.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "authgate/radius_packet.h"

namespace zento::radius {
namespace {

Bytes fromHex(std::string_view hex) {
  Bytes out;
  auto nibble = [](char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; };
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    out.push_back(static_cast<uint8_t>(nibble(hex[i]) * 16 + nibble(hex[i + 1])));
  return out;
}

std::string toHex(std::span<const uint8_t> bytes) {
  static const char Digits[] = "0123456789abcdef";
  std::string out;
  for (uint8_t b : bytes) {
    out += Digits[b >> 4];
    out += Digits[b & 15];
  }
  return out;
}

Bytes bytesOf(std::string_view text) { return Bytes(text.begin(), text.end()); }

// RFC 2865 section 7.1: user "nemo", password "arctangent", NAS 192.168.1.16 port 3.
const char* const Rfc_Secret = "xyzzy5461";
const Bytes Rfc_Request = fromHex(
    "010000380f403f9473978057bd83d5cb98f4227a01066e656d6f02120dbe708d93d413ce3196e43f782a0aee"
    "0406c0a80110050600000003");
const Bytes Rfc_Accept_Attributes = fromHex("06060000000" "10f06000000000e06c0a80103");
const Bytes Rfc_Accept = fromHex(
    "0200002686fe220e7624ba2a1005f6bf9b55e0b20606000000010f06000000000e06c0a80103");

// A header with the given code and length field and a fixed authenticator, then body.
Bytes packet(uint8_t code, std::size_t lengthField, const Bytes& body) {
  Bytes out = {code, 1, static_cast<uint8_t>(lengthField >> 8),
               static_cast<uint8_t>(lengthField & 0xFF)};
  for (int i = 0; i < 16; ++i) out.push_back(static_cast<uint8_t>(i));
  out.insert(out.end(), body.begin(), body.end());
  return out;
}
Bytes accessRequest(const Bytes& attributes) {
  return packet(Code_Access_Request, 20 + attributes.size(), attributes);
}

TEST(RadiusPacket, Rfc2865ExampleHidesPasswordAndSignsTheAccept) {
  const TradiusAttr request = TradiusAttr::parse(Rfc_Request, Rfc_Secret);
  ASSERT_TRUE(request.Is_Valid()) << dropReasonName(request.dropReason());
  EXPECT_EQ(request.Code_Name(), "Access-Request");
  EXPECT_EQ(request.identifier, 0);
  EXPECT_EQ(request.userName, "nemo");
  EXPECT_EQ(IP_To_Dotted(request.nasIpAddress), "192.168.1.16");
  EXPECT_EQ(request.nasPort, 3);

  // The hidden form the RFC prints, both ways.
  const std::string hiddenHex = "0dbe708d93d413ce3196e43f782a0aee";
  EXPECT_EQ(toHex(bytesOf(request.userPassword)), hiddenHex);
  EXPECT_EQ(toHex(hidePassword("arctangent", Rfc_Secret, request.authenticator)), hiddenHex);
  EXPECT_EQ(recoverPassword(fromHex(hiddenHex), Rfc_Secret, request.authenticator), "arctangent");

  EXPECT_TRUE(request.Check_Password("arctangent"));
  EXPECT_FALSE(request.Check_Password("arctangenT"));
  EXPECT_FALSE(request.Check_Password("arctangen"));
  EXPECT_FALSE(TradiusAttr::parse(Rfc_Request, "xyzzy5462").Check_Password("arctangent"));

  // The Access-Accept of the example, Response Authenticator and all.
  EXPECT_EQ(toHex(request.Build_Accept(Rfc_Accept_Attributes)), toHex(Rfc_Accept));
}

TEST(RadiusPacket, SecretLongerThanSixteenCharactersIsUsedWhole) {
  const std::string secret = "a-shared-secret-longer-than-sixteen-characters";
  // User "room101", password "pw1" hidden under the whole secret, identifier 7.
  const Bytes wire = fromHex(
      "01070035101112131415161718191a1b1c1d1e1f0109726f6f6d31303102125822017eb13de9b9367cebce"
      "de0cd1a004067f000001");
  const TradiusAttr request = TradiusAttr::parse(wire, secret);
  ASSERT_TRUE(request.Is_Valid());
  EXPECT_TRUE(request.Check_Password("pw1"));
  EXPECT_FALSE(TradiusAttr::parse(wire, secret.substr(0, 16)).Check_Password("pw1"));

  Bytes timeouts;
  appendIntAttribute(timeouts, Type_Session_Timeout, 3600);
  appendIntAttribute(timeouts, Type_Idle_Timeout, 600);
  EXPECT_EQ(toHex(request.Build_Accept(timeouts)),
            "02070020de4e3827fd7077458a0726eedccc268c1b0600000e101c0600000258");
  EXPECT_EQ(toHex(request.Build_Reject()), "0307001439de59fdb440761f9fe8b85d19332fb2");
}

struct MalformedCase {
  const char* what;
  Bytes datagram;
  DropReason reason;
};

TEST(RadiusPacket, MalformedDatagramsAreDroppedWithTheirReason) {
  const Bytes userName = {Type_User_Name, 6, 'r', 'o', 'o', 'm'};
  Bytes big(4097 - 20, 0);
  for (std::size_t i = 0; i + 255 <= big.size(); i += 255) big[i + 1] = 255;
  const MalformedCase cases[] = {
      {"nothing", {}, DropReason::Too_Short},
      {"19 bytes", Bytes(19, 1), DropReason::Too_Short},
      {"length field below 20", packet(Code_Access_Request, 19, {}), DropReason::Bad_Length_Field},
      {"length field above 4096", packet(Code_Access_Request, 4097, big),
       DropReason::Bad_Length_Field},
      {"length field larger than the datagram", packet(Code_Access_Request, 27, userName),
       DropReason::Truncated},
      {"code 0", packet(0, 20, {}), DropReason::Unexpected_Code},
      {"Access-Accept", packet(Code_Access_Accept, 20, {}), DropReason::Unexpected_Code},
      {"Status-Server", packet(Code_Status_Server, 20, {}), DropReason::Unexpected_Code},
      {"attribute length 0", accessRequest({Type_User_Name, 0, 'x', 'y'}),
       DropReason::Bad_Attribute_Length},
      {"attribute length 1 after a good one",
       accessRequest({Type_User_Name, 3, 'x', Type_NAS_Port, 1, 0}),
       DropReason::Bad_Attribute_Length},
      {"attribute overruns the datagram", accessRequest({Type_User_Name, 10, 'x', 'y'}),
       DropReason::Attribute_Overrun},
      {"a lone type byte at the end", accessRequest({Type_User_Name, 3, 'x', Type_NAS_Port}),
       DropReason::Attribute_Overrun},
      // The bytes are all there, but the length field ends the packet inside the attribute.
      {"attribute overruns the length field", packet(Code_Access_Request, 24, userName),
       DropReason::Attribute_Overrun},
  };
  for (const MalformedCase& c : cases) {
    const TradiusAttr p = TradiusAttr::parse(c.datagram, "secret");
    EXPECT_EQ(p.dropReason(), c.reason) << c.what;
    EXPECT_FALSE(p.Is_Valid()) << c.what;
    EXPECT_EQ(p.Code_Name(), "Not a valid packet") << c.what;
    EXPECT_TRUE(p.attributes().empty()) << c.what;
    EXPECT_TRUE(p.userName.empty()) << c.what;
    EXPECT_FALSE(p.Check_Password("")) << c.what;
  }
  // Fewer than 20 bytes leave the header at zero; 20 or more keep it for the log.
  EXPECT_EQ(TradiusAttr::parse(Bytes(19, 1), "s").code, 0);
  EXPECT_EQ(TradiusAttr::parse(Bytes(19, 1), "s").length, 0);
  const TradiusAttr truncated = TradiusAttr::parse(packet(Code_Access_Request, 27, userName), "s");
  EXPECT_EQ(truncated.code, Code_Access_Request);
  EXPECT_EQ(truncated.length, 27);
}

TEST(RadiusPacket, BytesPastTheLengthFieldArePadding) {
  // A length field of 26 with 10 bytes of rubbish behind it (an overrunning "attribute").
  Bytes datagram = packet(Code_Access_Request, 26, {Type_User_Name, 6, 'r', 'o', 'o', 'm'});
  const Bytes rubbish = {Type_User_Name, 200, 1, 2, 3, 4, 5, 6, 7, 8};
  datagram.insert(datagram.end(), rubbish.begin(), rubbish.end());
  const TradiusAttr p = TradiusAttr::parse(datagram, "secret");
  ASSERT_TRUE(p.Is_Valid()) << dropReasonName(p.dropReason());
  EXPECT_EQ(p.userName, "room");
  EXPECT_EQ(p.attributes().size(), 1u);
}

TEST(RadiusPacket, AttributesDecodeWithTheirLimits) {
  Bytes body;
  appendAttribute(body, Type_User_Name, Bytes(70, 'u'));
  appendAttribute(body, Type_Called_Station_Id, bytesOf("AA-BB-CC-DD-EE-FF:hotel"));
  appendAttribute(body, Type_Calling_Station_Id, bytesOf("11-22-33-44-55-66"));
  appendAttribute(body, Type_NAS_Identifier, Bytes(100, 'n'));
  appendAttribute(body, Type_Framed_IP_Address, fromHex("c0a80102"));
  appendAttribute(body, 18, {});  // an empty Reply-Message: passed over
  appendIntAttribute(body, Type_Service_Type, 2);
  appendIntAttribute(body, Type_Service_Type, 8);  // the later one wins
  appendAttribute(body, Type_NAS_Port, fromHex("000003"));       // not 6 bytes: passed over
  appendAttribute(body, Type_Control_Value, fromHex("000000fe00"));  // likewise
  appendAttribute(body, 26, fromHex("000001370102"));  // Vendor-Specific: passed over
  appendIntAttribute(body, Type_NAS_Port_Type, 19);
  const TradiusAttr p = TradiusAttr::parse(accessRequest(body), "secret");
  ASSERT_TRUE(p.Is_Valid()) << dropReasonName(p.dropReason());
  EXPECT_EQ(p.userName, std::string(64, 'u'));
  EXPECT_EQ(p.calledStationId, "AA-BB-CC-DD-EE-FF");
  EXPECT_EQ(p.callingStationId, "11-22-33-44-55-66");
  EXPECT_EQ(p.nasIdentifier, std::string(100, 'n'));
  EXPECT_EQ(IP_To_Dotted(p.framedIpAddress), "192.168.1.2");
  EXPECT_EQ(p.Service_Type_Name(), "Authenticate Only");
  EXPECT_EQ(p.nasPort, -1);
  EXPECT_FALSE(p.hasControlValue);
  EXPECT_EQ(p.controlValue, 0u);
  EXPECT_EQ(p.NAS_Port_Type_Name(), "Wireless - IEEE 802.11");
  EXPECT_EQ(p.attributes().size(), 12u);
  EXPECT_EQ(p.Attr_Int(p.attributes()[8]), std::nullopt);  // the 5-byte NAS-Port
  EXPECT_EQ(p.Attr_Int(p.attributes()[7]), 8u);
  // Start values of what was absent.
  EXPECT_EQ(p.serviceType, 8);
  EXPECT_TRUE(p.acctSessionId.empty());
  EXPECT_EQ(IP_To_Dotted(p.nasIpAddress), "0.0.0.0");
}

TEST(RadiusPacket, AccountingRequestAuthenticatorIsChecked) {
  // Start, session "S'1", user "room101", 10 / 20 octets, 1 / 2 gigawords, secret "testing123".
  const Bytes wire = fromHex(
      "04090040209b779109072374a162a57d43b163c82806000000012c055327310109726f6f6d3130312a0600"
      "00000a2b0600000014340600000001350600000002");
  const TradiusAttr p = TradiusAttr::parse(wire, "testing123");
  ASSERT_TRUE(p.Is_Valid()) << dropReasonName(p.dropReason());
  EXPECT_EQ(p.Acct_Status_Name(), "Start");
  EXPECT_EQ(p.acctSessionId, "S'1");
  EXPECT_EQ(p.userName, "room101");
  EXPECT_EQ(p.inputBytes(), (uint64_t{1} << 32) + 10);
  EXPECT_EQ(p.outputBytes(), (uint64_t{2} << 32) + 20);
  EXPECT_EQ(toHex(p.Build_Acct_Response()), "050900141c4bf62e453109e2cdd34ea5cdb5be63");

  EXPECT_EQ(TradiusAttr::parse(wire, "testing124").dropReason(), DropReason::Bad_Authenticator);
  Bytes forged = wire;
  forged.back() = 3;  // more gigawords than the NAS signed
  EXPECT_EQ(TradiusAttr::parse(forged, "testing123").dropReason(),
            DropReason::Bad_Authenticator);
}

TEST(RadiusPacket, MessageAuthenticatorIsCheckedAndAnswered) {
  // RFC 5997 section 6: a Status-Server with a Message-Authenticator, secret "xyzzy5461".
  const Bytes statusServer =
      fromHex("0cda00268a54f4686fb394c52866e302185d062350125a665e2e1e8411f3e243822097c84fa3");
  EXPECT_TRUE(messageAuthenticatorOk(statusServer, Rfc_Secret));
  EXPECT_FALSE(messageAuthenticatorOk(statusServer, "xyzzy5462"));
  EXPECT_FALSE(messageAuthenticatorOk(Rfc_Request, Rfc_Secret));  // has none

  // An Access-Request with one (secret "testing123", identifier 0x42): accepted, and its
  // replies carry one first.
  const Bytes request = fromHex(
      "01420041a0a1a2a3a4a5a6a7a8a9aaabacadaeaf0109726f6f6d3130310212fbf234947f9de290809b6905"
      "9fa0536d5012206d4e44711befa3bd809ecee03c1552");
  const TradiusAttr p = TradiusAttr::parse(request, "testing123");
  ASSERT_TRUE(p.Is_Valid()) << dropReasonName(p.dropReason());
  EXPECT_TRUE(p.hasMessageAuthenticator);
  EXPECT_TRUE(p.Check_Password("pw1"));
  Bytes timeout;
  appendIntAttribute(timeout, Type_Session_Timeout, 3600);
  const Bytes accept = p.Build_Accept(timeout);
  EXPECT_EQ(toHex(accept),
            "0242002c86b56a9479733d8e50070ba9bc244fe850129cc0357a1249aeeec13eaa16b1a707e41b0600"
            "000e10");
  EXPECT_TRUE(messageAuthenticatorOk(accept, "testing123", &p.authenticator));
  EXPECT_EQ(toHex(p.Build_Reject()),
            "0342002676f11cbc884a8d48ba9ac7aefc607bb55012371e86aea13e2fd3ba39f6939c51f914");

  // An Accounting-Request with one, computed with its authenticator field as zeros.
  const Bytes acct = fromHex(
      "044300309b474895230087a8d1c99926dc96a73b2806000000032c045332501205f680e3a1ea021c4a2214"
      "b40064a2d1");
  const TradiusAttr a = TradiusAttr::parse(acct, "testing123");
  ASSERT_TRUE(a.Is_Valid()) << dropReasonName(a.dropReason());
  EXPECT_EQ(a.Acct_Status_Name(), "Interim-Update");
  EXPECT_EQ(toHex(a.Build_Acct_Response()),
            "05430026a373dba64e5ef89ce609ae5c5294b73d50124c3440972208315a0756b537ac283b04");

  // Wrong value, wrong size, or two of them: dropped.
  Bytes wrongValue = request;
  wrongValue.back() ^= 1;
  Bytes wrongSize = accessRequest({Type_User_Name, 3, 'x', Type_Message_Authenticator, 4, 0, 0});
  Bytes twice = request;
  twice.insert(twice.end(), request.end() - 18, request.end());
  twice[3] = static_cast<uint8_t>(twice.size());
  for (const Bytes* bad : {&wrongValue, &wrongSize, &twice})
    EXPECT_EQ(TradiusAttr::parse(*bad, "testing123").dropReason(),
              DropReason::Bad_Message_Authenticator);
}

TEST(RadiusPacket, PasswordHidingCoversEveryBlockAndTheCheckIsExact) {
  const Authenticator ra = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  for (std::size_t size : {0, 1, 15, 16, 17, 32, 128}) {
    const std::string password(size, 'p');
    const Bytes hidden = hidePassword(password, "secret", ra);
    EXPECT_EQ(hidden.size(), std::max<std::size_t>(16, (size + 15) / 16 * 16)) << size;
    EXPECT_EQ(recoverPassword(hidden, "secret", ra), password) << size;
  }
  EXPECT_TRUE(hidePassword(std::string(129, 'p'), "secret", ra).empty());
  for (std::size_t size : {0, 15, 17, 144})
    EXPECT_EQ(recoverPassword(Bytes(size, 0), "secret", ra), std::nullopt) << size;

  // The check compares the whole hidden form: a 32-byte User-Password never matches a
  // password of up to 16 characters, even when its first block does.
  auto requestWith = [&](const Bytes& hidden) {
    Bytes attributes;
    appendAttribute(attributes, Type_User_Password, hidden);
    Bytes wire = accessRequest(attributes);
    std::copy(ra.begin(), ra.end(), wire.begin() + 4);
    return TradiusAttr::parse(wire, "secret");
  };
  EXPECT_TRUE(requestWith(hidePassword("room-pw", "secret", ra)).Check_Password("room-pw"));
  EXPECT_FALSE(requestWith(hidePassword(std::string("room-pw\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 24),
                                        "secret", ra))
                   .Check_Password("room-pw"));
  const std::string long20 = "twenty-characters-pw";
  EXPECT_TRUE(requestWith(hidePassword(long20, "secret", ra)).Check_Password(long20));

  // An empty stored password is the hiding of 16 zero bytes: MD5(secret + authenticator).
  const std::string digest =
      MD5_Str("secret" + std::string(reinterpret_cast<const char*>(ra.data()), ra.size()));
  EXPECT_TRUE(requestWith(bytesOf(digest)).Check_Password(""));
  EXPECT_FALSE(requestWith(bytesOf(digest)).Check_Password("x"));
  EXPECT_FALSE(requestWith({}).Check_Password(""));  // no User-Password at all
}

TEST(RadiusPacket, ControlDatagramCarriesValueAndKey) {
  // The release datagram: identifier 3, value 254, both time-outs 0.
  const std::string key = "1234567890123456";
  Bytes wire = {Code_Control, 3, 0, 38};
  wire.insert(wire.end(), key.begin(), key.end());
  const Bytes attributes = fromHex("e006000000fe1b06000000001c0600000000");
  wire.insert(wire.end(), attributes.begin(), attributes.end());
  const TradiusAttr p = TradiusAttr::parse(wire, "nas-secret");
  ASSERT_TRUE(p.Is_Valid()) << dropReasonName(p.dropReason());
  EXPECT_EQ(p.identifier, 3);
  EXPECT_TRUE(p.hasControlValue);
  EXPECT_EQ(p.controlValue, 254u);
  EXPECT_EQ(p.sessionTimeout, 0u);
  EXPECT_TRUE(p.authenticatorIs(key));
  EXPECT_FALSE(p.authenticatorIs("1234567890123457"));
  EXPECT_FALSE(p.authenticatorIs("123456789012345"));
  EXPECT_EQ(p.Code_Name(), "(251) unknown code");

  // Without attribute 224 the value is absent, not 0.
  wire.resize(20);
  wire[3] = 20;
  EXPECT_FALSE(TradiusAttr::parse(wire, "nas-secret").hasControlValue);
}

TEST(RadiusPacket, RepliesCarryTheirFullLength) {
  const TradiusAttr request = TradiusAttr::parse(Rfc_Request, Rfc_Secret);
  Bytes attributes;
  for (int i = 0; i < 2; ++i) appendAttribute(attributes, 18, Bytes(150, 'm'));
  const Bytes accept = request.Build_Accept(attributes);
  ASSERT_EQ(accept.size(), 324u);
  EXPECT_EQ(accept[2], 1);  // 324 = 0x0144: the high byte counts
  EXPECT_EQ(accept[3], 0x44);
  EXPECT_TRUE(request.Build_Accept(Bytes(4096 - 19, 0)).empty());
  EXPECT_EQ(request.Build_Accept(Bytes(4096 - 20, 0)).size(), 4096u);
  EXPECT_FALSE(appendAttribute(attributes, 18, Bytes(254, 'm')));
  EXPECT_EQ(attributes.size(), 304u);
}

TEST(RadiusPacket, NamesForTheLog) {
  struct Row {
    std::string got, want;
  };
  const Row rows[] = {
      {TradiusAttr::Code_Name(Code_Accounting_Response), "Accounting-Response"},
      {TradiusAttr::Code_Name(13), "Status-Client"},
      {TradiusAttr::Code_Name(6), "(6) unknown code"},
      {TradiusAttr::Attr_Name(0), ""},
      {TradiusAttr::Attr_Name(2), "Password"},
      {TradiusAttr::Attr_Name(17), ""},
      {TradiusAttr::Attr_Name(33), "Proxy-State"},
      {TradiusAttr::Attr_Name(40), "Acct-Status-Type"},
      {TradiusAttr::Attr_Name(55), "Event-Timestamp"},
      {TradiusAttr::Attr_Name(61), "NAS-Port-Type"},
      {TradiusAttr::Attr_Name(68), "Tunnel-Identifier"},
      {TradiusAttr::Attr_Name(69), "unkown attr (69)"},
      {TradiusAttr::Acct_Status_Name(8), "Accounting-Off"},
      {TradiusAttr::Acct_Status_Name(4), ""},
      {TradiusAttr::Acct_Status_Name(14), "Reserved for Tunnel Accounting"},
      {TradiusAttr::Acct_Status_Name(15), "Reserved for Failed"},
      {TradiusAttr::Acct_Status_Name(16), ""},
      {TradiusAttr::Service_Type_Name(0), ""},
      {TradiusAttr::Service_Type_Name(1), "Login"},
      {TradiusAttr::Service_Type_Name(11), "Callback Administrative"},
      {TradiusAttr::Service_Type_Name(12), ""},
      {TradiusAttr::NAS_Port_Type_Name(-1), ""},
      {TradiusAttr::NAS_Port_Type_Name(0), "Async"},
      {TradiusAttr::NAS_Port_Type_Name(15), "Ethernet"},
      {TradiusAttr::NAS_Port_Type_Name(20), ""},
      {TradiusAttr::Acct_Authentic_Name(3), "Remote"},
      {TradiusAttr::Acct_Authentic_Name(4), ""},
      {TradiusAttr::Terminate_Cause_Name(1), "User Request"},
      {TradiusAttr::Terminate_Cause_Name(18), "Host Request"},
      {TradiusAttr::Terminate_Cause_Name(0), ""},
  };
  for (const Row& row : rows) EXPECT_EQ(row.got, row.want);
}

TEST(RadiusPacket, ByteHelpers) {
  EXPECT_EQ(toHex(bytesOf(MD5_Str(""))), "d41d8cd98f00b204e9800998ecf8427e");
  // Zero bytes count.
  EXPECT_EQ(toHex(bytesOf(MD5_Str(std::string("a\0b", 3)))), "70350f6027bce3713f6b76473084309b");
  EXPECT_EQ(Xor_Str(std::string(16, 'a'), std::string(10, 'b')), std::string(10, 'a' ^ 'b'));
  EXPECT_EQ(IP_To_Dotted({0xC0, 0xA8, 0x01, 0x02}), "192.168.1.2");
  EXPECT_EQ(Int_To_Bytes(0x01020304), std::string("\x01\x02\x03\x04", 4));
}

}  // namespace
}  // namespace zento::radius
