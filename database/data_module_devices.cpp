// The main station's surroundings: the reception's card encoders (QUARLEN), the symbols
// of the PMS key request's KO field (KO_DATA), and the workstations that may connect
// with their PINs (TERMINALS, TERM_PIN).

#include "database/data_module.h"

#include "core/rooms/global_lists.h"
#include "core/keys/ko_data.h"
#include "core/guests/terminals.h"
#include "core/rooms/who_ref.h"
#include "database/query_data_set.h"

#include <QDebug>

#include <mutex>

namespace zento {

namespace {

// A 48-bit MAC number split into its low and high 32-bit words.
std::array<uint32_t, 2> Split_MAC(int64_t mac) {
  // Going through an unsigned type keeps the sign bit out of the mask and the shift. Element 0 is
  // the low word and element 1 the high one, the order Save_Terminal uses for XPORT_MAC as well:
  // 0xAABBCCDDEEFF gives 0xCCDDEEFF and 0x0000AABB.
  const auto bits = static_cast<uint64_t>(mac);
  return {static_cast<uint32_t>(bits & 0xFFFFFFFFu), static_cast<uint32_t>(bits >> 32)};
}

// Undoes Split_MAC. The high word is widened to 64 bits before the shift, because shifting a
// 32-bit value by 32 is undefined. High 0xAABB with low 0xCCDDEEFF gives 0xAABBCCDDEEFF.
int64_t Join_MAC(uint32_t mac_low, uint32_t mac_high) {
  return static_cast<int64_t>((static_cast<uint64_t>(mac_high) << 32) | mac_low);
}

// PC_IP holds the address's 32 bits as a signed integer.
FbValue IP_Value(uint32_t ip) { return FbValue::int32(static_cast<int32_t>(ip)); }

}  // namespace

void Tdm1::Load_Quarlen_Table() {
  std::unique_ptr<TQueryDataSet> rows;
  std::unique_ptr<FbTransaction> transaction;
  if (!New_DataSet_And_Trans(rows, transaction)) return;
  rows->SelectSQL = QStringLiteral("select * from QUARLEN");
  if (rows->Open()) {
    // The select takes whatever columns the table has, so IS_HID is looked for once before the
    // loop reads it.
    const bool has_hid = rows->Has_Field(QStringLiteral("IS_HID"));
    rows->First();
    // Only the first two rows: one for each key writer of the reception.
    for (size_t i = 0; i < Key_Writers.size() && !rows->Eof(); ++i, rows->Next()) {
      TKey_Writer_Setup* writer = Key_Writers[i];
      // A null writer still uses up its row, because the loop's step moves the index and the data
      // set together: row 1 belongs to writer 1 even when writer 0 is missing.
      if (!writer) continue;
      const int32_t device_aa = rows->FieldValue(QStringLiteral("DB_AA")).toInt();
      writer->Set_Device(rows->FieldValue(QStringLiteral("AA")).toInt(), device_aa);
      // Only the device whose DB_AA is 0 takes the HID flag; the other keeps the setting it has.
      if (device_aa == 0 && has_hid) writer->Set_Hid(rows->FieldValue(QStringLiteral("IS_HID")).toInt64() != 0);
    }
  }
  // The data set reads through the transaction, so it goes first and the commit comes after.
  rows.reset();
  if (transaction->isActive()) transaction->commit();  // not started when nothing was read
}

void Tdm1::Load_KO_Data() {
  std::unique_ptr<TQueryDataSet> rows;
  std::unique_ptr<FbTransaction> transaction;
  if (!New_DataSet_And_Trans(rows, transaction)) return;
  rows->SelectSQL = QStringLiteral("select AA, POS_IDX, SYMBOL, ACCESS_IDX, ROOM1_AA, ROOM2_AA from KO_DATA");
  if (rows->Open()) {
    for (rows->First(); !rows->Eof(); rows->Next()) {
      auto* rec = new TKO_Rec();
      rec->AA = rows->FieldValue(QStringLiteral("AA")).toInt();
      rec->POS_IDX = rows->FieldValue(QStringLiteral("POS_IDX")).toInt();
      const QString symbol = rows->FieldValue(QStringLiteral("SYMBOL")).toString();
      // Only the first character counts. An empty text becomes a null QChar, which the update and
      // insert of KO_DATA below write back as NULL.
      rec->SYMBOL = symbol.isEmpty() ? QChar() : symbol.at(0);
      const FbValue& access = rows->FieldValue(QStringLiteral("ACCESS_IDX"));
      // A NULL leaves the value the new record started with instead of overwriting it.
      if (!access.isNull()) rec->ACCESS_IDX = access.toInt();
      rec->ROOM1_AA = rows->FieldValue(QStringLiteral("ROOM1_AA")).toInt();
      rec->ROOM2_AA = rows->FieldValue(QStringLiteral("ROOM2_AA")).toInt();
      Make_KO_List().append(rec);
    }
  }
  rows.reset();
  if (transaction->isActive()) transaction->commit();  // not started when nothing was read
}

void Tdm1::Load_Terminals() {
  std::unique_ptr<TQueryDataSet> rows;
  std::unique_ptr<FbTransaction> transaction;
  if (!New_DataSet_And_Trans(rows, transaction)) return;

  // Emptied only once a data set is at hand: when none can be had, the method has already returned
  // and both lists in memory stay as they were.
  Clear_Terminal_List();
  rows->SelectSQL = QStringLiteral("select PC_IP, XPORT_MAC, ONOMA, QUARLEN_ID from TERMINALS order by PC_IP");
  if (rows->Open()) {
    for (rows->First(); !rows->Eof(); rows->Next()) {
      TTerminal_Rec* terminal = New_Terminal_Rec();
      // Reverses IP_Value: the column is signed, so an address with its top bit set comes back
      // negative, and the cast restores its 32 bits. A stored -2 becomes 4294967294.
      terminal->PC_IP = static_cast<uint32_t>(rows->FieldValue(QStringLiteral("PC_IP")).toInt64());
      terminal->XPORT_MAC = Split_MAC(rows->FieldValue(QStringLiteral("XPORT_MAC")).toInt64());
      terminal->ONOMA = rows->FieldValue(QStringLiteral("ONOMA")).toString().left(Terminal_Name_Length);
      terminal->QUARLEN_ID = rows->FieldValue(QStringLiteral("QUARLEN_ID")).toInt();
      Terminals_List.Add(terminal);
    }
  }

  // A PIN that an older program stored in clear is kept hashed from now on, in memory
  // and in its row.
  struct Clear_PIN_Row {
    // The CL_MAC text exactly as read, so that the later update meets the same row.
    QString mac;
    QString hash;
  };
  std::vector<Clear_PIN_Row> to_hash;
  Clear_MAC_PIN_List();
  // The same data set and transaction serve the second select, so the first one is closed before
  // its SQL is replaced.
  rows->Close();
  rows->SelectSQL = QStringLiteral("select * from TERM_PIN");
  if (rows->Open()) {
    for (rows->First(); !rows->Eof(); rows->Next()) {
      const QString mac = rows->FieldValue(QStringLiteral("CL_MAC")).toString();
      auto* pair = new TMAC_PIN(mac, QString());
      // Both tests must hold for the row to be rewritten; a row that fails either one stays as it
      // is in the table.
      if (pair->Set_Stored_PIN(rows->FieldValue(QStringLiteral("PIN")).toString()) && pair->Has_PIN())
        to_hash.push_back({mac, pair->PIN_HASH});
      pair->PIN_CREATED = rows->FieldValue(QStringLiteral("PIN_CREATED")).toDateTime();
      MAC_PIN_List.Add(pair);
    }
  }
  rows.reset();
  if (transaction->isActive()) transaction->commit();  // not started when nothing was read
  // The updates wait until the select on TERM_PIN is closed and its transaction has ended, so they
  // do not change rows that are still being read.
  for (const Clear_PIN_Row& row : to_hash)
    QFind(QStringLiteral("update TERM_PIN set PIN = ? where CL_MAC = ?"), {row.hash, row.mac});
}

// True means only that a new row was inserted. False covers a known terminal as well as a failure;
// for a known one, terminal is pointed at its live record if the list has one, and otherwise it is
// left untouched. A caller therefore can't read false as an error.
bool Tdm1::Save_Terminal(TTerminal_Rec*& terminal, const Who_Ref& who, const QString& computer_name,
                         const QString& name, uint32_t mac_low, uint32_t mac_high) {
  if (!DB_INIT) return false;
  // Held over the statements and the change of the live record, so that another holder of
  // Main_Lock does not see the row and the list halfway. The mutex is recursive, so a caller may
  // already hold it.
  std::lock_guard<std::recursive_mutex> lock(Main_Lock);
  // A MAC of zero in both words counts as not given, and its column is then left alone.
  const bool mac_given = mac_high > 0 || mac_low != 0;
  const bool name_given = !name.isEmpty();
  const QString short_name = name.left(Terminal_Name_Length);
  const QString short_computer = computer_name.left(Terminal_Name_Length);

  bool ok = true;
  bool found = false;
  // When there is something to write, the update doubles as the look-up, which saves a select
  // before it.
  if (mac_given || name_given) {
    QStringList set;
    FbParams params;
    if (mac_given) {
      set << QStringLiteral("XPORT_MAC = ?");
      params.push_back(FbValue::int64(Join_MAC(mac_low, mac_high)));
    }
    if (name_given) {
      set << QStringLiteral("ONOMA = ?");
      params.push_back(FbValue::text(short_name));
    }
    // The marks are filled by position, so the address comes last, after the values of the set
    // list. With MAC and name given there are three: MAC, name, address.
    params.push_back(IP_Value(who.IP));
    const QVariant rows =
        QFind(QStringLiteral("update TERMINALS set ") + set.join(QStringLiteral(", ")) + QStringLiteral(" where PC_IP = ?"),
              params, false, false, &ok);
    // The result is taken as the number of rows changed: 1 means the terminal is known, 0 with ok
    // still true leads on to the insert.
    if (ok && rows.toInt() == 1) {
      found = true;
      if (TTerminal_Rec* live = Find_Terminal(Make_Who_Ref(who.IP, 0))) {
        if (mac_given) live->XPORT_MAC = {mac_low, mac_high};
        live->PORT = who.PORT;
        live->ONOMA = short_name;
        live->COMPUTER_NAME = short_computer;
        terminal = live;
      }
    }
  } else {
    // With neither MAC nor name there is nothing to update, so a plain select tells whether the
    // row exists, and just the port of the live record is refreshed.
    const QVariant row =
        QFind(QStringLiteral("select first 1 PC_IP from TERMINALS where PC_IP = ?"), {IP_Value(who.IP)}, false, false, &ok);
    if (ok && !row.isNull()) {
      found = true;
      if (TTerminal_Rec* live = Find_Terminal(Make_Who_Ref(who.IP, 0))) {
        live->PORT = who.PORT;
        terminal = live;
      }
    }
  }
  // A failed look-up says nothing about the row: nothing is inserted on its strength.
  if (found || !ok) return false;

  // Only the given columns are named, so the others take the table's own defaults. Columns and
  // params must grow in step: a name without a MAC gives "PC_IP, ONOMA" with two marks and two
  // values.
  QStringList columns{QStringLiteral("PC_IP")};
  FbParams params{IP_Value(who.IP)};
  if (mac_given) {
    columns << QStringLiteral("XPORT_MAC");
    params.push_back(FbValue::int64(Join_MAC(mac_low, mac_high)));
  }
  if (name_given) {
    columns << QStringLiteral("ONOMA");
    params.push_back(FbValue::text(short_name));
  }
  QStringList marks;
  for (qsizetype i = 0; i < columns.size(); ++i) marks << QStringLiteral("?");
  QFind(QStringLiteral("insert into TERMINALS (") + columns.join(QStringLiteral(", ")) + QStringLiteral(") values (") +
            marks.join(QStringLiteral(", ")) + QStringLiteral(")"),
        params, false, false, &ok);
  if (!ok) return false;

  // The live record is made after the insert has worked, so a failed insert leaves the list
  // unchanged. The caller receives the pointer that the list holds, not a copy.
  TTerminal_Rec* made = New_Terminal_Rec();
  made->PC_IP = who.IP;
  made->PORT = who.PORT;
  if (mac_given) made->XPORT_MAC = {mac_low, mac_high};
  made->ONOMA = short_name;
  made->COMPUTER_NAME = short_computer;
  Terminals_List.Add(made);
  terminal = made;
  return true;
}

// The values are bound in the order of the marks, which differs from the order of the arguments,
// and aa comes last for the where clause.
void Tdm1::Update_KO_Data_Row(int32_t aa, int32_t room1_aa, int32_t room2_aa, int32_t pos_idx, QChar symbol,
                              int32_t access_idx) {
  QFind(QStringLiteral("update KO_DATA set ROOM1_AA = ?, ROOM2_AA = ?, POS_IDX = ?, SYMBOL = ?, ACCESS_IDX = ? "
                       "where AA = ?"),
        {FbValue::int32(room1_aa), FbValue::int32(room2_aa), FbValue::int32(pos_idx),
         symbol.isNull() ? FbValue() : FbValue::text(QString(symbol)), FbValue::int32(access_idx),
         FbValue::int32(aa)});
}

void Tdm1::Update_KO_Data_Rooms_Row(int32_t aa, int32_t room1_aa, int32_t room2_aa) {
  QFind(QStringLiteral("update KO_DATA set ROOM1_AA = ?, ROOM2_AA = ? where AA = ?"),
        {FbValue::int32(room1_aa), FbValue::int32(room2_aa), FbValue::int32(aa)});
}

void Tdm1::Delete_KO_Data_Row(int32_t aa) {
  QFind(QStringLiteral("delete from KO_DATA where AA = ?"), {FbValue::int32(aa)});
}

// Returns the AA the table gave the new row, or 0 when the insert failed, so a caller has to check
// for 0 before using it as a key.
int32_t Tdm1::Insert_KO_Data_Row(int32_t pos_idx, QChar symbol, int32_t room1_aa, int32_t room2_aa,
                                 int32_t access_idx) {
  bool ok = true;
  const QVariant aa = QFind(QStringLiteral("insert into KO_DATA (POS_IDX, SYMBOL, ROOM1_AA, ROOM2_AA, ACCESS_IDX) "
                                           "values (?, ?, ?, ?, ?) returning AA"),
                            {FbValue::int32(pos_idx), symbol.isNull() ? FbValue() : FbValue::text(QString(symbol)),
                             FbValue::int32(room1_aa), FbValue::int32(room2_aa), FbValue::int32(access_idx)},
                            false, false, &ok);
  return ok ? aa.toInt() : 0;
}

// Both deletes share one transaction: if either fails, Finalize_Exec_In_Trans is told to undo the
// pair. An empty client_mac leaves TERM_PIN alone. The lists in memory are not changed here.
bool Tdm1::Delete_Terminal(uint32_t pc_ip, const QString& client_mac) {
  if (!DB_INIT) return false;
  Prepare_Exec_In_Trans();
  bool ok = Exec_In_Trans(QStringLiteral("delete from TERMINALS where PC_IP = ?"), {IP_Value(pc_ip)}, true);
  if (ok && !client_mac.isEmpty())
    ok = Exec_In_Trans(QStringLiteral("delete from TERM_PIN where CL_MAC = ?"),
                       {FbValue::text(client_mac.left(Client_MAC_Length))}, true);
  Finalize_Exec_In_Trans(!ok);
  return ok;
}

// One row is kept for each CL_MAC: a second save replaces the hash and the date. The MAC is cut to
// Client_MAC_Length here and in both deletes, since a different cut would miss the row.
bool Tdm1::Save_Term_PIN(const QString& client_mac, const QString& pin_hash, TDateTime created) {
  if (!DB_INIT || client_mac.isEmpty() || pin_hash.isEmpty()) return false;
  bool ok = false;
  QFind(QStringLiteral("update or insert into TERM_PIN (CL_MAC, PIN, PIN_CREATED) values (?, ?, ?) matching (CL_MAC)"),
        {FbValue::text(client_mac.left(Client_MAC_Length)), FbValue::text(pin_hash), FbValue::timestamp(created)},
        false, true, &ok);
  return ok;
}

// True tells that the statement ran, not that a row was there to delete.
bool Tdm1::Delete_Term_PIN(const QString& client_mac) {
  if (!DB_INIT) return false;
  bool ok = false;
  QFind(QStringLiteral("delete from TERM_PIN where CL_MAC = ?"), {FbValue::text(client_mac.left(Client_MAC_Length))},
        false, true, &ok);
  return ok;
}

// Save_Terminal takes a zero MAC as not given, so it can't clear the column; this statement does.
// The record in Terminals_List keeps its value.
bool Tdm1::Clear_Terminal_Xport_MAC(uint32_t pc_ip) {
  if (!DB_INIT) return false;
  bool ok = false;
  QFind(QStringLiteral("update TERMINALS set XPORT_MAC = 0 where PC_IP = ?"), {IP_Value(pc_ip)}, false, true, &ok);
  return ok;
}

}  // namespace zento
