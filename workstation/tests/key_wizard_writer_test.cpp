// The write-key wizard and the read-key wizard over the workstation's real key writer
// (its state machine on a recorded port): room 101's customer key from step 1 to the
// summary and back to the kinds, an offline room's "not connected" text, and a read that
// leaves the writer free again.

#include <gtest/gtest.h>

#include <QCoreApplication>

#include "platform/message_ids.h"
#include "workstation/client_key_writer_logic.h"
#include "workstation/form_key_read_logic.h"
#include "workstation/form_key_write_logic.h"
#include "workstation/services/ws_key_writer.h"
#include "workstation/tests/client_key_writer_fixture.h"
#include "workstation/ws_model.h"

namespace zento::ws::test {
namespace {

// The writer's state machine as the program's writer service offers it to the wizards.
class Writer_Service final : public TWs_Key_Writer_Service {
 public:
  Writer_Service(TClient_key_writer_logic& logic, TestClientWriterPort& port) : logic_(logic), port_(port) {}
  bool Exists() const override { return true; }
  bool Is_Busy() const override { return logic_.Is_Busy(); }
  QString Busy_Job_Tag() const override { return logic_.Job_Tag(); }
  bool Start_Server_Job(const Key_Job_Rec& job) override { return logic_.Start_Server_Job(job); }
  void Cancel_Server_Job() override { logic_.Cancel_Server_Job(); }
  void Take_Online_Status(const Key_Job_Rec& job) override { logic_.Take_Online_Status(job); }
  void Session_Closed() override {}
  WindowHandle Writer_Handle() const override { return No_Window; }
  void Hide_Key_Popup() override {}
  int Check_Encoder_Link() override { return logic_.Check_Encoder_Link(); }
  bool Start_Write(const TWrite_Start& start) override { return logic_.Start_Write(start); }
  void Begin_Next_Key() override { logic_.Begin_Next_Key(); }
  bool Reserve_For_Read(WindowHandle caller) override { return logic_.Reserve_For_Read(caller); }
  void Release_Write(WindowHandle caller) override { logic_.Release_Write(caller); }
  void Release_Read(WindowHandle caller) override { logic_.Release_Read(caller); }
  int State() const override { return logic_.State(); }
  void Send_To_Encoder(const TPacketo& packet) override { port_.Send_To_Encoder(packet); }
  TPacketo Packet() const override { return logic_.Packet(); }
  uint32_t Saved_Magic() const override { return logic_.Saved_Magic(); }
  uint16_t Saved_Access() const override { return static_cast<uint16_t>(logic_.Saved_Access()); }

 private:
  TClient_key_writer_logic& logic_;
  TestClientWriterPort& port_;
};

class WizardWithWriter : public ClientKeyWriterTest {
 protected:
  void SetUp() override {
    ClientKeyWriterTest::SetUp();
    Install<TWs_Key_Writer_Service>(&service);
    TSrv_Room image = Image(Room_AA, Room_Number);
    image.CUSTOMER_NAME = QStringLiteral("SMITH");
    Add(image);
    Server_Options.DEF_PROSBA = 0;
    Set_Room_Flag(Server_Options.DEF_PROSBA, 24, true);  // air condition
    Set_Room_Flag(Server_Options.DEF_PROSBA, 20, true);  // parking
    wizard_.Is_Allowed = [](int) { return true; };
    wizard_.Prepare_Plain();
    wizard_.Shown();
  }
  void TearDown() override {
    Remove<TWs_Key_Writer_Service>(&service);
    ClientKeyWriterTest::TearDown();
  }
  static void Pump() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  }
  // Step 1 to step 2 for customer key 1 of room 101.
  void To_Write() {
    wizard_.Next_Click();  // 100
    wizard_.Radio_Click(0);
    wizard_.Next_Click();  // 150
    wizard_.Room_Selected(0);
    wizard_.Next_Click();  // 111
    wizard_.Next_Click();  // 199
    wizard_.Next_Click();  // 2
    Pump();
  }

  Writer_Service service{writer, port};
  TWs_Key_Write_Logic wizard_;
};

TEST_F(WizardWithWriter, RoomOnesCustomerKeyEndsWithTheSummaryAndANewKeyOnNext) {
  To_Write();
  ASSERT_EQ(wizard_.Step(), 2);
  EXPECT_EQ(port.Codes(), QList<int>{REQ_KEY_JOB}) << "the writer asks whether the room is online";
  Online(1);
  writer.Card_Serial(Serial);
  Pump();
  EXPECT_EQ(wizard_.View().label5, QString::number(Serial));
  Echo();
  Confirm();
  writer.Xport_Answer(1, Room_AA);
  // The station stores the key in the room, as record 1 will show it.
  Get_Room_By_AA(Room_AA)->KEY[0] = Get_Room_By_AA(Room_AA)->Key_Id[0] = static_cast<int32_t>(Serial);
  writer.Xport_Answer(2, Room_AA);
  Pump();
  EXPECT_TRUE(wizard_.View().label1.startsWith(QStringLiteral("<b><u>Writing complete.</b></u>")));
  EXPECT_TRUE(wizard_.View().label1.contains(QStringLiteral("<b>CUSTOMER</b>")));
  EXPECT_TRUE(wizard_.View().label1.contains(QStringLiteral("Room number: <b>101</b>")));
  EXPECT_TRUE(wizard_.View().label1.contains(QStringLiteral("KEY 1")));
  EXPECT_EQ(wizard_.View().summary.facility_icons, (QList<int>{0, 8})) << "parking, air condition";
  EXPECT_TRUE(wizard_.View().summary_shown);
  EXPECT_FALSE(writer.Is_Busy());
  EXPECT_TRUE(wizard_.View().next_enabled);
  wizard_.Next_Click();
  EXPECT_EQ(wizard_.Step(), 100) << "Next starts a new key";
}

TEST_F(WizardWithWriter, AnOfflineRoomShowsNotConnectedAndNothingReachesTheEncoder) {
  To_Write();
  Online(0);
  Pump();
  EXPECT_EQ(wizard_.View().label1,
            QStringLiteral("\r\r<font color=\"clRed\">The selected room (101)  <br>is <b>not</b> connected"));
  EXPECT_TRUE(wizard_.View().close_enabled && wizard_.View().next_enabled);
  EXPECT_TRUE(port.sent.isEmpty());
  EXPECT_FALSE(writer.Is_Busy());
  // No answer at all: the room question times out on the 25th tick.
  wizard_.Next_Click();  // 100 again
  wizard_.Next_Click();
  wizard_.Next_Click();
  wizard_.Next_Click();
  wizard_.Next_Click();
  Pump();
  ASSERT_EQ(wizard_.Step(), 2);
  Tick(25);
  Pump();
  EXPECT_TRUE(wizard_.View().label1.contains(QStringLiteral("is <b>not</b> connected")));
  EXPECT_FALSE(writer.Is_Busy());
}

TEST_F(WizardWithWriter, TheReadWizardTakesAndFreesTheWriter) {
  TWs_Key_Read_Logic read;
  read.Prepare();
  read.Next_Click();
  EXPECT_TRUE(writer.Is_Busy());
  ASSERT_FALSE(port.sent.isEmpty());
  EXPECT_EQ(port.sent.last().Get_Byte(Pos_X), Read_Command);
  // The write wizard meanwhile finds the writer busy.
  To_Write();
  EXPECT_TRUE(wizard_.View().label1.endsWith(QStringLiteral("QUARLEN is BUSY")));
  for (int i = 0; i < 8; ++i) read.Timer_Tick();
  EXPECT_EQ(read.Step(), 21);
  EXPECT_FALSE(writer.Is_Busy());
}

}  // namespace
}  // namespace zento::ws::test
