// TForm1.On_FIAS_Record of the PMS link: every record the link handed on (message 1626)
// is dispatched here, on the main thread; a record of a link that has since been freed or
// replaced is dropped unread. A burst is applied in slices of Fias_Slice_Ms, in its
// order, so that the event loop runs between them.

#include <QTime>
#include <QTimer>

#include <algorithm>
#include <memory>

#include "core/guests/pms_guests.h"
#include "core/guests/terminals.h"
#include "core/guests/staff_keys.h"
#include "core/keys/fias_key_fields.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_texts.h"
#include "core/routines/peer_text.h"
#include "core/routines/text_routines.h"
#include "core/services/arrival_list.h"
#include "core/services/data_module.h"
#include "core/services/key_writer.h"
#include "core/services/workstation_push.h"
#include "core/settings.h"
#include "database/data_module.h"
#include "pms/fias_client_type.h"
#include "pms/fias_key_answers.h"
#include "core/frames/fias_key_job.h"
#include "pms/fias_log_files.h"
#include "pms/fias_log_texts.h"
#include "pms/fias_pms_records.h"
#include "pms/pms_link.h"
#include "platform/cp1253.h"
#include "platform/message_ids.h"
#include "platform/messages.h"

namespace zento {
namespace {

namespace off = fias_offset;
namespace len = fias_length;

}  // namespace

void TPms_Link::On_FIAS_Record(uintptr_t wParam, intptr_t lParam) {
  waiting_.push_back({wParam, lParam});
  Apply_Waiting_Records();
}

void TPms_Link::Open_Slice() {
  slice_open_ = true;
  slice_applied_ = 0;
  slice_.start();
  // The slice ends once the event loop has run: what its records wrote is committed, then
  // the next one begins.
  QTimer::singleShot(0, this, [this] {
    slice_open_ = false;
    End_Slice_Commit();
    if (!waiting_.empty()) Apply_Waiting_Records();
  });
}

// Check-ins, guest changes and check-outs answer nothing to the PMS: the rows they write
// may wait for one commit at the end of their slice (the records of a slice come one
// message each, so the commit waits for the slice's end, not for the end of a call).
// Anything else (a key answer, the business date, the end of a resync) runs after what
// waits is committed, on its own.
static bool Shares_Slice_Commit(uintptr_t wParam) {
  if (wParam == 0) return false;
  switch (reinterpret_cast<const TFias_Posted_Record*>(wParam)->Rec[off::Kind]) {
    case FIAS_GI:
    case FIAS_GC:
    case FIAS_GO:
    case FIAS_DS: return true;
    default: return false;
  }
}

void TPms_Link::Apply_Waiting_Records() {
  if (applying_) return;  // the record being applied takes the rest after it
  if (!slice_open_) Open_Slice();
  applying_ = true;
  // A slice applies one record at least, however long the ones before it took.
  while (!waiting_.empty() && (slice_applied_ == 0 || slice_.elapsed() < slice_ms_)) {
    ++slice_applied_;
    const TWaiting_Record next = waiting_.front();
    waiting_.pop_front();
    QElapsedTimer held;
    held.start();
    if (dm1) {
      if (Shares_Slice_Commit(next.wParam))
        dm1->Begin_Shared_Commit();
      else
        dm1->End_Shared_Commit();
    }
    Apply_Record(next.wParam, next.lParam);
    ++apply_stats_.Applied;
    apply_stats_.Longest_Record_Ns = std::max(apply_stats_.Longest_Record_Ns, held.nsecsElapsed());
  }
  applying_ = false;
  // A wait inside a record may have let the slice end meanwhile.
  if (!waiting_.empty() && !slice_open_) Open_Slice();
}

void TPms_Link::End_Slice_Commit() {
  if (dm1) dm1->End_Shared_Commit();
}

void TPms_Link::Drop_Waiting_Records() {
  if (waiting_.empty()) return;
  TFIAS_Client_Type::Log_Debug(QStringLiteral("%1 records of a closed PMS link dropped").arg(waiting_.size()));
  for (const TWaiting_Record& record : waiting_)
    delete reinterpret_cast<TFias_Posted_Record*>(record.wParam);
  waiting_.clear();
}

void TPms_Link::Apply_Record(uintptr_t wParam, intptr_t lParam) {
  Blink(1);
  if (wParam == 0) {
    if (lParam == 1 && client_) End_Database_Sync();
    return;
  }
  std::unique_ptr<TFias_Posted_Record> posted(reinterpret_cast<TFias_Posted_Record*>(wParam));
  if (!client_ || posted->Link_Serial != client_->Serial()) {
    TFIAS_Client_Type::Log_Debug(QStringLiteral("record of a closed PMS link dropped"));
    return;
  }
  Dispatch_Record(posted->Rec);
}

void TPms_Link::Dispatch_Record(FIAS_Rec& rec) {
  switch (rec[off::Kind]) {
    case FIAS_GI: FIAS_Check_In(*client_, rec); break;
    case FIAS_GC: FIAS_Guest_Change(*client_, rec); break;
    case FIAS_GO: FIAS_Check_Out(*client_, rec); break;
    case FIAS_KR: Key_Request(rec); break;
    case FIAS_KD: Key_Delete(rec); break;
    case FIAS_NS:
    case FIAS_NE: Business_Date(rec); break;
    case FIAS_DS: client_->Start_Database_Sync(); break;
    default: break;  // KA and RE from the PMS are not used
  }
}

void TPms_Link::End_Database_Sync() {
  const bool ran = client_->Sync_Running();
  const QList<TRoom*> unseen = client_->End_Database_Sync();
  // Only a resync started on this connection ends here; the rooms it did not name are
  // emptied when F_E_N_F says so.
  if (!ran) return;
  if (Settings.F_E_N_F) {
    for (TRoom* room : unseen) {
      if (!room->IS_RENTED || Rooms_List.IndexOf(room) < 0) continue;
      TDataModuleService* dm = Data_Module();
      const QString name = room->TITLE.isEmpty() ? QString::number(room->ROOM_NAME) : room->TITLE;
      if (dm && dm->room_adeiasma(room, !Settings.STF_CLR, true, true, Settings.DO_FC))
        Log_FIAS_PMS(QStringLiteral("Making EMPTY room ") + name + QStringLiteral(" because not found in PMS database sync"));
      else
        Log_FIAS_PMS(QStringLiteral("Room ") + name + QStringLiteral(" not found while in PMS database sync, ") +
                     QStringLiteral("I should make it empty, but an employee lives in it !"));
    }
  }
  Log_FIAS_PMS(QStringLiteral("*** Database sync END"));
}

void TPms_Link::Business_Date(const FIAS_Rec& rec) {
  const TDateTime day = Date_Of(Fias_Get_Double(rec, off::Date));
  const TDateTime old = Date_Of(Settings.FIAS_DATE);
  if (day == old) return;
  TFIAS_Client_Type::Log_Debug(QStringLiteral("PMS Date Old=") + Font_Color_Tag(QStringLiteral("clRed")) + Fias_Day_Text(old) +
                               QStringLiteral(" New=") + Font_Color_Tag(QStringLiteral("clBlue")) + Fias_Day_Text(day) +
                               QStringLiteral(" due to") +
                               (rec[off::Kind] == FIAS_NS ? QStringLiteral(" NS") : QStringLiteral(" NE")));
  Settings.FIAS_DATE = day;
  if (dm1) dm1->Set_Timestamp_Var(QStringLiteral("FIAS_DATE"), day);
  PostMessage(mainWindowHandle(), WM_HOTEL_KEYS_TO_CLIENTS, 0, 0);
  Update_FIAS_Icon();
  Arrival_List().Purge_Old_Arrival_Groups(day);
}

// The room a key record names; false (and the KA sent) when it cannot be served.
static TRoom* Key_Record_Room(const FIAS_Rec& rec, QString& refusal) {
  TRoom* room = Rooms_List.Find_By_Number_Kind(Fias_Get_Int32(rec, off::Room_Number),
                                               static_cast<char>(rec[off::Room_Letter]), XPORT_ROOM);
  if (!room) {
    if (!Settings.FIAS_CROOM) refusal = QStringLiteral("Unknown room number");
    return nullptr;
  }
  if (!room->PMS_ENABLED) refusal = QStringLiteral("Room not controlled by FIAS");
  return refusal.isEmpty() ? room : nullptr;
}

void TPms_Link::Key_Request(FIAS_Rec& rec) {
  if (!Settings.FIAS_CKEYS) {
    Send_KA_Text(rec, KA_UNRESOLVED, QStringLiteral("Zento not set for key encoding"));
    return;
  }
  if (Settings.PMS_KRASGC && Fias_Get_Int32(rec, off::Room_Number) != 0) FIAS_CheckIn_Helper(*client_, 3, rec);
  Fias_Set_String(rec, off::Text, len::Text, {});
  QString refusal;
  TRoom* room = Key_Record_Room(rec, refusal);
  if (!refusal.isEmpty()) {
    Send_KA_Text(rec, KA_UNRESOLVED, refusal);
    return;
  }
  const int32_t number = Fias_Get_Int32(rec, off::Room_Number);
  const char letter = static_cast<char>(rec[off::Room_Letter]);
  // A room the station does not know yet (FIAS_CROOM on) has no extra rooms to check:
  // the writer refuses its key.
  QString si = Cp1253_Decode(QByteArray::fromStdString(Fias_Get_String(rec, off::Extra_Rooms, len::Extra_Rooms)));
  if (room && !si.isEmpty()) {
    QString error;
    if (!Parse_FIAS_SI_Field(room, number, letter, error, si)) {
      TFIAS_Client_Type::Log_Debug(QStringLiteral("SI field (error)= ") + Escape_Peer_Text(si));
      Send_KA_Text(rec, KA_UNRESOLVED, error);
      return;
    }
    TFIAS_Client_Type::Log_Debug(QStringLiteral("SI field (syntax ok)= ") + Escape_Peer_Text(si));
  }
  const QString ko = Cp1253_Decode(QByteArray::fromStdString(Fias_Get_String(rec, off::Key_Options, len::Key_Options)));
  if (room && !ko.isEmpty()) {
    QString error;
    QString rooms;
    if (!Parse_FIAS_KO_Field(room, number, letter, error, rooms, ko)) {
      TFIAS_Client_Type::Log_Debug(QStringLiteral("KO field (error)= ") + Escape_Peer_Text(ko));
      Send_KA_Text(rec, KA_UNRESOLVED, error);
      return;
    }
    TFIAS_Client_Type::Log_Debug(QStringLiteral("KO field (syntax ok)= ") + Escape_Peer_Text(ko) +
                                 QStringLiteral(" -> write also to room: ") + rooms);
    si = Join_Distinct(si, rooms, QStringLiteral(",")).left(int(len::Extra_Rooms));
    Fias_Set_String(rec, off::Key_Options, len::Key_Options, {});
  }
  Fias_Set_String(rec, off::Extra_Rooms, len::Extra_Rooms, Cp1253_Encode(si).toStdString());

  const QString kc = Cp1253_Decode(QByteArray::fromStdString(Fias_Get_String(rec, off::Key_Coder, len::Key_Coder)));
  bool numeric = false;
  const int coder = kc.toInt(&numeric);
  TKeyWriterService& writers = Key_Writers();
  for (int writer = 0; writer < TKeyWriterService::Writer_Count; ++writer) {
    if (writers.Encoder_Id(writer) != (numeric ? coder : 0)) continue;
    Fias_Tagged_Line(QStringLiteral(" KR[Key-Request]: Room number (") + Escape_Peer_Text(Fias_Room_Text_Of(rec)) +
                     QStringLiteral(") Key_Coder: ") + Escape_Peer_Text(kc));
    if (writers.Is_Busy(writer)) {
      Fias_Tagged_Line(QStringLiteral(" Key_Coder: ") + Escape_Peer_Text(kc) + QStringLiteral(" is ") +
                       Font_Color_Tag(QStringLiteral("clRed")) + QStringLiteral("<b>busy</b>"));
      Send_KA_Text(rec, KA_BUSY, QString());
      return;
    }
    TFIAS_Client_Type::Log_Debug(QStringLiteral("about to begin writing key ") +
                                 QTime::currentTime().toString(QStringLiteral("HH:mm:ss:zzz")));
    if (writers.Start_Fias_Key_Request(writer, rec, Settings.DEF_PROSBA) == 0) writers.Begin_Next_Key(writer);
    return;
  }
  if (TTerminal_Rec* terminal = Find_Terminal_By_Coder_Id(numeric ? coder : 0)) {
    TFIAS_Client_Type::Log_Debug(QStringLiteral("KC%1 belongs to [Terminal=%2], [IP=%3], [ID=%4]")
                                     .arg(Escape_Peer_Text(kc), terminal->ONOMA, IP_To_Str(terminal->PC_IP))
                                     .arg(terminal->QUARLEN_ID));
    // The terminal's workstation writes the keys on its own encoder and reports back
    // through the workstation link.
    Key_Job_Rec job{};
    FIAS_Rec_To_Key_Job(rec, job, Settings.DEF_PROSBA);
    job[key_job_offset::Phase] = 1;
    TWorkstationPushService* push = Workstation_Push();
    if (!push || !push->Send_Key_Job_Rec(terminal->Who(), job))
      Send_KA_Text(rec, KA_NO_MACHINE,
                   (QStringLiteral("Terminal PC of Key Coder ") + kc + QStringLiteral(" not active")).left(40));
    return;
  }
  Send_KA_Text(rec, KA_NO_MACHINE, QStringLiteral("Key Coder ") + kc + QStringLiteral(" not found"));
}

void TPms_Link::Key_Delete(FIAS_Rec& rec) {
  if (!Settings.FIAS_CKEYS) {
    Send_KA_Text(rec, KA_UNRESOLVED, QStringLiteral("Zento not set for key encoding"));
    return;
  }
  Fias_Set_String(rec, off::Text, len::Text, {});
  QString refusal;
  Key_Record_Room(rec, refusal);
  if (!refusal.isEmpty()) {
    Send_KA_Text(rec, KA_UNRESOLVED, refusal);
    return;
  }
  if (Key_Writers().Delete_Pms_Customer_Keys(Fias_Get_Int32(rec, off::G_Number)))
    Send_KA_Text(rec, KA_OK, QString(), 0);
  else
    Send_KA_Text(rec, KA_UNRESOLVED, QStringLiteral("Key not found"));
}

}  // namespace zento
