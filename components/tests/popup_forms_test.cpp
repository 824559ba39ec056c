// The popup base form, the captioned popup panel and the timer.
#include "components/desktop_routines.h"
#include "components/ex_form.h"
#include "components/jv_outlook_panel.h"
#include "components/loading_state.h"
#include "components/my_image.h"
#include "components/my_label.h"
#include "components/my_timer.h"
#include "components/rx_speed_button.h"
#include "components/tests/mouse_steps.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "testkit/widgets/qt_app_fixture.h"

namespace zento {
namespace {

using testing_steps::Press;

// Supplies the running application; each test builds its own windows.
class PopupFormsTest : public testkit::QtAppTest {};

// Records the drags it would start.
class TDragCountingForm : public TExForm {
 public:
  int drags = 0;

 protected:
  // Counts without calling the base, so a press tests only the decision to drag and no window move
  // begins.
  void Start_Drag(QMouseEvent*) override { ++drags; }
};

// Snapping starts at 5 pixels from the edge: at 6 the form stays where it was put, at 5 it jumps
// to the edge. After that a move beyond the work area is pulled back inside.
TEST_F(PopupFormsTest, BaseFormSnapsToTheWorkArea) {
  const QRect work = Get_Work_Area();
  ASSERT_FALSE(work.isEmpty());
  ASSERT_EQ(work, QGuiApplication::primaryScreen()->availableGeometry());
  TExForm form;
  // Without a frame, pos() and the size describe the whole window, so they compare directly with
  // the work area.
  form.setWindowFlag(Qt::FramelessWindowHint);
  form.resize(200, 100);
  form.move(work.left() + 100, work.top() + 100);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  form.move(work.left() + 6, work.top() + 100);
  EXPECT_EQ(form.pos(), QPoint(work.left() + 6, work.top() + 100));
  EXPECT_FALSE(form.Snapped());
  form.move(work.left() + 5, work.top() + 100);
  EXPECT_EQ(form.pos(), QPoint(work.left(), work.top() + 100));
  EXPECT_TRUE(form.Snapped());
  // bottom() is the last row inside the area, top + height - 1, so this would leave only one row
  // of the form visible. The result is top + height minus the form's 100 rows.
  form.move(work.left() - 50, work.bottom());  // kept inside from now on
  EXPECT_EQ(form.pos(), QPoint(work.left(), work.top() + work.height() - 100));
}

// The form drags from its free area and from its own kinds of label and image. A push button and a
// plain QLabel never start a drag.
TEST_F(PopupFormsTest, BorderlessFormDragsFromLabelsAndImagesNotButtons) {
  TDragCountingForm form;
  form.setWindowFlag(Qt::FramelessWindowHint);
  form.resize(300, 200);
  auto* label = new TMyLabel(&form);
  label->setGeometry(10, 10, 80, 20);
  auto* image = new TMyImage(&form);
  image->setGeometry(100, 10, 40, 40);
  auto* button = new QPushButton(QStringLiteral("OK"), &form);
  button->setGeometry(10, 100, 80, 30);
  auto* plain = new QLabel(QStringLiteral("plain"), &form);
  plain->setGeometry(150, 100, 80, 30);

  Press(label, {5, 5});
  EXPECT_EQ(form.drags, 1);
  Press(image, {5, 5});
  EXPECT_EQ(form.drags, 2);
  Press(&form, {250, 180});  // the free client area
  EXPECT_EQ(form.drags, 3);
  Press(button, {5, 5});
  Press(plain, {5, 5});
  EXPECT_EQ(form.drags, 3);
  // A label with a click handler keeps the press for itself, so the count stays at 3.
  label->OnClick = [](QObject*) {};
  Press(label, {5, 5});
  EXPECT_EQ(form.drags, 3);

  form.setWindowFlag(Qt::FramelessWindowHint, false);  // a form with a border never drags
  // Asks about the same free point that started a drag while the form had no border.
  EXPECT_FALSE(form.Press_Drags({250, 180}));
}

TEST_F(PopupFormsTest, IndependentFormIsAToolWindowAndReportsItsRecreation) {
  TExForm form;
  int recreated = 0;
  form.OnRecreate = [&](QObject*) { ++recreated; };
  form.SetIndependent(true);
  // Repeating the same setting changes nothing, so the window is recreated and reported only once.
  form.SetIndependent(true);
  EXPECT_TRUE(form.windowFlags().testFlag(Qt::Tool));
  EXPECT_EQ(recreated, 1);
}

// The flag arrives as true, so a handler has to act only to refuse. A refusal leaves the panel
// visible and OnHide silent.
TEST_F(PopupFormsTest, PopupPanelAsksBeforeItHides) {
  for (const bool allow : {false, true}) {
    QWidget window;
    auto* panel = new TJvOutlookPanel(&window);
    // A child of a hidden window never counts as visible, so the check after the click needs the
    // window shown.
    window.show();
    int before = 0, hidden = 0;
    panel->OnBeforeHide = [&](QObject*, bool& do_close) {
      EXPECT_TRUE(do_close);
      ++before;
      do_close = allow;
    };
    panel->OnHide = [&](QObject*) { ++hidden; };
    panel->Close_Button()->click();
    EXPECT_EQ(before, 1);
    EXPECT_EQ(panel->isVisible(), !allow);
    EXPECT_EQ(hidden, allow ? 1 : 0);
  }
}

TEST_F(PopupFormsTest, PopupPanelTitleAndItsPresses) {
  QWidget window;
  window.resize(400, 300);
  auto* panel = new TJvOutlookPanel(&window);
  window.show();
  EXPECT_EQ(panel->size(), QSize(275, 200));
  EXPECT_EQ(panel->Title_Bar()->geometry(), QRect(0, 0, 275, 20));
  EXPECT_EQ(panel->Title_Bar()->Caption(), QStringLiteral("Outlook Panel"));
  // The button sits at the right end of the title bar: 275 - 20 = 255.
  EXPECT_EQ(panel->Close_Button()->geometry(), QRect(255, 0, 20, 20));
  EXPECT_EQ(panel->Hit_Test({0, 100}), HTLEFT);
  EXPECT_EQ(panel->Hit_Test({100, 10}), HTCAPTION);

  // A press on the title bar reaches the panel, which moves by it.
  panel->move(10, 10);
  // The panel moves from (10, 10) by (20, 5), though the press is made on its title bar.
  testing_steps::Drag(panel->Title_Bar(), {100, 10}, {20, 5});
  EXPECT_EQ(panel->pos(), QPoint(30, 15));
  // Transparent: the press goes on to the window beneath.
  panel->SetPTransparent(true);
  EXPECT_EQ(Press(panel->Title_Bar(), {100, 10}), nullptr);

  // On the left the bar stands upright: 20 wide and as high as the panel, with no caption text and
  // the button in the top corner. It follows a later resize of the panel.
  panel->Title().SetPosition(tpLeft);
  EXPECT_EQ(panel->Title_Bar()->geometry(), QRect(0, 0, 20, 200));
  EXPECT_EQ(panel->Title_Bar()->Caption(), QString());
  EXPECT_EQ(panel->Close_Button()->geometry(), QRect(0, 0, 20, 20));
  panel->resize(300, 250);
  EXPECT_EQ(panel->Title_Bar()->geometry(), QRect(0, 0, 20, 250));
}

TEST_F(PopupFormsTest, TimerReportsEverySwitch) {
  TMy_Timer timer;
  // No window runs the loaded steps for this timer, so loading is ended by hand; switches made
  // while loading are not reported.
  timer.Finish_Loading();
  int fired = 0;
  timer.OnEnabled = [&](QObject* sender) {
    EXPECT_EQ(sender, &timer);
    ++fired;
  };
  EXPECT_TRUE(timer.Enabled());
  EXPECT_TRUE(timer.isActive());
  // The timer is already on, so this is no switch and fires nothing. Turning it off and on again
  // gives the two events.
  timer.SetEnabled(true);
  EXPECT_EQ(fired, 0);
  timer.SetEnabled(false);
  EXPECT_FALSE(timer.isActive());
  timer.SetEnabled(true);
  EXPECT_EQ(fired, 2);
}

TEST_F(PopupFormsTest, TimerMadeDisabledWhileItsWindowLoadsFiresNothing) {
  QWidget window;
  auto* timer = new TMy_Timer(&window);
  int fired = 0;
  timer->OnEnabled = [&](QObject*) { ++fired; };
  // Only the event is held back during loading; the timer itself stops at once.
  timer->SetEnabled(false);
  EXPECT_EQ(fired, 0);
  EXPECT_FALSE(timer->isActive());
  // Run on the window, the steps also reach the timer it owns.
  Run_Loaded_Steps(&window);
  EXPECT_FALSE(timer->Loading());
  timer->SetEnabled(true);
  EXPECT_EQ(fired, 1);

  int ticks = 0;
  timer->OnTimer = [&](QObject*) { ++ticks; };
  timer->SetInterval(1);
  // The wait keeps the event loop running, without which the timer could not tick, and ends at the
  // first tick or after five seconds.
  EXPECT_TRUE(QTest::qWaitFor([&] { return ticks > 0; }, 5000));
}

}  // namespace
}  // namespace zento
