// The PMS customers of a room (two guests: one holding the keys of slots 1 and 3, one a
// key only inside slot 2's waiting package) and the sharing debug window of that room.
#include "components/gallery/gallery_scenes.h"
#include "core/guests/pms_guests.h"
#include "core/guests/staff.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_records.h"
#include "core/settings.h"
#include "people/windows/form_debug_sharing.h"
#include "people/windows/form_room_pms_custs.h"

namespace zento {
namespace {

QList<TRoom*> scene_rooms;
// A static record that slot 6 points to. It is not in the clean-up, since it is not allocated and
// outlives the rooms.
TStaffRec scene_staff;

void Free_Scene_Rooms() {
  for (TRoom* room : scene_rooms) {
    Rooms_List.Remove(room);
    delete room;
  }
  scene_rooms.clear();
}

// Clears the previous scene first, so that only one room of this scene with AA 1 is in Rooms_List,
// then builds the room both windows share. The pointer returned stays good until the next call or
// until the window is destroyed.
TRoom* Scene_Room() {
  Free_Scene_Rooms();
  TRoom* room = New_Room_Rec();
  room->AA = 1;
  room->ROOM_NAME = 101;
  room->TITLE = QStringLiteral("101");
  room->IS_RENTED = true;
  room->PMS_ENABLED = true;
  room->CUSTOMER_NAME = QStringLiteral("PAPADOPOULOS");
  room->PMS_GUESTS = std::make_shared<TPMS_Guest_List>();
  // Day and time are added into one TDateTime, and the later moment is passed before the earlier:
  // 24 December 12:00, then 18 December 14:30.
  auto first = New_PMS_Guest(1501, QStringLiteral("PAPADOPOULOS NIKOS"), 1, 0, Encode_Date(2026, 12, 24) + Encode_Time(12, 0, 0),
                             Encode_Date(2026, 12, 18) + Encode_Time(14, 30, 0));
  // The same values go into the KEY of slots 1 and 3 below; changing one side alone would part the
  // guest from his slots.
  first->KEYS = std::make_unique<QList<int32_t>>(QList<int32_t>{0x1201, 0x1203});
  auto second = New_PMS_Guest(1502, QStringLiteral("PAPADOPOULOU ELENI"), 1, 0, Encode_Date(2026, 12, 22) + Encode_Time(11, 0, 0),
                              Encode_Date(2026, 12, 18) + Encode_Time(14, 30, 0));
  // No slot has 0x1299 as its KEY; the only other place it occurs is the package put into slot 2.
  second->KEYS = std::make_unique<QList<int32_t>>(QList<int32_t>{0x1299});
  room->PMS_GUESTS->Guests.push_back(std::move(first));
  room->PMS_GUESTS->Guests.push_back(std::move(second));
  room->Slot(1).KEY = 0x1201;
  room->Slot(3).KEY = 0x1203;
  // Counting D1 as package[0], D6 and D10 are bytes 5 and 9 and stay zero, while D11 and D12 are
  // bytes 10 and 11. Read from the highest, 00 00 12 99 gives 0x1299, the second guest's key.
  QByteArray package(20, '\0');
  package[10] = 0x12;  // a package carrying key 0x1299 (D6, D10..D12 from the highest byte)
  package[11] = static_cast<char>(0x99);
  room->Slot(2).PACKAGE = package;
  scene_staff.AA = 7;
  scene_staff.SURNAME = QStringLiteral("KEYS");
  scene_staff.NAME = QStringLiteral("ANNA");
  // This key is in neither guest's list; its STAFF_OWNER is what ties it to the staff member.
  room->Slot(6).KEY = 0x77;
  room->Slot(6).STAFF_OWNER = &scene_staff;
  Rooms_List.Add(room);
  scene_rooms << room;
  return room;
}

std::unique_ptr<QWidget> Build_Custs() {
  TRoom* room = Scene_Room();
  auto form = std::make_unique<TForm_Room_pms_custs>(nullptr, room);
  form->Fill();
  QObject::connect(form.get(), &QObject::destroyed, [] { Free_Scene_Rooms(); });
  return form;
}

std::unique_ptr<QWidget> Build_Sharing() {
  TRoom* room = Scene_Room();
  auto form = std::make_unique<TForm_debug_sharing>(nullptr);
  // The unique_ptr is the owner, so closing must not delete the form as well.
  form->setAttribute(Qt::WA_DeleteOnClose, false);
  form->Show_Room(room);
  QObject::connect(form.get(), &QObject::destroyed, [] { Free_Scene_Rooms(); });
  return form;
}

const gallery::Scene_Registrar custs_scene{"room_pms_custs", "PMS customers in room: two guests and their keys",
                                           [] { return Build_Custs(); }};
const gallery::Scene_Registrar sharing_scene{"debug_sharing", "sharing debug of a room with two guests and a staff slot",
                                             [] { return Build_Sharing(); }};

}  // namespace
}  // namespace zento
