// The room window's Wake up, Room data and Other tabs on rented room 101 of a hotel kept
// in memory: the wake-up call ticked (today and now filled) and made daily, the room data
// with its copy button, and the temperature offset with the high-temperature alarm on.
#include <QCheckBox>
#include <QTabBar>

#include <memory>

#include "core/events/language.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_list.h"
#include "core/rooms/room_records.h"
#include "core/settings.h"
#include "platform/date_time.h"
#include "roomwindows/form_a_room.h"
#include "roomwindows/room_editor_rules.h"

#include "components/gallery/gallery_scenes.h"

namespace zento {
namespace {

TRoom* scene_tabs_room = nullptr;

void Free_Scene_Tabs_Room() {
  if (scene_tabs_room) {
    Rooms_List.Remove(scene_tabs_room);
    delete scene_tabs_room;
    scene_tabs_room = nullptr;
  }
  Set_Language(0);
}

std::unique_ptr<QWidget> Build_Tabs_Window(int tab) {
  Set_Language(0);
  Settings.ZESTO_SHOW = true;
  if (!scene_tabs_room) {
    scene_tabs_room = New_Room_Rec();
    scene_tabs_room->AA = 1;
    scene_tabs_room->ROOM_NAME = 101;
    scene_tabs_room->TITLE = QStringLiteral("101");
    scene_tabs_room->IS_RENTED = true;
    scene_tabs_room->CUSTOMER_NAME = QStringLiteral("Maria Papadopoulou");
    Rooms_List.Add(scene_tabs_room);
  }
  auto form = std::make_unique<TForm_a_room>();
  QObject::connect(form.get(), &QObject::destroyed, [] { Free_Scene_Tabs_Room(); });
  form->Prepare_Room_Editor();
  form->Fill_Room(scene_tabs_room, false, 1);
  form->TabControl1->setCurrentIndex(tab);
  return form;
}

void Daily_Wake_Up(QWidget& window) {
  auto& form = static_cast<TForm_a_room&>(window);
  form.MyCheckBox1->click();
  form.MyCheckBox2->click();
}

const gallery::Scene_Registrar wake_registrar{"room_tabs_wake_up", "a daily wake-up call",
                                              [] { return Build_Tabs_Window(Tab_Wake_Up); }, Daily_Wake_Up};
const gallery::Scene_Registrar data_registrar{"room_tabs_room_data", "the Room data tab with its copy button",
                                              [] { return Build_Tabs_Window(Tab_Room_Data); }};
const gallery::Scene_Registrar other_registrar{"room_tabs_other", "the offset and the high-temperature alarm",
                                               [] { return Build_Tabs_Window(Tab_Other); }};

}  // namespace
}  // namespace zento
