#pragma once
// What the workstation's record dispatcher, encoder router, session close and key wizards
// ask of the key writer (TClient_key_writer, workstation/client_key_writer.h) and the
// key-card popup. The program installs the real writer; without one, no writer exists: a
// key job the station sends is answered as busy and a wizard's start is refused.
//
// A wizard starts a key with Start_Write and follows it through its window's messages:
// 1624 WM_WRITER_RESULT (state / result code; codes 0 and 13..16 leave the job running),
// 1625 WM_WRITER_PROGRESS (1 range / limit, 2 position / ticks), 1626 WM_WRITER_KEY_NUMBER
// (16 / key id); the write wizard's slot WIN_KEY_WRITE also gets 1609 (the job has no room)
// and 1620 (an encoder changed while the link is down: the job is gone).

#include <QString>

#include <cstdint>

#include "core/frames/key_job_record.h"
#include "core/frames/packeto.h"
#include "core/services/service_slot.h"
#include "keycards/key_kinds.h"
#include "platform/messages.h"

namespace zento::ws {

// What a key wizard starts a key with.
struct TWrite_Start {
  WindowHandle caller = No_Window;  // the wizard's window: 1624..1626 go there
  int caller_kind = keycards::Caller_Write_Wizard;
  int32_t room_number = 0;
  uint8_t room_letter = 0;
  int32_t room_aa = 0;
  int32_t staff_aa = 0;     // key types 3, 4, 8
  int key_type = keycards::Kind_None;
  int32_t access = 0;       // the 12 access bits
  int persons = 2;
  bool clone = false;       // a copy of the key clone_magic
  uint32_t clone_magic = 0;
  bool arrival = false;     // a key of an arriving customer
  int32_t arrival_cust = 0;
};

class TWs_Key_Writer_Service {
 public:
  virtual ~TWs_Key_Writer_Service() = default;
  // A writer exists on this workstation.
  virtual bool Exists() const = 0;
  virtual bool Is_Busy() const = 0;
  // The tag (the workstation text of the job) of the job in progress.
  virtual QString Busy_Job_Tag() const = 0;
  // A job the station asks this workstation's encoder to write; false: refused.
  virtual bool Start_Server_Job(const Key_Job_Rec& job) = 0;
  virtual void Cancel_Server_Job() = 0;
  // The online-status fields of record 29 sub 4 copied into the job in progress.
  virtual void Take_Online_Status(const Key_Job_Rec& job) = 0;
  // The link closed: jobs of the wizards are aborted, the station's cancelled.
  virtual void Session_Closed() = 0;
  // The writer's window handle for messages 1600..1628, and the two wizards'.
  virtual WindowHandle Writer_Handle() const = 0;
  // The next-key popup is hidden.
  virtual void Hide_Key_Popup() = 0;
  // The job in progress was started by the key-read wizard (the encoder router sends its
  // 114 answers there).
  virtual bool Caller_Is_Read_Wizard() const { return false; }

  // --- the key wizards (main thread)
  // 0 the desk encoder is ready; -1 no encoder link, -2 the USB link is not connected.
  virtual int Check_Encoder_Link() { return -1; }
  // True when the key was started (1624 follows with code 0, or the room question runs);
  // false when the encoder is not there (1624 with code 1, 2 or 3 came already) or no
  // writer exists.
  virtual bool Start_Write(const TWrite_Start&) { return false; }
  // The key that Start_Write accepted with code 0 goes to the encoder.
  virtual void Begin_Next_Key() {}
  // The read wizard takes the encoder (1600/1601 then go to it); false when busy.
  virtual bool Reserve_For_Read(WindowHandle) { return false; }
  // The wizard's job ends (only the wizard that started it).
  virtual void Release_Write(WindowHandle) {}
  virtual void Release_Read(WindowHandle) {}
  // A packet to the desk encoder (the read wizard's 'l'), while the encoder is ready.
  virtual void Send_To_Encoder(const TPacketo&) {}
  // The writer's state (keycards/key_kinds.h and 55, 56).
  virtual int State() const { return keycards::STATE_IDLE; }
  // The write wizard's summary (code 14) shows the writer's packet; code 12 hands an
  // arrival or network key's magic number and access bits back to the wizard's caller.
  virtual TPacketo Packet() const { return {}; }
  virtual uint32_t Saved_Magic() const { return 0; }
  virtual uint16_t Saved_Access() const { return 0; }
};

class TNo_Ws_Key_Writer final : public TWs_Key_Writer_Service {
 public:
  bool Exists() const override { return false; }
  bool Is_Busy() const override { return false; }
  QString Busy_Job_Tag() const override { return {}; }
  bool Start_Server_Job(const Key_Job_Rec&) override { return false; }
  void Cancel_Server_Job() override {}
  void Take_Online_Status(const Key_Job_Rec&) override {}
  void Session_Closed() override {}
  WindowHandle Writer_Handle() const override { return No_Window; }
  void Hide_Key_Popup() override {}
};

inline TWs_Key_Writer_Service& Ws_Key_Writer() { return Installed_Or<TWs_Key_Writer_Service, TNo_Ws_Key_Writer>(); }

}  // namespace zento::ws
