// Key packages and key answers of a connection thread without a database: the idle push
// sends a pending package again after each time-out and only with the identity saved; an
// unanswered key write drops its package and tells its waiters; clear keys.

#include "devicelink/tests/client_thread_fixture.h"

#include "core/frames/room_commands.h"
#include "platform/message_ids.h"

namespace zento::thread_test {
namespace {

constexpr int Ev_Key_Update_Error = 39;
constexpr int Ev_Key_Erase_Error = 40;

class KeysTest : public ThreadTest {
 protected:
  // Frames of pushed packages (command 100) sent so far.
  int Pushes() const { return static_cast<int>(Sent_Commands().count(CMD_WRITE_KEY)); }
};

TEST_F(KeysTest, APendingPackageIsPushedAgainAfterEachTimeOut) {
  room_->Slot(2).PACKAGE = Key_Content(55);
  room_->HAS_PACKAGES = true;
  ASSERT_TRUE(Passes(1));
  ASSERT_EQ(sent_.size(), 1);
  EXPECT_EQ(static_cast<uint8_t>(sent_[0][2]), 1);  // the position of slot 2
  EXPECT_EQ(sent_[0].mid(Pos_D1, 20), Key_Content(55));
  for (int push = 2; push <= 4; ++push) {
    Advance(1000);
    ASSERT_TRUE(Passes(1));
    EXPECT_EQ(Pushes(), push - 1);
    Advance(1);
    ASSERT_TRUE(Passes(1));
    EXPECT_EQ(Pushes(), push);
  }
  EXPECT_EQ(Events_Of(Ev_Key_Update_Error), 1);  // the pending flag becomes one event
  EXPECT_FALSE(room_->HAS_PACKAGES);
  EXPECT_EQ(main_window_->of(WM_ROOM_KEY_RESULT_TO_CLIENTS).size(), 3);
  EXPECT_EQ(room_->Slot(2).PACKAGE, Key_Content(55));  // still pending
  EXPECT_EQ(Logs_With(QStringLiteral("key id 55")), 4);
  EXPECT_EQ(Logs_With(QStringLiteral("37 ")), 0);  // key bytes never reach the log
}

TEST_F(KeysTest, PackagesWaitForTheSavedIdentityAndForRoomControllers) {
  room_->SAVED_ID = false;
  room_->Slot(1).PACKAGE = Key_Content(8);
  ASSERT_TRUE(Passes(3));
  EXPECT_TRUE(sent_.isEmpty());
  EXPECT_FALSE(room_->HAS_PACKAGES.Hint());  // no look at the packages on every pass

  // The controller saved its identity: the package goes.
  thread_->Data_Arrived(Frame(CMD_SAVE_ID, 0));
  EXPECT_TRUE(room_->SAVED_ID);
  ASSERT_TRUE(Passes(1));
  ASSERT_EQ(sent_.size(), 1);
  EXPECT_EQ(static_cast<uint8_t>(sent_[0][2]), 2);

  // Without room controllers nothing is pushed.
  sent_.clear();
  Settings.CONTR_YES = false;
  Advance(2000);
  ASSERT_TRUE(Passes(2));
  EXPECT_TRUE(sent_.isEmpty());
}

TEST_F(KeysTest, AnUnansweredKeyWriteDropsItsPackageAndTellsItsWaiters) {
  room_->HAS_PACKAGES = true;
  thread_->SEND_WRITE_KEY(1, 0, Key_Packet(4711));  // slot 3
  ASSERT_TRUE(Passes(1));
  Advance(1001);
  ASSERT_TRUE(Passes(1));
  EXPECT_TRUE(room_->Slot(3).PACKAGE.isEmpty());
  EXPECT_TRUE(room_->Slot(3).SENT_PACKAGE.isEmpty());
  ASSERT_EQ(key_writer_->of(WM_XPORT_ANSWER).size(), 1);
  EXPECT_EQ(key_writer_->of(WM_XPORT_ANSWER)[0].wParam, 0u);
  EXPECT_EQ(key_writer_->of(WM_XPORT_ANSWER)[0].lParam, room_->AA);
  EXPECT_EQ(room_->KEY_JOB, -1);
  ASSERT_EQ(main_window_->of(WM_ROOM_KEY_RESULT_TO_CLIENTS).size(), 1);
  EXPECT_EQ(main_window_->of(WM_ROOM_KEY_RESULT_TO_CLIENTS)[0].wParam, 0u);
  EXPECT_EQ(main_window_->of(WM_ROOM_KEY_RESULT_TO_CLIENTS)[0].lParam, room_->AA);
  EXPECT_EQ(Events_Of(Ev_Key_Update_Error), 1);
  EXPECT_EQ(Logs_With(QStringLiteral("**** Write_Key_Timeout *****")), 1);
  EXPECT_EQ(Logs_With(QStringLiteral("Sending key[3]: key id 4711")), 1);
  Advance(2000);
  ASSERT_TRUE(Passes(2));
  EXPECT_EQ(sent_.size(), 1);  // nothing pushed again

  // A package that changed while the write waited stays pending.
  thread_->SEND_WRITE_KEY(1, 0, Key_Packet(4712));
  ASSERT_TRUE(Passes(1));
  room_->Slot(3).PACKAGE = Key_Content(4713);
  Advance(1001);
  ASSERT_TRUE(Passes(1));
  EXPECT_EQ(room_->Slot(3).PACKAGE, Key_Content(4713));
  EXPECT_EQ(Events_Of(Ev_Key_Update_Error), 1);
}

TEST_F(KeysTest, ClearKeysAnsweredOrNot) {
  for (int n = 1; n <= Key_Slot_Count; ++n) {
    room_->Slot(n).KEY = 100 + n;
    room_->Slot(n).PACKAGE = Key_Content(200 + n);
  }
  thread_->SEND_CLEAR_KEYS();
  ASSERT_TRUE(Passes(1));
  thread_->Data_Arrived(Frame(CMD_CLEAR_KEYS, 0, QByteArray(20, '\xFF')));
  EXPECT_FALSE(room_->CLEAR_KEYS_PENDING);
  for (int n = 1; n <= Key_Slot_Count; ++n) {
    const bool reserved = n == Reserved_Key_Slot;
    EXPECT_EQ(room_->Slot(n).KEY, reserved ? 100 + n : 0) << n;
    EXPECT_EQ(room_->Slot(n).PACKAGE.isEmpty(), !reserved) << n;
  }
  ASSERT_EQ(settings_window_->of(WM_XPORT_ANSWER).size(), 1);
  EXPECT_EQ(settings_window_->of(WM_XPORT_ANSWER)[0].wParam, 1u);

  // Unanswered: after 1500 ms the request is an error event and the window hears 0.
  settings_window_->clear();
  Advance(400);
  thread_->SEND_CLEAR_KEYS();
  ASSERT_TRUE(Passes(1));
  Advance(1500);
  ASSERT_TRUE(Passes(1));
  EXPECT_EQ(Events_Of(Ev_Key_Erase_Error), 0);
  Advance(1);
  ASSERT_TRUE(Passes(1));
  EXPECT_EQ(Events_Of(Ev_Key_Erase_Error), 1);
  EXPECT_FALSE(room_->CLEAR_KEYS_PENDING);
  ASSERT_EQ(settings_window_->of(WM_XPORT_ANSWER).size(), 1);
  EXPECT_EQ(settings_window_->of(WM_XPORT_ANSWER)[0].wParam, 0u);
}

TEST_F(KeysTest, UpgradeBlocks) {
  QByteArray image(TClientThread::Firmware_Size, '\0');
  for (int i = 0; i < image.size(); ++i) image[i] = static_cast<char>(i / 64);
  windows_.settings_window.firmware = image;
  ASSERT_TRUE(thread_->SEND_FIRMWARE_UPGRADE());
  ASSERT_TRUE(Passes(1));
  sent_.clear();
  const auto progress = [&] {
    QList<intptr_t> out;
    for (const testkit::ReceivedMessage& m : settings_window_->of(WM_UPGRADE_PROGRESS)) out << (m.wParam == 1 ? m.lParam : -m.lParam);
    return out;
  };

  thread_->Data_Arrived(Frame(CMD_UPGRADE_NEEDS_NEXT, 0));
  thread_->Data_Arrived(Frame(CMD_UPGRADE_NEEDS_NEXT, 0));
  thread_->Data_Arrived(Frame(CMD_UPGRADE_NEEDS_SAME, 0));
  ASSERT_EQ(sent_.size(), 3);
  EXPECT_EQ(sent_[0], image.mid(0, 64));
  EXPECT_EQ(sent_[1], image.mid(64, 64));
  EXPECT_EQ(sent_[2], image.mid(64, 64));
  EXPECT_EQ(progress(), (QList<intptr_t>{1, 65, 65}));
  // Each block restarts the 500 ms wait.
  Advance(400);
  ASSERT_TRUE(Passes(1));
  thread_->Data_Arrived(Frame(CMD_UPGRADE_NEEDS_NEXT, 0));
  Advance(400);
  ASSERT_TRUE(Passes(1));
  EXPECT_TRUE(thread_->Is_Upgrading());

  // The same block asked twice ends the upgrade.
  thread_->Data_Arrived(Frame(CMD_UPGRADE_NEEDS_SAME, 0));
  thread_->Data_Arrived(Frame(CMD_UPGRADE_NEEDS_SAME, 0));
  EXPECT_FALSE(thread_->Is_Upgrading());
  EXPECT_EQ(Events_Of(41), 1);
  EXPECT_EQ(progress().last(), -room_->AA);

  // The whole image and its end.
  settings_window_->clear();
  sent_.clear();
  Advance(1000);
  ASSERT_TRUE(thread_->SEND_FIRMWARE_UPGRADE());
  ASSERT_TRUE(Passes(1));
  for (int block = 0; block < TClientThread::Firmware_Size / 64; ++block)
    thread_->Data_Arrived(Frame(CMD_UPGRADE_NEEDS_NEXT, 0));
  EXPECT_EQ(sent_.size(), 1 + 112);
  EXPECT_EQ(sent_.last(), image.right(64));
  thread_->Data_Arrived(Frame(CMD_UPGRADE_NEEDS_NEXT, 0));  // beyond the image: nothing
  EXPECT_EQ(sent_.size(), 1 + 112);
  EXPECT_EQ(Logs_With(QStringLiteral("7168")), 1);
  main_window_->clear();
  thread_->Data_Arrived(Frame(CMD_UPGRADE_END, 0));
  EXPECT_EQ(progress().last(), TClientThread::Firmware_Size);
  EXPECT_FALSE(thread_->Is_Upgrading());
  EXPECT_EQ(Room_Messages(WM_ROOM_CHANGED), (QList<intptr_t>{1}));
}

}  // namespace
}  // namespace zento::thread_test
