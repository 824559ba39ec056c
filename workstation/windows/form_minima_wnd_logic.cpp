/*
 * Turns a workstation room and the server options into the plain facts and texts that the notice
 * window shows. Minima_Notice_Of is the entry and uses Minima_Room_Facts for the room line.
 */
#include "workstation/windows/form_minima_wnd_logic.h"

#include "workstation/ws_links.h"
#include "workstation/ws_options.h"

namespace zento::ws {

TMinima_Room_Facts Minima_Room_Facts(const TRoom& room) {
  TMinima_Room_Facts facts;
  facts.Number = Room_Number_Text(&room);
  if (Room_Has_Twin(&room)) facts.Twin_Number = Room_Number_Text(room.Twin);
  facts.Rented = room.Is_Rented();
  // A missing list and an empty one both mean no family; Members is filled only for a parent.
  facts.Family_Parent = room.Family_List && !room.Family_List->empty();
  if (facts.Family_Parent) facts.Members = Family_List_Text(&room);
  return facts;
}

TMinima_Notice Minima_Notice_Of(const TRoom& room, const QString& customer, int on_hold, double arrival) {
  TMinima_Notice notice;
  notice.Room_Text = Minima_Room_Text(Minima_Room_Facts(room));
  notice.Need_Clean = room.State(DS_NEED_CLEAN);
  notice.Clean_Status_Image = Minima_Clean_Status_Image(room.CLEAN_ROOM_STATUS);
  notice.Customer_Text = customer;
  // Only 1 shows the mark, while the raw value goes on to Minima_Msg_Text.
  notice.On_Hold = on_hold == 1;
  notice.Msg_Text = Minima_Msg_Text(on_hold, room.CLEAN_ROOM_STATUS, Server_Options.PROT_SYNC, arrival,
                                    Server_Options.FIAS_DATE);
  return notice;
}

}  // namespace zento::ws
