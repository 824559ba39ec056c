// The extra rooms of an arrival-list key (ARRIVAL_SI_KEYS): the rooms a key written for
// a PMS key request must also open, kept until the key is written and shared with them.

#include "database/data_module.h"

#include "database/query_data_set.h"
#include "database/fb/fb_transaction.h"

namespace zento {

// The table's key is the pair, so a room listed again for the same key stays one row.
void Tdm1::Save_Arrival_SI_Key_Row(int32_t key_id, int32_t room_aa) {
  QFind(QStringLiteral("update or insert into ARRIVAL_SI_KEYS (MAGIC_AA, ROOM_DB_AA) values (?, ?) "
                       "matching (MAGIC_AA, ROOM_DB_AA)"),
        {FbValue::int32(key_id), FbValue::int32(room_aa)});
}

bool Tdm1::Arrival_SI_Key_Rooms(int32_t key_id, QList<int32_t>& room_aas) {
  room_aas.clear();
  if (!DB_INIT) return false;
  FbTransaction transaction(database1_, FbTransactionOptions::readOnlyCommitted(), QStringLiteral("A_SI_Read"));
  TQueryDataSet rows(database1_, transaction);
  rows.SelectSQL = QStringLiteral("select ROOM_DB_AA from ARRIVAL_SI_KEYS where MAGIC_AA = ?");
  rows.Params = {FbValue::int32(key_id)};
  if (!rows.Open()) return false;
  for (rows.First(); !rows.Eof(); rows.Next()) room_aas << rows.FieldValue(QStringLiteral("ROOM_DB_AA")).toInt();
  rows.Close();
  transaction.commit();
  return true;
}

}  // namespace zento
