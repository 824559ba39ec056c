#include "components/ex_form_logic.h"

#include <gtest/gtest.h>

namespace zento {
namespace {

const QRect Work(0, 0, 1000, 700);

TEST(SnapToWorkArea, EdgesWithinStickAtSnap) {
  struct Row {
    QRect proposed;
    QRect expected;
    bool snaps;
  } rows[] = {
      {{5, 300, 200, 100}, {0, 300, 200, 100}, true},     // 5 inside the left edge
      {{6, 300, 200, 100}, {6, 300, 200, 100}, false},    // 6 is not
      {{795, 300, 200, 100}, {800, 300, 200, 100}, true}, // right edge 995 is within 5 of 1000
      {{794, 300, 200, 100}, {794, 300, 200, 100}, false},
      {{300, 3, 200, 100}, {300, 0, 200, 100}, true},
      {{300, 596, 200, 100}, {300, 600, 200, 100}, true},
      {{-50, 300, 200, 100}, {0, 300, 200, 100}, true},
      {{100, 100, 1200, 100}, {-200, 100, 1200, 100}, true},  // wider: ends right-aligned
  };
  for (const Row& r : rows) {
    bool snapped = false;
    EXPECT_EQ(Snap_To_Work_Area(r.proposed, Work, 5, snapped), r.expected) << r.proposed.x() << "," << r.proposed.y();
    EXPECT_EQ(snapped, r.snaps);
  }
}

TEST(SnapToWorkArea, AfterOneSnapTheWindowStaysInside) {
  bool snapped = false;
  // Before the first snap it may lie partly outside when no edge comes near.
  EXPECT_EQ(Snap_To_Work_Area({900, 300, 200, 100}, Work, 5, snapped), QRect(800, 300, 200, 100));
  EXPECT_TRUE(snapped);
  EXPECT_EQ(Snap_To_Work_Area({300, 300, 200, 100}, Work, 5, snapped), QRect(300, 300, 200, 100));
  EXPECT_TRUE(snapped);  // never cleared
  EXPECT_EQ(Snap_To_Work_Area({300, 650, 200, 100}, Work, 5, snapped), QRect(300, 600, 200, 100));

  // Work area with an offset (a panel at the top): the same rule from its edges.
  bool again = false;
  EXPECT_EQ(Snap_To_Work_Area({10, 34, 50, 50}, QRect(0, 30, 1000, 670), 5, again), QRect(10, 30, 50, 50));
}

TEST(BorderlessFormDrags, FirstVisibleChildThatKeepsThePressDecides) {
  const std::vector<TFormChildAt> children{
      {{10, 10, 50, 20}, true, true},   // a label without a click handler
      {{10, 40, 50, 20}, true, false},  // a button
      {{70, 10, 20, 20}, false, false}, // a hidden button
      {{10, 35, 100, 40}, true, true},  // an image under the button
  };
  struct Row {
    QPoint p;
    bool drags;
  } rows[] = {
      {{20, 15}, true},  {{20, 45}, false}, {{60, 60}, false},  // edges count as inside the button
      {{75, 15}, true},  {{200, 200}, true}, {{90, 50}, true},
  };
  for (const Row& r : rows) EXPECT_EQ(Borderless_Form_Drags(children, r.p), r.drags) << r.p.x() << "," << r.p.y();
}

}  // namespace
}  // namespace zento
