// The move-to-room window for a PMS guest whose keys in slots 1 and 3 leave with him:
// PMS rooms free and let, a twin pair, a family room and a dirty room.
#include "components/gallery/gallery_scenes.h"
#include "core/guests/pms_guests.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_records.h"
#include "core/settings.h"
#include "people/windows/form_select_to_move_form.h"

namespace zento {
namespace {

// Rooms this scene owns; they also stand in Rooms_List until Free_Scene_Rooms takes them out.
QList<TRoom*> scene_rooms;

void Free_Scene_Rooms() {
  for (TRoom* room : scene_rooms) {
    Rooms_List.Remove(room);
    delete room;
  }
  scene_rooms.clear();
}

TRoom* Scene_Room(int32_t aa, int number) {
  TRoom* room = New_Room_Rec();
  room->AA = aa;
  room->ROOM_NAME = number;
  room->TITLE = QString::number(number);
  room->PMS_ENABLED = true;
  Rooms_List.Add(room);
  scene_rooms << room;
  return room;
}

// Links the two rooms in both directions, by AA and by pointer, and sets the same FAC1 bit in
// each, so the pair reads alike from either side. Both AAs must be set beforehand.
void Twins(TRoom* a, TRoom* b) {
  a->FAC1() |= 0x10;
  b->FAC1() |= 0x10;
  a->TWIN_AA = b->AA;
  b->TWIN_AA = a->AA;
  a->TWIN = b;
  b->TWIN = a;
}

// A non-zero pms_aa names the guest who moves, here 501; 0 stands for the whole rental.
std::unique_ptr<QWidget> Build_Move(int32_t pms_aa) {
  Free_Scene_Rooms();
  Settings.PROT_SYNC = true;
  TRoom* source = Scene_Room(1, 101);
  source->IS_RENTED = true;
  source->CUSTOMER_NAME = QStringLiteral("PAPADOPOULOS");
  source->PMS_GUESTS = std::make_shared<TPMS_Guest_List>();
  auto guest = New_PMS_Guest(501, QStringLiteral("PAPADOPOULOS NIKOS"), 1, 0, 0, 0);
  // These two keys repeat the KEY of slots 1 and 3 below. Key 0x1202 in slot 2 is left out, so it
  // is not tied to this guest.
  guest->KEYS = std::make_unique<QList<int32_t>>(QList<int32_t>{0x1201, 0x1203});
  source->PMS_GUESTS->Guests.push_back(std::move(guest));
  source->Slot(1).KEY = 0x1201;
  source->Slot(2).KEY = 0x1202;
  source->Slot(3).KEY = 0x1203;
  Scene_Room(2, 102)->IS_RENTED = true;
  Scene_Room(3, 103)->NEED_CLEAN = true;
  Twins(Scene_Room(4, 104), Scene_Room(5, 105));
  Scene_Room(6, 106);
  Scene_Room(7, 900)->IS_VIRTUAL = true;
  // Adds rooms 201 to 208 with AAs 10 to 17, clear of the AAs 1 to 7 used above.
  for (int n = 0; n < 8; ++n) Scene_Room(10 + n, 201 + n);
  // For the whole rental PMS_ENABLED is switched off in every room but the source, so this must
  // come after the last Scene_Room call.
  if (pms_aa == 0)
    for (TRoom* room : scene_rooms)
      if (room != source) room->PMS_ENABLED = false;
  // The form is given the source room as a plain pointer, so the rooms are freed only once the
  // form is destroyed.
  auto form = std::make_unique<TForm_select_to_move_form>(nullptr, source, pms_aa);
  form->setAttribute(Qt::WA_DeleteOnClose, false);
  QObject::connect(form.get(), &QObject::destroyed, [] { Free_Scene_Rooms(); });
  return form;
}

const gallery::Scene_Registrar guest_scene{"move_to_room", "move to other room: a PMS guest with two keys",
                                           [] { return Build_Move(501); }};
const gallery::Scene_Registrar rental_scene{"move_to_room_rental", "move to other room: the whole rental",
                                            [] { return Build_Move(0); }};

}  // namespace
}  // namespace zento
