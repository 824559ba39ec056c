#include "core/services/arrival_list.h"

namespace zento {

namespace {
TArrivalListService* installed_arrival_list = nullptr;
}

TArrivalListService* Arrival_List() { return installed_arrival_list; }

void Set_Arrival_List(TArrivalListService* service) { installed_arrival_list = service; }

}  // namespace zento
