// The room window's keys panel on room 101 of a small hotel kept in memory: slot 1's key
// shared with 102 and 103 (the extra rooms), its access flags, and the balloon of the
// room's two PMS guests, the first holding the keys of slots 1 and 4.
#include <QTabBar>

#include <memory>

#include "core/events/language.h"
#include "core/guests/pms_guests.h"
#include "core/keys/fac_flags.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_list.h"
#include "core/rooms/room_records.h"
#include "core/settings.h"
#include "platform/date_time.h"
#include "roomwindows/form_a_room.h"
#include "roomwindows/form_a_room_keys_logic.h"

#include "components/gallery/gallery_scenes.h"

namespace zento {
namespace {

QList<TRoom*> scene_key_rooms;

// Takes each room out of Rooms_List before deleting it, then empties the scene's own list so that
// the next build starts afresh. The language returns to 0 for the scenes that follow.
void Free_Scene_Key_Hotel() {
  for (TRoom* room : scene_key_rooms) {
    Rooms_List.Remove(room);
    delete room;
  }
  scene_key_rooms.clear();
  Set_Language(0);
}

TRoom* Scene_Key_Hotel() {
  // The rooms and their keys are set up only once; later calls just return room 101 from the front
  // of the list.
  if (scene_key_rooms.isEmpty()) {
    for (int32_t aa = 1; aa <= 3; ++aa) {
      TRoom* room = New_Room_Rec();
      room->AA = aa;
      // AA 1, 2 and 3 become rooms 101, 102 and 103.
      room->ROOM_NAME = 100 + aa;
      room->TITLE = QString::number(room->ROOM_NAME);
      Rooms_List.Add(room);
      scene_key_rooms.append(room);
    }
    TRoom* room = scene_key_rooms[0];
    room->IS_RENTED = true;
    room->CUSTOMER_NAME = QStringLiteral("Maria Papadopoulou");
    room->Slot(1).KEY = 40211;
    room->Slot(4).KEY = 40214;
    for (int flag : {24, 15, 25, 26, 16}) Set_FAC_Flag(room->Slot(1).FAC, flag, true);
    // The 1 is the slot, while 2 and 3 are AA values, meaning rooms 102 and 103.
    Add_Extra_Rooms(*room, 1, {2, 3});
    room->PMS_GUESTS = std::make_shared<TPMS_Guest_List>();
    TPMS_Guest_Ptr guest = New_PMS_Guest(1204, QStringLiteral("Maria Papadopoulou"), 1, 0,
                                         Encode_Date(2026, 12, 21) + Encode_Time(11, 0, 0),
                                         Encode_Date(2026, 12, 16) + Encode_Time(15, 20, 0));
    // These are the same numbers as the KEY of slots 1 and 4 above. The match is what ties this
    // guest to those slots, so change them together.
    guest->KEYS = std::make_unique<QList<int32_t>>(QList<int32_t>{40211, 40214});
    // The guest pointer is moved into the list and must not be used after this line.
    room->PMS_GUESTS->Guests.push_back(std::move(guest));
    // The second guest gets zero for both dates and no keys.
    room->PMS_GUESTS->Guests.push_back(New_PMS_Guest(1205, QStringLiteral("Giorgos Papadopoulos"), 1, 0, 0, 0));
  }
  return scene_key_rooms[0];
}

std::unique_ptr<QWidget> Build_Keys_Window(int language) {
  // The language and the two settings are in place before the form is created and filled.
  Set_Language(language);
  Settings.CONTR_YES = true;
  Settings.DELKEYENAB = true;
  TRoom* room = Scene_Key_Hotel();
  auto form = std::make_unique<TForm_a_room>();
  QObject::connect(form.get(), &QObject::destroyed, [] { Free_Scene_Key_Hotel(); });
  form->Prepare_Room_Editor();
  form->Fill_Room(room, false, 1);
  form->TabControl1->setCurrentIndex(Tab_Facilities);
  return form;
}

// The cast is unchecked. It holds because this function is registered only beside
// Build_Keys_Window, which returns a TForm_a_room.
void Show_Guests(QWidget& window) { static_cast<TForm_a_room&>(window).PMS_Nav_ImgClick(); }

const gallery::Scene_Registrar keys_registrar{"room_keys", "slot 1 shared with two extra rooms",
                                              [] { return Build_Keys_Window(0); }};
// Language 1 is the Greek one; Show_Guests opens the balloon on top of the window that the builder
// makes.
const gallery::Scene_Registrar keys_el_registrar{"room_keys_el_guests", "the PMS guests' balloon, in Greek",
                                                 [] { return Build_Keys_Window(1); }, Show_Guests};

}  // namespace
}  // namespace zento
