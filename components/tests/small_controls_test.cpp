/*
 * Drives a switch, a list box and a flat button as a user and as a program would, and checks the
 * text helper for balloon hints. The controls share no state: each test builds its own on the
 * stack, under the application the fixture provides.
 */
#include <gtest/gtest.h>

#include "components/cool_hint.h"
#include "components/lb_speed_button.h"
#include "components/rx_switch.h"
#include "components/text_list_box.h"
#include "testkit/widgets/qt_app_fixture.h"

namespace zento {
namespace {

class SmallControlsTest : public testkit::QtAppTest {};

TEST_F(SmallControlsTest, SwitchTogglesFiresOnOnAndOnOffAndHonoursReadOnly) {
  TRxSwitch sw;
  int ons = 0, offs = 0;
  sw.OnOn = [&](QObject*) { ++ons; };
  sw.OnOff = [&](QObject*) { ++offs; };
  EXPECT_FALSE(sw.StateOn());
  QTest::mouseClick(&sw, Qt::LeftButton);
  EXPECT_TRUE(sw.StateOn());
  QTest::keyClick(&sw, Qt::Key_Space);
  EXPECT_FALSE(sw.StateOn());
  sw.SetStateOn(false);  // unchanged: nothing fires
  EXPECT_EQ(ons, 1);
  EXPECT_EQ(offs, 1);
  sw.ReadOnly = true;
  QTest::mouseClick(&sw, Qt::LeftButton);
  EXPECT_FALSE(sw.StateOn()) << "read-only: the user cannot switch it";
  sw.SetStateOn(true);
  EXPECT_TRUE(sw.StateOn()) << "the program still can";
  // One from the first click and one from the program's call: the setter fires OnOn too, even
  // while the switch is read-only.
  EXPECT_EQ(ons, 2);
  // The on and off pictures differ where the lever is.
  const QImage on = sw.grab().toImage();
  sw.SetStateOn(false);
  EXPECT_NE(sw.grab().toImage(), on);
}

TEST_F(SmallControlsTest, TextListBoxAddsClearsAndSelectsByIndex) {
  TTextListBox list;
  EXPECT_EQ(list.Add_Line("first"), 0);
  EXPECT_EQ(list.Add_Line("second"), 1);
  list.SetItemIndex(1);
  EXPECT_EQ(list.ItemIndex(), 1);
  EXPECT_EQ(list.Line(1), "second");
  list.SetItemIndex(5);
  EXPECT_EQ(list.ItemIndex(), -1);
  EXPECT_EQ(list.Line(5), "");
  list.Clear_Lines();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.ItemIndex(), -1);
}

TEST_F(SmallControlsTest, LbSpeedButtonIsFlatAndBalloonTextsBreakLines) {
  TLbSpeedButton button;
  EXPECT_TRUE(button.Flat());
  EXPECT_EQ(Balloon_Rich_Text("<b>Creates</b> internet\r<u>username</u>"),
            "<qt><b>Creates</b> internet<br><u>username</u></qt>");
  // A CR LF pair gives one break, not two; a lone LF gives one as well.
  EXPECT_EQ(Balloon_Rich_Text("a\r\nb\nc"), "<qt>a<br>b<br>c</qt>");
}

}  // namespace
}  // namespace zento
