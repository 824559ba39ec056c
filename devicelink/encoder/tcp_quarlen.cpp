/*
 * A linear search that stops at the first match; `index` is written only on that path.
 */
#include "devicelink/encoder/tcp_quarlen.h"

#include "core/device_kinds.h"

namespace zento {

bool Find_Online_Tcp_Quarlen(const QList<TEncoder_Device_State>& devices, int& index) {
  for (int i = 0; i < devices.size(); ++i) {
    if (devices[i].Kind == XPORT_QUARLEN && devices[i].Connected) {
      index = i;
      return true;
    }
  }
  return false;
}

}  // namespace zento
