#pragma once
// What the workstation's record dispatcher, encoder router and session close ask of the
// key writer, its wizards and the key-card popup. The program installs the real writer;
// without one, no writer exists: a key job the station sends is answered as busy.

#include <QString>

#include <cstdint>

#include "core/frames/key_job_record.h"
#include "core/frames/packeto.h"
#include "core/services/service_slot.h"
#include "platform/messages.h"

namespace zento::ws {

// What the write wizard hands to the writer for one key.
struct TWs_Write_Start {
  int32_t Room_Number = 0;
  uint8_t Room_Letter = 0;
  int32_t Room_AA = 0;
  int32_t Staff_AA = 0;
  int Key_Type = -1;
  int32_t Access = 0;  // 12 access bits
  int Persons = 0;
  bool Clone = false;
  uint32_t Clone_Magic = 0;
  bool Arrival = false;
  int32_t Arrival_Cust_AA = 0;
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

  // ----- what the two key wizards use (neutral answers: no writer, no encoder)
  // 0 an encoder link is connected; -1 no link object (or only an unplugged HID one);
  // -2 the USB link is there but not connected.
  virtual int Check_Encoder_Link() const { return -1; }
  // A write for the write wizard (caller kind 2); true when accepted. The wizard then
  // waits for the room's online answer (customer keys) or calls Begin_Next_Key.
  virtual bool Start_Write(WindowHandle caller, const TWs_Write_Start& start) {
    (void)caller;
    (void)start;
    return false;
  }
  virtual void Begin_Next_Key() {}
  // The read wizard drives the encoder itself: the writer is busy for it meanwhile.
  virtual void Reserve_For_Read(WindowHandle caller) { (void)caller; }
  virtual void Release_Read(WindowHandle caller) { (void)caller; }
  virtual void Release_Write(WindowHandle caller) { (void)caller; }
  // The packet is copied into the writer's packet and sent to the encoder.
  virtual void Send_To_Encoder(const TPacketo& packet) { (void)packet; }
  // The writer's packet (the card last written) and what an arrival or network key saved.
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
