// What the workstations' requests read and write in the database: every statement takes
// its values as bound parameters.

#include "database/data_module.h"
#include "database/read_rows.h"

namespace zento {

bool Tdm1::Read_Arrival_Check_In(int32_t customer_aa, TArrival_Check_In_Row& row) {
  row = {};
  if (!DB_INIT) return false;
  bool found = false;
  Read_Rows(*this,
            QStringLiteral("select A.GROUP_AA, A.PMS_AA, A.ONOMA, A.HMERA_IN, A.HMERA_OUT, A.ROOM_AA, A.IS_SHARE, "
                           "G.ORA_IN, G.ORA_OUT from ARRIVAL_CUSTS A, ARRIVAL_GROUPS G "
                           "where (A.AA = ?) and (G.AA = A.GROUP_AA)"),
            {FbValue(customer_aa)}, [&row, &found](TQueryDataSet& rows) {
              if (found) return;
              found = true;
              row.GROUP_AA = rows.FieldValue(QStringLiteral("GROUP_AA")).toInt();
              row.PMS_AA = rows.FieldValue(QStringLiteral("PMS_AA")).toInt();
              row.ONOMA = rows.FieldValue(QStringLiteral("ONOMA")).toString();
              row.HMERA_IN = rows.FieldValue(QStringLiteral("HMERA_IN")).toDateTime();
              row.HMERA_OUT = rows.FieldValue(QStringLiteral("HMERA_OUT")).toDateTime();
              row.ROOM_AA = rows.FieldValue(QStringLiteral("ROOM_AA")).toInt();
              row.IS_SHARE = rows.FieldValue(QStringLiteral("IS_SHARE")).toInt() != 0;
              const FbValue ora_in = rows.FieldValue(QStringLiteral("ORA_IN"));
              const FbValue ora_out = rows.FieldValue(QStringLiteral("ORA_OUT"));
              row.Has_ORA_IN = !ora_in.isNull();
              row.ORA_IN = ora_in.toDateTime();
              row.Has_ORA_OUT = !ora_out.isNull();
              row.ORA_OUT = ora_out.toDateTime();
            });
  return found;
}

}  // namespace zento
