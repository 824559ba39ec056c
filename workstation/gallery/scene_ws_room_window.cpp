// The workstation's room window on each of its pages, for a rented room 204B with a
// wake-up call, a message and the station's details.
#include <QTabBar>
#include <QTabWidget>

#include "components/gallery/gallery_scenes.h"
#include "roomwindows/room_outputs_rules.h"
#include "workstation/room_records.h"
#include <QListWidget>

#include <vector>

#include "workstation/roomwindow/form_a_room_cs.h"
#include "workstation/roomwindow/form_blabi1_cs.h"
#include "workstation/roomwindow/form_copy_to_cs.h"
#include "workstation/ws_model.h"
#include "workstation/ws_options.h"
#include "wsserver/wire/srv_answers.h"
#include "wsserver/wire/srv_rec.h"
#include "wsserver/wire/srv_room.h"

namespace {

using namespace zento;
using namespace zento::ws;

// Rebuilds all the state the room window reads: the model, the server options and cur_room_data.
// Since it resets these globals, a scene has to call it first and make its own changes afterwards,
// before Prepare.
TRoom* Sample_Room() {
  Model_Done(true);
  Model_Init();
  Reset_Server_Options();
  // Times of day are fractions of a day, so 14:00 is 14.0 / 24, about 0.583. The decimal point
  // matters: 14 / 24 in integers would be 0.
  Server_Options.R_TIME = 14.0 / 24;
  Server_Options.L_TIME = 12.0 / 24;
  TSrv_Room image;
  image.AA = 204;
  image.ROOM_NAME = 204;
  image.RLETTER = 'B';
  image.OROFOS = 2;
  image.CUSTOMER_NAME = QStringLiteral("Papadopoulos");
  image.HMERA_RENTED = Encode_Date_Time(2026, 3, 5, 15, 0, 0);
  image.HMERA_TO_FREE = Encode_Date_Time(2026, 3, 9, 11, 0, 0);
  image.IP = 0xC0A8010A;
  image.MAC_High = 0x0012;
  image.MAC_Low = 0xAB34CD56;
  image.Link = 2;
  image.Status_Word1 = 0;
  // FAC holds one set of flags for each key slot, and index 0 is the first slot.
  Set_Room_Flag(image.FAC[0], 1, true);
  Set_Room_Flag(image.FAC[0], 4, true);
  Set_Room_Flag(image.FAC[0], 10, true);
  TRoom* room = Apply_Room_Record(image).Room;
  room->Decoded[DS_IS_RENTED] = 1;
  // Wiped as a whole so that no details, slot owners or output records of an earlier scene show
  // through.
  cur_room_data = TCur_Room_Data{};
  TRoom_Details details;
  details.Firmware = QStringLiteral("42");
  details.LAST_SERVICE = Encode_Date_Time(2026, 2, 20, 9, 30, 0);
  details.TEMP_OFS = -0.5;
  details.Wake_Up = true;
  details.Wake_Time = Encode_Date_Time(2026, 3, 6, 7, 15, 0);
  details.Wake_Message = QStringLiteral("Good morning");
  const TSrv_Rec rec = Encode_Srv_Room_Details(details);
  // The details are encoded as the server would send them and stored as raw bytes. The first byte
  // of the record is left out because the stored block begins after it; copying from the start
  // would shift every field by one.
  std::copy_n(rec.Bytes().begin() + 1, cur_room_data.Details.size(), cur_room_data.Details.begin());
  cur_room_data.Has_Data = true;
  cur_room_data.IN_MSG = QStringLiteral("Welcome to the hotel");
  // Output 3 (the first page) is a thermostat of one limit.
  TSrv_Output_Settings thermostat;
  thermostat.Output = 3;
  thermostat.Record.IO_KIND = 3;
  thermostat.Record.IO_THERMO_LIMIT = 225;
  thermostat.Record.IO_THERMO_OLD_STYLE = true;
  thermostat.Record.IO_THERMO_KIND = 0;
  const TSrv_Rec io = Encode_Srv_Output_Settings(thermostat);
  // Two leading bytes are left out here, against one for the details. IO_Records counts from zero,
  // so output 3 goes to index 2.
  std::copy_n(io.Bytes().begin() + 2, Output_Record_Size, cur_room_data.IO_Records[2].begin());
  return room;
}

// The page is chosen after Prepare, which fills the window for the room. The index has to be one
// of the Tab_ constants.
std::unique_ptr<QWidget> Room_Window_On(int tab) {
  auto form = std::make_unique<TForm_a_room_CS>(TRoom_CS_Link{});
  form->Prepare(Sample_Room(), 0, 0);
  form->TabControl1->setCurrentIndex(tab);
  return form;
}

// The key slots of a hotel with room controllers: the first slot's key opens the main
// door and carries air condition and breakfast (their pictures lit, lunch's and dinner's
// grey).
std::unique_ptr<QWidget> Facilities_Window() {
  TRoom* room = Sample_Room();
  // Set after Sample_Room, which resets the options, and before Prepare, so that the window is
  // filled with them in force.
  Server_Options.CONTR_YES = true;
  Server_Options.DELKEYENAB = true;
  room->Key_Id[0] = 5120;
  // These add to the flags 1, 4 and 10 that Sample_Room set, so the first slot ends with 1, 4, 10,
  // 15, 24 and 25. They belong to the key in Key_Id[0], as both use index 0.
  for (const int flag : {24, 15, 25}) Set_Room_Flag(room->FAC[0], flag, true);
  auto form = std::make_unique<TForm_a_room_CS>(TRoom_CS_Link{});
  form->Prepare(room, 0, 0);
  form->TabControl1->setCurrentIndex(Tab_Facilities);
  return form;
}

// The thermostat as the hotel's high-temperature alarm, its limit and notes enabled.
std::unique_ptr<QWidget> Other_Window() {
  TRoom* room = Sample_Room();
  // The alarm options follow Sample_Room for the same reason as in the other scenes: its reset
  // would clear them.
  Server_Options.ZESTO_SHOW = true;
  Server_Options.ZESTO_ORIO = 35.5;
  auto form = std::make_unique<TForm_a_room_CS>(TRoom_CS_Link{});
  form->Prepare(room, 0, 0);
  form->TabControl1->setCurrentIndex(Tab_Other);
  return form;
}

// Outputs 4..9 off for the module kind: output 4's page selected, grey, its tab embossed.
std::unique_ptr<QWidget> Disabled_Output_Window() {
  TRoom* room = Sample_Room();
  Server_Options.MOD_KIND = 0;
  auto form = std::make_unique<TForm_a_room_CS>(TRoom_CS_Link{});
  form->Prepare(room, 13, 0);
  // The pages don't stand in the order of the output numbers (output 3 has the first one), so the
  // number is turned into a page index instead of being used directly.
  form->IO_Panel->setCurrentIndex(Room_Page_Of_Output(4));
  return form;
}

const gallery::Scene_Registrar facilities{"ws_room_facilities", "the room window: facilities", Facilities_Window};
// A builder takes no arguments, so a small lambda supplies the page that Room_Window_On needs.
const gallery::Scene_Registrar wake_up{"ws_room_wake_up", "the room window: wake-up call",
                                       [] { return Room_Window_On(Tab_Wake_Up); }};
const gallery::Scene_Registrar room_data{"ws_room_room_data", "the room window: room data",
                                         [] { return Room_Window_On(Tab_Room_Data); }};
const gallery::Scene_Registrar automations{"ws_room_automations", "the room window: the outputs' rules",
                                           [] { return Room_Window_On(Tab_Automations); }};
const gallery::Scene_Registrar other{"ws_room_other", "the room window: temperature and the alarm", Other_Window};
const gallery::Scene_Registrar disabled_output{"ws_room_disabled_output",
                                               "the room window: a disabled output page selected",
                                               Disabled_Output_Window};

// A staff room whose first key slot is a member's, with the Internet panel: the member's
// name and person in the header.
std::unique_ptr<QWidget> Staff_Room_Window() {
  TRoom* room = Sample_Room();
  Server_Options.INTER_TYPE = 2;
  Server_Options.CONTR_YES = true;
  // Undoes the rented flag that Sample_Room sets, so that the room is a staff room only.
  room->Decoded[DS_IS_RENTED] = 0;
  room->Decoded[DS_STAFF_OWNER] = 1;
  room->Key_Id[0] = 4711;
  TSrv_Slot_Owners owners;
  // Owned, Name and KIND are parallel arrays by key slot; index 0 matches the key placed in
  // Key_Id[0] above.
  owners.Owned[0] = true;
  owners.Name[0] = QStringLiteral("Maria Pappa");
  owners.KIND[0] = 2;
  const TSrv_Rec rec = Encode_Srv_Slot_Owners(owners);
  // Stored raw, without the record's first byte, as for the details. It must follow Sample_Room,
  // which clears cur_room_data and also sets the Has_Data that this scene relies on.
  std::copy_n(rec.Bytes().begin() + 1, cur_room_data.Slot_Block.size(), cur_room_data.Slot_Block.begin());
  auto form = std::make_unique<TForm_a_room_CS>(TRoom_CS_Link{});
  form->Prepare(room, 0, 0);
  form->TabControl1->setCurrentIndex(Tab_Facilities);
  return form;
}

const gallery::Scene_Registrar staff_room{"ws_room_staff", "the room window: a staff room's key slot",
                                          Staff_Room_Window};

}  // namespace

namespace {

// The pickers over a few rooms: the facilities copy and the suite twin.
void Picker_Rooms() {
  // Each picker scene starts from a fresh model and default options, whatever scene was built
  // before it.
  Model_Done(true);
  Model_Init();
  Reset_Server_Options();
  // The number doubles as the AA, so Get_Room_By_AA(101) finds room 101. The lookups in this scene
  // and its two builders aren't checked for null, so 101 and 202 must stay in the list.
  for (int32_t number : {101, 102, 103, 104, 201, 202, 203, 1001, 9}) {
    TSrv_Room image;
    image.AA = number;
    image.ROOM_NAME = number;
    Apply_Room_Record(image);
  }
  Get_Room_By_AA(202)->Decoded[DS_IS_VIRTUAL] = 1;
}

std::unique_ptr<QWidget> Build_Copy_To() {
  Picker_Rooms();
  TCopy_To_Values values;
  values.Mode = Copy_Facilities;
  auto form = std::make_unique<TForm_Copy_To_CS>(*Get_Room_By_AA(101), values, nullptr, 0);
  // Ticks the second row of the list, which therefore needs at least two rooms to offer.
  form->Select_Rooms_Box->item(1)->setCheckState(Qt::Checked);
  return form;
}

std::unique_ptr<QWidget> Build_Twin() {
  Picker_Rooms();
  return std::make_unique<TForm_select_twin_room_CS>(*Get_Room_By_AA(101), false, 0, 0);
}

// The maintenance page with two faults, and the fault dialog of a new one.
std::unique_ptr<QWidget> Build_Maintenance() {
  TRoom* room = Sample_Room();
  TRoom_CS_Link link;
  // Static because the Read callback uses the rows long after this function has returned. They are
  // cleared on each build, or a second opening would show the faults twice.
  static std::vector<TRepair_Row> rows;
  rows.clear();
  TRepair_Row lamp;
  lamp.AA = 1;
  lamp.ROOM_DB_AA = room->AA;
  lamp.DATE_CREATED = Encode_Date_Time(2026, 3, 5, 10, 0, 0);
  lamp.PERIGRAFI = QStringLiteral("Bathroom lamp");
  rows.push_back(lamp);
  // Copied from the lamp, so it keeps the same room and creation date; only the AA, the text and
  // the repair differ. It was created on 5 March at 10:00 and fixed the next day at 9:15.
  TRepair_Row tap = lamp;
  tap.AA = 2;
  tap.PERIGRAFI = QStringLiteral("Dripping tap");
  tap.IS_FIXED = true;
  tap.DATE_FIXED = Encode_Date_Time(2026, 3, 6, 9, 15, 0);
  rows.push_back(tap);
  // Ignores the filter and hands out a copy of both rows, so changes to the result don't reach the
  // stored ones. The link must be complete before it is given to the form.
  link.Faults.Read = [](const TRepairs_Filter&, std::vector<TRepair_Row>& out) {
    out = rows;
    return true;
  };
  auto form = std::make_unique<TForm_a_room_CS>(link);
  form->Prepare(room, 7, 0);
  return form;
}

std::unique_ptr<QWidget> Build_Fault() {
  TRepair_Row row;
  // No model is built for this dialog: the room's AA and the caption "Room: 204B" are written by
  // hand to agree with the sample room.
  row.ROOM_DB_AA = 204;
  row.DATE_CREATED = Encode_Date_Time(2026, 3, 5, 10, 0, 0);
  return std::make_unique<TForm_Blabi1_CS>(TFaults_Store{}, row, true, QStringLiteral("Room: 204B"), 0);
}

const gallery::Scene_Registrar maintenance{"ws_room_maintenance", "the room window: the room's faults", Build_Maintenance};
const gallery::Scene_Registrar fault{"ws_fault", "the fault dialog: a new fault", Build_Fault};
const gallery::Scene_Registrar copy_to{"ws_copy_to", "the copy-to picker: facilities", Build_Copy_To};
const gallery::Scene_Registrar twin{"ws_select_twin", "the suite twin picker", Build_Twin};

}  // namespace
