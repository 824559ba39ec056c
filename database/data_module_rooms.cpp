// The room table: the load of the live model from ROOMS and the tables that complete a
// record, the whole-record save, the key columns, the single-column saves and the
// key-sharing rows of EXTRA_KEYS. Every value reaches its statement as a bound parameter.

#include "core/keys/fac_flags.h"
#include "core/rooms/family_rooms.h"
#include "core/rooms/global_lists.h"
#include "core/keys/key_content.h"
#include "core/keys/key_shares.h"
#include "core/keys/key_slots.h"
#include "core/rooms/room.h"
#include "core/rooms/room_list.h"
#include "core/rooms/room_notices.h"
#include "core/rooms/room_records.h"
#include "core/rooms/room_state.h"
#include "core/rooms/room_texts.h"
#include "core/rooms/room_window_ref.h"
#include "core/services/workstation_push.h"
#include "core/rooms/sort_orders.h"
#include "core/notices/wake_up.h"
#include "core/services/debug_log.h"
#include "database/data_module.h"
#include "database/column_values.h"
#include "database/query_data_set.h"
#include "database/read_rows.h"
#include "database/room_key_columns.h"

#include <QHash>

#include <cmath>
#include <utility>
#include <vector>

namespace zento {

namespace {

// Moves room records between the live model and the database. Load_Rooms builds a record from each
// row, puts it into the global lists, and then makes further passes for outputs, twins, families
// and shared keys, which need the rooms to be findable by AA already. In the other direction one
// builder of name and value pairs feeds both the insert and the update of Save_Room, and its key
// part also serves DB_ROOM_SAVE_KEYS. Updates of existing rooms are queued, while a new room and
// the family rows are written at once. Changes to shared keys are queued too, and some of them are
// also announced to the workstations.
constexpr int Customer_Name_Width = 30;
// Both widths are applied on load as well as on save, so a text in memory is no longer than the
// one that gets written.
constexpr int Wake_Msg_Width = 25;

// Name and value travel together, so the order in which columns are collected does not matter: the
// statement text and the bound values are both taken from the same list.
struct TRoomColumn {
  QString name;
  FbValue value;
};
using TRoomColumns = std::vector<TRoomColumn>;

// An empty message is bound as null, so clearing a room's text clears the column instead of
// storing a blob of length zero.
FbValue memoOrNull(const QString& text) { return text.isEmpty() ? FbValue() : FbValue::blobText(text); }

// The key columns of slot n: KEYn, KEYn_LOCAL, the five content words, PKGn_LOCAL.
void addKeyColumns(const TRoom* room, int n, TRoomColumns& columns) {
  const TKeySlot& slot = room->Slot(n);
  columns.push_back({Slot_Key_Column(n), FbValue::int32(slot.KEY)});
  columns.push_back({Slot_Key_Local_Column(n), Flag_Value(slot.LOCAL)});
  const QStringList words = Slot_Package_Columns(n);
  // These are matched to the column names by position, so their order must agree with
  // Slot_Package_Columns and with the arguments of Key_Ints_To_Content in fillRoomFromRow.
  const int32_t values[] = {Key_Content_D1D4(slot.PACKAGE), Key_Content_D5D8(slot.PACKAGE),
                            Key_Content_D9D12(slot.PACKAGE), Key_Content_D13D16(slot.PACKAGE),
                            Key_Content_D17D20(slot.PACKAGE)};
  for (int w = 0; w < 5; ++w) columns.push_back({words[w], FbValue::int32(values[w])});
  columns.push_back({Slot_Package_Local_Column(n), Flag_Value(slot.PKG_LOCAL)});
}

// Every stored column of the record. CLEAN_ROOM_STATUS only for an insert: the room
// connection threads keep it up to date with statements of their own.
TRoomColumns roomColumns(const TRoom* room, bool insert) {
  // One snapshot serves all three live columns below, so the out-of-order, service and minibar
  // values come from the same moment even if another thread changes the room meanwhile.
  const TRoomLive live = room->Live_Snapshot();
  // The high part goes above bit 31 and the low part below it: high 1 and low 2 give 4294967298.
  // fillRoomFromRow takes the number apart in the same way.
  const int64_t mac = (static_cast<int64_t>(room->MAC_High()) << 32) | room->MAC_Low();
  TRoomColumns columns{
      {QStringLiteral("MAC"), FbValue::int64(mac)},
      {QStringLiteral("CUSTOMER_NAME"), Text_Or_Null(room->CUSTOMER_NAME.left(Customer_Name_Width))},
      {QStringLiteral("ROOM_NAME"), FbValue::int32(room->ROOM_NAME)},
  };
  for (int n = 1; n <= Key_Slot_Count; ++n) columns.push_back({Slot_Flags_Column(n), FbValue::int32(room->Slot(n).FAC)});
  for (int n = 1; n <= Key_Slot_Count; ++n) addKeyColumns(room, n, columns);
  // A room without a letter holds 0 here, which becomes an empty text and is then stored as null.
  const QString letter = room->RLETTER ? QString(QChar::fromLatin1(room->RLETTER)) : QString();
  columns.insert(columns.end(), {
      {QStringLiteral("IS_RENTED"), Flag_Value(room->IS_RENTED)},
      {QStringLiteral("HMERA_TO_FREE"), FbValue::timestamp(room->HMERA_TO_FREE)},
      {QStringLiteral("HMERA_RENTED"), FbValue::timestamp(room->HMERA_RENTED)},
      {QStringLiteral("LAST_CLEANED"), FbValue::timestamp(room->LAST_CLEANED)},
      {QStringLiteral("NEED_CLEAN"), Flag_Value(room->NEED_CLEAN)},
      {QStringLiteral("OUT_OF_ORDER"), Flag_Value(live.OUT_OF_ORDER)},
      {QStringLiteral("NEED_SERVICE"), FbValue::int32(live.NEED_SERVICE)},
      {QStringLiteral("LAST_SERVICE"), FbValue::timestamp(room->LAST_SERVICE)},
      {QStringLiteral("XPORT_TYPE"), FbValue::int16(room->XPORT_TYPE)},
      {QStringLiteral("ATOMA"), FbValue::int16(room->ATOMA)},
      {QStringLiteral("RLETTER"), Text_Or_Null(letter)},
      {QStringLiteral("SAVED_ID"), Flag_Value(room->SAVED_ID)},
      {QStringLiteral("MINIBAR_ALARM"), Flag_Value(live.MINIBAR_ALARM)},
      {QStringLiteral("TEMP_OFS"), FbValue::real(room->TEMP_OFS)},
      {QStringLiteral("OROFOS"), FbValue::int32(room->OROFOS)},
      {QStringLiteral("TWIN_AA"), FbValue::int32(room->TWIN_AA)},
      {QStringLiteral("IN_MSG"), memoOrNull(room->IN_MSG)},
      {QStringLiteral("PMS_ENABLED"), Flag_Value(room->PMS_ENABLED)},
      {QStringLiteral("IS_VIRTUAL"), Flag_Value(room->IS_VIRTUAL)},
      {QStringLiteral("SET_FLAGS"), FbValue::int32(room->SET_FLAGS)},
  });
  if (insert) columns.push_back({QStringLiteral("CLEAN_ROOM_STATUS"), FbValue::int16(room->CLEAN_ROOM_STATUS)});
  // Without a wake-up call only the time is cleared; the daily flag and message stay.
  if (const TWake_Up_Rec* wake = room->WAKE_UP) {
    columns.push_back({QStringLiteral("WAKE_HMERA_ORA"), FbValue::timestamp(wake->HMERA_ORA)});
    columns.push_back({QStringLiteral("WAKE_DAILY"), Flag_Value(wake->DAILY)});
    columns.push_back({QStringLiteral("WAKE_MSG"), Text_Or_Null(wake->MSG.left(Wake_Msg_Width))});
  } else {
    columns.push_back({QStringLiteral("WAKE_HMERA_ORA"), FbValue()});
  }
  return columns;
}

// "A=?,B=?" and the values in the same order.
QString setList(const TRoomColumns& columns, FbParams& params) {
  QStringList items;
  for (const TRoomColumn& column : columns) {
    items << column.name + QStringLiteral("=?");
    // Values are appended, and the markers are bound by position. A caller that adds "where AA=?"
    // must therefore push the AA after this call, or each value would land on the wrong column.
    params.push_back(column.value);
  }
  return items.join(QLatin1Char(','));
}

// The key of each slot as the save log shows it: the key id, or "p-" and the id inside
// the package while one waits.
QString slotKeysText(const TRoom* room) {
  QStringList keys;
  for (int n = 1; n <= Key_Slot_Count; ++n) {
    const TKeySlot& slot = room->Slot(n);
    const QString key = slot.PACKAGE.isEmpty() ? QString::number(slot.KEY)
                                               : QStringLiteral("p-") + QString::number(Key_Id_Of_Content(slot.PACKAGE));
    // Padding to eight characters lines the keys up in the log. A longer id is shown whole,
    // because leftJustified does not cut unless asked to.
    keys << key.leftJustified(8, QLatin1Char(' '));
  }
  return keys.join(QLatin1Char(','));
}

// The column names of key slot n (1..7), made once: the load reads them for every row.
struct TSlotColumns {
  QString flags, key, key_local, package_local;
  QStringList package;
};
const TSlotColumns& Slot_Columns_Of(int n) {
  // Built on the first call. C++ makes the initialisation of a local static safe between threads,
  // and the vector is const afterwards, so the returned references stay valid.
  static const std::vector<TSlotColumns> all = [] {
    std::vector<TSlotColumns> columns;
    for (int slot = 1; slot <= Key_Slot_Count; ++slot)
      columns.push_back({Slot_Flags_Column(slot), Slot_Key_Column(slot), Slot_Key_Local_Column(slot),
                         Slot_Package_Local_Column(slot), Slot_Package_Columns(slot)});
    return columns;
  }();
  // There is no range check: n must lie in 1..Key_Slot_Count, as it does in the loop of
  // fillRoomFromRow.
  return all[static_cast<size_t>(n - 1)];
}

// The record of a ROOMS row, with the columns this schema has.
void fillRoomFromRow(TRoom* room, const FbRow& row) {
  room->AA = intField(row, "AA");
  room->XPORT_TYPE = static_cast<int16_t>(intField(row, "XPORT_TYPE"));
  room->ROOM_NAME = intField(row, "ROOM_NAME");
  const QString letter = row.value(QStringLiteral("RLETTER")).toString();
  // Capital A to F are accepted and anything else loads as 0, so a stored "b" or "G" counts as no
  // letter. The test for an empty text has to come first, because letter[0] needs a character to
  // look at.
  room->RLETTER = (!letter.isEmpty() && letter[0] >= u'A' && letter[0] <= u'F') ? letter[0].toLatin1() : 0;
  const uint64_t mac = static_cast<uint64_t>(row.value(QStringLiteral("MAC")).toInt64());
  // Set_MAC takes the low half first. A stored 4294967298 gives low 2 and high 1, the reverse of
  // the packing in roomColumns.
  room->Set_MAC(static_cast<uint32_t>(mac), static_cast<uint32_t>(mac >> 32));
  room->SAVED_ID = flagField(row, "SAVED_ID");
  room->CUSTOMER_NAME = row.value(QStringLiteral("CUSTOMER_NAME")).toString().left(Customer_Name_Width);
  room->ATOMA = static_cast<uint8_t>(intField(row, "ATOMA"));
  room->OROFOS = static_cast<int16_t>(intField(row, "OROFOS"));
  room->IS_RENTED = flagField(row, "IS_RENTED");
  room->HMERA_RENTED = timeField(row, "HMERA_RENTED");
  room->HMERA_TO_FREE = timeField(row, "HMERA_TO_FREE");
  room->NEED_CLEAN = flagField(row, "NEED_CLEAN");
  room->LAST_CLEANED = timeField(row, "LAST_CLEANED");
  room->CLEAN_ROOM_STATUS = static_cast<uint8_t>(intField(row, "CLEAN_ROOM_STATUS"));
  room->LAST_SERVICE = timeField(row, "LAST_SERVICE");
  {
    // The inner scope releases the live lock as soon as its three fields are set, so it is not
    // held while the rest of the row is read.
    auto live = room->Lock_Live();
    live->OUT_OF_ORDER = flagField(row, "OUT_OF_ORDER");
    live->NEED_SERVICE = static_cast<uint8_t>(intField(row, "NEED_SERVICE"));
    live->MINIBAR_ALARM = flagField(row, "MINIBAR_ALARM");
  }
  // Rounding to two decimals removes the noise of a binary fraction: 1.4999999 becomes 149.99999,
  // rounds to 150 and is kept as 1.5.
  room->TEMP_OFS = std::round(row.value(QStringLiteral("TEMP_OFS")).toDouble() * 100.0) / 100.0;
  room->IN_MSG = row.value(QStringLiteral("IN_MSG")).toString();
  // Null stands for 1 here, not for 0. A stored 0 is kept as 0.
  room->SET_FLAGS = row.value(QStringLiteral("SET_FLAGS")).isNull() ? 1 : intField(row, "SET_FLAGS");
  room->PMS_ENABLED = flagField(row, "PMS_ENABLED");
  room->IS_VIRTUAL = flagField(row, "IS_VIRTUAL");

  for (int n = 1; n <= Key_Slot_Count; ++n) {
    TKeySlot& slot = room->Slot(n);
    const TSlotColumns& columns = Slot_Columns_Of(n);
    // Each column is tested before it is read, so a slot keeps its default for a column that an
    // older schema lacks.
    if (hasColumn(row, columns.flags)) slot.FAC = row.value(columns.flags).toInt();
    if (hasColumn(row, columns.key)) slot.KEY = row.value(columns.key).toInt();
    if (hasColumn(row, columns.key_local)) slot.LOCAL = row.value(columns.key_local).toInt() != 0;
    if (hasColumn(row, columns.package_local)) slot.PKG_LOCAL = row.value(columns.package_local).toInt() != 0;
    const QStringList& words = columns.package;
    // Just the first of the five words is tested, so the five columns are taken to be present or
    // absent together.
    if (hasColumn(row, words[0]))
      slot.PACKAGE = Key_Ints_To_Content(row.value(words[0]).toInt(), row.value(words[1]).toInt(),
                                         row.value(words[2]).toInt(), row.value(words[3]).toInt(),
                                         row.value(words[4]).toInt());
  }
  // This must follow the slot loop, which loads the FAC flags. Without the twin flag a TWIN_AA
  // left in the row is ignored, so no link is made from it.
  room->TWIN_AA = Test_FAC_Flag(room->FAC1(), Twin_Room_Flag) ? intField(row, "TWIN_AA") : 0;
  // These values replace whatever the row holds. If the room turns out to have members, Load_Rooms
  // works both out again from them.
  if (room->IS_VIRTUAL) {
    // A family room has no door of its own to clean.
    room->NEED_CLEAN = false;
    room->CLEAN_ROOM_STATUS = 6;
  }
  room->HAS_PACKAGES = false;
  // Not a stored column: it is derived from the slots and is true as soon as one of them has a
  // package waiting.
  for (const TKeySlot& slot : room->Key_Slots) room->HAS_PACKAGES = room->HAS_PACKAGES || !slot.PACKAGE.isEmpty();
  room->CONNECT_ALLOWED = true;
  room->TITLE = Get_Room_Number_Str(room);
}

}  // namespace

// Returns false at the first read that fails. Rooms added up to that point stay in the global
// lists, so a false result does not mean that the model is empty. The order of the passes matters:
// records first, then the links between them, then the values that families derive from their
// members.
bool Tdm1::Load_Rooms() {
  std::unique_ptr<TQueryDataSet> rows;
  std::unique_ptr<FbTransaction> transaction;
  if (!DB_INIT || !New_DataSet_And_Trans(rows, transaction)) return false;
  std::unique_ptr<TQueryDataSet> related;
  if (!New_DataSet_On_Trans(*transaction, related)) return false;
  // One data set serves the family and the key-sharing query in turn, so the previous result is
  // closed before the new SQL and parameters are set.
  auto open = [](TQueryDataSet& data_set, const QString& sql, const FbParams& params = {}) {
    data_set.Close();
    data_set.SelectSQL = sql;
    data_set.Params = params;
    return data_set.Open();
  };

  // The rows are taken as they are fetched: a hotel has ten thousand of them.
  const TDateTime now = Now();
  std::vector<int32_t> wake_ups_gone;
  rows->SelectSQL = QStringLiteral("select * from ROOMS");
  const bool read = rows->For_Each_Row([&](const FbRow& row) {
    TRoom* room = New_Room_Rec();
    fillRoomFromRow(room, row);
    // A daily call always rings again; a one-off call only while it lies ahead.
    const FbValue& wake_time = row.value(QStringLiteral("WAKE_HMERA_ORA"));
    if (room->XPORT_TYPE == XPORT_ROOM && !wake_time.isNull()) {
      const TDateTime when = wake_time.toDateTime();
      const bool daily = row.value(QStringLiteral("WAKE_DAILY")).toInt() != 0;
      // At 08:00 a one-off call for 07:00 the same day is noted for clearing, while a daily one is
      // added with its old time. A one-off call with time 0 also counts as gone.
      if (daily || (when != 0 && when >= now)) {
        Add_Wake_Up_Call(room, when, daily, row.value(QStringLiteral("WAKE_MSG")).toString().left(Wake_Msg_Width));
      } else {
        wake_ups_gone.push_back(room->AA);
      }
    }
    Clear_Device_Keys(room);
    Rooms_List.Add_New(room);
    // A device is entered here in addition to Rooms_List, so the passes over all rooms meet it as
    // well and have to check XPORT_TYPE where it matters.
    if (room->XPORT_TYPE > XPORT_ROOM) Devices_List.Add_New(room);
    if (Room_Passes_Floor_Filter(room, -1)) Grid_Rooms_List.Add_New(room);
  });
  if (!read) return false;
  // A call that has rung is cleared once the rows have been read.
  for (const int32_t aa : wake_ups_gone) QFind(QStringLiteral("update ROOMS set WAKE_HMERA_ORA=null where AA=?"), {aa});
  // The select has no "order by", so the rows may come in any order. Sorting here fixes the order
  // in which the passes below take the rooms.
  Rooms_List.sort(Compare_Rooms_By_AA);
  if (!Load_All_Room_IOs(*transaction)) return false;  // outputs without a row keep their defaults

  Load_Auth_Net();

  Link_Twin_Rooms();

  // The pointers are copied and the list is unlocked at once, so the passes below do not hold its
  // lock while they look up other rooms.
  const QList<TRoom*> rooms = Rooms_List.LockList();
  Rooms_List.UnlockList();
  // Families: the member rows of every parent in one query, taken in the rooms' order.
  if (!open(*related, QStringLiteral("select PARENT_AA, ROOM_AA from FAMROOMS"))) return false;
  // Grouping the rows by parent costs one query and one lookup per room, where asking for each
  // parent separately would cost a query per room.
  QHash<int32_t, QList<int32_t>> members_of;
  for (related->First(); !related->Eof(); related->Next())
    members_of[related->FieldValue(QStringLiteral("PARENT_AA")).toInt()].append(related->FieldValue(QStringLiteral("ROOM_AA")).toInt());
  for (TRoom* parent : rooms) {
    if (parent->XPORT_TYPE != XPORT_ROOM) continue;
    const auto found = members_of.constFind(parent->AA);
    if (found == members_of.constEnd()) continue;
    for (const int32_t member_aa : *found) {
      TRoom* member = Get_Room_By_AA(member_aa);
      if (!member || member == parent) continue;  // a row of a deleted room
      // The list is created at the first member that exists. A parent whose rows all name missing
      // rooms keeps a null pointer, which is why later code tests the pointer before the list.
      if (!parent->FAMILY_MEMBERS) parent->FAMILY_MEMBERS = std::make_unique<QList<TRoom*>>();
      parent->FAMILY_MEMBERS->append(member);
      // A member has one parent pointer. If two parents' rows name the same room, it stands in
      // both member lists but points to the parent that was handled last.
      member->FAMILY_PARENT = parent;
    }
  }
  if (Start_Version() > 77 && !Load_PMS_Guests(*related)) return false;

  // A family room is dirty when a member is; its status is the first member's that
  // is not "clean" (6).
  for (TRoom* parent : rooms) {
    // With member statuses 6, 3 and 2 the family gets 3; if all are 6 it stays 6. This needs the
    // member lists from the pass above and replaces what the parent's own row held.
    if (parent->XPORT_TYPE != XPORT_ROOM || !parent->FAMILY_MEMBERS || parent->FAMILY_MEMBERS->isEmpty()) continue;
    parent->NEED_CLEAN = false;
    parent->CLEAN_ROOM_STATUS = 6;
    for (const TRoom* member : *parent->FAMILY_MEMBERS) parent->NEED_CLEAN = parent->NEED_CLEAN || member->NEED_CLEAN;
    for (const TRoom* member : *parent->FAMILY_MEMBERS)
      if (member->CLEAN_ROOM_STATUS != 6) {
        parent->CLEAN_ROOM_STATUS = member->CLEAN_ROOM_STATUS;
        break;
      }
  }

  // Key sharing: each owner's rows name the rooms that hold its keys as well.
  if (Start_Version() > 122) {
    // Every owner's rows at once: (key id, member room) by owner.
    if (!open(*related, QStringLiteral("select MAGIC_AA, ROOM_DB_AA, MASTER_DB_AA from EXTRA_KEYS"))) return false;
    // Keyed by owner AA, with pairs of key id and member AA, so one owner's rows can be compared
    // with each of its slots.
    QHash<int32_t, std::vector<std::pair<int32_t, int32_t>>> shares_of;
    for (related->First(); !related->Eof(); related->Next())
      shares_of[related->FieldValue(QStringLiteral("MASTER_DB_AA")).toInt()].emplace_back(
          related->FieldValue(QStringLiteral("MAGIC_AA")).toInt(), related->FieldValue(QStringLiteral("ROOM_DB_AA")).toInt());
    for (TRoom* owner : rooms) {
      const auto found = shares_of.constFind(owner->AA);
      if (found == shares_of.constEnd()) continue;
      for (int n = 1; n <= Key_Slot_Count; ++n) {
        const int32_t key_id = Get_Key_Id(owner, n);
        if (key_id == 0) continue;
        for (const auto& [magic_aa, member_aa] : *found) {
          // An owner's rows cover all the keys it shares, so those of other slots are passed over,
          // as is a row that names the owner itself.
          if (magic_aa != key_id || member_aa == owner->AA) continue;
          // This comes before the member is looked up, so the owner's slot has a list, possibly an
          // empty one, even when the member room is gone or no longer holds the key.
          New_Key_Share_List(owner, n, false);
          TRoom* member = Get_Room_By_AA(member_aa);
          // The same key may sit in another slot of the member, say slot 2 of the owner and slot 5
          // here, so it is searched by id. A row without a match is skipped but stays in the
          // table.
          const int member_slot = member ? Find_Key_Slot(member, key_id, false) : 0;
          if (member_slot == 0) continue;
          // The test keeps a member from being listed twice when the owner holds the same key id
          // in more than one matching pass.
          if (!owner->Slot(n).SHARE_LIST->contains(member_aa)) owner->Slot(n).SHARE_LIST->append(member_aa);
          // Owner and member now refer to one and the same list, so a change made through either
          // slot is seen by both. The cleared OWNER flag is what tells them apart.
          member->Slot(member_slot).SHARE_LIST = owner->Slot(n).SHARE_LIST;
          member->Slot(member_slot).OWNER = false;
        }
      }
    }
  }

  if (transaction->isActive()) transaction->commit();  // not started when nothing was read
  Load_Email_Recipients();
  Sort_Wake_Up_List();
  return true;
}

// Returns the room's AA, or -1 on failure. For an existing row the update is just queued, so the
// AA says that the statement was handed over, not that it has succeeded. Main_Lock is held from
// the check for the row to the end of the insert.
int32_t Tdm1::Save_Room(TRoom* room) {
  if (!room || !DB_INIT) return -1;
  std::lock_guard<std::recursive_mutex> lock(Main_Lock);
  // This changes the live record, not just the saved columns: a device loses the setting in memory
  // too.
  if (room->XPORT_TYPE != XPORT_ROOM) room->PMS_ENABLED = false;
  room->TITLE = Get_Room_Number_Str(room);

  bool exists = false;
  if (room->AA > 0) {
    bool ok = false;
    const QVariant found = QFind(QStringLiteral("select AA from ROOMS where AA=?"), {room->AA}, false, false, &ok);
    // A check that failed must not lead to a second row of the room.
    if (!ok) return -1;
    // A room with a positive AA whose row has vanished falls through to the insert, as does one
    // with AA 0. The AA is not among the inserted columns, so such a room comes back with a new
    // number.
    exists = !found.isNull() && found.toInt() == room->AA;
  }

  if (exists) {
    Debug_Line(QStringLiteral("Αποθήκευση δωματίου ") + room->TITLE + QStringLiteral(", Κλειδιά: ") +
                      slotKeysText(room),
               room->AA, 0);
    FbParams params;
    const QString set = setList(roomColumns(room, false), params);
    params.push_back(FbValue::int32(room->AA));
    Queue_SQL(QStringLiteral("update ROOMS set ") + set + QStringLiteral(" where AA=?"), params);
    return room->AA;
  }

  // The insert runs at once: its AA is needed now.
  QStringList names;
  QStringList marks;
  FbParams params;
  for (const TRoomColumn& column : roomColumns(room, true)) {
    names << column.name;
    marks << QStringLiteral("?");
    params.push_back(column.value);
  }
  bool ok = false;
  // The "returning" clause delivers the AA with the insert itself, so no second query has to find
  // the new row.
  const QVariant aa = QFind(QStringLiteral("insert into ROOMS (") + names.join(QLatin1Char(',')) +
                                QStringLiteral(") values (") + marks.join(QLatin1Char(',')) +
                                QStringLiteral(") returning AA"),
                            params, false, false, &ok);
  // The record keeps its previous AA when the insert fails, so a later save goes through the same
  // check again.
  if (!ok || aa.toInt() <= 0) return -1;
  room->AA = aa.toInt();
  return room->AA;
}

// Saves the key columns without touching the rest of the row. A valid slot writes its nine
// columns: the flags, the key and its local mark, five content words and the package's local mark.
// Any other slot number, such as 0, writes all the slots in one statement.
void Tdm1::DB_ROOM_SAVE_KEYS(TRoom* room, int slot) {
  if (!room || !DB_INIT) return;
  {
    std::lock_guard<std::recursive_mutex> lock(Main_Lock);
    const int first = Valid_Slot(slot) ? slot : 1;
    const int last = Valid_Slot(slot) ? slot : Key_Slot_Count;
    TRoomColumns columns;
    for (int n = first; n <= last; ++n) columns.push_back({Slot_Flags_Column(n), FbValue::int32(room->Slot(n).FAC)});
    for (int n = first; n <= last; ++n) {
      // "(pending)": only a package waits, the slot's own key id is not set yet.
      Debug_Line(QStringLiteral("DB_ROOM_SAVE_KEYS: %1 κλειδί %2 στη θέση %3 για το δωμάτιο %4")
                        .arg(room->Slot(n).KEY == 0 ? QStringLiteral("(pending)") : QStringLiteral("(saved)"))
                        .arg(Get_Key_Id(room, n))
                        .arg(n)
                        .arg(room->TITLE),
                 room->AA, 0);
      addKeyColumns(room, n, columns);
    }
    FbParams params;
    const QString set = setList(columns, params);
    params.push_back(FbValue::int32(room->AA));
    Queue_SQL(QStringLiteral("update ROOMS set ") + set + QStringLiteral(" where AA=?"), params);
  }
  // Posted after the lock is released. The update has been queued by then but may not have run, so
  // a receiver should take the values from the live room and not from the table.
  Post_Room_Changed(room, CHANGED_NAMES);
}

// This and the three column saves below skip a room without a positive AA, since it has no row to
// update. Nothing is lost by that, because Save_Room includes the same columns in its insert.
void Tdm1::Save_Room_In_Msg(TRoom* room) {
  if (room && room->AA > 0) Queue_SQL(QStringLiteral("update ROOMS set IN_MSG=? where AA=?"), {memoOrNull(room->IN_MSG), room->AA});
}
void Tdm1::Save_Room_Orofos(TRoom* room) {
  if (room && room->AA > 0) Queue_SQL(QStringLiteral("update ROOMS set OROFOS=? where AA=?"), {FbValue::int32(room->OROFOS), room->AA});
}
void Tdm1::Save_Room_PMS_Enabled(TRoom* room) {
  if (room && room->AA > 0) Queue_SQL(QStringLiteral("update ROOMS set PMS_ENABLED=? where AA=?"), {Flag_Value(room->PMS_ENABLED), room->AA});
}
void Tdm1::Save_Room_Temp_Ofs(TRoom* room) {
  if (room && room->AA > 0) Queue_SQL(QStringLiteral("update ROOMS set TEMP_OFS=? where AA=?"), {FbValue::real(room->TEMP_OFS), room->AA});
}

void Tdm1::Notify_Room_Window(TRoom* room) { Notify_Room_Window_Of(room); }

// A family's member rows run at once: the family is set up on the main thread and the
// next start must find exactly the members it had.
void Tdm1::Save_Family_Member(int32_t parent_aa, int32_t member_aa) {
  // Matching on both columns makes a repeated save harmless: the same pair stored twice still
  // leaves one row.
  QFind(QStringLiteral("update or insert into FAMROOMS (PARENT_AA, ROOM_AA) values (?, ?) matching (PARENT_AA, ROOM_AA)"),
        {parent_aa, member_aa});
}

// Removes one pair from the table and leaves the parent's other rows alone. The live member list
// and the parent pointer are not changed here.
void Tdm1::Delete_Family_Member(int32_t parent_aa, int32_t member_aa) {
  QFind(QStringLiteral("delete from FAMROOMS where (PARENT_AA=?) and (ROOM_AA=?)"), {parent_aa, member_aa});
}

namespace {
void sendOtherRoomsRec(uint8_t sub_code, int member_slot, int32_t member_aa, int owner_slot, int32_t owner_aa,
                       int32_t key_id) {
  // Without a push service the message is simply not sent; the change to the table does not depend
  // on it.
  if (TWorkstationPushService* push = Workstation_Push())
    push->Send_Other_Rooms_Rec(Make_Who_Ref(0, 0), sub_code, member_slot, member_aa, owner_slot, owner_aa, key_id);
}
}  // namespace

void Tdm1::Save_Extra_Key(int32_t key_id, int32_t member_aa, int32_t owner_aa, int member_slot, int owner_slot) {
  if (key_id == 0 || member_aa == 0 || owner_aa == 0 || !DB_INIT) return;
  {
    std::lock_guard<std::recursive_mutex> lock(Main_Lock);
    // The match is on key and member, not on the owner. Saving key 900 for member 12 with owner 5
    // and then with owner 7 leaves one row, whose owner is 7.
    Queue_SQL(QStringLiteral("update or insert into EXTRA_KEYS (MAGIC_AA, ROOM_DB_AA, MASTER_DB_AA) values (?, ?, ?) "
                             "matching (MAGIC_AA, ROOM_DB_AA)"),
              {key_id, member_aa, owner_aa});
  }
  sendOtherRoomsRec(OTHER_ROOMS_ADD, member_slot, member_aa, owner_slot, owner_aa, key_id);
}

// Hands a member's row to another owner while key and member stay as they are. Unlike the other
// sharing routines it sends no message to the workstations. It changes one member's row, so a key
// shared with several rooms needs one call for each.
void Tdm1::Set_Extra_Key_Master(int32_t key_id, int32_t member_aa, int32_t new_owner_aa) {
  if (key_id == 0 || member_aa == 0 || new_owner_aa == 0 || !DB_INIT) return;
  std::lock_guard<std::recursive_mutex> lock(Main_Lock);
  Queue_SQL(QStringLiteral("update EXTRA_KEYS set MASTER_DB_AA=? where (MAGIC_AA=?) and (ROOM_DB_AA=?)"),
            {new_owner_aa, key_id, member_aa});
}

void Tdm1::Move_Extra_Key(int32_t key_id, int32_t old_member_aa, int32_t new_member_aa, int old_slot, int new_slot) {
  if (key_id == 0 || old_member_aa == 0 || new_member_aa == 0 || !DB_INIT) return;
  {
    std::lock_guard<std::recursive_mutex> lock(Main_Lock);
    // The row is changed in place, so the key keeps its owner while the room that shares it is
    // replaced.
    Queue_SQL(QStringLiteral("update EXTRA_KEYS set ROOM_DB_AA=? where (MAGIC_AA=?) and (ROOM_DB_AA=?)"),
              {new_member_aa, key_id, old_member_aa});
  }
  // The message needs both slot numbers. With either of them 0 the table is still updated, but the
  // workstations are not told.
  if (old_slot != 0 && new_slot != 0)
    sendOtherRoomsRec(OTHER_ROOMS_MOVE, old_slot, old_member_aa, new_slot, new_member_aa, key_id);
}

void Tdm1::Delete_Extra_Key(int32_t key_id, int32_t member_aa, int owner_slot, int32_t owner_aa, bool notify,
                            int member_slot) {
  if (key_id == 0 || !DB_INIT) return;
  {
    std::lock_guard<std::recursive_mutex> lock(Main_Lock);
    // A member AA of 0 widens the deletion to every row of the key, whichever rooms share it, so a
    // caller that means a single room must pass its real AA.
    if (member_aa != 0)
      Queue_SQL(QStringLiteral("delete from EXTRA_KEYS where (MAGIC_AA=?) and (ROOM_DB_AA=?)"), {key_id, member_aa});
    else
      Queue_SQL(QStringLiteral("delete from EXTRA_KEYS where (MAGIC_AA=?)"), {key_id});
  }
  // Sent outside the lock and with the arguments as given, so a member AA of 0 also reaches the
  // workstations as 0.
  if (notify) sendOtherRoomsRec(OTHER_ROOMS_DELETE, member_slot, member_aa, owner_slot, owner_aa, key_id);
}

}  // namespace zento
