/*
 * Walks the room list once and builds one text line a room, keeping the whole walk under the
 * list's lock. List pointers are turned into small running numbers, so no memory address gets into
 * the text.
 */
#include "workstation/model_dump.h"

#include <QStringList>

#include <map>
#include <mutex>

#include "workstation/ws_model.h"

namespace zento::ws {

QString Model_Dump() {
  // Held to the end, because the lines also follow pointers from one room to others: twin, parent
  // and family members.
  std::scoped_lock lock(Rooms_List.Lock);
  std::map<const void*, int> numbers;
  // An entry already in the map is left as it is: the first list gets 1, the next new one 2, and a
  // list met again returns its old number. Sharers and slot lists draw on the same numbering.
  auto number_of = [&](const void* list) {
    auto [at, added] = numbers.emplace(list, static_cast<int>(numbers.size()) + 1);
    return at->second;
  };
  QStringList lines;
  for (const auto& item : Rooms_List.Items) {
    const TRoom& room = *item;
    QString line = QStringLiteral("%1 %2 kind=%3").arg(room.AA).arg(room.Number_Text).arg(room.XPORT_TYPE);
    // The AA stored in the room stands beside the AA of the room actually linked, so twin=12/0
    // shows a stored twin without a link.
    line += QStringLiteral(" twin=%1/%2").arg(room.TWIN_AA).arg(room.Twin ? room.Twin->AA : 0);
    line += QStringLiteral(" parent=%1/%2").arg(room.Family_Parent_AA).arg(room.Parent_Room ? room.Parent_Room->AA : 0);
    if (room.Family_List) {
      QStringList members;
      for (const TRoom* member : *room.Family_List) members << QString::number(member->AA);
      line += QStringLiteral(" family=") + members.join(QLatin1Char(','));
    }
    if (room.pSharing) {
      QStringList guests;
      for (const auto& sharer : *room.pSharing) {
        QStringList keys;
        for (int32_t key : sharer->Keys) keys << QString::number(key);
        guests << QString::number(sharer->PMS_AA) + (keys.isEmpty() ? QString() : QLatin1Char(':') + keys.join(QLatin1Char('+')));
      }
      line += QStringLiteral(" sharers=#%1(%2)").arg(number_of(room.pSharing.get())).arg(guests.join(QLatin1Char(',')));
    }
    // Slots count from 1 and their arrays from 0. The star marks a set Slot_Owned entry, as in
    // slot2=#3(5,7)*.
    for (int slot = 1; slot <= Key_Slots; ++slot) {
      const auto& list = room.Slot_Shares[static_cast<std::size_t>(slot - 1)];
      if (!list) continue;
      QStringList aas;
      for (int32_t aa : *list) aas << QString::number(aa);
      line += QStringLiteral(" slot%1=#%2(%3)%4")
                  .arg(slot)
                  .arg(number_of(list.get()))
                  .arg(aas.join(QLatin1Char(',')))
                  .arg(room.Slot_Owned[static_cast<std::size_t>(slot - 1)] ? QStringLiteral("*") : QString());
    }
    lines << line;
  }
  return lines.join(QLatin1Char('\n'));
}

}  // namespace zento::ws
