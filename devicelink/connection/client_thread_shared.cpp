// What the handlers of a connection thread share: debug log lines, events (events-list
// line and NEW_LOG row), the room column saves through the SQL thread, the room status
// for the PMS, the moves of waiting customers, the "In rooms" list and "airc.log".
//
// Each of these may be called on the connection thread or, inside a handler's own
// Synchronize, on the main thread: what needs the main thread goes through Synchronize,
// which runs at once there.

#include <QFile>

#include "core/events/event_codes.h"
#include "core/events/event_names.h"
#include "core/rooms/global_lists.h"
#include "core/events/gs_object.h"
#include "core/keys/key_content.h"
#include "core/keys/key_template.h"
#include "core/rooms/room_list.h"
#include "core/services/device_link.h"
#include "core/routines/text_routines.h"
#include "core/services/arrival_list.h"
#include "core/services/main_window_flags.h"
#include "core/services/pms_interfaces.h"
#include "database/data_module.h"
#include "database/db_thread.h"
#include "devicelink/connection/client_thread_impl.h"
#include "devicelink/services/in_rooms_window.h"
#include "devicelink/services/window_handles.h"
#include "devicelink/status/ifc_door_result.h"
#include "platform/cp1253.h"
#include "platform/date_time.h"
#include "platform/format_settings.h"
#include "platform/message_ids.h"

namespace zento {

// --- small helpers of the thread's files

int Key_Position_To_Slot(int position) {
  for (int n = 1; n <= Key_Slot_Count; ++n)
    if (Slot_Position_Codes[n - 1] == position) return n;
  return 0;
}

int Wait_Kind_Slot(uint8_t wait_kind) {
  if (wait_kind == WAIT_KEY) return 1;
  if (wait_kind >= 5 && wait_kind <= 10) return wait_kind - 3;
  return 0;
}

bool Is_Key_Answer_Kind(uint8_t wait_kind) {
  return wait_kind == WAIT_KEY || (wait_kind >= WAIT_KEY_PUSH && wait_kind <= WAIT_KEY_JOB_LAST);
}

QString Key_Id_Text(const QByteArray& content) {
  if (content.isEmpty()) return QStringLiteral("(none)");
  if (content == Empty_Key_Content) return QStringLiteral("(empty key)");
  return QStringLiteral("key id %1").arg(Key_Id_Of_Content(content));
}

QString Masked_Frame_Text(const QByteArray& frame) {
  if (frame.size() < Pos_D1 + Key_Content_Size) return Bytes_Hex_Text(frame);
  return Bytes_Hex_Text(frame.left(Pos_D1)) + QStringLiteral("[") +
         Key_Id_Text(frame.mid(Pos_D1, Key_Content_Size)) + QStringLiteral("] ") +
         Bytes_Hex_Text(frame.mid(Pos_D1 + Key_Content_Size));
}

bool Sql_Thread_Ready() { return dm1 != nullptr && DB_Thread.load() != nullptr; }

// --- log lines and events

void TClientThread::Log(const QString& text) {
  // Debug text is kept only while the debug panel is shown.
  const TMainWindowFlagsService& flags = Main_Window_Flags();
  if (text.isEmpty() || !FOn_Log || flags.Program_Closing() || !flags.Debug_Panel_Shown()) return;
  TRoom* room = Room();
  const int32_t source = room ? room->AA : -1;
  Synchronize([&] { FOn_Log(text, source, 0); });
}

void TClientThread::Save_Gegonos(int32_t room_aa, uint8_t code, int32_t staff_id, const QString& data0,
                                 const QString& data1) {
  if (Main_Window_Flags().Program_Closing()) return;
  TRoom* room = Room();
  if (FOn_Event) {
    Synchronize([&] {
      const TRoom* shown = Room() == room ? room : nullptr;
      FOn_Event(TGS_Object(shown, QString(), Short_Event_Names[code], Event_Image_Of(code), code));
    });
  }
  if (Sql_Thread_Ready()) dm1->Save_Gegonos(room_aa, code, data0, data1, staff_id);
}

void TClientThread::Save_List_To_Log(TGegonos_List*& list) {
  if (!list) return;
  try {
    TRoom* room = Room();
    if (!Main_Window_Flags().Program_Closing() && FOn_Event && !list->isEmpty()) {
      Synchronize([&] {
        for (const Tgegonos_type* event : *list) {
          if (!event) continue;
          // The events of a report are the room's; another AA is looked up.
          const TRoom* shown = Room() != room ? nullptr
                               : event->ROOM_AA == room->AA ? room
                                                            : Get_Room_By_AA(event->ROOM_AA);
          FOn_Event(TGS_Object(shown, event->EXTRA_TEXT, Short_Event_Names[event->CODE], Event_Image_Of(event->CODE),
                               event->CODE));
        }
      });
    }
    if (Sql_Thread_Ready())
      for (const Tgegonos_type* event : *list)
        if (event) dm1->Save_Gegonos(event->ROOM_AA, event->CODE, event->DATA0, event->DATA1, event->STAFF_ID);
  } catch (const std::exception& error) {
    Log(QStringLiteral("exception in ClientThread.Save_List_To_Log: ") + QString::fromLocal8Bit(error.what()));
  }
  Free_Gegonos_List(list);
}

// --- room column saves: the record changes in any case, its row (of a saved record, AA
// above 0) through the SQL thread when it runs

bool TClientThread::Set_Clean_Room_Status(uint8_t value) {
  TRoom* room = Room();
  if (!room) return false;
  bool changed = false;
  Synchronize([&] {
    if (Room() != room || room->CLEAN_ROOM_STATUS == value) return;
    room->CLEAN_ROOM_STATUS = value;
    changed = true;
    if (Sql_Thread_Ready()) dm1->Save_Clean_Room_Status(room->AA, value);
  });
  return changed;
}

void TClientThread::Save_Minibar_Alarm() {
  TRoom* room = Room();
  if (!room) return;
  bool alarm = false;
  {
    auto live = room->Lock_Live();
    alarm = live->MINIBAR_ALARM;
    if (!alarm) live->MINIBAR_ALARM_RAISED = false;
  }
  if (Sql_Thread_Ready()) dm1->Save_Minibar_Alarm(room->AA, alarm);
}

void TClientThread::Save_Need_Service() {
  TRoom* room = Room();
  if (!room || !Sql_Thread_Ready()) return;
  dm1->Save_Need_Service(room->AA, room->Lock_Live()->NEED_SERVICE);
}

void TClientThread::Save_Key_Local(int slot) {
  TRoom* room = Room();
  if (room && Sql_Thread_Ready()) dm1->Save_Key_Programmed_At_Door(room->AA, slot);
}

void TClientThread::Set_Saved_Id(bool value) {
  TRoom* room = Room();
  if (!room) return;
  Synchronize([&] {
    if (Room() != room) return;
    // Packages wait for the identity: the idle push looks at them again.
    if (value) room->HAS_PACKAGES.Raise_Hint();
    if (room->SAVED_ID == value) return;
    room->SAVED_ID = value;
    if (Sql_Thread_Ready()) dm1->Save_Saved_Id(room->AA, value);
  });
}

// --- the PMS, waiting customers, the "In rooms" window

void TClientThread::Send_Fias_Room_Status(int value) {
  TPmsInterfacesService& pms = Pms_Interfaces();
  TRoom* room = Room();
  if (!room || Main_Window_Flags().Program_Closing() || !pms.Pms_Link_Ready()) return;
  Synchronize([&] {
    if (Room() == room) pms.Send_RE_RS(room->ROOM_NAME, room->RLETTER, value);
  });
}

void TClientThread::Move_OnHold_Customers() {
  TRoom* room = Room();
  Synchronize([&] {
    if (!room || Room() != room) {
      Log(Font_Color_Tag(QStringLiteral("clRed")) +
          QStringLiteral("<b>Move_OnHold_Customers (from thread) but FRoom_Pointer=nil"));
      return;
    }
    Log(Font_Color_Tag(QStringLiteral("clRed")) + QStringLiteral("<b>Move_OnHold_Customers (from thread)</b>: [Room=") +
        room->TITLE + QStringLiteral("]"));
    Arrival_List().Move_OnHold_Customers(room, room->DIRTY_BY == DIRTY_BY_OPERATOR ? 2 : 1);
  });
}

void TClientThread::Add_To_In_Rooms() {
  TRoom* room = Room();
  if (!room) return;
  Synchronize([&] {
    const WindowHandle window = Window_Handles().In_Rooms_Window();
    if (Room() != room || window == No_Window) return;
    const int answer = In_Rooms_Form().In_Rooms_Add(room);
    SendMessage(window, WM_IN_ROOMS_CHANGED, static_cast<uintptr_t>(answer), reinterpret_cast<intptr_t>(room));
  });
}

void TClientThread::Remove_From_In_Rooms() {
  TRoom* room = Room();
  if (!room) return;
  Synchronize([&] {
    const WindowHandle window = Window_Handles().In_Rooms_Window();
    if (Room() != room || window == No_Window) return;
    In_Rooms_Form().In_Rooms_Remove(room);
    SendMessage(window, WM_IN_ROOMS_CHANGED, 4, 0);
  });
}

// --- "airc.log"

void TClientThread::Write_Airc_Log(const QString& text, int direction) {
  const QString line = Format_Date_Time(QStringLiteral("dd/mm/yyyy hh:nn:ss"), Now()) +
                       (direction == 1 ? QStringLiteral(" ΑΝΟΙΞΕ  ") : QStringLiteral(" ΕΚΛΕΙΣΕ ")) + text +
                       QStringLiteral("\r\n");
  std::lock_guard lock(Airc_Log_Lock);
  QFile file(Program_Folder + QStringLiteral("airc.log"));
  const bool is_new = !file.exists();
  if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) return;
  // The lines show when rooms' air condition went on and off: the staff's business only.
  if (is_new) file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  file.write(Cp1253_Encode(line));
}

}  // namespace zento
