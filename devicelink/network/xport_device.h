#pragma once
// TXport_Device: one Ethernet-serial module as the network setup windows see it: its
// place in their list, its address and MAC, the setup records 0, 3 and 8 read from it
// and its firmware text.

#include <QString>

#include <array>
#include <cstdint>

#include "devicelink/network/xport_setup_records.h"

namespace zento {

class TXport_Device {
 public:
  TXport_Device() = default;

  int32_t Index = -1;       // position in the setup window's list; -1 none
  uint32_t IP = 0;          // IPv4, first octet in the lowest byte
  std::array<uint8_t, 6> MAC{};  // first byte the most significant
  TXport_Setup_record_0 Record_0;  // with its defaults
  TXport_Setup_record_3 Record_3;
  TXport_Setup_record_8 Record_8;
  QString Firmware = QStringLiteral("?.??");  // at most 4 characters
  // The module state from its search replies (Next_Module_State of
  // module_setup_datagrams.h): 0, 1, 2, 17, 18 as met; -1 until a reply set it.
  int32_t State = -1;
  // The own address the module is configured with (record 0 bytes 0..3 of its settings
  // reply), first octet in the highest byte: 0.0.0.0 takes one automatically, 0.0.1.0 is
  // automatic addressing switched off. 0 until its settings came.
  uint32_t Own_IP = 0;

  // MAC byte n (1..6); 0 / nothing for another n.
  uint8_t Get_MAC_Byte(int n) const;
  void Set_MAC_Byte(int n, uint8_t value);

  // The IP as four decimal numbers joined by ".", lowest byte first.
  QString IP_Text() const;
  // "%.2X-%.2X-%.2X-%.2X-%.2X-%.2X".
  QString MAC_Text() const;
  // The six MAC bytes as a 48-bit number, first byte highest (as stored MACs compare).
  uint64_t MAC_As_Int64() const;
};

}  // namespace zento
