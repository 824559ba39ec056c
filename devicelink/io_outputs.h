#pragma once
// The module outputs of a room or device: the wanted states its output rules give, the
// 9-byte I/O state datagram that sets them on the module (UDP 30704), and the module's
// 5-byte answer taken back into the room. Main thread.

#include <QByteArray>

#include <array>
#include <cstdint>

namespace zento {

struct TRoom;

// Wanted state of outputs 1..9 (index 0 = output 1): 0 off, 1 on, 2 keep (not sent).
enum : int32_t { IO_WANT_OFF = 0, IO_WANT_ON = 1, IO_WANT_KEEP = 2 };
using TIO_States = std::array<int32_t, 9>;

// Where the datagrams go: the module link's output socket.
class TGpio_Sender {
 public:
  virtual ~TGpio_Sender() = default;
  // Sends the datagram to the room's module (its IP, port 30704); false when it did not go
  // out (socket closed, no usable local address).
  virtual bool Send_Gpio(TRoom* room, const QByteArray& datagram) = 0;
};

// The wanted states of the room's outputs by their rules (updates their run-time fields).
void Build_IO_States(TRoom* room, TIO_States& states);

// Sends the states when one differs from the module's last answer, or always with
// ignore_differences; without_thread sends also for a room that has no connection
// thread. Moves the room thread's output exchange state.
void Send_IO_States(TGpio_Sender& sender, TRoom* room, const TIO_States& states,
                    bool ignore_differences, bool without_thread);

// A datagram that arrived on the output socket from sender_ip (IPv4, first octet in the
// high byte): the module's answer is taken into its room.
void On_Gpio_Datagram(const QByteArray& bytes, uint32_t sender_ip);

}  // namespace zento
