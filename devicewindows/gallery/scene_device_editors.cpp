// The device editors and the PLC windows over a small hotel kept in memory: the
// automation controller's editor on an associated-rooms alarm page with two rooms ticked
// and on page "Other", the special device editor of a hotel door and of a shop, the card
// encoder's editor, the network-sync panel, the PLC window before and after a read with a
// dimming input, and the PLC copy list with done and waiting rows.
#include <QTabWidget>
#include <QTimer>

#include "core/outputs/auto_links.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_list.h"
#include "core/rooms/room_records.h"
#include "core/settings.h"
#include "devicewindows/form_a_device.h"
#include "devicewindows/form_a_quarlen.h"
#include "devicewindows/form_automaton_settings.h"
#include "devicewindows/form_plc.h"
#include "devicewindows/plc_form_copy_to.h"
#include "platform/message_ids.h"

#include "components/gallery/gallery_scenes.h"

namespace zento {
namespace {

// Sets up gallery windows that need records but no database: Scene_Hotel refills the global room
// and device lists, a builder opens its form on one of those records, and the registrars at the
// end name the scenes. editor_rooms is the shared state; it lists the records created here, so
// freeing takes just those out of the global lists. As building a hotel frees the previous one,
// one scene's window must be gone before the next is built.
QList<TRoom*> editor_rooms;

// The keys come from aa, with no database to assign them: aa 31 gives the address 0x0A63001F,
// 10.99.0.31. A kind above zero puts the same record in Devices_List as well as Rooms_List.
TRoom* Scene_Record(int32_t aa, int32_t number, int16_t kind, const char* description = "") {
  TRoom* room = New_Room_Rec();
  room->AA = aa;
  room->ROOM_NAME = number;
  room->TITLE = QString::number(number);
  room->XPORT_TYPE = kind;
  room->CUSTOMER_NAME = QString::fromUtf8(description);
  room->Set_IP(0x0A630000u + static_cast<uint32_t>(aa));
  room->Set_MAC(0x4A000000u + static_cast<uint32_t>(aa), 0x0020);
  Rooms_List.Add(room);
  if (kind > 0) Devices_List.Add(room);
  editor_rooms << room;
  return room;
}

// Links go in a first pass, while the rooms they point to still exist; the automaton's refer to
// rooms 101 and 102. Each record then leaves both global lists before it is deleted, so neither
// keeps a dead pointer.
void Free_Scene_Hotel() {
  for (TRoom* room : editor_rooms)
    if (room->IO_LINKS) Free_IO_Links(room);
  for (TRoom* room : editor_rooms) {
    Devices_List.Remove(room);
    Rooms_List.Remove(room);
    delete room;
  }
  editor_rooms.clear();
}

// Rooms 101..112, a parking device, a hotel
// door, a shop, a card encoder and an automation controller whose OUT1 opens by the fire
// alarms of rooms 101 and 102.
TRoom* Scene_Hotel(int16_t kind_wanted) {
  Free_Scene_Hotel();
  Settings.MOD_KIND = 1;
  for (int n = 101; n <= 112; ++n) Scene_Record(n - 100, n, XPORT_ROOM);
  Scene_Record(30, 12, 3);
  TRoom* door = Scene_Record(31, 20, 4, "Main entrance");
  door->IO[2].IO_KIND = 4;
  door->IO[0].IO_KIND = 1;
  TRoom* shop = Scene_Record(32, 21, 9, "Gift shop");
  shop->IO[2].IO_KIND = 3;
  shop->IO[2].IO_THERMO_LIMIT = 225;
  TRoom* encoder = Scene_Record(33, 5, 1, "Reception encoder");
  encoder->RLETTER = 'B';
  TRoom* automaton = Scene_Record(34, 40, XPORT_AUTOMATION, "Pool pumps");
  // OUT1 is slot 3: IO counts from 0, so its rule sits in IO[2], while Add_IO_Link below takes the
  // slot number itself.
  automaton->IO[2].IO_KIND = 8;
  automaton->IO[2].IO_MULTI_FLAG = 2;
  New_IO_Links(automaton);
  Add_IO_Link(automaton, 3, Rooms_List.Find_By_AA(1, -1));
  Add_IO_Link(automaton, 3, Rooms_List.Find_By_AA(2, -1));
  // The first match wins, so XPORT_ROOM gives room 101, which was added first; a kind absent from
  // the hotel gives null.
  for (TRoom* room : editor_rooms)
    if (room->XPORT_TYPE == kind_wanted) return room;
  return nullptr;
}

// The page counts from 1 and becomes a tab index, so page 1 selects tab 0; page 0 leaves the tab
// as Open_On set it.
template <class Form>
std::unique_ptr<QWidget> Editor_Scene(int16_t kind, int col, int page) {
  TRoom* device = Scene_Hotel(kind);
  auto form = std::make_unique<Form>(nullptr);
  form->Open_On(device, col);
  if (page > 0) form->IO_Panel->setCurrentIndex(page - 1);
  // Qt emits destroyed from the QObject destructor, after the form's own destructor has run, so
  // the records outlive the form's use of them.
  QObject::connect(form.get(), &QObject::destroyed, [] { Free_Scene_Hotel(); });
  return form;
}

std::unique_ptr<QWidget> Build_Quarlen() {
  TRoom* encoder = Scene_Hotel(1);
  auto form = std::make_unique<TForm_a_quarlen>(nullptr);
  form->Load(*encoder, 0);
  QObject::connect(form.get(), &QObject::destroyed, [] { Free_Scene_Hotel(); });
  return form;
}

// Without read the window stays as its constructor left it. With read a packet filled by hand goes
// straight to Show_Packet, so the scene needs no answer from a PLC.
std::unique_ptr<QWidget> Build_Plc(bool read) {
  TRoom* room = Scene_Hotel(XPORT_ROOM);
  auto form = std::make_unique<TForm_PLC>(nullptr, room);
  if (read) {
    TPLC_Packeto packet;
    packet.Set_Byte(1, 220);
    packet.Set_Byte(2, 0x3A);  // push ON, automation input
    packet.Set_Byte(3, 0x50);  // dimming ON, none
    packet.Set_Input_Map1(1, 0x03);
    packet.Set_Input_Map2(1, 0x04);
    packet.Set_Input_Map1(2, 0x10);
    packet.Set_Byte(6, 0x02);
    packet.Set_Byte(24, 6);
    packet.Set_Byte(27, 0x01);
    packet.Set_Byte(28, 0x81);
    form->Show_Packet(packet);
  }
  QObject::connect(form.get(), &QObject::destroyed, [] { Free_Scene_Hotel(); });
  return form;
}

std::unique_ptr<QWidget> Build_Plc_Copy() {
  TRoom* room = Scene_Hotel(XPORT_ROOM);
  auto form = std::make_unique<TPLC_Form_Copy_To>(nullptr, room, TPLC_Packeto{});
  // Ticks come first because Show_Marks offers only checked entries. Room 101 is the source and
  // not listed; of AA 2 to 5 sent, 3 and 5 answer, so rooms 102 and 104 wait while 103 and 105 are
  // done.
  for (int i = 0; i < 6; ++i) form->Check(i, true);
  form->Show_Marks({2, 3, 4, 5}, {3, 5});
  QObject::connect(form.get(), &QObject::destroyed, [] { Free_Scene_Hotel(); });
  return form;
}

void Network_Sync(QWidget& window) {
  auto& form = static_cast<TDevice_Editor_Frame&>(window);
  SendMessage(form.handle(), WM_NET_SYNC, static_cast<uintptr_t>(form.Device()->AA), 0);
  // Stopped after the message, since an earlier stop would not undo a start made while it is
  // handled.
  form.Timer2->stop();
}

const gallery::Scene_Registrar automaton_registrar{
    "device_automaton", "the automation editor on OUT1 (alarms of rooms 101 and 102)",
    [] { return Editor_Scene<TForm_automaton_settings>(XPORT_AUTOMATION, 0, 1); }};
const gallery::Scene_Registrar automaton_other_registrar{
    "device_automaton_other", "the automation editor on page Other",
    [] { return Editor_Scene<TForm_automaton_settings>(XPORT_AUTOMATION, 0, Device_Other_Page); }};
const gallery::Scene_Registrar door_registrar{"device_door", "the special device editor of a hotel door",
                                              [] { return Editor_Scene<TForm_a_device>(4, 0, 1); }};
const gallery::Scene_Registrar shop_registrar{"device_shop", "the special device editor of a shop (thermostat)",
                                              [] { return Editor_Scene<TForm_a_device>(9, 0, 1); }};
const gallery::Scene_Registrar sync_registrar{"device_sync", "the special device editor closing on a network sync",
                                              [] { return Editor_Scene<TForm_a_device>(3, 0, 1); }, Network_Sync};
const gallery::Scene_Registrar quarlen_registrar{"device_quarlen", "the card encoder editor", Build_Quarlen};
const gallery::Scene_Registrar plc_registrar{"device_plc", "the PLC window before a read",
                                             [] { return Build_Plc(false); }};
const gallery::Scene_Registrar plc_read_registrar{"device_plc_read", "the PLC window after a read, a dimming input",
                                                  [] { return Build_Plc(true); }};
const gallery::Scene_Registrar plc_copy_registrar{"device_plc_copy", "the PLC copy list with done and waiting rooms",
                                                  Build_Plc_Copy};

}  // namespace
}  // namespace zento
