#pragma once
// What the saved-record picker TForm_Rooms_e lists: the saved guest rooms, or the saved
// special devices, never a family room, in the room-title order (core/rooms/sort_orders.h),
// each with its name, MAC and address; and its captions in the language.

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace zento {

struct TSaved_Record_Row {
  int32_t AA = 0;
  QStringList Cells;   // the name, "XX-XX-XX-XX-XX-XX", the dotted address
  bool operator==(const TSaved_Record_Row&) const = default;
};

// Of the list of all rooms and devices: its guest rooms (rooms) or its special devices,
// a device named by its kind word immediately followed by its title.
QList<TSaved_Record_Row> Saved_Record_Rows(bool rooms, int language);

struct TRooms_E_Captions {
  QString Caption, Heading, Select, Close;
  QStringList Header;
};
TRooms_E_Captions Rooms_E_Captions(bool rooms, int language);

}  // namespace zento
