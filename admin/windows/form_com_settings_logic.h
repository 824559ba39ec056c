#pragma once
// The communication port settings window's rules over plain values: the four ports in
// the window's order (room controllers TCP, module outputs UDP, module discovery UDP,
// workstations TCP), whether Save has anything to store, and what it stores.

#include <QString>

#include <array>
#include <cstdint>

namespace zento {

enum TCom_Port_Index : int { Com_Tcp_1200 = 0, Com_Gpio_30704 = 1, Com_Udp_30718 = 2, Com_Tcp_4468 = 3 };
constexpr int Com_Port_Count = 4;
constexpr int Com_Port_Min = 1025;
constexpr int Com_Port_Max = 65535;

struct TCom_Port_Fields {
  uint16_t Port = 0;
  bool Exclusive = false;
  bool Reuse = false;
  QString Address;  // the two TCP ports only
  bool operator==(const TCom_Port_Fields&) const = default;
};

using TCom_Ports = std::array<TCom_Port_Fields, Com_Port_Count>;

// The two TCP ports have a bind address and an editable number; the UDP ports neither.
constexpr bool Com_Port_Is_Tcp(int index) { return index == Com_Tcp_1200 || index == Com_Tcp_4468; }

// Whether the edits differ from the ports as they are: the TCP numbers and addresses and
// every box. The UDP numbers are not compared (they cannot be typed).
bool Com_Settings_Changed(const TCom_Ports& current, const TCom_Ports& edited);

// What Save stores: the TCP ports as edited; the UDP ports their two boxes, keeping their
// numbers and addresses.
TCom_Ports Com_Settings_To_Store(const TCom_Ports& current, const TCom_Ports& edited);

}  // namespace zento
