/*
 * Creates virtual rooms one by one and words the outcome. A room stays outside the lists until its
 * first save has given it a number, so a failure there leaves no half-made entry behind. Until
 * then the row index fills the low half of the MAC: row 2 is saved with 2, then with 102 if that
 * is its number.
 */
#include "admin/windows/virtual_rooms.h"

#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_list.h"
#include "core/rooms/room_records.h"
#include "core/rooms/room_state.h"

namespace zento {

namespace {
constexpr uint32_t Virtual_Mac_High = 0x1000;
}

TVirtual_Rooms_Result Create_Virtual_Rooms(int count, const std::function<int32_t(TRoom*)>& save, int floor_filter) {
  TVirtual_Rooms_Result result;
  for (int i = 1; i <= count; ++i) {
    TRoom* room = New_Room_Rec();
    room->Set_MAC(static_cast<uint32_t>(i), Virtual_Mac_High);
    room->Lock_Live()->OUT_OF_ORDER = true;
    room->IS_VIRTUAL = true;
    const int32_t aa = save ? save(room) : -1;
    if (aa == -1) {
      // In no list yet, so it is still this function's to delete.
      delete room;
      result.Failed_At = i;
      return result;
    }
    room->AA = aa;
    room->Set_MAC(static_cast<uint32_t>(aa), Virtual_Mac_High);
    save(room);
    int index = 0;
    // The search also sets index to the place for the insertion.
    if (!Rooms_List.Find_Index_By_AA(aa, index)) Rooms_List.Insert(index, room);
    if (Room_Passes_Floor_Filter(room, floor_filter)) Grid_Rooms_List.Add(room);
    ++result.Created;
  }
  return result;
}

QString Virtual_Rooms_Message(int count, const TVirtual_Rooms_Result& result) {
  // A failure outranks the count: the rooms made before it are not mentioned.
  if (result.Failed_At > 0) return QStringLiteral("Error while creating room #%1").arg(result.Failed_At);
  if (count <= 0) return {};
  return QStringLiteral("Created %1 new Virtual rooms.\n(They need room name)").arg(count);
}

}  // namespace zento
