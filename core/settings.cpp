#include "core/settings.h"

namespace zento {

TSettings Settings;

void Reset_Settings() { Settings = TSettings{}; }

}  // namespace zento
