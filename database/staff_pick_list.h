#pragma once
// The staff members as a pick list offers them: each member's number, surname and name.
// The pick list adds its own order (by a column title the operator clicks).

#include <QString>

namespace zento {

// The select of the staff pick list, without an order.
QString Staff_Pick_List_Select();

}  // namespace zento
