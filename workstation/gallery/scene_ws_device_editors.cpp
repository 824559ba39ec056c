// The workstation's device editors on a model filled as the station's records fill it: the
// automation controller on a thermostat page, on an alarms page with associated rooms and
// on "Other"; a parking device's editor.
#include <span>

#include <QTabWidget>

#include "components/gallery/gallery_scenes.h"
#include "workstation/client_settings.h"
#include "workstation/devices/device_frame_cs.h"
#include "workstation/room_records.h"
#include "workstation/ws_model.h"
#include "workstation/ws_options.h"
#include "wsserver/wire/srv_room.h"

namespace {

using namespace zento;
using namespace zento::ws;

// Builds a fresh model for each scene and opens a TDevice_Frame_CS on it. Add sends one record
// through Apply_Room_Record, and Model uses it to add rooms and the device, then fills the global
// cur_room_data with that device's outputs. Editor calls Model before it makes the form. The
// registrars hold lambdas, so nothing here is built until a scene is asked for.
TRoom* Add(int32_t aa, int32_t number, int16_t kind, const QString& name = {}) {
  TSrv_Room image;
  image.AA = aa;
  image.ROOM_NAME = number;
  image.XPORT_TYPE = kind;
  image.CUSTOMER_NAME = name;
  image.IO_Image_Mask = 0;
  return Apply_Room_Record(image).Room;
}

TRoom* Model(int16_t kind) {
  Reset_Server_Options();
  Server_Options.MOD_KIND = 1;
  Server_Options.DISBALKO = true;
  Model_Done(true);
  Model_Init();
  // AA runs one behind the room number: AA 100 is room 101, AA 113 is room 114.
  for (int i = 0; i < 14; ++i) Add(100 + i, 101 + i, 0);
  Add(200, 7, 3, QStringLiteral("PARKING"));
  TRoom* device = Add(900, 50, kind, kind == 2 ? QStringLiteral("GATE 2") : QStringLiteral("CAR PARK"));
  device->Link = ROOM_LINK_CONNECTED;
  device->IP = 0xC0A8000A;
  device->MAC_Low = 0x12345678;
  // Bits 0 and 2 are on, the indexes of the two outputs whose records are filled below.
  device->IO_On_Mask = 0x005;
  Reset_Cur_Room_Data(0);
  cur_room_data.IO_Records = {};
  cur_room_data.Has_Data = true;
  // Must equal the AA of the device added above, since the output data belongs to that record.
  cur_room_data.Room_AA = 900;
  // Outputs count from 1 and the array from 0, so entry(3, ...) writes element 2. An io of 0 would
  // wrap to a huge index.
  const auto entry = [](int io, const TSrv_Output& output) {
    Put_Fields(std::span<uint8_t>(cur_room_data.IO_Records[static_cast<std::size_t>(io - 1)]), 0,
               Output_Setting_Fields<TSrv_Output>, output);
  };
  TSrv_Output thermostat;
  thermostat.IO_KIND = 3;
  thermostat.IO_THERMO_LIMIT = 215;
  entry(3, thermostat);
  TSrv_Output alarms;
  alarms.IO_KIND = 8;
  alarms.IO_MULTI_FLAG = 0x13;
  alarms.IO_KEY_DELAY = 30;
  alarms.IO_PRE_WAIT = 5;
  entry(1, alarms);
  // These are AAs, not room numbers: 101 and 103 are rooms 102 and 104, and 200 is the PARKING
  // record. Element 0 belongs to output 1, the alarms.
  cur_room_data.IO_Rooms_Lists[0] = std::make_unique<std::vector<int32_t>>(std::vector<int32_t>{101, 103, 200});
  // Element 2 is output 3, the thermostat; the flag and the name are set as a pair.
  cur_room_data.IO_Named[2] = true;
  cur_room_data.IO_Names[2] = QStringLiteral("HEATER");
  return device;
}

std::unique_ptr<QWidget> Editor(TDevice_Editor editor, int16_t kind, int page) {
  TRoom* device = Model(kind);
  TDevice_Frame_Links links;
  links.Is_Action_Allowed = [](int) { return true; };
  auto form = std::make_unique<TDevice_Frame_CS>(editor, links);
  form->Open_On(device, 0);
  // Chosen after Open_On, so that the requested page is the one left in front.
  form->IO_Panel->setCurrentIndex(page);
  return form;
}

const zento::gallery::Scene_Registrar thermostat_registrar{
    "ws_automation_thermostat", "the automation editor on a thermostat page",
    [] { return Editor(TDevice_Editor::Automation, 2, 0); }};
const zento::gallery::Scene_Registrar alarms_registrar{
    "ws_automation_alarms", "the automation editor on an alarms page with associated rooms",
    [] { return Editor(TDevice_Editor::Automation, 2, 1); }};
const zento::gallery::Scene_Registrar other_registrar{
    "ws_automation_other", "the automation editor's page Other",
    [] { return Editor(TDevice_Editor::Automation, 2, 9); }};
const zento::gallery::Scene_Registrar device_registrar{
    "ws_device_parking", "the special device editor on a parking device",
    [] { return Editor(TDevice_Editor::Special, 3, 0); }};

}  // namespace
