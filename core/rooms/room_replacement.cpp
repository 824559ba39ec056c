#include "core/rooms/room_replacement.h"

#include "core/events/event_codes.h"
#include "core/outputs/auto_links.h"
#include "core/rooms/global_lists.h"
#include "core/outputs/io_channel.h"
#include "core/keys/key_shares.h"
#include "core/keys/key_slots.h"
#include "core/events/language.h"
#include "core/rooms/room.h"
#include "core/rooms/room_list.h"
#include "core/rooms/room_state.h"
#include "core/rooms/room_texts.h"
#include "core/services/data_module.h"
#include "core/services/device_link.h"
#include "core/services/main_window.h"
#include "core/notices/wake_up.h"

namespace zento {

namespace {

constexpr int Lang_Old_Word = 31;
constexpr int Lang_New_Word = 32;

// The language number of one of the language tables.
int Language_Of(const TLang_Table& table) {
  if (&table == &Lang_Table_EL) return LANG_GREEK;
  if (&table == &Lang_Table_DE) return LANG_GERMAN;
  return LANG_ENGLISH;
}

// "old MAC: ... new MAC: ... IP: ..." in one log language, after the old device's
// kind title for a device.
QString Replacement_Text(const TRoom* old_room, const TRoom* new_room, const TLang_Table& table) {
  QString text = table[Lang_Old_Word] + QStringLiteral(" MAC: ") +
                 MAC_To_Str(old_room->MAC_Low(), old_room->MAC_High()) + u' ' +
                 table[Lang_New_Word] + QStringLiteral(" MAC: ") +
                 MAC_To_Str(new_room->MAC_Low(), new_room->MAC_High()) + QStringLiteral(" IP: ") +
                 IP_To_Str(new_room->IP());
  if (old_room->XPORT_TYPE != XPORT_ROOM)
    text = Room_Kind_Title(old_room, Language_Of(table)) + u' ' + text;
  return text;
}

void Take_Identity(const TRoom* old_room, TRoom* new_room) {
  new_room->XPORT_TYPE = old_room->XPORT_TYPE;
  new_room->IS_VIRTUAL = old_room->IS_VIRTUAL;
  new_room->AA = old_room->AA;
  new_room->SAVED_ID = new_room->XPORT_TYPE == XPORT_QUARLEN;
  new_room->HAS_PACKAGES = false;
  if (new_room->ROOM_NAME == 0) {
    new_room->ROOM_NAME = old_room->ROOM_NAME;
    new_room->RLETTER = old_room->RLETTER;
  }
  new_room->TITLE = QString::number(new_room->ROOM_NAME) +
                    (new_room->RLETTER ? QString(QChar(new_room->RLETTER)) : QString());
  new_room->CONNECT_ALLOWED = true;
}

void Take_Keys(TRoom* old_room, TRoom* new_room) {
  for (int n = 1; n <= Key_Slot_Count; ++n) {
    Release_Shared_Key(new_room, n, false);
    TKeySlot& from = old_room->Slot(n);
    TKeySlot& to = new_room->Slot(n);
    to.FAC = from.FAC;
    to.KEY = from.KEY;
    to.SHARE_LIST = std::move(from.SHARE_LIST);
    from.SHARE_LIST.reset();
    to.OWNER = from.OWNER;
    from.OWNER = true;
    to.LOCAL = from.LOCAL;
    Copy_Key_Slot_Data(old_room, n, new_room, n);
    to.STAFF_OWNER = from.STAFF_OWNER;
  }
}

void Take_State(TRoom* old_room, TRoom* new_room) {
  new_room->CUSTOMER_NAME = old_room->CUSTOMER_NAME;
  new_room->ATOMA = old_room->ATOMA;
  new_room->IS_RENTED = old_room->IS_RENTED;
  new_room->HMERA_TO_FREE = old_room->HMERA_TO_FREE;
  new_room->HMERA_RENTED = old_room->HMERA_RENTED;
  new_room->DEPARTURE_PASSED = old_room->DEPARTURE_PASSED;
  new_room->DEPARTURE_NEAR = old_room->DEPARTURE_NEAR;
  new_room->NEED_CLEAN = old_room->NEED_CLEAN;
  new_room->LAST_CLEANED = old_room->LAST_CLEANED;
  new_room->LAST_SERVICE = old_room->LAST_SERVICE;
  new_room->DIRTY_BY = old_room->DIRTY_BY;
  new_room->DIRTY_FLAG = old_room->DIRTY_FLAG;
  new_room->SET_FLAGS = old_room->SET_FLAGS;
  new_room->TEMP_OFS = old_room->TEMP_OFS;
  new_room->IN_MSG = old_room->IN_MSG;
  new_room->NET_USERNAME = old_room->NET_USERNAME;
  new_room->NET_PASSWORD = old_room->NET_PASSWORD;
  new_room->CLEAN_ROOM_STATUS = old_room->CLEAN_ROOM_STATUS;
  new_room->PMS_ENABLED = old_room->PMS_ENABLED;
  // Presence, alarms, relays, watches, counters, the last report and the output run
  // states; one live lock at a time.
  const TRoomLive live = old_room->Live_Snapshot();
  *new_room->Lock_Live() = live;

  std::lock_guard<std::recursive_mutex> outputs(Outputs_Lock());
  new_room->IO = old_room->IO;
  if (new_room->XPORT_TYPE != XPORT_AUTOMATION) {
    for (TIO_Channel& channel : new_room->IO) channel.IO_ASTERISK_FLAG = false;
  }
  new_room->AUTO_COL_NAMES = std::move(old_room->AUTO_COL_NAMES);
}

void Take_Wake_Up(TRoom* old_room, TRoom* new_room) {
  if (new_room->XPORT_TYPE == XPORT_ROOM) {
    new_room->WAKE_UP = old_room->WAKE_UP;
    new_room->WAKE_STATE = old_room->WAKE_STATE;
    if (new_room->WAKE_UP) new_room->WAKE_UP->ROOM = new_room;
    old_room->WAKE_UP = nullptr;
    return;
  }
  if (old_room->WAKE_UP) Main_Window().Remove_Wakeup(old_room);
  new_room->WAKE_UP = nullptr;
}

// The controllers' output lists name the new record, which takes the old one's own
// relations with them; only then may the old record's links go, or the new record
// would be left out of the outputs the old one was linked to.
void Take_Automation_Links(TRoom* old_room, TRoom* new_room) {
  Replace_Linked_Room(old_room, new_room);
  {
    std::lock_guard<std::recursive_mutex> outputs(Outputs_Lock());
    new_room->AUTO_REL = std::move(old_room->AUTO_REL);
  }
  if (new_room->XPORT_TYPE == XPORT_AUTOMATION) {
    Replace_Relation_Room(old_room, new_room);
    std::lock_guard<std::recursive_mutex> outputs(Outputs_Lock());
    new_room->IO_LINKS = std::move(old_room->IO_LINKS);
  } else {
    Free_IO_Links(old_room);
  }
}

void Take_Twin_And_Family(TRoom* old_room, TRoom* new_room) {
  new_room->TWIN_AA = old_room->TWIN_AA;
  if (new_room->TWIN_AA >= 1) {
    new_room->TWIN = old_room->TWIN;
    if (new_room->TWIN) new_room->TWIN->TWIN = new_room;
  } else {
    new_room->TWIN = nullptr;
  }
  old_room->TWIN = nullptr;
  new_room->PMS_GUESTS = std::move(old_room->PMS_GUESTS);
  old_room->PMS_GUESTS.reset();

  new_room->FAMILY_PARENT = old_room->FAMILY_PARENT;
  old_room->FAMILY_PARENT = nullptr;
  if (TRoom* parent = new_room->FAMILY_PARENT; parent && parent->FAMILY_MEMBERS) {
    for (TRoom*& member : *parent->FAMILY_MEMBERS) {
      if (member == old_room) member = new_room;
    }
  }
  new_room->FAMILY_MEMBERS = std::move(old_room->FAMILY_MEMBERS);
  // The members would otherwise point at the freed record.
  if (new_room->FAMILY_MEMBERS) {
    for (TRoom* member : *new_room->FAMILY_MEMBERS) {
      if (member && member->FAMILY_PARENT == old_room) member->FAMILY_PARENT = new_room;
    }
  }
}

void Replace_In_Lists(TRoom* old_room, TRoom* new_room) {
  const bool device = old_room->XPORT_TYPE != XPORT_ROOM;
  Rooms_List.Remove(old_room);
  if (device)
    Devices_List.Remove(old_room);
  else
    Grid_Rooms_List.Remove(old_room);
  if (Rooms_List.IndexOf(new_room) < 0) {
    int index = 0;
    Rooms_List.Find_Index_By_AA(new_room->AA, index);
    Rooms_List.Insert(index, new_room);
  }
  if (TDataModuleService* dm = Data_Module()) dm->Save_Room(new_room);
}

}  // namespace

void Copy_Room_Data_To(TRoom* old_room, TRoom* new_room) {
  if (!old_room || !new_room || old_room == new_room) return;
  Take_Identity(old_room, new_room);
  Take_Keys(old_room, new_room);
  Take_State(old_room, new_room);
  Take_Wake_Up(old_room, new_room);
  Take_Automation_Links(old_room, new_room);
  Take_Twin_And_Family(old_room, new_room);
  new_room->THREAD = nullptr;
  Replace_In_Lists(old_room, new_room);

  const bool device = new_room->XPORT_TYPE != XPORT_ROOM;
  if (TDataModuleService* dm = Data_Module()) {
    dm->Save_Gegonos(new_room->AA, device ? EV_DEVICE_REPLACED : EV_ROOM_REPLACED,
                     Replacement_Text(old_room, new_room, Data0_Lang_Table.Table()),
                     Replacement_Text(old_room, new_room, Data1_Lang_Table.Table()), 0);
  }
  // The old connection ends last, once nothing here reads the old record again: its
  // thread may still be inside a handler that took the record, so the record is freed only
  // once the thread has let go of it (at once when it had no thread). The link counts a
  // connected room offline.
  if (TDeviceLinkService* link = Device_Link())
    link->End_Room_Connection(old_room, [old_room] { delete old_room; });
  else
    delete old_room;

  if (device) {
    Devices_List.Add(new_room);
  } else {
    if (Room_Passes_Floor_Filter(new_room, Main_Window().Floor_Filter()))
      Grid_Rooms_List.Add(new_room);
  }
  New_Devices_List.Remove(new_room);
}

}  // namespace zento
