#include "core/services/device_link.h"

namespace zento {

namespace {
TDeviceLinkService* installed_device_link = nullptr;
}

TDeviceLinkService* Device_Link() { return installed_device_link; }

void Set_Device_Link(TDeviceLinkService* service) { installed_device_link = service; }

}  // namespace zento
