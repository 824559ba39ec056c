/*
 * Stands in for the PMS links: requests go to the call recorder reduced to plain values, and
 * answers come from fields the test sets or from the request's own arguments. Plain queries such
 * as FC_Debug, Pms_Link_Ready and Pms_Link_Look are not recorded. Two callbacks tie it to its
 * surroundings: Free_Posted comes from the test and releases posted records, while look_changed
 * comes from the code under test and is called by the test.
 */
#pragma once
// The PMS interfaces, for tests: requests are recorded (a room shows by its AA, a guest
// by his PMS_AA, 0 for none, a record by its G#); whether the link is ready is the
// test's.

#include <atomic>
#include <functional>

#include "core/guests/pms_guests.h"
#include "core/rooms/room.h"
#include "core/services/pms_interfaces.h"
#include "testkit/fakes/call_recorder.h"
#include "testkit/fakes/scoped_fake.h"

namespace zento::testkit {

class FakePmsInterfaces : public TPmsInterfacesService, public CallRecorder {
 public:
  // Answers both Pms_Link_Ready and Send_DR, so a data request succeeds exactly while the link
  // counts as ready. It is atomic, unlike the other answers here, which are plain fields.
  std::atomic<bool> ready{false};

  void FC_Send_Guest_Move(TRoom* previous_room, TRoom* new_room, const TPMS_Guest* guest) override {
    record(__func__, previous_room, new_room, guest ? guest->PMS_AA : 0);
  }
  void FC_Send_Check_In_Cust(TRoom* room, const TPMS_Guest* guest, const QString& workstation) override {
    record(__func__, room, guest ? guest->PMS_AA : 0, workstation);
  }
  void FC_Send_Check_In_Room(TRoom* room) override { record(__func__, room); }
  void FC_Send_Check_Out_Cust(TRoom* room, int32_t pms_aa, bool no_twin) override {
    record(__func__, room, pms_aa, no_twin);
  }
  void FC_Send_Check_Out_Room(TRoom* room) override { record(__func__, room); }
  void FC_Send_Guest_Move_Fias(TRoom* previous_room, TRoom* new_room, const FIAS_Rec* fias) override {
    // A move without a FIAS record is recorded with 0, so the record is read only when there is
    // one.
    record(__func__, previous_room, new_room, fias ? Fias_Get_Int32(*fias, fias_offset::G_Number) : 0);
  }
  // Widened to 64 bits so that a mask with its top bit set stays positive: 0x80000000 is recorded
  // as 2147483648.
  void FC_Send_Room_Event(TRoom* room, uint32_t mask) override { record(__func__, room, qint64(mask)); }
  void FC_Send_Door_Open_Result(int32_t ifc_aa, int32_t room_aa, const QString& text) override {
    record(__func__, ifc_aa, room_aa, text);
  }
  void Open_IFC_DB() override { record(__func__); }
  void Close_IFC_DB() override { record(__func__); }
  void FC_Clients_Tick() override { record(__func__); }
  // What FC_Debug and FC_Debug_Level answer.
  bool fc_debug = false;
  int fc_debug_level = 0;
  bool FC_Debug() const override { return fc_debug; }
  int FC_Debug_Level() const override { return fc_debug_level; }
  void FC_Clients_Set_Debug_Level() override { record(__func__); }
  int FC_Active_Clients() const override { return active_clients; }
  // What FC_Active_Clients answers.
  int active_clients = 0;
  void Log_FIAS_PMS(const QString& text) override { record(__func__, text); }
  bool Pms_Link_Ready() const override { return ready; }
  void Send_RE_RS(int32_t room_name, char letter, int status) override {
    record(__func__, Room_Label(room_name, letter), status);
  }
  void Send_RE_DN(int32_t room_name, char letter, bool dnd) override {
    record(__func__, Room_Label(room_name, letter), dnd);
  }
  int FIAS_Send_Key_Answer(int code, const FIAS_Rec& request) override {
    record(__func__, code, Fias_Get_Int32(request, fias_offset::G_Number));
    // The code passed in comes straight back, so the caller sees its own answer as the result of
    // the sending.
    return code;
  }
  void FIAS_Send_KA(const FIAS_Rec& request, uint32_t key_number) override {
    record(__func__, Fias_Get_Int32(request, fias_offset::G_Number), key_number);
  }
  int FIAS_Answer_Key_Job(const Key_Job_Rec& job) override {
    record(__func__, job[key_job_offset::Result]);
    // The job's own result byte is both recorded and returned; the test picks the answer by
    // filling that byte.
    return job[key_job_offset::Result];
  }
  void FIAS_Send_KA_OK_For_Job(const Key_Job_Rec& job) override {
    uint32_t key_id = 0;
    // The key number lies in the job with its lowest byte first, so the loop runs from the last
    // byte down. Bytes 1, 2, 0, 0 give 0, 0, 2 and then 2 * 256 + 1 = 513.
    for (int i = 3; i >= 0; --i) key_id = (key_id << 8) | job[key_job_offset::Key_Id + std::size_t(i)];
    record(__func__, key_id);
  }
  void Create_FIAS_Client() override { record(__func__); }
  void Free_FIAS_Client() override { record(__func__); }
  void FIAS_Tick() override { record(__func__); }
  bool Send_DR() override {
    record(__func__);
    return ready;
  }
  void On_FIAS_Record(uintptr_t wParam, intptr_t lParam) override {
    // The record is the receiver's to free.
    if (wParam != 0) Free_Posted(wParam);
    // Only whether there was a record is kept: by now it may have been freed, and its address
    // would differ from run to run.
    record(__func__, wParam != 0, lParam);
  }
  void On_FIAS_Socket_State(int old_state, int new_state) override { record(__func__, old_state, new_state); }
  // What Pms_Link_Look answers.
  TPms_Link_Look look;
  TPms_Link_Look Pms_Link_Look() const override { return look; }
  // The handler the main window gave; the test calls it after changing look.
  std::function<void()> look_changed;
  // A later handler replaces the earlier one. Until the first call look_changed is empty, and
  // calling an empty std::function throws std::bad_function_call.
  void Set_Look_Changed(std::function<void()> handler) override { look_changed = std::move(handler); }

  // How the posted record is freed: the link's record type is not known here.
  std::function<void(uintptr_t)> Free_Posted = [](uintptr_t) {};

 private:
  static QString Room_Label(int32_t room_name, char letter) {
    // Room 101 with letter 'A' becomes "101A"; a zero letter adds nothing and gives "101".
    return QString::number(room_name) + (letter ? QString(QChar(letter)) : QString());
  }
};

using ScopedFakePmsInterfaces = ScopedFake<FakePmsInterfaces, TPmsInterfacesService>;

}  // namespace zento::testkit
