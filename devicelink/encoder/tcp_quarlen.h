#pragma once
// Whether a card encoder on the network is online, for the key buttons.

#include <QList>

#include <cstdint>

namespace zento {

// A special device as the key buttons see it: its kind (XPORT_TYPE) and whether it has a
// live connection.
struct TEncoder_Device_State {
  int32_t Kind = 0;
  bool Connected = false;
};

// The first network card encoder (device kind 1) of the special devices, in their order,
// that has a live connection: true and its position in `devices`; false when there is
// none (index unchanged).
bool Find_Online_Tcp_Quarlen(const QList<TEncoder_Device_State>& devices, int& index);

}  // namespace zento
