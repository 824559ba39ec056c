/*
 * Stores an edited recipient group as one row of EMAILS, leaving the lock, the choice between
 * update and insert and the commit to TRow_Lock_Edit.
 */
#include "database/email_group_edit.h"

#include "database/column_values.h"

namespace zento {

TEmail_Group_Edit::TEmail_Group_Edit(Tdm1& dm)
    : row_(dm, QStringLiteral("EMAILS"), QStringLiteral("Email_Group_Trans")) {}

int32_t TEmail_Group_Edit::Save(int32_t aa, const TValues& values) {
  const FbParams fields{Text_Or_Null(values.NAME.left(50)), Text_Or_Null(values.ADDRESS.left(100)),
                        FbValue(values.GS_SHOW), FbValue(values.ENABLED ? 1 : 0)};
  // AA is not in fields: it is the last placeholder of the update and the first of the insert.
  return row_.Save(aa, {QStringLiteral("update EMAILS set NAME = ?, ADDRESS = ?, GS_SHOW = ?, ENABLED = ? where AA = ?"),
                        fields,
                        QStringLiteral("insert into EMAILS (AA, NAME, ADDRESS, GS_SHOW, ENABLED) values (?, ?, ?, ?, ?)"),
                        fields});
}

}  // namespace zento
