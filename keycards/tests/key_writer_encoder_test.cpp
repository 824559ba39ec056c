// The key writer on the simulated card encoder under the real USB encoder thread: the
// frame on the wire, the echo and confirmation back through the thread, a virtual room
// completed as the main window does, and the writer's messages to its caller.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <memory>

#include "core/rooms/global_lists.h"
#include "core/rooms/room_records.h"
#include "core/settings.h"
#include "database/data_module.h"
#include "devicelink/encoder/comport_thread.h"
#include "keycards/key_writer.h"
#include "keycards/key_writer_station.h"
#include "keycards/key_writers.h"
#include "keycards/tests/key_writer_fixture.h"
#include "platform/message_ids.h"
#include "platform/tests/app_fixture.h"
#include "testkit/fakes/fake_data_module.h"
#include "testkit/fakes/message_recorder.h"
#include "testkit/sim_encoder.h"

namespace zento::keycards {
namespace {

class KeyWriterEncoderTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { Ensure_Test_App(); }
  void SetUp() override {
    Reset_Settings();
    Reset_Global_Lists();
    Reset_Key_Writer_Station();
    auto owned = std::make_unique<testkit::SimEncoder>();
    encoder = owned.get();
    usb = std::make_unique<TComPort_thread>(std::move(owned));
    usb->Whole_Packets = true;
    writers = std::make_unique<TKey_Writers>();
    writer = writers->Writer(1);
    writer->Set_Device(1, 0);
    // The main window's dispatch of the local encoder's frames to the busy writers.
    usb->OnPacket = [this](const TPacketo& packet) {
      const uint8_t command = packet.Get_Byte(Pos_X);
      if ((command == 'n' || command == 'o') && writer->Is_Busy())
        SendMessage(writer->handle(), command == 'n' ? WM_QUARLEN_ANSWER : WM_QUARLEN_OK,
                    reinterpret_cast<uintptr_t>(&packet), 0);
    };
    Key_Writer_Station().Usb_Thread = usb.get();
    Key_Writer_Station().Write_To_Dummy = [this](TRoom* room, int number, const TPacketo*, int position) {
      dummy_writes << QStringLiteral("%1 %2 %3").arg(room->AA).arg(number).arg(position);
      PostMessage(writer->handle(), WM_XPORT_ANSWER, 1, room->AA);
    };
    usb->start();
    ASSERT_TRUE(processUntil([this] { return usb->Connected(); }));
    room = New_Room_Rec();
    room->AA = 7;
    room->ROOM_NAME = 101;
    room->IS_VIRTUAL = true;
    Rooms_List.Add(room);
  }
  void TearDown() override {
    Reset_Key_Writer_Station();
    usb->Stop();
    EXPECT_TRUE(usb->wait(QDeadlineTimer(5000)));
    writers.reset();
    Free_Global_Lists();
    Reset_Settings();
  }
  QList<int> Codes() {
    QList<int> codes;
    for (const auto& m : caller.received())
      if (m.msg == WM_WRITE_KEY_ERROR) codes << static_cast<int>(m.lParam);
    return codes;
  }
  bool Start(int kind) {
    const bool started = writer->Logic().Start(caller.handle(), Caller_Write_Wizard, 101, 0, 0, kind, 0x0123, 2,
                                               false, 0, false, 0);
    if (started) writer->Logic().Begin_Next_Key();
    return started;
  }

  testkit::SimEncoder* encoder = nullptr;
  std::unique_ptr<TComPort_thread> usb;
  std::unique_ptr<TKey_Writers> writers;
  Tkey_writer* writer = nullptr;
  TRoom* room = nullptr;
  testkit::MessageRecorder caller;
  testkit::ScopedFake<testkit::FakeDataModule, TDataModuleService> data_module;
  QStringList dummy_writes;
};

TEST_F(KeyWriterEncoderTest, WritesTheCardAndCompletesTheRoom) {
  ASSERT_TRUE(Start(1));
  ASSERT_TRUE(processUntil([this] { return Codes().contains(KR_All_Written); }));
  EXPECT_EQ(Codes(), (QList<int>{0, 13, 15, 14, 12}));
  ASSERT_EQ(encoder->Frames_Written('n'), 1);
  ASSERT_TRUE(encoder->Card_On().has_value());
  const testkit::SimEncoder::Card card = *encoder->Card_On();
  EXPECT_EQ(card[0], 0xB1);
  EXPECT_EQ((card[5] << 24 | card[9] << 16 | card[10] << 8 | card[11]), 0x00010001);
  EXPECT_EQ(dummy_writes, QStringList{"7 1 1"});
  EXPECT_EQ(room->Slot(2).KEY, 0x00010001);
  EXPECT_FALSE(writer->Is_Busy());
}

// The encoder does not answer: the job ends when the echo does not come, the card on
// the encoder stays as it was, and the next job writes the same key id.
TEST_F(KeyWriterEncoderTest, SilentEncoder) {
  encoder->Set_Silent(true);
  ASSERT_TRUE(Start(0));
  ASSERT_TRUE(processUntil([this] { return Codes().size() >= 3; }));
  EXPECT_EQ(Codes(), (QList<int>{0, 13, KR_No_Echo}));
  EXPECT_FALSE(writer->Is_Busy());
  EXPECT_TRUE(dummy_writes.isEmpty());
  EXPECT_FALSE(encoder->Card_On().has_value());
  caller.clear();
  encoder->Set_Silent(false);
  ASSERT_TRUE(Start(0));
  ASSERT_TRUE(processUntil([this] { return Codes().contains(KR_All_Written); }));
  const QList<QByteArray> frames = encoder->Written_Frames();
  ASSERT_EQ(frames.size(), 2);
  EXPECT_EQ(frames[0], frames[1]);
}

}  // namespace
}  // namespace zento::keycards
