// The read-key wizard's pages, its read command, its timer and the encoder's frames, on
// key writers whose encoder answers as the test says.

#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>

#include "core/events/language.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room_records.h"
#include "core/settings.h"
#include "keycards/form_key_read_logic.h"
#include "keycards/key_bytes_station.h"
#include "keycards/tests/key_writer_fixture.h"
#include "platform/message_ids.h"
#include "testkit/fakes/fake_message_box.h"

namespace zento::keycards {
namespace {

// Runs the wizard over two writers, of which the first has a usable encoder and the second has
// none configured; a test that needs a choice swaps Writers. The encoder is played by handing
// frames straight to handleMessage, and time passes when a test calls Timer_Tick.
class KeyReadWizardTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { Ensure_Test_App(); }
  void SetUp() override {
    Reset_Settings();
    Reset_Global_Lists();
    Language_Index = 0;
    Settings.HOTEL = {0x11, 0x22, 0x33};
    TRoom* room = New_Room_Rec();
    room->AA = 7;
    room->ROOM_NAME = 101;
    room->TITLE = QStringLiteral("101");
    room->Slot(1).KEY = 5001;
    Rooms_List.Add(room);
    wizard.Writers = {&writer, &second};
    second_port.encoder_check = -3;  // no encoder configured
  }
  void TearDown() override {
    Free_Global_Lists();
    Reset_Settings();
  }
  // The encoder's frame of the command, with the card's bytes for 'm'.
  static TPacketo Frame(uint8_t command, const KeyContent20& card = {}) {
    TPacketo packet;
    Put_Key_Bytes(packet, card);
    packet.Set_Byte(Pos_X, command);
    return packet;
  }
  // The frame travels as an address in the first message parameter, so the packet must stay alive
  // until the call returns.
  intptr_t Send(unsigned msg, const TPacketo* packet) {
    return wizard.handleMessage(msg, reinterpret_cast<uintptr_t>(packet), 0);
  }
  // With one usable encoder a single click from page 1 sends the command. With two, the same click
  // stops at the encoder choice, page 10.
  void To_Read_Command() {
    wizard.Prepare();
    wizard.Next_Click();
  }

  testkit::ScopedFakeMessageBox boxes;
  testkit::ScopedFake<testkit::FakeDataModule, TDataModuleService> data_module;
  // The order of these members matters: the writers refer to the ports and the wizard points to
  // the writers. Members are destroyed in reverse order, so the users go first.
  TestKeyWriterPort port, second_port;
  TKey_Writer_Logic writer{port, TEncoder_Config{1, 0, false}};
  TKey_Writer_Logic second{second_port, TEncoder_Config{-1, -1, false}};
  TKey_Read_Wizard_Logic wizard;
};

// One usable encoder: page 1 leads straight to the read command; the echo and the card
// show its summary; "Repeat" reads again.
TEST_F(KeyReadWizardTest, ReadsAValidCard) {
  wizard.Prepare();
  EXPECT_EQ(wizard.Page(), 1);
  EXPECT_EQ(wizard.View().caption, u"QUARLEN read key");
  EXPECT_EQ(wizard.View().next_caption, u"Next");
  wizard.Next_Click();
  ASSERT_EQ(wizard.Page(), 2);
  EXPECT_TRUE(writer.Is_Busy());
  // The writer notes which wizard holds it and at which window, so that a second job finds it
  // busy.
  EXPECT_EQ(writer.Caller_Kind(), Caller_Read_Wizard);
  EXPECT_EQ(writer.Caller_Window(), wizard.handle());
  ASSERT_EQ(port.sent.size(), 1);
  EXPECT_EQ(port.sent.last().Get_Byte(Pos_X), Encoder_Read_Command);
  // A read command has no data of its own: every byte after the command is zero.
  for (int pos = 2; pos <= 28; ++pos) EXPECT_EQ(port.sent.last().Get_Byte(pos), 0) << pos;
  EXPECT_TRUE(wizard.Timer_Running());
  EXPECT_FALSE(wizard.Can_Close(false));
  // The bar's 8 matches the eight timer ticks allowed for the echo; on page 3, waiting for the
  // card, it becomes 100.
  EXPECT_EQ(wizard.View().bar_max, 8);

  const TPacketo echo = Frame(Encoder_Read_Command);
  Send(WM_QUARLEN_ANSWER, &echo);
  ASSERT_EQ(wizard.Page(), 3);
  EXPECT_EQ(wizard.View().bar_max, 100);
  EXPECT_TRUE(wizard.Timer_Running());
  // The card carries id 5001, two persons and access word 0x020. The id is what SetUp stored in
  // slot 1 of room 101, which is how the summary arrives at "KEY 1" and the room number. The
  // access word has one bit set, so one facility icon is expected.
  const TPacketo card = Frame('m', Compose_Key_Bytes({0, 5001, 0, 2, 0x020}));
  Send(WM_QUARLEN_OK, &card);
  ASSERT_EQ(wizard.Page(), 4);
  EXPECT_FALSE(writer.Is_Busy());
  const QString label1 = wizard.View().label1;
  EXPECT_TRUE(label1.startsWith(u"Key data in <b>QUARLEN</b>\r<br><b><font color=\"clBlue\">KEY 1</b>"));
  EXPECT_TRUE(label1.contains(u"\rRoom number: 101\r"));
  EXPECT_TRUE(label1.contains(u"\rCustomers of room: 2\r"));
  EXPECT_EQ(wizard.View().label5, u"5001");
  EXPECT_EQ(wizard.View().summary.facility_icons, QList<int>{9});
  EXPECT_FALSE(wizard.View().back_shown);
  EXPECT_EQ(wizard.View().next_caption, u"Repeat");
  EXPECT_TRUE(wizard.Can_Close(false));

  // Repeat skips page 1: the old id is cleared and a second command goes out at once.
  wizard.Next_Click();
  EXPECT_EQ(wizard.Page(), 2);
  EXPECT_TRUE(wizard.View().label5.isEmpty());
  EXPECT_EQ(port.sent.size(), 2);
  EXPECT_TRUE(writer.Is_Busy());
}

// An 'r' answer, a missing echo and a wrong echo; frames after the page are ignored, and
// the released writer takes a write job at once.
TEST_F(KeyReadWizardTest, FailedReads) {
  To_Read_Command();
  const TPacketo echo = Frame(Encoder_Read_Command);
  Send(WM_QUARLEN_ANSWER, &echo);
  // This answer arrives under the same message as a good card; the command byte in the frame tells
  // the two apart.
  const TPacketo no_card = Frame(Encoder_No_Card_Answer);
  Send(WM_QUARLEN_OK, &no_card);
  ASSERT_EQ(wizard.Page(), 31);
  EXPECT_TRUE(wizard.View().label1.endsWith(u"<br><br><font color=\"clRed\">No key or not a valid key …"));
  EXPECT_FALSE(writer.Is_Busy());
  // A perfectly readable card, but the read has already ended and given the writer back, so the
  // failure page must stay.
  const TPacketo late = Frame('m', Compose_Key_Bytes({0, 5001, 0, 2, 0}));
  Send(WM_QUARLEN_OK, &late);
  EXPECT_EQ(wizard.Page(), 31);

  // "Repeat": the command again; no echo within eight ticks of 100 ms.
  wizard.Next_Click();
  ASSERT_EQ(wizard.Page(), 2);
  // Seven ticks leave the page alone and the eighth ends the wait: 8 x 100 ms is 800 ms.
  for (int tick = 1; tick < 8; ++tick) wizard.Timer_Tick();
  EXPECT_EQ(wizard.Page(), 2);
  wizard.Timer_Tick();
  ASSERT_EQ(wizard.Page(), 21);
  EXPECT_TRUE(wizard.View().label1.endsWith(u"<font color=\"clRed\"><b>QUARLEN</b> does not respond …"));
  EXPECT_FALSE(wizard.Timer_Running());
  EXPECT_FALSE(writer.Is_Busy());
  Send(WM_QUARLEN_ANSWER, &echo);
  EXPECT_EQ(wizard.Page(), 21);
  // Start succeeding for another window proves that the time-out really released the writer. The
  // job is given up again below with the same handle; otherwise the next read would find the
  // writer busy.
  testkit::MessageRecorder write_wizard;
  EXPECT_TRUE(writer.Start(write_wizard.handle(), Caller_Write_Wizard, 0, 0, 0, Kind_Programming, 0, 1, false, 0,
                           false, 0));
  writer.Release_Write(write_wizard.handle());

  // An echo of another command ends the read at once.
  wizard.Next_Click();
  // A wrong echo leads to the same page as a missing one, but without waiting for the ticks to run
  // out.
  const TPacketo other = Frame('n');
  Send(WM_QUARLEN_ANSWER, &other);
  EXPECT_EQ(wizard.Page(), 21);
  EXPECT_FALSE(writer.Is_Busy());

  // The encoder stops being usable while the card is awaited.
  wizard.Next_Click();
  Send(WM_QUARLEN_ANSWER, &echo);
  ASSERT_EQ(wizard.Page(), 3);
  // The tick asks the port about the encoder again. Since the echo had already come, the failure
  // is page 31 and not 21.
  port.encoder_check = -2;
  wizard.Timer_Tick();
  EXPECT_EQ(wizard.Page(), 31);
}

// A busy writer, two encoders to choose from, and the close that releases the writer.
TEST_F(KeyReadWizardTest, BusyWriterAndTwoEncoders) {
  // Another window holds the writer, so the wizard shows page 2 without sending a command or
  // starting its timer. Next stays enabled and leads to page 2 again, so the user can retry once
  // the other job is done.
  testkit::MessageRecorder other_job;
  ASSERT_TRUE(writer.Start(other_job.handle(), Caller_Write_Wizard, 0, 0, 0, Kind_Programming, 0, 1, false, 0, false,
                           0));
  To_Read_Command();
  EXPECT_EQ(wizard.Page(), 2);
  EXPECT_TRUE(wizard.View().label1.endsWith(u"<font color=\"clRed\">QUARLEN is BUSY"));
  EXPECT_FALSE(wizard.Timer_Running());
  EXPECT_EQ(wizard.Next_Page(), 2);
  EXPECT_TRUE(wizard.View().next_enabled);
  EXPECT_TRUE(port.sent.isEmpty());
  writer.Release_Write(other_job.handle());
  wizard.Next_Click();
  EXPECT_EQ(port.sent.size(), 1);

  // The second port now reports a working encoder, and a new writer with a real ID is built on it.
  // Two usable encoders bring up the choice page.
  second_port.encoder_check = 0;
  TKey_Writer_Logic hid{second_port, TEncoder_Config{2, 0, true}};
  wizard.Writers = {&writer, &hid};
  wizard.Prepare();
  wizard.Next_Click();
  ASSERT_EQ(wizard.Page(), 10);
  ASSERT_EQ(wizard.Encoder_Lines().size(), 2);
  EXPECT_EQ(wizard.Encoder_Lines()[1].text, u"2. HID Quarlen");
  // With no line chosen, Next shows one message and stays on page 10.
  wizard.Encoder_Line_Chosen(-1);
  wizard.Next_Click();
  EXPECT_EQ(wizard.Page(), 10);
  EXPECT_EQ(boxes.fake.messages(), QStringList{"ATTENTION|You have to select a QUARLEN device|64"});
  wizard.Encoder_Line_Chosen(1);
  wizard.Next_Click();
  ASSERT_EQ(wizard.Page(), 2);
  EXPECT_TRUE(hid.Is_Busy());
  wizard.Timer_Tick();
  QTemporaryDir dir;
  const QString ini = dir.filePath(QStringLiteral("Layouts.ini"));
  wizard.Shown();
  EXPECT_EQ(Key_Read_Wizard_Window.load(), wizard.handle());
  // Closing in the middle of a read must withdraw the published window handle, release the writer,
  // stop the timer and store the chosen encoder line. The file is in a temporary folder, so no
  // real layout is touched.
  wizard.Closed(ini);
  EXPECT_EQ(Key_Read_Wizard_Window.load(), No_Window);
  EXPECT_FALSE(hid.Is_Busy());
  EXPECT_FALSE(wizard.Timer_Running());
  EXPECT_EQ(QSettings(ini, QSettings::IniFormat).value(QStringLiteral("QUARLEN/SELECT_BOX_ITEM_INDEX")).toInt(), 1);
}

}  // namespace
}  // namespace zento::keycards
