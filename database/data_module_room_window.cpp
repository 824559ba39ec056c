// The room window's reads of the data module: the dates the packet debug window shows
// and the fault dialog's REPAIRS row.
#include "database/data_module.h"

#include "database/query_data_set.h"

namespace zento {

namespace {

// Serves small reads for windows and dialogs in two ways. Some routines run their query at once
// through QFind and unpack the variant it returns, while the Setup routines fill in a data set's
// SQL, key column and yes/no fields and leave opening it to the caller. The one deletion goes
// through the transaction calls instead. Failure comes back as an empty optional, 0, -1 or false,
// so a caller has to test for that value before using the result.
std::optional<double> Room_Window_Date_Of(const QVariant& value) {
  if (value.isNull() || !value.isValid()) return std::nullopt;
  return value.toDouble();
}

}  // namespace

std::optional<TRoom_Dates_Row> Tdm1::Read_Room_Dates(int32_t room_aa) {
  bool ok = false;
  const QVariant row =
      QFind(QStringLiteral("select CREATED, LAST_CLEANED, LAST_SERVICE from ROOMS where AA = ?"), {room_aa}, false,
            false, &ok);
  // Anything but a list of columns gives no result at all, whereas a null date in a row that was
  // found empties just that one field.
  if (!ok || row.typeId() != QMetaType::QVariantList) return std::nullopt;
  const QVariantList values = row.toList();
  if (values.size() < 3) return std::nullopt;
  return TRoom_Dates_Row{Room_Window_Date_Of(values[0]), Room_Window_Date_Of(values[1]),
                         Room_Window_Date_Of(values[2])};
}

int32_t Tdm1::Next_Repair_AA() {
  bool ok = false;
  // RDB$DATABASE holds exactly one row, so the generator advances once per call. Firebird does not
  // roll generators back, so a number drawn here is used up even if no row is ever stored with it.
  const QVariant aa = QFind(QStringLiteral("select gen_id(ROOMS_AA_GEN, 1) from RDB$DATABASE"), {}, true, false, &ok);
  return ok ? aa.toInt() : 0;
}

void Tdm1::Setup_Repair_Data_Set(TQueryDataSet& data_set, int32_t repair_aa) {
  data_set.SelectSQL = QStringLiteral(
      "select first 1 AA, ROOM_DB_AA, DATE_CREATED, DATE_FIXED, PERIGRAFI, IS_FIXED from REPAIRS where AA = ?");
  data_set.Params = {repair_aa};
  // Of the three Setup routines this is the one that names a table to update.
  data_set.UpdateTable = QStringLiteral("REPAIRS");
  data_set.KeyField = QStringLiteral("AA");
  data_set.Boolean_Fields = QStringList{QStringLiteral("IS_FIXED")};
}

void Tdm1::Setup_Operators_Data_Set(TQueryDataSet& data_set) {
  data_set.SelectSQL = QStringLiteral(
      "select U.AA, U.USERNAME, U.IS_ADMIN, U.IS_ERASED, U.GS_SHOW from USERS U where (U.AA > -1) order by U.USERNAME");
  data_set.KeyField = QStringLiteral("AA");
  data_set.Boolean_Fields = QStringList{QStringLiteral("IS_ADMIN"), QStringLiteral("IS_ERASED")};
}

void Tdm1::Setup_Email_Groups_Data_Set(TQueryDataSet& data_set) {
  data_set.SelectSQL = QStringLiteral("select AA, NAME, ADDRESS, GS_SHOW, ENABLED from EMAILS order by AA");
  data_set.KeyField = QStringLiteral("AA");
  data_set.Boolean_Fields = QStringList{QStringLiteral("ENABLED")};
}

int Tdm1::Count_Email_Groups() {
  bool ok = false;
  const QVariant count = QFind(QStringLiteral("select count(AA) as COUNT123 from EMAILS"), {}, true, false, &ok);
  // A failed count gives -1, which keeps it apart from the 0 of an empty table.
  return ok ? count.toInt() : -1;
}

bool Tdm1::Read_Email_Group(int32_t aa, TEmail_Group_Row& row) {
  if (!DB_INIT) return false;
  bool ok = false;
  const QVariant found = QFind(QStringLiteral("select first 1 AA, NAME, ADDRESS, GS_SHOW, ENABLED from EMAILS where AA = ?"),
                               {FbValue(aa)}, true, false, &ok);
  const QVariantList values = found.toList();
  // An empty result converts to a list of no values and fails the size test, so the caller's row
  // is assigned only when all five columns arrived.
  if (!ok || values.size() != 5 || values[0].isNull()) return false;
  row = {values[0].toInt(), values[1].toString(), values[2].toString(), values[3].toInt(), values[4].toInt() != 0};
  return true;
}

bool Tdm1::Delete_Email_Group(int32_t aa) {
  if (!DB_INIT) return false;
  Prepare_Exec_In_Trans();
  int64_t rows = 0;
  // Success needs exactly one deleted row. An AA without a row runs without error but gives 0
  // rows, so it is finalized and reported as a failure.
  const bool ok = Exec_In_Trans_Rows(QStringLiteral("delete from EMAILS where AA = ?"), {FbValue(aa)}, true, rows) &&
                  rows == 1;
  Finalize_Exec_In_Trans(!ok);
  return ok;
}

}  // namespace zento
