// What the workstations' requests read and write in the database: every statement takes
// its values as bound parameters.

#include "core/guests/pin_hash.h"
#include "database/data_module.h"
#include "database/column_values.h"
#include "database/read_rows.h"

namespace zento {

// Resets the row first, so after a false result the caller holds defaults and not the data of an
// earlier call. The group is joined in for its hours, which means an arrival whose group row does
// not exist counts as not found.
bool Tdm1::Read_Arrival_Check_In(int32_t customer_aa, TArrival_Check_In_Row& row) {
  row = {};
  if (!DB_INIT) return false;
  bool found = false;
  Read_Rows(*this,
            QStringLiteral("select A.GROUP_AA, A.PMS_AA, A.ONOMA, A.HMERA_IN, A.HMERA_OUT, A.ROOM_AA, A.IS_SHARE, "
                           "G.ORA_IN, G.ORA_OUT from ARRIVAL_CUSTS A, ARRIVAL_GROUPS G "
                           "where (A.AA = ?) and (G.AA = A.GROUP_AA)"),
            {FbValue(customer_aa)}, [&row, &found](TQueryDataSet& rows) {
              // The first row wins; a further one is ignored and does not overwrite it.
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
              // Null is noted separately because the converted time alone would not tell an hour
              // that was never set from a real one such as midnight.
              row.Has_ORA_IN = !ora_in.isNull();
              row.ORA_IN = ora_in.toDateTime();
              row.Has_ORA_OUT = !ora_out.isNull();
              row.ORA_OUT = ora_out.toDateTime();
            });
  return found;
}

namespace data_module_ws_requests_detail {

// A text column: null for an empty text.

Tdm1::TOperator_Row Operator_Of(TQueryDataSet& rows) {
  // Shared by the operator readers, so each of their SELECTs has to name all five columns read
  // here. For IS_ADMIN and IS_ERASED only 1 counts as true.
  Tdm1::TOperator_Row row;
  row.AA = rows.FieldValue(QStringLiteral("AA")).toInt();
  row.USERNAME = rows.FieldValue(QStringLiteral("USERNAME")).toString();
  row.IS_ADMIN = rows.FieldValue(QStringLiteral("IS_ADMIN")).toInt() == 1;
  row.IS_ERASED = rows.FieldValue(QStringLiteral("IS_ERASED")).toInt() == 1;
  row.GS_SHOW = rows.FieldValue(QStringLiteral("GS_SHOW")).toInt();
  return row;
}

}  // namespace data_module_ws_requests_detail

// Operators marked as erased are returned too, with IS_ERASED set, and so is number 0; the
// condition leaves out just the negative numbers. Without a database the result is an empty list,
// the same as for an empty table.
std::vector<Tdm1::TOperator_Row> Tdm1::Read_Operators() {
  std::vector<TOperator_Row> operators;
  if (!DB_INIT) return operators;
  Read_Rows(*this,
            QStringLiteral("select AA, USERNAME, IS_ADMIN, IS_ERASED, GS_SHOW from USERS where AA > -1 order by AA"),
            [&operators](TQueryDataSet& rows) { operators.push_back(data_module_ws_requests_detail::Operator_Of(rows)); });
  return operators;
}

// Unlike Read_Arrival_Check_In, this leaves the caller's row as it was when nothing is found, so
// the result has to be checked before the row is used.
bool Tdm1::Read_Operator(int32_t aa, TOperator_Row& row) {
  bool found = false;
  if (!DB_INIT) return false;
  Read_Rows(*this, QStringLiteral("select AA, USERNAME, IS_ADMIN, IS_ERASED, GS_SHOW from USERS where AA = ?"),
            {FbValue(aa)}, [&](TQueryDataSet& rows) {
              row = data_module_ws_requests_detail::Operator_Of(rows);
              found = true;
            });
  return found;
}

// Draws the number from the generator before the insert, so it can be returned to the caller
// without reading the row back. The result is -1 if the draw or the insert fails. A Firebird
// generator is not wound back by a rollback, so a failed insert leaves a gap in the numbers.
int32_t Tdm1::Insert_Operator(const QString& name, const QString& password, bool is_admin, bool is_erased,
                              int32_t gs_show) {
  if (!DB_INIT) return -1;
  bool ok = false;
  // RDB$DATABASE holds exactly one row, so the generator steps once.
  const QVariant aa = QFind(QStringLiteral("select gen_id(USERS_AA_GEN, 1) from RDB$DATABASE"), {}, true, false, &ok);
  if (!ok || aa.isNull()) return -1;
  // An empty password is not hashed and ends up as null in PSWD. Otherwise the hash is made from
  // the first Login_Text_Width characters, the same cut that Update_Operator makes, so both store
  // comparable hashes.
  const QString hash = password.isEmpty() ? QString() : Make_Secret_Hash(password.left(Login_Text_Width));
  int64_t rows = 0;
  if (!Exec_In_Trans_Rows(QStringLiteral("insert into USERS (AA, USERNAME, PSWD, IS_ADMIN, IS_ERASED, GS_SHOW) "
                                         "values (?, ?, ?, ?, ?, ?)"),
                          {FbValue(aa.toInt()), Text_Or_Null(name.left(Login_Text_Width)),
                           Text_Or_Null(hash), FbValue(is_admin ? 1 : 0),
                           FbValue(is_erased ? 1 : 0), FbValue(gs_show)},
                          false, rows) ||
      rows != 1)
    return -1;
  return aa.toInt();
}

// An empty password means "keep the stored one": PSWD is then not named in the statement. The SET
// list and the values grow side by side, and the operator's number is added last because its
// placeholder stands in the WHERE.
bool Tdm1::Update_Operator(int32_t aa, const QString& name, const QString& password, bool is_admin, bool is_erased,
                           int32_t gs_show) {
  if (!DB_INIT) return false;
  QString sql = QStringLiteral("update USERS set USERNAME = ?, IS_ADMIN = ?, IS_ERASED = ?, GS_SHOW = ?");
  FbParams params{Text_Or_Null(name.left(Login_Text_Width)), FbValue(is_admin ? 1 : 0), FbValue(is_erased ? 1 : 0),
                  FbValue(gs_show)};
  if (!password.isEmpty()) {
    const QString hash = Make_Secret_Hash(password.left(Login_Text_Width));
    // Without a hash the whole update is refused, so the stored password is not replaced by an
    // empty text.
    if (hash.isEmpty()) return false;
    sql += QStringLiteral(", PSWD = ?");
    params.push_back(FbValue(hash));
  }
  params.push_back(FbValue(aa));
  int64_t rows = 0;
  // The row count separates a changed operator from a number that matches nobody, for which the
  // statement itself succeeds with 0 rows.
  return Exec_In_Trans_Rows(sql + QStringLiteral(" where AA = ?"), params, false, rows) && rows == 1;
}

// Marks the operator and keeps his row, so records that refer to his number still find a name.
// Erasing someone already erased matches the row again and is still a success.
bool Tdm1::Erase_Operator(int32_t aa) {
  if (!DB_INIT) return false;
  int64_t rows = 0;
  return Exec_In_Trans_Rows(QStringLiteral("update USERS set IS_ERASED = 1 where AA = ?"), {FbValue(aa)}, false, rows) &&
         rows == 1;
}

std::vector<Tdm1::TRights_Window_Row> Tdm1::Read_Rights_Windows(bool greek) {
  std::vector<TRights_Window_Row> windows;
  if (!DB_INIT) return windows;
  Read_Rows(*this,
            greek ? QStringLiteral("select AA, WIN_NAME as W_NAME from WINDOWS order by AA")
                  : QStringLiteral("select AA, UK_WIN_NAME as W_NAME from WINDOWS order by AA"),
            [&windows](TQueryDataSet& rows) {
              windows.push_back({rows.FieldValue(QStringLiteral("AA")).toInt(),
                                 rows.FieldValue(QStringLiteral("W_NAME")).toString()});
            });
  return windows;
}

// Lists every command, with the operator's right beside it. The right comes from a subselect, so a
// command with no USER_ALLOW row is still listed, and its null reads as not allowed. The subselect
// may yield at most one row per operator and command, otherwise Firebird fails the whole SELECT.
std::vector<Tdm1::TRights_Command_Row> Tdm1::Read_Rights_Commands(int32_t user_aa, bool greek) {
  std::vector<TRights_Command_Row> commands;
  if (!DB_INIT) return commands;
  // A column name cannot be bound, so it is chosen from two fixed texts.
  const QString name = greek ? QStringLiteral("E1.NAME") : QStringLiteral("E1.UK_NAME");
  Read_Rows(*this,
            QStringLiteral("select E1.AA, E1.WIN_AA, ") + name +
                QStringLiteral(" as E_NAME, E1.COMMAND_ID, (select U.ALLOWED from USER_ALLOW U where "
                               "(U.ENERGEIA_AA = E1.AA) and (U.USER_AA = ?)) as ALLOWED from ENERGEIES E1 "
                               "order by E1.WIN_AA, E1.AA"),
            {FbValue(user_aa)}, [&commands](TQueryDataSet& rows) {
              TRights_Command_Row row;
              row.AA = rows.FieldValue(QStringLiteral("AA")).toInt();
              row.WIN_AA = rows.FieldValue(QStringLiteral("WIN_AA")).toInt();
              row.Name = rows.FieldValue(QStringLiteral("E_NAME")).toString();
              row.COMMAND_ID = rows.FieldValue(QStringLiteral("COMMAND_ID")).toInt();
              row.ALLOWED = rows.FieldValue(QStringLiteral("ALLOWED")).toInt() == 1;
              commands.push_back(row);
            });
  return commands;
}

// Matching on operator and command keeps one row per pair, which the subselect in
// Read_Rights_Commands depends on.
bool Tdm1::Save_User_Allow(int32_t user_aa, int32_t energeia_aa, bool allowed) {
  if (!DB_INIT) return false;
  return Exec_In_Trans(QStringLiteral("update or insert into USER_ALLOW (USER_AA, ENERGEIA_AA, ALLOWED) values (?, ?, ?) "
                                      "matching (USER_AA, ENERGEIA_AA)"),
                       {FbValue(user_aa), FbValue(energeia_aa), FbValue(allowed ? 1 : 0)});
}

// Applies the changes in one transaction, all or none: if the third of five fails, the first two
// are undone and the last two are not tried. An empty list succeeds without starting a
// transaction.
bool Tdm1::Save_User_Rights(int32_t user_aa, const std::vector<TUser_Allow_Change>& changes) {
  if (!DB_INIT) return false;
  if (changes.empty()) return true;
  Prepare_Exec_In_Trans();
  bool ok = true;
  for (const TUser_Allow_Change& change : changes) {
    int64_t rows = 0;
    ok = Exec_In_Trans_Rows(QStringLiteral("update USER_ALLOW set ALLOWED = ? where (USER_AA = ?) and (ENERGEIA_AA = ?)"),
                            {FbValue(change.ALLOWED ? 1 : 0), FbValue(user_aa), FbValue(change.ENERGEIA_AA)}, true,
                            rows);
    // No row updated means this right was never stored for the operator, so it is inserted. The
    // value order differs: ALLOWED comes first in the update and last in the insert.
    if (ok && rows == 0) {
      ok = Exec_In_Trans(QStringLiteral("insert into USER_ALLOW (USER_AA, ENERGEIA_AA, ALLOWED) values (?, ?, ?)"),
                         {FbValue(user_aa), FbValue(change.ENERGEIA_AA), FbValue(change.ALLOWED ? 1 : 0)}, true);
    }
    if (!ok) break;
  }
  Finalize_Exec_In_Trans(!ok);
  return ok;
}

// Returns stored rows only, so a command without a row is absent here, whereas
// Read_Rights_Commands shows it as not allowed. The element type is the one Save_User_Rights
// takes, so rights read from one operator can be saved for another.
std::vector<Tdm1::TUser_Allow_Change> Tdm1::Read_User_Allow(int32_t user_aa) {
  std::vector<TUser_Allow_Change> rows_read;
  if (!DB_INIT) return rows_read;
  Read_Rows(*this,
            QStringLiteral("select ENERGEIA_AA, ALLOWED from USER_ALLOW where USER_AA = ? order by ENERGEIA_AA"),
            {FbValue(user_aa)}, [&rows_read](TQueryDataSet& rows) {
              rows_read.push_back({rows.FieldValue(QStringLiteral("ENERGEIA_AA")).toInt(),
                                   rows.FieldValue(QStringLiteral("ALLOWED")).toInt() == 1});
            });
  return rows_read;
}

// Gives the SELECT as text for a caller that runs it itself. Its conditions are those of
// Read_Rights_Copy_List and have to change with them.
QString Tdm1::Rights_Copy_List_Select(int32_t edited_aa) {
  // The AA is a number of ours, written as digits.
  return QStringLiteral("select AA, USERNAME, IS_ERASED from USERS where (AA <> %1) and "
                        "(coalesce(IS_ADMIN, 0) <> 1) and (AA > 0)")
      .arg(edited_aa);
}

// Leaves out the edited operator, the administrators and the numbers below 1. The coalesce
// matters: for a null IS_ADMIN a plain "<> 1" would be unknown, and the operator would drop out of
// the list. Erased operators stay in, marked as such.
std::vector<Tdm1::TOperator_Row> Tdm1::Read_Rights_Copy_List(int32_t edited_aa) {
  std::vector<TOperator_Row> operators;
  if (!DB_INIT) return operators;
  Read_Rows(*this,
            QStringLiteral("select AA, USERNAME, IS_ADMIN, IS_ERASED, GS_SHOW from USERS where (AA <> ?) and "
                           "(coalesce(IS_ADMIN, 0) <> 1) and (AA > 0) order by USERNAME"),
            {FbValue(edited_aa)},
            [&operators](TQueryDataSet& rows) { operators.push_back(data_module_ws_requests_detail::Operator_Of(rows)); });
  return operators;
}

// The insert returns the number the database gave the row, so no second query is needed. 0 means
// that nothing was stored.
int32_t Tdm1::Insert_Arrival_Group(const QString& onoma, TDateTime hmera_in, TDateTime ora_in, TDateTime hmera_out,
                                   TDateTime ora_out) {
  if (!DB_INIT) return 0;
  bool ok = false;
  const QVariant aa = QFind(QStringLiteral("insert into ARRIVAL_GROUPS (ONOMA, HMERA_IN, ORA_IN, HMERA_OUT, ORA_OUT) "
                                           "values (?, ?, ?, ?, ?) returning AA"),
                            {Text_Or_Null(onoma), FbValue::date(hmera_in),
                             FbValue::time(ora_in), FbValue::date(hmera_out), FbValue::time(ora_out)},
                            false, false, &ok);
  return ok ? aa.toInt() : 0;
}

bool Tdm1::Update_Arrival_Group(int32_t aa, const QString& onoma, TDateTime hmera_in, TDateTime ora_in,
                                TDateTime hmera_out, TDateTime ora_out) {
  if (!DB_INIT) return false;
  return Exec_In_Trans(QStringLiteral("update ARRIVAL_GROUPS set ONOMA = ?, HMERA_IN = ?, ORA_IN = ?, HMERA_OUT = ?, "
                                      "ORA_OUT = ? where AA = ?"),
                       {Text_Or_Null(onoma), FbValue::date(hmera_in),
                        FbValue::time(ora_in), FbValue::date(hmera_out), FbValue::time(ora_out), FbValue(aa)});
}

// Removes a group and all that hangs on it in one transaction. The order matters: the PMS_KEYS
// rows are found through the group's ARRIVAL_CUSTS rows, so they have to go before those rows do,
// and the group itself goes last. After a failure each later step is skipped.
bool Tdm1::Delete_Arrival_Group(int32_t aa, TDateTime old_group_day) {
  if (!DB_INIT) return false;
  const FbParams group{FbValue(aa)};
  Prepare_Exec_In_Trans();
  // Guests with PMS_AA 0 are left out of the subselect, so PMS_KEYS rows numbered 0 are not
  // deleted along with this group.
  bool ok = Exec_In_Trans(QStringLiteral("delete from PMS_KEYS P1 where P1.PMS_AA in (select P2.PMS_AA from "
                                         "ARRIVAL_CUSTS P2 where (P2.GROUP_AA = ?) and (P2.PMS_AA <> 0))"),
                          group, true);
  ok = ok && Exec_In_Trans(QStringLiteral("execute procedure DEL_GROUP_SI_KEYS(?)"), group, true);
  ok = ok && Exec_In_Trans(QStringLiteral("delete from ARRIVAL_CUSTS where GROUP_AA = ?"), group, true);
  // A day of 0 means that the group is not to be noted in OLD_GROUPS.
  if (ok && old_group_day != 0)
    ok = Exec_In_Trans(QStringLiteral("insert into OLD_GROUPS (HMERA_IN, AA) values (?, ?)"),
                       {FbValue::date(old_group_day), FbValue(aa)}, true);
  ok = ok && Exec_In_Trans(QStringLiteral("delete from ARRIVAL_GROUPS where AA = ?"), group, true);
  Finalize_Exec_In_Trans(!ok);
  return ok;
}

// The result tells whether the group exists and is_auto_pms what it says, so true with a false
// flag is a known group that is not automatic. A null column reads as false.
bool Tdm1::Read_Group_Auto_PMS(int32_t group_aa, bool& is_auto_pms) {
  is_auto_pms = false;
  bool found = false;
  if (!DB_INIT) return false;
  Read_Rows(*this, QStringLiteral("select IS_AUTO_PMS from ARRIVAL_GROUPS where AA = ?"), {FbValue(group_aa)},
            [&](TQueryDataSet& rows) {
              found = true;
              is_auto_pms = rows.FieldValue(QStringLiteral("IS_AUTO_PMS")).toInt() == 1;
            });
  return found;
}

// Returns the new row's number, or 0 if it was not stored. ATOMA is bound as 16 bits, so atoma has
// to lie between -32768 and 32767; 70000 would arrive as 4464. The workstation name is cut to 16
// characters.
int32_t Tdm1::Insert_Arrival_Cust(int32_t group_aa, const QString& onoma, int32_t atoma, TDateTime hmera_in,
                                  TDateTime hmera_out, int32_t room_aa, const QString& workstation) {
  if (!DB_INIT) return 0;
  bool ok = false;
  const QVariant aa = QFind(QStringLiteral("insert into ARRIVAL_CUSTS (GROUP_AA, ONOMA, ATOMA, HMERA_IN, HMERA_OUT, "
                                           "ROOM_AA, WS) values (?, ?, ?, ?, ?, ?, ?) returning AA"),
                            {FbValue(group_aa), Text_Or_Null(onoma), FbValue::int16(static_cast<int16_t>(atoma)),
                             FbValue::date(hmera_in), FbValue::date(hmera_out), FbValue(room_aa),
                             Text_Or_Null(workstation.left(16))},
                            false, false, &ok);
  return ok ? aa.toInt() : 0;
}

// WS is not in the SET list, so the row keeps the workstation that entered it, whoever changes it
// later.
bool Tdm1::Update_Arrival_Cust(int32_t aa, int32_t group_aa, const QString& onoma, int32_t atoma, TDateTime hmera_in,
                               TDateTime hmera_out, int32_t room_aa) {
  if (!DB_INIT) return false;
  return Exec_In_Trans(QStringLiteral("update ARRIVAL_CUSTS set GROUP_AA = ?, ONOMA = ?, ATOMA = ?, HMERA_IN = ?, "
                                      "HMERA_OUT = ?, ROOM_AA = ? where AA = ?"),
                       {FbValue(group_aa), Text_Or_Null(onoma),
                        FbValue::int16(static_cast<int16_t>(atoma)), FbValue::date(hmera_in),
                        FbValue::date(hmera_out), FbValue(room_aa), FbValue(aa)});
}

}  // namespace zento
