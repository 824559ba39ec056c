#include "mainwindow/room_delete.h"

#include <QList>

#include <algorithm>
#include <memory>

#include "core/events/event_codes.h"
#include "core/events/language.h"
#include "core/guests/pms_guests_clear.h"
#include "core/guests/staff_keys.h"
#include "core/keys/key_shares.h"
#include "core/keys/ko_data.h"
#include "core/outputs/auto_links.h"
#include "core/outputs/io_names.h"
#include "core/rooms/family_rooms.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_change_mask.h"
#include "core/rooms/room_list.h"
#include "core/rooms/room_state.h"
#include "core/services/device_link.h"
#include "core/services/main_window.h"
#include "database/data_module.h"
#include "database/services/message_box.h"
#include "mainwindow/room_commands_logic.h"
#include "mainwindow/room_rows_logic.h"
#include "platform/message_ids.h"
#include "platform/messages.h"
#include "core/rooms/client_notice.h"

namespace zento {

namespace {

// The language of an event's stored text (its table among the three).
int Delete_Log_Language(const TLang_Table_Ref& table) {
  for (int language = LANG_ENGLISH; language <= LANG_GERMAN; ++language)
    if (&table.Table() == &Lang_Table_Of(language)) return language;
  return LANG_ENGLISH;
}

void Delete_Push_Room(uint8_t kind, intptr_t room_or_aa, int32_t mask) {
  const TClient_Notice notice{Who_Ref{}, kind, mask};
  SendMessage(mainWindowHandle(), WM_ROOM_TO_CLIENTS, reinterpret_cast<uintptr_t>(&notice), room_or_aa);
}

// The record back into the lists after a deletion that did not happen: the main list at
// its former index (unless a record of its AA is there again), the shown list when it
// passes the floor filter.
void Delete_Restore(TRoom* room, TRoomList& main_list, int index, TRoomList* shown) {
  if (!main_list.Find_By_AA(room->AA, -1)) {
    if (!main_list.Insert(std::min(index, main_list.Count()), room)) main_list.Add(room);
  }
  if (shown && Room_Passes_Floor_Filter(room, Floor_Filter)) {
    shown->Add(room);
    Sort_Grid_Rooms(Room_Sort);
  }
}

// The record's connection ends (a guest room counts offline) while its clean-up goes
// on; the record is freed once both are over, since a connection thread that is still
// finishing may be using it.
class TDelete_Record_End {
 public:
  explicit TDelete_Record_End(TRoom* room) : room_(room), state_(std::make_shared<TState>()) {}
  void End_Connection() {
    auto state = state_;
    TRoom* room = room_;
    auto ended = [room, state] {
      state->thread_done = true;
      if (state->cleanup_done) delete room;
    };
    if (TDeviceLinkService* link = Device_Link())
      link->End_Room_Connection(room, ended);
    else
      ended();
  }
  void Cleanup_Done() {
    state_->cleanup_done = true;
    if (state_->thread_done) delete room_;
  }

 private:
  struct TState {
    bool thread_done = false;
    bool cleanup_done = false;
  };
  TRoom* room_;
  std::shared_ptr<TState> state_;
};

void Delete_Room_Cleanup(TRoom* room) {
  const int32_t aa = room->AA;
  if (Is_Twin_Room(room) && room->TWIN) {
    Transfer_Key_Shares_To_Twin(room);
    room->TWIN->TWIN = nullptr;
    room->TWIN = nullptr;
  } else {
    Clear_Room_PMS_Guests(room, true);
    if (dm1) {
      dm1->Delete_Room_PMS_Custs(aa);
      if (Is_Twin_Room(room) && room->TWIN_AA > 0) dm1->Delete_Room_PMS_Custs(room->TWIN_AA);
    }
  }
  for (int n = 1; n <= Key_Slot_Count; ++n) Release_Shared_Key_And_Save(room, n);
  Update_KO_Data_Rooms(room);
  TDelete_Record_End record_end(room);
  record_end.End_Connection();
  Delete_Device_Links_To_Room(aa, true);
  Free_Room_Relations(room);
  // A let family room leaves its let members vacant; they are saved once the family is
  // gone.
  QList<TRoom*> vacated;
  if (room->IS_RENTED && room->FAMILY_MEMBERS) {
    for (TRoom* member : *room->FAMILY_MEMBERS) {
      if (!member || !member->IS_RENTED) continue;
      member->IS_RENTED = false;
      member->CUSTOMER_NAME.clear();
      vacated << member;
    }
  }
  Dissolve_Family(room);
  Leave_Family(room);
  for (TRoom* member : vacated) {
    if (dm1) dm1->Save_Room(member);
    Delete_Push_Room(ROOM_REC_CHANGED, reinterpret_cast<intptr_t>(member), static_cast<int32_t>(GRID1_DRAW_ALL));
  }
  if (room->XPORT_TYPE != XPORT_QUARLEN) {
    Staff_Forget_Room(aa);
    Replace_Staff_Lodging_Room(aa, 0);
  }
  Free_IO_Links(room);
  room->AUTO_COL_NAMES.reset();
  Delete_Push_Room(ROOM_REC_DELETED, aa, 0);
  record_end.Cleanup_Done();
}

}  // namespace

int Delete_Room(TRoom* room, int language, const std::function<void()>& refresh_rows) {
  if (!room) return 1;
  const int index = Rooms_List.Remove(room);
  Grid_Rooms_List.Remove(room);
  Main_Window().Remove_Wakeup(room);
  int result = 1;
  if (!DB_INIT || !dm1) {
    Delete_Restore(room, Rooms_List, index, &Grid_Rooms_List);
  } else {
    Message_Box().Show_Wait(Room_Delete_Wait_Text(*room), Room_Delete_Wait_Caption());
    Message_Box().Show_Wait(QStringLiteral("Please wait ..."), Room_Delete_Wait_Caption());
    const bool deleted = dm1->Delete_Room_Rows(room->AA);
    Message_Box().Close_Wait();
    if (!deleted) {
      Message_Box().Show_Message(Room_Delete_Error_Text(language), Error_Caption(language), Msg_Icon_Error);
      Delete_Restore(room, Rooms_List, index, &Grid_Rooms_List);
    } else {
      dm1->Save_Gegonos(0, EV_ROOM_DELETED, Room_Deleted_Event_Text(*room, Delete_Log_Language(Data0_Lang_Table)),
                        Room_Deleted_Event_Text(*room, Delete_Log_Language(Data1_Lang_Table)), 0);
      Delete_Room_Cleanup(room);
      result = 0;
    }
  }
  if (refresh_rows) refresh_rows();
  return result;
}

bool Delete_Special_Device(TRoom* device, int language, const std::function<void()>& refresh_rows) {
  if (!device) return false;
  const int index = Rooms_List.Remove(device);
  if (index < 0) {
    Message_Box().Show_Message(Device_Not_Found_Text(language), QString(), Msg_Icon_Info);
    return false;
  }
  const int device_index = Devices_List.Remove(device);
  if (DB_INIT && dm1) {
    if (!dm1->Delete_Device_Rows(device->AA)) {
      Delete_Restore(device, Rooms_List, index, nullptr);
      if (!Devices_List.Insert(std::max(0, std::min(device_index, Devices_List.Count())), device)) Devices_List.Add(device);
      Message_Box().Show_Message(Device_Not_Found_Text(language), Error_Caption(language), Msg_Icon_Error);
      return false;
    }
    dm1->Save_Gegonos(0, EV_DEVICE_DELETED, Device_Deleted_Event_Text(*device, Delete_Log_Language(Data0_Lang_Table)),
                      Device_Deleted_Event_Text(*device, Delete_Log_Language(Data1_Lang_Table)), 0);
  }
  // The rows of the output names went with the device's rows.
  Forget_IO_Names(device->AA);
  const int32_t aa = device->AA;
  TDelete_Record_End record_end(device);
  record_end.End_Connection();
  if (device->XPORT_TYPE == XPORT_AUTOMATION) {
    Delete_Room_Relations_To_Device(aa, true);
    Free_Room_Relations(device);
    Free_IO_Links(device);
  }
  if (device->XPORT_TYPE != XPORT_QUARLEN) Staff_Forget_Room(aa);
  device->AUTO_COL_NAMES.reset();
  Delete_Push_Room(ROOM_REC_DELETED, aa, 0);
  record_end.Cleanup_Done();
  if (refresh_rows) refresh_rows();
  return true;
}

}  // namespace zento
