// The room window's output sheets on room 201 of a small hotel kept in memory: a
// thermostat that drives IO9 (whose sheet is then disabled), a presence rule with its time
// control, the alarm inputs, a module with three outputs (IO4..IO9 embossed) and the group
// sheet with a virtual room.
#include <QTabBar>
#include <QTabWidget>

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

QList<TRoom*> scene_output_rooms;

// Rooms leave the global list before they are deleted, and the emptied scene list allows a new
// build. The language goes back to 0.
void Free_Scene_Output_Hotel() {
  for (TRoom* room : scene_output_rooms) {
    Rooms_List.Remove(room);
    delete room;
  }
  scene_output_rooms.clear();
  Set_Language(0);
}

TRoom* Scene_Output_Hotel(bool three_outputs) {
  if (scene_output_rooms.isEmpty()) {
    // The order matters, because rooms are picked by position below: index 0 is 201, the edited
    // room, and index 8 is 1001, the virtual one. AA follows the order too, from 1 for 201 to 10
    // for 12.
    const int32_t numbers[] = {201, 202, 203, 204, 105, 106, 301, 302, 1001, 12};
    int32_t aa = 1;
    for (int32_t number : numbers) {
      TRoom* room = New_Room_Rec();
      room->AA = aa++;
      room->ROOM_NAME = number;
      room->TITLE = QString::number(number);
      room->PLAIN_MODULE = false;
      Rooms_List.Add(room);
      scene_output_rooms.append(room);
    }
    scene_output_rooms[8]->IS_VIRTUAL = true;
    TRoom* room = scene_output_rooms[0];
    // The array counts from zero while the outputs count from one, so IO[0] is IO1 and IO[4] is
    // IO5.
    room->IO[0].IO_KIND = 0;
    room->IO[0].IO_ON = true;
    room->IO[1].IO_KIND = 3;  // IO2: a thermostat of two limits that drives IO9
    room->IO[1].IO_THERMO_OLD_STYLE = false;
    room->IO[1].IO_THERMO_LIMIT1 = 215;
    room->IO[1].IO_THERMO_LIMIT2 = 180;
    room->IO[1].IO_THERMO_ONLY_RENTED = 1;
    room->IO[1].IO_STOP_BY_DOOR = true;
    // The IO9 scene depends on this flag: it is IO2 following through to IO9 that disables the IO9
    // sheet.
    room->IO[1].IO_THERMO_FOLLOWME_IO9 = true;
    room->IO[2].IO_KIND = 1;  // IO3: a time switch
    // On from 19:30 until 23:00, within one day.
    room->IO[2].IO_OPEN_AT = Encode_Time(19, 30, 0);
    room->IO[2].IO_CLOSE_AT = Encode_Time(23, 0, 0);
    room->IO[2].IO_TIMER_EFFECTIVE = 1;
    room->IO[3].IO_KIND = 4;  // IO4: presence with a time control in an interval
    room->IO[3].IO_PREPAY_ACTIVE = 0x31;
    room->IO[3].IO_PRE_WAIT = 1800;
    room->IO[3].IO_PRE_EXEC = 300;
    room->IO[3].IO_PRE_OPEN_AT = Encode_Time(8, 0, 0);
    room->IO[3].IO_PRE_CLOSE_AT = Encode_Time(20, 0, 0);
    room->IO[4].IO_KIND = 8;  // IO5: alarm inputs
    // Three separate bits, together 38.
    room->IO[4].IO_MULTI_FLAG = 2 | 4 | 32;
    room->IO[4].IO_KEY_DELAY = 30;
  }
  // Runs on every call, outside the block above, because the hotel may be reused by a scene with
  // the other module type. It overrides the false given at creation, and it covers all rooms, not
  // just 201.
  for (TRoom* room : scene_output_rooms) room->PLAIN_MODULE = three_outputs;
  return scene_output_rooms[0];
}

// output is 1..9 for the sheet of that output, or 0 for the group sheet.
std::unique_ptr<QWidget> Build_Output_Window(int language, int output, bool three_outputs) {
  Set_Language(language);
  Settings.MOD_KIND = 2;
  // Returns room 201, whose outputs carry the sample setup.
  TRoom* room = Scene_Output_Hotel(three_outputs);
  auto form = std::make_unique<TForm_a_room>();
  // The rooms must outlive the form, which was filled from one of them; destroyed comes only after
  // the form's own destructor has run.
  QObject::connect(form.get(), &QObject::destroyed, [] { Free_Scene_Output_Hotel(); });
  form->Prepare_Room_Editor();
  form->Fill_Room(room, false, 1);
  form->TabControl1->setCurrentIndex(Tab_Automations);
  // Output 0 has no page of its own in the output numbering, so it is sent to the copy page
  // directly; 9, for example, goes through Room_Page_Of_Output.
  form->IO_Panel->setCurrentIndex(output == 0 ? Room_Copy_Page : Room_Page_Of_Output(output));
  return form;
}

// The unchecked cast relies on being registered only with a builder that returns a TForm_a_room.
void Fill_Groups(QWidget& window) { static_cast<TForm_a_room&>(window).Fill_Group_Rooms(); }

const gallery::Scene_Registrar thermostat_registrar{
    "room_outputs_thermostat", "IO2: a thermostat of two limits driving IO9",
    [] { return Build_Output_Window(0, 2, false); }};
const gallery::Scene_Registrar thermostat_el_registrar{
    "room_outputs_el_thermostat", "IO2 in Greek", [] { return Build_Output_Window(1, 2, false); }};
const gallery::Scene_Registrar time_switch_registrar{
    "room_outputs_time_switch", "IO3: a time switch when rented", [] { return Build_Output_Window(0, 3, false); }};
const gallery::Scene_Registrar presence_registrar{
    "room_outputs_presence", "IO4: presence with a time control", [] { return Build_Output_Window(0, 4, false); }};
const gallery::Scene_Registrar alarms_registrar{
    "room_outputs_alarms", "IO5: alarm inputs", [] { return Build_Output_Window(0, 5, false); }};
// Uses the same room as the thermostat scene but opens sheet 9, so the effect of IO2 is seen from
// the driven side.
const gallery::Scene_Registrar io9_registrar{
    "room_outputs_io9_followed", "IO9 disabled: IO2 drives it", [] { return Build_Output_Window(0, 9, false); }};
// The only scene that passes true for three_outputs, which sets PLAIN_MODULE on the rooms; it
// opens on IO1.
const gallery::Scene_Registrar three_registrar{
    "room_outputs_three_outputs", "a three-output module: IO4..IO9 embossed",
    [] { return Build_Output_Window(0, 1, true); }};
// Output 0 opens the group sheet, and Fill_Groups then fills its room list.
const gallery::Scene_Registrar group_registrar{
    "room_outputs_group", "the group sheet with a virtual room", [] { return Build_Output_Window(0, 0, false); },
    Fill_Groups};

}  // namespace
}  // namespace zento
