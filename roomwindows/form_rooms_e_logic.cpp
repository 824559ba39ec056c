/*
 * Gathers what the saved-record picker shows. Records of the wanted sort are collected from
 * Rooms_List under its read lock, ordered by title and turned into text cells. Each row keeps the
 * record's AA, by which the picker finds the live record again.
 */
#include "roomwindows/form_rooms_e_logic.h"

#include <algorithm>
#include <vector>

#include "core/device_kinds.h"
#include "core/events/language.h"
#include "core/language.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_list.h"
#include "core/rooms/room_texts.h"
#include "core/rooms/sort_orders.h"

namespace zento {

QList<TSaved_Record_Row> Saved_Record_Rows(bool rooms, int language) {
  std::vector<const TRoom*> records;
  {
    auto access = Rooms_List.readLocked();
    for (const TRoom* record : access.list())
      if (!record->IS_VIRTUAL && (record->XPORT_TYPE == XPORT_ROOM) == rooms) records.push_back(record);
  }
  // The comparison gives a signed result, and below zero means "comes first". Being stable, the
  // sort leaves records that compare equal in their Rooms_List order.
  std::stable_sort(records.begin(), records.end(),
                   [](const TRoom* a, const TRoom* b) { return Compare_Rooms_By_Title(a, b) < 0; });
  QList<TSaved_Record_Row> rows;
  for (const TRoom* record : records) {
    const QString name = rooms ? record->TITLE : Kind_Words.At(language, record->XPORT_TYPE) + record->TITLE;
    rows.append({record->AA, {name, MAC_To_Str(record->MAC_Low(), record->MAC_High()), IP_To_Str(record->IP())}});
  }
  return rows;
}

TRooms_E_Captions Rooms_E_Captions(bool rooms, int language) {
  TRooms_E_Captions c;
  c.Heading = Text_Of_Language({"List of saved rooms", "Λίστα καταχωρημένων δωματίων", "Liste der gespeicherten Zimmer"},
                               language);
  c.Caption = rooms ? c.Heading
                    : Text_Of_Language({"List of saved devices", "Λίστα καταχωρημένων συσκευών",
                                        "Liste der gespeicherten Geraete"},
                                       language);
  c.Select = Text_Of_Language({"Select", "Επιλογή", "Waehlen Sie"}, language);
  c.Close = Text_Of_Language({"Close", "Κλείσιμο", "Schliessen"}, language);
  // Three titles in the order of the row cells: the picker reads indexes 0 to 2 of both, so a
  // column must be added or moved in both places.
  c.Header = {rooms ? Text_Of_Language({"Room Name", "Ονομα δωματίου", "Zimmername"}, language)
                    : Text_Of_Language({"DEVICE", "ΣΥΣΚΕΥΗ", "GERAET"}, language),
              QStringLiteral("MAC"), QStringLiteral("IP")};
  return c;
}

}  // namespace zento
