#pragma once
// The job of one key writer and its state machine: from the start of a job through the
// card written on the encoder (its echo and its confirmation) and, for room keys, the
// push to the room controllers of the room, its twin and its family, to the stored key
// and the report to the caller. Every step runs on the main thread; the timer is the
// port's (Tkey_writer's QTimer), which calls Timer_Tick.
//
// What the writer does outside itself (the encoder, the room controllers, the database
// rows of the stored keys, the PMS, the popups, the debug log) goes through its port, so
// that the machine runs in tests against a port of the test's. Messages to the caller
// window (1639, 1640, 1641) and to the main window (1595) are posted as they are.

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>
#include <functional>

#include "core/frames/fias_record.h"
#include "core/frames/packeto.h"
#include "core/keys/key_template.h"
#include "keycards/key_kinds.h"
#include "platform/messages.h"

namespace zento {
struct TRoom;
struct TStaffRec;
}  // namespace zento

namespace zento::keycards {

// The writer's encoder: number 1..9 (below 1 not configured), selector 0 local,
// above 0 the AA of a network encoder (device kind 1), below 0 none; HID flag for the
// local one.
struct TEncoder_Config {
  int32_t number = -1;
  int32_t selector = -1;
  bool hid = false;

  bool Configured() const { return number > 0 && selector >= 0; }
  bool Local() const { return number >= 1 && selector == 0; }
  bool Network() const { return number >= 1 && selector > 0; }
};

class TKey_Writer_Port {
 public:
  virtual ~TKey_Writer_Port() = default;

  // --- the encoder
  // 0 ready; -1 encoder object or network encoder record missing, -2 not connected,
  // -3 no usable encoder.
  virtual int Check_Encoder(const TEncoder_Config& encoder) = 0;
  virtual void Send_To_Encoder(const TEncoder_Config& encoder, const TPacketo& packet) = 0;
  // The busy state on the main window's encoder icon (local writers).
  virtual void Show_Busy(const TEncoder_Config& encoder, bool busy) = 0;
  virtual void Set_Timer(bool on, int interval_ms) = 0;

  // --- the room controllers
  // The room has a live connection to its controller.
  virtual bool Room_Connected(const TRoom* room) const = 0;
  virtual void Send_Save_Id(TRoom* room) = 0;
  virtual void Send_Write_Key(TRoom* room, int writer_number, int position, const TPacketo& key) = 0;
  // A virtual room has no controller: the main window completes the write.
  virtual void Write_To_Dummy(TRoom* room, int writer_number, const TPacketo& key, int position) = 0;

  // --- the key's stored places
  // The next card serial; 0 when the counter cannot be read.
  virtual uint32_t Next_Card_Serial() = 0;
  virtual bool Save_Written_Staff_Key(TStaffRec* staff, int kind, const QString& key_text,
                                      uint32_t key_id, int32_t flags) = 0;
  // UPDATE_SI_KEY and the entry's key columns (ARRIVAL_CUSTS), then the workstations.
  virtual void Save_Arrival_Key(int32_t arrival_aa, int slot, uint32_t key_id,
                                const KeyContent20& bytes) = 0;
  // The PMS guest's PMS_KEYS row of the key.
  virtual void Save_Pms_Key_Row(int32_t guest, uint32_t key_id, int32_t access_mask) = 0;
  // The kind of the first empty key of the PMS guest's arrival entry; -1 none.
  virtual int First_Empty_Arrival_Key_Kind(int32_t guest) = 0;

  // --- the PMS link and the popups of its jobs
  virtual void Fias_Key_Answer(int code, const FIAS_Rec& request) = 0;
  virtual void Fias_Send_KA(const FIAS_Rec& request, uint32_t key_id) = 0;
  // The key card popup for the key; next and total 0 for no numbers.
  virtual void Show_Key_Card(const TPacketo& key, int next, int total) = 0;
  virtual void Hide_Next_Key_Msg() = 0;

  // --- the debug log (the encoder lines only while "Log Usb Quarlen" is checked)
  virtual bool Log_Encoder_On() const = 0;
  virtual void Log(const QString& text) = 0;
};

// One room that the key was pushed to.
struct TKey_Target {
  int32_t room_aa = 0;
  bool answered = false;
};

class TKey_Writer_Logic {
 public:
  TKey_Writer_Logic(TKey_Writer_Port& port, TEncoder_Config encoder);

  // --- encoder
  const TEncoder_Config& Encoder() const { return encoder_; }
  void Set_Number(int32_t number) { encoder_.number = number; }
  // A selector above 0 clears the HID flag.
  void Set_Device(int32_t selector);
  // Setting the flag sets the selector to 0.
  void Set_Hid(bool hid);
  QString Device_Name() const;
  int Check_Encoder() { return port_.Check_Encoder(encoder_); }

  // --- operations
  // Begins a job (a running one is replaced); on true the caller calls Begin_Next_Key.
  bool Start(WindowHandle caller, int caller_kind, int32_t room_number, char letter,
             int32_t staff_aa, int kind, int32_t access_mask, int persons, bool copy,
             uint32_t copied_key_id, bool arrival, int32_t arrival_aa);
  // A FIAS job: the record and the kind, room and arrival entry the request was prepared
  // for (Fias_Key_Creation). Busy: 28 answered, nothing changes.
  struct TFias_Job {
    int kind = Kind_None;
    int32_t room_aa = 0;
    int32_t room_number = 0;
    char letter = 0;
    bool arrival = false;
    int32_t arrival_aa = 0;
    int keys = 1;
  };
  // The job's copy of the FIAS record, which the request's preparation edits (its SI
  // and CT fields) before the writer answers with it.
  FIAS_Rec& Fias_Record_To_Edit() { return fias_; }
  // Takes the writer for a FIAS job; false (28 answered) when it is busy.
  bool Reserve_For_Fias(const FIAS_Rec& request);
  // Fills the FIAS job's fields once the request was prepared.
  void Set_Fias_Job(const TFias_Job& job, int32_t access_mask);
  void Begin_Next_Key();
  void Reserve_For_Read(WindowHandle read_window);
  void Release_Read(WindowHandle window);
  void Release_Write(WindowHandle window);
  void Send_To_Encoder() { port_.Send_To_Encoder(encoder_, packet_); }
  // Reports the code to the caller; an ending code frees the writer.
  int Report(int code);

  // --- what the port's timer and the messages drive
  void Timer_Tick();
  void On_Quarlen_Answer(const TPacketo* packet, intptr_t source);  // 1600
  void On_Quarlen_Ok(const TPacketo* packet, intptr_t source);      // 1601
  void On_Xport_Answer(uintptr_t done, intptr_t room_aa);           // 1603

  // --- state, for the owner and tests
  bool Is_Busy() const { return busy_; }
  int State() const { return state_; }
  bool Timer_Running() const { return timer_on_; }
  int Interval() const { return interval_; }
  int Ticks() const { return ticks_; }
  int Tick_Limit() const { return tick_limit_; }
  int Caller_Kind() const { return caller_kind_; }
  WindowHandle Caller_Window() const { return caller_; }
  const QList<TKey_Target>& Targets() const { return targets_; }
  TPacketo& Packet() { return packet_; }
  uint32_t Key_Id() const { return key_id_; }
  uint32_t Last_Key_Id() const { return last_key_id_; }
  int16_t Written_Access() const { return written_access_; }
  int Kind() const { return kind_; }
  int32_t Room_AA() const { return room_aa_; }
  int Keys_Left() const { return keys_left_; }
  const FIAS_Rec& Fias_Record() const { return fias_; }
  bool Fias_Job() const;

 private:
  void Reset_Job();
  void Release(int caller_kind, WindowHandle window);
  void Set_Busy(bool busy);
  void Set_State(int state);
  void Timer(bool on);
  void Timer(bool on, int interval);
  void Post_Caller(unsigned msg, uintptr_t wParam, intptr_t lParam);
  void Progress(uintptr_t what, intptr_t value);
  void Log_Encoder(const QString& text);
  bool Build_Key();
  void Build_Copy_Key();
  void Enter_Send_To_Encoder();
  void Enter_Send_To_Rooms();
  void Send_To_Extra_Room(TRoom* room, int position);
  bool Store_At_Confirmation(const TPacketo& confirmation);
  void Store_Room_Keys(TRoom* answering);
  void Store_At_End();
  void End_Of_Key();
  void Log_Key_Event(int32_t room_aa, int which, const QString& middle);
  TRoom* Push_Target() const;
  bool Reachable(const TRoom* room) const;
  int Next_Kind() const;

  TKey_Writer_Port& port_;
  TEncoder_Config encoder_;
  int state_ = STATE_IDLE;
  bool busy_ = false;
  int caller_kind_ = Caller_None;
  WindowHandle caller_ = No_Window;
  bool timer_on_ = false;
  int interval_ = 10;
  int ticks_ = 0;
  int tick_limit_ = 0;
  QList<TKey_Target> targets_;
  int32_t room_aa_ = 0;
  int32_t staff_aa_ = 0;
  int32_t room_number_ = 0;
  char letter_ = 0;
  int kind_ = Kind_None;
  int32_t access_mask_ = 0;
  int persons_ = 2;
  bool copy_ = false;
  bool arrival_ = false;
  int keys_total_ = 1;
  int keys_left_ = 1;
  int32_t arrival_aa_ = 0;
  TPacketo packet_;
  bool need_new_key_id_ = true;
  uint32_t key_id_ = 0;
  uint32_t copied_key_id_ = 0;
  uint32_t last_key_id_ = 0;
  int16_t written_access_ = 0;
  FIAS_Rec fias_{};
};

// Check_Room_Online_For_Key: -1 no room or another AA than the expected (non-zero) one;
// -2 the room, its twin or (rented family parent) a member has neither a connection
// nor IS_VIRTUAL; else 0.
int Check_Room_Online_For_Key(const TRoom* room, int32_t expected_aa);
// The same with the connection test given (the writer asks its port).
int Check_Room_Online_For_Key(const TRoom* room, int32_t expected_aa,
                              const std::function<bool(const TRoom*)>& connected);

// The first slot 1..7 with neither a key id nor a local key, as a key kind; -1 none.
int First_Free_Slot_Key_Kind(const TRoom* room);
int First_Free_Slot_Key_Kind_By_AA(int32_t room_aa);

}  // namespace zento::keycards
