// The database client must not take the process's stop signals: the programs stop in
// their own order, storing what is queued before the engine goes.

#include <gtest/gtest.h>

#include <csignal>

#include "database/fb/fb_attachment.h"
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

}  // namespace
}  // namespace zento
