#pragma once
// The special devices of the main station's live model as the encoder links see them.

#include <QList>

#include "devicelink/encoder/tcp_quarlen.h"

namespace zento {

// Devices_List in its order: each device's kind and whether it has a connection thread.
// Main thread.
QList<TEncoder_Device_State> Station_Encoder_Devices();

// The first network card encoder of Devices_List with a connection thread: true and its
// position; false when there is none. Main thread.
bool Find_Online_Tcp_Quarlen(int& index);

}  // namespace zento
