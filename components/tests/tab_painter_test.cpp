// The tab painter: the selected tab blue with a white caption, a disabled tab (or a
// disabled page of a page control) embossed on the bar's colour, selected or not.

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QPalette>
#include <QTabBar>
#include <QTabWidget>

#include "components/tab_painter.h"
#include "components/tab_painter_logic.h"
#include "testkit/widgets/qt_app_fixture.h"

using namespace zento;

namespace {

// Fill and light text go together and need a tab that is both selected and enabled; embossing
// depends on the enabled flag alone.
TEST(TabPainterTest, TheLookOfATabBySelectionAndEnabling) {
  struct Case {
    bool selected, enabled;
    bool fill, light, embossed;
  } const cases[] = {
      {true, true, true, true, false},
      {false, true, false, false, false},
      {false, false, false, false, true},
      {true, false, false, false, true},  // disabled wins over selected
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.selected << c.enabled);
    const TTab_Look look = Tab_Look_Of(c.selected, c.enabled);
    EXPECT_EQ(look.Selected_Fill, c.fill);
    EXPECT_EQ(look.Light_Text, c.light);
    EXPECT_EQ(look.Embossed, c.embossed);
  }
}

// Looks for one pixel of exactly this colour, since smoothed glyph edges blend into the
// background. QRect's right and bottom are the last pixels inside, hence the inclusive loops; an
// empty rectangle gives false.
bool Has_Colour(const QImage& image, const QRect& rect, const QColor& colour) {
  for (int y = rect.top(); y <= rect.bottom(); ++y)
    for (int x = rect.left(); x <= rect.right(); ++x)
      if (image.pixelColor(x, y) == colour) return true;
  return false;
}

TEST(TabPainterTest, ABarIsDrawnAsTheLookSaysOnTheGivenColour) {
  // Widgets need an application object first, and these plain tests have no fixture to provide it.
  testkit::Test_Application();
  QTabBar bar;
  for (const char* caption : {"Facilities", "Wake up", "Other"}) bar.addTab(QLatin1String(caption));
  const QColor lilac(207, 202, 232);
  new TTab_Painter(&bar, lilac);
  bar.setTabEnabled(2, false);
  bar.setCurrentIndex(1);
  // The bar is never shown, so it gets its size by hand; the grab then covers all three tabs.
  bar.resize(bar.sizeHint());
  const QImage image = bar.grab().toImage();
  // Three pixels in from the corner, to sample the tab's background rather than its border or
  // caption.
  const auto inside = [&](int tab) { return image.pixelColor(bar.tabRect(tab).topLeft() + QPoint(3, 3)); };
  EXPECT_EQ(inside(1), To_QColor(Tab_Selected_Colour));
  EXPECT_EQ(inside(0), lilac);
  EXPECT_EQ(inside(2), lilac);
  const QColor light = bar.palette().color(QPalette::Light);
  // The rectangle is trimmed so that light or white border pixels cannot pass for caption text.
  EXPECT_TRUE(Has_Colour(image, bar.tabRect(1).adjusted(1, 1, -2, -2), Qt::white));
  EXPECT_TRUE(Has_Colour(image, bar.tabRect(2).adjusted(1, 1, -2, -2), light));
  // An enabled, unselected tab has no embossing, so the light colour must be missing inside it.
  EXPECT_FALSE(Has_Colour(image, bar.tabRect(0).adjusted(1, 1, -2, -2), light));
}

TEST(TabPainterTest, APageControlsDisabledPageEmbossesItsTabWhileTheTabStaysSelectable) {
  testkit::Test_Application();
  QTabWidget pages;
  // addTab makes the tab widget the owner of both labels, so they are deleted with it.
  auto* first = new QLabel(QStringLiteral("one"));
  auto* second = new QLabel(QStringLiteral("two"));
  pages.addTab(first, QStringLiteral("OUT1"));
  pages.addTab(second, QStringLiteral("OUT4"));
  new TTab_Painter(&pages);
  // Disabled after the painter was attached, which therefore has to follow later changes.
  // Disabling the page leaves its tab selectable in Qt.
  second->setEnabled(false);
  pages.resize(300, 200);
  pages.show();
  pages.setCurrentIndex(1);
  // Without a selected second tab, the checks below would only cover the plain disabled case.
  ASSERT_EQ(pages.currentIndex(), 1);
  QTabBar* bar = pages.tabBar();
  const QImage image = bar->grab().toImage();
  // No colour was given to this painter, so the background expected is the palette's window
  // colour.
  const QColor window = bar->palette().color(QPalette::Window);
  EXPECT_EQ(image.pixelColor(bar->tabRect(1).topLeft() + QPoint(3, 3)), window);
  EXPECT_TRUE(Has_Colour(image, bar->tabRect(1).adjusted(1, 1, -2, -2), bar->palette().color(QPalette::Light)));
  EXPECT_EQ(image.pixelColor(bar->tabRect(0).topLeft() + QPoint(3, 3)), window);
}

}  // namespace
