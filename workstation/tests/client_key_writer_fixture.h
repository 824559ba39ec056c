#pragma once
// The workstation's key writer on a port of the test's: the encoder link and the link to
// the station are what the test says, the requests and the packets to the encoder are
// recorded, the wizard is a message recorder, and the timer is the test's: Tick runs the
// writer's timer event as the QTimer would, so a state's time-out is counted in ticks.

#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>

#include "core/frames/byte_fields.h"
#include "core/frames/key_job_record.h"
#include "keycards/key_bytes.h"
#include "platform/message_ids.h"
#include "testkit/core_application.h"
#include "testkit/fakes/message_recorder.h"
#include "workstation/client_key_writer_logic.h"
#include "workstation/tests/model_fixture.h"
#include "workstation/ws_options.h"
#include "workstation/ws_windows.h"
#include "wsserver/wire/request_decoders.h"

namespace zento::ws::test {

class TestClientWriterPort : public TClient_Key_Writer_Port {
 public:
  int encoder_link = 0;
  bool link = true;
  QList<TReq_Bytes> requests;
  QList<TPacketo> sent;
  bool timer_on = false;
  int interval = 0;
  QStringList calls;  // the popups and the busy icon
  QStringList debug;

  int Check_Encoder_Link() override { return encoder_link; }
  void Send_To_Encoder(const TPacketo& packet) override { sent << packet; }
  bool Link_Connected() override { return link; }
  bool Send_Request(const TReq_Bytes& request) override {
    requests << request;
    return true;
  }
  void Set_Timer(bool on, int interval_ms) override {
    timer_on = on;
    interval = interval_ms;
  }
  void Show_Busy(bool busy) override { calls << QStringLiteral("busy %1").arg(busy); }
  void Show_Next_Key_Msg(int i, int n) override { calls << QStringLiteral("next key %1 / %2").arg(i).arg(n); }
  void Hide_Next_Key_Msg() override { calls << QStringLiteral("hide next key"); }
  void Show_Key_Card(const TPacketo& key) override {
    calls << QStringLiteral("key card %1").arg(key.Get_Magic_Number());
  }
  bool Debug_On() const override { return true; }
  void Debug(const QString& line) override { debug << line; }

  // The codes of the requests sent, in order.
  QList<int> Codes() const {
    QList<int> codes;
    for (const TReq_Bytes& r : requests) codes << r[0];
    return codes;
  }
  int Count(int code) const { return static_cast<int>(Codes().count(code)); }
  const TReq_Bytes& Last(int code) const {
    for (qsizetype i = requests.size() - 1; i >= 0; --i)
      if (requests[i][0] == code) return requests[i];
    static const TReq_Bytes none{};
    return none;
  }
};

class ClientKeyWriterTest : public ModelTest {
 protected:
  static constexpr int32_t Room_AA = 7, Twin_AA = 8, Room_Number = 101;
  static constexpr uint32_t Serial = 0x01020304;
  static constexpr int32_t Access = 0x023;  // main door, parking, air condition

  static void SetUpTestSuite() { testkit::Ensure_Core_Application(); }
  void SetUp() override {
    ModelTest::SetUp();
    Server_Options.HOTEL = {0x5A, 0x43, 0x53};
    Server_Options.MKEY_PATT = {1, 2, 3, 4, 5, 6, 7, 8};
    Server_Options.MASTER = {0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28};
    Build_Hotel_Key_Template();
    Window_Handles.fill(No_Window);
    Window_Handles[WIN_KEY_WRITE] = wizard.handle();
  }
  void TearDown() override {
    Window_Handles.fill(No_Window);
    ModelTest::TearDown();
  }

  TWrite_Start Customer(int type = 0, int32_t room_aa = Room_AA) const {
    TWrite_Start start;
    start.caller = wizard.handle();
    start.room_number = Room_Number;
    start.room_letter = 'A';
    start.room_aa = room_aa;
    start.key_type = type;
    start.access = Access;
    start.persons = 3;
    return start;
  }
  TWrite_Start Staff(int type, int32_t staff_aa) const {
    TWrite_Start start;
    start.caller = wizard.handle();
    start.key_type = type;
    start.staff_aa = staff_aa;
    start.access = Access;
    return start;
  }

  void Tick(int n) {
    for (int i = 0; i < n; ++i) writer.Timer_Event();
  }
  // Record 29 sub-code 4 for the room question (with the twin the station found), and 1628.
  void Online(int flag, int32_t twin_aa = 0) {
    Key_Job_Rec job = writer.Job();
    Bytes_Set_Int32(job.data() + key_job_offset::Twin_AA, twin_aa);
    job[key_job_offset::Ready] = static_cast<uint8_t>(flag);
    writer.Take_Online_Status(job);
    writer.Controller_Online(Bytes_Get_Int32(job.data() + key_job_offset::Room_AA), flag);
  }
  // The encoder's echo of the packet sent last, and its 'o' with the card's bytes.
  void Echo() { writer.Encoder_Echo(port.sent.last()); }
  void Confirm() {
    TPacketo o = port.sent.last();
    o.Set_Byte(Pos_X, 'o');
    writer.Encoder_Confirmation(o);
  }
  // A customer key from the wizard up to the room push (state 4).
  void Customer_To_Rooms(int type = 0, int32_t twin_aa = 0) {
    ASSERT_TRUE(writer.Start_Write(Customer(type)));
    Online(1, twin_aa);
    if (writer.Waiting_For_Serial()) writer.Card_Serial(next_serial++);
    Echo();
    Confirm();
  }
  // The packet the writer sends for a start: the room question answered, the serial given.
  TPacketo Write_Packet(const TWrite_Start& start) {
    port.sent.clear();
    EXPECT_TRUE(writer.Start_Write(start));
    if (writer.State() == STATE_ASK_ROOM_ALIVE)
      Online(1);
    else
      writer.Begin_Next_Key();
    if (writer.Waiting_For_Serial()) writer.Card_Serial(Serial);
    return port.sent.isEmpty() ? TPacketo() : port.sent.last();
  }
  // The result codes the wizard got (1624), in order.
  QList<intptr_t> Codes() {
    QList<intptr_t> codes;
    for (const testkit::ReceivedMessage& m : wizard.of(WM_WRITER_RESULT)) codes << m.lParam;
    return codes;
  }
  static uint8_t D(const TPacketo& packet, int n) { return packet.Get_Byte(Pos_D1 + n - 1); }

  testkit::MessageRecorder wizard;
  TestClientWriterPort port;
  TClient_key_writer_logic writer{port};
  uint32_t next_serial = Serial;
};

}  // namespace zento::ws::test
