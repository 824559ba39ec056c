// Frames out of the byte stream: garbage, bad frames, split frames and several frames in
// one read; the data handler posts one room-changed message per data event with the
// union of its frames' changes; temperature, version and thermostat marks of each frame.

#include "devicelink/tests/client_thread_fixture.h"

#include "core/outputs/io_channel.h"
#include "core/rooms/room_change_mask.h"
#include "core/frames/room_commands.h"
#include "devicelink/connection/frame_reader.h"
#include "platform/message_ids.h"

namespace zento::thread_test {
namespace {

// Temperature values T1 * 256 + T2 the controller reports (raw 102: 0.0 degrees; every
// 1.023 steps is half a degree more).
constexpr uint16_t Raw_Zero = 102;
constexpr int Ev_High_Temperature = 58;

QByteArray Temperature_Frame(uint8_t x, uint16_t raw) {
  return Frame(x, 0, {}, static_cast<uint8_t>(raw >> 8), static_cast<uint8_t>(raw & 0xFF));
}

QByteArray Bad_Checksum(QByteArray frame) {
  frame[29] = static_cast<char>(static_cast<uint8_t>(frame[29]) + 1);
  return frame;
}

struct StreamCase {
  const char* name;
  QList<QByteArray> reads;   // one data event each
  int frames;                // frames handled in all
  QList<int> frames_by_read; // frames handled after each read
};

TEST(FrameReaderTest, CutsFramesOutOfTheStream) {
  const QByteArray a = Frame(CMD_MAKE_MY_ROOM, 1);
  const QByteArray b = Frame(CMD_DIRTY, 0);
  const QByteArray garbage = QByteArray::fromHex("0102AAFF33");
  const std::vector<StreamCase> cases = {
      {"garbage then a frame", {garbage + a}, 1, {1}},
      {"a wrong checksum, then a frame", {Bad_Checksum(a) + b}, 1, {1}},
      {"a wrong end byte, then a frame", {a.left(30) + "\x00" + b}, 1, {1}},
      {"split over two reads", {a.left(10), a.mid(10)}, 1, {0, 1}},
      {"two frames in one read", {a + b}, 2, {2}},
      {"frame, stray byte, frame", {a + "\x55" + b}, 2, {2}},
      {"frame, stray start byte, frame", {a + "\xAA" + b}, 2, {2}},
      {"an incomplete frame waits", {a + b.left(20)}, 1, {1}},
  };
  for (const StreamCase& c : cases) {
    SCOPED_TRACE(c.name);
    TFrame_Reader reader;
    int total = 0;
    for (int i = 0; i < c.reads.size(); ++i) {
      reader.Append(reinterpret_cast<const uint8_t*>(c.reads[i].constData()), c.reads[i].size());
      FrameBytes frame;
      int now = 0;
      while (reader.Next_Frame(frame)) {
        const QByteArray got(reinterpret_cast<const char*>(frame.data()), 31);
        EXPECT_TRUE(got == a || got == b);
        ++now;
      }
      EXPECT_EQ(now, c.frames_by_read[i]) << "read " << i;
      total += now;
    }
    EXPECT_EQ(total, c.frames);
    EXPECT_LT(reader.Pending(), 31u);
  }
}

// A long stream, far past what the reader keeps before it moves its consumed bytes out,
// read in uneven pieces that cut frames anywhere: every frame comes out once, in order,
// and the garbage between them is counted as dropped.
TEST(FrameReaderTest, ALongStreamInUnevenPiecesGivesEveryFrameInOrder) {
  QByteArray stream;
  QList<QByteArray> sent;
  for (int i = 0; i < 2000; ++i) {
    const QByteArray frame = Frame(CMD_MONITOR, static_cast<uint8_t>(i), QByteArray(1, static_cast<char>(i >> 8)));
    sent << frame;
    stream += frame;
    if (i % 7 == 0) stream += QByteArray::fromHex("AA0155");  // a false start and garbage
  }
  TFrame_Reader reader;
  QList<QByteArray> got;
  const int pieces[] = {1, 30, 31, 32, 5, 200, 61, 3};
  for (int at = 0, n = 0; at < stream.size(); ++n) {
    const int size = std::min<int>(pieces[n % 8], stream.size() - at);
    reader.Append(reinterpret_cast<const uint8_t*>(stream.constData() + at), static_cast<std::size_t>(size));
    at += size;
    FrameBytes frame;
    while (reader.Next_Frame(frame)) got << QByteArray(reinterpret_cast<const char*>(frame.data()), 31);
  }
  EXPECT_EQ(got, sent);
  EXPECT_EQ(reader.Pending(), 0u);
  EXPECT_EQ(reader.Dropped(), static_cast<std::size_t>(stream.size() - 31 * sent.size()));
}

class FramesTest : public ThreadTest {
 protected:
  void SetUp() override {
    ThreadTest::SetUp();
    windows_.handles.packet_debug_window = debug_window_->handle();
    // The first data clears the silent state (1605 with 0 and bit 0 of the mask).
    thread_->Data_Arrived(Frame(CMD_SAVE_ID, 0));
    main_window_->clear();
    debug_window_->clear();
  }
  int Handled_Frames() { return debug_window_->count(WM_DEBUG_PACKET); }
};

TEST_F(FramesTest, OneRoomChangedMessagePerDataEventWithTheUnionOfItsFrames) {
  // Make my room (bit 2) and a temperature that changed (bit 17) in one read.
  thread_->Data_Arrived(Frame(CMD_MAKE_MY_ROOM, 0) + "\x55" + Temperature_Frame(CMD_MAKE_MY_ROOM, Raw_Zero + 45));
  EXPECT_EQ(Handled_Frames(), 2);
  EXPECT_EQ(Room_Messages(WM_ROOM_CHANGED), (QList<intptr_t>{CHANGED_MAKE_MY_ROOM | CHANGED_TEMPER}));
  EXPECT_EQ(room_->Live_Snapshot().TEMPERATURE_TEXT, QStringLiteral("22.0"));

  // A frame split over two reads is handled once, when its last byte arrives.
  main_window_->clear();
  const QByteArray split = Temperature_Frame(CMD_MAKE_MY_ROOM, Raw_Zero + 45);  // the same temperature
  thread_->Data_Arrived(split.left(7));
  EXPECT_EQ(Handled_Frames(), 2);
  EXPECT_TRUE(Room_Messages(WM_ROOM_CHANGED).isEmpty());
  thread_->Data_Arrived(split.mid(7));
  EXPECT_EQ(Handled_Frames(), 3);
  EXPECT_EQ(Room_Messages(WM_ROOM_CHANGED), (QList<intptr_t>{CHANGED_MAKE_MY_ROOM}));

  // Garbage and a bad frame cost nothing but their bytes.
  thread_->Data_Arrived(QByteArray::fromHex("00AA13") + Bad_Checksum(split) + split);
  EXPECT_EQ(Handled_Frames(), 4);
}

TEST_F(FramesTest, DataAfterSilenceBringsTheControllerBack) {
  EXPECT_FALSE(thread_->No_Data());
  auto fresh = Make_Thread(room_.get());
  EXPECT_TRUE(fresh->No_Data());
  fresh->Data_Arrived(Frame(CMD_SAVE_ID, 0));
  EXPECT_FALSE(fresh->No_Data());
  EXPECT_EQ(Room_Messages(WM_CHIP_STATE), (QList<intptr_t>{0}));
  EXPECT_EQ(Room_Messages(WM_ROOM_CHANGED), (QList<intptr_t>{CHANGED_NAMES}));

  // Bytes on a connection without a room are dropped.
  main_window_->clear();
  fresh->Set_Room(nullptr);
  fresh->Data_Arrived(Frame(CMD_MAKE_MY_ROOM, 0));
  EXPECT_TRUE(main_window_->of(WM_ROOM_CHANGED).isEmpty());
}

TEST_F(FramesTest, TemperatureVersionAndThermostatMarks) {
  room_->IO[0].IO_KIND = IO_KIND_THERMOSTAT;
  room_->IO[0].IO_THERMO_OLD_STYLE = true;
  room_->IO[0].IO_THERMO_LIMIT = 220;  // 22.0 degrees
  room_->IO[1].IO_KIND = IO_KIND_THERMOSTAT;
  room_->IO[1].IO_THERMO_OLD_STYLE = false;
  room_->IO[1].IO_THERMO_LIMIT1 = 215;
  room_->IO[1].IO_THERMO_LIMIT2 = 250;
  const auto marks = [&](int output) { return room_->Live_Snapshot().IO_RUN[output]; };

  // 21.5 degrees: exactly half a degree below 22.0 sets its below mark, within half a
  // degree of 21.5 nothing, 3.5 below 25.0 its below mark.
  thread_->Data_Arrived(Temperature_Frame(CMD_MAKE_MY_ROOM, Raw_Zero + 44));
  ASSERT_EQ(room_->Live_Snapshot().TEMPERATURE_TEXT, QStringLiteral("21.5"));
  EXPECT_TRUE(marks(0).BELOW_MARK[THERMO_LIMIT_OLD].SET);
  EXPECT_EQ(marks(0).BELOW_MARK[THERMO_LIMIT_OLD].TICK, now_);
  EXPECT_FALSE(marks(0).ABOVE_MARK[THERMO_LIMIT_OLD].SET);
  EXPECT_FALSE(marks(1).BELOW_MARK[THERMO_LIMIT_1].SET);
  EXPECT_FALSE(marks(1).ABOVE_MARK[THERMO_LIMIT_1].SET);
  EXPECT_TRUE(marks(1).BELOW_MARK[THERMO_LIMIT_2].SET);

  // A set mark keeps its first tick; 22.5 sets the above mark of 22.0.
  Advance(100);
  thread_->Data_Arrived(Temperature_Frame(CMD_MAKE_MY_ROOM, Raw_Zero + 46));
  EXPECT_EQ(marks(0).BELOW_MARK[THERMO_LIMIT_OLD].TICK, now_ - 100);
  EXPECT_TRUE(marks(0).ABOVE_MARK[THERMO_LIMIT_OLD].SET);

  // A version frame keeps the temperature; no sensor ("NC") clears every mark.
  thread_->Data_Arrived(Frame(CMD_MAKE_MY_ROOM, 0, {}, 0xF1, 0x23));
  EXPECT_EQ(room_->Live_Snapshot().FIRMWARE, QStringLiteral("123"));
  EXPECT_EQ(room_->Live_Snapshot().TEMPERATURE_TEXT, QStringLiteral("22.5"));
  thread_->Data_Arrived(Temperature_Frame(CMD_MAKE_MY_ROOM, 0));
  EXPECT_EQ(room_->Live_Snapshot().TEMPERATURE_TEXT, QStringLiteral("NC"));
  EXPECT_FALSE(marks(0).BELOW_MARK[THERMO_LIMIT_OLD].SET);
  EXPECT_FALSE(marks(1).BELOW_MARK[THERMO_LIMIT_2].SET);
}

TEST_F(FramesTest, HighTemperatureNotice) {
  Settings.ZESTO_SHOW = true;
  Settings.ZESTO_ORIO = 30;
  thread_->Data_Arrived(Temperature_Frame(CMD_MAKE_MY_ROOM, Raw_Zero + 61));  // 30.0
  EXPECT_TRUE(room_->Live_Snapshot().HIGH_TEMPERATURE);
  EXPECT_EQ(Events_Of(Ev_High_Temperature), 1);
  thread_->Data_Arrived(Temperature_Frame(CMD_MAKE_MY_ROOM, Raw_Zero + 62));
  EXPECT_EQ(Events_Of(Ev_High_Temperature), 1);
  thread_->Data_Arrived(Temperature_Frame(CMD_MAKE_MY_ROOM, Raw_Zero + 50));
  EXPECT_FALSE(room_->Live_Snapshot().HIGH_TEMPERATURE);
}

TEST_F(FramesTest, PlcAnswersGoToThePlcWindowThroughTheMainWindow) {
  QByteArray plc = Frame(CMD_PLC_READ, 0x12);
  thread_->Data_Arrived(plc);
  EXPECT_EQ(thread_->PLC_Pckt().Get_Byte(Pos_Y), 0x12);
  const QList<testkit::ReceivedMessage> answers = main_window_->of(WM_PLC_ANSWER);
  ASSERT_EQ(answers.size(), 1);
  EXPECT_EQ(answers[0].wParam, static_cast<uintptr_t>(room_->AA));
  EXPECT_EQ(answers[0].lParam, 1);
  EXPECT_EQ(Handled_Frames(), 0);

  // The controller's acknowledgement of a write is lParam 2, which the copy list counts.
  thread_->Data_Arrived(Frame(CMD_PLC_WRITE, 0));
  ASSERT_EQ(main_window_->of(WM_PLC_ANSWER).size(), 2);
  EXPECT_EQ(main_window_->of(WM_PLC_ANSWER)[1].lParam, 2);
}

}  // namespace
}  // namespace zento::thread_test
