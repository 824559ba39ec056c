/*
 * Writes key cards on the desk's encoder as a timed state machine. A wizard or the main station
 * starts a job, the packet goes to the encoder, and the echo and then the confirmation move it on.
 * Keys that open rooms are then pushed to the room and its twin and stored by the station. The job
 * record, the packet and a single timer are shared by all steps, so each wait must set its own
 * limit before the timer is switched on. Outcomes pass through Report, which stops the timer,
 * tells the caller and frees the writer when the code ends the job.
 */
#include "workstation/client_key_writer_logic.h"

#include <QTime>

#include <algorithm>

#include "core/frames/byte_fields.h"
#include "core/keys/fac_flags.h"
#include "core/keys/key_slot_numbers.h"
#include "keycards/key_bytes.h"
#include "platform/message_ids.h"
#include "workstation/arrival_keys.h"
#include "workstation/ws_options.h"
#include "workstation/ws_windows.h"
#include "wsserver/wire/request_decoders.h"

namespace zento::ws {

using namespace keycards;
namespace job_off = key_job_offset;

namespace {

constexpr int Key_Event_Code = 59;  // request 3: a key written at the workstation
// Request 3's report kinds.
constexpr uint8_t Report_Copy = 1, Report_New_Key = 2, Report_Shop_Key = 3;
// Limits are counted in ticks of this length, and most waits give up on the tick after the limit:
// 12 runs out on the 13th tick, about 1.3 seconds in.
constexpr int Tick_Ms = 100;
// 1626's wParam: the key id of the key being written.
constexpr uintptr_t Display_Magic = 16;

QString Writer_Line(const QString& text) { return QStringLiteral("<b>key_writer</b>: ") + text; }

bool Customer_Type(int type) { return Is_Customer_Kind(type); }
bool Staff_Type(int type) { return Is_Staff_Kind(type); }
// The types whose card carries a new card serial as its key id.
bool Serial_Type(int type) { return Takes_Key_Id(type); }

bool All_Zero(const std::array<uint8_t, 8>& bytes) {
  return std::all_of(bytes.begin(), bytes.end(), [](uint8_t b) { return b == 0; });
}

// Here first_d counts the packet's D bytes from 1, so 5 reads offsets 4 to 7 from Pos_D1. The
// first byte becomes the highest: 12 34 56 78 (hex) gives 0x12345678.
uint32_t Big_Endian_Word(const TPacketo& packet, int first_d) {
  uint32_t word = 0;
  for (int i = 0; i < 4; ++i) word = word << 8 | packet.Get_Byte(Pos_D1 + first_d - 1 + i);
  return word;
}

// The access mask has 12 bits: the low half of the byte at offset 18 and the whole byte at offset
// 19. Bytes A3 45 (hex) give 3 * 256 + 69 = 837; the A is dropped. The result is at most 4095, so
// the signed 16-bit cast cannot turn it negative.
int16_t Access_Of_Packet(const TPacketo& packet) {
  return static_cast<int16_t>((packet.Get_Byte(Pos_D1 + 18) & 0x0F) * 256 + packet.Get_Byte(Pos_D1 + 19));
}

}  // namespace

QString Client_State_Name(int state) {
  switch (state) {
    case STATE_ASK_ROOM_ALIVE: return QStringLiteral("STATE_ASK_ROOM_ALIVE");
    case STATE_WAIT_STAFF_ANSWER: return QStringLiteral("STATE_WAIT_STAFF_ANSWER");
    default: return QString::fromLatin1(State_Name(state));
  }
}

TClient_key_writer_logic::TClient_key_writer_logic(TClient_Key_Writer_Port& port) : port_(port) {
  packet_.Clear();
  Reset();
}

// ===== the job's fields

int32_t TClient_key_writer_logic::Job_Int(std::size_t at) const { return Bytes_Get_Int32(job_.data() + at); }
void TClient_key_writer_logic::Set_Job_Int(std::size_t at, int32_t value) { Bytes_Set_Int32(job_.data() + at, value); }

// The first byte of the field is the text's length. It is capped at 16, so a record with a length
// of 200 still reads 16 characters only.
QString TClient_key_writer_logic::Job_Tag() const {
  const int length = std::min<int>(job_[job_off::Workstation], 16);
  return QString::fromLatin1(reinterpret_cast<const char*>(job_.data() + job_off::Workstation + 1), length);
}

QByteArray TClient_key_writer_logic::SI_Text() const {
  const int length = std::min<int>(job_[job_off::Extra_Rooms], 40);
  return QByteArray(reinterpret_cast<const char*>(job_.data() + job_off::Extra_Rooms + 1), length);
}

bool TClient_key_writer_logic::Room_Key_Type() const { return Goes_To_Rooms(Key_Type()); }

// ===== the callers

bool TClient_key_writer_logic::Start_Write(const TWrite_Start& start) {
  // The caller fields and the busy flag may be set before Reset because Reset leaves them alone.
  // The job's fields must be filled after it, since Reset zeroes the whole record.
  caller_kind_ = start.caller_kind;
  Set_Busy(true);
  caller_ = start.caller;
  Timer(false);
  Reset();
  staff_aa_ = start.staff_aa;
  clone_ = start.clone;
  clone_magic_ = start.clone_magic;
  Set_Job_Int(job_off::Room_Number, start.room_number);
  job_[job_off::Room_Letter] = start.room_letter;
  Set_Job_Int(job_off::Room_AA, start.room_aa);
  Set_Job_Int(job_off::Key_Number, start.key_type);
  Set_Job_Int(job_off::Access_Mask, start.access & 0x0FFF);
  // Persons are held to 0..15, so 20 is stored as 15.
  job_[job_off::One] = static_cast<uint8_t>(std::clamp(start.persons, 0, 15));
  job_[job_off::Kind] = start.arrival ? 1 : 0;
  Set_Job_Int(job_off::Value, start.arrival_cust);
  const int check = Check_Encoder_Link();
  if (check != 0) {
    Report(check == -2 ? 2 : check == -1 ? 1 : 3);
    return false;
  }
  // Arrival keys, copies and types that open no room have no controller to ask about. They are
  // accepted at once with the timer off, and nothing goes to the encoder until Begin_Next_Key is
  // called.
  if (Arrival() || clone_ || !Room_Key_Type()) {
    Report(KR_Accepted);
    return true;
  }
  // Is the room's controller online? Record 29 sub-code 4 answers (1628).
  ticks_ = 0;
  // The limit comes before Timer(true), which hands the interval set here to the port. Without an
  // answer the 25th tick, about 2.5 seconds in, reports KR_Client_Asked_Room_Alive; a request that
  // could not be sent ends the same way.
  Limit(24, Tick_Ms);
  Set_State(STATE_ASK_ROOM_ALIVE);
  Send_Job(Job_Ask_Room_Online, 0);
  Timer(true);
  return true;
}

bool TClient_key_writer_logic::Reserve_For_Read(WindowHandle caller) {
  // Only the busy flag and the caller are taken; no state is entered and no timer runs. The
  // reservation lasts until Release_Read is called with the same window, or until a reported code
  // ends it.
  if (busy_) return false;
  caller_kind_ = Caller_Read_Wizard;
  Set_Busy(true);
  caller_ = caller;
  Timer(false);
  return true;
}

void TClient_key_writer_logic::Release_Write(WindowHandle caller) {
  // Both the caller kind and the window must match, so a window that does not own the job cannot
  // end it.
  if (!busy_ || caller_kind_ != Caller_Write_Wizard || caller != caller_) return;
  Set_Busy(false);
  caller_kind_ = Caller_None;
  Timer(false);
  Reset();
  port_.Hide_Next_Key_Msg();
}

void TClient_key_writer_logic::Release_Read(WindowHandle caller) {
  if (!busy_ || caller_kind_ != Caller_Read_Wizard || caller != caller_) return;
  Set_Busy(false);
  caller_kind_ = Caller_None;
  Timer(false);
  Reset();
  port_.Hide_Next_Key_Msg();
}

bool TClient_key_writer_logic::Start_Server_Job(const Key_Job_Rec& job) {
  if (busy_) return false;
  caller_kind_ = Caller_Fias;
  Set_Busy(true);
  caller_ = No_Window;
  Timer(false);
  Reset();
  // The station's record replaces the defaults whole, so it must be copied after Reset.
  job_ = job;
  const int check = Check_Encoder_Link();
  if (check != 0) {
    Report(check == -2 ? 2 : check == -1 ? 1 : 3);
    return false;
  }
  Set_Job_Int(job_off::Result, 0);
  // No question goes out here, unlike in Start_Write: the job waits for Begin_Next_Key or an
  // online answer, and gives up on the 13th tick.
  ticks_ = 0;
  Limit(12, Tick_Ms);
  Set_State(STATE_ASK_ROOM_ALIVE);
  Timer(true);
  return true;
}

void TClient_key_writer_logic::Cancel_Server_Job() {
  if (!busy_ || caller_kind_ != Caller_Fias) return;
  Set_Busy(false);
  caller_kind_ = Caller_None;
  Timer(false);
  port_.Hide_Next_Key_Msg();
  Reset();
}

void TClient_key_writer_logic::Begin_Next_Key() {
  if (!busy_) return;
  // A job without a window belongs to the station and goes through the small delay. Set_State
  // turns the same state into the send state for a wizard, so a wizard's key goes out at once.
  if (caller_ == No_Window) port_.Hide_Next_Key_Msg();
  Set_State(STATE_SMALL_DELAY);
}

void TClient_key_writer_logic::Take_Online_Status(const Key_Job_Rec& job) {
  if (!busy_) return;
  // The station's answer to the room question holds the job as it stands there: for its
  // own job the key it made (room, type, arrival entry), for ours the twin it found.
  if (caller_kind_ == Caller_Fias) {
    // Our own phase is kept across the copy, because the incoming record carries its own value in
    // that field.
    const uint8_t phase = job_[job_off::Phase];
    job_ = job;
    job_[job_off::Phase] = phase;
  } else if (Bytes_Get_Int32(job.data() + job_off::Room_AA) == Room_AA()) {
    // A wizard's job takes only the twin and the ready flag, and only when the answer is for its
    // own room. The twin must be in place before STATE_SEND_CMD_TO_XPORT, which copies it for the
    // room answers.
    Set_Job_Int(job_off::Twin_AA, Bytes_Get_Int32(job.data() + job_off::Twin_AA));
    job_[job_off::Ready] = job[job_off::Ready];
  }
}

// ===== the states

void TClient_key_writer_logic::Set_State(int state) {
  // Wizard jobs skip the small delay.
  if (busy_ && caller_ != No_Window && state == STATE_SMALL_DELAY) state = STATE_SEND_CMD_TO_QUARLEN;
  state_ = state;
  Debug(Writer_Line(QStringLiteral("state ") + Client_State_Name(state) + QLatin1Char(' ') +
                    QTime::currentTime().toString(QStringLiteral("hh:mm:ss:zzz"))));
  switch (state) {
    case STATE_SMALL_DELAY:
      Timer(false);
      // From the second key of a series on, the popup stays for six ticks of 850 ms, about 5.1
      // seconds. A first or single key waits two ticks of 500 ms, one second in all.
      if (Key_Count() > 1 && Key_Index() > 1) {
        Limit(5, 850);
        port_.Show_Next_Key_Msg(Key_Index(), Key_Count());
      } else {
        Limit(1, 500);
      }
      ticks_ = 0;
      Timer(true);
      break;
    case STATE_SEND_CMD_TO_QUARLEN:
      if (busy_) Enter_Send_To_Encoder();
      break;
    case STATE_ANAMENETAI:
      // The echo has matched and the encoder's confirmation is awaited. The limit of 100 gives
      // about 10 seconds, far more than the other waits.
      ticks_ = 0;
      Limit(100, Tick_Ms);
      Progress(1, 100);
      Timer(true);
      break;
    case STATE_SEND_CMD_TO_XPORT:
      Timer(false);
      Report(KR_Rooms_Begun);
      if (Arrival() || clone_ || !Room_Key_Type()) break;
      ticks_ = 0;
      Limit(18, Tick_Ms);
      if (Room_AA() <= 0) {
        // No room to push the key to: the wizard hears it at once, and the state's
        // time-out ends the job (code 6) rather than leave it waiting.
        Debug(Writer_Line(QStringLiteral("STATE_SEND_CMD_TO_XPORT without a room")));
        if (caller_kind_ == Caller_Write_Wizard) PostMessage(Window_Of(WIN_KEY_WRITE), WM_WIZARD_ROOM_LOST, 0, 0);
        Timer(true);
        break;
      }
      if (caller_kind_ == Caller_Write_Wizard) SendMessage(caller_, WM_WRITER_PROGRESS, 1, 18);
      // The two rooms are fixed here and the flags cleared, so that Xport_Answer counts answers to
      // this push only. The timer goes on before the request because answers are dropped while it
      // is off.
      room1_aa_ = Room_AA();
      room2_aa_ = Twin_AA();
      room1_done_ = room2_done_ = room_updated_ = false;
      Timer(true);
      Send_Write_Key();
      break;
    case STATE_DEN_APOKRINETAI:
      // The flag makes the next key that carries a serial ask for a fresh one. Reset does not
      // touch it, so it outlives the end of this job.
      need_new_serial_ = true;
      Report(KR_No_Echo);
      break;
    case STATE_EGGRAFI_APETYXE:
      need_new_serial_ = true;
      Report(KR_Write_Failed);
      break;
    case STATE_END: {
      Timer(false);
      Clear_Answers();
      const int type = Key_Type();
      // These keys never pass through the room push, whose answers would report the stored code.
      // Both codes are reported here so that their caller still gets them before KR_All_Written.
      // Other room keys have had theirs from Xport_Answer.
      if (Arrival() || type == Kind_Cleaner || type == Kind_Maintainer || type == Kind_Programming ||
          type == Kind_Automation || type == Kind_Network || (clone_ && Customer_Type(type))) {
        Report(KR_Rooms_Begun);
        Report(KR_Key_Stored);
      }
      // The key id must be in the record before KR_All_Written is reported, because the Job_Done
      // request to the station is a copy of that record. A copied card gives the id it was copied
      // from.
      Set_Job_Int(job_off::Key_Id, static_cast<int32_t>(clone_ ? clone_magic_ : magic_));
      if (busy_ && caller_ == No_Window) {
        port_.Hide_Next_Key_Msg();
        port_.Show_Key_Card(packet_);
      }
      Report(KR_All_Written);
      break;
    }
    default: break;
  }
}

void TClient_key_writer_logic::Enter_Send_To_Encoder() {
  ticks_ = 0;
  Limit(12, Tick_Ms);
  packet_.Clear();
  packet_.Set_Byte(Pos_X, Encoder_Write_Command);
  // The packet is built in two parts when a serial is needed: this call returns, and Card_Serial
  // goes on with Continue_Send_To_Encoder when the number arrives. With need_new_serial_ false,
  // the serial already in magic_ is used again.
  if (!clone_ && Serial_Type(Key_Type()) && need_new_serial_) {
    Ask_For_Serial();
    return;
  }
  Continue_Send_To_Encoder();
}

void TClient_key_writer_logic::Continue_Send_To_Encoder() {
  if (clone_) {
    Prepare_Clone_Key();
    Post_Caller(WM_WRITER_KEY_NUMBER, Display_Magic, static_cast<intptr_t>(clone_magic_));
  } else {
    if (!Prepare_Key()) {
      Set_State(STATE_EGGRAFI_APETYXE);
      return;
    }
    Post_Caller(WM_WRITER_KEY_NUMBER, Display_Magic, static_cast<intptr_t>(magic_));
  }
  // Report switches the timer off, so the wait for the echo has to be armed after it.
  Report(KR_Frame_Sent);
  port_.Send_To_Encoder(packet_);
  Progress(1, 12);
  ticks_ = 0;
  Limit(12, Tick_Ms);
  Timer(true);
}

// The new card serial: request 4, then up to a second for record 4 (1606) on the timer.
void TClient_key_writer_logic::Ask_For_Serial() {
  Debug(QStringLiteral("<b>begin</b> INC_LAST_SERIAL routine"));
  // The old serial is cleared and serial_wait_ raised before the request, since Card_Serial
  // ignores a number nobody waits for. While the flag is up, encoder messages are ignored too. The
  // limit is 1000 / 100 = 10 ticks.
  new_serial_ = 0;
  serial_wait_ = true;
  TReq_Bytes request{};
  request[0] = REQ_CARD_SERIAL;
  Send(request, Writer_Line(QStringLiteral("Sending NEW SERIAL REQUEST to server")));
  ticks_ = 0;
  Limit(Serial_Wait_Ms / Tick_Ms, Tick_Ms);
  Timer(true);
}

void TClient_key_writer_logic::Card_Serial(uint32_t serial) {
  // Zero is not a valid serial; it is dropped and the wait runs on until its time-out fails the
  // key.
  if (serial == 0 || !serial_wait_) return;
  new_serial_ = serial;
  serial_wait_ = false;
  Timer(false);
  Debug(QStringLiteral("<b>end</b> INC_LAST_SERIAL =") + QString::number(new_serial_));
  Continue_Send_To_Encoder();
}

bool TClient_key_writer_logic::Put_Room_Key_Serial() {
  // A new serial is taken once: it moves to magic_ and the flag goes down, so a further attempt
  // keeps the same number until some step raises the flag again. A zero serial returns false and
  // leaves the flag up.
  if (need_new_serial_) {
    magic_ = new_serial_;
    if (magic_ == 0) return false;
    need_new_serial_ = false;
  } else {
    Debug(QStringLiteral("found \"<b>NEED_NEW_SERIAL=FALSE</b>\" in Prepare_Key"));
  }
  return true;
}

bool TClient_key_writer_logic::Prepare_Key() {
  const int type = Key_Type();
  TKey_Bytes_Job bytes;
  bytes.kind = type;
  if (Serial_Type(type)) {
    if (!Put_Room_Key_Serial()) return false;
    bytes.key_id = magic_;
  }
  // Each group of types has its own precondition: a customer key needs a room unless it is an
  // arrival key, and a staff key needs a staff entry. Automation and shop keys need neither. A
  // false return makes Continue_Send_To_Encoder enter the write-failed state before anything is
  // sent.
  if (Customer_Type(type)) {
    if (Room_AA() <= 0 && !Arrival()) return false;
    bytes.persons = Persons();
  } else if (Staff_Type(type)) {
    if (staff_aa_ <= 0) return false;
    bytes.staff_aa = staff_aa_;
  } else if (type == Kind_Programming) {
    // The master bytes come only to operators with the master right: without them no card
    // of zeros is written.
    if (All_Zero(Server_Options.MASTER)) return false;
  } else if (type != Kind_Automation && type != Kind_Shop) {
    return false;
  }
  bytes.access_mask = Access();
  Put_Key_Bytes(packet_, Compose_Key_Bytes(bytes, Server_Options.HOTEL, Hotel_Key_Template));
  return true;
}

void TClient_key_writer_logic::Prepare_Clone_Key() {
  Put_Key_Bytes(packet_, Compose_Copy_Key_Bytes(clone_magic_, Access(), Persons(), Server_Options.HOTEL));
}

int TClient_key_writer_logic::Report(int code) {
  // The timer stops for every code, including progress codes, so a step that goes on waiting must
  // start it again. Wizards are posted each code with the current state; the station hears only of
  // success or of a code that ends the job.
  Timer(false);
  if (busy_ && caller_kind_ != Caller_None) {
    if (caller_kind_ == Caller_Read_Wizard || caller_kind_ == Caller_Write_Wizard) {
      if (caller_ != No_Window) PostMessage(caller_, WM_WRITER_RESULT, static_cast<uintptr_t>(state_), code);
    } else if (code == KR_All_Written) {
      Send_Job(Job_Done, code);
    } else if (Ends_Job(code)) {
      Send_Job(Job_Failed, code);
    }
  }
  if (!Ends_Job(code)) return code;
  // The message above had to go first, because releasing a wizard resets the state and the caller
  // kind. The station's branch does no Reset, so state_ and most of the record stay readable until
  // the next start.
  switch (caller_kind_) {
    case Caller_Read_Wizard: Release_Read(caller_); break;
    case Caller_Write_Wizard: Release_Write(caller_); break;
    case Caller_Fias:
      Set_Busy(false);
      caller_kind_ = Caller_None;
      break;
    default: break;
  }
  End_Fields();
  return code;
}

void TClient_key_writer_logic::Reset() {
  // Left untouched on purpose of the callers' order are busy_, the caller, packet_, magic_ and
  // need_new_serial_. The type and the two persons are written after the fill because their
  // defaults are set explicitly.
  state_ = STATE_IDLE;
  Clear_Answers();
  job_.fill(0);
  staff_aa_ = 0;
  Set_Job_Int(job_off::Key_Number, Kind_None);
  Set_Job_Int(job_off::Access_Mask, 0);
  job_[job_off::One] = 2;
  clone_ = false;
  job_[job_off::Kind] = 0;
  Set_Job_Int(job_off::Value, 0);
  clone_magic_ = 0;
  serial_wait_ = false;
}

void TClient_key_writer_logic::Clear_Answers() {
  // A zero room means that no answer is expected for it, so after this call Xport_Answer treats
  // later room answers as unknown.
  room1_aa_ = room2_aa_ = 0;
  room1_done_ = room2_done_ = room_updated_ = false;
}

void TClient_key_writer_logic::End_Fields() {
  Set_Job_Int(job_off::Room_AA, 0);
  Set_Job_Int(job_off::Twin_AA, 0);
  staff_aa_ = 0;
  Clear_Answers();
}

void TClient_key_writer_logic::Set_Busy(bool busy) {
  if (busy == busy_) return;
  busy_ = busy;
  if (!busy) port_.Hide_Next_Key_Msg();
  port_.Show_Busy(busy);
}

void TClient_key_writer_logic::Timer(bool on, int interval_ms) {
  // Zero keeps the interval that Limit stored, which is how the calls here use it.
  if (interval_ms > 0) interval_ = interval_ms;
  timer_on_ = on;
  port_.Set_Timer(on, interval_);
}

void TClient_key_writer_logic::Limit(int limit, int interval_ms) {
  tick_limit_ = limit;
  interval_ = interval_ms;
}

void TClient_key_writer_logic::Timer_Event() {
  // A tick that was already under way when the timer was switched off must not count against the
  // next wait.
  if (!timer_on_) return;
  ++ticks_;
  bool expired = ticks_ > tick_limit_;
  if (serial_wait_) {
    // The serial wait fails on the 10th tick itself, not on the one after, which keeps it to one
    // second. It is handled before the state switch because state_ already says the packet is
    // being sent.
    if (ticks_ < tick_limit_) return;
    // A second without record 4: the key cannot be made.
    serial_wait_ = false;
    Timer(false);
    Debug(QStringLiteral("<b>end</b> INC_LAST_SERIAL =0"));
    Set_State(STATE_EGGRAFI_APETYXE);
    return;
  }
  if (expired) {
    // For the small delay, running out is the normal way on to the encoder. The two station waits
    // have result codes of their own.
    switch (state_) {
      case STATE_SMALL_DELAY:
        Timer(false);
        Set_State(STATE_SEND_CMD_TO_QUARLEN);
        return;
      case STATE_ASK_ROOM_ALIVE:
        Timer(false);
        Report(KR_Client_Asked_Room_Alive);
        return;
      case STATE_WAIT_STAFF_ANSWER:
        Timer(false);
        Report(KR_Client_Waiting_Answer);
        return;
      default: break;
    }
  } else if (state_ != STATE_SEND_CMD_TO_XPORT && Check_Encoder_Link() != 0) {
    // A lost encoder link ends any other wait at once. The room push is exempt because the card is
    // already written and only the rooms' answers are missing. As this skips the switch above, a
    // link lost during the small delay reaches KR_Lost_Between_Keys below.
    expired = true;
  }
  if (!expired) {
    if (busy_ && caller_kind_ == Caller_Write_Wizard && caller_ != No_Window) Progress(2, ticks_);
    return;
  }
  Timer(false);
  Debug(Writer_Line(QStringLiteral("Timer_Event timeout, current_state = ") + QString::number(state_)));
  switch (state_) {
    case STATE_SEND_CMD_TO_XPORT:
      need_new_serial_ = true;
      Report(KR_Room_Timeout);
      break;
    case STATE_SEND_CMD_TO_QUARLEN: Report(KR_No_Echo); break;
    case STATE_ANAMENETAI: Report(KR_No_Confirmation); break;
    default: Report(KR_Lost_Between_Keys); break;
  }
}

// ===== the messages

void TClient_key_writer_logic::Controller_Online(int32_t room_aa, int online) {
  // An answer about a room other than the job's is ignored, so a late reply to an earlier question
  // cannot start this key.
  if (!busy_ || room_aa != Room_AA()) return;
  if (state_ != STATE_ASK_ROOM_ALIVE) {
    Debug(Writer_Line(QStringLiteral("a room-status answer came in state ") + Client_State_Name(state_)));
    return;
  }
  Timer(false);
  if (online == 0)
    Report(KR_Room_Offline);
  else
    Begin_Next_Key();
}

void TClient_key_writer_logic::Encoder_Echo(const TPacketo& received) {
  if (!timer_on_ || serial_wait_) return;
  Timer(false);
  TPacketo echo;
  // Only the bytes from Pos_X to Pos_W are copied, and the result is compared with the packet that
  // was sent. A difference is treated like a missing echo.
  for (int i = Pos_X; i <= Pos_W; ++i) echo.Set_Byte(i, received.Get_Byte(i));
  Set_State(packet_.Same_Packet(echo) ? STATE_ANAMENETAI : STATE_DEN_APOKRINETAI);
}

void TClient_key_writer_logic::Encoder_Confirmation(const TPacketo& received) {
  if (!timer_on_ || serial_wait_) return;
  Timer(false);
  const int type = Key_Type();
  int next = STATE_EGGRAFI_APETYXE;
  // An answer starting with 'r' is a refusal when its second byte is not zero. Otherwise the key
  // in the answer must still match the one sent, or the write counts as failed.
  const bool refused = received.Get_Byte(Pos_X) == 'r' && received.Get_Byte(Pos_Y) != 0;
  if (!refused && packet_.Same_Key(received)) {
    Debug(QStringLiteral("quarlen answered:"));
    Debug(QStringLiteral("  is_CLONE=") + QString::number(clone_ ? 1 : 0));
    Debug(QStringLiteral("  is_ARRIVAL=") + QString::number(Arrival() ? 1 : 0));
    Debug(QStringLiteral("  key_num=%1 (key %2)").arg(type).arg(Key_Type_To_Slot(type)));
    next = clone_ || Arrival() ? STATE_END : Room_Key_Type() ? STATE_SEND_CMD_TO_XPORT : STATE_END;
  }
  if (next == STATE_SEND_CMD_TO_XPORT || next == STATE_END) {
    if (clone_ && Room_AA() > 0 && Customer_Type(type)) {
      Send_Key_Report(Room_AA(), Report_Copy, static_cast<uint8_t>(type));
    } else if (Staff_Type(type)) {
      if (Send_Staff_Key(received)) {
        // STATE_WAIT_STAFF_ANSWER has no entry step in Set_State, so its timer is armed here.
        // Staff_Answer accepts nothing while the timer is off.
        ticks_ = 0;
        Limit(12, Tick_Ms);
        Timer(true);
        next = STATE_WAIT_STAFF_ANSWER;
      }
    } else if (type == Kind_Programming) {
      Send_Key_Report(0, Report_New_Key, Kind_Programming);
    }
    if (Arrival()) {
      Debug(Writer_Line(QStringLiteral("an arrival key is written")));
      Save_Arrival_Or_Network_Key();
      Send_Arrival_Key();
      Set_Arrival_Customer_Key(Arrival_Cust(), Key_Type_To_Slot(type), packet_.Get_Magic_Number(),
                               Access_Of_Packet(packet_));
    } else if (!clone_ && type == Kind_Network) {
      Save_Arrival_Or_Network_Key();
    }
  }
  Set_State(next);
}

void TClient_key_writer_logic::Save_Arrival_Or_Network_Key() {
  // The id and access are kept for reading after the job, as later keys overwrite magic_ and the
  // packet. Raising the flag gives the next serial key its own number.
  saved_magic_ = magic_;
  saved_access_ = Access_Of_Packet(packet_);
  need_new_serial_ = true;
}

void TClient_key_writer_logic::Xport_Answer(uintptr_t answer, intptr_t room_aa) {
  if (answer == 3) {
    // An encoder changed while the link to the station is down: everything stops.
    Timer(false);
    PostMessage(Window_Of(WIN_KEY_WRITE), WM_CLOSE_NOW, 0, 0);
    Set_Busy(false);
    caller_kind_ = Caller_None;
    End_Fields();
    return;
  }
  if (!timer_on_) return;
  if (room_aa <= 0) {
    Debug(Writer_Line(QStringLiteral("<b>WM_XPORT_ANSWER</b> LParam <= 0")));
    return;
  }
  const auto aa = static_cast<int32_t>(room_aa);
  if (aa != room1_aa_ && aa != room2_aa_) {
    Debug(Writer_Line(QStringLiteral("<b>WM_XPORT_ANSWER</b> unknown LParam")));
    return;
  }
  // Example with room 12 and twin 13: answer 1 for 12 marks only the first, and the key data waits
  // until 13 answers 1 as well. Without a twin the second room is 0 and counts as done below, so
  // one answer is enough. Ticks are not restarted in between, so the rooms and the storing share
  // the limit of 18.
  if (aa == room1_aa_) {
    if (answer == 1) room1_done_ = true;
    if (answer == 2) room_updated_ = true;
  }
  if (aa == room2_aa_) {
    if (answer == 1) room2_done_ = true;
    if (answer == 2) room_updated_ = true;
  }
  if (room1_aa_ == 0) room1_done_ = true;
  if (room2_aa_ == 0) room2_done_ = true;
  if (room_updated_) Timer(false);
  const int type = Key_Type();
  // A failure from either room ends the push, even when the other has already taken the key.
  if (answer == 0) {
    need_new_serial_ = true;
    Report(KR_Room_Timeout);
  } else if (answer == 1 && room1_done_ && room2_done_ && Room_Key_Type()) {
    // The room and its twin have the key: the station stores it.
    Send_Key_Data();
  } else if (answer == 2 && room_updated_) {
    Timer(false);
    need_new_serial_ = true;
    if (Room_AA() > 0) {
      if (Customer_Type(type))
        Send_Key_Report(Room_AA(), Report_New_Key, static_cast<uint8_t>(type));
      else if (type == Kind_Shop)
        Send_Key_Report(Room_AA(), Report_Shop_Key, Kind_Shop);
    }
    Report(KR_Key_Stored);
    Set_State(STATE_END);
  }
}

void TClient_key_writer_logic::Staff_Answer(bool done, int32_t staff_aa) {
  // With a staff entry set, an answer for another entry is ignored. A refusal is reported with the
  // same code as a time-out.
  if ((staff_aa_ != 0 && staff_aa_ != staff_aa) || !timer_on_) return;
  Timer(false);
  if (done) {
    Send_Key_Report(staff_aa_, Report_New_Key, static_cast<uint8_t>(Key_Type()));
    Set_State(STATE_END);
  } else {
    Report(KR_Client_Waiting_Answer);
  }
}

// ===== what goes out

void TClient_key_writer_logic::Post_Caller(unsigned msg, uintptr_t w, intptr_t l) {
  if (caller_ != No_Window) PostMessage(caller_, msg, w, l);
}

void TClient_key_writer_logic::Progress(uintptr_t what, intptr_t value) {
  // Value 1 announces the length of a wait and 2 the ticks passed; other callers than the write
  // wizard get neither.
  if (caller_kind_ == Caller_Write_Wizard) Post_Caller(WM_WRITER_PROGRESS, what, value);
}

void TClient_key_writer_logic::Debug(const QString& line) {
  if (port_.Debug_On()) port_.Debug(line);
}

bool TClient_key_writer_logic::Send(const TReq_Bytes& request, const QString& line) {
  Debug(line);
  // Only the staff key step looks at the result. Elsewhere a request that expects an answer relies
  // on the running timer to notice the failure.
  if (!port_.Link_Connected()) return false;
  if (port_.Send_Request(request)) return true;
  Debug(QStringLiteral("Exception: the request was not sent"));
  return false;
}

void TClient_key_writer_logic::Send_Job(uint8_t sub_code, int code) {
  // The sub-code and result go into a copy, so that sending does not change the phase kept in
  // job_.
  Key_Job_Rec job = job_;
  job[job_off::Phase] = sub_code;
  Bytes_Set_Int32(job.data() + job_off::Result, code);
  if (sub_code == Job_Ask_Room_Online) Set_Job_Int(job_off::Result, 0);
  TKey_Job_Req request;
  std::copy(job.begin(), job.end(), request.Job.begin());
  Send(Encode_Key_Job(request), Writer_Line(QStringLiteral("Sending KEY JOB (%1, %2) to server").arg(sub_code).arg(
                                                KeyWriterErrorText(code))));
}

void TClient_key_writer_logic::Send_Key_Report(int32_t aa, uint8_t kind, uint8_t type) {
  TKey_Report_Req request;
  request.AA = aa;
  request.Event_Code = Key_Event_Code;
  request.Kind = kind;
  request.Type_Or_Copy = type;
  Send(Encode_Key_Report(request), Writer_Line(QStringLiteral("Sending WRITE LOG REQUEST to server")));
}

void TClient_key_writer_logic::Send_Write_Key() {
  TWrite_Key_Req request;
  request.Room_AA = Room_AA();
  request.Key_Type = static_cast<uint8_t>(Key_Type());
  const int position = Kind_Position_Code(Key_Type());
  // A type without a position code, given as a negative number, is sent with position 2.
  request.Position = static_cast<uint8_t>(position < 0 ? 2 : position);
  for (int i = 0; i < Key_Packet_Bytes; ++i) request.Packet[static_cast<std::size_t>(i)] = packet_.Get_Byte(Pos_X + i);
  Send(Encode_Write_Key(request), Writer_Line(QStringLiteral("Sending WRITE KEY REQUEST to server")));
}

void TClient_key_writer_logic::Send_Key_Data() {
  TKey_Data_Req request;
  request.Room_AA = Room_AA();
  request.Key_Type = static_cast<uint8_t>(Key_Type());
  request.Access_Bits = Access();
  // Using magic_ is right here because copies, which carry clone_magic_, go straight to STATE_END
  // and never reach this request.
  request.Key_Id = static_cast<int32_t>(magic_);
  request.PMS_AA = Job_Int(job_off::G_Number);
  request.Share_Text = SI_Text().toStdString();
  Send(Encode_Key_Data(request), Writer_Line(QStringLiteral("Sending UPDATE ROOM to server")));
}

void TClient_key_writer_logic::Send_Arrival_Key() {
  TArrival_Key_Req request;
  request.Cust_AA = Arrival_Cust();
  // A negative slot would wrap to a large number in the unsigned byte (-1 becomes 255), so it is
  // sent as 0.
  request.Key_Number = static_cast<uint8_t>(std::max(0, Key_Type_To_Slot(Key_Type())));
  // The words start at D bytes 1, 5, 9, 13 and 17 and so cover the 20 key bytes without a gap; the
  // last word holds the access bytes.
  for (int w = 0; w < 5; ++w) request.Words[static_cast<std::size_t>(w)] = static_cast<int32_t>(Big_Endian_Word(packet_, 1 + 4 * w));
  request.Room_AA = Room_AA();
  request.Share_Text = SI_Text().toStdString();
  Send(Encode_Arrival_Key(request), Writer_Line(QStringLiteral("Sending ARRIVAL KEY to server")));
}

bool TClient_key_writer_logic::Send_Staff_Key(const TPacketo& received) {
  TStaff_Key_Req request;
  request.Key_Kind = Key_Type();
  request.Staff_AA = staff_aa_;
  request.Prosbasi = FAC_Flags_From_Bits(Access(), 0);
  request.Key_Id = static_cast<int32_t>(magic_);
  // The 20 key bytes come from the encoder's confirmation, not from packet_, so the station gets
  // what the encoder reported.
  for (int i = 0; i < 20; ++i) request.Key_Text.push_back(static_cast<char>(received.Get_Byte(Pos_D1 + i)));
  return Send(Encode_Staff_Key(request), Writer_Line(QStringLiteral("Sending STAFF KEY to server")));
}

}  // namespace zento::ws
