/*
 * Runs the writing of keys as a state machine, one job at a time. Start, or Reserve_For_Fias
 * followed by Set_Fias_Job, takes the writer, and Begin_Next_Key sets it going after a short
 * delay. The frame is then built and sent, its echo and the card's confirmation are awaited, and
 * keys that belong to rooms are pushed to the controllers before the end state stores and counts
 * them. Set_State does the work of entering a state, while Timer_Tick and the three answer methods
 * move the job on. Report tells the caller each result and frees the writer on codes that end the
 * job.
 */
#include "keycards/key_writer_logic.h"

#include <QTime>

#include "core/guests/staff_keys.h"
#include "core/rooms/family_rooms.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_list.h"
#include "core/rooms/room_state.h"
#include "core/keys/key_slots.h"
#include "core/keys/key_shares.h"
#include "core/settings.h"
#include "keycards/key_bytes_station.h"
#include "platform/date_time.h"
#include "platform/message_ids.h"

namespace zento::keycards {

TKey_Writer_Logic::TKey_Writer_Logic(TKey_Writer_Port& port, TEncoder_Config encoder)
    : port_(port), encoder_(encoder) {
  // Reset_Job touches members only. It has to stay free of port calls, because the port is still
  // being constructed at this moment.
  Reset_Job();
}

// ---------- encoder

void TKey_Writer_Logic::Set_Device(int32_t selector) {
  if (selector == encoder_.selector) return;
  encoder_.selector = selector;
  // A network selector and HID exclude each other. From HID with selector 0, selector 5 gives a
  // network encoder with hid false; Set_Hid(true) afterwards gives selector 0 again.
  if (selector > 0) encoder_.hid = false;
}

void TKey_Writer_Logic::Set_Hid(bool hid) {
  if (hid == encoder_.hid) return;
  encoder_.hid = hid;
  if (hid) encoder_.selector = 0;
}

QString TKey_Writer_Logic::Device_Name() const {
  // The HID flag counts only at selector 0, and a negative selector has no name.
  if (encoder_.selector == 0) return encoder_.hid ? QStringLiteral("HID Quarlen") : QStringLiteral("Usb Quarlen");
  if (encoder_.selector > 0) return QStringLiteral("Tcp Quarlen");
  return QStringLiteral("???");
}

// ---------- small helpers

bool TKey_Writer_Logic::Fias_Job() const {
  // Reset_Job sets G_Number to 0, so a finished request no longer counts as a PMS job.
  return caller_ == No_Window && Fias_Get_Int32(fias_, fias_offset::G_Number) != 0;
}

void TKey_Writer_Logic::Timer(bool on) { Timer(on, interval_); }

void TKey_Writer_Logic::Timer(bool on, int interval) {
  // This flag is more than a note of the timer's state: the three answer methods ignore their
  // messages while it is false. Stopping the timer therefore also closes the door to late answers.
  timer_on_ = on;
  interval_ = interval;
  port_.Set_Timer(on, interval);
}

void TKey_Writer_Logic::Post_Caller(unsigned msg, uintptr_t wParam, intptr_t lParam) {
  // A PMS job has no window, so nothing is posted for it; it hears of results through Report.
  if (caller_ != No_Window) PostMessage(caller_, msg, wParam, lParam);
}

void TKey_Writer_Logic::Progress(uintptr_t what, intptr_t value) {
  // With what = 1 the value is the upper end of the progress range, with what = 2 the current
  // tick. The read wizard gets neither.
  if (caller_kind_ == Caller_Write_Wizard) Post_Caller(WM_WRITE_KEY_PROGRESS, what, value);
}

void TKey_Writer_Logic::Log_Encoder(const QString& text) {
  if (port_.Log_Encoder_On()) port_.Log(text);
}

void TKey_Writer_Logic::Set_Busy(bool busy) {
  busy_ = busy;
  if (encoder_.Local()) port_.Show_Busy(encoder_, busy);
}

void TKey_Writer_Logic::Reset_Job() {
  // Clears the job but not who holds the writer: busy_, the caller and the encoder stay. key_id_
  // and need_new_key_id_ stay as well, so a serial drawn for a card that was never confirmed is
  // used for the next key.
  state_ = STATE_IDLE;
  // The list is put back to one blank target and not emptied.
  targets_ = {TKey_Target{}};
  keys_total_ = keys_left_ = 1;
  room_aa_ = staff_aa_ = room_number_ = 0;
  letter_ = 0;
  kind_ = Kind_None;
  access_mask_ = Settings.DEF_PROSBA;
  persons_ = 2;
  copy_ = arrival_ = false;
  arrival_aa_ = 0;
  copied_key_id_ = 0;
  Fias_Set_Int32(fias_, fias_offset::G_Number, 0);
}

namespace {

TRoom* Find_Job_Room(int32_t number, char letter, int kind) {
  // A shop may be kept among the rooms or among the devices, so both lists are tried, rooms first;
  // other kinds are looked for among the rooms only.
  const int device_kind = kind == Kind_Shop ? XPORT_SHOP : XPORT_ROOM;
  if (TRoom* room = Rooms_List.Find_By_Number_Kind(number, letter, device_kind)) return room;
  return kind == Kind_Shop ? Devices_List.Find_By_Number_Kind(number, letter, device_kind) : nullptr;
}

}  // namespace

bool TKey_Writer_Logic::Reachable(const TRoom* room) const {
  // A virtual room has no controller to wait for and counts as reachable without a connection.
  return room->IS_VIRTUAL || port_.Room_Connected(room);
}

// ---------- operations

bool TKey_Writer_Logic::Start(WindowHandle caller, int caller_kind, int32_t room_number, char letter,
                              int32_t staff_aa, int kind, int32_t access_mask, int persons, bool copy,
                              uint32_t copied_key_id, bool arrival, int32_t arrival_aa) {
  // Takes the writer for a wizard and checks the job, but writes nothing; that begins with
  // Begin_Next_Key. busy_ is not tested here, so the caller has to ask Is_Busy() first. The caller
  // fields are set before the checks, because Report sends their results to that window.
  caller_kind_ = caller_kind;
  Set_Busy(true);
  caller_ = caller;
  Timer(false);
  // Must come before the assignments below, which it would otherwise overwrite with defaults.
  Reset_Job();
  room_number_ = room_number;
  letter_ = letter;
  staff_aa_ = staff_aa;
  kind_ = kind;
  access_mask_ = access_mask;
  persons_ = persons;
  copy_ = copy;
  copied_key_id_ = copied_key_id;
  arrival_ = arrival;
  arrival_aa_ = arrival_aa;

  TRoom* target = nullptr;
  if (!arrival_) {
    // An arrival has no room to look up yet, so room_aa_ stays 0 for it, as it does when the room
    // is not found.
    target = Find_Job_Room(room_number, letter, kind);
    if (target) room_aa_ = target->AA;
  }
  if (const int check = Check_Encoder(); check != 0) {
    // Check_Encoder gives negative values and report codes are positive: an encoder without
    // connection, -2, is reported as 2.
    Report(-check);
    return false;
  }
  if (!copy_ && !arrival_ && Goes_To_Rooms(kind_)) {
    // Copies, arrivals and kinds that go to no room skip this block. A missing target counts as
    // -1, the wrong room; past the two returns below, target is therefore not null.
    const int online = target ? Check_Room_Online_For_Key(target, room_aa_, [this](const TRoom* r) { return port_.Room_Connected(r); }) : -1;
    if (online == -2) return Report(KR_Room_Offline), false;
    if (online == -1) return Report(KR_Wrong_Room), false;
    // A customer slot that carries a share list is refused before a card is written for it.
    if (Is_Customer_Kind(kind_) && target->Slot(Key_Type_To_Slot(kind_)).SHARE_LIST)
      return Report(KR_Shared_Slot), false;
  }
  Report(KR_Accepted);
  return true;
}

bool TKey_Writer_Logic::Reserve_For_Fias(const FIAS_Rec& request) {
  if (busy_) {
    // The refusal answers the new request directly. Report would answer with fias_, which may
    // belong to the job in progress.
    port_.Fias_Key_Answer(KR_Busy, request);
    return false;
  }
  caller_kind_ = Caller_Fias;
  Set_Busy(true);
  caller_ = No_Window;
  Timer(false);
  Reset_Job();
  // Copied after Reset_Job, which sets the guest number in fias_ to 0.
  fias_ = request;
  return true;
}

void TKey_Writer_Logic::Set_Fias_Job(const TFias_Job& job, int32_t access_mask) {
  kind_ = job.kind;
  room_aa_ = job.room_aa;
  room_number_ = job.room_number;
  letter_ = job.letter;
  arrival_ = job.arrival;
  arrival_aa_ = job.arrival_aa;
  copy_ = false;
  // A request for 0 or fewer keys still writes one. The total stays fixed for the display while
  // keys_left_ counts down.
  keys_total_ = keys_left_ = job.keys < 1 ? 1 : job.keys;
  access_mask_ = access_mask;
  persons_ = 1;
}

void TKey_Writer_Logic::Begin_Next_Key() {
  // Serves the first key as well as the following ones, which Timer_Tick starts from
  // STATE_WAIT_NEXT_KEY. After a release there is no job, and the call does nothing.
  if (!busy_) return;
  if (caller_ == No_Window) port_.Hide_Next_Key_Msg();
  Set_State(STATE_SMALL_DELAY);
}

void TKey_Writer_Logic::Reserve_For_Read(WindowHandle read_window) {
  // Holds the encoder for reading without setting up a job. With the timer off, this state machine
  // leaves the encoder's answers alone.
  Set_Busy(true);
  caller_kind_ = Caller_Read_Wizard;
  caller_ = read_window;
  Timer(false);
}

void TKey_Writer_Logic::Release_Read(WindowHandle window) { Release(Caller_Read_Wizard, window); }

void TKey_Writer_Logic::Release_Write(WindowHandle window) { Release(Caller_Write_Wizard, window); }

void TKey_Writer_Logic::Release(int caller_kind, WindowHandle window) {
  // Only the holder can release: both the kind of caller and the window must match, so a late call
  // from an earlier window can't end someone else's job.
  if (!busy_ || caller_kind_ != caller_kind || caller_ != window) return;
  Set_Busy(false);
  caller_kind_ = Caller_None;
  Timer(false);
  Reset_Job();
}

int TKey_Writer_Logic::Report(int code) {
  // Every report stops the timer, including those that merely tell of progress. A state that goes
  // on waiting must start the timer after its Report, as the two Enter methods do.
  Timer(false);
  if (busy_) {
    if ((caller_kind_ == Caller_Read_Wizard || caller_kind_ == Caller_Write_Wizard) && caller_ != No_Window)
      PostMessage(caller_, WM_WRITE_KEY_ERROR, static_cast<uintptr_t>(state_), code);
    else if (caller_kind_ == Caller_Fias)
      port_.Fias_Key_Answer(code, fias_);
  } else {
    Log_Encoder(QStringLiteral("FCaller_Handle_Valid = false => cannot send WM_WRITE_KEY_ERROR (error_number=%1)")
                    .arg(code));
  }
  // Codes that don't end the job leave here with the writer still held. For the others the writer
  // is freed according to its kind of caller.
  if (!Ends_Job(code)) return code;
  if (busy_ && caller_kind_ == Caller_Read_Wizard && caller_ != No_Window) {
    Release_Read(caller_);
  } else if (busy_ && caller_kind_ == Caller_Write_Wizard && caller_ != No_Window) {
    Release_Write(caller_);
  } else if (caller_kind_ == Caller_Fias) {
    Set_Busy(false);
    caller_kind_ = Caller_None;
    Reset_Job();
  }
  // Runs also when none of the branches above applied, so that no room target outlives an ended
  // job.
  room_aa_ = 0;
  staff_aa_ = 0;
  targets_ = {TKey_Target{}};
  return code;
}

// ---------- states

void TKey_Writer_Logic::Set_State(int state) {
  // Set before the entry work, since Report passes state_ to the window. Entry work may itself
  // call Set_State, so after the switch state_ can already be a later state.
  state_ = state;
  Log_Encoder(QStringLiteral("<font color=\"red\">KeyWriter</font>: Starting \"%1\" %2")
                  .arg(QLatin1String(State_Name(state)), To_QTime(Now()).toString(QStringLiteral("hh:mm:ss:zzz"))));
  switch (state) {
    case STATE_SEND_CMD_TO_QUARLEN: Enter_Send_To_Encoder(); break;
    case STATE_ANAMENETAI:
      Timer(false);
      ticks_ = 0;
      // A wait expires when the ticks exceed the limit: with 100 at 100 ms that is tick 101, about
      // 10 seconds for putting the card on the encoder.
      tick_limit_ = 100;
      Progress(1, 100);
      Timer(true, 100);
      break;
    case STATE_SEND_CMD_TO_XPORT: Enter_Send_To_Rooms(); break;
    case STATE_DEN_APOKRINETAI: Report(KR_No_Echo); break;
    case STATE_EGGRAFI_APETYXE: Report(KR_Write_Failed); break;
    case STATE_SMALL_DELAY:
      Timer(false);
      ticks_ = 0;
      // Limit 1 at 500 ms expires on the second tick, so the frame goes out about one second
      // later.
      tick_limit_ = 1;
      Timer(true, 500);
      break;
    case STATE_END:
      Timer(false);
      targets_ = {TKey_Target{}};
      Store_At_End();
      End_Of_Key();
      break;
    default: break;
  }
}

void TKey_Writer_Logic::Enter_Send_To_Encoder() {
  Timer(false);
  // The job may have been released in the meantime; without a holder no frame is sent.
  if (!busy_) return;
  ticks_ = 0;
  tick_limit_ = 8;
  interval_ = 100;
  // A copy carries the id of the key it was made from and draws no serial of its own.
  if (copy_) {
    Build_Copy_Key();
    Post_Caller(WM_WRITE_KEY_NUMBER, 16, static_cast<intptr_t>(copied_key_id_));
  } else if (!Build_Key()) {
    Set_State(STATE_EGGRAFI_APETYXE);
    return;
  } else {
    Post_Caller(WM_WRITE_KEY_NUMBER, 16, static_cast<intptr_t>(key_id_));
  }
  // Report stops the timer, so it has to stay ahead of the start below. With limit 8 at 100 ms the
  // echo may take about 0.9 seconds.
  Report(KR_Frame_Sent);
  Send_To_Encoder();
  Progress(1, 8);
  Timer(true, 100);
}

bool TKey_Writer_Logic::Build_Key() {
  // A serial is drawn only when the last one has reached a card. If serial 500 was sent but not
  // confirmed, the next attempt sends 500 again; On_Quarlen_Ok sets the flag after a confirmation.
  if (Takes_Key_Id(kind_) && need_new_key_id_) {
    const uint32_t serial = port_.Next_Card_Serial();
    if (serial == 0) return false;
    key_id_ = serial;
    need_new_key_id_ = false;
  }
  if (Is_Customer_Kind(kind_) && !arrival_) {
    if (TRoom* room = Rooms_List.Find_By_Number_Kind(room_number_, letter_, XPORT_ROOM)) {
      // The number of persons is held by each room record, so the twin and the members of a rented
      // family get the same value as the room itself.
      const auto persons = static_cast<uint8_t>(persons_);
      room->ATOMA = persons;
      if (room->TWIN) room->TWIN->ATOMA = persons;
      if (Is_Rented_Family_Parent(room) && room->FAMILY_MEMBERS)
        for (TRoom* member : *room->FAMILY_MEMBERS) member->ATOMA = persons;
    }
  }
  // Tested before the bytes are composed, so an unknown staff member ends as a failed write and
  // not as a card.
  if (Is_Staff_Kind(kind_) && !Find_Staff(staff_aa_)) return false;
  TKey_Bytes_Job job;
  job.kind = kind_;
  job.key_id = key_id_;
  job.staff_aa = staff_aa_;
  job.persons = persons_;
  job.access_mask = access_mask_;
  // packet_ is kept beyond the sending: the echo and the confirmation are compared with it, and
  // the rooms receive it later.
  Put_Key_Bytes(packet_, Compose_Key_Bytes(job));
  return true;
}

void TKey_Writer_Logic::Build_Copy_Key() {
  Put_Key_Bytes(packet_, Compose_Copy_Key_Bytes(copied_key_id_, access_mask_, persons_));
}

TRoom* TKey_Writer_Logic::Push_Target() const {
  if (room_number_ <= 0) return nullptr;
  if (kind_ == Kind_Shop) return Find_Job_Room(room_number_, letter_, kind_);
  TRoom* room = Rooms_List.Find_By_Number_Kind(room_number_, letter_, XPORT_ROOM);
  // A member of a rented family is replaced by its parent. The push then starts at the parent and
  // reaches the members from there.
  if (room && room->FAMILY_PARENT && room->FAMILY_PARENT->IS_RENTED) room = room->FAMILY_PARENT;
  return room;
}

void TKey_Writer_Logic::Enter_Send_To_Rooms() {
  Timer(false);
  Report(KR_Rooms_Begun);
  // Such jobs have no room to tell. On_Quarlen_Ok sends them straight to STATE_END, so this is
  // only a guard.
  if (copy_ || arrival_ || !Goes_To_Rooms(kind_)) return;
  TRoom* target = Push_Target();
  if (!target) {
    Report(KR_Wrong_Room);
    return;
  }
  ticks_ = 0;
  // With limit 15 at 100 ms the rooms have about 1.6 seconds to answer, all of them together.
  tick_limit_ = 15;
  interval_ = 100;
  // Only a real, connected room gets the save command, and it gets it ahead of the key.
  if (Is_Customer_Kind(kind_) && target->XPORT_TYPE == XPORT_ROOM && !target->IS_VIRTUAL && port_.Room_Connected(target)) {
    Log_Encoder(QStringLiteral(":  sending Save_ID"));
    port_.Send_Save_Id(target);
  }
  Progress(1, 15);
  Timer(true, 100);
  // The timer is already running at this point, so a room that was lost since Start ends the job
  // through the timeout.
  if (!Reachable(target)) return;
  const int position = Kind_Position_Code(kind_);
  // The list is set before sending, because On_Xport_Answer accepts only rooms found in it.
  targets_ = {TKey_Target{target->AA, false}};
  if (target->IS_VIRTUAL) {
    port_.Write_To_Dummy(target, encoder_.number, packet_, position);
  } else {
    Log_Encoder(QStringLiteral(":  sending Write_Key to room %1").arg(target->ROOM_NAME));
    port_.Send_Write_Key(target, encoder_.number, position, packet_);
  }
  written_access_ = Packet_Access_Bits(packet_);
  // An unreachable twin or family member is left out of the list too; if it were in, its missing
  // answer would hold up the job until the timeout.
  if (target->TWIN && Reachable(target->TWIN)) Send_To_Extra_Room(target->TWIN, position);
  if (Is_Rented_Family_Parent(target) && target->FAMILY_MEMBERS)
    for (TRoom* member : *target->FAMILY_MEMBERS)
      if (Reachable(member)) Send_To_Extra_Room(member, position);
}

void TKey_Writer_Logic::Send_To_Extra_Room(TRoom* room, int position) {
  TPacketo copy;
  // Each extra room gets its own packet with the bytes from 1 to Pos_W; what lies behind Pos_W is
  // not carried over.
  for (int pos = 1; pos <= Pos_W; ++pos) copy.Set_Byte(pos, packet_.Get_Byte(pos));
  Log_Encoder(QStringLiteral(":  sending Write_Key to twin room %1").arg(room->ROOM_NAME));
  targets_.append(TKey_Target{room->AA, false});
  if (room->IS_VIRTUAL)
    port_.Write_To_Dummy(room, encoder_.number, copy, position);
  else
    port_.Send_Write_Key(room, encoder_.number, position, copy);
}

// ---------- timer and messages

void TKey_Writer_Logic::Timer_Tick() {
  ++ticks_;
  // The limit itself is still allowed: with limit 8, tick 8 waits on and tick 9 expires.
  bool expired = ticks_ > tick_limit_;
  if (expired && state_ == STATE_SMALL_DELAY) {
    Timer(false);
    Set_State(STATE_SEND_CMD_TO_QUARLEN);
    return;
  }
  if (expired && state_ == STATE_WAIT_NEXT_KEY) {
    Timer(false);
    Begin_Next_Key();
    return;
  }
  if (expired && state_ == STATE_NO_NEXT_KEY) {
    Timer(false);
    return;
  }
  // The encoder is tested on each tick so that its loss ends the job at once. During the room push
  // it has done its part, and only the rooms matter.
  if (!expired && state_ != STATE_SEND_CMD_TO_XPORT) expired = Check_Encoder() != 0;
  if (expired) {
    Timer(false);
    switch (state_) {
      case STATE_SEND_CMD_TO_XPORT: Report(KR_Room_Timeout); break;
      case STATE_SEND_CMD_TO_QUARLEN: Report(KR_No_Echo); break;
      case STATE_ANAMENETAI: Report(KR_No_Confirmation); break;
      // Reached in the pauses before or between keys, when the encoder goes away before the pause
      // is over.
      default: Report(KR_Lost_Between_Keys); break;
    }
    return;
  }
  Progress(2, ticks_);
}

// An echo counts only while the frame waits for it, and a confirmation only while the
// card is being written: a late or repeated frame of the encoder must not throw a job that
// has moved on (a room push in progress) back to the encoder's states.
void TKey_Writer_Logic::On_Quarlen_Answer(const TPacketo* packet, intptr_t source) {
  if (source != encoder_.selector || !timer_on_ || state_ != STATE_SEND_CMD_TO_QUARLEN) return;
  Timer(false);
  // The encoder repeats the frame it received. Only an identical one proves that it arrived whole;
  // anything else is treated like no echo.
  if (packet && packet_.Same_Packet(*packet))
    Set_State(STATE_ANAMENETAI);
  else
    Set_State(STATE_DEN_APOKRINETAI);
}

void TKey_Writer_Logic::On_Quarlen_Ok(const TPacketo* packet, intptr_t source) {
  if (source != encoder_.selector || !timer_on_ || state_ != STATE_ANAMENETAI) return;
  Timer(false);
  if (!packet) {
    Set_State(STATE_DEN_APOKRINETAI);
    return;
  }
  // An 'r' with a value other than 0 behind it is the encoder's own report of a failed write.
  if (packet->Get_Byte(Pos_X) == 'r' && packet->Get_Byte(Pos_Y) != 0) {
    Set_State(STATE_EGGRAFI_APETYXE);
    return;
  }
  // The confirmation must also name the key that was sent, or else another card's key would be
  // stored for this job.
  if (!packet->Same_Key(packet_)) {
    Set_State(STATE_EGGRAFI_APETYXE);
    return;
  }
  // The card now carries the key id: whatever happens to the rest of the job, the next
  // key must not take it again.
  if (!copy_ && Takes_Key_Id(kind_)) need_new_key_id_ = true;
  const int next = (copy_ || arrival_ || !Goes_To_Rooms(kind_)) ? STATE_END : STATE_SEND_CMD_TO_XPORT;
  // When storing fails the card is already written, but the job stops here and the rooms are not
  // told.
  if (!Store_At_Confirmation(*packet)) {
    Report(KR_Staff_Unknown);
    return;
  }
  Set_State(next);
}

void TKey_Writer_Logic::On_Xport_Answer(uintptr_t done, intptr_t room_aa) {
  Log_Encoder(QStringLiteral(": <b>WM_XPORT_ANSWER</b> DB_AA=%1, WParam=%2").arg(room_aa).arg(done));
  Log_Encoder(QStringLiteral(": <b>WM_XPORT_ANSWER</b> FTimer=%1").arg(timer_on_ ? 1 : 0));
  // The timer stops with the last expected answer, so repeated answers after that end here.
  if (!timer_on_) return;
  if (room_aa <= 0) {
    Log_Encoder(QStringLiteral(": <b>WM_XPORT_ANSWER</b> LParam <= 0"));
    return;
  }
  bool known = false;
  for (TKey_Target& target : targets_)
    if (target.room_aa == room_aa) {
      target.answered = true;
      known = true;
    }
  if (!known) {
    Log_Encoder(QStringLiteral(": <b>WM_XPORT_ANSWER</b> unknown LParam"));
    return;
  }
  // With targets 12 and 13, the answer of 12 leaves this false and the timer on; the answer of 13
  // makes it true and stops the wait.
  bool all = true;
  for (const TKey_Target& target : targets_) all = all && target.answered;
  if (all) Timer(false);
  const auto aa = static_cast<int32_t>(room_aa);
  TRoom* room = Rooms_List.Find_By_AA(aa, kind_ == Kind_Shop ? Any_Kind : XPORT_ROOM);
  if (!room && kind_ == Kind_Shop) room = Devices_List.Find_By_AA(aa, Any_Kind);
  if (room) Log_Encoder(QStringLiteral(": <b>WM_XPORT_ANSWER</b> room=%1").arg(room->ROOM_NAME));
  // A single room reporting failure ends the push for all of them, even if others have answered
  // well.
  if (done == 0) {
    Report(KR_Room_Timeout);
    return;
  }
  // Storing waits for the last room, so room below is the one that answered last and not
  // necessarily the main target.
  if (!all) return;
  if (!room) {
    // Every target answered but the room is gone: nothing can be stored.
    Report(KR_Wrong_Room);
    return;
  }
  if (Goes_To_Rooms(kind_)) {
    Store_Room_Keys(room);
    Report(KR_Key_Stored);
    Set_State(STATE_END);
  }
}

// ---------- end of a key

int TKey_Writer_Logic::Next_Kind() const {
  // An arrival looks for its next kind among the keys stored for the guest, a room job among the
  // free slots of the room.
  if (arrival_) return port_.First_Empty_Arrival_Key_Kind(Fias_Get_Int32(fias_, fias_offset::G_Number));
  return First_Free_Slot_Key_Kind_By_AA(room_aa_);
}

void TKey_Writer_Logic::End_Of_Key() {
  // These jobs never entered the room push, so the two reports are made up for here and the caller
  // sees the same steps for every kind.
  if (copy_ || arrival_ || !Goes_To_Rooms(kind_)) {
    Report(KR_Rooms_Begun);
    Report(KR_Key_Stored);
  }
  bool answered = false;
  if (keys_left_ > 1 && Is_Customer_Kind(kind_)) {
    --keys_left_;
    // With PMSKAEACH the PMS hears of each key as it is done; without it, it gets one answer at
    // the end with the id of the last key.
    if (Settings.PMSKAEACH) {
      port_.Fias_Send_KA(fias_, key_id_);
      answered = true;
    }
    // Announces the key to come: of 3 keys, after the first keys_left_ is 2, and 3 - 2 + 1 shows
    // key 2 of 3.
    if (caller_ == No_Window) port_.Show_Key_Card(packet_, keys_total_ - keys_left_ + 1, keys_total_);
    const int next = Next_Kind();
    if (next >= 0) kind_ = next;
    // Assigned directly, as these two states have no entry work in Set_State. The waiting state
    // runs out on the sixth tick, about 6 seconds, and starts the next key.
    state_ = next >= 0 ? STATE_WAIT_NEXT_KEY : STATE_NO_NEXT_KEY;
    ticks_ = 0;
    tick_limit_ = 5;
    Timer(true, 1000);
  }
  // While a further key is awaited the job is not over. The rest runs once, after the last key or
  // when no kind is free for another.
  if (state_ != STATE_NO_NEXT_KEY && state_ != STATE_END) return;
  if (caller_ == No_Window) {
    if (state_ == STATE_END) {
      port_.Hide_Next_Key_Msg();
      port_.Show_Key_Card(packet_, 0, 0);
    }
    // One answer a key: with PMSKAEACH the key was answered above already.
    if (!answered) port_.Fias_Send_KA(fias_, key_id_);
  }
  Report(KR_All_Written);
}

// ---------- room look-ups

int Check_Room_Online_For_Key(const TRoom* room, int32_t expected_aa) {
  // For callers without a writer port: a room counts as connected when it has a connection thread.
  return Check_Room_Online_For_Key(room, expected_aa, [](const TRoom* r) { return r->THREAD != nullptr; });
}

int Check_Room_Online_For_Key(const TRoom* room, int32_t expected_aa,
                              const std::function<bool(const TRoom*)>& connected) {
  const auto Reachable = [&](const TRoom* r) { return r->IS_VIRTUAL || connected(r); };
  // An expected AA of 0 accepts any room; otherwise a room with another AA is treated like a
  // missing one.
  if (!room || (expected_aa != 0 && expected_aa != room->AA)) return -1;
  if (!Reachable(room)) return -2;
  // For a room with a twin the twin alone decides, and family members are not looked at. In a
  // rented family one unreachable member is enough for -2.
  if (room->TWIN) return Reachable(room->TWIN) ? 0 : -2;
  if (Is_Rented_Family_Parent(room) && room->FAMILY_MEMBERS)
    for (const TRoom* member : *room->FAMILY_MEMBERS)
      if (!Reachable(member)) return -2;
  return 0;
}

int First_Free_Slot_Key_Kind(const TRoom* room) {
  if (!room) return Kind_None;
  // The lowest free slot wins. A slot marked LOCAL is passed over even when it holds no key id.
  for (int slot = 1; slot <= Key_Slot_Count; ++slot)
    if (Get_Key_Id(room, slot) == 0 && !room->Slot(slot).LOCAL) return Key_Slot_To_Type(slot);
  return Kind_None;
}

int First_Free_Slot_Key_Kind_By_AA(int32_t room_aa) {
  // Only records of kind XPORT_ROOM are searched, so a shop or an unknown AA yields Kind_None.
  return First_Free_Slot_Key_Kind(Rooms_List.Find_By_AA(room_aa, XPORT_ROOM));
}

}  // namespace zento::keycards
