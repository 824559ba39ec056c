// The room window's pickers over a small hotel kept in memory: rooms 101..106, 110 and
// the family room 200 (yellow); 103 and 104 form a suite, 102 is rented. The floor copy
// (apply group) from 101 with two rooms ticked, the family picker of 200 with its one
// member ticked, and the suite twin picker of 105.
#include "core/keys/fac_flags.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_list.h"
#include "core/rooms/room_records.h"
#include "components/rx_check_list_box.h"
#include "roomwindows/form_copy_to.h"
#include "roomwindows/form_select_twin_room.h"

#include "components/gallery/gallery_scenes.h"

namespace zento {
namespace {

QList<TRoom*> scene_picker_rooms;

// Takes the rooms out of the global list before deleting them. Their TWIN and FAMILY_PARENT
// pointers lead only to rooms of this same hotel, so all of them go together.
void Free_Scene_Picker_Hotel() {
  for (TRoom* room : scene_picker_rooms) {
    Rooms_List.Remove(room);
    delete room;
  }
  scene_picker_rooms.clear();
}

// Finds a scene room by AA, not by number, and gives null when there is none. The hotel must be
// built first; AA 1..8 then exist.
TRoom* Scene_Picker_Room(int32_t aa) {
  for (TRoom* room : scene_picker_rooms)
    if (room->AA == aa) return room;
  return nullptr;
}

void Scene_Picker_Hotel() {
  if (!scene_picker_rooms.isEmpty()) return;
  const int32_t numbers[] = {101, 102, 103, 104, 105, 106, 110, 200};
  int32_t aa = 0;
  for (const int32_t number : numbers) {
    TRoom* room = New_Room_Rec();
    room->AA = ++aa;
    room->ROOM_NAME = number;
    room->TITLE = QString::number(number);
    // Integer division gives the floor: 101 and 110 are on floor 1, and 200 is on floor 2.
    room->OROFOS = static_cast<int16_t>(number / 100);
    Rooms_List.Add(room);
    scene_picker_rooms.append(room);
  }
  Scene_Picker_Room(2)->IS_RENTED = true;
  TRoom* a = Scene_Picker_Room(3);
  TRoom* b = Scene_Picker_Room(4);
  // A suite is linked from both sides, by AA and by pointer, and each room also carries the twin
  // flag. Setting one side alone would leave the pair inconsistent.
  a->TWIN_AA = b->AA;
  a->TWIN = b;
  b->TWIN_AA = a->AA;
  b->TWIN = a;
  Set_FAC_Flag(a->FAC1(), Twin_Room_Flag, true);
  Set_FAC_Flag(b->FAC1(), Twin_Room_Flag, true);
  TRoom* family = Scene_Picker_Room(8);
  family->IS_VIRTUAL = true;
  // Membership is stored in the member: room 106 points to family room 200.
  Scene_Picker_Room(6)->FAMILY_PARENT = family;
}

std::unique_ptr<QWidget> Build_Copy_Floor() {
  Scene_Picker_Hotel();
  TCopy_To_Values values;
  values.Mode = Copy_Floor;
  // Matches the OROFOS computed for rooms 101 to 110, the floor of the source room 101.
  values.Floor = 1;
  auto form = std::make_unique<TForm_Copy_To>(values, Scene_Picker_Room(1));
  QObject::connect(form.get(), &QObject::destroyed, [] { Free_Scene_Picker_Hotel(); });
  // SetChecked takes positions in the box, counted from 0, not AA values or room numbers.
  form->Select_Rooms_Box->SetChecked(0, true);
  form->Select_Rooms_Box->SetChecked(3, true);
  return form;
}

std::unique_ptr<QWidget> Build_Family_Picker() {
  Scene_Picker_Hotel();
  TCopy_To_Values values;
  values.Mode = Choose_Family_Rooms;
  // The last list names the members already chosen, by AA: 6, which is room 106. The list before
  // it is left empty.
  auto form = std::make_unique<TForm_Copy_To>(values, Scene_Picker_Room(8), QList<int32_t>{},
                                              QList<int32_t>{Scene_Picker_Room(6)->AA});
  QObject::connect(form.get(), &QObject::destroyed, [] { Free_Scene_Picker_Hotel(); });
  return form;
}

std::unique_ptr<QWidget> Build_Twin_Picker() {
  Scene_Picker_Hotel();
  // Edits room 105 with PMS guests disallowed. The null current twin makes the form ask for its
  // start row with AA 0.
  auto form = std::make_unique<TForm_select_twin_room>(Scene_Picker_Room(5), false, nullptr);
  QObject::connect(form.get(), &QObject::destroyed, [] { Free_Scene_Picker_Hotel(); });
  return form;
}

// Each entry hands over the builder itself, so the hotel is not created until the scene is opened.
const gallery::Scene_Registrar copy_floor_registrar{"room_copy_floor", "the floor of 101 to the ticked rooms",
                                                    Build_Copy_Floor};
const gallery::Scene_Registrar family_picker_registrar{"room_family_picker", "the members of family room 200",
                                                       Build_Family_Picker};
const gallery::Scene_Registrar twin_picker_registrar{"room_twin_picker", "the suite twin picker of 105",
                                                     Build_Twin_Picker};

}  // namespace
}  // namespace zento
