#pragma once
// The staff table as the windows' grids list and edit it: each member's number, surname,
// name, kind and access hours, in number order, written back to STAFF by the number.

namespace zento {

class TQueryDataSet;

// Gives a query dataset the staff list's select, its table and its key.
void Set_Staff_List_Query(TQueryDataSet& rows);

}  // namespace zento
