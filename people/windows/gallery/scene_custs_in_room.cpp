// The in-house window with a customer (two PMS guests, the name shown), a supervisor
// cleaner and a maintainer inside, and the empty window.
#include "components/gallery/gallery_scenes.h"
#include "core/guests/pms_guests.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_records.h"
#include "core/settings.h"
#include "people/windows/form_custs_in_room.h"

namespace zento {
namespace {

// Rooms this scene added to Rooms_List, which Free_Scene_Rooms must remove and delete.
QList<TRoom*> scene_rooms;

void Free_Scene_Rooms() {
  for (TRoom* room : scene_rooms) {
    Rooms_List.Remove(room);
    delete room;
  }
  scene_rooms.clear();
}

// Makes a room, registers it both globally and for the clean-up, and returns it so that the caller
// can add details; the pointer is good until Free_Scene_Rooms runs.
TRoom* Scene_Room(int32_t aa, int number, uint8_t kind, uint8_t key) {
  TRoom* room = New_Room_Rec();
  room->AA = aa;
  room->ROOM_NAME = number;
  room->TITLE = QString::number(number);
  {
    // The inner block ends the life of live before the room enters Rooms_List, so the live data is
    // not held any longer than the two writes.
    auto live = room->Lock_Live();
    live->INSIDE_KIND = kind;
    live->INSIDE_KEY = key;
  }
  Rooms_List.Add(room);
  scene_rooms << room;
  return room;
}

std::unique_ptr<QWidget> Build_In_House(bool empty) {
  // Rooms left from an earlier build go first; otherwise the empty scene could show them, and AAs
  // 1 to 4 could appear twice.
  Free_Scene_Rooms();
  Settings.P_SHOW = true;
  if (!empty) {
    TRoom* guest = Scene_Room(1, 101, 1, 0);
    guest->IS_RENTED = true;
    guest->CUSTOMER_NAME = QStringLiteral("PAPADOPOULOS");
    guest->Slot(1).KEY = 0x1201;
    guest->PMS_GUESTS = std::make_shared<TPMS_Guest_List>();
    guest->PMS_GUESTS->Guests.push_back(New_PMS_Guest(501, QStringLiteral("PAPADOPOULOS NIKOS"), 1, 0,
                                                      Encode_Date(2026, 12, 24), Encode_Date(2026, 12, 18)));
    guest->PMS_GUESTS->Guests.push_back(New_PMS_Guest(502, QStringLiteral("PAPADOPOULOU ELENI"), 1, 0,
                                                      Encode_Date(2026, 12, 24), Encode_Date(2026, 12, 18)));
    // 501 is the number given to the first of the two guests above, so the person inside is NIKOS
    // and not ELENI.
    guest->Lock_Live()->INSIDE_GUEST_AA = 501;
    Scene_Room(2, 102, 2, 7);    // a supervisor cleaner
    Scene_Room(3, 205, 3, 8);    // a maintainer, the room not let
    Scene_Room(4, 1, 2, 0)->XPORT_TYPE = 4;  // a device: never listed
  }
  auto form = std::make_unique<TForm_custs_in_room>(nullptr);
  // The unique_ptr owns the form, so closing the window must not delete it a second time.
  form->setAttribute(Qt::WA_DeleteOnClose, false);
  form->Fill();
  QObject::connect(form.get(), &QObject::destroyed, [] { Free_Scene_Rooms(); });
  return form;
}

const gallery::Scene_Registrar full_scene{"custs_in_room", "in rooms: a customer, a cleaner and a maintainer",
                                          [] { return Build_In_House(false); }};
const gallery::Scene_Registrar empty_scene{"custs_in_room_empty", "in rooms: nobody inside",
                                           [] { return Build_In_House(true); }};

}  // namespace
}  // namespace zento
