#pragma once
// Whether a card encoder on the network is online, for the key buttons.

namespace zento {

// The first network card encoder (device kind 1) of the special devices that has a live
// connection: true and its position in Devices_List; false when there is none. Main
// thread.
bool Find_Online_Tcp_Quarlen(int& index);

}  // namespace zento
