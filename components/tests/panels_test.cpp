// The caption panel and the blotter on screen: their colours, gradient and events, and
// what a press on them does.
#include "components/form_base.h"
#include "components/loading_state.h"
#include "components/mei_blotter.h"
#include "components/panel_as_caption.h"
#include "components/tests/mouse_steps.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

#include "testkit/widgets/qt_app_fixture.h"

namespace zento {
namespace {

using testing_steps::Drag;

// Adds nothing of its own; it gives the widget tests the application they need.
class PanelsTest : public testkit::QtAppTest {};

TEST_F(PanelsTest, GradientRowsSampled) {
  TPanelAsCaption panel;
  panel.resize(40, 100);
  panel.SetGradient(true);
  // Without the bevel the bands cover the full height, so 4 steps over 100 rows give 25 rows each.
  // The samples sit on both sides of the band edges.
  panel.SetGradientNoBorder(false);
  panel.SetSteps(4);
  // grab() renders the panel although it is never shown.
  const QImage image = panel.grab().toImage();
  const int rows[][2] = {{0, 64}, {24, 64}, {25, 128}, {49, 128}, {50, 191}, {74, 191}, {75, 255}, {99, 255}};
  for (const auto& r : rows) EXPECT_EQ(image.pixelColor(20, r[0]), QColor(r[1], r[1], r[1])) << "row " << r[0];

  // Keeping the bevel: its highlight stays on row 0 and the bands start inside it.
  panel.SetGradientNoBorder(true);
  const QImage kept = panel.grab().toImage();
  EXPECT_EQ(kept.pixelColor(20, 0), To_QColor(clBtnHighlight));
  EXPECT_EQ(kept.pixelColor(20, 1), QColor(64, 64, 64));
  EXPECT_EQ(kept.pixelColor(20, 98), QColor(255, 255, 255));

  // No steps: a plain panel of its own colour.
  panel.SetSteps(0);
  panel.SetColor(Rgb_Color(10, 20, 30));
  EXPECT_EQ(panel.grab().toImage().pixelColor(20, 50), QColor(10, 20, 30));
}

// The percentage is taken of 255, not of the channel, and added to each channel. 10 percent is
// 25.5, rounded to 26: 100 becomes 126, and 250 would become 276 but stops at 255. At -20 percent
// 51 is subtracted, so 100 becomes 49.
TEST_F(PanelsTest, ParentColorPercentOnBothPanels) {
  struct Row {
    TColor parent;
    int percent;
    TColor expected;
  } rows[] = {
      {Rgb_Color(100, 200, 250), 10, Rgb_Color(126, 226, 255)},
      {Rgb_Color(100, 150, 200), 20, Rgb_Color(151, 201, 251)},
      {Rgb_Color(100, 150, 200), -20, Rgb_Color(49, 99, 149)},
      {Rgb_Color(100, 150, 200), 100, clWhite},
      {Rgb_Color(100, 150, 200), 0, Rgb_Color(100, 150, 200)},
  };
  for (const Row& r : rows) {
    TPanelAsCaption parent;
    parent.SetColor(r.parent);
    // The parent owns both panels, so each row starts with fresh ones.
    auto* caption = new TPanelAsCaption(&parent);
    auto* blotter = new TmeiBlotter(&parent);
    caption->SetParentColorPercent(r.percent);
    blotter->SetParentColorPercent(r.percent);
    EXPECT_EQ(caption->Color(), r.expected) << r.percent;
    EXPECT_EQ(blotter->Color(), r.expected) << r.percent;
  }
}

TEST_F(PanelsTest, ShadeFollowsTheParentAndColourChangesAreReported) {
  TPanelAsCaption parent;
  parent.SetColor(Rgb_Color(100, 200, 250));
  auto* child = new TPanelAsCaption(&parent);
  int changes = 0;
  // Called for a change of the panel's own percentage and also when the parent's colour shifts the
  // shade.
  child->OnColorChange = [&](QObject* sender) {
    EXPECT_EQ(sender, child);
    ++changes;
  };
  child->SetParentColorPercent(10);
  EXPECT_EQ(changes, 1);
  parent.SetColor(Rgb_Color(0, 0, 0));
  EXPECT_EQ(child->Color(), Rgb_Color(26, 26, 26));  // 25.5 to the even 26
  EXPECT_EQ(changes, 2);

  // A colour of its own with percent 0 no longer follows the parent.
  child->SetParentColorPercent(0);
  child->SetColor(clRed);
  parent.SetColor(clLime);
  EXPECT_EQ(child->Color(), clRed);
}

// A panel counts as loading until the loaded steps have run on its window. Calls made before that
// take effect without firing events.
TEST_F(PanelsTest, StateEventsStaySilentWhileLoading) {
  QWidget window;
  auto* panel = new TPanelAsCaption(&window);
  std::vector<std::string> fired;
  panel->OnShow = [&](QObject*) { fired.push_back("show"); };
  panel->OnHide = [&](QObject*) { fired.push_back("hide"); };
  panel->OnEnabled = [&](QObject*) { fired.push_back("enabled"); };
  panel->OnDisabled = [&](QObject*) { fired.push_back("disabled"); };
  panel->hide();
  panel->setEnabled(false);
  EXPECT_TRUE(fired.empty());
  Run_Loaded_Steps(&window);
  // The window itself is never shown, so the events follow the panel's own state and not whether
  // it is on screen. The panel starts this part hidden and disabled, which makes each of the four
  // calls a real change.
  panel->show();
  panel->setEnabled(true);
  panel->hide();
  panel->setEnabled(false);
  EXPECT_EQ(fired, (std::vector<std::string>{"show", "enabled", "hide", "disabled"}));
}

TEST_F(PanelsTest, MouseEnterAndLeaveChangeColours) {
  QWidget window;
  auto* panel = new TPanelAsCaption(&window);
  Run_Loaded_Steps(&window);
  panel->SetPanelMouseChangeColors(true);
  panel->SetPanelColorEnter(clYellow);
  panel->SetPanelColorLeave(clNavy);  // applied at once: the mouse is outside
  EXPECT_EQ(panel->Color(), clNavy);
  // Holds the colour the panel has at the moment each handler runs, which proves the order of
  // colour and event.
  std::vector<TColor> seen;
  panel->OnMouseEnter = [&](QObject*) { seen.push_back(panel->Color()); };
  panel->OnMouseLeave = [&](QObject*) { seen.push_back(panel->Color()); };
  // The events are sent by hand, so the result does not depend on where the real pointer is.
  QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
  QApplication::sendEvent(panel, &enter);
  EXPECT_TRUE(panel->Mouse_Inside());
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(panel, &leave);
  EXPECT_EQ(seen, (std::vector<TColor>{clYellow, clNavy}));  // the colour first, then the event
}

// Runs once for the caption panel and once for the blotter. Both are also set as captions, so
// transparency has to win over moving the panel.
TEST_F(PanelsTest, TransparentPanelLetsTheClickThroughToTheButtonBeneath) {
  for (int kind = 0; kind < 2; ++kind) {
    QWidget window;
    window.resize(200, 100);
    auto* button = new QPushButton(QStringLiteral("Beneath"), &window);
    button->setGeometry(10, 10, 100, 50);
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    QWidget* panel = nullptr;
    if (kind == 0) {
      auto* caption = new TPanelAsCaption(&window);
      caption->SetAsCaption(true);
      caption->SetPTransparent(true);
      panel = caption;
    } else {
      auto* blotter = new TmeiBlotter(&window);
      blotter->SetAsCaption(true);
      blotter->SetPTransparent(true);
      panel = blotter;
    }
    panel->setGeometry(0, 0, 200, 100);
    // The panel covers the whole window and must lie above the button, or the click would reach
    // the button without passing through anything.
    panel->raise();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The click goes to the native window, so Qt itself has to find the widget under the point.
    // Sending it to the button would skip the very step under test. The handle is used only once
    // the window is exposed.
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, QPoint(50, 30));
    EXPECT_EQ(clicks, 1) << kind;
  }
}

TEST_F(PanelsTest, CaptionPressMovesThePanelAndFormCaptionItsForm) {
  QWidget window;
  window.resize(400, 300);
  auto* caption = new TPanelAsCaption(&window);
  caption->setGeometry(50, 50, 100, 40);
  caption->SetAsCaption(true);
  // The second pair is the distance moved: from (50, 50) by (30, 10) to (80, 60).
  Drag(caption, {50, 20}, {30, 10});
  EXPECT_EQ(caption->pos(), QPoint(80, 60));

  auto* page = new TFormBase(&window);  // an embedded form
  // The page is a child of the window, so its position is relative to the window and can be
  // compared exactly.
  page->setGeometry(200, 100, 150, 150);
  auto* grip = new TmeiBlotter(page);
  grip->setGeometry(10, 10, 100, 100);
  grip->SetAsFormCaption(true);
  Drag(grip, {50, 50}, {5, 5});  // the inside keeps its own handling
  EXPECT_EQ(page->pos(), QPoint(200, 100));
  // On the blotter x = 3 still belongs to the edge. The page moves from (200, 100) by (-20, 7),
  // while the grip keeps its place inside the page.
  Drag(grip, {3, 50}, {-20, 7});  // the edge band moves the form
  EXPECT_EQ(page->pos(), QPoint(180, 107));
  EXPECT_EQ(grip->pos(), QPoint(10, 10));
}

}  // namespace
}  // namespace zento
