#include "database/staff_list.h"

#include "database/query_data_set.h"

namespace zento {

void Set_Staff_List_Query(TQueryDataSet& rows) {
  rows.SelectSQL =
      QStringLiteral("select AA, SURNAME, NAME, KIND, ACCESS_APO, ACCESS_MEXRI from STAFF order by AA");
  rows.Params.clear();
  rows.UpdateTable = QStringLiteral("STAFF");
  rows.KeyField = QStringLiteral("AA");
}

}  // namespace zento
