#include "core/services/pms_interfaces.h"

namespace zento {

namespace {
TPmsInterfacesService* installed_pms_interfaces = nullptr;
}

TPmsInterfacesService* Pms_Interfaces() { return installed_pms_interfaces; }

void Set_Pms_Interfaces(TPmsInterfacesService* service) { installed_pms_interfaces = service; }

}  // namespace zento
