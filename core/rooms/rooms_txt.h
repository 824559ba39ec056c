#pragma once
// "rooms.txt": the room numbers of every floor, one line a floor, for the other PMS
// interfaces. A line is "floor|title|title|1" for a floor with one room and
// "floor|first..last|t1,t2,...|count" for several, in ascending room number.

#include <QString>
#include <QStringList>

namespace zento {

// The lines of the file for the records of Rooms_List with a floor (OROFOS above 0):
// floors in the order they first appear, lines sorted by floor.
QStringList Rooms_Txt_Lines();

// Writes the lines as Windows-1253 text with CR LF endings into "rooms.txt" in
// Program_Folder, replacing the file as a whole or not at all. False when there is no
// line (nothing is written) or the file could not be written (error tells why).
bool Write_Rooms_Txt(QString* error = nullptr);

// Room number order of two titles: a title's number is the title read as an integer or,
// when that gives 0, the title without its last character ("101B" is 101). Negative,
// 0 or positive.
int Compare_Room_Number_Texts(const QString& a, const QString& b);

}  // namespace zento
