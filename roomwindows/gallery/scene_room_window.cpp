// The room window on room 101 (rented by "Maria Papadopoulou", a suite with 102) of a
// small hotel kept in memory: each of its six tabs in Greek and in English, and the cover
// it shows while it closes for a workstation's change.
#include <QTabBar>
#include <QTimer>

#include "core/events/language.h"
#include "core/keys/fac_flags.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_list.h"
#include "core/rooms/room_records.h"
#include "platform/date_time.h"
#include "platform/message_ids.h"
#include "roomwindows/form_a_room.h"

#include "components/gallery/gallery_scenes.h"

namespace zento {
namespace {

// Owns the scene's rooms, in the order of their AA. Its being empty is also the sign that the
// hotel has to be built, so it must be cleared whenever the rooms are deleted.
QList<TRoom*> scene_window_rooms;

// Each room leaves Rooms_List before it is deleted, so the list never holds a pointer to a freed
// room. Clearing the scene's own list lets the next window build a fresh hotel, and the language
// goes back to 0 for whatever is shown next.
void Free_Scene_Window_Hotel() {
  for (TRoom* room : scene_window_rooms) {
    Rooms_List.Remove(room);
    delete room;
  }
  scene_window_rooms.clear();
  Set_Language(0);
}

// Builds the hotel on the first call and afterwards returns the same room 101, the first in the
// list.
TRoom* Scene_Window_Hotel() {
  if (scene_window_rooms.isEmpty()) {
    for (int32_t aa = 1; aa <= 3; ++aa) {
      TRoom* room = New_Room_Rec();
      room->AA = aa;
      // The numbers follow AA: 1, 2 and 3 give rooms 101, 102 and 103, all on OROFOS 1.
      room->ROOM_NAME = 100 + aa;
      room->TITLE = QString::number(room->ROOM_NAME);
      room->OROFOS = 1;
      Rooms_List.Add(room);
      scene_window_rooms.append(room);
    }
    TRoom* room = scene_window_rooms[0];
    TRoom* twin = scene_window_rooms[1];
    room->IS_RENTED = true;
    room->CUSTOMER_NAME = QStringLiteral("Maria Papadopoulou");
    // A date and time is a day count plus a fraction of a day, so the two parts are simply added;
    // 15:20 adds about 0.639.
    room->HMERA_RENTED = Encode_Date(2026, 12, 16) + Encode_Time(15, 20, 0);
    room->HMERA_TO_FREE = Encode_Date(2026, 12, 21) + Encode_Time(11, 0, 0);
    room->TEMP_OFS = 1.5;
    room->IN_MSG = QStringLiteral("Welcome!");
    Set_FAC_Flag(room->FAC1(), 2, true);  // air condition
    Set_FAC_Flag(room->FAC1(), 4, true);  // TV
    Set_FAC_Flag(room->FAC1(), First_Key_Type_Flag + 1, true);  // two beds
    // The suite link is kept on both rooms, as the partner's AA, as a pointer to it and as a flag
    // in FAC1. All three have to agree on both sides.
    room->TWIN_AA = twin->AA;
    room->TWIN = twin;
    twin->TWIN_AA = room->AA;
    twin->TWIN = room;
    Set_FAC_Flag(room->FAC1(), Twin_Room_Flag, true);
    Set_FAC_Flag(twin->FAC1(), Twin_Room_Flag, true);
  }
  return scene_window_rooms[0];
}

std::unique_ptr<QWidget> Build_Room_Window(int language, int tab) {
  Set_Language(language);
  TRoom* room = Scene_Window_Hotel();
  auto form = std::make_unique<TForm_a_room>();
  // Qt emits destroyed from its base class destructor, after the destructor of TForm_a_room has
  // finished, so the rooms outlive the form's own cleanup.
  QObject::connect(form.get(), &QObject::destroyed, [] { Free_Scene_Window_Hotel(); });
  form->Prepare_Room_Editor();
  form->Fill_Room(room, false, 1);
  form->TabControl1->setCurrentIndex(tab);
  return form;
}

std::unique_ptr<QWidget> Build_Net_Sync() {
  auto form = Build_Room_Window(0, Tab_Facilities);
  return form;
}

// The cast relies on Build_Net_Sync having made the window, which is a TForm_a_room.
void Show_Net_Sync(QWidget& window) {
  SendMessage(static_cast<TForm_a_room&>(window).handle(), WM_NET_SYNC, 1, 0);
  static_cast<TForm_a_room&>(window).Timer2->stop();  // the cover stays for the picture
}

// Indexed by tab number, so the order has to stay that of TRoom_Tab.
const char* const Tab_Names[6] = {"facilities", "wake_up", "automations", "room_data", "other", "maintenance"};

struct TRoom_Window_Scenes {
  // Works in two passes: every name is stored before the first c_str() is taken, because a growing
  // vector moves its strings and could leave earlier pointers dangling.
  TRoom_Window_Scenes() {
    for (int tab = 0; tab < 6; ++tab)
      for (int language : {0, 1}) {
        const std::string name = std::string("room_window_") + (language ? "el_" : "en_") + Tab_Names[tab];
        names.push_back(name);
      }
    // Counts through the names in the order of the first pass, so i equals tab * 2 + language: tab
    // 4 in Greek takes names[9], "room_window_el_other".
    int i = 0;
    for (int tab = 0; tab < 6; ++tab)
      for (int language : {0, 1})
        registrars.emplace_back(names[static_cast<std::size_t>(i++)].c_str(), "the room window of 101",
                                [language, tab] { return Build_Room_Window(language, tab); });
  }
  // Declared before registrars, so the strings are destroyed after them.
  std::vector<std::string> names;
  std::vector<gallery::Scene_Registrar> registrars;
};
const TRoom_Window_Scenes room_window_scenes;

const gallery::Scene_Registrar net_sync_registrar{"room_window_net_sync", "closing for a workstation's change",
                                                  Build_Net_Sync, Show_Net_Sync};

}  // namespace
}  // namespace zento
