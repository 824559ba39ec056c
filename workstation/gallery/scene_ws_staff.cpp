// The workstation's staff windows over a small staff: the list (a supervisor with a
// network key past its date, living in 101; a maintainer; an other member), the editor of
// the key holder, the access dialog with two of four rooms ticked, and the lives-in
// dialog with his present room and the marker under his slot.
#include <QLabel>

#include "components/gallery/gallery_scenes.h"
#include "workstation/staff/form_all_staff_cs.h"
#include "workstation/staff/form_select_staff_access_cs.h"
#include "workstation/staff/form_select_staff_lives_cs.h"
#include "workstation/staff/form_ypallilos_cs.h"
#include "workstation/room_records.h"
#include "workstation/ws_model.h"
#include "wsserver/wire/srv_answers.h"

namespace {

using namespace zento;
using namespace zento::ws;

void Room(int32_t aa, int32_t number, bool rented = false) {
  TSrv_Room image;
  image.Sub_Code = ROOM_REC_NEW;
  image.AA = aa;
  image.ROOM_NAME = number;
  image.IO_Image_Mask = 0;
  TRoom* room = Apply_Room_Record(image).Room;
  if (room && rented) room->Decoded[DS_IS_RENTED] = 1;
}

void Member(int32_t aa, const char* surname, const char* name, uint8_t kind, int32_t key = 0, int32_t room = 0) {
  auto staff = New_Staff_Rec();
  staff->AA = aa;
  staff->SURNAME = QString::fromUtf8(surname);
  staff->NAME = QString::fromUtf8(name);
  staff->KIND = kind;
  staff->KEY1 = key;
  staff->ROOM_DB_AA = room;
  staff->IS_SUPERVISOR = kind == 1 ? 1 : 0;
  staff->ACCESS_APO = 0.25;
  staff->ACCESS_MEXRI = 0.75;
  staff->ACCESS_VALID_TILL = 46000;  // in 2025: past
  staff->PROSBASI = (1 << 21) | (1 << 11) | (1 << 22) | (1 << 23);  // breakfast, main door, two access points
  Staff_List.Items.push_back(std::move(staff));
}

void Model() {
  Model_Done(true);
  Model_Init();
  for (int32_t number : {101, 102, 205, 206}) Room(number, number, number == 206);
  Member(7, "LEE", "ANN", 1, 900, 101);
  Member(8, "ΠΑΠΑΔΟΠΟΥΛΟΣ", "ΝΙΚΟΣ", 2);
  Member(9, "SMITH", "JOHN", 3);
  Key_Rooms_List = {101, 205};
  TSrv_Slot_Owners owners;
  owners.Owned[1] = true;
  owners.Staff_AA[1] = 7;
  const TSrv_Rec rec = Encode_Srv_Slot_Owners(owners);
  Reset_Cur_Room_Data(-1);
  cur_room_data.Room_AA = 101;
  cur_room_data.Has_Data = true;
  std::copy_n(rec.Bytes().begin() + 1, cur_room_data.Slot_Block.size(), cur_room_data.Slot_Block.begin());
}

std::unique_ptr<QWidget> Build_List() {
  Model();
  auto form = std::make_unique<TForm_all_staff_cs>(nullptr, 0, false);
  form->Fill_Grid();
  return form;
}

std::unique_ptr<QWidget> Build_Editor() {
  Model();
  return std::make_unique<TForm_ypallilos_CS>(nullptr, 7);
}

std::unique_ptr<QWidget> Build_Access() {
  Model();
  auto form = std::make_unique<TForm_select_staff_access_CS>(nullptr, 7);
  form->Fill();
  return form;
}

std::unique_ptr<QWidget> Build_Lives() {
  Model();
  auto form = std::make_unique<TForm_select_staff_lives_CS>(nullptr, 7, 1);
  form->Fill();
  return form;
}

const zento::gallery::Scene_Registrar list_registrar{"ws_staff_list", "the staff list", Build_List};
const zento::gallery::Scene_Registrar editor_registrar{"ws_staff_editor", "a key holder in the staff editor",
                                                       Build_Editor};
const zento::gallery::Scene_Registrar access_registrar{"ws_staff_access", "the rooms a network key opens", Build_Access};
const zento::gallery::Scene_Registrar lives_registrar{"ws_staff_lives", "the room a member lives in", Build_Lives};

}  // namespace
