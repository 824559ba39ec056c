/*
 * Plays the key writer for both of its users, the side that hands over server jobs and the wizards
 * that read or write keys. Requests are recorded, while plain state queries answer a field and
 * leave no trace. No job runs here: accepting one does not set busy, so the test moves that state
 * itself.
 */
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
  // --- the wizards' side
  int Check_Encoder_Link() override { return link; }
  bool Start_Write(const ws::TWrite_Start& start) override {
    record(__func__, start.key_type);
    last_caller = start.caller;
    last_start = start;
    return accepts_write;
  }
  void Begin_Next_Key() override { record(__func__); }
  // Only busy refuses a reservation, and reserved_by then keeps its value. A second caller
  // replaces the first, because an existing reservation is not checked.
  bool Reserve_For_Read(WindowHandle caller) override {
    record(__func__);
    if (busy) return false;
    reserved_by = caller;
    return true;
  }
  void Release_Read(WindowHandle caller) override {
    record(__func__);
    // A release from a window that is not the holder is recorded but leaves the reservation in
    // place.
    if (caller == reserved_by) reserved_by = No_Window;
  }
  // The handle is recorded as 1, or 0 for No_Window, so the expected call does not depend on its
  // actual value.
  void Release_Write(WindowHandle caller) override { record(__func__, static_cast<int>(caller != No_Window)); }
  void Send_To_Encoder(const TPacketo& packet) override {
    // Only the byte at Pos_X goes into the call; the whole packet stays in sent until the next one
    // overwrites it.
    record(__func__, packet.Get_Byte(Pos_X));
    sent = packet;
  }
  TPacketo Packet() const override { return packet; }
  uint32_t Saved_Magic() const override { return saved_magic; }
  uint16_t Saved_Access() const override { return saved_access; }

  bool exists = true;
  bool busy = false;
  bool accepts = true;
  bool caller_is_read_wizard = false;
  QString job_tag;
  WindowHandle window = No_Window;
  int link = 0;
  bool accepts_write = true;
  WindowHandle last_caller = No_Window;
  ws::TWrite_Start last_start;
  WindowHandle reserved_by = No_Window;
  TPacketo sent;
  TPacketo packet;
  uint32_t saved_magic = 0;
  uint16_t saved_access = 0;
};

using ScopedFakeWsKeyWriter = ScopedFake<FakeWsKeyWriter, ws::TWs_Key_Writer_Service>;

}  // namespace zento::testkit
