#include "devicelink/network/station_encoder_devices.h"

#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"

namespace zento {

QList<TEncoder_Device_State> Station_Encoder_Devices() {
  QList<TEncoder_Device_State> states;
  for (const TRoom* device : Devices_List.RawList()) {
    TEncoder_Device_State state;
    if (device != nullptr) {
      state.Kind = device->XPORT_TYPE;
      state.Connected = device->THREAD != nullptr;
    }
    states.append(state);
  }
  return states;
}

bool Find_Online_Tcp_Quarlen(int& index) { return Find_Online_Tcp_Quarlen(Station_Encoder_Devices(), index); }

}  // namespace zento
