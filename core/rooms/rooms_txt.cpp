/*
 * Turns the room list into a text file that tells, floor by floor, which rooms lie on it.
 * Rooms_Txt_Lines groups the records by floor, sorts the titles and then the floors, and only then
 * formats, because a line names its first and last title. Write_Rooms_Txt encodes those lines and
 * puts them on disk in one step. Nothing is kept between calls, so each call reads Rooms_List
 * afresh.
 */
#include "core/rooms/rooms_txt.h"

#include <QSaveFile>

#include <algorithm>

#include "core/rooms/global_lists.h"
#include "platform/cp1253.h"

namespace zento {

namespace {

int Int_Or_Zero(const QString& text) {
  bool ok = false;
  const int value = text.toInt(&ok);
  return ok ? value : 0;
}

int Room_Number_Of_Text(const QString& title) {
  const int number = Int_Or_Zero(title);
  // The chop count is 0 for an empty title because chopped needs a count within the text's length.
  // A title that gives no number either way, such as "SPA", counts as 0 and sorts before the
  // numbered rooms.
  return number != 0 ? number : Int_Or_Zero(title.chopped(title.isEmpty() ? 0 : 1));
}

// One item of a comma text: between double quotes (inner quotes doubled) when it holds a
// blank or control character, a comma or a quote.
QString Comma_Text_Item(const QString& item) {
  const bool needs_quotes = std::any_of(item.begin(), item.end(), [](QChar c) {
    return c <= u' ' || c == u',' || c == u'"';
  });
  if (!needs_quotes) return item;
  QString quoted = item;
  quoted.replace(u'"', QStringLiteral("\"\""));
  // The outer quotes are added after the doubling, or they would be doubled too: 5"A becomes
  // "5""A".
  return u'"' + quoted + u'"';
}

QString Comma_Text(const QStringList& items) {
  QStringList parts;
  parts.reserve(items.size());
  for (const QString& item : items) parts << Comma_Text_Item(item);
  return parts.join(u',');
}

struct Floor {
  int number;
  QStringList titles;
};

// Needs at least one title, since front and back are taken unchecked; Rooms_Txt_Lines adds a floor
// together with its first title.
QString Floor_Line(const Floor& floor) {
  const QString number = QString::number(floor.number);
  const QStringList& t = floor.titles;
  if (t.size() == 1) return QStringList{number, t.front(), t.front(), QStringLiteral("1")}.join(u'|');
  return QStringList{number, t.front() + QStringLiteral("..") + t.back(), Comma_Text(t),
                     QString::number(t.size())}
      .join(u'|');
}

}  // namespace

int Compare_Room_Number_Texts(const QString& a, const QString& b) {
  const int na = Room_Number_Of_Text(a);
  const int nb = Room_Number_Of_Text(b);
  return na < nb ? -1 : na > nb ? 1 : 0;
}

QStringList Rooms_Txt_Lines() {
  QList<Floor> floors;  // in the order they first appear
  for (const TRoom* room : Rooms_List.RawList()) {
    if (!room || room->OROFOS <= 0) continue;
    auto it = std::find_if(floors.begin(), floors.end(),
                           [&](const Floor& f) { return f.number == room->OROFOS; });
    if (it == floors.end()) {
      floors.append(Floor{room->OROFOS, {}});
      // The append may move the list's storage, so the iterator is taken anew and points at the
      // floor just added.
      it = floors.end() - 1;
    }
    it->titles << room->TITLE;
  }
  // Titles with equal numbers, such as "101B" and "101A", keep their order in Rooms_List because
  // the sort is stable.
  for (Floor& floor : floors)
    std::stable_sort(floor.titles.begin(), floor.titles.end(), [](const QString& a, const QString& b) {
      return Compare_Room_Number_Texts(a, b) < 0;
    });
  std::stable_sort(floors.begin(), floors.end(),
                   [](const Floor& a, const Floor& b) { return a.number < b.number; });

  QStringList lines;
  lines.reserve(floors.size());
  for (const Floor& floor : floors) lines << Floor_Line(floor);
  return lines;
}

bool Write_Rooms_Txt(QString* error) {
  const QStringList lines = Rooms_Txt_Lines();
  if (lines.isEmpty()) {
    if (error) *error = QStringLiteral("no room has a floor");
    return false;
  }
  QByteArray bytes;
  for (const QString& line : lines) bytes += Cp1253_Encode(line) + "\r\n";

  QSaveFile file(Program_Folder + QStringLiteral("rooms.txt"));
  // The order matters: commit is reached only when every byte was written. After an earlier
  // failure QSaveFile drops its temporary file and the old rooms.txt stays.
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    if (error) *error = file.errorString();
    return false;
  }
  return true;
}

}  // namespace zento
