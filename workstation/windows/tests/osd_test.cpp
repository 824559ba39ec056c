// The on-screen display, offscreen: its place on the free screen area, a notice that
// replaces another, and a window that takes neither the focus nor the mouse.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

#include "testkit/sim_wait.h"
#include "testkit/widgets/qt_app_fixture.h"
#include "workstation/osd_logic.h"
#include "workstation/windows/osd.h"

namespace zento::ws {
namespace {

using testkit::simWaitUntil;

// The far edges show the arithmetic: with a free area of 1920 by 1040 starting at y 40 and a
// window of 300 by 100, bottom right is x 1920 - 300 = 1620 and y 40 + 1040 - 100 = 980.
TEST(OsdPlace, EveryKindOnAnAreaLeftByATaskBar) {
  // A task bar of 40 pixels at the top: the free area starts below it.
  const QRect area(0, 40, 1920, 1040);
  const QSize size(300, 100);
  struct Case {
    uint8_t kind;
    QPoint at;
  } cases[] = {
      {OSD_Top_Left, {0, 0}},          {OSD_Top_Right, {1620, 0}},       {OSD_Bottom_Left, {0, 980}},
      {OSD_Bottom_Right, {1620, 980}}, {OSD_Centre, {810, 470}},         {OSD_Custom, {25, 60}},
  };
  for (const Case& c : cases) EXPECT_EQ(OSD_Position(area, c.kind, size, QPoint(25, 60)), c.at) << int(c.kind);
  // The custom point is taken off the size and not the origin: 1920 - 25 = 1895 wide, 1040 - 60 =
  // 980 high. Bottom right, checked next, ignores the point.
  EXPECT_EQ(OSD_Text_Area(area, OSD_Custom, QPoint(25, 60)), QRect(0, 40, 1895, 980));
  EXPECT_EQ(OSD_Text_Area(area, OSD_Bottom_Right, QPoint(25, 60)), area);
  // A lone CR and a CR LF pair both become one line break, so the text has three lines and no
  // empty one between.
  EXPECT_EQ(OSD_Lines(QStringLiteral("[ZENTO Client]\rRoom 101\r\nfire")), QStringLiteral("[ZENTO Client]\nRoom 101\nfire"));
}

class Osd : public testkit::QtAppTest {};

TEST_F(Osd, KindThreeSitsBottomRightOfTheAvailableGeometry) {
  TOSD osd;
  osd.Set_Placement(OSD_Bottom_Right);
  osd.Set_Alignment(OSD_Align_Centre);
  osd.Show(QStringLiteral("[ZENTO Client]\rThe station is back"), 4000);
  ASSERT_TRUE(osd.isVisible());
  const QRect free_area = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_EQ(osd.geometry().right(), free_area.right());
  EXPECT_EQ(osd.geometry().bottom(), free_area.bottom());
  EXPECT_GT(osd.width(), 50);
  EXPECT_GT(osd.height(), 40) << "two lines";
  EXPECT_EQ(osd.Text_Font().family(), QStringLiteral("Verdana"));
  EXPECT_TRUE(osd.Text_Font().bold());
  EXPECT_EQ(osd.Text_Font().pointSize(), 18);
}

TEST_F(Osd, ASecondNoticeReplacesTheFirstAndRestartsItsTime) {
  TOSD osd;
  osd.Show(QStringLiteral("first"), 300);
  // The predicate never holds, so this is a plain wait. The second notice comes at 200 ms, and the
  // wait after it ends at 380 ms: past the 300 ms of the first, short of the 500 ms at which the
  // second ends.
  simWaitUntil([] { return false; }, 200);
  osd.Show(QStringLiteral("second, a longer one"), 300);
  EXPECT_EQ(osd.Text(), QStringLiteral("second, a longer one"));
  EXPECT_GT(osd.Remaining_Ms(), 250) << "the time starts again";
  simWaitUntil([] { return false; }, 180);
  EXPECT_TRUE(osd.isVisible()) << "the first notice's time is over, not the second's";
  ASSERT_TRUE(simWaitUntil([&] { return osd.isHidden(); }, 1000));
}

TEST_F(Osd, NoFocusNoMouseAndAnEmptyTextKeepsThePlace) {
  TOSD osd;
  EXPECT_TRUE(osd.windowFlags() & Qt::WindowTransparentForInput);
  EXPECT_TRUE(osd.windowFlags() & Qt::WindowDoesNotAcceptFocus);
  EXPECT_TRUE(osd.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(osd.testAttribute(Qt::WA_ShowWithoutActivating));
  EXPECT_TRUE(osd.testAttribute(Qt::WA_TransparentForMouseEvents));
  QWidget other;
  // Another window must be active first, or the check that it stays active after Show would prove
  // nothing.
  ASSERT_TRUE(testkit::Show_Active(&other));
  osd.Set_Placement(OSD_Bottom_Right);
  osd.Show(QStringLiteral("notice"), 2000);
  EXPECT_EQ(QApplication::activeWindow(), &other) << "the display takes no focus";
  const QRect place = osd.geometry();
  osd.Set_Text(QString());
  EXPECT_EQ(osd.geometry(), place);
  osd.Set_Visible(false);
  EXPECT_TRUE(osd.isHidden());
}

}  // namespace
}  // namespace zento::ws
