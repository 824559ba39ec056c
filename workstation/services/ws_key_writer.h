#pragma once
// What the workstation's record dispatcher, encoder router and session close ask of the
// key writer, its wizards and the key-card popup. The program installs the real writer;
// without one, no writer exists: a key job the station sends is answered as busy.

#include <QString>

#include "core/frames/key_job_record.h"
#include "core/services/service_slot.h"
#include "platform/messages.h"

namespace zento::ws {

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
