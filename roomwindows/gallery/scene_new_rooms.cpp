// The new-devices window over a small hotel kept in memory (rooms 101 and 102): three
// modules found on the LAN, the second already numbered 105; the number dialog opened by a
// "5" typed on the first; the saved-room picker of a replacement and the device-kind picker.
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_list.h"
#include "core/rooms/room_records.h"
#include "roomwindows/form_change_timi.h"
#include "roomwindows/form_new_rooms.h"
#include "roomwindows/form_new_rooms_logic.h"
#include "roomwindows/form_rooms_e.h"
#include "roomwindows/form_select_device.h"

#include "components/gallery/gallery_scenes.h"

namespace zento {
namespace {

QList<TRoom*> scene_new_rooms_saved;

// Each room leaves Rooms_List before it is deleted, so the global list never holds a dangling
// pointer. The found-device entries are deleted through the raw list first, and the list is
// emptied afterwards. Clearing the saved list also lets the next scene build the hotel again.
void Free_Scene_New_Rooms() {
  for (TRoom* room : scene_new_rooms_saved) {
    Rooms_List.Remove(room);
    delete room;
  }
  scene_new_rooms_saved.clear();
  for (TRoom* entry : New_Devices_List.RawList()) delete entry;
  New_Devices_List.Clear();
}

void Scene_New_Rooms_Hotel() {
  // A filled list means the hotel already stands; a second pass would add rooms with the same AA.
  if (!scene_new_rooms_saved.isEmpty()) return;
  int32_t aa = 0;
  for (const int32_t number : {101, 102}) {
    TRoom* room = New_Room_Rec();
    room->AA = ++aa;
    room->ROOM_NAME = number;
    room->TITLE = QString::number(number);
    // AA goes into the MAC and the room number into the IP, so the two saved rooms differ in both.
    room->Set_MAC(0x4A010200u + static_cast<uint32_t>(aa), 0x0020);
    room->Set_IP(0x0A630000u + static_cast<uint32_t>(number));
    Rooms_List.Add(room);
    scene_new_rooms_saved.append(room);
  }
  Get_MAC_Device(0xC0A80014, 0x22334455, 0x0011);
  // Only this module's entry is needed again, to give it number 105 with no letter; the other two
  // results are dropped.
  Name_New_Device(Get_MAC_Device(0xC0A80015, 0x22334466, 0x0011), 105, 0);
  Get_MAC_Device(0x0A630005, 0x4A0102A0, 0x0020);
}

std::unique_ptr<QWidget> Build_New_Rooms() {
  Scene_New_Rooms_Hotel();
  auto form = std::make_unique<TForm_New_Rooms>();
  // Qt emits destroyed from the base destructor, after the form's own destructor has run, so the
  // rooms outlive the form's cleanup.
  QObject::connect(form.get(), &QObject::destroyed, [] { Free_Scene_New_Rooms(); });
  return form;
}

// The dialog is built from the request alone, so no hotel is set up and there is nothing to free.
std::unique_ptr<QWidget> Build_Change_Timi() {
  TChange_Timi_Request request;
  request.First_Typed = QStringLiteral("5");
  return std::make_unique<TForm_Change_Timi>(request);
}

std::unique_ptr<QWidget> Build_Rooms_E() {
  Scene_New_Rooms_Hotel();
  auto form = std::make_unique<TForm_Rooms_e>(true);
  QObject::connect(form.get(), &QObject::destroyed, [] { Free_Scene_New_Rooms(); });
  return form;
}

std::unique_ptr<QWidget> Build_Select_Device() { return std::make_unique<TForm_Select_Device>(); }

// The registrars are built during static initialization, when no QApplication need exist yet. They
// therefore take a function that makes the widget later, not a widget.
const gallery::Scene_Registrar rooms_e_registrar{"room_rooms_e", "the saved rooms a found module may replace",
                                                 Build_Rooms_E};
const gallery::Scene_Registrar select_device_registrar{"room_select_device", "the kinds of special device",
                                                       Build_Select_Device};
const gallery::Scene_Registrar new_rooms_registrar{"room_new_rooms", "three modules found on the LAN, one numbered",
                                                   Build_New_Rooms};
const gallery::Scene_Registrar change_timi_registrar{"room_change_timi", "the number dialog after a typed 5",
                                                     Build_Change_Timi};

}  // namespace
}  // namespace zento
