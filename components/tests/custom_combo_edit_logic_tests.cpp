#include <gtest/gtest.h>

#include "components/custom_combo_edit_logic.h"

namespace zento {
namespace {

struct PlacementCase {
  const char* what;
  QPoint edit_top_left;
  TPopupAlign align;
  QPoint expected;
};

// A 100 x 21 edit and a 200 x 150 popup on a 1280 x 1024 screen.
TEST(PopupPosition, OpensBelowOrAboveAndStaysOnTheScreen) {
  const QSize edit(100, 21);
  const QSize popup(200, 150);
  const QRect screen(0, 0, 1280, 1024);
  const PlacementCase cases[] = {
      {"below, right edges aligned", {500, 300}, epaRight, {400, 321}},
      {"below, left edges aligned", {500, 300}, epaLeft, {500, 321}},
      {"no room below: above the edit", {500, 900}, epaRight, {400, 750}},
      {"just fits below", {500, 853}, epaRight, {400, 874}},
      {"right-aligned would start left of the screen: from the edit's left", {50, 300}, epaRight,
       {50, 321}},
      {"left-aligned passes the right edge: right-aligned", {1150, 300}, epaLeft, {1050, 321}},
      {"still past the right edge: the screen's right edge minus the width", {1250, 300},
       epaLeft, {1080, 321}},
      {"an edit partly left of the screen: from 0", {-60, 300}, epaRight, {0, 321}},
  };
  for (const PlacementCase& c : cases) {
    EXPECT_EQ(Popup_Position(c.edit_top_left, edit, popup, screen, c.align), c.expected) << c.what;
  }
}

TEST(PopupPosition, FollowsAScreenThatDoesNotStartAtTheOrigin) {
  const QRect second_screen(1280, 0, 800, 600);
  EXPECT_EQ(Popup_Position({2000, 560}, {100, 21}, {200, 150}, second_screen, epaLeft),
            QPoint(1880, 410));
}

// The text a combo edit paints itself: 200 pixels of client, a 20-pixel button, a text
// of 50 pixels (51 while the button shows), a left margin of 2.
TEST(ComboTextLeft, FollowsTheAlignmentAndTheButton) {
  const struct {
    Qt::Alignment alignment;
    int button_width;
    bool popup_open;
    int expected;
  } cases[] = {
      {Qt::AlignLeft, 20, false, 2},
      {Qt::AlignRight, 20, false, 200 - 20 - 51 - 2 - 2},
      {Qt::AlignRight, 0, false, 200 - 0 - 50 - 2 - 2},
      {Qt::AlignHCenter, 20, false, (200 - 20 - 51) / 2},
      {Qt::AlignRight, 20, true, 2},  // an open popup puts it at the margin
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Combo_Text_Left(c.alignment, 200, c.button_width, 50, 2, c.popup_open), c.expected)
        << int(c.alignment) << " button " << c.button_width;
  }
}

}  // namespace
}  // namespace zento
