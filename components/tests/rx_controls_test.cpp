// The shadowed label, the check list and the speed button on the screen: presses that go
// through, the disabled shadow, the radio and "+" rules, groups and the held button.
#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QTest>

#include "components/panel_as_caption.h"
#include "components/rx_check_list_box.h"
#include "components/rx_label.h"
#include "components/rx_speed_button.h"
#include "components/tests/mouse_steps.h"
#include "testkit/widgets/qt_app_fixture.h"

namespace zento {
namespace {

class RxControlsTest : public testkit::QtAppTest {};

TEST_F(RxControlsTest, ACaptionLabelLetsThePressReachThePanelUntilItHasAClick) {
  TPanelAsCaption panel;
  panel.resize(200, 40);
  panel.SetAsCaption(true);
  auto* label = new TRxLabel(&panel);
  label->SetCaption(QStringLiteral("Room 101"));
  label->move(10, 10);
  label->SetAsCaption(true);
  // Press gives back the widget that took the press, here the panel behind the label.
  EXPECT_EQ(testing_steps::Press(label, {3, 3}), &panel);
  int clicks = 0;
  label->OnClick = [&](QObject*) { ++clicks; };
  EXPECT_EQ(testing_steps::Press(label, {3, 3}), label);
  // Both are changed together: once it is no caption, the label keeps the press even without a
  // click handler.
  label->SetAsCaption(false);
  label->OnClick = nullptr;
  EXPECT_EQ(testing_steps::Press(label, {3, 3}), label);
}

TEST_F(RxControlsTest, ADisabledLabelWithoutShadowShowsAOnePixelHighlightToTheLowerRight) {
  TRxLabel label;
  QFont font = label.font();
  font.setPixelSize(20);
  font.setBold(true);
  label.setFont(font);
  // Without smoothing, a pixel has either the exact text colour or the exact shadow colour, so the
  // comparisons below can be exact.
  label.SetAntialiased(false);
  label.SetColor(clBlack);
  label.SetCaption(QStringLiteral("HII"));
  label.SetShadowSize(0);
  label.setEnabled(false);
  const QImage image = label.grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QRgb grey = To_QColor(clGrayText).rgb();
  const QRgb light = To_QColor(clBtnHighlight).rgb();
  // If the theme gave both the same colour, shadow and text could not be told apart.
  ASSERT_NE(grey, light);
  int shadow_pixels = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, y) != light) continue;
      ++shadow_pixels;
      // Also guards the read of the upper left neighbour, which doesn't exist in the first row or
      // column.
      ASSERT_TRUE(x > 0 && y > 0) << x << "," << y;
      // A shadow moved by (1, 1) has the text pixel that casts it one step up and to the left.
      const QRgb up_left = image.pixel(x - 1, y - 1);
      EXPECT_TRUE(up_left == grey || up_left == light) << "shadow at " << x << "," << y << " not below-right of the text";
    }
  // The loop would also pass if no shadow were drawn at all.
  EXPECT_GT(shadow_pixels, 0);
}

TEST_F(RxControlsTest, MarginsAreNeverNegativeAndTheLabelSizesToItsText) {
  TRxLabel label;
  label.SetLeftMargin(-5);
  EXPECT_EQ(label.LeftMargin(), 0);
  label.SetRightMargin(-1);
  EXPECT_EQ(label.RightMargin(), 0);
  label.SetCaption(QStringLiteral("Check-out"));
  // Both margins are 0 at this point, so this is the width without margins, and a left margin of
  // 10 must add exactly 10.
  const int plain = label.width();
  label.SetLeftMargin(10);
  EXPECT_EQ(label.width(), plain + 10);
}

TEST_F(RxControlsTest, LabelEventsStaySilentWhileLoading) {
  QWidget window;
  auto* label = new TRxLabel(&window);
  QStringList fired;
  label->OnCaptionChange = [&](QObject*) { fired << QStringLiteral("caption"); };
  label->OnEnableChanged = [&](QObject*) { fired << QStringLiteral("enabled"); };
  label->OnHide = [&](QObject*) { fired << QStringLiteral("hide"); };
  label->OnShow = [&](QObject*) { fired << QStringLiteral("show"); };
  label->SetCaption(QStringLiteral("a"));
  // Besides being silent, these two steps leave the label disabled and hidden, so that enabling
  // and showing it later are real changes.
  label->setEnabled(false);
  label->hide();
  EXPECT_TRUE(fired.isEmpty());
  // Run on the window, this ends loading for the label inside it too; from here on its events
  // fire.
  Run_Loaded_Steps(&window);
  label->SetCaption(QStringLiteral("b"));
  label->setEnabled(true);
  // The window itself is never shown, so the events follow the label's own show and hide, not what
  // is visible on the screen.
  label->show();
  label->hide();
  EXPECT_EQ(fired, QStringList({"caption", "enabled", "show", "hide"}));
}

TEST_F(RxControlsTest, LeavingIsNotReportedWhileTheButtonIsHeldOnTheLabel) {
  TRxLabel label;
  label.resize(80, 20);
  label.OnClick = [](QObject*) {};
  QStringList fired;
  label.OnMouseEnter = [&](QObject*) { fired << QStringLiteral("enter"); };
  label.OnMouseLeave = [&](QObject*) { fired << QStringLiteral("leave"); };
  QEvent enter(QEvent::Enter);
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(&label, &enter);
  QTest::mousePress(&label, Qt::LeftButton, {}, QPoint(5, 5));
  // The button is still down, so this leave is held back and the label goes on counting the mouse
  // as inside.
  QApplication::sendEvent(&label, &leave);
  EXPECT_TRUE(label.MouseInControl());
  // x = 200 lies outside the label, which is 80 wide, so the release brings the leave that was
  // held back.
  QTest::mouseRelease(&label, Qt::LeftButton, {}, QPoint(200, 5));
  EXPECT_FALSE(label.MouseInControl());
  // A disabled label is never under the mouse.
  label.setEnabled(false);
  QApplication::sendEvent(&label, &enter);
  // One enter and one leave in all: the held leave was not reported twice, and the enter sent to
  // the disabled label added nothing.
  EXPECT_EQ(fired, QStringList({"enter", "leave"}));
}

TEST_F(RxControlsTest, TheAcceleratorFocusesTheFocusControl) {
  QWidget window;
  auto* label = new TRxLabel(&window);
  label->SetCaption(QStringLiteral("&Room"));
  auto* first = new QLineEdit(&window);
  first->move(0, 30);
  auto* field = new QLineEdit(&window);
  field->move(0, 60);
  label->SetFocusControl(field);
  window.show();
  window.activateWindow();
  // Shortcuts and keyboard focus need an active window; without one the checks below would fail
  // for a reason that has nothing to do with the label.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  // Focus starts on another field, so the key has something to move.
  first->setFocus();
  QTest::keyClick(&window, Qt::Key_R, Qt::AltModifier);
  EXPECT_TRUE(field->hasFocus());
  // Without the accelerator the ampersand is text and the key does nothing.
  first->setFocus();
  label->SetShowAccelChar(false);
  QTest::keyClick(&window, Qt::Key_R, Qt::AltModifier);
  EXPECT_TRUE(first->hasFocus());
}

class CheckListTest : public testkit::QtAppTest {
 protected:
  // Clicks four pixels from the item's left edge, where the check mark is. The click goes to the
  // viewport, because that is the widget visualItemRect counts from and the one that receives a
  // list's mouse events.
  static void Click_Check(TRxCheckListBox& list, int row) {
    const QRect item = list.visualItemRect(list.item(row));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(item.left() + 4, item.center().y()));
  }
  static QList<int> States(const TRxCheckListBox& list) {
    QList<int> states;
    for (int i = 0; i < list.count(); ++i) states << list.State(i);
    return states;
  }
};

TEST_F(CheckListTest, ARadioListKeepsOneItemChecked) {
  TRxCheckListBox list;
  list.addItems({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
  list.SetCheckKind(ckRadioButtons);
  // An item is checked before loading ends, so the loading step has no reason to check the first
  // one.
  list.SetChecked(1, true);
  Run_Loaded_Steps(&list);
  list.show();
  QList<int> changes;
  int clicks = 0;
  list.OnStateChange = [&](QObject*, int index) { changes << index; };
  list.OnClickCheck = [&](QObject*) { ++clicks; };

  // Clicking the item that is already checked leaves it checked, yet it is still reported: it
  // gives the 1 in `changes` and the first of the two clicks.
  Click_Check(list, 1);
  EXPECT_EQ(States(list), QList<int>({cbUnchecked, cbChecked, cbUnchecked}));
  EXPECT_EQ(list.CheckedIndex(), 1);
  Click_Check(list, 2);
  EXPECT_EQ(States(list), QList<int>({cbUnchecked, cbUnchecked, cbChecked}));
  EXPECT_EQ(list.CheckedIndex(), 2);
  // The item that loses its check is not reported; the second click yields only index 2, the newly
  // checked one.
  EXPECT_EQ(changes, QList<int>({1, 2}));
  EXPECT_EQ(clicks, 2);
  // "+" sets nothing on a radio list; clicking the text changes nothing.
  QTest::keyClick(&list, Qt::Key_Plus);
  EXPECT_EQ(list.CheckedIndex(), 2);
  const QRect text = list.visualItemRect(list.item(0));
  // 40 pixels from the left is past the check mark, on the text.
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(text.left() + 40, text.center().y()));
  EXPECT_EQ(list.CheckedIndex(), 2);
}

TEST_F(CheckListTest, ARadioListWithoutACheckChecksItsFirstItemOnceLoaded) {
  TRxCheckListBox list;
  list.addItems({QStringLiteral("A"), QStringLiteral("B")});
  list.SetCheckKind(ckRadioButtons);
  // The rule that one item is checked is not applied until loading ends, so a check set meanwhile
  // isn't overruled.
  EXPECT_EQ(list.CheckedIndex(), -1);
  Run_Loaded_Steps(&list);
  EXPECT_EQ(list.CheckedIndex(), 0);
  // Boxes with two checks turned into radio buttons keep the first.
  TRxCheckListBox boxes;
  boxes.addItems({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
  Run_Loaded_Steps(&boxes);
  boxes.SetChecked(1, true);
  boxes.SetChecked(2, true);
  // CheckedIndex has a meaning for radio buttons only; it is -1 for boxes, even with two of them
  // checked.
  EXPECT_EQ(boxes.CheckedIndex(), -1);
  // After loading, a change of kind applies the rule at once: B and C are checked, and C loses its
  // check.
  boxes.SetCheckKind(ckRadioButtons);
  EXPECT_EQ(States(boxes), QList<int>({cbUnchecked, cbChecked, cbUnchecked}));
}

TEST_F(CheckListTest, PlusAndMinusSetEveryEnabledItemAndSpaceTogglesTheCurrentOne) {
  TRxCheckListBox list;
  list.addItems({QStringLiteral("Rooms"), QStringLiteral("Keys"), QStringLiteral("Guests")});
  list.SetItemEnabled(1, false);
  Run_Loaded_Steps(&list);
  list.show();
  int clicks = 0;
  list.OnClickCheck = [&](QObject*) { ++clicks; };
  QTest::keyClick(&list, Qt::Key_Plus);
  EXPECT_EQ(States(list), QList<int>({cbChecked, cbUnchecked, cbChecked}));
  QTest::keyClick(&list, Qt::Key_Minus);
  EXPECT_EQ(States(list), QList<int>({cbUnchecked, cbUnchecked, cbUnchecked}));
  // One click event for each key press, however many items it changed.
  EXPECT_EQ(clicks, 2);

  list.SetAllowGrayed(true);
  list.setCurrentRow(2);
  QTest::keyClick(&list, Qt::Key_Space);
  // With grayed allowed, a toggle goes from unchecked to grayed and then back to unchecked; Space
  // does not reach checked this way.
  EXPECT_EQ(list.State(2), cbGrayed);
  QTest::keyClick(&list, Qt::Key_Space);
  EXPECT_EQ(list.State(2), cbUnchecked);
  // A disabled item and a row out of range do nothing.
  Click_Check(list, 1);
  // Row 7 doesn't exist. Toggling it is ignored, and reading it gives the defaults: not checked,
  // but enabled.
  list.ToggleCheck(7);
  EXPECT_EQ(States(list), QList<int>({cbUnchecked, cbUnchecked, cbUnchecked}));
  EXPECT_FALSE(list.Checked(7));
  EXPECT_TRUE(list.ItemEnabled(7));
  // Moving an item carries its state and enabled flag.
  list.SetChecked(0, true);
  // takeItem runs first and hands the item over to the caller; insertItem gives it back to the
  // list. The two items left are Keys and Guests, so index 2 is the end, and the disabled Keys
  // moves up to row 0.
  list.insertItem(2, list.takeItem(0));
  EXPECT_TRUE(list.Checked(2));
  EXPECT_FALSE(list.ItemEnabled(0));
}

class SpeedButtonTest : public testkit::QtAppTest {};

TEST_F(SpeedButtonTest, AHeldButtonRepeatsItsClickAfterThePause) {
  TRxSpeedButton button;
  button.SetAllowTimer(true);
  button.SetInitPause(40);
  button.SetRepeatInterval(10);
  int clicks = 0;
  button.OnClick = [&](QObject*) { ++clicks; };
  button.show();
  QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(5, 5));
  // With the timer on, the press alone is no click; the first one comes after the pause of 40 ms.
  EXPECT_EQ(clicks, 0);
  // The long limit is for slow machines only; the wait ends as soon as the third click has come.
  QTRY_VERIFY_WITH_TIMEOUT(clicks >= 3, 10000);
  QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(5, 5));
  // Read after the release, so a click made by the release itself isn't taken for a late repeat.
  const int held = clicks;
  // Five repeat intervals, long enough for a timer that is still running to show itself.
  QTest::qWait(50);
  EXPECT_EQ(clicks, held) << "no click once released";
}

TEST_F(SpeedButtonTest, GroupedButtonsReleaseEachOther) {
  QWidget bar;
  TRxSpeedButton* buttons[3];
  for (auto*& button : buttons) {
    button = new TRxSpeedButton(&bar);
    button->SetGroupIndex(1);
  }
  bar.show();
  QTest::mouseClick(buttons[1], Qt::LeftButton);
  EXPECT_TRUE(buttons[1]->Down());
  QTest::mouseClick(buttons[2], Qt::LeftButton);
  EXPECT_FALSE(buttons[1]->Down());
  EXPECT_TRUE(buttons[2]->Down());
  // A button that is down but not being pressed reads as exclusive, not as bsDown.
  EXPECT_EQ(buttons[2]->State(), bsExclusive);
  // Without AllowAllUp one stays down; with it, a second click releases it.
  QTest::mouseClick(buttons[2], Qt::LeftButton);
  EXPECT_TRUE(buttons[2]->Down());
  // Set on one button and read from another: the setting is shared by the whole group.
  buttons[0]->SetAllowAllUp(true);
  EXPECT_TRUE(buttons[2]->AllowAllUp());
  QTest::mouseClick(buttons[2], Qt::LeftButton);
  EXPECT_FALSE(buttons[2]->Down());
  // An ungrouped button is never down.
  TRxSpeedButton single;
  single.SetDown(true);
  EXPECT_FALSE(single.Down());
}

TEST_F(SpeedButtonTest, AClickPassesTheModalResultToItsDialogAndAFlatButtonIsInactiveOutside) {
  QDialog dialog;
  auto* button = new TRxSpeedButton(&dialog);
  button->SetModalResult(7);
  button->SetFlat(true);
  EXPECT_EQ(button->State(), bsInactive);
  dialog.show();
  // A modal result other than 0 makes the click close the dialog, which then returns that number
  // as its result.
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), 7);
  // Disabled goes before the flat button's inactive state.
  button->setEnabled(false);
  EXPECT_EQ(button->State(), bsDisabled);
}

TEST_F(SpeedButtonTest, AGlyphStripGivesItsStatesImages) {
  QPixmap strip(32, 16);
  strip.fill(Qt::red);
  {
    // The inner block ends the painter before the pixmap is handed to the button.
    QPainter painter(&strip);
    painter.fillRect(16, 0, 16, 16, Qt::blue);
    painter.fillRect(0, 15, 1, 1, QColor(255, 0, 255));  // the transparent colour
  }
  TRxSpeedButton button;
  button.SetGlyph(strip);
  // The count comes from the shape alone: 32 / 16 = 2 square images, red for the normal state and
  // blue for disabled.
  EXPECT_EQ(button.NumGlyphs(), 2);
  // The image of 16 x 16 is centred in the button of 40 x 40 and covers 12 to 27 both ways, so
  // (20, 20) lies inside it, away from the corner with the transparent colour.
  button.resize(40, 40);
  button.SetFlat(true);
  // Inactive (flat, mouse outside): the up image in grey at the centre.
  const QImage inactive = button.grab().toImage();
  EXPECT_EQ(inactive.pixel(20, 20), Grey_Of_Colour(qRgb(255, 0, 0)) | 0xFF000000u);
  // Disabled: the strip's own second image.
  button.setEnabled(false);
  const QImage disabled = button.grab().toImage();
  EXPECT_EQ(QColor(disabled.pixel(20, 20)), QColor(Qt::blue));
}

}  // namespace
}  // namespace zento
