#pragma once
// The datagrams of the Ethernet-serial modules' setup port (UDP 30718), over plain bytes
// (no Qt), in one place for both users: the network setup window and the main window's
// module link (devicelink/network/module_link.h).
//
// Every request is three zero bytes, the command byte and, for some, a setup record
// (devicelink/network/xport_setup_records.h) unchanged. A reply is classified by its
// byte 3 and its length; a few lengths are counted as faulty but the reply is still
// used.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace zento {

using TSetup_Bytes = std::vector<uint8_t>;

// The request commands (byte 3).
enum : uint8_t {
  SETUP_SEARCH = 0xF6,          // 4 bytes, broadcast
  SETUP_ASK_SETTINGS = 0xF8,    // 4 bytes
  SETUP_WRITE_SETTINGS = 0xFD,  // + setup record 0 (120 bytes)
  SETUP_IP_SETUP = 0xFC,        // 20 bytes, broadcast
  SETUP_LOCK = 0xC1,            // + setup record 1 (126 bytes)
  SETUP_ASK_LINK = 0xE3,        // 4 bytes
  SETUP_SET_LINK = 0xC3,        // + setup record 3 (126 bytes)
  SETUP_ASK_PINS = 0xE7,        // 4 bytes
  SETUP_WRITE_PINS = 0xC7,      // + setup record 7 (126 bytes)
};

constexpr int Setup_Record_0_Size = 120;
constexpr int Setup_Record_Size = 126;  // records 1, 3 and 7
constexpr int Setup_Request_Head = 4;

// A request without a record (search, ask settings, ask link, ask pins): 00 00 00 command.
TSetup_Bytes Setup_Request(uint8_t command);
// A request with its record: write settings with 120 record bytes, lock, set link and
// write pins with 126. Empty for another command or a record of another size.
TSetup_Bytes Setup_Request(uint8_t command, std::span<const uint8_t> record);
// IP-SETUP: 00 00 00 FC "IP-SETUP" 00 00, MAC bytes 5 and 6, the new address (first
// octet first): 20 bytes. The modules hear it as a broadcast and take it only when the
// two MAC bytes are theirs.
TSetup_Bytes IP_Setup_Request(const std::array<uint8_t, 6>& mac, const std::array<uint8_t, 4>& address);

// Setup record 1: all zero but bytes 0 and 48, 0x63 and 0x80 to lock, 0x00 and 0x01 to
// unlock.
std::array<uint8_t, Setup_Record_Size> Lock_Record(bool lock);

// --- replies

// What a reply to the setup window is, by the first matching row of the reply table.
enum class TSetup_Reply_Kind {
  Dropped,      // matches no row
  Search,       // at least 30 bytes, byte 3 F7
  Settings,     // at least 124 bytes, F9: setup record 0 in bytes 4..123
  Link_Record,  // at least 130 bytes, D3 or B3: setup record 3 in bytes 4..129
  Link_Ack,     // a shorter B3 (at least 4): the link change was taken
  Lock_Ack,     // B1: nothing to do
  Written,      // FB or B0 (at least 4): the settings were written
};
struct TSetup_Reply {
  TSetup_Reply_Kind kind = TSetup_Reply_Kind::Dropped;
  // Longer than its kind allows (search above 130, settings above 124, written above 4
  // bytes): used all the same, and counted as an error.
  bool faulty = false;
};
TSetup_Reply Classify_Setup_Reply(std::span<const uint8_t> bytes);

// What a reply to the main window's module socket is.
enum class TDiscovery_Reply_Kind {
  Other,
  Search,      // at least 30 bytes, F7, byte 0 neither 17 nor 18
  Pins_Taken,  // B7 (at least 4): the pin setup was taken; the module restarts
  Pin_Record,  // at least 130 bytes, D7: setup record 7 in bytes 4..129
};
TDiscovery_Reply_Kind Classify_Discovery_Reply(std::span<const uint8_t> bytes);

// The module's MAC, bytes 24..29 of a search reply (first byte first); zeros for a
// shorter reply.
std::array<uint8_t, 6> Search_Reply_MAC(std::span<const uint8_t> bytes);
// The firmware text of a search reply: byte 7, ".", byte 6, each in lower-case hex
// without leading zeros, at most 4 characters (06, 05 gives "6.5").
std::string Module_Firmware_Text(uint8_t byte6, uint8_t byte7);
// The module state after a search reply with bytes 0 and 1: 0 when both are zero; byte 0
// when bit 0 is set in both, or bit 1 is set in both; otherwise the state stays (-1 is
// the state before any reply).
int Next_Module_State(int state, uint8_t byte0, uint8_t byte1);

// --- setup record 0

using TRecord_0_Bytes = std::array<uint8_t, Setup_Record_0_Size>;

// Record bytes 0..3: an IPv4 address, first octet first; as a number with the first
// octet in the highest byte.
uint32_t Record_Own_Address(const TRecord_0_Bytes& record);
void Set_Record_Own_Address(TRecord_0_Bytes& record, uint32_t address);

// Takes a settings reply (reply byte = record byte + 4) into the record: bytes 4..5,
// 12..18, 22..27 and 112..119; the others keep their values (bytes 0..3 keep the address
// the module's search reply came from). Nothing for a reply shorter than 124 bytes.
void Take_Settings_Reply(TRecord_0_Bytes& record, std::span<const uint8_t> reply);
// The own address the module is configured with: record bytes 0..3 of a settings reply,
// first octet in the highest byte (0.0.0.0 automatic, 0.0.1.0 automatic switched off);
// 0 for a reply shorter than 124 bytes.
uint32_t Settings_Reply_Own_Address(std::span<const uint8_t> reply);

// The device type chosen in the setup window and the baud code a write gives it: the
// first type (all but QUARLEN) 10 (230400), QUARLEN 0 (38400), NetPort 8 (115200).
enum TModule_Type : int { MODULE_TYPE_NOT_QUARLEN = 0, MODULE_TYPE_QUARLEN = 1, MODULE_TYPE_NETPORT = 2 };
uint8_t Module_Type_Baud_Code(int type);

// What a write-settings datagram sets in record 0.
struct TModule_Write {
  uint32_t own_address = 0;  // first octet in the highest byte
  uint16_t tcp_port = 0;     // the room controllers' TCP port
  uint32_t host = 0;         // the remote host the module connects to
  int type = MODULE_TYPE_NOT_QUARLEN;
  std::array<uint8_t, 6> mac{};
};
// Bytes 0..3 the own address, 12..15 zero, 16 one stop bit, no parity, 8 data bits with
// its bits 1..0 kept, 17 the type's baud code, 22..23 the port (low byte first), 24..27
// the host, 112..119 MAC bytes 4..6 as "%.2X-%.2X-%.2X".
void Fill_Write_Record(TRecord_0_Bytes& record, const TModule_Write& write);

// --- setup record 3: the link mode in byte 77

constexpr int Link_Mode_Byte_Offset = 77;
constexpr int Link_Mode_Count = 5;  // 0 auto, 1 10/half, 2 10/full, 3 100/half, 4 100/full
// The mode 0..4 of byte 77, read from its low three bits (2..5 are modes 1..4).
int Link_Mode_Of(uint8_t byte77);
// Byte 77 of a mode, written as the whole byte: 0 for auto (and any other mode), 2..5.
uint8_t Link_Mode_Byte(int mode);

}  // namespace zento
