// A room's settings uploaded in parts: the parts are gathered per connection and the
// complete upload is applied to the room as the station's own room window would: the
// tenant and his events, vacating, key flags, outputs, the wake-up call, the suite twin,
// the other interfaces' notices, the family, then saved and announced.

#include <QString>

#include <cmath>
#include <memory>

#include "core/events/event_codes.h"
#include "core/events/gegonos.h"
#include "core/frames/packeto.h"
#include "core/guests/pms_guests.h"
#include "core/guests/pms_guests_clear.h"
#include "core/guests/staff_keys.h"
#include "core/keys/fac_flags.h"
#include "core/keys/key_slots.h"
#include "core/notices/wake_up.h"
#include "core/outputs/io_channel.h"
#include "core/rooms/family_rooms.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_change_mask.h"
#include "core/rooms/room_list.h"
#include "core/rooms/room_notices.h"
#include "core/rooms/room_records.h"
#include "core/rooms/room_state.h"
#include "core/rooms/room_texts.h"
#include "core/rooms/twin_rooms.h"
#include "core/language.h"
#include "core/link_settings.h"
#include "core/services/main_window.h"
#include "core/services/pms_interfaces.h"
#include "core/settings.h"
#include "database/data_module.h"
#include "devicelink/connection/client_thread.h"
#include "platform/cp1253.h"
#include "platform/date_time.h"
#include "platform/message_ids.h"
#include "platform/messages.h"
#include "wsserver/upload_images.h"
#include "wsserver/workstation_server.h"
#include "wsserver/ws_requests.h"

namespace zento {
namespace ws_room_upload_detail {

// Bits of an output's flags word (IO_PREPAY_ACTIVE) that the pre-run timers use.
constexpr int16_t Pre_Run_Started = 0x10;
constexpr int16_t Pre_Run_Variant_Off = 0x20;

constexpr uint32_t Room_Saved_Changes = 0x10001;

double Round2(double value) { return std::round(value * 100.0) / 100.0; }

// The kind of a room output block: the first set kind flag, in block order.
uint8_t Kind_Of_Block(const TRoom_Output_Block& block) {
  for (int i = 0; i < 6; ++i)
    if (block.Kind_Flags[i]) return i == 5 && block.Magnetic_Variant != 0 ? 7 : static_cast<uint8_t>(i + 1);
  return block.Multi_Kind ? IO_KIND_MULTI : IO_KIND_UNUSED;
}

void Apply_Output_Block(TRoom* room, int n, const TRoom_Output_Block& block) {
  TIO_Channel& io = room->IO[n - 1];
  const bool was_started = (io.IO_PREPAY_ACTIVE & Pre_Run_Started) != 0;
  io.IO_KIND = Kind_Of_Block(block);
  if (io.IO_KIND == IO_KIND_MULTI) io.IO_MULTI_FLAG = block.Multi_Flag;
  io.IO_KEY_KIND = Key_Kind_Of_Bits(block.Key_A, block.Key_B);
  io.IO_OPEN_AT = block.Open_At;
  io.IO_CLOSE_AT = block.Close_At;
  io.IO_OPEN_MINUTES = block.Open_Minutes;
  io.IO_THERMO_LIMIT = block.Thermo_Limit;
  io.IO_THERMO_KIND = block.Thermo_Kind_Inverted != 0 ? 0 : 1;
  io.IO_KEY_DELAY = block.Key_Delay;
  io.IO_TIMER_EFFECTIVE = block.Timer_Effective;
  io.IO_THERMO_EFFECTIVE = block.Thermo_Effective;
  io.IO_STOP_BY_DOOR = block.Stop_By_Door;
  io.IO_STOP_BY_BALKON = block.Stop_By_Balcony;
  io.IO_PRE_WAIT = block.Pre_Wait_Minutes * 60;
  io.IO_PRE_EXEC = block.Pre_Exec_Minutes * 60;
  io.IO_PRE_OPEN_AT = block.Pre_Open_At;
  io.IO_PRE_CLOSE_AT = block.Pre_Close_At;
  io.IO_THERMO_ONLY_RENTED = block.Thermo_Only_Rented;
  io.IO_THERMO_OLD_STYLE = block.Thermo_Old_Style;
  io.IO_THERMO_LIMIT1 = block.Thermo_Limit1;
  io.IO_THERMO_LIMIT2 = block.Thermo_Limit2;
  io.IO_THERMO_FOLLOWME_IO9 = block.Follow_Me_IO9;
  int16_t flags = block.Flags_Word;
  if (block.Start_Timers) {
    if (block.Pre_Run_Variant) flags &= static_cast<int16_t>(~Pre_Run_Variant_Off);
    else flags |= Pre_Run_Variant_Off;
    if (was_started) {
      flags |= Pre_Run_Started;
    } else {
      io.PRE_EXEC_MS = io.IO_PRE_EXEC * 1000;
      auto live = room->Lock_Live();
      live->IO_RUN[n - 1].PRE_WAIT_MS = io.IO_PRE_WAIT * 1000;
      live->IO_RUN[n - 1].PRE_WAIT_TICK = Get_Tick_Count();
      flags |= Pre_Run_Started;
    }
  } else {
    flags &= static_cast<int16_t>(~Pre_Run_Started);
  }
  io.IO_PREPAY_ACTIVE = flags;
}

void Apply_Key_Flags(TRoom* room, const TRoom_Image& image) {
  int32_t& fac = room->FAC1();
  if (image.Wheelchair && !Test_FAC_Flag(fac, Wheelchair_Flag)) {
    auto live = room->Lock_Live();
    Clear_AMEA_Input(live->LAST_Z[3]);
    live->AMEA_ALARM = false;
    live->AMEA_ALARM_CANCELLED = false;
  }
  Set_FAC_Flag(fac, Wheelchair_Flag, image.Wheelchair);
  const int key_type_flag = image.Key_Type >= 2 && image.Key_Type <= 4 ? 8 + image.Key_Type : First_Key_Type_Flag;
  Set_FAC_Flag(fac, key_type_flag, true);  // one field: the other key types are cleared
  for (int flag = 1; flag <= 8; ++flag) Set_FAC_Flag(fac, flag, image.Key_Flags[flag - 1]);
}

// The check-out of a room whose tenant the upload cleared.
void Vacate(TRoom* room, TWorkstation_Server& pushes) {
  if (Room_Has_PMS_Guests(room, 1)) {
    pushes.Send_PMS_Room_Erase_To_Client(room->AA, PMS_ROOM_ERASED_BY_STATION, Who_Ref{});
    Clear_Room_PMS_Guest_Keys(room);
    Clear_Room_PMS_Guests(room, true);
    if (dm1 != nullptr) {
      dm1->Delete_Room_PMS_Custs(room->AA);
      if (room->TWIN_AA != 0 && room->TWIN != nullptr && room->TWIN->AA == room->TWIN_AA)
        dm1->Delete_Room_PMS_Custs(room->TWIN_AA);
    }
  }
  if (Settings.ADEL_KEY == 1) Erase_Room_Keys(room, false, true);
  room->ATOMA = 0;
  if (Settings.AFT_VACANT && !room->IS_VIRTUAL && !room->NEED_CLEAN && room->THREAD != nullptr)
    room->THREAD->SEND_DIRTY(1, 2, 0);
  room->HMERA_RENTED = 0;
  room->HMERA_TO_FREE = 0;
  if (room->WAKE_UP != nullptr) Main_Window().Remove_Wakeup(room);
}

void Apply_Wake_Up(TRoom* room, const TRoom_Image& image) {
  if (!image.Wake_Up) {
    if (room->WAKE_UP != nullptr) Main_Window().Remove_Wakeup(room);
    return;
  }
  if (room->WAKE_UP == nullptr) {
    room->WAKE_UP = New_Wake_Up_Rec();
    room->WAKE_UP->ROOM = room;
    Wake_Up_List.append(room->WAKE_UP);
  }
  TWake_Up_Rec* wake = room->WAKE_UP;
  wake->DAILY = image.Wake_Daily;
  wake->HMERA_ORA = (image.Wake_Daily ? Date() : std::floor(image.Wake_Date)) + (image.Wake_Time - std::floor(image.Wake_Time));
  wake->MSG = Cp1253_Decode(image.Wake_Message).left(25);
  Sort_Wake_Up_List();
  PostMessage(mainWindowHandle(), WM_WAKEUP_REFRESH, 2, 0);
}

// A twin that leaves the room.
void Unlink_Twin(TRoom* room, TRoom* old_twin) {
  if (Settings.DO_FC && Settings.PROT_SYNC && old_twin->PMS_ENABLED && Room_Has_PMS_Guests(old_twin, 1))
    Pms_Interfaces().FC_Send_Check_Out_Room(old_twin);
  old_twin->TWIN = nullptr;
  old_twin->TWIN_AA = 0;
  old_twin->PMS_GUESTS.reset();
  Set_FAC_Flag(old_twin->FAC1(), Twin_Room_Flag, false);
  Clear_Twin_Room(old_twin);
  if (dm1 != nullptr) {
    dm1->Move_PMS_Guests_To_Room(old_twin->AA, room->AA);
    dm1->Save_Room(old_twin);
  }
  Post_Room_Changed(old_twin, CHANGED_NAMES);
}

void Apply_Twin(TRoom* room, TRoom* wanted, TWorkstation_Server& pushes) {
  TRoom* old_twin = room->TWIN;
  if (wanted == old_twin) {
    if (wanted == nullptr) return;
    if (Copy_Twin_Room(room, wanted, false) && dm1 != nullptr) dm1->Save_Room(wanted);
    Post_Room_Changed(wanted, CHANGED_NAMES);
    return;
  }
  if (old_twin != nullptr) Unlink_Twin(room, old_twin);
  if (wanted == nullptr) {
    if (Settings.DO_FC && old_twin != nullptr) {
      if (Settings.PROT_SYNC && room->PMS_ENABLED) Pms_Interfaces().FC_Send_Check_Out_Room(old_twin);
      else Pms_Interfaces().FC_Send_Check_Out_Cust(old_twin, 0, true);
    }
    room->TWIN = nullptr;
    room->TWIN_AA = 0;
    return;
  }
  if (wanted->IS_RENTED && Data_Module() != nullptr) {
    const bool had_guests = Room_Has_PMS_Guests(wanted, 1);
    Data_Module()->room_adeiasma(wanted, false, true, true, true);
    if (had_guests) {
      Clear_Room_PMS_Guests(wanted, true);
      pushes.Send_PMS_Room_Erase_To_Client(wanted->AA, PMS_ROOM_ERASED_BY_STATION, Who_Ref{});
    }
  }
  room->TWIN = wanted;
  room->TWIN_AA = wanted->AA;
  wanted->TWIN = room;
  wanted->TWIN_AA = room->AA;
  if (room->PMS_GUESTS) wanted->PMS_GUESTS = room->PMS_GUESTS;
  else room->PMS_GUESTS = wanted->PMS_GUESTS;
  Set_FAC_Flag(wanted->FAC1(), Twin_Room_Flag, true);
  Copy_Twin_Room(room, wanted, true);
  if (dm1 != nullptr) dm1->Save_Room(wanted);
  Post_Room_Changed(wanted, CHANGED_NAMES);
  if (Settings.DO_FC && Settings.PROT_SYNC && wanted->PMS_ENABLED && Room_Has_PMS_Guests(wanted, 1))
    Pms_Interfaces().FC_Send_Check_In_Room(wanted);
}

}  // namespace ws_room_upload_detail

QString TWs_Requests::Old_Number_Text(const TRoom& room, int language) {
  static const TLang_Triple prefix{"old number: ", "παλιό νούμερο: ", "alte Nummer: "};
  return Text_Of_Language(prefix, language) + Room_Number_Str(room.ROOM_NAME, room.RLETTER);
}

void TWs_Requests::Room_Upload_Part(Ttcp_dm_Client& client, const TReq_Bytes& rec) {
  const TUpload_Step step = Add_Room_Part(client.Room_Upload, rec);
  if (step == TUpload_Step::Incomplete) {
    client.Log(QStringLiteral("room settings dropped: a part of the upload is missing"));
    return;
  }
  if (step != TUpload_Step::Complete) return;
  const TRoom_Image image = Decode_Room_Image(client.Room_Upload.Image);
  client.Room_Upload.Clear();
  const TRoom* room = Get_Room_By_AA(image.Room_AA);
  if (room == nullptr) return;
  if (!Ttcp_dm::Session_Allows(client, Edit_Right_Of_Kind(room->XPORT_TYPE))) {
    Deny(client, rec, QStringLiteral("the operator may not change the settings of ") + room->TITLE);
    return;
  }
  Apply_Room_Settings(client, image);
}

void TWs_Requests::Apply_Room_Settings(Ttcp_dm_Client& client, const TRoom_Image& image) {
  using namespace ws_room_upload_detail;
  // 1. the room, what it was, the wanted twin
  TRoom* room = Get_Room_By_AA(image.Room_AA);
  if (room == nullptr) return;
  const bool was_virtual_parent = room->IS_VIRTUAL && Is_Family_Parent(room);
  const bool was_virtual = room->IS_VIRTUAL;
  Tdm1::Notify_Room_Window(room);
  TRoom* wanted_twin = image.Twin_AA > 0 ? Get_Room_By_AA(image.Twin_AA) : nullptr;
  if (wanted_twin == room) wanted_twin = nullptr;

  // 2. the high-temperature alarm
  bool alarm_changed = false;
  if (Settings.ZESTO_SHOW != image.ZESTO_SHOW) {
    Settings.ZESTO_SHOW = image.ZESTO_SHOW;
    if (dm1 != nullptr) dm1->Set_Int_Var(QStringLiteral("ZESTO_SHOW"), image.ZESTO_SHOW ? 1 : 0);
    alarm_changed = true;
  }
  if (Round2(Settings.ZESTO_ORIO) != Round2(image.ZESTO_ORIO)) {
    Settings.ZESTO_ORIO = image.ZESTO_ORIO;
    if (dm1 != nullptr) dm1->Set_Float_Var(QStringLiteral("ZESTO_ORIO"), image.ZESTO_ORIO);
    alarm_changed = true;
  }
  if (alarm_changed) Publish_Link_Settings();
  if (alarm_changed && Settings.TEMP_SHOW) PostMessage(mainWindowHandle(), WM_REPAINT_ALARMS, 0, 0);

  // 3. events
  const bool staff_owner = Room_Has_Staff_Key(room);
  const QString new_name = Cp1253_Decode(image.CUSTOMER_NAME);
  const QString trimmed = new_name.trimmed();
  const bool name_now_empty = QString(new_name).remove(QLatin1Char(' ')).isEmpty();
  auto events = std::make_unique<TGegonos_List>();
  if (!staff_owner) {
    if (!room->CUSTOMER_NAME.isEmpty() && name_now_empty)
      events->append(New_Gegonos(room->AA, EV_VACANT, room->CUSTOMER_NAME, QString(), room->CUSTOMER_NAME, 0));
    else if (room->CUSTOMER_NAME.isEmpty() && !trimmed.isEmpty())
      events->append(New_Gegonos(room->AA, EV_LET, trimmed, QString(), trimmed, 0));
  }
  room->PMS_ENABLED = image.PMS_ENABLED;
  room->IS_VIRTUAL = image.IS_VIRTUAL;
  if (room->ROOM_NAME != image.ROOM_NAME || static_cast<uint8_t>(room->RLETTER) != image.RLETTER)
    events->append(New_Gegonos(room->AA, EV_ROOM_RENAMED,
                               Old_Number_Text(*room, Data_Text_Language(Settings.DATA0_LANG)), QString(),
                               Old_Number_Text(*room, Data_Text_Language(Settings.DATA1_LANG)), 0));
  TGegonos_List* list = events.release();
  if (dm1 != nullptr) dm1->Save_Gegonos_List(list);
  else Free_Gegonos_List(list);

  // 4. a guest change
  const bool pms_owned = Settings.PROT_SYNC && room->PMS_ENABLED;
  const bool guest_changed = !pms_owned && !staff_owner && room->IS_RENTED && !trimmed.isEmpty() &&
                             (trimmed != room->CUSTOMER_NAME || room->HMERA_TO_FREE != image.HMERA_TO_FREE ||
                              room->HMERA_RENTED != image.HMERA_RENTED);

  // 5. number, tenant, floor, dates
  room->ROOM_NAME = image.ROOM_NAME;
  room->RLETTER = static_cast<char>(image.RLETTER);
  room->TITLE = Get_Room_Number_Str(room);
  if (!staff_owner) room->CUSTOMER_NAME = trimmed.left(30);
  room->OROFOS = image.OROFOS;
  room->HMERA_RENTED = image.HMERA_RENTED;
  room->HMERA_TO_FREE = image.HMERA_TO_FREE;
  room->DEPARTURE_NEAR = false;
  room->DEPARTURE_PASSED = false;

  // 6. check-in or check-out
  bool tenant_cleared = false;
  bool tenant_set = false;
  bool checked_out = false;
  if (!staff_owner) {
    if (room->IS_RENTED && trimmed.isEmpty()) {
      tenant_cleared = !pms_owned;
      checked_out = true;
      Vacate(room, pushes_);
    } else if (!room->IS_RENTED && !trimmed.isEmpty()) {
      tenant_set = !pms_owned;
    }
    room->IS_RENTED = !trimmed.isEmpty();
  }

  // 7. key flags
  Apply_Key_Flags(room, image);
  if (!image.Key_Flags[Twin_Room_Flag - 1]) wanted_twin = nullptr;

  // 8. temperature offset and message
  room->TEMP_OFS = Round2(image.TEMP_OFS);
  room->IN_MSG = checked_out ? QString() : Cp1253_Decode(image.Message);

  // 9. outputs
  {
    std::lock_guard<std::recursive_mutex> outputs(Outputs_Lock());
    for (int n = 1; n <= Upload_Outputs; ++n) Apply_Output_Block(room, n, image.Outputs[n - 1]);
  }

  // 10. the wake-up call
  if (!checked_out) Apply_Wake_Up(room, image);

  // 11. the suite twin
  Apply_Twin(room, wanted_twin, pushes_);

  // 12. the other interfaces
  if (Settings.DO_FC && !pms_owned) {
    if (tenant_set) Pms_Interfaces().FC_Send_Check_In_Cust(room, nullptr, client.Computer_Name());
    else if (tenant_cleared) Pms_Interfaces().FC_Send_Check_Out_Cust(room, 0, false);
    else if (guest_changed) Pms_Interfaces().FC_Send_Guest_Move(room, room, nullptr);
  }

  // 13. the family
  Set_Family_Rooms(room, Rooms_Of_Pair(image.Family_Members[0], image.Family_Members[1]));

  // 14. a virtual room that is no longer a family parent
  if (was_virtual_parent && room->IS_VIRTUAL && !Is_Family_Parent(room)) Main_Window().Set_Virtual_Room_Clean(room);

  // 15. saved
  if (dm1 != nullptr) {
    dm1->Save_Room(room);
    dm1->Save_Room_IOs(room, 0);
  }

  // 16. announced
  if (room->IS_VIRTUAL == was_virtual) {
    Post_Room_Changed(room, Room_Saved_Changes);
  } else {
    if (room->IS_VIRTUAL) room->NEED_CLEAN = false;
    Post_Room_Changed(room, GRID1_DRAW_ALL);
  }
}

}  // namespace zento
