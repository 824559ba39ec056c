#pragma once
// The workstation's key writer, for tests: every call is recorded; whether a writer
// exists, is busy and takes a job is set by the test; its messages go to `window`.

#include "testkit/fakes/call_recorder.h"
#include "testkit/fakes/scoped_fake.h"
#include "workstation/services/ws_key_writer.h"

namespace zento::testkit {

class FakeWsKeyWriter : public ws::TWs_Key_Writer_Service, public CallRecorder {
 public:
  bool Exists() const override { return exists; }
  bool Is_Busy() const override { return busy; }
  QString Busy_Job_Tag() const override { return job_tag; }
  bool Start_Server_Job(const Key_Job_Rec& job) override {
    record(__func__, job[0]);
    return accepts;
  }
  void Cancel_Server_Job() override { record(__func__); }
  void Take_Online_Status(const Key_Job_Rec& job) override { record(__func__, job[0]); }
  void Session_Closed() override { record(__func__); }
  WindowHandle Writer_Handle() const override { return window; }
  void Hide_Key_Popup() override { record(__func__); }
  bool Caller_Is_Read_Wizard() const override { return caller_is_read_wizard; }

  bool exists = true;
  bool busy = false;
  bool accepts = true;
  bool caller_is_read_wizard = false;
  QString job_tag;
  WindowHandle window = No_Window;
};

using ScopedFakeWsKeyWriter = ScopedFake<FakeWsKeyWriter, ws::TWs_Key_Writer_Service>;

}  // namespace zento::testkit
