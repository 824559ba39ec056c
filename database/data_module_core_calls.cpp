// The calls of the core model whose table routines are not written yet: each does
// nothing and answers "nothing done", as the core expects of a missing data module.

#include "database/data_module.h"

namespace zento {

void Tdm1::Save_Arrival_SI_Key_Row(int32_t, int32_t) {}
bool Tdm1::Arrival_SI_Key_Rooms(int32_t, QList<int32_t>&) { return false; }

}  // namespace zento
