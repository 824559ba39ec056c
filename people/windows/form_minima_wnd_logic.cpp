#include "people/windows/form_minima_wnd_logic.h"

#include "core/rooms/room.h"
#include "core/rooms/room_texts.h"

namespace zento {

TMinima_Room_Facts Minima_Room_Facts(const TRoom& room) {
  TMinima_Room_Facts facts;
  facts.Number = Get_Room_Number_Str(&room);
  if (room.TWIN) facts.Twin_Number = Get_Room_Number_Str(room.TWIN);
  facts.Rented = room.IS_RENTED;
  facts.Family_Parent = room.FAMILY_MEMBERS != nullptr && !room.FAMILY_MEMBERS->isEmpty();
  if (facts.Family_Parent) facts.Members = Family_Members_Text(&room);
  if (const TRoom* parent = room.FAMILY_PARENT; parent && parent != &room) {
    facts.Parent_Rented = parent->IS_RENTED;
    facts.Parent_Number = Get_Room_Number_Str(parent);
    facts.Parent_Members = Family_Members_Text(parent);
  }
  return facts;
}

}  // namespace zento
