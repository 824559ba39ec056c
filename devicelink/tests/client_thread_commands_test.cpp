// The command queue of a connection thread and its senders: commands go out one at a
// time, each after its wait, and are never sent twice; the senders' frames, wait kinds
// and refusals; the module output exchange state.

#include "devicelink/tests/client_thread_fixture.h"

#include "core/frames/room_commands.h"
#include "platform/message_ids.h"

namespace zento::thread_test {
namespace {

class CommandsTest : public ThreadTest {};

// Queues one command of each wait kind first and a plain one after it.
struct WaitCase {
  const char* name;
  std::function<void(TClientThread&)> queue_first;
  uint32_t wait_ms;
};

TEST_F(CommandsTest, EachCommandWaitsForItsKindAndNothingIsSentTwice) {
  windows_.settings_window.firmware = QByteArray(TClientThread::Firmware_Size, '\x5A');
  const std::vector<WaitCase> cases = {
      {"plain", [](TClientThread& t) { t.Send_Command2(CMD_OPEN_DOOR, 0); }, 330},
      {"upgrade block", [](TClientThread& t) { ASSERT_TRUE(t.SEND_FIRMWARE_UPGRADE()); }, 500},
      {"key", [](TClientThread& t) { t.SEND_WRITE_KEY(1, 0, Key_Packet(77)); }, 1000},
      {"clear keys", [](TClientThread& t) { t.SEND_CLEAR_KEYS(); }, 1500},
  };
  for (const WaitCase& c : cases) {
    SCOPED_TRACE(c.name);
    sent_.clear();
    c.queue_first(*thread_);
    thread_->Send_Command2(CMD_STOP_NEED_SERVICE, 0);
    ASSERT_EQ(thread_->Queued_Commands(), 2);
    ASSERT_TRUE(Passes(1));
    ASSERT_EQ(sent_.size(), 1);
    Advance(c.wait_ms);  // the wait ends only when more than its time-out has passed
    ASSERT_TRUE(Passes(1));
    EXPECT_EQ(sent_.size(), 1);
    Advance(1);
    ASSERT_TRUE(Passes(1));
    ASSERT_EQ(sent_.size(), 2);
    EXPECT_EQ(static_cast<uint8_t>(sent_[1][1]), CMD_STOP_NEED_SERVICE);
    Advance(5000);  // unanswered: nothing goes again
    ASSERT_TRUE(Passes(3));
    EXPECT_EQ(sent_.size(), 2);
    EXPECT_EQ(thread_->Queued_Commands(), 0);
  }
}

TEST_F(CommandsTest, AnAnswerShortensAKeyWaitToThePlainOne) {
  // Answered after 200 ms: the next command still waits for 330 ms after the send.
  thread_->SEND_WRITE_KEY(1, 0, Key_Packet(77));
  thread_->Send_Command2(CMD_OPEN_DOOR, 0);
  ASSERT_TRUE(Passes(1));
  Advance(200);
  thread_->Data_Arrived(Frame(CMD_WRITE_KEY, 0, Key_Content(77)));
  ASSERT_TRUE(Passes(1));
  EXPECT_EQ(Sent_Commands(), (QList<int>{CMD_WRITE_KEY}));
  Advance(131);
  ASSERT_TRUE(Passes(1));
  EXPECT_EQ(Sent_Commands(), (QList<int>{CMD_WRITE_KEY, CMD_OPEN_DOOR}));

  // Answered after 600 ms: the next command goes at once.
  sent_.clear();
  Advance(1000);
  thread_->SEND_WRITE_KEY(1, 0, Key_Packet(78));
  thread_->Send_Command2(CMD_OPEN_DOOR, 0);
  ASSERT_TRUE(Passes(1));
  Advance(600);
  ASSERT_TRUE(Passes(1));
  thread_->Data_Arrived(Frame(CMD_WRITE_KEY, 0, Key_Content(78)));
  ASSERT_TRUE(Passes(1));
  EXPECT_EQ(Sent_Commands(), (QList<int>{CMD_WRITE_KEY, CMD_OPEN_DOOR}));
}

TEST_F(CommandsTest, SendersRefuseWhileAnUpgradeRuns) {
  windows_.settings_window.firmware = QByteArray(TClientThread::Firmware_Size, '\x5A');
  ASSERT_TRUE(thread_->SEND_FIRMWARE_UPGRADE());
  ASSERT_TRUE(Passes(1));
  ASSERT_TRUE(thread_->Is_Upgrading());
  logs_.clear();
  const std::vector<std::pair<QString, std::function<void()>>> senders = {
      {"Send command", [&] { thread_->Send_Command1(Key_Packet(1)); }},
      {"Send_Command", [&] { thread_->Send_Command2(CMD_OPEN_DOOR, 0); }},
      {"SEND_SAVE_ID", [&] { thread_->SEND_SAVE_ID(); }},
      {"SEND_READ_PLC", [&] { thread_->SEND_READ_PLC(); }},
      {"SEND_WRITE_PLC", [&] { thread_->SEND_WRITE_PLC(TPLC_Packeto()); }},
      {"SEND_FIRMWARE_UPGRADE", [&] { EXPECT_FALSE(thread_->SEND_FIRMWARE_UPGRADE()); }},
      {"SEND_WRITE_KEY", [&] { thread_->SEND_WRITE_KEY(1, 0, Key_Packet(1)); }},
      {"SEND_CLEAR_KEYS", [&] { thread_->SEND_CLEAR_KEYS(); }},
      {"SEND_MAKE_MY_ROOM", [&] { thread_->SEND_MAKE_MY_ROOM(); }},
  };
  for (const auto& [name, send] : senders) {
    send();
    EXPECT_EQ(Logs_With(name + QStringLiteral(": Data transmission is not possible while upgrading.")), 1)
        << name.toStdString();
  }
  EXPECT_EQ(thread_->Queued_Commands(), 0);

  // Killing the thread ends the upgrade.
  thread_->Kill_Thread();
  EXPECT_FALSE(thread_->Is_Upgrading());
}

TEST_F(CommandsTest, AnUpgradeWithoutAnswerEndsAndTheRoomTakesCommandsAgain) {
  windows_.settings_window.firmware = QByteArray(TClientThread::Firmware_Size, '\x5A');
  ASSERT_TRUE(thread_->SEND_FIRMWARE_UPGRADE());
  ASSERT_TRUE(Passes(1));
  Advance(501);
  ASSERT_TRUE(Passes(1));
  EXPECT_FALSE(thread_->Is_Upgrading());
  EXPECT_EQ(Events_Of(41), 1);
  ASSERT_EQ(settings_window_->of(WM_UPGRADE_PROGRESS).size(), 1);
  EXPECT_EQ(settings_window_->of(WM_UPGRADE_PROGRESS)[0].wParam, 0u);
  EXPECT_EQ(settings_window_->of(WM_UPGRADE_PROGRESS)[0].lParam, room_->AA);
  thread_->Send_Command2(CMD_OPEN_DOOR, 0);
  EXPECT_EQ(thread_->Queued_Commands(), 1);

  // A firmware image of another size is refused.
  windows_.settings_window.firmware = QByteArray(100, '\x5A');
  EXPECT_FALSE(thread_->SEND_FIRMWARE_UPGRADE());
}

TEST_F(CommandsTest, WriteKeyPositionsAndTheirWaits) {
  // Position 10 is no position: refused.
  thread_->SEND_WRITE_KEY(1, 10, Key_Packet(5));
  EXPECT_EQ(Logs_With(QStringLiteral("SEND_WRITE_KEY: wrong Posi parameter")), 1);
  EXPECT_EQ(thread_->Queued_Commands(), 0);

  // Position 3 belongs to no slot: no package, and the answer goes to the settings window.
  thread_->SEND_WRITE_KEY(1, 3, Key_Packet(5));
  for (int n = 1; n <= Key_Slot_Count; ++n) EXPECT_TRUE(room_->Slot(n).PACKAGE.isEmpty());
  ASSERT_TRUE(Passes(1));
  ASSERT_EQ(sent_.size(), 1);
  EXPECT_EQ(static_cast<uint8_t>(sent_[0][2]), 3);
  EXPECT_EQ(sent_[0].mid(Pos_D1, 20), Key_Content(5));
  thread_->Data_Arrived(Frame(CMD_WRITE_KEY, 3, Key_Content(5)));
  ASSERT_EQ(settings_window_->of(WM_XPORT_ANSWER).size(), 1);
  EXPECT_EQ(settings_window_->of(WM_XPORT_ANSWER)[0].wParam, 1u);
  EXPECT_TRUE(main_window_->of(WM_ROOM_KEY_RESULT_TO_CLIENTS).isEmpty());
  EXPECT_TRUE(key_writer_->of(WM_XPORT_ANSWER).isEmpty());

  // A slot position keeps the key as the slot's package until the controller confirms it.
  thread_->SEND_WRITE_KEY(2, 6, Key_Packet(9));
  EXPECT_EQ(room_->Slot(4).PACKAGE, Key_Content(9));
  EXPECT_EQ(room_->Slot(4).SENT_PACKAGE, Key_Content(9));
  EXPECT_EQ(room_->KEY_JOB, 2);
}

TEST_F(CommandsTest, SaveIdParameterByDeviceKind) {
  const std::vector<std::pair<int16_t, int>> kinds = {{XPORT_ROOM, 255}, {XPORT_AUTOMATION, 7}, {XPORT_PARKING, 0},
                                                      {XPORT_MAIN_DOOR, 1}, {5, 2}, {8, 5}, {XPORT_SHOP, 6},
                                                      {XPORT_QUARLEN, -1}, {-1, -1}};
  for (const auto& [kind, parameter] : kinds) {
    room_->XPORT_TYPE = kind;
    sent_.clear();
    Advance(1000);
    thread_->SEND_SAVE_ID();
    ASSERT_TRUE(Passes(1));
    if (parameter < 0) {
      EXPECT_TRUE(sent_.isEmpty()) << kind;
    } else {
      ASSERT_EQ(sent_.size(), 1) << kind;
      EXPECT_EQ(static_cast<uint8_t>(sent_[0][1]), CMD_SAVE_ID);
      EXPECT_EQ(static_cast<uint8_t>(sent_[0][2]), parameter) << kind;
    }
  }
}

TEST_F(CommandsTest, WithoutRoomControllersNoDirtySaveIdOrKeyCommandIsQueued) {
  Settings.CONTR_YES = false;
  thread_->SEND_DIRTY(1, 2, 1);
  thread_->SEND_SAVE_ID();
  thread_->SEND_WRITE_KEY(1, 0, Key_Packet(3));
  EXPECT_EQ(thread_->Queued_Commands(), 0);
  EXPECT_TRUE(room_->Slot(3).PACKAGE.isEmpty());
  thread_->Send_Command2(CMD_OPEN_DOOR, 0);  // a plain command still goes
  EXPECT_EQ(thread_->Queued_Commands(), 1);
}

TEST_F(CommandsTest, CommandFramesAndWhatTheSendersRecord) {
  thread_->SEND_DIRTY(0x81, 3, 0);
  EXPECT_EQ(room_->DIRTY_BY, 3);
  EXPECT_EQ(room_->DIRTY_FLAG, 0);
  thread_->SEND_CLEAR_KEYS();
  EXPECT_TRUE(room_->CLEAR_KEYS_PENDING);
  thread_->SEND_READ_PLC();
  thread_->SEND_MAKE_MY_ROOM();
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(Passes(1));
    Advance(1501);
  }
  ASSERT_EQ(sent_.size(), 4);
  EXPECT_EQ(sent_[0], Frame(CMD_DIRTY, 0x81));
  EXPECT_EQ(sent_[1], Frame(CMD_CLEAR_KEYS, 0, QByteArray(20, '\xFF')));
  EXPECT_EQ(sent_[2], Frame(CMD_PLC_READ, 0));
  EXPECT_EQ(sent_[3], Frame(CMD_MAKE_MY_ROOM, 0));

  // Commands of a thread that has no connection are refused with a log line.
  auto unconnected = Make_Thread(room_.get());
  unconnected->Set_Byte_Writer(nullptr);
  unconnected->Send_Command2(CMD_OPEN_DOOR, 0);
  unconnected->Send_Command1(Key_Packet(1));
  EXPECT_EQ(unconnected->Queued_Commands(), 0);
  EXPECT_EQ(Logs_With(QStringLiteral("Send_Command2: tried to send before creation or connect")), 1);
  EXPECT_EQ(Logs_With(QStringLiteral("Send_Command1: tried to send before creation or connect")), 1);
}

}  // namespace
}  // namespace zento::thread_test
