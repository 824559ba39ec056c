// The packet debug window and its device picker over a small hotel kept in memory: rooms
// 101, 102 and 105A and an automation controller; the window shows two packets of room
// 101, the second with D5 changed (marked) and a guest key in the internal reader.
#include "core/frames/packeto.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_list.h"
#include "core/rooms/room_records.h"
#include "platform/date_time.h"
#include "roomwindows/form_debug_pkt.h"
#include "roomwindows/form_debug_select.h"

#include "components/gallery/gallery_scenes.h"

namespace zento {
namespace {

QList<TRoom*> scene_debug_rooms;

void Free_Scene_Debug_Hotel() {
  for (TRoom* room : scene_debug_rooms) {
    Rooms_List.Remove(room);
    delete room;
  }
  scene_debug_rooms.clear();
}

void Scene_Debug_Hotel() {
  if (!scene_debug_rooms.isEmpty()) return;
  const struct {
    int32_t aa;
    int32_t number;
    char letter;
    int kind;
  } rooms[] = {{1, 101, 0, 0}, {2, 102, 0, 0}, {3, 105, 'A', 0}, {4, 7, 0, 2}};
  for (const auto& r : rooms) {
    TRoom* room = New_Room_Rec();
    room->AA = r.aa;
    room->ROOM_NAME = r.number;
    room->RLETTER = r.letter;
    room->XPORT_TYPE = r.kind;
    room->TITLE = QString::number(r.number) + (r.letter ? QString(QChar::fromLatin1(r.letter)) : QString());
    Rooms_List.Add(room);
    scene_debug_rooms.append(room);
  }
}

std::unique_ptr<QWidget> Build_Debug_Pkt() {
  Scene_Debug_Hotel();
  auto form = std::make_unique<TForm_debug_pkt>();
  QObject::connect(form.get(), &QObject::destroyed, [] { Free_Scene_Debug_Hotel(); });
  TDebug_Pkt_Logic& logic = form->Logic();
  logic.Read_Dates = [](int32_t) -> std::optional<TDebug_Room_Dates> {
    TDebug_Room_Dates dates;
    dates.CREATED = Encode_Date(2025, 3, 14) + Encode_Time(9, 30, 0);
    return dates;  // never cleaned nor serviced: "  /  /"
  };
  logic.Show(1, QStringLiteral("101"));
  TRoom* room = Get_Room_By_AA(1);
  TPacketo packet;
  packet.Clear();
  packet.Set_Byte(1, 0x52);
  packet.Set_Byte(Pos_Z3, 0x20);  // a service request
  logic.Show_Packet(*room, packet);
  packet.Set_Byte(7, 0x3C);       // D5
  packet.Set_Byte(Pos_Z1, 0x01);  // a guest key of slot 1 in the internal reader
  packet.Set_Byte(Pos_Z4, 0x07);  // lights, air condition and door relays
  logic.Show_Packet(*room, packet);
  return form;
}

std::unique_ptr<QWidget> Build_Debug_Select() {
  Scene_Debug_Hotel();
  auto form = std::make_unique<TForm_debug_select>(-1, 3);
  QObject::connect(form.get(), &QObject::destroyed, [] { Free_Scene_Debug_Hotel(); });
  return form;
}

const gallery::Scene_Registrar debug_pkt_registrar{"room_debug_pkt", "the packet debug window, D5 changed",
                                                   Build_Debug_Pkt};
const gallery::Scene_Registrar debug_select_registrar{"room_debug_select", "the device picker on 105A",
                                                      Build_Debug_Select};

}  // namespace
}  // namespace zento
