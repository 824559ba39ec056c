/*
 * Owns the key writers and answers the key writer service by passing each call to a writer's logic
 * or to the free functions that prepare requests and delete PMS keys. Service calls count writers
 * from 0, while Writer counts from 1. A PMS key request goes through Start_Fias_Key_Request, which
 * reserves the writer, prepares the record and sets the job; the caller then starts the writing
 * with Begin_Next_Key.
 */
#include "keycards/key_writers.h"

#include "database/data_module.h"
#include "keycards/fias_key_creation.h"
#include "keycards/pms_keys.h"

namespace zento::keycards {

// The data module gets plain pointers and ownership stays here. Installing comes last, so whoever
// asks the service finds the writers already made.
TKey_Writers::TKey_Writers(TInstall_Service install) : installs_itself_(install == TInstall_Service::Itself) {
  for (auto& writer : writers_) writer = std::make_unique<Tkey_writer>(-1, -1, false);
  if (dm1)
    for (int i = 0; i < Writer_Count; ++i) dm1->Key_Writers[i] = writers_[i].get();
  if (installs_itself_) Install<TKeyWriterService>(this);
}

// Only entries that still point to this object's writers are cleared, so those of another instance
// survive. The writers are freed after this body, when nothing set here refers to them any more.
TKey_Writers::~TKey_Writers() {
  if (installs_itself_) Remove<TKeyWriterService>(this);
  if (dm1)
    for (int i = 0; i < Writer_Count; ++i)
      if (dm1->Key_Writers[i] == writers_[i].get()) dm1->Key_Writers[i] = nullptr;
}

Tkey_writer* TKey_Writers::At(int writer) const {
  return writer >= 0 && writer < Writer_Count ? writers_[writer].get() : nullptr;
}

// Writer(1) gives At(0); Writer(0) becomes At(-1) and gives none.
Tkey_writer* TKey_Writers::Writer(int index) const { return At(index - 1); }

bool TKey_Writers::No_Key_Writer_Configured() const {
  for (const auto& writer : writers_) {
    if (writer->Logic().Encoder().Configured()) return false;
  }
  return true;
}

// The qualifier selects the free function; the bare name would find this method and recurse. The
// same holds for the other forwarding methods below.
void TKey_Writers::Delete_Pms_Key(TRoom* room, int32_t key_id) { keycards::Delete_Pms_Key(room, key_id); }

// The room threads look for the waiting writer by its number (1..9) as their key command
// recorded it, or by the network encoder whose frames they carry.
QList<WindowHandle> TKey_Writers::Busy_Key_Writers_Numbered(int number) const {
  QList<WindowHandle> out;
  // The range test keeps a search for -1 from matching unconfigured writers. Two busy writers with
  // the same number are both returned.
  if (number < 1 || number > 9) return out;
  for (const auto& writer : writers_)
    if (writer->Is_Busy() && writer->Logic().Encoder().number == number) out << writer->handle();
  return out;
}

QList<WindowHandle> TKey_Writers::Busy_Key_Writers_On_Device(int32_t device_aa) const {
  QList<WindowHandle> out;
  if (device_aa <= 0) return out;
  for (const auto& writer : writers_)
    if (writer->Is_Busy() && writer->Logic().Encoder().Network() && writer->Logic().Encoder().selector == device_aa)
      out << writer->handle();
  return out;
}

int TKey_Writers::Encoder_Id(int writer) const {
  const Tkey_writer* w = At(writer);
  return w ? w->Logic().Encoder().number : -1;
}

bool TKey_Writers::Is_Busy(int writer) const {
  const Tkey_writer* w = At(writer);
  return w && w->Is_Busy();
}

// The order matters: reserving copies the request into the writer, and the preparation then edits
// that copy. The job's fields are set only when the preparation returned 0; any other code goes
// straight back to the caller.
int TKey_Writers::Start_Fias_Key_Request(int writer, const FIAS_Rec& request, int32_t def_prosba) {
  Tkey_writer* w = At(writer);
  if (!w) return KR_No_Encoder;
  TKey_Writer_Logic& logic = w->Logic();
  if (!logic.Reserve_For_Fias(request)) return KR_Busy;
  TKey_Writer_Logic::TFias_Job job;
  if (const int code = keycards::Fias_Key_Creation(&logic, logic.Fias_Record_To_Edit(), job); code != 0) return code;
  logic.Set_Fias_Job(job, def_prosba);
  return KR_Accepted;
}

void TKey_Writers::Begin_Next_Key(int writer) {
  if (Tkey_writer* w = At(writer)) w->Logic().Begin_Next_Key();
}

int TKey_Writers::Fias_Key_Creation(const FIAS_Rec& request, TFias_Key& key) {
  // The preparation edits the record, so it works on a copy and the caller's request stays as it
  // was. The key's fields are filled even when the code is not 0.
  FIAS_Rec copy = request;
  TKey_Writer_Logic::TFias_Job job;
  const int code = keycards::Fias_Key_Creation(nullptr, copy, job);
  key.Kind = job.kind;
  key.Room_AA = job.room_aa;
  key.Letter = job.letter;
  key.Room_Number = job.room_number;
  key.Key_Number = job.keys;
  key.Value = job.arrival ? job.arrival_aa : 0;
  return code;
}

bool TKey_Writers::Delete_Pms_Customer_Keys(int32_t pms_aa) { return keycards::Delete_Pms_Customer_Keys(pms_aa); }

int TKey_Writers::Delete_Pms_Customer_Keys_In_Room(TRoom* room, int32_t pms_aa) {
  return keycards::Delete_Pms_Customer_Keys_In_Room(room, pms_aa);
}

int TKey_Writers::Check_Room_Online_For_Key(const TRoom* room, int32_t expected_aa) const {
  return keycards::Check_Room_Online_For_Key(room, expected_aa);
}

}  // namespace zento::keycards
