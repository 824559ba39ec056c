#include "platform/open_file_limit.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

using namespace zento;

namespace {

// The soft limit goes up to the hard one and never down; a process that cannot raise it
// keeps what it had.
TEST(OpenFileLimit, TheSoftLimitRisesToTheHardOneAndNeverFalls) {
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
  const rlim_t lowered = saved.rlim_max < 256 ? saved.rlim_max : 256;
  rlimit low = saved;
  low.rlim_cur = lowered;
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);
  EXPECT_EQ(openFileLimit().soft, lowered);

  const OpenFileLimit raised = raiseOpenFileLimit();
  EXPECT_TRUE(raised.known);
  EXPECT_EQ(raised.soft, saved.rlim_max);
  EXPECT_EQ(raised.hard, saved.rlim_max);
  EXPECT_EQ(raiseOpenFileLimit().soft, saved.rlim_max);  // at the top already: stays
  // Above the hard limit only with the privilege to raise it; never below what it was.
  const OpenFileLimit beyond = raiseOpenFileLimit(saved.rlim_max + 100);
  EXPECT_GE(beyond.soft, saved.rlim_max);
  EXPECT_EQ(beyond.soft, beyond.hard);
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &saved), 0);
}

TEST(OpenFileLimit, TenThousandConnectionsNeedMoreThanTheUsualSoftLimit) {
  EXPECT_GT(descriptorsForConnections(10000), 10000u);
  EXPECT_LT(descriptorsForConnections(0), 1024u);
  EXPECT_EQ(descriptorsForConnections(-5), descriptorsForConnections(0));
  EXPECT_LT(descriptorsForConnections(100), descriptorsForConnections(101));
}

}  // namespace
