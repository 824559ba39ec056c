#pragma once
// The computer's own IPv4 addresses with their masks, as the network settings and the
// start-up address checks need them.

#include <QList>

#include <cstdint>

namespace zento {

// Type bits of an address (the values of the classic IP helper's address rows).
constexpr uint16_t IP_Type_Primary = 0x0001;       // first IPv4 address of its interface
constexpr uint16_t IP_Type_Dynamic = 0x0004;       // has a limited lifetime (from DHCP)
constexpr uint16_t IP_Type_Disconnected = 0x0008;  // its interface is not running

// One local IPv4 address. Address and mask are numbers with the first octet in bits
// 24..31 (10.99.0.1 is 0x0A630001), as QHostAddress::toIPv4Address gives them; this is
// not the network byte order of a socket address.
struct Tip_and_subnet {
  uint32_t address = 0;
  uint32_t mask = 0;
  uint16_t type = 0;
};

// The unit's own address list, filled without loopback on first use. Main thread only.
QList<Tip_and_subnet>& IP_List();

// Empties the unit's own list, then refills `list` with one entry per IPv4 address of
// the computer, sorted by address; 127.0.0.1 is left out unless with_loopback.
void Fill_IP_List(QList<Tip_and_subnet>& list, bool with_loopback);

// Empties the unit's own list; free_list also gives its memory back.
void Free_IP_List_Items(bool free_list);

}  // namespace zento
