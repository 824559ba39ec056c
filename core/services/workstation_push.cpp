#include "core/services/workstation_push.h"

namespace zento {

namespace {
TWorkstationPushService* installed_push = nullptr;
}

TWorkstationPushService* Workstation_Push() { return installed_push; }

void Set_Workstation_Push(TWorkstationPushService* service) { installed_push = service; }

}  // namespace zento
