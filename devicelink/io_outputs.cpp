// Placeholder bodies so that the library links while the output rules are being written;
// every body is replaced by the real one.
#include "devicelink/io_outputs.h"

namespace zento {

void Build_IO_States(TRoom*, TIO_States& states) { states.fill(IO_WANT_KEEP); }
void Send_IO_States(TGpio_Sender&, TRoom*, const TIO_States&, bool, bool) {}
void On_Gpio_Datagram(const QByteArray&, uint32_t) {}

}  // namespace zento
