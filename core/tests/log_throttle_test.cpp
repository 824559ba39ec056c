#include "core/routines/log_throttle.h"

#include <gtest/gtest.h>

namespace zento {
namespace {

TEST(LogThrottleTest, OneLineAMinuteCountingTheEventsItStandsFor) {
  struct Step {
    uint32_t now_ms;
    bool due;
    int64_t events;  // what the due line counts
  };
  // The clock starts just before its 32-bit wrap: a minute is a minute across it.
  const uint32_t start = 0xFFFFFFFFu - 30000u;
  const Step steps[] = {
      {start, true, 1},            // the first event is logged at once
      {start + 1, false, 0},       // then held back for a minute...
      {start + 59999, false, 0},
      {start + 60000, true, 3},    // ...and the next line counts what was held back
      {start + 60001, false, 0},
      {start + 200000, true, 2},   // a quiet spell: the next event is logged at once
      {start + 200000, false, 0},
  };
  TLog_Throttle throttle;
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << "at " << s.now_ms);
    int64_t events = -1;
    EXPECT_EQ(throttle.Note(s.now_ms, events), s.due);
    if (s.due) {
      EXPECT_EQ(events, s.events);
    }
  }
  EXPECT_EQ(throttle.Unlogged(), 1);
}

}  // namespace
}  // namespace zento
