#include "devicelink/encoder/tcp_quarlen.h"

#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"

namespace zento {

bool Find_Online_Tcp_Quarlen(int& index) {
  const QList<TRoom*>& devices = Devices_List.RawList();
  for (int i = 0; i < devices.size(); ++i) {
    const TRoom* device = devices[i];
    if (device != nullptr && device->XPORT_TYPE == XPORT_QUARLEN && device->THREAD != nullptr) {
      index = i;
      return true;
    }
  }
  return false;
}

}  // namespace zento
