// The rows and lists of the group editor and the customer editor.
#include "database/data_module.h"

#include "database/query_data_set.h"
#include "database/read_rows.h"

namespace zento {

namespace {

// Table and column names can't be bound as parameters and are put into the text, so they must be
// constants from the code, as in both callers; only aa is bound. This prepares the data set
// without opening it.
void Setup_Editor_Data_Set(TQueryDataSet& data_set, const char* table, const char* columns, int32_t aa) {
  // A new row is appended to an empty select.
  data_set.SelectSQL = QStringLiteral("select first 1 %1 from %2 where AA = ?").arg(QLatin1String(columns),
                                                                                   QLatin1String(table));
  // Any negative aa becomes -1, the key meant to match no row: -5 and -1 both give the empty
  // select that a new row needs, while 0 is passed on as it is.
  data_set.Params = {FbValue(aa < 0 ? -1 : aa)};
  data_set.UpdateTable = QLatin1String(table);
  // The key field has to be among the selected columns, which is why both column lists begin with
  // AA.
  data_set.KeyField = QStringLiteral("AA");
  data_set.Write_Options = FbTransactionOptions::writeNoWait();
  data_set.Protected_Edit = true;
}

// RDB$DATABASE holds exactly one row, so the select yields one number. Firebird generators stand
// outside transactions: a number once taken is not given back by a rollback, so gaps are normal. 0
// means that no number could be had and must not be used as a key.
int32_t Next_Of_Generator(Tdm1& module, const QString& sql) {
  bool ok = false;
  const QVariant aa = module.QFind(sql, {}, true, false, &ok);
  return ok ? aa.toInt() : 0;
}

}  // namespace

void Tdm1::Setup_Arrival_Group_Data_Set(TQueryDataSet& data_set, int32_t group_aa) {
  Setup_Editor_Data_Set(data_set, "ARRIVAL_GROUPS", "AA, ONOMA, HMERA_IN, ORA_IN, HMERA_OUT, ORA_OUT, IS_AUTO_PMS",
                        group_aa);
}

// The KEY and BYTES_KEY columns are not in this select; a key slot is emptied through
// Erase_Arrival_Cust_Key instead.
void Tdm1::Setup_Arrival_Cust_Data_Set(TQueryDataSet& data_set, int32_t cust_aa) {
  Setup_Editor_Data_Set(data_set, "ARRIVAL_CUSTS", "AA, GROUP_AA, ONOMA, ATOMA, ROOM_AA, HMERA_IN, HMERA_OUT, PMS_AA",
                        cust_aa);
}

// Each call uses up a number, also when the new group is never saved.
int32_t Tdm1::Next_Arrival_Group_AA() {
  return Next_Of_Generator(*this, QStringLiteral("select gen_id(ARRIVAL_GROUPS_AA_GEN, 1) from RDB$DATABASE"));
}

int32_t Tdm1::Next_Arrival_Cust_AA() {
  return Next_Of_Generator(*this, QStringLiteral("select gen_id(ARRIVAL_CUSTS_AA_GEN, 1) from RDB$DATABASE"));
}

// The name is assigned only when a row is found; otherwise the caller's text stays as it was.
// False covers both a missing group and a missing database.
bool Tdm1::Read_Arrival_Group_Name(int32_t group_aa, QString& name) {
  bool found = false;
  if (!DB_INIT) return false;
  Read_Rows(*this, QStringLiteral("select ONOMA from ARRIVAL_GROUPS where AA = ?"), {FbValue(group_aa)},
            [&](TQueryDataSet& rows) {
              found = true;
              name = rows.FieldValue(QStringLiteral("ONOMA")).toString();
            });
  return found;
}

// An empty result can mean a group without customers or no database. The order by AA keeps the
// rooms in the same sequence from call to call.
std::vector<Tdm1::TGroup_Room_Given> Tdm1::Read_Group_Rooms_Given(int32_t group_aa) {
  std::vector<TGroup_Room_Given> given;
  if (!DB_INIT) return given;
  Read_Rows(*this, QStringLiteral("select AA, ROOM_AA from ARRIVAL_CUSTS where GROUP_AA = ? order by AA"),
            {FbValue(group_aa)}, [&](TQueryDataSet& rows) {
              given.push_back({intField(rows, "AA"), intField(rows, "ROOM_AA")});
            });
  return given;
}

// The select has no order, so a caller that needs one must sort the groups itself.
std::vector<TArrival_Group_Row> Tdm1::Read_Arrival_Tree_Groups() {
  std::vector<TArrival_Group_Row> groups;
  if (!DB_INIT) return groups;
  Read_Rows(*this,
            QStringLiteral("select AA, HMERA_IN, HMERA_OUT, ONOMA, ORA_IN, ORA_OUT, IS_AUTO_PMS from ARRIVAL_GROUPS"),
            [&groups](TQueryDataSet& rows) {
              TArrival_Group_Row g;
              g.AA = intField(rows, "AA");
              g.HMERA_IN = rows.FieldValue(QStringLiteral("HMERA_IN")).toDateTime();
              g.HMERA_OUT = rows.FieldValue(QStringLiteral("HMERA_OUT")).toDateTime();
              g.ONOMA = rows.FieldValue(QStringLiteral("ONOMA")).toString().left(35);
              g.ORA_IN = rows.FieldValue(QStringLiteral("ORA_IN")).toDateTime();
              g.ORA_OUT = rows.FieldValue(QStringLiteral("ORA_OUT")).toDateTime();
              g.IS_AUTO_PMS = flagField(rows, "IS_AUTO_PMS");
              groups.push_back(g);
            });
  return groups;
}

// The left join keeps customers who have no room yet; their ROOM_NAME and RLETTER arrive as NULL.
// The order puts the customers of a group next to each other but promises nothing about their
// sequence within it.
std::vector<Tdm1::TArrival_Tree_Cust> Tdm1::Read_Arrival_Tree_Custs() {
  std::vector<TArrival_Tree_Cust> custs;
  if (!DB_INIT) return custs;
  QStringList keys;
  // Builds the fourteen key columns in pairs: n = 1 adds "AC.KEY1, AC.BYTES_KEY1_D17D20".
  for (int n = 1; n <= 7; ++n) keys << QStringLiteral("AC.KEY%1, AC.BYTES_KEY%1_D17D20").arg(n);
  Read_Rows(*this,
            QStringLiteral("select AC.AA, AC.GROUP_AA, AC.ONOMA, AC.ATOMA, AC.PMS_AA, AC.HMERA_IN, AC.HMERA_OUT, "
                           "AC.ROOM_AA, AC.IS_SHARE, AC.ON_HOLD, R.ROOM_NAME, R.RLETTER, ") +
                keys.join(QStringLiteral(", ")) +
                QStringLiteral(" from ARRIVAL_CUSTS AC left join ROOMS R on R.AA = AC.ROOM_AA order by AC.GROUP_AA"),
            [&custs](TQueryDataSet& rows) {
              TArrival_Tree_Cust cust;
              TArrival_Cust_Row& c = cust.Row;
              c.AA = intField(rows, "AA");
              c.GROUP_AA = intField(rows, "GROUP_AA");
              c.ONOMA = rows.FieldValue(QStringLiteral("ONOMA")).toString().left(30);
              c.ATOMA = intField(rows, "ATOMA");
              c.PMS_AA = intField(rows, "PMS_AA");
              c.HMERA_IN = rows.FieldValue(QStringLiteral("HMERA_IN")).toDateTime();
              c.HMERA_OUT = rows.FieldValue(QStringLiteral("HMERA_OUT")).toDateTime();
              c.ROOM_AA = intField(rows, "ROOM_AA");
              c.IS_SHARE = flagField(rows, "IS_SHARE");
              c.ON_HOLD = flagField(rows, "ON_HOLD");
              for (int n = 1; n <= 7; ++n) {
                // Columns count from 1 and the arrays from 0, so KEY1 goes to KEYS[0] and KEY7 to
                // KEYS[6].
                c.KEYS[n - 1] = rows.FieldValue(QStringLiteral("KEY%1").arg(n)).toInt();
                c.BYTES_KEY_D17D20[n - 1] = rows.FieldValue(QStringLiteral("BYTES_KEY%1_D17D20").arg(n)).toInt();
              }
              cust.ROOM_NAME = intField(rows, "ROOM_NAME");
              cust.RLETTER = rows.FieldValue(QStringLiteral("RLETTER")).toString();
              custs.push_back(cust);
            });
  return custs;
}

// Looks in the same group and room for another sharing customer with a smaller PMS_AA. For a
// customer with 12 whose sharers have 10 and 15, only the row with 10 qualifies. If several
// qualify, the select does not fix which one comes back. A room_aa of 0 matches nothing.
int32_t Tdm1::Find_Lower_PMS_Sharer(int32_t group_aa, int32_t cust_aa, int32_t room_aa, int32_t pms_aa) {
  if (!DB_INIT) return 0;
  bool ok = false;
  const QVariant aa = QFind(QStringLiteral("select first 1 AA from ARRIVAL_CUSTS where (GROUP_AA = ?) and (AA <> ?) and "
                                           "(PMS_AA <> 0) and (ROOM_AA <> 0) and (IS_SHARE = 1) and (ROOM_AA = ?) and "
                                           "(PMS_AA < ?)"),
                            {FbValue(group_aa), FbValue(cust_aa), FbValue(room_aa), FbValue(pms_aa)}, true, false,
                            &ok);
  // No match and a failed query both end as 0, so the caller can't tell them apart.
  return ok && !aa.isNull() ? aa.toInt() : 0;
}

// Neither prepares nor finalizes the shared transaction: the caller does both around it, as
// Delete_Terminal does with its own statements. On false the caller must undo, because the rows of
// ARRIVAL_SI_KEYS may already be deleted when the update fails.
bool Tdm1::Erase_Arrival_Cust_Key(int32_t cust_aa, int slot, int32_t key_id) {
  if (!DB_INIT || slot < 1 || slot > 7) return false;
  if (!Exec_In_Trans(QStringLiteral("delete from ARRIVAL_SI_KEYS where MAGIC_AA = ?"), {FbValue(key_id)})) return false;
  // Column names of a slot checked above.
  const QString n = QString::number(slot);
  // The one arg call fills every %1, so slot 3 clears KEY3 and all five BYTES_KEY3 columns
  // together. The slot becomes part of column names, which is why the range check comes first.
  return Exec_In_Trans(QStringLiteral("update ARRIVAL_CUSTS set KEY%1 = 0, BYTES_KEY%1_D1D4 = 0, BYTES_KEY%1_D5D8 = 0, "
                                      "BYTES_KEY%1_D9D12 = 0, BYTES_KEY%1_D13D16 = 0, BYTES_KEY%1_D17D20 = 0 "
                                      "where AA = ?")
                           .arg(n),
                       {FbValue(cust_aa)});
}

}  // namespace zento
