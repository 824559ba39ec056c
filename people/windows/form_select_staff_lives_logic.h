#pragma once
// What the lodging room window decides, over plain values: its texts in the language,
// the rooms it offers for lodging room 1 ("Lives In") or 2 ("Opens also") in the order
// of the room lists, its current-room line, and what "Save" and "Close" answer. The
// window is form_select_staff_lives.h.

#include <QList>
#include <QString>

#include <cstdint>

#include "people/staff_list_rules.h"

namespace zento {

struct TStaff_Lives_Texts {
  QString Heading;     // "Lives in"
  QString Clear;
  QString Note;
  QString Save;        // entry 107
  QString Close;       // entry 108
  QString Select_Room; // "Select a room"
  QString No_Space;    // "There is no space in room %s", %s the room's text
  QString Error;       // entry 4
};
TStaff_Lives_Texts Staff_Lives_Texts(int language);

// "Lives In" (which 1) or "Opens also" (which 2) + ": <b>" + the room's number text + "</b>";
// "-" for none.
QString Staff_Lives_Now_In(int which, int language, const QString& room_number_text);

// A room of the room list as the window reads it.
struct TStaff_Lives_Room {
  int32_t AA = 0;
  QString Number_Text;
  QString Title;
  TLodging_Room_Facts Facts;
};
struct TStaff_Lives_Item {
  int32_t AA = 0;
  QString Text;
  bool Is_Rented = false;
};
// The rooms offered, in the order of the room lists.
QList<TStaff_Lives_Item> Staff_Lives_Items(const QList<TStaff_Lives_Room>& rooms);

// "Save": with no item chosen an empty list closes as "Close" does, else the operator is
// asked to choose; a room without a free slot keeps the window open with its message.
enum class TStaff_Lives_Save { Close, Ask_For_Room, Set_Room };
constexpr TStaff_Lives_Save Staff_Lives_Save_Step(bool chosen, int item_count) {
  if (chosen) return TStaff_Lives_Save::Set_Room;
  return item_count == 0 ? TStaff_Lives_Save::Close : TStaff_Lives_Save::Ask_For_Room;
}

}  // namespace zento
