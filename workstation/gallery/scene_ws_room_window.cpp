// The workstation's room window on each of its pages, for a rented room 204B with a
// wake-up call, a message and the station's details.
#include <QTabBar>

#include "components/gallery/gallery_scenes.h"
#include "workstation/room_records.h"
#include "workstation/roomwindow/form_a_room_cs.h"
#include "workstation/ws_model.h"
#include "workstation/ws_options.h"
#include "wsserver/wire/srv_answers.h"
#include "wsserver/wire/srv_rec.h"

namespace {

using namespace zento;
using namespace zento::ws;

TRoom* Sample_Room() {
  Model_Done(true);
  Model_Init();
  Reset_Server_Options();
  Server_Options.R_TIME = 14.0 / 24;
  Server_Options.L_TIME = 12.0 / 24;
  TSrv_Room image;
  image.AA = 204;
  image.ROOM_NAME = 204;
  image.RLETTER = 'B';
  image.OROFOS = 2;
  image.CUSTOMER_NAME = QStringLiteral("Papadopoulos");
  image.HMERA_RENTED = Encode_Date_Time(2026, 3, 5, 15, 0, 0);
  image.HMERA_TO_FREE = Encode_Date_Time(2026, 3, 9, 11, 0, 0);
  image.IP = 0xC0A8010A;
  image.MAC_High = 0x0012;
  image.MAC_Low = 0xAB34CD56;
  image.Link = 2;
  image.Status_Word1 = 0;
  Set_Room_Flag(image.FAC[0], 1, true);
  Set_Room_Flag(image.FAC[0], 4, true);
  Set_Room_Flag(image.FAC[0], 10, true);
  TRoom* room = Apply_Room_Record(image).Room;
  room->Decoded[DS_IS_RENTED] = 1;
  cur_room_data = TCur_Room_Data{};
  TRoom_Details details;
  details.Firmware = QStringLiteral("42");
  details.LAST_SERVICE = Encode_Date_Time(2026, 2, 20, 9, 30, 0);
  details.TEMP_OFS = -0.5;
  details.Wake_Up = true;
  details.Wake_Time = Encode_Date_Time(2026, 3, 6, 7, 15, 0);
  details.Wake_Message = QStringLiteral("Good morning");
  const TSrv_Rec rec = Encode_Srv_Room_Details(details);
  std::copy_n(rec.Bytes().begin() + 1, cur_room_data.Details.size(), cur_room_data.Details.begin());
  cur_room_data.Has_Data = true;
  cur_room_data.IN_MSG = QStringLiteral("Welcome to the hotel");
  return room;
}

std::unique_ptr<QWidget> Room_Window_On(int tab) {
  auto form = std::make_unique<TForm_a_room_CS>(TRoom_CS_Link{});
  form->Prepare(Sample_Room(), 0, 0);
  form->TabControl1->setCurrentIndex(tab);
  return form;
}

const gallery::Scene_Registrar facilities{"ws_room_facilities", "the room window: facilities",
                                          [] { return Room_Window_On(Tab_Facilities); }};
const gallery::Scene_Registrar wake_up{"ws_room_wake_up", "the room window: wake-up call",
                                       [] { return Room_Window_On(Tab_Wake_Up); }};
const gallery::Scene_Registrar room_data{"ws_room_room_data", "the room window: room data",
                                         [] { return Room_Window_On(Tab_Room_Data); }};
const gallery::Scene_Registrar other{"ws_room_other", "the room window: message and temperature",
                                     [] { return Room_Window_On(Tab_Other); }};

}  // namespace
