/*
 * Builds the data behind the room window's copy-to and twin pickers, and the requests for the
 * rooms chosen. Each picker takes a snapshot of the model's rooms, converts the open room the same
 * way and leaves the choice of candidates to the shared picker rules. The chosen AAs are then
 * packed into room-list requests, with one sub code per sending mode, for the caller to send.
 */
#include "workstation/roomwindow/form_copy_to_cs_logic.h"

#include <algorithm>
#include <mutex>

#include "workstation/ws_links.h"
#include "workstation/ws_model.h"
#include "workstation/ws_options.h"
#include "wsserver/wire/request_decoders.h"

namespace zento::ws {

namespace {

// The lock is held for the whole walk and the result holds converted entries, so callers can use
// it without the lock.
QList<TPicker_Room> Model_Rooms() {
  QList<TPicker_Room> rooms;
  std::lock_guard<std::recursive_mutex> lock(Rooms_List.Lock);
  for (const auto& room : Rooms_List.Items) rooms.append(Picker_Room_Of(*room));
  return rooms;
}

}  // namespace

TPicker_Room Picker_Room_Of(const TRoom& room) {
  TPicker_Room p;
  p.AA = room.AA;
  p.Number = room.ROOM_NAME;
  p.Title = Room_Number_Text(&room);
  p.Kind = room.XPORT_TYPE;
  // A missing twin becomes AA 0, as does a missing parent room below.
  p.Twin_AA = room.Twin != nullptr ? room.Twin->AA : 0;
  p.Is_Virtual = room.State(DS_IS_VIRTUAL);
  p.Is_Rented = room.Is_Rented();
  p.Pms_Enabled = room.State(DS_PMS_ENABLED);
  p.Need_Clean = room.State(DS_NEED_CLEAN);
  p.Family_Parent_AA = room.Parent_Room != nullptr ? room.Parent_Room->AA : 0;
  p.Family_Leader = room.Family_List != nullptr;
  // Derived from the two fields set above, so it must stay below them.
  p.Rented_Family_Leader = p.Family_Leader && p.Is_Rented;
  p.Parent_Rented = room.Parent_Room != nullptr && room.Parent_Room->Is_Rented();
  p.Staff_Key = room.State(DS_STAFF_OWNER);
  p.Free_Key_Slot = Free_Key_Slot(&room, false) > 0;
  // A slot counts only if its list exists and has an entry; null and empty lists both mean no
  // sharing.
  p.Shares_Keys = std::any_of(room.Slot_Shares.begin(), room.Slot_Shares.end(),
                              [](const TShare_List_Ref& list) { return list && !list->empty(); });
  p.Pms_Guests = room.pSharing ? static_cast<int>(room.pSharing->size()) : 0;
  return p;
}

QList<TCopy_To_Item> Copy_To_CS_Items(const TRoom& source, const TCopy_To_Values& values) {
  TCopy_To_Request request;
  request.Mode = values.Mode;
  request.Prot_Sync = Server_Options.PROT_SYNC;
  // Slot is 1-based and the array 0-based: slot 3 reads Slot_Shares[2]. The range test comes
  // first, so slot 0 leaves the share list empty instead of indexing outside the array.
  if (values.Mode == Choose_Extra_Rooms && values.Slot >= 1 && values.Slot <= Key_Slots)
    if (const TShare_List_Ref& list = source.Slot_Shares[static_cast<std::size_t>(values.Slot - 1)])
      for (const int32_t aa : *list) request.Share_List.append(aa);
  return Copy_To_Items(Model_Rooms(), Picker_Room_Of(source), request);
}

int32_t Copy_Facility_Word(const TCopy_To_Values& values) {
  int32_t word = 0;
  Set_Room_Flag(word, 21, values.Wheelchair);
  // One of flags 9..12 is set whatever comes in: capacity 3 gives flag 11, 0 is clamped to flag 9
  // and 6 to flag 12.
  Set_Room_Flag(word, 8 + std::clamp(values.Capacity, 1, 4), true);
  for (int flag = 1; flag <= 8; ++flag) Set_Room_Flag(word, flag, values.Facilities[static_cast<std::size_t>(flag - 1)]);
  return word;
}

std::vector<TReq_Bytes> Copy_To_Requests(const TRoom& source, const TCopy_To_Values& values,
                                         const std::vector<int32_t>& rooms) {
  uint8_t sub_code = 0;
  TRoom_List_Req request;
  switch (values.Mode) {
    case Copy_Facilities: sub_code = ROOMS_KEY_OPTIONS; request.Value = Copy_Facility_Word(values); break;
    case Copy_Floor: sub_code = ROOMS_FLOOR; request.Value = values.Floor; break;
    case Copy_PMS_Flag: sub_code = ROOMS_PMS_ENABLED; request.Value = values.Pms_Flag ? 1 : 0; break;
    case Copy_Temp_Offset: sub_code = ROOMS_TEMP_OFFSET; request.Real = values.Temp_Offset; break;
    case Choose_Extra_Rooms:
      sub_code = ROOM_SHARE_KEY;
      request.Room_AA = source.AA;
      request.Value = values.Slot;
      break;
    default: return {};  // mode 7 sends nothing
  }
  std::vector<TReq_Bytes> requests;
  // 50 rooms give requests of 22, 22 and 6; an empty choice gives none. Only Rooms changes between
  // them, so each request repeats the same value.
  for (std::size_t at = 0; at < rooms.size(); at += Copy_To_Batch_Rooms) {
    const std::size_t end = std::min(rooms.size(), at + Copy_To_Batch_Rooms);
    request.Rooms.assign(rooms.begin() + static_cast<std::ptrdiff_t>(at), rooms.begin() + static_cast<std::ptrdiff_t>(end));
    requests.push_back(Encode_Room_List(sub_code, request));
  }
  return requests;
}

QList<TPicker_Room> Twin_CS_Candidates(const TRoom& open, bool no_sharers) {
  return Twin_Candidates(Model_Rooms(), Picker_Room_Of(open), no_sharers, Server_Options.PROT_SYNC);
}

}  // namespace zento::ws
