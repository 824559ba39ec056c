/*
 * Turns live room records into plain picker facts and copies one chosen setting to one target room
 * at a time. The picker side reads records into value structs, so the picker rules work without
 * pointers to live rooms. The copy side builds a caller from this computer's name, picks the edit
 * by mode and returns that edit's result. An unknown room, the source itself or an unknown mode
 * gives an empty result and changes nothing.
 */
#include "roomwindows/form_copy_to_logic.h"

#include "core/edits/room_list_edits.h"
#include "core/keys/fac_flags.h"
#include "core/guests/staff_keys.h"
#include "core/rooms/family_rooms.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_list.h"
#include "core/rooms/room_state.h"
#include "core/guests/pms_guests.h"
#include "core/routines/program_folders.h"

namespace zento {

TPicker_Room Picker_Room_Of(const TRoom& room) {
  TPicker_Room facts;
  facts.AA = room.AA;
  facts.Number = room.ROOM_NAME;
  facts.Title = room.TITLE;
  facts.Kind = room.XPORT_TYPE;
  if (const TRoom* twin = Twin_Of(&room)) facts.Twin_AA = twin->AA;
  facts.Is_Virtual = room.IS_VIRTUAL;
  facts.Is_Rented = room.IS_RENTED;
  facts.Pms_Enabled = room.PMS_ENABLED;
  facts.Need_Clean = room.NEED_CLEAN;
  // An AA of 0 stands for no family parent.
  facts.Family_Parent_AA = room.FAMILY_PARENT ? room.FAMILY_PARENT->AA : 0;
  facts.Family_Leader = Is_Family_Parent(&room);
  facts.Rented_Family_Leader = Is_Rented_Family_Parent(&room);
  facts.Parent_Rented = room.FAMILY_PARENT && Is_Rented_Family_Parent(room.FAMILY_PARENT);
  facts.Staff_Key = Room_Has_Staff_Key(&room);
  facts.Free_Key_Slot = First_Free_Key_Slot(&room, false) != 0;
  for (const TKeySlot& slot : room.Key_Slots)
    if (slot.SHARE_LIST && !slot.SHARE_LIST->isEmpty()) facts.Shares_Keys = true;
  facts.Pms_Guests = room.PMS_GUESTS ? static_cast<int>(room.PMS_GUESTS->Guests.size()) : 0;
  return facts;
}

QList<TPicker_Room> Picker_Rooms() {
  QList<TPicker_Room> rooms;
  for (TRoom* room : Rooms_List.RawList()) rooms.append(Picker_Room_Of(*room));
  return rooms;
}

QList<int32_t> Slot_Share_List(const TRoom& room, int slot) {
  // The range test comes first, so Slot() is not reached with a number outside the valid slots.
  if (!Valid_Slot(slot) || !room.Slot(slot).SHARE_LIST) return {};
  return *room.Slot(slot).SHARE_LIST;
}

int32_t Copy_To_Facility_Word(const TCopy_To_Values& values) {
  int32_t word = 0;
  Set_FAC_Flag(word, Wheelchair_Flag, values.Amea_Access);
  // Category 1 sets the first key-type flag and category 4 the one three places above it; with
  // another value no category flag is set in the word.
  if (values.Category >= 1 && values.Category <= 4) Set_FAC_Flag(word, First_Key_Type_Flag + values.Category - 1, true);
  for (int flag = 1; flag <= 8; ++flag) Set_FAC_Flag(word, flag, values.Facilities[static_cast<std::size_t>(flag - 1)]);
  return word;
}

TEdit_Caller Room_Window_Caller() {
  TEdit_Caller caller;
  caller.Computer_Name = Computer_Name;
  return caller;
}

TEdit_Result Copy_To_Room(const TCopy_To_Values& values, const TRoom* source, int32_t aa) {
  TRoom* room = Get_Room_By_AA(aa);
  if (!room || room == source) return {};
  const TEdit_Caller caller = Room_Window_Caller();
  switch (values.Mode) {
    case Copy_Facilities:
      // The last argument uses the same 1..4 test as the word, so the edit is told whether the
      // word carries a category.
      return Set_Rooms_Key_Options(Copy_To_Facility_Word(values), {aa}, caller,
                                   values.Category >= 1 && values.Category <= 4);
    case Copy_Floor:
      return Set_Rooms_Floor(values.Floor, {aa}, caller);
    case Copy_PMS_Flag: {
      std::vector<int32_t> aas{aa};
      // The twin goes into the same edit call, unless it is the room the value comes from.
      if (const TRoom* twin = Twin_Of(room); twin && twin != source) aas.push_back(twin->AA);
      return Set_Rooms_PMS_Enabled(values.Pms_Flag, aas, caller);
    }
    case Copy_Temp_Offset:
      return Set_Rooms_Temp_Offset(values.Temp_Offset, {aa}, caller, true);
    default:
      return {};
  }
}

void Rooms_From_AA_List(const QList<int32_t>* aas, std::unique_ptr<QList<TRoom*>>& target) {
  if (!aas || aas->isEmpty()) {
    target.reset();
    return;
  }
  // An existing list object is reused, so a pointer to it stays valid; an AA given twice is
  // appended twice.
  if (target) target->clear();
  else target = std::make_unique<QList<TRoom*>>();
  for (const int32_t aa : *aas)
    if (TRoom* room = Get_Room_By_AA(aa)) target->append(room);
}

}  // namespace zento
