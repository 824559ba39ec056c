// The rows a key writer stores for the keys it wrote: PMS_KEYS and the key columns of the
// arrival list.

#include "database/data_module.h"

namespace zento {

namespace {

// The five big-endian words of the key bytes, as the columns hold them (signed).
std::array<int32_t, 5> Key_Words(const std::array<uint8_t, 20>& bytes) {
  // Bytes 01 02 03 04 give 16909060; FF FF FF FE give -2, because the top bit becomes the sign.
  std::array<int32_t, 5> words{};
  for (int w = 0; w < 5; ++w) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v = v << 8 | bytes[4 * w + i];
    words[w] = static_cast<int32_t>(v);
  }
  return words;
}

// The order matches the words from Key_Words, since values are bound to the columns by position.
const char* const Word_Names[5] = {"D1D4", "D5D8", "D9D12", "D13D16", "D17D20"};

// "KEYn = ?, BYTES_KEYn_D1D4 = ?, ..." of slot n.
QString Slot_Columns(int n) {
  // Gives six placeholders, the key and its five words. For n = 3 the text starts "KEY3 = ?,
  // BYTES_KEY3_D1D4 = ?".
  QString text = QStringLiteral("KEY%1 = ?").arg(n);
  for (const char* word : Word_Names) text += QStringLiteral(", BYTES_KEY%1_%2 = ?").arg(n).arg(QLatin1String(word));
  return text;
}

}  // namespace

// Matched on guest and key together: writing the same key again just updates FAC, while another
// key adds a row. Ids from 0x80000000 up are stored as negative numbers.
void Tdm1::Save_PMS_Key_Row(int32_t pms_aa, uint32_t key_id, int32_t fac) {
  QFind(QStringLiteral("update or insert into PMS_KEYS (PMS_AA, KEY1, FAC) values (?, ?, ?) matching (PMS_AA, KEY1)"),
        {FbValue(pms_aa), FbValue(static_cast<int32_t>(key_id)), FbValue(fac)});
}

bool Tdm1::Read_Arrival_Cust_Keys(int32_t pms_aa, int32_t& aa, int32_t& room_aa, std::array<uint32_t, 7>& keys) {
  // Cleared first, so that a missing row leaves zeros and not the caller's old values.
  aa = room_aa = 0;
  keys.fill(0);
  const QVariant row =
      QFind(QStringLiteral("select first 1 AA, ROOM_AA, KEY1, KEY2, KEY3, KEY4, KEY5, KEY6, KEY7 from ARRIVAL_CUSTS "
                           "where PMS_AA = ?"),
            {FbValue(pms_aa)}, true);
  const QVariantList values = row.toList();
  if (values.size() < 9) return false;
  aa = values[0].toInt();
  room_aa = values[1].toInt();
  for (int i = 0; i < 7; ++i) keys[i] = static_cast<uint32_t>(values[2 + i].toInt());
  return aa > 0;
}

void Tdm1::Save_Arrival_Cust_Key(int32_t arrival_aa, int slot, uint32_t key_id, const std::array<uint8_t, 20>& bytes) {
  // The slot becomes part of the column names, so a number outside 1 to 7 must not reach the
  // statement.
  if (slot < 1 || slot > 7) return;
  const auto key = static_cast<int32_t>(key_id);
  QFind(QStringLiteral("execute procedure UPDATE_SI_KEY(?, ?, ?)"), {FbValue(arrival_aa), FbValue(slot), FbValue(key)});
  // The order follows the placeholders: the key, its five words, then the row's AA, seven values
  // in all.
  FbParams params{FbValue(key)};
  for (int32_t word : Key_Words(bytes)) params.push_back(FbValue(word));
  params.push_back(FbValue(arrival_aa));
  QFind(QStringLiteral("update ARRIVAL_CUSTS set ") + Slot_Columns(slot) + QStringLiteral(" where AA = ?"), params);
}

void Tdm1::Clear_Arrival_Cust_Keys(int32_t pms_aa) {
  QFind(QStringLiteral("execute procedure DEL_PMS_SI_KEYS(?)"), {FbValue(pms_aa)});
  QStringList columns;
  FbParams params;
  for (int n = 1; n <= 7; ++n) {
    columns << Slot_Columns(n);
    // Six zeros for each of the seven slots make 42 values; PMS_AA follows as the 43rd, for the
    // where clause.
    for (int i = 0; i < 6; ++i) params.push_back(FbValue(0));
  }
  params.push_back(FbValue(pms_aa));
  QFind(QStringLiteral("update ARRIVAL_CUSTS set ") + columns.join(QStringLiteral(", ")) +
            QStringLiteral(" where PMS_AA = ?"),
        params);
}

// Replaces the whole table in one transaction, so a failed insert does not leave it half filled.
// After the first failure the remaining inserts are skipped; an empty list just empties the table.
bool Tdm1::Save_Quarlen_Rows(const QList<TQuarlen_Row>& rows) {
  if (!DB_INIT) return false;
  Prepare_Exec_In_Trans();
  bool ok = Exec_In_Trans(QStringLiteral("delete from QUARLEN"), {}, true);
  for (const TQuarlen_Row& row : rows)
    ok = ok && Exec_In_Trans(QStringLiteral("insert into QUARLEN (AA, DB_AA, IS_HID) values (?, ?, ?)"),
                             {FbValue(row.aa), FbValue(row.db_aa), FbValue(row.is_hid ? 1 : 0)}, true);
  Finalize_Exec_In_Trans(!ok);
  return ok;
}

std::optional<Tdm1::TArrival_Key_Entry> Tdm1::Find_Arrival_Key_Entry(uint32_t key_id) {
  // Cleared slots hold 0, so searching for key 0 would match arrivals that have no such key.
  if (key_id == 0 || !DB_INIT) return std::nullopt;
  const auto key = static_cast<int32_t>(key_id);
  const QVariantList values =
      QFind(QStringLiteral("select first 1 ONOMA, KEY1, KEY2, KEY3, KEY4, KEY5, KEY6, KEY7, HMERA_IN, ROOM_AA, AA "
                           "from ARRIVAL_CUSTS where KEY1 = ? or KEY2 = ? or KEY3 = ? or KEY4 = ? or KEY5 = ? "
                           "or KEY6 = ? or KEY7 = ?"),
            FbParams(7, FbValue(key)), true)
          .toList();
  if (values.size() < 11 || values[10].toInt() <= 0) return std::nullopt;
  TArrival_Key_Entry entry;
  entry.name = values[0].toString();
  // The lowest matching slot wins: a key found in both KEY2 and KEY5 gives slot 2.
  for (int n = 1; n <= 7 && entry.slot == 0; ++n)
    if (values[n].toInt() == key) entry.slot = n;
  entry.arrival = values[8].toDouble();  // null: none
  entry.room_aa = values[9].toInt();
  return entry;
}

// The address is compared in its signed form, so one from 0x80000000 up is looked for as a
// negative number.
void Tdm1::Save_Terminal_Quarlen_Id(uint32_t pc_ip, int32_t quarlen_id) {
  QFind(QStringLiteral("update TERMINALS set QUARLEN_ID = ? where PC_IP = ?"),
        {FbValue(quarlen_id), FbValue(static_cast<int32_t>(pc_ip))});
}

}  // namespace zento
