#pragma once
// What the workstation's notice window (form_minima_wnd.h) shows for an arriving
// customer, over the workstation's rooms and the station's options: the room text, the
// clean-state pictures, the customer and the instruction. The texts and the slide are
// the main station's too (mainwindow/views/minima_notice_logic.h). Main thread only.

#include <QString>

#include <cstdint>

#include "mainwindow/views/minima_notice_logic.h"
#include "workstation/ws_room.h"

namespace zento::ws {

// The room text's facts: the number, the linked twin's, and the members of a rented
// family master.
TMinima_Room_Facts Minima_Room_Facts(const TRoom& room);

// What the notice shows.
struct TMinima_Notice {
  QString Room_Text;
  bool Need_Clean = false;       // the need-clean picture under the status picture
  int Clean_Status_Image = -1;   // of CLEAN_ROOM_STATUS, -1 none
  QString Customer_Text;
  bool On_Hold = false;          // onHold_Img shows
  QString Msg_Text;              // lines parted by '\r'
};
// arrival: the customer's arrival (days since 30 December 1899), against FIAS_DATE.
TMinima_Notice Minima_Notice_Of(const TRoom& room, const QString& customer, int on_hold, double arrival);

}  // namespace zento::ws
