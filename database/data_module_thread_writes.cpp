// The room columns that the room connection threads write when their controllers
// report or answer: each a named statement with its values bound, queued on the SQL
// thread (a connection thread never runs SQL itself). Only for a stored record (AA above
// 0); the callers queue nothing while the SQL thread is not there.

#include <QStringList>

#include "core/rooms/room.h"
#include "database/data_module.h"
#include "database/column_values.h"
#include "database/room_key_columns.h"

namespace zento {

namespace {

// "COLUMN=0" for each column, joined for a SET list.
QString Zeroed(const QStringList& columns) {
  QStringList sets;
  // Columns A and B give "A=0, B=0"; an empty list gives an empty text, with no comma.
  for (const QString& column : columns) sets << column + QStringLiteral("=0");
  return sets.join(QStringLiteral(", "));
}

}  // namespace

void Tdm1::Save_Clean_Room_Status(int32_t room_aa, uint8_t status) {
  if (room_aa <= 0) return;
  Queue_SQL(QStringLiteral("update ROOMS set CLEAN_ROOM_STATUS=? where AA=?"),
            {FbValue::int16(status), FbValue::int32(room_aa)});
}

void Tdm1::Save_Minibar_Alarm(int32_t room_aa, bool alarm) {
  if (room_aa <= 0) return;
  Queue_SQL(QStringLiteral("update ROOMS set MINIBAR_ALARM=? where AA=?"),
            {Flag_Value(alarm), FbValue::int32(room_aa)});
}

void Tdm1::Save_Need_Service(int32_t room_aa, uint8_t value) {
  if (room_aa <= 0) return;
  Queue_SQL(QStringLiteral("update ROOMS set NEED_SERVICE=? where AA=?"),
            {FbValue::int16(value), FbValue::int32(room_aa)});
}

// Column names cannot be bound as parameters, so they are placed in the text from the slot number.
// That is why the slot is checked before the statement is built.
void Tdm1::Save_Key_Programmed_At_Door(int32_t room_aa, int slot) {
  if (room_aa <= 0 || !Valid_Slot(slot)) return;
  Queue_SQL(QStringLiteral("update ROOMS set %1=0, %2=1 where AA=?")
                .arg(Slot_Key_Column(slot), Slot_Key_Local_Column(slot)),
            {FbValue::int32(room_aa)});
}

void Tdm1::Save_Saved_Id(int32_t room_aa, bool saved) {
  if (room_aa <= 0) return;
  Queue_SQL(QStringLiteral("update ROOMS set SAVED_ID=? where AA=?"),
            {Flag_Value(saved), FbValue::int32(room_aa)});
}

// Records a key written to one slot and in the same statement zeroes the slot's package columns,
// so what the previous key carried does not outlive it.
void Tdm1::Save_Written_Key(int32_t room_aa, int slot, int32_t key_id, bool local, int32_t flags) {
  if (room_aa <= 0 || !Valid_Slot(slot)) return;
  // The second part begins with a comma, which relies on Slot_Package_Columns naming at least one
  // column. The call to arg applies to that second text alone. The package local column gets a
  // literal 0, so the bound values are key, local, flags and room, in that order.
  const QString sets = Zeroed(Slot_Package_Columns(slot)) + QStringLiteral(", %1=?, %2=?, %3=0, %4=?")
                                                                .arg(Slot_Key_Column(slot), Slot_Key_Local_Column(slot),
                                                                     Slot_Package_Local_Column(slot), Slot_Flags_Column(slot));
  Queue_SQL(QStringLiteral("update ROOMS set ") + sets + QStringLiteral(" where AA=?"),
            {FbValue::int32(key_id), Flag_Value(local), FbValue::int32(flags), FbValue::int32(room_aa)});
}

// Gathers the columns of all slots into one UPDATE, so the room's keys are cleared together or not
// at all. The flags columns are not in the list and keep their values.
void Tdm1::Save_Cleared_Keys(int32_t room_aa) {
  if (room_aa <= 0) return;
  QStringList columns;
  for (int n = 1; n <= Key_Slot_Count; ++n) {
    // The reserved slot is left out, so its key survives the clearing.
    if (n == Reserved_Key_Slot) continue;
    columns << Slot_Key_Column(n) << Slot_Key_Local_Column(n) << Slot_Package_Local_Column(n)
            << Slot_Package_Columns(n);
  }
  Queue_SQL(QStringLiteral("update ROOMS set ") + Zeroed(columns) + QStringLiteral(" where AA=?"),
            {FbValue::int32(room_aa)});
}

// The cleaning flag, the status and the time go in one statement, so a reader does not see a clean
// room with the old LAST_CLEANED.
void Tdm1::Save_Room_Cleaned(int32_t room_aa, uint8_t clean_status, TDateTime last_cleaned) {
  if (room_aa <= 0) return;
  Queue_SQL(QStringLiteral("update ROOMS set NEED_CLEAN=0, CLEAN_ROOM_STATUS=?, LAST_CLEANED=? where AA=?"),
            {FbValue::int16(clean_status), FbValue::timestamp(last_cleaned), FbValue::int32(room_aa)});
}

// LAST_CLEANED is not touched, so the time of the last cleaning remains known while the room is
// dirty.
void Tdm1::Save_Room_Dirty(int32_t room_aa, uint8_t clean_status) {
  if (room_aa <= 0) return;
  Queue_SQL(QStringLiteral("update ROOMS set NEED_CLEAN=1, CLEAN_ROOM_STATUS=? where AA=?"),
            {FbValue::int16(clean_status), FbValue::int32(room_aa)});
}

}  // namespace zento
