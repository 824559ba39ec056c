// The event log writers, the operator's room state actions and the daily dirty job, and
// the start-up readers of the Internet accounts and the e-mail recipients.

#include "core/notices/email_event_queue.h"
#include "core/notices/email_notices.h"
#include "core/events/event_codes.h"
#include "core/events/event_names.h"
#include "core/events/gegonos.h"
#include "core/rooms/global_lists.h"
#include "core/events/gs_object.h"
#include "core/events/language.h"
#include "core/rooms/room.h"
#include "core/rooms/room_list.h"
#include "core/services/device_link.h"
#include "core/settings.h"
#include "database/data_module.h"
#include "database/query_data_set.h"
#include "database/read_rows.h"
#include "platform/date_time.h"

#include <cmath>
#include <utility>

namespace zento {

namespace {

// Longest texts that Load_Auth_Net keeps in a room; longer ones are cut, not refused.
constexpr int Auth_Net_Username_Length = 16;
constexpr int Auth_Net_Password_Length = 10;

// A statement with its values, which belong together: the marks in sql are filled from params by
// position.
struct TLog_Insert {
  QString sql;
  FbParams params;
};

// The NEW_LOG insert of one event: AA and HMERA_ORA take the table's own values, an
// empty text leaves its column out.
TLog_Insert Log_Insert(int32_t room_aa, uint8_t code, const QString& data0, const QString& data1,
                       int32_t staff_id) {
  // Columns, marks and values are extended together so that their positions agree. With an empty
  // data0 and a data1 of "x" the columns are ROOM_AA, GEGONOS, DATA1, STAFF_ID, with four marks
  // and four values.
  TLog_Insert insert;
  QString columns = QStringLiteral("ROOM_AA, GEGONOS");
  QString marks = QStringLiteral("?, ?");
  insert.params = {FbValue(room_aa), FbValue::int16(code)};
  for (const auto& [name, text] : {std::pair{QStringLiteral("DATA0"), &data0}, std::pair{QStringLiteral("DATA1"), &data1}}) {
    if (text->isEmpty()) continue;
    columns += QStringLiteral(", ") + name;
    marks += QStringLiteral(", ?");
    insert.params.push_back(FbValue(text->left(Max_Event_Data_Length)));
  }
  columns += QStringLiteral(", STAFF_ID");
  marks += QStringLiteral(", ?");
  insert.params.push_back(FbValue(staff_id));
  insert.sql = QStringLiteral("insert into NEW_LOG (%1) values (%2)").arg(columns, marks);
  return insert;
}

// The events-list line of an operator's action on the room.
std::unique_ptr<TGS_Object> Action_Line(const TRoom* room, uint8_t code) {
  // The code is used directly as an index, so it has to lie within Short_Event_Names.
  return std::make_unique<TGS_Object>(room, QString(), Short_Event_Names[code], Event_Image_Of(code), code);
}

// The whole days from the date of `since` to today.
double Days_Since(TDateTime since) { return std::floor(Date()) - std::floor(Date_Of(since)); }

}  // namespace

// The event is queued, not written at once, so a return does not mean the row exists. Without a
// database, with a start version below 1 or for a code that is not stored, it is dropped silently.
void Tdm1::Save_Gegonos(int32_t room_aa, uint8_t code, const QString& data0, const QString& data1,
                        int32_t staff_id) {
  if (!DB_INIT || start_version_ < 1 || !Event_Is_Stored(code)) return;
  const TLog_Insert insert = Log_Insert(room_aa, code, data0, data1, staff_id);
  Queue_SQL(insert.sql, insert.params);
}

// Takes over the list: it is freed at the end whether its events were stored, skipped or rolled
// back, so the caller must not use the old pointer again.
void Tdm1::Save_Gegonos_List(TGegonos_List*& list) {
  if (list && DB_INIT && start_version_ >= 1) {
    std::lock_guard main_lock(Main_Lock);
    if (!list->isEmpty()) {
      Prepare_Exec_In_Trans();
      bool ok = true;
      for (const Tgegonos_type* event : *list) {
        // Skipped entries do not count as a failure; the rest of the batch goes on.
        if (!event || !Event_Is_Stored(event->CODE)) continue;
        const TLog_Insert insert =
            Log_Insert(event->ROOM_AA, event->CODE, event->DATA0, event->DATA1, event->STAFF_ID);
        if (!Exec_In_Trans(insert.sql, insert.params, true)) {
          // One failed insert ends the loop, and the finalizing call below then undoes the rows
          // already written: the list is stored whole or not at all.
          ok = false;
          break;
        }
      }
      Finalize_Exec_In_Trans(!ok);
    }
  }
  Free_Gegonos_List(list);
}

std::unique_ptr<TGS_Object> Tdm1::Toggle_Out_Of_Order(TRoom* room) {
  if (!room || !DB_INIT) return nullptr;
  bool now_out_of_order = false;
  {
    // The lock covers just the flip. The new value is copied out, so the event, the line and the
    // table row all speak of this call's change even if another thread toggles the room right
    // after.
    auto live = room->Lock_Live();
    live->OUT_OF_ORDER = !live->OUT_OF_ORDER;
    now_out_of_order = live->OUT_OF_ORDER;
  }
  const uint8_t code = now_out_of_order ? EV_OUT_OF_ORDER_ON : EV_OUT_OF_ORDER_OFF;
  Save_Gegonos(room->AA, code, Data0_Lang_Table[LANG_FROM_COMPUTER], Data1_Lang_Table[LANG_FROM_COMPUTER], 0);
  auto line = Action_Line(room, code);
  if (Settings.EMAIL_HAS) Queue_Email_Event(room->AA, code);
  // A room without a positive AA has no row to update, though its event and line are still made.
  if (room->AA > 0)
    QFind(QStringLiteral("update ROOMS set OUT_OF_ORDER = ? where AA = ?"),
          {FbValue(now_out_of_order ? 1 : 0), FbValue(room->AA)}, false, true);
  return line;
}

std::unique_ptr<TGS_Object> Tdm1::Set_Need_Service(TRoom* room) {
  if (!room || !DB_INIT) return nullptr;
  {
    auto live = room->Lock_Live();
    // Test and change happen under one lock, so of two simultaneous calls only one logs the event.
    // The other gets null, as for a missing room or database.
    if (live->NEED_SERVICE == 1) return nullptr;
    live->NEED_SERVICE = 1;
  }
  Save_Gegonos(room->AA, EV_NEED_SERVICE, Data0_Lang_Table[LANG_FROM_COMPUTER],
               Data1_Lang_Table[LANG_FROM_COMPUTER], 0);
  auto line = Action_Line(room, EV_NEED_SERVICE);
  if (Settings.EMAIL_HAS) Queue_Email_Event(room->AA, EV_NEED_SERVICE);
  if (room->AA > 0)
    Queue_SQL(QStringLiteral("update ROOMS set NEED_SERVICE = 1 where AA = ?"), {FbValue(room->AA)});
  return line;
}

// A null result does not prove that nothing changed: a value other than 0 and 1 is cleared too,
// but without event, line or e-mail.
std::unique_ptr<TGS_Object> Tdm1::Stop_Need_Service(TRoom* room) {
  if (!room || !DB_INIT) return nullptr;
  uint8_t old_value = 0;
  {
    auto live = room->Lock_Live();
    if (live->NEED_SERVICE == 0) return nullptr;
    // Kept before the reset, because the steps after the lock depend on whether the value was 1.
    old_value = live->NEED_SERVICE;
    live->NEED_SERVICE = 0;
  }
  std::unique_ptr<TGS_Object> line;
  const bool was_needed = old_value == 1;
  if (was_needed) {
    Save_Gegonos(room->AA, EV_SERVICE_DONE, Data0_Lang_Table[LANG_FROM_COMPUTER],
                 Data1_Lang_Table[LANG_FROM_COMPUTER], 0);
    line = Action_Line(room, EV_SERVICE_DONE);
    if (Settings.EMAIL_HAS) Queue_Email_Event(room->AA, EV_SERVICE_DONE);
  }
  if (room->AA > 0) {
    room->LAST_SERVICE = Now();
    // Only a finished maintenance is a service visit worth its date in the table.
    if (was_needed)
      Queue_SQL(QStringLiteral("update ROOMS set NEED_SERVICE = 0, LAST_SERVICE = ? where AA = ?"),
                {FbValue::timestamp(room->LAST_SERVICE), FbValue(room->AA)});
    else
      Queue_SQL(QStringLiteral("update ROOMS set NEED_SERVICE = 0 where AA = ?"), {FbValue(room->AA)});
  }
  return line;
}

void Tdm1::Mark_Rooms_Dirty() {
  if (Rooms_List.Count() == 0) return;
  TDeviceLinkService* link = Device_Link();
  // Keeps the room list locked for reading until the loop is done.
  const auto access = Rooms_List.readLocked();
  for (TRoom* room : access.list()) {
    if (!room || room->XPORT_TYPE != XPORT_ROOM) continue;
    // Rented rooms pass straight on. An empty one needs B_EMPTY and, when B_DAYS is not 0, more
    // than that many calendar days since cleaning: with B_DAYS at 3, a room cleaned on the 10th is
    // passed over on the 13th and taken on the 14th, whatever the hour.
    if (!room->IS_RENTED) {
      if (!Settings.B_EMPTY) continue;
      if (Settings.B_DAYS != 0 && !(Days_Since(room->LAST_CLEANED) > Settings.B_DAYS)) continue;
    }
    // A room already waiting for cleaning is not marked twice; virtual rooms and those without a
    // THREAD are left out.
    if (room->NEED_CLEAN || room->IS_VIRTUAL || !room->THREAD) continue;
    if (link) link->Send_Dirty(room, 1, DIRTY_BY_AUTOMATIC, 1);
  }
}


void Tdm1::Load_Auth_Net() {
  // start_version_ is the DB_VER read at connecting, before the schema upgrade runs, so the test
  // goes by the version the database started with.
  if (!DB_INIT || start_version_ <= 38) return;
  Read_Rows(*this, QStringLiteral("select AA, USERNAME, PSWD from AUTH_NET"), [](TQueryDataSet& rows) {
    int index = -1;
    TRoom* room = Find_Room_By_AA_Idx(rows.FieldValue(QStringLiteral("AA")).toInt(), index);
    // A row whose room is no longer in the list is passed over.
    if (!room) return;
    room->NET_USERNAME = rows.FieldValue(QStringLiteral("USERNAME")).toString().left(Auth_Net_Username_Length);
    room->NET_PASSWORD = rows.FieldValue(QStringLiteral("PSWD")).toString().left(Auth_Net_Password_Length);
  });
}

void Tdm1::Load_Email_Recipients() {
  if (!DB_INIT) return;
  Read_Rows(*this, QStringLiteral("select AA, NAME, ADDRESS, GS_SHOW, ENABLED from EMAILS order by AA"),
            [](TQueryDataSet& rows) {
              // Each row is replayed as an add command, so the recipients are built by
              // Apply_Email_Rcpt_Cmd and not here. The command lives on the stack for this one
              // row.
              Email_Rcpt_Obj_Cmd add(EMAIL_RCPT_ADD, rows.FieldValue(QStringLiteral("AA")).toInt());
              add.NAME = rows.FieldValue(QStringLiteral("NAME")).toString();
              add.ADDRESS = rows.FieldValue(QStringLiteral("ADDRESS")).toString();
              add.GS_SHOW = rows.FieldValue(QStringLiteral("GS_SHOW")).toInt();
              add.ENABLED = rows.FieldValue(QStringLiteral("ENABLED")).toInt() != 0;
              Apply_Email_Rcpt_Cmd(&add);
            });
}

}  // namespace zento
