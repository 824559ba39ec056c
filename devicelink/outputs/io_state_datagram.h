#pragma once
// The I/O state datagram that sets a module's outputs (UDP 30704): 9 bytes,
//   1B  mask 1..8  mask 9  00 00  states 1..8  state 9  00 00
// where bit n-1 of a mask byte says output n is to be set and the same bit of a state
// byte whether it goes on. The module answers with 5 bytes (TXPort_GIO_Response,
// devicelink/network/xport_setup_records.h), or with the one byte 0xFF when it refused.

#include <QByteArray>
#include <QString>

#include <cstdint>

#include "core/outputs/io_want.h"

namespace zento {

constexpr uint8_t Gpio_Command = 0x1B;
constexpr uint8_t Gpio_Refused = 0xFF;
constexpr int IO_State_Datagram_Size = 9;

// The datagram for outputs 1..output_count (1..9) of the states; an output whose state
// is neither 0 nor 1, or beyond the count, keeps its mask bit clear.
QByteArray Encode_IO_States(const TIO_States& states, int output_count);

// The datagram as the debug log shows it: "1B 07 00 00 00 01 00 00 00".
QString IO_States_Datagram_Text(const QByteArray& datagram);

}  // namespace zento
