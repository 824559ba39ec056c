// The main timer's decisions: the room slices by DIV_VAL, the new day, the events list
// going back to its top, the e-mail passes, the CPU label and the "Παράνοια" interval.
#include <gtest/gtest.h>

#include "mainwindow/main_timer_logic.h"

namespace zento {
namespace {

TEST(MainTimerLogicTest, TheRoomListIsWalkedInSlicesOnlyAboveTwelveRoomsAndForDivValTwoToSix) {
  struct SliceCase {
    int count;
    int div_val;
    std::vector<TRoom_Slice> ticks;  // from slice start 0, each tick taking the last one's next start
  };
  const SliceCase cases[] = {
      {13, 3, {{0, 4, 5}, {5, 9, 10}, {10, 12, 0}, {0, 4, 5}}},
      {12, 3, {{0, 11, 0}, {0, 11, 0}}},
      {12, 7, {{0, 11, 0}}},
      {13, 1, {{0, 12, 0}, {0, 12, 0}}},
      {13, 7, {{0, 12, 0}}},
      {100, 2, {{0, 50, 51}, {51, 99, 0}}},
      {13, 6, {{0, 2, 3}, {3, 5, 6}, {6, 8, 9}, {9, 11, 12}, {12, 12, 0}}},
      {0, 3, {{0, -1, 0}}},
  };
  for (const SliceCase& c : cases) {
    int start = 0;
    for (size_t tick = 0; tick < c.ticks.size(); ++tick) {
      const TRoom_Slice slice = Room_Slice(c.count, c.div_val, start);
      EXPECT_EQ(slice, c.ticks[tick]) << c.count << " rooms, DIV_VAL " << c.div_val << ", tick " << tick + 1
                                      << ": " << slice.First << ".." << slice.Last << " next " << slice.Next_Start;
      start = slice.Next_Start;
    }
  }
  // A list that shrank below the slice start begins again at its top.
  EXPECT_EQ(Room_Slice(13, 3, 40), (TRoom_Slice{0, 4, 5}));
}

TEST(MainTimerLogicTest, ANewDayIsAnnouncedOnceAndNotOnTheFirstTick) {
  TNew_Day_Watch watch;
  EXPECT_FALSE(watch.New_Day(46000)) << "the first tick only stores the day";
  EXPECT_FALSE(watch.New_Day(46000));
  EXPECT_TRUE(watch.New_Day(46001));
  EXPECT_FALSE(watch.New_Day(46001));
}

TEST(MainTimerLogicTest, TheCpuLabelAndTheParanoiaInterval) {
  EXPECT_EQ(Cpu_Usage_Text(12.345), u"12.3%");
  EXPECT_EQ(Cpu_Usage_Text(0.0), u"0.0%");
  EXPECT_EQ(Cpu_Usage_Text(-3.0), u"0.0%");
  EXPECT_EQ(Cpu_Usage_Text(std::nullopt), u"??");
  EXPECT_EQ(Paranoia_Interval(1000), 50);
  EXPECT_EQ(Paranoia_Interval(50), 1000);
  EXPECT_EQ(Paranoia_Interval(200), 1000);
}

}  // namespace
}  // namespace zento
