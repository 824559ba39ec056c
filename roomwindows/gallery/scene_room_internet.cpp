// The room window's Internet panel on rented room 104 (AA 57) of Blue Sky-Tree, kept in
// memory: without an account, and with the account the panel made (no database: the pair
// is shown and kept, not written).
#include <QTabBar>

#include <memory>

#include "core/events/language.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_list.h"
#include "core/rooms/room_records.h"
#include "core/settings.h"
#include "roomwindows/form_a_room.h"

#include "components/gallery/gallery_scenes.h"

namespace zento {
namespace {

TRoom* scene_internet_room = nullptr;

void Free_Scene_Internet_Room() {
  if (scene_internet_room) {
    Rooms_List.Remove(scene_internet_room);
    delete scene_internet_room;
    scene_internet_room = nullptr;
  }
  Set_Language(0);
}

std::unique_ptr<QWidget> Build_Internet_Window(int language) {
  Set_Language(language);
  Settings.INTER_TYPE = 2;
  if (!scene_internet_room) {
    scene_internet_room = New_Room_Rec();
    scene_internet_room->AA = 57;
    scene_internet_room->ROOM_NAME = 104;
    scene_internet_room->TITLE = QStringLiteral("104");
    scene_internet_room->IS_RENTED = true;
    scene_internet_room->CUSTOMER_NAME = QStringLiteral("Blue Sky-Tree");
    Rooms_List.Add(scene_internet_room);
  }
  auto form = std::make_unique<TForm_a_room>();
  QObject::connect(form.get(), &QObject::destroyed, [] { Free_Scene_Internet_Room(); });
  form->Prepare_Room_Editor();
  form->Fill_Room(scene_internet_room, false, 1);
  form->TabControl1->setCurrentIndex(Tab_Facilities);
  return form;
}

void Make_Account(QWidget& window) { static_cast<TForm_a_room&>(window).NewInternet_BtnClick(); }

const gallery::Scene_Registrar internet_registrar{"room_internet", "the Internet panel without an account",
                                                  [] { return Build_Internet_Window(0); }};
const gallery::Scene_Registrar internet_made_registrar{"room_internet_made", "the account made for Blue Sky-Tree",
                                                       [] { return Build_Internet_Window(0); }, Make_Account};

}  // namespace
}  // namespace zento
