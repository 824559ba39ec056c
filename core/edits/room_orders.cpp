/*
 * Carries out an operator's orders on a room or special device: acknowledging alarms, flipping out
 * of order, ending a service request, clearing the note, deleting the record and running a
 * workstation's numbered commands. Alarm orders change the live flags under the room's live lock
 * and log or announce after releasing it. A deletion takes the record off the lists first, then
 * deletes its database rows, and either puts it back or cleans up and frees it. The freeing waits
 * for both the clean-up and the end of the connection, whichever comes last. Apply_Room_Command
 * checks the right and routes each command to the main window's service or the device link.
 */
#include "core/edits/room_orders.h"

#include <QList>

#include <algorithm>
#include <memory>

#include "core/events/event_codes.h"
#include "core/events/gs_object.h"
#include "core/events/language.h"
#include "core/frames/room_commands.h"
#include "core/guests/pms_guests_clear.h"
#include "core/guests/staff_keys.h"
#include "core/keys/fac_flags.h"
#include "core/keys/key_shares.h"
#include "core/keys/ko_data.h"
#include "core/notices/alarm_sounds.h"
#include "core/outputs/auto_links.h"
#include "core/outputs/io_channel.h"
#include "core/outputs/io_names.h"
#include "core/outputs/io_rules.h"
#include "core/rooms/client_notice.h"
#include "core/rooms/family_rooms.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_change_mask.h"
#include "core/rooms/room_list.h"
#include "core/rooms/room_notices.h"
#include "core/rooms/room_state.h"
#include "core/rooms/room_texts.h"
#include "core/services/data_module.h"
#include "core/services/debug_log.h"
#include "core/services/device_link.h"
#include "core/services/main_window.h"
#include "core/services/pms_interfaces.h"
#include "core/settings.h"
#include "platform/message_ids.h"
#include "platform/messages.h"

namespace zento {

namespace {

// --- alarms

// The change masks of an acknowledged alarm: room grid / special-devices grid (whose
// bits are its own).
struct TAck_Masks {
  uint32_t Room;
  uint32_t Device;
};
constexpr TAck_Masks Balcony_Masks{CHANGED_BALKONI, CHANGED_BALKONI};
// A bath alarm acknowledged on a special device posts 64, on a guest room CHANGED_BATH_ALARM; the
// same bit can mean something else in the other grid.
constexpr TAck_Masks Bath_Masks{CHANGED_BATH_ALARM, 64};
constexpr TAck_Masks Radar_Masks{CHANGED_RADAR, 256};
constexpr TAck_Masks Fire_Masks{CHANGED_FIRE_ALARM, 512};

// Callers release the live lock before coming here. The repaint is posted, not sent, so it does
// not wait for the grid; an empty stop_sound or a missing data module just skips that step.
void Announce_Ack(TRoom* room, const TAck_Masks& masks, int sound, const TStop_Sound& stop_sound, uint8_t code,
                  const QString& data0 = QString(), const QString& data1 = QString()) {
  PostMessage(mainWindowHandle(), WM_ROOM_CHANGED, Room_Message_Param(room),
              static_cast<intptr_t>(room->XPORT_TYPE == XPORT_ROOM ? masks.Room : masks.Device));
  if (stop_sound) stop_sound(sound, true);
  if (TDataModuleService* data = Data_Module()) data->Save_Gegonos(room->AA, code, data0, data1, 0);
}

// An alarm that is only marked acknowledged.
bool Ack_Standing(TRoom* room, const TStop_Sound& stop_sound, bool TRoomLive::*alarm, bool TRoomLive::*acknowledged,
                  const TAck_Masks& masks, int sound, uint8_t code) {
  {
    // Test and mark happen under one lock, so of two acknowledgements only one succeeds and the
    // event is logged once. The member pointers let bath and fire share this body, and the inner
    // block frees the lock before the announcement.
    auto live = room->Lock_Live();
    // The alarm flag itself stays set; it is the acknowledged mark that turns a second call away.
    if (!((*live).*alarm) || (*live).*acknowledged) return false;
    (*live).*acknowledged = true;
  }
  Announce_Ack(room, masks, sound, stop_sound, code);
  return true;
}

// Unlike bath and fire, the balcony alarm is also switched off here and its count starts again
// from 0.
bool Ack_Balcony(TRoom* room, const TStop_Sound& stop_sound) {
  {
    auto live = room->Lock_Live();
    if (!live->BALCONY_ALARM || live->BALCONY_ALARM_CANCELLED) return false;
    live->BALCONY_ALARM = false;
    live->BALCONY_ALARM_CANCELLED = true;
    live->BALCONY_COUNT = 0;
  }
  // Called with the live lock already released, and only when the alarm was really acknowledged.
  Linked_Multi_IO_Input_Off(room, MULTI_BALCONY);
  Announce_Ack(room, Balcony_Masks, SOUND_BALCONY, stop_sound, EV_BALCONY_ALARM_ENDED,
               Data0_Lang_Table[LANG_FROM_COMPUTER], Data1_Lang_Table[LANG_FROM_COMPUTER]);
  return true;
}

// Serves two conditions with one acknowledged mark: the radar alarm and a door left open.
bool Ack_Radar(TRoom* room, const TStop_Sound& stop_sound) {
  bool door_left_open = false;
  {
    auto live = room->Lock_Live();
    // Copied under the lock because the event is chosen after its release. When both conditions
    // stand, the door's event is the one logged.
    door_left_open = live->DOOR_LEFT_OPEN;
    if ((!live->RADAR_ALARM && !door_left_open) || live->RADAR_ALARM_CANCELLED) return false;
    live->RADAR_ALARM_CANCELLED = true;
  }
  Announce_Ack(room, Radar_Masks, SOUND_RADAR, stop_sound,
               door_left_open ? EV_DOOR_LEFT_OPEN_ENDED : EV_RADAR_ALARM_ENDED);
  return true;
}

// --- room state

// The PMS's room status of a room out of order.
constexpr int Fias_Out_Of_Service = 2;

// --- deleting

// The language of an event's stored text (its table among the three).
int Delete_Log_Language(const TLang_Table_Ref& table) {
  // Compares the addresses of the tables, not their texts, to find which language the reference
  // currently points at; English when none matches.
  for (int language = LANG_ENGLISH; language <= LANG_GERMAN; ++language)
    if (&table.Table() == &Lang_Table_Of(language)) return language;
  return LANG_ENGLISH;
}

// 0 is English and 2 German; every other value, 1 included, gives Greek.
QString Delete_Text(int language, const char16_t* en, const char16_t* el, const char16_t* de) {
  switch (language) {
    case 0: return QString::fromUtf16(en);
    case 2: return QString::fromUtf16(de);
    default: return QString::fromUtf16(el);
  }
}

QString Delete_Address_Words(const TRoom& room) {
  return QStringLiteral(" MAC: ") + MAC_To_Str(room.MAC_Low(), room.MAC_High()) + QStringLiteral(" IP: ") +
         IP_To_Str(room.IP());
}

// The notice lives on this stack frame and its address is what travels, so this must remain a
// SendMessage, which returns after handling; a posted message would read a dead object. The last
// parameter is a record pointer for ROOM_PUSH_CHANGED and an AA for ROOM_PUSH_DELETED.
void Delete_Push_Room(uint8_t kind, intptr_t room_or_aa, int32_t mask) {
  const TClient_Notice notice{Who_Ref{}, kind, mask};
  SendMessage(mainWindowHandle(), WM_ROOM_TO_CLIENTS, reinterpret_cast<uintptr_t>(&notice), room_or_aa);
}

// The record back into the lists after a deletion that did not happen: the main list at
// its former index (unless a record of its AA is there again), the shown list when it
// passes the floor filter.
void Delete_Restore(TRoom* room, int index, bool shown, const TRoom_Delete_Calls& calls) {
  // The old index is capped at the present end of the list: index 12 with 10 records left becomes
  // 10. If Insert still refuses, the record is appended.
  if (!Rooms_List.Find_By_AA(room->AA, -1)) {
    if (!Rooms_List.Insert(std::min(index, Rooms_List.Count()), room)) Rooms_List.Add(room);
  }
  // Devices come with shown false and so stay out of the room grid's list.
  if (shown && Room_Passes_Floor_Filter(room, Main_Window().Floor_Filter())) {
    Grid_Rooms_List.Add(room);
    if (calls.Sort_Shown) calls.Sort_Shown();
  }
}

// The record's connection ends (a guest room counts offline) while its clean-up goes
// on; the record is freed once both are over, since a connection thread that is still
// finishing may be using it.
class TDelete_Record_End {
 public:
  // The state is shared because the connection's end may be reported after this object, a local of
  // the deleting function, is gone.
  explicit TDelete_Record_End(TRoom* room) : room_(room), state_(std::make_shared<TState>()) {}
  void End_Connection() {
    auto state = state_;
    TRoom* room = room_;
    // Captures copies, never `this`. The flags are plain bools without a lock, so this callback
    // and Cleanup_Done must run on the same thread.
    auto ended = [room, state] {
      state->thread_done = true;
      if (state->cleanup_done) delete room;
    };
    // Without a device link the end is reported on the spot; cleanup_done is still false then, so
    // the record lives until Cleanup_Done.
    if (TDeviceLinkService* link = Device_Link())
      link->End_Room_Connection(room, ended);
    else
      ended();
  }
  // Has to be the caller's last use of the record, which may be freed here. If the connection
  // ended during the clean-up, this call frees it; otherwise the callback does so later.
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

// Undoes what ties other records to this room, before the record can be freed. The order matters:
// keys and guests first, then connection, links and family, and the push to the clients just
// before Cleanup_Done.
void Delete_Room_Cleanup(TRoom* room) {
  TDataModuleService* data = Data_Module();
  const int32_t aa = room->AA;
  // The surviving twin takes over the key shares, and both pointers are cut so that it does not
  // keep pointing at a freed record.
  if (Is_Twin_Room(room) && room->TWIN) {
    Transfer_Key_Shares_To_Twin(room);
    room->TWIN->TWIN = nullptr;
    room->TWIN = nullptr;
  } else {
    Clear_Room_PMS_Guests(room, true);
    if (data) {
      data->Delete_Room_PMS_Custs(aa);
      // A twin known by AA but with no record attached has its guest rows deleted as well.
      if (Is_Twin_Room(room) && room->TWIN_AA > 0) data->Delete_Room_PMS_Custs(room->TWIN_AA);
    }
  }
  // Key slots count from 1, so the loop includes Key_Slot_Count itself.
  for (int n = 1; n <= Key_Slot_Count; ++n) Release_Shared_Key_And_Save(room, n);
  Update_KO_Data_Rooms(room);
  TDelete_Record_End record_end(room);
  record_end.End_Connection();
  Delete_Device_Links_To_Room(aa, true);
  Free_Room_Relations(room);
  // A let family room leaves its let members vacant; they are saved once the family is
  // gone.
  QList<TRoom*> vacated;
  // Gathered before Dissolve_Family, because afterwards the room's member list can no longer be
  // relied on to find them.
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
    if (data) data->Save_Room(member);
    Delete_Push_Room(ROOM_PUSH_CHANGED, reinterpret_cast<intptr_t>(member), static_cast<int32_t>(GRID1_DRAW_ALL));
  }
  if (room->XPORT_TYPE != XPORT_QUARLEN) {
    Staff_Forget_Room(aa);
    Replace_Staff_Lodging_Room(aa, 0);
  }
  Free_IO_Links(room);
  room->AUTO_COL_NAMES.reset();
  // Sends the AA, not the pointer, since the record may be gone right after the next step.
  Delete_Push_Room(ROOM_PUSH_DELETED, aa, 0);
  record_end.Cleanup_Done();
}

bool Database_Ready(TDataModuleService* data) { return data != nullptr && data->Database_Ready(); }

}  // namespace

// ===== alarms

bool Acknowledge_Alarm(TRoom* room, TAlarm_Ack alarm, const TStop_Sound& stop_sound) {
  if (room == nullptr) return false;
  switch (alarm) {
    case TAlarm_Ack::Balcony: return Ack_Balcony(room, stop_sound);
    case TAlarm_Ack::Radar: return Ack_Radar(room, stop_sound);
    case TAlarm_Ack::Bath:
      // In a guest room the event is the bath bell's; on any other kind of record it is a device
      // alarm's.
      return Ack_Standing(room, stop_sound, &TRoomLive::BATH_ALARM, &TRoomLive::BATH_ALARM_CANCELLED, Bath_Masks,
                          SOUND_BATH,
                          room->XPORT_TYPE == XPORT_ROOM ? EV_BATH_BELL_ALARM_ENDED : EV_DEVICE_ALARM_ENDED);
    case TAlarm_Ack::Fire:
      return Ack_Standing(room, stop_sound, &TRoomLive::FIRE_ALARM, &TRoomLive::FIRE_ALARM_CANCELLED, Fire_Masks,
                          SOUND_FIRE, EV_FIRE_ALARM_ENDED);
  }
  // Reached when the value is none of the four alarms, which a cast from a number can produce.
  return false;
}

// Logs the event but neither posts a repaint nor stops a sound, unlike Acknowledge_Alarm.
bool Acknowledge_Wheelchair_Alarm(TRoom* room) {
  if (room == nullptr || !Test_FAC_Flag(room->FAC1(), Wheelchair_Flag)) return false;
  {
    auto live = room->Lock_Live();
    if (!live->AMEA_ALARM || live->AMEA_ALARM_CANCELLED) return false;
    live->AMEA_ALARM_CANCELLED = true;
  }
  if (TDataModuleService* data = Data_Module())
    data->Save_Gegonos(room->AA, EV_WHEELCHAIR_ALARM_ENDED, QString(), QString(), 0);
  return true;
}

// ===== room state

TRoom_Order_Result Handle_Out_Of_Order(TRoom* room) {
  TRoom_Order_Result result;
  TDataModuleService* data = Data_Module();
  if (room == nullptr || data == nullptr) return result;
  // Set before the PMS part, so the order counts as done even when the PMS is not told.
  result.Done = true;
  result.Event_Line = data->Toggle_Out_Of_Order(room);
  if (room->XPORT_TYPE == XPORT_ROOM)
    PostMessage(mainWindowHandle(), WM_ROOM_CHANGED, Room_Message_Param(room), CHANGED_OUT_OF_ORDER);
  if (!Settings.PROT_SYNC || !Settings.FIAS_DIRTY || !Pms_Interfaces().Pms_Link_Ready()) return result;
  Debug_Line(QStringLiteral("μέσα στην Handle_Out_Of_Order: έλεγχος αν θα στείλουμε room status"), room->AA);
  // The snapshot is taken after the toggle and shows the new state: a room just put out of order
  // sends 2, one just put back sends its own CLEAN_ROOM_STATUS.
  if (room->Live_Snapshot().OUT_OF_ORDER) {
    Debug_Line(QStringLiteral("Στέλνω στο Fias Status = Out_of_Service"), room->AA);
    Pms_Interfaces().Send_RE_RS(room->ROOM_NAME, room->RLETTER, Fias_Out_Of_Service);
  } else {
    Debug_Line(QStringLiteral("Στέλνω στο Fias Room Status ότι έχει και το zento net"), room->AA);
    Pms_Interfaces().Send_RE_RS(room->ROOM_NAME, room->RLETTER, room->CLEAN_ROOM_STATUS);
  }
  return result;
}

TRoom_Order_Result Stop_Need_Service(TRoom* room) {
  TRoom_Order_Result result;
  if (room == nullptr) return result;
  // Kept from before the request is ended, because the announcement below depends on what it was.
  // Request 1 is logged and announced; request 2 is logged without the announcement.
  const uint8_t request = room->Live_Snapshot().NEED_SERVICE;
  if (request == 0) return result;
  result.Done = true;
  if (room->THREAD != nullptr)
    if (TDeviceLinkService* link = Device_Link()) link->Send_Stop_Need_Service(room);
  if (TDataModuleService* data = Data_Module()) result.Event_Line = data->Stop_Need_Service(room);
  // Announced at once: the grid shows the request gone before the next report.
  if (request == 1) SendMessage(mainWindowHandle(), WM_ROOM_CHANGED, Room_Message_Param(room), CHANGED_SERVICE);
  return result;
}

void Clear_Room_Note(TRoom* room) {
  if (room == nullptr) return;
  room->IN_MSG.clear();
  if (TDataModuleService* data = Data_Module()) data->Save_Room_In_Msg(room);
}

// ===== deleting

QString Room_Deleted_Event_Text(const TRoom& room, int language) {
  return Delete_Text(language, u"room num: ", u"δωμάτιο No: ", u"Zimmer Nr.: ") + room.TITLE +
         Delete_Address_Words(room);
}

QString Device_Deleted_Event_Text(const TRoom& device, int language) {
  // Out-of-range languages become 1, the same Greek fallback that Delete_Text uses.
  const int kind_language = language >= 0 && language <= 2 ? language : 1;
  return Room_Kind_Title(&device, kind_language) + Delete_Address_Words(device);
}

int Delete_Room(TRoom* room, const TRoom_Delete_Calls& calls) {
  if (!room) return 1;
  // The former index is kept so that a failed deletion can put the record back in its place.
  const int index = Rooms_List.Remove(room);
  Grid_Rooms_List.Remove(room);
  Main_Window().Remove_Wakeup(room);
  int result = 1;
  TDataModuleService* data = Data_Module();
  if (!Database_Ready(data)) {
    Delete_Restore(room, index, true, calls);
  } else {
    if (calls.Before_Rows) calls.Before_Rows(*room);
    const bool deleted = data->Delete_Room_Rows(room->AA);
    // Called before the result is looked at, so the wait box is closed before Failed can show an
    // error.
    if (calls.After_Rows) calls.After_Rows();
    if (!deleted) {
      if (calls.Failed) calls.Failed(TRoom_Delete_Calls::TFailure::Rows_Failed);
      Delete_Restore(room, index, true, calls);
    } else {
      // Logged before the clean-up, since the text reads the title, MAC and IP from a record that
      // the clean-up may free.
      data->Save_Gegonos(0, EV_ROOM_DELETED, Room_Deleted_Event_Text(*room, Delete_Log_Language(Data0_Lang_Table)),
                         Room_Deleted_Event_Text(*room, Delete_Log_Language(Data1_Lang_Table)), 0);
      Delete_Room_Cleanup(room);
      result = 0;
    }
  }
  // From here on the room pointer may be dangling, so nothing after the clean-up touches it.
  if (calls.Refresh_Rows) calls.Refresh_Rows();
  return result;
}

bool Delete_Special_Device(TRoom* device, const TRoom_Delete_Calls& calls) {
  if (!device) return false;
  const int index = Rooms_List.Remove(device);
  // Nothing has been changed yet at this point, so the answer needs no restoring.
  if (index < 0) {
    if (calls.Failed) calls.Failed(TRoom_Delete_Calls::TFailure::Not_Listed);
    return false;
  }
  const int device_index = Devices_List.Remove(device);
  TDataModuleService* data = Data_Module();
  // Without a ready database the device still leaves the lists, with no rows deleted and no event
  // logged, whereas Delete_Room puts a room back in that case.
  if (Database_Ready(data)) {
    if (!data->Delete_Device_Rows(device->AA)) {
      Delete_Restore(device, index, false, calls);
      // Clamped into the list's present range: a former index of 4 with 3 devices left inserts at
      // 3.
      if (!Devices_List.Insert(std::max(0, std::min(device_index, Devices_List.Count())), device))
        Devices_List.Add(device);
      if (calls.Failed) calls.Failed(TRoom_Delete_Calls::TFailure::Rows_Failed);
      return false;
    }
    data->Save_Gegonos(0, EV_DEVICE_DELETED,
                       Device_Deleted_Event_Text(*device, Delete_Log_Language(Data0_Lang_Table)),
                       Device_Deleted_Event_Text(*device, Delete_Log_Language(Data1_Lang_Table)), 0);
  }
  // The rows of the output names went with the device's rows.
  Forget_IO_Names(device->AA);
  // Copied out so that the steps below work by number, not through the record.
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
  Delete_Push_Room(ROOM_PUSH_DELETED, aa, 0);
  record_end.Cleanup_Done();
  if (calls.Refresh_Rows) calls.Refresh_Rows();
  return true;
}

// ===== a workstation's room command

TEdit_Result Apply_Room_Command(const TRoom_Command& command, const TEdit_Caller& caller) {
  // Checked before the room is looked up, so a missing right is refused even for an unknown AA.
  if (!caller.May(Room_Command_Right(command.Command)))
    return Refused_Edit(QStringLiteral("the operator may not send command ") + QString::number(command.Command));
  TEdit_Result result;
  // Must come before the lookup, because AA 0 stands for a group here, not a room. Parameter 3
  // with Parameter2 1 marks all shown rooms dirty.
  if (command.Room_AA == 0 && command.Command == CMD_DIRTY) {
    Main_Window().Send_Dirty_To_Rooms(command.Parameter2, command.Parameter);
    result.Outcome = TEdit_Outcome::Applied;
    return result;
  }
  TRoom* room = Get_Room_By_AA(command.Room_AA);
  if (room == nullptr) return result;
  // Assumed from here on; the branches that do nothing set it back to Unchanged. An
  // acknowledgement answers Applied whether or not the alarm was standing.
  result.Outcome = TEdit_Outcome::Applied;
  switch (command.Command) {
    case CMD_ACK_ALARM:
      switch (static_cast<TAlarm_Ack>(command.Parameter)) {
        case TAlarm_Ack::Balcony: Main_Window().Ack_Balcony_Alarm(room); return result;
        case TAlarm_Ack::Radar: Main_Window().Ack_Radar_Alarm(room); return result;
        case TAlarm_Ack::Bath: Main_Window().Ack_Bath_Alarm(room); return result;
        case TAlarm_Ack::Fire: Main_Window().Ack_Fire_Alarm(room); return result;
      }
      // Reached when the parameter is outside 1..4.
      result.Outcome = TEdit_Outcome::Unchanged;
      return result;
    case CMD_OUT_OF_ORDER: Main_Window().Handle_Out_Of_Order(room); return result;
    case CMD_STOP_NEED_SERVICE: Main_Window().Stop_Need_Service(room); return result;
    // The commands handled above work without a controller connection; the others go on to the
    // check below.
    default: break;
  }
  // The rest go to the room's controller.
  if (room->THREAD == nullptr) {
    result.Outcome = TEdit_Outcome::Unchanged;
    return result;
  }
  TDeviceLinkService* link = Device_Link();
  switch (command.Command) {
    case CMD_OPEN_DOOR:
      // The lock is a temporary that ends with this statement, so it is not held during the send.
      // With DIV_VAL 4 the counter starts at 5.
      room->Lock_Live()->OPEN_DOOR_WAIT = Settings.DIV_VAL + 1;
      if (link) link->Send_Command(room, CMD_OPEN_DOOR, 0);
      break;
    case CMD_DIRTY: Main_Window().Handle_Clean_With_OnHold(room, command.Parameter); break;
    case CMD_MAKE_MY_ROOM: Main_Window().Send_Make_My_Room_If_Set(room); break;
    default:
      if (link) link->Send_Command(room, command.Command, command.Parameter);
      break;
  }
  return result;
}

}  // namespace zento
