#pragma once
// A key writer on a port of the test's: the encoder answers as the test says, the room
// controllers and stored rows are recorded, the caller window and the main window are
// message recorders, the rooms are records of Rooms_List.

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <memory>

#include "core/guests/staff.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room_records.h"
#include "core/settings.h"
#include "keycards/key_bytes.h"
#include "keycards/key_writer_logic.h"
#include "platform/date_time.h"
#include "platform/message_ids.h"
#include "testkit/fakes/call_recorder.h"
#include "testkit/fakes/fake_data_module.h"
#include "testkit/fakes/message_recorder.h"

namespace zento::keycards {

class TestKeyWriterPort : public TKey_Writer_Port, public testkit::CallRecorder {
 public:
  int encoder_check = 0;
  uint32_t next_serial = 0x00010005;  // 0: the counter fails
  int first_empty_arrival_kind = -1;
  QList<int32_t> connected_rooms;     // AAs of the rooms with a live connection
  QList<int> fias_codes;              // codes answered to the PMS
  QList<uint32_t> fias_ka;            // key ids of the KA answers
  QList<TPacketo> sent;               // packets sent to the encoder
  QList<TPacketo> pushed;             // key packets pushed to rooms (write key and dummy)
  bool timer_on = false;
  int interval = 0;

  int Check_Encoder(const TEncoder_Config&) override { return encoder_check; }
  void Send_To_Encoder(const TEncoder_Config&, const TPacketo& packet) override { sent << packet; }
  void Show_Busy(const TEncoder_Config&, bool busy) override { record(__func__, busy); }
  void Set_Timer(bool on, int ms) override {
    timer_on = on;
    interval = ms;
  }
  bool Room_Connected(const TRoom* room) const override { return connected_rooms.contains(room->AA); }
  void Send_Save_Id(TRoom* room) override { record(__func__, room); }
  void Send_Write_Key(TRoom* room, int writer_number, int position, const TPacketo& key) override {
    record(__func__, room, writer_number, position);
    pushed << key;
  }
  void Write_To_Dummy(TRoom* room, int writer_number, const TPacketo& key, int position) override {
    record(__func__, room, writer_number, position);
    pushed << key;
  }
  uint32_t Next_Card_Serial() override {
    if (next_serial == 0) return 0;
    return next_serial++;
  }
  bool Save_Written_Staff_Key(TStaffRec* staff, int kind, const QString& key_text, uint32_t key_id,
                              int32_t flags) override {
    record(__func__, staff, kind, int(key_text.size()), key_id, flags);
    return true;
  }
  void Save_Arrival_Key(int32_t arrival_aa, int slot, uint32_t key_id, const KeyContent20&) override {
    record(__func__, arrival_aa, slot, key_id);
  }
  void Save_Pms_Key_Row(int32_t guest, uint32_t key_id, int32_t access_mask) override {
    record(__func__, guest, key_id, access_mask);
  }
  int First_Empty_Arrival_Key_Kind(int32_t) override { return first_empty_arrival_kind; }
  void Fias_Key_Answer(int code, const FIAS_Rec&) override { fias_codes << code; }
  void Fias_Send_KA(const FIAS_Rec&, uint32_t key_id) override { fias_ka << key_id; }
  void Show_Key_Card(const TPacketo&, int next, int total) override { record(__func__, next, total); }
  void Hide_Next_Key_Msg() override { record(__func__); }
  bool Log_Encoder_On() const override { return false; }
  void Log(const QString&) override {}
};

// The application object of the tests that post messages or run timers.
inline void Ensure_Test_App() {
  static int argc = 1;
  static char name[] = "keycards_tests";
  static char* argv[] = {name, nullptr};
  if (!QCoreApplication::instance()) static QCoreApplication app(argc, argv);
}

class KeyWriterFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { Ensure_Test_App(); }
  void SetUp() override {
    Reset_Settings();
    Reset_Global_Lists();
    Set_Test_Now(Encode_Date_Time(2024, 3, 15, 10, 15, 2));
    Settings.HOTEL = {0x11, 0x22, 0x33};
    Settings.DEF_PROSBA = 0x0123;
    setMainWindowHandle(main_window.handle());
  }
  void TearDown() override {
    setMainWindowHandle(No_Window);
    Free_Global_Lists();
    Reset_Test_Clock();
    Reset_Settings();
  }

  static TRoom* Add_Room(int32_t aa, int32_t number, int16_t kind = XPORT_ROOM) {
    TRoom* room = New_Room_Rec();
    room->AA = aa;
    room->ROOM_NAME = number;
    room->XPORT_TYPE = kind;
    room->TITLE = QString::number(number);
    Rooms_List.Add(room);
    return room;
  }
  static TStaffRec* Add_Staff(int32_t aa, const QString& surname) {
    auto* staff = new TStaffRec;
    staff->AA = aa;
    staff->SURNAME = surname;
    Staff_List.Add(staff);
    return staff;
  }

  // A write-wizard job on writer 1 (USB); true when accepted.
  bool Start_Wizard_Job(int32_t number, int kind, int persons = 2, bool copy = false, uint32_t copied = 0) {
    return writer.Start(caller.handle(), Caller_Write_Wizard, number, 0, 0, kind, Settings.DEF_PROSBA, persons,
                        copy, copied, false, 0);
  }
  // Ticks the timer n times.
  void Tick(int n) {
    for (int i = 0; i < n; ++i) writer.Timer_Tick();
  }
  // A started job brought to a waiting state: the small delay, the frame sent, the card
  // being written or the room push.
  void Reach_State(int state) {
    writer.Begin_Next_Key();
    if (state != STATE_SMALL_DELAY) Tick(2);
    if (state == STATE_ANAMENETAI || state == STATE_SEND_CMD_TO_XPORT) Echo();
    if (state == STATE_SEND_CMD_TO_XPORT) Confirm();
  }
  // From the start of the next key to the frame sent (two ticks of the small delay).
  void To_Encoder() {
    writer.Begin_Next_Key();
    Tick(2);
  }
  // The encoder echoes the frame sent and confirms the bytes on the card.
  void Echo() {
    TPacketo echo;
    echo.Assign(port.sent.last());
    writer.On_Quarlen_Answer(&echo, 0);
  }
  void Confirm() {
    TPacketo ok;
    ok.Assign(port.sent.last());
    ok.Set_Byte(Pos_X, 'o');
    writer.On_Quarlen_Ok(&ok, 0);
  }
  // The result codes the caller got so far (1639 lParam), forgotten then.
  QList<int> Codes() {
    QList<int> codes;
    for (const auto& m : caller.take())
      if (m.msg == WM_WRITE_KEY_ERROR) codes << static_cast<int>(m.lParam);
    return codes;
  }

  testkit::MessageRecorder caller;
  testkit::MessageRecorder main_window;
  testkit::ScopedFake<testkit::FakeDataModule, TDataModuleService> data_module;
  TestKeyWriterPort port;
  TKey_Writer_Logic writer{port, TEncoder_Config{1, 0, false}};
};

}  // namespace zento::keycards
