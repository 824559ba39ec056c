#include "database/staff_pick_list.h"

namespace zento {

QString Staff_Pick_List_Select() { return QStringLiteral("select AA, SURNAME, NAME from STAFF"); }

}  // namespace zento
