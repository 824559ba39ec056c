#pragma once
// What the device picker TForm_debug_select lists: every room and device of the list of
// all rooms and devices (or those of one kind), named by its number padded to three
// digits and its letter, sorted by that name; and where it starts.

#include <QList>
#include <QString>

#include <cstdint>

namespace zento {

// One row of the picker's table MEM_DEBUG_ROOMS.
struct TDebug_Device_Row {
  QString Name;   // "Ονομασία"
  int32_t DB_AA = 0;
  bool operator==(const TDebug_Device_Row&) const = default;
};

// The rows of the records of that kind (-1: every kind), sorted by name without regard
// to case (equal names keep the list's order).
QList<TDebug_Device_Row> Debug_Device_Rows(int kind);
// The row the picker starts on: the one of the DB_AA, the first when it is -1 or not
// listed; -1 for an empty table.
int Debug_Device_Start_Row(const QList<TDebug_Device_Row>& rows, int32_t aa);

}  // namespace zento
