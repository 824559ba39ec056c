#include "core/services/data_module.h"

namespace zento {

namespace {
TDataModuleService* installed_data_module = nullptr;
}

TDataModuleService* Data_Module() { return installed_data_module; }

void Set_Data_Module(TDataModuleService* module) { installed_data_module = module; }

}  // namespace zento
