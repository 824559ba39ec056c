// What a connection thread's handlers share: Synchronize runs on the main thread and is
// skipped while the main thread waits for the caller to end; a room detached while a
// frame is handled is left alone; card encoder frames reach the key windows; "airc.log".

#include "devicelink/tests/client_thread_fixture.h"

#include <QFile>
#include <QThread>

#include "core/frames/room_commands.h"
#include "platform/cp1253.h"
#include "platform/format_settings.h"
#include "platform/message_ids.h"

namespace zento::thread_test {
namespace {

class SharedTest : public ThreadTest {};

TEST_F(SharedTest, SynchronizeRunsOnTheMainThreadUnlessItWaitsForTheCaller) {
  QThread* main_thread = QThread::currentThread();
  QThread* ran_on = nullptr;
  std::unique_ptr<QThread> worker(QThread::create([&] { thread_->Synchronize([&] { ran_on = QThread::currentThread(); }); }));
  worker->start();
  ASSERT_TRUE(processUntil([&] { return worker->isFinished(); }, 5000));
  EXPECT_EQ(ran_on, main_thread);

  // While the main thread waits for the worker to end, the call is not run (and the
  // worker is not blocked).
  bool ran = false;
  worker.reset(QThread::create([&] {
    QThread::msleep(50);
    thread_->Synchronize([&] { ran = true; });
  }));
  worker->start();
  EXPECT_TRUE(waitForThreadEnd(worker.get(), QDeadlineTimer(5000)));
  EXPECT_FALSE(ran);

  // On the main thread it runs at once.
  thread_->Synchronize([&] { ran = true; });
  EXPECT_TRUE(ran);
}

TEST_F(SharedTest, ARoomDetachedWhileAFrameIsHandledIsLeftAlone) {
  room_->Slot(3).PACKAGE = Key_Content(4711);
  room_->KEY_JOB = 1;
  // The server detaches the room on the main thread while the answer is being handled.
  thread_->FOn_Log = [this](const QString& text, int32_t, int) {
    if (text.contains(QStringLiteral("DO_ANSWER_WRITE_KEY"))) thread_->Set_Room(nullptr);
  };
  thread_->Data_Arrived(Frame(CMD_WRITE_KEY, 0, Key_Content(4711)) + Frame(CMD_MAKE_MY_ROOM, 0));
  EXPECT_EQ(room_->Slot(3).PACKAGE, Key_Content(4711));
  EXPECT_EQ(room_->KEY_JOB, 1);
  EXPECT_TRUE(key_writer_->of(WM_XPORT_ANSWER).isEmpty());
  EXPECT_TRUE(main_window_->of(WM_ROOM_KEY_RESULT_TO_CLIENTS).isEmpty());
  EXPECT_TRUE(main_window_->of(WM_ROOM_CHANGED).isEmpty());
}

TEST_F(SharedTest, CardEncoderFramesReachTheKeyWindows) {
  room_->XPORT_TYPE = XPORT_QUARLEN;
  testkit::MessageRecorder read_window;
  testkit::MessageRecorder writer_a;
  testkit::MessageRecorder writer_b;
  windows_.handles.key_read_window = read_window.handle();
  windows_.writers.writers_by_device << qMakePair(room_->AA, writer_a.handle()) << qMakePair(room_->AA + 1, writer_b.handle());
  thread_->Data_Arrived(Frame(CMD_READ_QUARLEN, 0) + Frame(CMD_OK_READ_FROM_QUARLEN, 0) +
                        Frame(CMD_WRITE_QUARLEN, 0) + Frame(CMD_OK_WRITE_FROM_QUARLEN, 0));
  const auto messages = [](testkit::MessageRecorder& w) {
    QList<unsigned> out;
    for (unsigned msg : {WM_QUARLEN_ANSWER, WM_QUARLEN_OK})
      for (const testkit::ReceivedMessage& m : w.of(msg)) {
        EXPECT_EQ(m.lParam, 7);
        out << msg;
      }
    return out;
  };
  EXPECT_EQ(messages(read_window), (QList<unsigned>{WM_QUARLEN_ANSWER, WM_QUARLEN_OK}));
  EXPECT_EQ(messages(writer_a), (QList<unsigned>{WM_QUARLEN_ANSWER, WM_QUARLEN_OK}));
  EXPECT_TRUE(messages(writer_b).isEmpty());
  // An encoder is no room: no temperature, and an unknown command only logs.
  thread_->Data_Arrived(Frame(CMD_MONITOR, 0));
  EXPECT_EQ(Logs_With(QStringLiteral("Μήπως δεν είναι QUARLEN?")), 1);
  EXPECT_EQ(room_->Live_Snapshot().TEMPERATURE_TEXT, QStringLiteral("NC"));
}

TEST_F(SharedTest, AircLogLines) {
  Set_Test_Now(Encode_Date_Time(2024, 3, 5, 14, 7, 9));
  thread_->Write_Airc_Log(QStringLiteral("107: AA 65"), 1);
  thread_->Write_Airc_Log(QStringLiteral("107: AA 66"), -1);
  QFile file(Program_Folder + QStringLiteral("airc.log"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString time = Format_Date_Time(QStringLiteral("dd/mm/yyyy hh:nn:ss"), Now());  // regional separators
  EXPECT_TRUE(time.endsWith(QStringLiteral(" 14:07:09"))) << time.toStdString();
  EXPECT_EQ(Cp1253_Decode(file.readAll()),
            time + QStringLiteral(" ΑΝΟΙΞΕ  107: AA 65\r\n") + time + QStringLiteral(" ΕΚΛΕΙΣΕ 107: AA 66\r\n"));
  EXPECT_EQ(file.permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), QFileDevice::Permissions());
}

}  // namespace
}  // namespace zento::thread_test
