#pragma once
// What the KO list window (form_ko_data.h) shows without widgets: the grid's titles, the
// texts of one KO row, and the names of the access kinds a row may name.

#include <QString>
#include <QStringList>

#include <cstdint>

namespace zento {

struct TKO_Rec;

// Access kinds 0..11: 0 "Air Condition", 1 "Parking", 2..5 breakfast, lunch, dinner and
// main door (language tables), 6..10 the names of the access devices 1..4 and the shop
// (settings S1..S5), 11 "automation access"; in the language in use.
constexpr int KO_Access_Kind_Count = 12;
QString KO_Access_Name(int kind);

// The grid's text of ACCESS_IDX: " " for -1, the kind's name for 0..11, the number +
// " unknown" for any other value.
QString KO_Access_Text(int32_t access_idx);
// The grid's text of a room AA: the room's title, " " for none or a room not known.
QString KO_Room_Text(int32_t room_aa);

// "Pos", "Symbol", "Room1", "Room2", "Access".
QStringList KO_Grid_Titles();
// A row's texts in the order of the titles.
QStringList KO_Grid_Row(const TKO_Rec& rec);

}  // namespace zento
