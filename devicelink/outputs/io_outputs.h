#pragma once
// The module outputs of a room or device: the wanted states its output rules give, the
// 9-byte I/O state datagram that sets them on the module (UDP 30704), and the module's
// 5-byte answer taken back into the room. Main thread.

#include <QByteArray>

#include <cstdint>

#include "devicelink/outputs/io_state_datagram.h"

namespace zento {

class TGpio_Exchange;
struct TRoom;

// The module link's output side: where the datagrams go (its output socket) and the
// output exchange of each room connection.
class TGpio_Sender {
 public:
  virtual ~TGpio_Sender() = default;
  // The output socket is open (connected to its default destination): nothing is sent
  // and no exchange state moves while it is not.
  virtual bool Gpio_Connected() const { return true; }
  // Sends the datagram to the room's module (its IP, port 30704); false when it did not
  // go out (socket closed, no usable local address). The exchange waits for the answer
  // either way.
  virtual bool Send_Gpio(TRoom* room, const QByteArray& datagram) = 0;
  // The exchange of the room's connection thread; null for a room without one.
  virtual TGpio_Exchange* Gpio_Exchange_Of(const TRoom* room) = 0;
};

// Outputs the room's module drives: 9, or 3 for a module that answered discovery as a
// plain module while MOD_KIND is not 1 ("NetPort only").
int IO_Output_Count(const TRoom* room);

// The wanted states of the room's outputs by their rules (updates their run-time fields).
// Outputs beyond the room's count, and every output of a card encoder, are 0.
void Build_IO_States(TRoom* room, TIO_States& states);

// Whether the thermostat of output n (1..9) runs now: by IO_THERMO_ONLY_RENTED and, for
// the old style, by who is inside (IO_THERMO_EFFECTIVE). Takes the room's live lock.
bool Thermostat_Applies(TRoom* room, int n);

// Sends the states when one differs from the module's last answer, or always with
// ignore_differences; without_thread sends also for a room that has no connection
// thread. Moves the output exchange of the room's connection.
void Send_IO_States(TGpio_Sender& sender, TRoom* room, const TIO_States& states,
                    bool ignore_differences, bool without_thread);

// A datagram that arrived on the output socket of `link` from sender_ip (IPv4, first
// octet in the high byte): the module's answer is taken into the room whose module has
// that address, and its connection's exchange is idle again with all its tries; a
// datagram from any other address changes nothing.
void On_Gpio_Datagram(TGpio_Sender& link, const QByteArray& bytes, uint32_t sender_ip);

}  // namespace zento
