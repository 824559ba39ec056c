// The arriving groups and their customers: as the workstations receive them, and the
// arrival list's own reads and writes; and what the server reports of the open database.

#include <QRegularExpression>

#include "database/column_values.h"
#include "database/data_module.h"
#include "database/read_rows.h"

namespace zento {

// The list comes back empty both when DB_INIT is false and when no row qualifies, so the caller
// cannot tell the two apart. Groups whose AA is zero or negative are kept out by the query itself.
std::vector<TArrival_Group_Row> Tdm1::Read_Arrival_Groups() {
  std::vector<TArrival_Group_Row> groups;
  if (!DB_INIT) return groups;
  Read_Rows(*this,
            QStringLiteral("select AA, HMERA_IN, HMERA_OUT, ONOMA, ORA_IN, ORA_OUT, IS_AUTO_PMS "
                           "from ARRIVAL_GROUPS where AA > 0 order by AA"),
            [&groups](TQueryDataSet& rows) {
              TArrival_Group_Row g;
              g.AA = rows.FieldValue(QStringLiteral("AA")).toInt();
              g.HMERA_IN = rows.FieldValue(QStringLiteral("HMERA_IN")).toDateTime();
              g.HMERA_OUT = rows.FieldValue(QStringLiteral("HMERA_OUT")).toDateTime();
              // ONOMA is cut to 35 characters, the same limit Insert_PMS_Day_Group applies when it
              // writes the column.
              g.ONOMA = rows.FieldValue(QStringLiteral("ONOMA")).toString().left(35);
              g.ORA_IN = rows.FieldValue(QStringLiteral("ORA_IN")).toDateTime();
              g.ORA_OUT = rows.FieldValue(QStringLiteral("ORA_OUT")).toDateTime();
              g.IS_AUTO_PMS = rows.FieldValue(QStringLiteral("IS_AUTO_PMS")).toInt() != 0;
              groups.push_back(g);
            });
  return groups;
}

// Reads one group's customers in the form the workstations receive. Of each key it takes the id
// and the D17D20 word only, where Arrival_Cust_Of reads all five words. As with the groups, an
// empty list also stands for a database that is not open.
std::vector<TArrival_Cust_Row> Tdm1::Read_Arrival_Custs(int32_t group_aa) {
  std::vector<TArrival_Cust_Row> custs;
  if (!DB_INIT) return custs;
  QStringList keys;
  // Both %1 marks take the same slot number, so n = 3 adds "KEY3, BYTES_KEY3_D17D20" to the select
  // list.
  for (int n = 1; n <= 7; ++n) keys << QStringLiteral("KEY%1, BYTES_KEY%1_D17D20").arg(n);
  Read_Rows(*this,
            QStringLiteral("select AA, GROUP_AA, ONOMA, ATOMA, PMS_AA, HMERA_IN, HMERA_OUT, ROOM_AA, IS_SHARE, "
                           "ON_HOLD, ") +
                keys.join(QStringLiteral(", ")) + QStringLiteral(" from ARRIVAL_CUSTS where GROUP_AA = ? order by AA"),
            {FbValue(group_aa)}, [&custs](TQueryDataSet& rows) {
              TArrival_Cust_Row c;
              c.AA = rows.FieldValue(QStringLiteral("AA")).toInt();
              c.GROUP_AA = rows.FieldValue(QStringLiteral("GROUP_AA")).toInt();
              c.ONOMA = rows.FieldValue(QStringLiteral("ONOMA")).toString().left(30);
              c.ATOMA = rows.FieldValue(QStringLiteral("ATOMA")).toInt();
              c.PMS_AA = rows.FieldValue(QStringLiteral("PMS_AA")).toInt();
              c.HMERA_IN = rows.FieldValue(QStringLiteral("HMERA_IN")).toDateTime();
              c.HMERA_OUT = rows.FieldValue(QStringLiteral("HMERA_OUT")).toDateTime();
              c.ROOM_AA = rows.FieldValue(QStringLiteral("ROOM_AA")).toInt();
              c.IS_SHARE = rows.FieldValue(QStringLiteral("IS_SHARE")).toInt() != 0;
              c.ON_HOLD = rows.FieldValue(QStringLiteral("ON_HOLD")).toInt() != 0;
              for (int n = 1; n <= 7; ++n) {
                // Columns count their slots from 1 and the arrays from 0, so KEY1 lands in KEYS[0]
                // and KEY7 in KEYS[6].
                c.KEYS[n - 1] = rows.FieldValue(QStringLiteral("KEY%1").arg(n)).toInt();
                c.BYTES_KEY_D17D20[n - 1] = rows.FieldValue(QStringLiteral("BYTES_KEY%1_D17D20").arg(n)).toInt();
              }
              custs.push_back(c);
            });
  return custs;
}

namespace {

// The key columns of slot n = 1..7: KEYn and its five words, in the order of the words.
QString Key_Column(int n) { return QStringLiteral("KEY%1").arg(n); }
QStringList Key_Word_Columns(int n) {
  QStringList columns;
  // The order here is a contract: Arrival_Cust_Of and Save_PMS_Arrival_Keys pair position w of
  // this list with word w of their own arrays. Reordering the parts would silently put words under
  // the wrong columns.
  for (const char* part : {"D1D4", "D5D8", "D9D12", "D13D16", "D17D20"})
    columns << QStringLiteral("BYTES_KEY%1_%2").arg(n).arg(QLatin1String(part));
  return columns;
}

// Keeps a null column apart from a stored date: null becomes an empty optional instead of some
// number that could pass for a day.
std::optional<double> Optional_Time(const TQueryDataSet& rows, const QString& column) {
  const FbValue& value = rows.FieldValue(column);
  if (value.isNull()) return std::nullopt;
  return value.toDateTime();
}

// The same for whole numbers, so that a null GROUP_AA, ATOMA or ON_HOLD is not mistaken for a
// stored 0.
std::optional<int32_t> Optional_Int(const TQueryDataSet& rows, const QString& column) {
  const FbValue& value = rows.FieldValue(column);
  if (value.isNull()) return std::nullopt;
  return value.toInt();
}

// Every column of ARRIVAL_CUSTS the arrival list reads, for "select <columns> from
// ARRIVAL_CUSTS AC"; the dataset names them without the alias.
QString Arrival_Cust_Columns() {
  // The AC prefix is needed because Read_Room_Arrivals_Of_Day joins ARRIVAL_GROUPS, which has its
  // own AA, ONOMA, HMERA_IN and HMERA_OUT; without it those names would be ambiguous.
  QStringList columns{QStringLiteral("AC.AA"),     QStringLiteral("AC.GROUP_AA"), QStringLiteral("AC.PMS_AA"),
                      QStringLiteral("AC.ROOM_AA"), QStringLiteral("AC.ONOMA"),   QStringLiteral("AC.ATOMA"),
                      QStringLiteral("AC.HMERA_IN"), QStringLiteral("AC.HMERA_OUT"), QStringLiteral("AC.IS_SHARE"),
                      QStringLiteral("AC.ON_HOLD"), QStringLiteral("AC.WS"),      QStringLiteral("AC.RO_AA")};
  // Each slot adds its key id and five words, so the seven slots bring 42 columns on top of the 12
  // above.
  for (int n = 1; n <= 7; ++n) {
    columns << QStringLiteral("AC.") + Key_Column(n);
    for (const QString& word : Key_Word_Columns(n)) columns << QStringLiteral("AC.") + word;
  }
  return columns.join(QStringLiteral(", "));
}

// Builds a stored customer from the current row of a query that selected Arrival_Cust_Columns. The
// two must change together: a field read here has to be in that list. Unlike Read_Arrival_Custs it
// does not shorten the name, and it leaves the optional fields unset where the column is null.
TArrival_Cust_Stored Arrival_Cust_Of(const TQueryDataSet& rows) {
  TArrival_Cust_Stored row;
  row.AA = intField(rows, "AA");
  row.GROUP_AA = Optional_Int(rows, QStringLiteral("GROUP_AA"));
  row.PMS_AA = intField(rows, "PMS_AA");
  row.ROOM_AA = intField(rows, "ROOM_AA");
  if (const FbValue& name = rows.FieldValue(QStringLiteral("ONOMA")); !name.isNull()) row.ONOMA = name.toString();
  row.ATOMA = Optional_Int(rows, QStringLiteral("ATOMA"));
  row.HMERA_IN = Optional_Time(rows, QStringLiteral("HMERA_IN"));
  row.HMERA_OUT = Optional_Time(rows, QStringLiteral("HMERA_OUT"));
  row.IS_SHARE = flagField(rows, "IS_SHARE");
  row.ON_HOLD = Optional_Int(rows, QStringLiteral("ON_HOLD"));
  row.WS = rows.FieldValue(QStringLiteral("WS")).toString();
  row.RO_AA = intField(rows, "RO_AA");
  for (int n = 1; n <= 7; ++n) {
    row.KEYS[n - 1] = rows.FieldValue(Key_Column(n)).toInt();
    const QStringList words = Key_Word_Columns(n);
    for (int w = 0; w < 5; ++w) row.Key_Words[n - 1][w] = rows.FieldValue(words[w]).toInt();
  }
  return row;
}

// "(GROUP_AA = ?)" with the room's and the exception's conditions when given.
QString Group_Custs_Where(int32_t group_aa, int32_t room_aa, int32_t except_aa, FbParams& params) {
  // Conditions and parameters grow in step, because the values are bound to the question marks by
  // position. A zero room or exception means "no such condition", not a search for the value 0.
  // Group 5, room 0 and exception 12 give "(GROUP_AA = ?) and (AA <> ?)" with the values 5 and 12.
  QString where = QStringLiteral(" where (GROUP_AA = ?)");
  params.push_back(FbValue(group_aa));
  if (room_aa != 0) {
    where += QStringLiteral(" and (ROOM_AA = ?)");
    params.push_back(FbValue(room_aa));
  }
  if (except_aa != 0) {
    where += QStringLiteral(" and (AA <> ?)");
    params.push_back(FbValue(except_aa));
  }
  return where;
}

}  // namespace

// Looks a customer up by its own AA or by its PMS_AA. The row is cleared before anything else, so
// a false result never leaves the caller with data from an earlier call. If several customers
// carry the same PMS_AA, the ordering makes the one with the lowest AA win.
bool Tdm1::Read_Arrival_Cust(int32_t id, bool by_pms_aa, TArrival_Cust_Stored& row) {
  row = {};
  if (!DB_INIT) return false;
  bool found = false;
  Read_Rows(*this,
            QStringLiteral("select first 1 ") + Arrival_Cust_Columns() + QStringLiteral(" from ARRIVAL_CUSTS AC ") +
                (by_pms_aa ? QStringLiteral("where AC.PMS_AA = ? order by AC.AA")
                           : QStringLiteral("where AC.AA = ?")),
            {FbValue(id)}, [&](TQueryDataSet& rows) {
              found = true;
              row = Arrival_Cust_Of(rows);
            });
  return found;
}

// The day is compared with the arrival date of the group, not with the customer's own HMERA_IN.
// The inner join also drops customers whose GROUP_AA is null or names no existing group. The rows
// come in no promised order.
std::vector<TArrival_Cust_Stored> Tdm1::Read_Room_Arrivals_Of_Day(int32_t room_aa, TDateTime day) {
  std::vector<TArrival_Cust_Stored> custs;
  if (!DB_INIT) return custs;
  Read_Rows(*this,
            QStringLiteral("select ") + Arrival_Cust_Columns() +
                QStringLiteral(" from ARRIVAL_CUSTS AC join ARRIVAL_GROUPS AG on (AG.AA = AC.GROUP_AA) "
                               "where (AC.ROOM_AA = ?) and (AG.HMERA_IN = ?)"),
            {FbValue(room_aa), FbValue::date(day)},
            [&](TQueryDataSet& rows) { custs.push_back(Arrival_Cust_Of(rows)); });
  return custs;
}

// The days are reset first, so after a false result they hold only defaults. A group that exists
// with null dates still gives true, with those dates left unset.
bool Tdm1::Read_Arrival_Group_Days(int32_t group_aa, TArrival_Group_Days& days) {
  days = {};
  if (!DB_INIT) return false;
  bool found = false;
  Read_Rows(*this, QStringLiteral("select HMERA_IN, HMERA_OUT, IS_AUTO_PMS from ARRIVAL_GROUPS where AA = ?"),
            {FbValue(group_aa)}, [&](TQueryDataSet& rows) {
              found = true;
              days.HMERA_IN = Optional_Time(rows, QStringLiteral("HMERA_IN"));
              days.HMERA_OUT = Optional_Time(rows, QStringLiteral("HMERA_OUT"));
              days.IS_AUTO_PMS = flagField(rows, "IS_AUTO_PMS");
            });
  return found;
}

// Returns -1 when the database is not open or the query fails, so that 0 can be relied on to mean
// that no customer matches. Callers must check for the negative value before treating the result
// as a count.
int Tdm1::Count_Arrival_Custs(int32_t group_aa, int32_t room_aa, int32_t except_aa) {
  if (!DB_INIT) return -1;
  FbParams params;
  const QString where = Group_Custs_Where(group_aa, room_aa, except_aa, params);
  bool ok = false;
  const QVariant count = QFind(QStringLiteral("select count(AA) from ARRIVAL_CUSTS") + where, params, true, false, &ok);
  return ok ? Found_Int(count, -1) : -1;
}

// Uses the same filter as Count_Arrival_Custs and gives the numbers themselves, in rising order.
// It has no counterpart to that method's -1: a database that is not open gives an empty list.
std::vector<int32_t> Tdm1::Read_Arrival_Cust_AAs(int32_t group_aa, int32_t room_aa, int32_t except_aa) {
  std::vector<int32_t> aas;
  if (!DB_INIT) return aas;
  FbParams params;
  const QString where = Group_Custs_Where(group_aa, room_aa, except_aa, params);
  Read_Rows(*this, QStringLiteral("select AA from ARRIVAL_CUSTS") + where + QStringLiteral(" order by AA"), params,
            [&](TQueryDataSet& rows) { aas.push_back(intField(rows, "AA")); });
  return aas;
}

// The comparison is strict: a group arriving on the given day itself is not listed. A group with a
// null HMERA_IN is not listed either, since a comparison with null does not hold in SQL.
std::vector<int32_t> Tdm1::Read_Arrival_Groups_Before(TDateTime day) {
  std::vector<int32_t> aas;
  if (!DB_INIT) return aas;
  Read_Rows(*this, QStringLiteral("select AA from ARRIVAL_GROUPS where (AA > 0) and (HMERA_IN < ?) order by AA"),
            {FbValue::date(day)}, [&](TQueryDataSet& rows) { aas.push_back(intField(rows, "AA")); });
  return aas;
}

// Deletes a customer and what hangs on it as one unit. Each step runs only if the ones before it
// succeeded, and Finalize_Exec_In_Trans is reached on either outcome and told whether a step
// failed. A new step belongs between the Prepare and Finalize calls, chained on ok in the same
// way.
bool Tdm1::Delete_Arrival_Cust_Rows(int32_t customer_aa, bool with_pms_rows) {
  if (!DB_INIT) return false;
  const FbParams customer{FbValue(customer_aa)};
  Prepare_Exec_In_Trans();
  bool ok = true;
  if (with_pms_rows) {
    // These deletes find the PMS_AA through the ARRIVAL_CUSTS row, so they must run before that
    // row goes. For a customer whose PMS_AA is 0 or null the subselect gives null, which equals
    // nothing, and no PMS rows are deleted.
    ok = Exec_In_Trans(QStringLiteral("delete from PMS_KEYS P1 where P1.PMS_AA = (select P2.PMS_AA from "
                                      "ARRIVAL_CUSTS P2 where (P2.AA = ?) and (P2.PMS_AA <> 0))"),
                       customer, true) &&
         Exec_In_Trans(QStringLiteral("delete from PMS_CUSTS P1 where P1.PMS_AA = (select P2.PMS_AA from "
                                      "ARRIVAL_CUSTS P2 where (P2.AA = ?) and (P2.PMS_AA <> 0))"),
                       customer, true);
  }
  ok = ok && Exec_In_Trans(QStringLiteral("execute procedure DEL_SI_KEYS(?)"), customer, true);
  ok = ok && Exec_In_Trans(QStringLiteral("delete from ARRIVAL_CUSTS where AA = ?"), customer, true);
  Finalize_Exec_In_Trans(!ok);
  return ok;
}

// Differs from Delete_Arrival_Cust_Rows in that the caller supplies the PMS_AA, instead of it
// being looked up from the customer, and that only PMS_KEYS is emptied for it: the PMS_CUSTS row
// stays. A zero pms_aa skips that step.
bool Tdm1::Delete_Window_Arrival_Cust(int32_t customer_aa, int32_t pms_aa) {
  if (!DB_INIT) return false;
  const FbParams customer{FbValue(customer_aa)};
  Prepare_Exec_In_Trans();
  bool ok = true;
  if (pms_aa != 0)
    ok = Exec_In_Trans(QStringLiteral("delete from PMS_KEYS where PMS_AA = ?"), {FbValue(pms_aa)}, true);
  ok = ok && Exec_In_Trans(QStringLiteral("execute procedure DEL_SI_KEYS(?)"), customer, true);
  ok = ok && Exec_In_Trans(QStringLiteral("delete from ARRIVAL_CUSTS where AA = ?"), customer, true);
  Finalize_Exec_In_Trans(!ok);
  return ok;
}

// Considers only groups flagged IS_AUTO_PMS = 1, so a group entered otherwise for the same day is
// not returned. With several candidates the lowest AA is taken; 0 means there is none, or that the
// database is not open.
int32_t Tdm1::Find_PMS_Day_Group(TDateTime day) {
  if (!DB_INIT) return 0;
  const QVariant aa = QFind(QStringLiteral("select first 1 AA from ARRIVAL_GROUPS where (IS_AUTO_PMS = 1) and "
                                           "(HMERA_IN = ?) order by AA"),
                            {FbValue::date(day)}, true);
  return Found_Int(aa, 0);
}

// Creates the day's automatic group and returns its AA, or 0 on failure. If OLD_GROUPS holds a
// number for that day, it is used again: with AA 12 stored there, the OLD_GROUPS row is deleted
// and the new group is inserted as 12. Otherwise the generator supplies the number. Taking the old
// number and inserting the group share one transaction because they only make sense together.
int32_t Tdm1::Insert_PMS_Day_Group(TDateTime day, const QString& name, TDateTime ora_in, TDateTime departure,
                                   TDateTime ora_out) {
  if (!DB_INIT) return 0;
  const FbParams the_day{FbValue::date(day)};
  Prepare_Exec_In_Trans();
  bool ok = true;
  // Found_Int gives 0 when no old number exists, while ok reports a failed query. Keeping the two
  // apart means the generator is used only after a search that really found nothing.
  int32_t aa = Found_Int(QFind_In_Trans(QStringLiteral("select AA from OLD_GROUPS where HMERA_IN = ?"), the_day,
                                        true, ok),
                         0);
  if (ok && aa > 0) {
    ok = Exec_In_Trans(QStringLiteral("delete from OLD_GROUPS where HMERA_IN = ?"), the_day, true);
  } else if (ok) {
    // RDB$DATABASE holds exactly one row, so the generator advances once. Firebird generators
    // stand outside transactions: a number drawn here stays used up even if the insert is undone,
    // so gaps in AA are normal.
    aa = Found_Int(QFind_In_Trans(QStringLiteral("select gen_id(ARRIVAL_GROUPS_AA_GEN, 1) from RDB$DATABASE"), {},
                                  true, ok),
                   0);
  }
  int64_t rows = 0;
  // Success needs a positive AA, an insert that ran and exactly one row written. The result goes
  // into ok before Finalize_Exec_In_Trans, so missing any of these counts as a failure of the
  // whole unit.
  ok = ok && aa > 0 &&
       Exec_In_Trans_Rows(QStringLiteral("insert into ARRIVAL_GROUPS (AA, ONOMA, HMERA_IN, ORA_IN, HMERA_OUT, "
                                         "ORA_OUT, IS_AUTO_PMS) values (?, ?, ?, ?, ?, ?, 1)"),
                          {FbValue(aa), Text_Or_Null(name.left(35)), FbValue::date(day), FbValue::time(ora_in),
                           FbValue::date(departure), FbValue::time(ora_out)},
                          true, rows) &&
       rows == 1;
  Finalize_Exec_In_Trans(!ok);
  return ok ? aa : 0;
}

// Inserts a customer and returns the AA the generator gave it, or 0 on failure. The column list,
// the value list and the parameters are three parallel sequences: whatever is added to one must be
// added to the others at the same place.
int32_t Tdm1::Insert_PMS_Arrival_Cust(int32_t group_aa, int32_t pms_aa, const QString& name, TDateTime arrival,
                                      TDateTime departure, int32_t room_aa, bool share, int on_hold,
                                      const QString& ws, int32_t ro_aa) {
  if (!DB_INIT) return 0;
  FbParams params{FbValue(group_aa), FbValue(pms_aa), Text_Or_Null(name.left(30)), FbValue::date(arrival),
                  FbValue::date(departure)};
  QString columns = QStringLiteral("AA, GROUP_AA, PMS_AA, ONOMA, HMERA_IN, HMERA_OUT");
  QString values = QStringLiteral("gen_id(ARRIVAL_CUSTS_AA_GEN, 1), ?, ?, ?, ?, ?");
  // Without a room, ROOM_AA and IS_SHARE are left out of the statement, so the table's own
  // defaults, or null, apply to them.
  if (room_aa != 0) {
    columns += QStringLiteral(", ROOM_AA, IS_SHARE");
    values += QStringLiteral(", ?, ?");
    params.push_back(FbValue(room_aa));
    params.push_back(Flag_Value(share));
  }
  columns += QStringLiteral(", ON_HOLD, WS, RO_AA");
  values += QStringLiteral(", ?, ?, ?");
  // The hold value is kept only together with a room: without one, 0 is written whatever on_hold
  // says.
  params.push_back(FbValue::int16(static_cast<int16_t>(room_aa != 0 ? on_hold : 0)));
  params.push_back(Text_Or_Null(ws.left(16)));
  params.push_back(FbValue(ro_aa));
  bool ok = false;
  // The insert goes through QFind because its "returning AA" clause hands back a value, which the
  // statement reads as a query result.
  const QVariant aa = QFind(QStringLiteral("insert into ARRIVAL_CUSTS (") + columns + QStringLiteral(") values (") +
                                values + QStringLiteral(") returning AA"),
                            params, false, false, &ok);
  return ok ? Found_Int(aa, 0) : 0;
}

// Brings name, departure, room and share up to date; arrival date, group, hold value and keys stay
// as they are. Unlike the insert, it writes ROOM_AA even when it is 0.
bool Tdm1::Update_PMS_Arrival_Cust(int32_t aa, const QString& name, TDateTime departure, int32_t room_aa,
                                   bool share) {
  if (!DB_INIT) return false;
  return Exec_In_Trans(QStringLiteral("update ARRIVAL_CUSTS set ONOMA = ?, HMERA_OUT = ?, ROOM_AA = ?, IS_SHARE = ? "
                                      "where AA = ?"),
                       {Text_Or_Null(name.left(30)), FbValue::date(departure), FbValue(room_aa), Flag_Value(share),
                        FbValue(aa)});
}

// Sets the customer's own arrival date and its group in one statement, so the two cannot part
// halfway. That matters because Read_Room_Arrivals_Of_Day finds the customer by the group's date,
// not by this one. Keeping the dates of row and group in agreement is up to the caller.
bool Tdm1::Move_Arrival_Cust_Row(int32_t aa, const QString& name, TDateTime arrival, TDateTime departure,
                                 int32_t room_aa, int32_t group_aa, bool share) {
  if (!DB_INIT) return false;
  return Exec_In_Trans(QStringLiteral("update ARRIVAL_CUSTS set ONOMA = ?, HMERA_IN = ?, HMERA_OUT = ?, ROOM_AA = ?, "
                                      "GROUP_AA = ?, IS_SHARE = ? where AA = ?"),
                       {Text_Or_Null(name.left(30)), FbValue::date(arrival), FbValue::date(departure),
                        FbValue(room_aa), FbValue(group_aa), Flag_Value(share), FbValue(aa)});
}

bool Tdm1::Set_Arrival_Cust_Share(int32_t aa, bool share) {
  if (!DB_INIT) return false;
  return Exec_In_Trans(QStringLiteral("update ARRIVAL_CUSTS set IS_SHARE = ? where AA = ?"),
                       {Flag_Value(share), FbValue(aa)});
}

// ON_HOLD is bound as a 16-bit number, so value has to fit in -32768 to 32767.
bool Tdm1::Set_Arrival_Cust_On_Hold(int32_t aa, int value) {
  if (!DB_INIT) return false;
  return Exec_In_Trans(QStringLiteral("update ARRIVAL_CUSTS set ON_HOLD = ? where AA = ?"),
                       {FbValue::int16(static_cast<int16_t>(value)), FbValue(aa)});
}

bool Tdm1::Save_PMS_Arrival_Keys(int32_t pms_aa, const std::vector<TPrepared_Key_Columns>& keys) {
  if (!DB_INIT || keys.empty()) return false;
  QStringList sets;
  FbParams params;
  for (const TPrepared_Key_Columns& key : keys) {
    // The column names are built from the slot: only 1..7 name a column.
    if (key.Slot < 1 || key.Slot > 7) return false;
    sets << Key_Column(key.Slot) + QStringLiteral(" = ?");
    params.push_back(FbValue(key.Key_Id));
    const QStringList words = Key_Word_Columns(key.Slot);
    for (int w = 0; w < 5; ++w) {
      sets << words[w] + QStringLiteral(" = ?");
      params.push_back(FbValue(key.Words[w]));
    }
  }
  // Added last because the question mark of the where clause follows all those of the set clause.
  // One key in slot 2 gives six assignments, KEY2 and its five words, and this value is then the
  // seventh parameter.
  params.push_back(FbValue(pms_aa));
  return Exec_In_Trans(QStringLiteral("update ARRIVAL_CUSTS set ") + sets.join(QStringLiteral(", ")) +
                           QStringLiteral(" where PMS_AA = ?"),
                       params);
}

// Collects the rooms of the ARRIVAL_SI_KEYS rows that match the customer's keys, slot by slot. A
// room can appear more than once, as nothing removes duplicates. If a query fails, the rooms from
// earlier slots remain in the list, so it is complete only when the result is true.
bool Tdm1::Read_Arrival_Cust_SI_Rooms(int32_t customer_aa, std::vector<int32_t>& room_aas) {
  room_aas.clear();
  if (!DB_INIT) return false;
  std::unique_ptr<TQueryDataSet> data_set;
  std::unique_ptr<FbTransaction> transaction;
  if (!New_DataSet_And_Trans(data_set, transaction)) return false;
  bool ok = true;
  for (int n = 1; n <= 7 && ok; ++n) {
    // Each key by its own column: a customer without key 1 is still checked for the others.
    data_set->SelectSQL = QStringLiteral("select A_SI.ROOM_DB_AA from ARRIVAL_SI_KEYS A_SI where A_SI.MAGIC_AA = "
                                         "(select first 1 AC.%1 from ARRIVAL_CUSTS AC where (AC.AA = ?) and "
                                         "(AC.%1 <> 0))")
                              .arg(Key_Column(n));
    // The column name goes into the SQL text, since a parameter can stand only for a value. An
    // empty slot, where KEYn is 0 or null, makes the subselect null and so matches no room.
    data_set->Params = {FbValue(customer_aa)};
    ok = data_set->Open();
    if (ok)
      for (data_set->First(); !data_set->Eof(); data_set->Next()) room_aas.push_back(intField(*data_set, "ROOM_DB_AA"));
    data_set->Close();
  }
  // The transaction is ended after a failed query too; it has only read, so committing it changes
  // no data.
  if (transaction->isActive()) transaction->commit();
  return ok;
}

bool Tdm1::Read_Server_Info(QString& database_path, QString& version) {
  QString text;
  if (!DB_INIT || !database1_.serverInfo(database_path, text)) return false;
  // "LI-V3.0.11.33703 Firebird 3.0": the four numbers after the platform and the "V".
  const QRegularExpressionMatch m =
      QRegularExpression(QStringLiteral("(\\d+)\\.(\\d+)\\.(\\d+)\\.(\\d+)")).match(text);
  QStringList groups;
  // A text without four dotted numbers is not an error: the version then reads
  // "0000:0000:0000:0000" and the method still returns true. The "Firebird 3.0" part cannot match,
  // as it has only two numbers.
  for (int i = 1; i <= 4; ++i)
    groups << QStringLiteral("%1").arg(m.hasMatch() ? m.captured(i).toUInt() : 0u, 4, 16, QLatin1Char('0')).toUpper();
  version = groups.join(u':');
  return true;
}

}  // namespace zento
