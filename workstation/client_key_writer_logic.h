#pragma once
// The workstation's key writer: one key card (or a series the main station orders) on the
// desk's own encoder, then the main station gives the card serial, pushes the key to the
// room, its twin and its family and stores it. Its callers: the write-key wizard (caller
// kind 2, messages 1624..1626), the read-key wizard (kind 1, which only reserves the
// encoder) and the main station (kind 3, record 29; the writer answers with request 21).
//
// A state machine on the main thread, driven by the port's timer (Timer_Event) and by the
// messages the dispatcher and the encoder router send (the handlers below). Everything
// it does outside itself goes through its port, so that it runs in tests on the test's
// port and clock. No key byte, hotel code or master byte goes to the debug lines.

#include <QString>

#include <cstdint>

#include "core/frames/key_job_record.h"
#include "core/frames/packeto.h"
#include "keycards/key_kinds.h"
#include "platform/messages.h"
#include "workstation/services/ws_key_writer.h"
#include "wsserver/wire/wire_sizes.h"

namespace zento::ws {

// The workstation's own states beside the shared ones (keycards/key_kinds.h).
constexpr int STATE_ASK_ROOM_ALIVE = 55;     // waiting for the room-online answer (record 29)
constexpr int STATE_WAIT_STAFF_ANSWER = 56;  // waiting for record 28
// The state's name for the debug lines.
QString Client_State_Name(int state);

// Result codes of the workstation's own (the names are keycards::Key_Result_Name's).
constexpr int KR_Client_Asked_Room_Alive = 23;
constexpr int KR_Client_Coder_Busy = 24;
constexpr int KR_Client_Waiting_Answer = 26;

// Request 21's sub-codes.
constexpr uint8_t Job_Accepted = 2;
constexpr uint8_t Job_Ask_Room_Online = 3;
constexpr uint8_t Job_Failed = 6;
constexpr uint8_t Job_Done = 7;

// How long the writer waits for a new card serial (record 4) before the key fails.
constexpr int Serial_Wait_Ms = 1000;

class TClient_Key_Writer_Port {
 public:
  virtual ~TClient_Key_Writer_Port() = default;
  // 0 when the HID encoder link exists and is connected, or the USB link thread exists
  // and is connected; -1 neither link object (or only a disconnected HID link); -2 the USB
  // thread exists but is not connected.
  virtual int Check_Encoder_Link() = 0;
  // The HID link when connected, else the USB thread.
  virtual void Send_To_Encoder(const TPacketo& packet) = 0;
  // The link to the main station is up.
  virtual bool Link_Connected() = 0;
  // Sends a request; false when it was not sent.
  virtual bool Send_Request(const TReq_Bytes& request) = 0;
  virtual void Set_Timer(bool on, int interval_ms) = 0;
  // The main window redraws its encoder icons.
  virtual void Show_Busy(bool busy) = 0;
  // The next-key popup "Prepare the next key" / "i / n".
  virtual void Show_Next_Key_Msg(int i, int n) = 0;
  virtual void Hide_Next_Key_Msg() = 0;
  // The key card popup for the key written for the main station.
  virtual void Show_Key_Card(const TPacketo& key) = 0;
  // The debug list's "debug usb" lines.
  virtual bool Debug_On() const = 0;
  virtual void Debug(const QString& line) = 0;
};

class TClient_key_writer_logic {
 public:
  explicit TClient_key_writer_logic(TClient_Key_Writer_Port& port);

  // --- the callers
  bool Is_Busy() const { return busy_; }
  int Check_Encoder_Link() { return port_.Check_Encoder_Link(); }
  bool Encoder_Ready() { return Check_Encoder_Link() == 0; }
  // True when accepted (the caller then follows 1624); false when the encoder is not
  // there (code 1, 2 or 3 reported).
  bool Start_Write(const TWrite_Start& start);
  // False when busy.
  bool Reserve_For_Read(WindowHandle caller);
  void Release_Write(WindowHandle caller);
  void Release_Read(WindowHandle caller);
  // A key of a job the main station orders (record 29 sub-code 1); false when busy or
  // when the encoder is not there.
  bool Start_Server_Job(const Key_Job_Rec& job);
  void Cancel_Server_Job();
  // The key goes out (state 297, or 2 at once for a wizard).
  void Begin_Next_Key();
  // Record 29 sub-code 4 for the job in progress: the station's answer fields.
  void Take_Online_Status(const Key_Job_Rec& job);

  // --- the messages
  void Encoder_Echo(const TPacketo& received);          // 1600
  void Encoder_Confirmation(const TPacketo& received);  // 1601
  void Xport_Answer(uintptr_t answer, intptr_t room_aa);  // 1603
  void Card_Serial(uint32_t serial);                    // 1606
  void Staff_Answer(bool done, int32_t staff_aa);       // 1623 (record 28)
  void Controller_Online(int32_t room_aa, int online);  // 1628
  // One tick of the state timer.
  void Timer_Event();

  // --- for the service and tests
  int State() const { return state_; }
  int Caller_Kind() const { return caller_kind_; }
  WindowHandle Caller() const { return caller_; }
  QString Job_Tag() const;
  const Key_Job_Rec& Job() const { return job_; }
  const TPacketo& Packet() const { return packet_; }
  bool Need_New_Serial() const { return need_new_serial_; }
  uint32_t Magic() const { return magic_; }
  uint32_t Saved_Magic() const { return saved_magic_; }
  int16_t Saved_Access() const { return saved_access_; }
  int Ticks() const { return ticks_; }
  int Tick_Limit() const { return tick_limit_; }
  int Interval() const { return interval_; }
  bool Timer_On() const { return timer_on_; }
  bool Waiting_For_Serial() const { return serial_wait_; }

 private:
  // The job's fields.
  int32_t Job_Int(std::size_t at) const;
  void Set_Job_Int(std::size_t at, int32_t value);
  int Key_Type() const { return Job_Int(key_job_offset::Key_Number); }
  int32_t Room_AA() const { return Job_Int(key_job_offset::Room_AA); }
  int32_t Twin_AA() const { return Job_Int(key_job_offset::Twin_AA); }
  bool Arrival() const { return job_[key_job_offset::Kind] == 1; }
  int32_t Arrival_Cust() const { return Job_Int(key_job_offset::Value); }
  int32_t Access() const { return Job_Int(key_job_offset::Access_Mask) & 0x0FFF; }
  int Persons() const { return job_[key_job_offset::One]; }
  int Key_Index() const { return job_[key_job_offset::Key_Index]; }
  int Key_Count() const { return job_[key_job_offset::Key_Count]; }
  QByteArray SI_Text() const;
  bool Room_Key_Type() const;

  void Set_State(int state);
  void Enter_Send_To_Encoder();
  void Continue_Send_To_Encoder();
  int Report(int code);
  void Reset();
  void Set_Busy(bool busy);
  void Timer(bool on, int interval_ms = 0);
  void Limit(int limit, int interval_ms);
  void Clear_Answers();
  void End_Fields();
  bool Prepare_Key();
  void Prepare_Clone_Key();
  bool Put_Room_Key_Serial();
  void Ask_For_Serial();
  void Post_Caller(unsigned msg, uintptr_t w, intptr_t l);
  void Progress(uintptr_t what, intptr_t value);
  void Debug(const QString& line);
  bool Send(const TReq_Bytes& request, const QString& line);
  void Send_Job(uint8_t sub_code, int code);
  void Send_Key_Report(int32_t aa, uint8_t kind, uint8_t type);
  void Send_Write_Key();
  void Send_Key_Data();
  void Send_Arrival_Key();
  bool Send_Staff_Key(const TPacketo& received);
  void Save_Arrival_Or_Network_Key();

  TClient_Key_Writer_Port& port_;
  int state_ = keycards::STATE_IDLE;
  bool busy_ = false;
  int caller_kind_ = keycards::Caller_None;
  WindowHandle caller_ = No_Window;
  int ticks_ = 0;
  int tick_limit_ = 0;
  int interval_ = 10;
  bool timer_on_ = false;
  int32_t room1_aa_ = 0;
  int32_t room2_aa_ = 0;
  bool room1_done_ = false;
  bool room2_done_ = false;
  bool room_updated_ = false;
  int32_t staff_aa_ = 0;
  bool clone_ = false;
  TPacketo packet_;
  bool need_new_serial_ = true;
  uint32_t magic_ = 0;
  uint32_t clone_magic_ = 0;
  uint32_t saved_magic_ = 0;
  int16_t saved_access_ = 0;
  uint32_t new_serial_ = 0;
  bool serial_wait_ = false;  // state 2 waits for record 4 before the packet goes out
  Key_Job_Rec job_{};
};

}  // namespace zento::ws
