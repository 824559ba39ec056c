#include "database/operator_row_edit.h"

#include "core/guests/pin_hash.h"
#include "database/column_values.h"
#include "database/data_module.h"

namespace zento {

TOperator_Row_Edit::TOperator_Row_Edit(Tdm1& dm)
    : row_(dm, QStringLiteral("USERS"), QStringLiteral("Operator_Edit_Trans")) {}

int32_t TOperator_Row_Edit::Save(int32_t aa, const TValues& values) {
  const QString name = values.USERNAME.left(Tdm1::Login_Text_Width);
  QString hash;
  if (!values.Password.isEmpty()) {
    hash = Make_Secret_Hash(values.Password.left(Tdm1::Login_Text_Width));
    if (hash.isEmpty()) {
      row_.Set_Error(FbError::local(QStringLiteral("the password could not be protected")));
      return -1;
    }
  }
  const FbValue is_admin(values.IS_ADMIN ? 1 : 0);
  const FbValue is_erased(values.IS_ERASED ? 1 : 0);
  TRow_Lock_Edit::TSave save;
  // An empty password keeps the stored hash.
  save.Update = QStringLiteral("update USERS set USERNAME = ?, IS_ADMIN = ?, IS_ERASED = ?, GS_SHOW = ?");
  save.Update_Values = {Text_Or_Null(name), is_admin, is_erased, FbValue(values.GS_SHOW)};
  if (!hash.isEmpty()) {
    save.Update += QStringLiteral(", PSWD = ?");
    save.Update_Values.push_back(FbValue(hash));
  }
  save.Update += QStringLiteral(" where AA = ?");
  save.Insert = QStringLiteral("insert into USERS (AA, USERNAME, PSWD, IS_ADMIN, IS_ERASED, GS_SHOW) "
                               "values (?, ?, ?, ?, ?, ?)");
  save.Insert_Values = {Text_Or_Null(name), Text_Or_Null(hash), is_admin, is_erased, FbValue(values.GS_SHOW)};
  return row_.Save(aa, save);
}

}  // namespace zento
