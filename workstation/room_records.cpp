/*
 * Turns one room record into changes of the model and an account of what changed. Rooms_List owns
 * the rooms through unique_ptr, while Devices_List and Grid_Rooms_List hold plain pointers to the
 * same objects, so a room leaves those lists before it is destroyed. For a changed room the twin
 * step, the comparisons and the family step run while the old fields are still in place, and the
 * image is taken over last.
 */
#include "workstation/room_records.h"

#include <algorithm>
#include <mutex>

#include "workstation/ws_links.h"
#include "workstation/ws_model.h"

namespace zento::ws {

namespace {

// Rebuilds the fields derived from the image, so it has to follow each Take_Image; otherwise the
// number text, status and unpacked outputs go on describing the earlier image.
void Refresh_Image_State(TRoom& room) {
  room.Number_Text = Room_Number_Text(&room);
  Decode_Room_Status(room);
  Unpack_IO_Bits(room.IO_On_Mask, room.IO_On);
  Unpack_IO_Images(room.IO_Image, room.IO_Image_Mask);
}

void Remove_From(TThread_List<TRoom*>& list, const TRoom* room) {
  std::scoped_lock lock(list.Lock);
  list.Items.erase(std::remove(list.Items.begin(), list.Items.end(), room), list.Items.end());
}

TRoom* Add_New_Room(const TSrv_Room& rec, bool join_family) {
  auto made = New_Room();
  TRoom* room = made.get();
  room->Take_Image(rec);
  Refresh_Image_State(*room);
  {
    std::scoped_lock lock(Rooms_List.Lock);
    Rooms_List.Items.push_back(std::move(made));
  }
  if (join_family) {
    const int32_t parent_aa = rec.Family_Parent_AA;
    if (parent_aa != 0) Join_Family(*room, parent_aa);
    else Leave_Family(*room);
  }
  // Above 0 the room goes to the devices, at 0 to the grid, and with a negative XPORT_TYPE it
  // stays in Rooms_List alone.
  if (room->XPORT_TYPE > 0) {
    std::scoped_lock lock(Devices_List.Lock);
    Devices_List.Items.push_back(room);
  } else if (room->XPORT_TYPE == 0) {
    {
      std::scoped_lock lock(Grid_Rooms_List.Lock);
      Grid_Rooms_List.Items.push_back(room);
    }
    if (Session_Ready) Sort_Grid_Rooms();
  }
  return room;
}

void Note_Twin(TRoom_Record_Effect& effect, const TRoom* room) {
  if (!room) return;
  effect.Twin_Changed = true;
  if (std::find(effect.Twin_Rooms.begin(), effect.Twin_Rooms.end(), room->AA) == effect.Twin_Rooms.end())
    effect.Twin_Rooms.push_back(room->AA);
}

// The twin link of a changed room, by its twin flag before and after.
void Update_Twin(TRoom& room, const TSrv_Room& image, TRoom_Record_Effect& effect) {
  // The room must still hold its old FAC and TWIN_AA here, so this runs before Take_Image
  // overwrites them.
  const bool had_flag = Room_Flag(room.FAC[0], Twin_Flag);
  const bool has_flag = Room_Flag(image.FAC[0], Twin_Flag);
  auto link_new = [&] {
    TRoom* twin = Get_Room_By_AA(image.TWIN_AA);
    if (!twin || twin == &room) return;
    Link_Twin(room, *twin);
    Note_Twin(effect, twin);
  };
  if (has_flag && had_flag && room.TWIN_AA != image.TWIN_AA) {
    // Both ends are noted before the unlink, because the old twin is reached through room.Twin.
    // With TWIN_AA going from 12 to 15, Twin_Rooms gets this room, the linked room 12, and then 15
    // if that room exists.
    Note_Twin(effect, &room);
    Note_Twin(effect, room.Twin);
    Unlink_Twin(room);
    link_new();
  } else if (has_flag && !had_flag && image.TWIN_AA > 0) {
    Note_Twin(effect, &room);
    Free_Room_Sharers(room);
    link_new();
  } else if (!has_flag && room.Twin) {
    Note_Twin(effect, &room);
    Note_Twin(effect, room.Twin);
    Unlink_Twin(room);
  }
}

void Delete_Room(const TSrv_Room& rec, TRoom_Record_Effect& effect) {
  TRoom* room = Get_Room_By_AA(rec.AA);
  if (!room) return;
  effect.Deleted = true;
  if (rec.Family_Parent_AA == 0) Leave_Family(*room);
  // The plain pointer goes first, so no list is left pointing at a destroyed room.
  Remove_From(room->XPORT_TYPE > 0 ? Devices_List : Grid_Rooms_List, room);
  std::scoped_lock lock(Rooms_List.Lock);
  if (TRoom* twin = room->Twin) {
    Free_Room_Sharers(*twin);
    twin->Twin = nullptr;
    twin->TWIN_AA = 0;
    room->Twin = nullptr;
  }
  auto& items = Rooms_List.Items;
  auto at = std::find_if(items.begin(), items.end(), [&](const auto& r) { return r.get() == room; });
  // Ownership moves out before the erase, which keeps the object alive until Dispose_Room gets it.
  std::unique_ptr<TRoom> gone = std::move(*at);
  items.erase(at);
  Dispose_Room(gone);
}

}  // namespace

TRoom_Record_Effect Apply_Room_Record(const TSrv_Room& rec) {
  TRoom_Record_Effect effect;
  effect.AA = rec.AA;
  switch (rec.Sub_Code) {
    case ROOM_REC_NEW:
      effect.Room = Add_New_Room(rec, false);
      effect.Added = true;
      break;
    case ROOM_REC_CHANGED: {
      TRoom* room = Get_Room_By_AA(rec.AA);
      if (!room) {
        effect.Room = Add_New_Room(rec, true);
        effect.Added = true;
        break;
      }
      effect.Room = room;
      Update_Twin(*room, rec, effect);
      Unpack_IO_Bits(rec.IO_On_Mask, room->IO_On);
      Unpack_IO_Images(room->IO_Image, rec.IO_Image_Mask);
      // These comparisons need the old fields; after Take_Image they would find no difference.
      effect.Main_Changed = Room_Changed_Main(*room, rec);
      effect.Detail_Changed = Room_Changed_Detail(*room, rec);
      effect.IO_Changed = IO_On_Changed(*room, rec);
      effect.Online_Changed = room->Link != rec.Link;
      if (rec.Family_Parent_AA != 0 && rec.Family_Parent_AA != room->Family_Parent_AA) {
        Join_Family(*room, rec.Family_Parent_AA);
        effect.Family_Changed = true;
      } else if (rec.Family_Parent_AA == 0 && room->Parent_Room) {
        Leave_Family(*room);
        effect.Family_Changed = true;
      }
      // The twin pointer stays; TWIN_AA and the rest come from the image.
      room->Take_Image(rec);
      Refresh_Image_State(*room);
      room->Departure_Passed = false;
      room->Departure_Soon = false;
      break;
    }
    case ROOM_REC_DELETED:
      Delete_Room(rec, effect);
      break;
    default:
      break;
  }
  return effect;
}

}  // namespace zento::ws
