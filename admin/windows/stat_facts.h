#pragma once
// Gathers the statistics page's facts once: this computer's (system_information.h) and,
// through the data module, the engine's and the database's.

#include "admin/windows/stat_form_logic.h"

namespace zento {

class Tdm1;

// `module` may be null (no database): the database's part stays empty.
TStatistics_Facts Gather_Statistics_Facts(Tdm1* module);

}  // namespace zento
