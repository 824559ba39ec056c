// The windows of the PMS interfaces over a small hotel kept in memory: the KO list with
// three rows and its row editor, the FIAS link's technician settings, the list of the
// other FIAS interfaces with two links, the interface editor, and the field report of an
// interface that asked for GI and GO.
#include "core/keys/ko_data.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_records.h"
#include "core/settings.h"
#include "pms/fc_list_handler.h"
#include "pms/windows/form_fc_client1.h"
#include "pms/windows/form_fc_srv_settings.h"
#include "pms/windows/form_fias_settings.h"
#include "pms/windows/form_ko1.h"
#include "pms/windows/form_ko_data.h"
#include "pms/windows/form_ri_report.h"

#include "components/gallery/gallery_scenes.h"

namespace zento {
namespace {

// The scene's rooms, freed with its window.
QList<TRoom*> scene_pms_rooms;

// Undoes Scene_Pms_Hotel. The KO rows go first because they name the rooms, and each room leaves
// Rooms_List before it is deleted, so the list does not keep a pointer to freed memory.
void Free_Scene_Pms_Hotel() {
  Clear_KO_List();
  for (TRoom* room : scene_pms_rooms) {
    Rooms_List.Remove(room);
    delete room;
  }
  // The empty list also tells Scene_Pms_Hotel that it may build the hotel again.
  scene_pms_rooms.clear();
}

// Rooms 101, 102 and the pool door with three KO rows, until Free_Scene_Pms_Hotel.
void Scene_Pms_Hotel() {
  // A filled list means the hotel already stands; going on would put the rooms and KO rows in
  // twice.
  if (!scene_pms_rooms.isEmpty()) return;
  // aa is the key the KO rows refer to, number the room's own number: the pool has number 900 but
  // is named as 3 below.
  const struct {
    int32_t aa;
    int32_t number;
    const char* title;
  } rooms[] = {{1, 101, "101"}, {2, 102, "102"}, {3, 900, "Pool"}};
  for (const auto& r : rooms) {
    TRoom* room = New_Room_Rec();
    room->AA = r.aa;
    room->ROOM_NAME = r.number;
    room->TITLE = QString::fromLatin1(r.title);
    Rooms_List.Add(room);
    scene_pms_rooms.append(room);
  }
  auto add = [](int32_t aa, int32_t pos, QChar symbol, int32_t room1, int32_t room2, int32_t access) {
    auto* rec = new TKO_Rec;
    rec->AA = aa;
    rec->POS_IDX = pos;
    rec->SYMBOL = symbol;
    rec->ROOM1_AA = room1;
    rec->ROOM2_AA = room2;
    rec->ACCESS_IDX = access;
    // The KO list takes over the record; Clear_KO_List in Free_Scene_Pms_Hotel ends its use.
    Make_KO_List().append(rec);
  };
  // Shown as "1", "P", "Pool", then blanks: 0 names no second room and -1 no access kind.
  add(1, 1, QLatin1Char('P'), 3, 0, -1);
  // The row with both rooms, AA 1 and 2, which the grid shows as "101" and "102".
  add(2, 1, QLatin1Char('S'), 1, 2, -1);
  // A row with an access kind instead of rooms: kind 4 takes its name from the language table's
  // entry 15.
  add(3, 2, QLatin1Char('A'), 0, 0, 4);
}

std::unique_ptr<QWidget> Build_KO_Data() {
  // Has to come before the form, whose constructor reads the KO list.
  Scene_Pms_Hotel();
  auto form = std::make_unique<TForm_KO_Data>();
  // QObject emits destroyed from its own destructor, after the form's members are gone, so the
  // form no longer holds record pointers when the hotel is freed.
  QObject::connect(form.get(), &QObject::destroyed, [] { Free_Scene_Pms_Hotel(); });
  return form;
}

std::unique_ptr<QWidget> Build_KO1() {
  Scene_Pms_Hotel();
  auto form = std::make_unique<TForm_KO1>();
  QObject::connect(form.get(), &QObject::destroyed, [] { Free_Scene_Pms_Hotel(); });
  // The same values as the scene's "S" row, rooms 101 and 102; the access kind keeps the default
  // of TKO1_Values.
  TKO1_Values values;
  values.Pos = 1;
  values.Symbol = QStringLiteral("S");
  values.Room1_AA = 1;
  values.Room2_AA = 2;
  form->Show_Values(values);
  return form;
}

std::unique_ptr<QWidget> Build_Fias_Settings() { return std::make_unique<TForm_Fias_Settings>(); }

std::unique_ptr<QWidget> Build_FC_Srv_Settings() {
  // Adds the two links only when there are none, so building the scene again while they exist does
  // not repeat AA 1 and 3.
  if (FC_Clients() == nullptr || FC_Clients()->empty()) {
    fc_cl_data_rec kiosk;
    kiosk.AA = 1;
    kiosk.NAME = QStringLiteral("Lobby kiosk");
    kiosk.IP = QStringLiteral("127.0.0.1");
    kiosk.PORT = 5010;
    kiosk.IS_ACTIVE = true;
    FC_Add_Client(kiosk);
    // Starts as a copy, so the address is shared, and only the fields set below differ. Being
    // switched off, it lets the list show both states.
    fc_cl_data_rec spa = kiosk;
    spa.AA = 3;
    spa.NAME = QStringLiteral("Spa desk");
    spa.PORT = 5011;
    spa.IS_ACTIVE = false;
    spa.DR_REC_PER_SEC = 5;
    FC_Add_Client(spa);
  }
  auto form = std::make_unique<TForm_FC_SRV_Settings>();
  QObject::connect(form.get(), &QObject::destroyed, [] { FC_Free_Clients(); });
  return form;
}

std::unique_ptr<QWidget> Build_FC_Client1() {
  auto form = std::make_unique<TForm_FC_Client1>();
  // The record is only shown in the editor; it is not added to the links.
  fc_cl_data_rec rec;
  rec.AA = 2;
  rec.NAME = QStringLiteral("Lobby kiosk");
  rec.IP = QStringLiteral("192.168.1.40");
  rec.PORT = 5010;
  rec.IS_ACTIVE = true;
  rec.DR_REC_PER_SEC = 2;
  rec.RE_EXEC = QStringLiteral("/usr/local/bin/open_gate |RN| |G#|");
  form->Show_Record(rec);
  return form;
}

std::unique_ptr<QWidget> Build_RI_Report() {
  // Static, so the object outlives this call; building the scene again just sets the same two
  // groups once more.
  static Fias_RI_Obj ri;
  ri.Set_Active(TFC_Group::GI, true);
  // GC and RE are not switched on here, so the report shows enabled and disabled groups side by
  // side.
  ri.Set_Active(TFC_Group::GO, true);
  return std::make_unique<TForm_RI_Report>(ri);
}

// The registrars are constructed during static initialisation. They receive the builders as
// functions, so no window is made at that point.
const gallery::Scene_Registrar ko_data_registrar{"pms_ko_data", "KO Data (Fias) with three rows", Build_KO_Data};
const gallery::Scene_Registrar ko1_registrar{"pms_ko1", "a KO row with two rooms in its editor", Build_KO1};
const gallery::Scene_Registrar fias_settings_registrar{"pms_fias_settings", "the FIAS link's technician settings",
                                                       Build_Fias_Settings};
const gallery::Scene_Registrar fc_srv_registrar{"pms_fc_srv_settings", "other FIAS interfaces, two links",
                                                Build_FC_Srv_Settings};
const gallery::Scene_Registrar fc_client1_registrar{"pms_fc_client1", "an interface in its editor", Build_FC_Client1};
const gallery::Scene_Registrar ri_report_registrar{"pms_ri_report", "the fields an interface asked for (GI, GO)",
                                                   Build_RI_Report};

}  // namespace
}  // namespace zento
