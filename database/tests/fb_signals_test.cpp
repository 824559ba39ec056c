// The database client must not take the process's stop signals: the programs stop in
// their own order, storing what is queued before the engine goes.

#include <gtest/gtest.h>

#include <firebird/Interface.h>

#include <QFile>

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

#include <unistd.h>

#include "database/fb/fb_attachment.h"
#include "database/fb/fb_client.h"
#include "database/fb/fb_connect_params.h"
#include "testkit/temp_database.h"

namespace zento {
namespace {

void Our_Stop_Handler(int) {}

TEST(FbSignals, OpeningADatabaseKeepsTheStopHandlersOfTheProcess) {
  struct sigaction ours {};
  ours.sa_handler = Our_Stop_Handler;
  sigemptyset(&ours.sa_mask);
  struct sigaction old_int {}, old_term {};
  ASSERT_EQ(::sigaction(SIGINT, &ours, &old_int), 0);
  ASSERT_EQ(::sigaction(SIGTERM, &ours, &old_term), 0);

  // Each test runs in a process of its own, so this is the process's first open.
  testkit::TempDatabase db;
  QString why;
  ASSERT_TRUE(db.create(&why)) << why.toStdString();

  struct sigaction now_int {}, now_term {};
  ::sigaction(SIGINT, nullptr, &now_int);
  ::sigaction(SIGTERM, nullptr, &now_term);
  EXPECT_EQ(now_int.sa_handler, &Our_Stop_Handler);
  EXPECT_EQ(now_term.sa_handler, &Our_Stop_Handler);

  ::sigaction(SIGINT, &old_int, nullptr);
  ::sigaction(SIGTERM, &old_term, nullptr);
}

std::atomic<int> stops_heard{0};
void Counting_Stop_Handler(int) { stops_heard.fetch_add(1); }

// What the child process of the test below answers by its exit code.
enum Child_Outcome : int {
  Child_Ok = 0,
  Child_No_Database = 2,
  Child_Engine_Handler_Not_In_Place = 3,
  Child_Stop_Not_Heard = 4,
  Child_Engine_Shut_Down = 5,
};

// A stop signal that comes while the engine's own handler is in place (during the first
// open of a process): the engine keeps working, and the program's handler hears the stop.
Child_Outcome Signal_While_The_Engine_Handles_It() {
  struct sigaction ours {};
  ours.sa_handler = Counting_Stop_Handler;
  sigemptyset(&ours.sa_mask);
  ::sigaction(SIGTERM, &ours, nullptr);

  testkit::TempDatabase folder;
  const QByteArray path = QFile::encodeName(folder.folder() + QStringLiteral("/signal.fdb"));
  Firebird::IMaster* master = FbClient::master();
  Firebird::CheckStatusWrapper status(master->getStatus());
  // Past the layer's guard on purpose: the engine's handler stays in place, as it is while
  // an open of the layer runs.
  Firebird::IAttachment* attachment = FbClient::provider()->createDatabase(&status, path.constData(), 0, nullptr);
  if (!attachment) return Child_No_Database;
  struct sigaction now {};
  ::sigaction(SIGTERM, nullptr, &now);
  if (now.sa_handler == &Counting_Stop_Handler) return Child_Engine_Handler_Not_In_Place;

  ::raise(SIGTERM);
  for (int i = 0; i < 100 && stops_heard.load() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  if (stops_heard.load() == 0) return Child_Stop_Not_Heard;
  // Give a shutdown, had one started, the time to reach the attachment.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  status.init();
  attachment->ping(&status);
  if (status.getState() & Firebird::IStatus::STATE_ERRORS) return Child_Engine_Shut_Down;
  attachment->dropDatabase(&status);
  return Child_Ok;
}

TEST(FbSignals, AStopSignalDuringAnOpenReachesTheProgramAndLeavesTheEngineWorking) {
  // A process of its own, in which no database was opened yet.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(::_exit(Signal_While_The_Engine_Handles_It()), ::testing::ExitedWithCode(Child_Ok), "")
      << "2 no database, 3 the engine put no handler in place, 4 the stop was not heard, "
         "5 the engine was shut down";
}

}  // namespace
}  // namespace zento
