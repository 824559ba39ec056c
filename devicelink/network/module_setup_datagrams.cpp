/*
 * Builds the setup-port requests of the Ethernet-serial modules and reads their replies, as pure
 * functions over byte spans that keep no state and do no I/O. Requests share one four-byte head,
 * and a record goes in unchanged behind it, so record byte n travels as datagram byte n + 4.
 * Replies are sorted by byte 3 and length. For a settings write, the caller holds record 0: a
 * reply is merged into it, the chosen values are laid over it, and the result is passed to the
 * request builder.
 */
#include "devicelink/network/module_setup_datagrams.h"

#include <cstdio>

namespace zento {

namespace {

constexpr int Search_Reply_Min = 30;
constexpr int Search_Reply_Max = 130;
constexpr int Settings_Reply_Min = Setup_Request_Head + Setup_Record_0_Size;  // 124
constexpr int Link_Reply_Min = Setup_Request_Head + Setup_Record_Size;        // 130
constexpr int Written_Reply_Max = 4;
constexpr int Search_MAC_Offset = 24;

TSetup_Bytes Head(uint8_t command) { return {0, 0, 0, command}; }

// Zero means that the command carries no record here, which makes the two-argument Setup_Request
// refuse it.
std::size_t Record_Size_Of(uint8_t command) {
  switch (command) {
    case SETUP_WRITE_SETTINGS: return Setup_Record_0_Size;
    case SETUP_LOCK:
    case SETUP_SET_LINK:
    case SETUP_WRITE_PINS: return Setup_Record_Size;
    default: return 0;
  }
}

std::string Hex(uint8_t value) {
  // Room for two hex digits and the terminator, enough for the largest value, ff.
  char text[3];
  std::snprintf(text, sizeof text, "%x", static_cast<unsigned>(value));
  return text;
}

}  // namespace

TSetup_Bytes Setup_Request(uint8_t command) { return Head(command); }

TSetup_Bytes Setup_Request(uint8_t command, std::span<const uint8_t> record) {
  const std::size_t size = Record_Size_Of(command);
  // The zero test is needed on its own: an empty span would otherwise equal size 0 and yield a
  // bare head.
  if (size == 0 || record.size() != size) return {};
  TSetup_Bytes bytes = Head(command);
  bytes.insert(bytes.end(), record.begin(), record.end());
  return bytes;
}

TSetup_Bytes IP_Setup_Request(const std::array<uint8_t, 6>& mac, const std::array<uint8_t, 4>& address) {
  TSetup_Bytes bytes = Head(SETUP_IP_SETUP);
  // The loop copies the eight letters without a terminator; the two zeros are pushed separately,
  // giving 4 + 8 + 2 + 2 + 4 = 20 bytes.
  for (const char c : std::string("IP-SETUP")) bytes.push_back(static_cast<uint8_t>(c));
  bytes.push_back(0);
  bytes.push_back(0);
  bytes.push_back(mac[4]);
  bytes.push_back(mac[5]);
  bytes.insert(bytes.end(), address.begin(), address.end());
  return bytes;
}

std::array<uint8_t, Setup_Record_Size> Lock_Record(bool lock) {
  std::array<uint8_t, Setup_Record_Size> record{};
  record[0] = lock ? 0x63 : 0x00;
  record[48] = lock ? 0x80 : 0x01;
  return record;
}

TSetup_Reply Classify_Setup_Reply(std::span<const uint8_t> bytes) {
  const auto size = static_cast<int>(bytes.size());
  // Must stay ahead of the read of byte 3, which a shorter span does not have.
  if (size < Setup_Request_Head) return {};
  const uint8_t kind = bytes[3];
  if (size >= Search_Reply_Min && kind == 0xF7) return {TSetup_Reply_Kind::Search, size > Search_Reply_Max};
  if (size >= Settings_Reply_Min && kind == 0xF9) return {TSetup_Reply_Kind::Settings, size > Settings_Reply_Min};
  // Has to precede the plain B3 test below, or a full link record would be taken for an
  // acknowledgement. A D3 under 130 bytes matches nothing and is dropped.
  if (size >= Link_Reply_Min && (kind == 0xD3 || kind == 0xB3)) return {TSetup_Reply_Kind::Link_Record, false};
  if (kind == 0xB3) return {TSetup_Reply_Kind::Link_Ack, false};
  if (kind == 0xB1) return {TSetup_Reply_Kind::Lock_Ack, false};
  if (kind == 0xFB || kind == 0xB0) return {TSetup_Reply_Kind::Written, size > Written_Reply_Max};
  return {};
}

TDiscovery_Reply_Kind Classify_Discovery_Reply(std::span<const uint8_t> bytes) {
  const auto size = static_cast<int>(bytes.size());
  if (size < Setup_Request_Head) return TDiscovery_Reply_Kind::Other;
  const uint8_t kind = bytes[3];
  if (size >= Search_Reply_Min && kind == 0xF7 && bytes[0] != 17 && bytes[0] != 18)
    return TDiscovery_Reply_Kind::Search;
  if (kind == 0xB7) return TDiscovery_Reply_Kind::Pins_Taken;
  if (size >= Link_Reply_Min && kind == 0xD7) return TDiscovery_Reply_Kind::Pin_Record;
  return TDiscovery_Reply_Kind::Other;
}

std::array<uint8_t, 6> Search_Reply_MAC(std::span<const uint8_t> bytes) {
  std::array<uint8_t, 6> mac{};
  // The limit is 24 + 6 = 30 bytes, the same as the search minimum, so a reply classified as
  // Search has the whole MAC.
  if (bytes.size() < static_cast<std::size_t>(Search_MAC_Offset + 6)) return mac;
  for (int i = 0; i < 6; ++i) mac[i] = bytes[Search_MAC_Offset + i];
  return mac;
}

std::string Module_Firmware_Text(uint8_t byte6, uint8_t byte7) {
  // Two two-digit bytes make five characters, so the last is cut: 0x12 and 0x34 give "12.3".
  return (Hex(byte7) + "." + Hex(byte6)).substr(0, 4);
}

int Next_Module_State(int state, uint8_t byte0, uint8_t byte1) {
  if (byte0 == 0 && byte1 == 0) return 0;
  // Returns the whole byte, not the shared bit: 3 and 1 give 3, while 1 and 2 share no bit and
  // leave the state alone.
  if ((byte0 & 1) && (byte1 & 1)) return byte0;
  if ((byte0 & 2) && (byte1 & 2)) return byte0;
  return state;
}

uint32_t Record_Own_Address(const TRecord_0_Bytes& record) {
  return static_cast<uint32_t>(record[0]) << 24 | static_cast<uint32_t>(record[1]) << 16 |
         static_cast<uint32_t>(record[2]) << 8 | record[3];
}

void Set_Record_Own_Address(TRecord_0_Bytes& record, uint32_t address) {
  for (int i = 0; i < 4; ++i) record[i] = static_cast<uint8_t>(address >> (24 - 8 * i));
}

void Take_Settings_Reply(TRecord_0_Bytes& record, std::span<const uint8_t> reply) {
  if (reply.size() < static_cast<std::size_t>(Settings_Reply_Min)) return;
  // Both ends are inclusive; the highest, 119, reads reply byte 123, the last one the length check
  // guarantees.
  const auto take = [&](int first, int last) {
    for (int i = first; i <= last; ++i) record[i] = reply[Setup_Request_Head + i];
  };
  take(4, 5);
  take(12, 18);
  take(22, 27);
  take(112, 119);
}

uint32_t Settings_Reply_Own_Address(std::span<const uint8_t> reply) {
  if (reply.size() < static_cast<std::size_t>(Settings_Reply_Min)) return 0;
  return static_cast<uint32_t>(reply[4]) << 24 | static_cast<uint32_t>(reply[5]) << 16 |
         static_cast<uint32_t>(reply[6]) << 8 | reply[7];
}

uint8_t Module_Type_Baud_Code(int type) {
  switch (type) {
    case MODULE_TYPE_QUARLEN: return 0;
    case MODULE_TYPE_NETPORT: return 8;
    default: return 10;
  }
}

// Bytes not set here keep their values, so the record should already hold the module's settings.
void Fill_Write_Record(TRecord_0_Bytes& record, const TModule_Write& write) {
  Set_Record_Own_Address(record, write.own_address);
  for (int i = 12; i <= 15; ++i) record[i] = 0;
  // one stop bit (bits 7-6 01), no parity (5-4 00), 8 data bits (3-2 11)
  record[16] = static_cast<uint8_t>((record[16] & 0x03) | 0x4C);
  record[17] = Module_Type_Baud_Code(write.type);
  // Low byte first, unlike the addresses: port 10001 (0x2711) is stored as 0x11, 0x27.
  record[22] = static_cast<uint8_t>(write.tcp_port & 0xFF);
  record[23] = static_cast<uint8_t>(write.tcp_port >> 8);
  for (int i = 0; i < 4; ++i) record[24 + i] = static_cast<uint8_t>(write.host >> (24 - 8 * i));
  char text[9];
  std::snprintf(text, sizeof text, "%.2X-%.2X-%.2X", write.mac[3], write.mac[4], write.mac[5]);
  // Copies the eight visible characters only; the terminator stays out of the record.
  for (int i = 0; i < 8; ++i) record[112 + i] = static_cast<uint8_t>(text[i]);
}

int Link_Mode_Of(uint8_t byte77) {
  const int low = byte77 & 0x07;
  // Values 0, 1, 6 and 7 read as auto. 0x0D masks to 5, which is mode 4.
  return low >= 2 && low <= 5 ? low - 1 : 0;
}

uint8_t Link_Mode_Byte(int mode) {
  return mode >= 1 && mode < Link_Mode_Count ? static_cast<uint8_t>(mode + 1) : 0;
}

}  // namespace zento
