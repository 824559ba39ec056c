/*
 * Drives a combo box through mouse, key and paint events to pin down how an item struck out by
 * SetItemEnabled(row, false) differs from the others: clicks pass it over, arrow keys still land
 * on it, and painting gives it a struck-out font. The fixture disables the middle one of three
 * rows and counts index changes. The mouse tests open the list before they aim at the centre of a
 * row.
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QMouseEvent>

#include "components/my_combo_box.h"
#include "testkit/widgets/qt_app_fixture.h"

namespace zento {
namespace {

class MyComboBoxTest : public testkit::QtAppTest {
 protected:
  void SetUp() override {
    window.resize(200, 100);
    combo = new TMyComboBox(&window);
    combo->addItems({"Alpha", "Beta", "Gamma"});
    combo->SetItemEnabled(1, false);
    combo->setCurrentIndex(0);
    ASSERT_TRUE(testkit::Show_Active(&window));
    // Connected after the first setCurrentIndex, so changes starts at 0 and counts what a test
    // does.
    QObject::connect(combo, &QComboBox::currentIndexChanged, [this] { ++changes; });
  }
  QPoint Item_Centre(int row) const { return combo->view()->visualRect(combo->model()->index(row, 0)).center(); }
  void Open() {
    combo->showPopup();
    // Item_Centre needs a list that is laid out on the screen, so tests that click open it first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(combo->view()->window()));
  }
  QWidget window;
  TMyComboBox* combo = nullptr;
  int changes = 0;
};

TEST_F(MyComboBoxTest, AClickOnAStruckOutItemLeavesSelectionAndListAsTheyWere) {
  EXPECT_FALSE(combo->GetItemEnabled(1));
  EXPECT_TRUE(combo->GetItemEnabled(2));
  Open();
  QTest::mouseClick(combo->view()->viewport(), Qt::LeftButton, {}, Item_Centre(1));
  EXPECT_EQ(combo->currentIndex(), 0);
  EXPECT_TRUE(combo->view()->isVisible()) << "the list stays open";
  QTest::mouseClick(combo->view()->viewport(), Qt::LeftButton, {}, Item_Centre(2));
  EXPECT_EQ(combo->currentIndex(), 2);
  EXPECT_FALSE(combo->view()->isVisible());
  EXPECT_EQ(changes, 1);
}

TEST_F(MyComboBoxTest, ArrowKeysReachAStruckOutItem) {
  combo->setFocus();
  QTest::keyClick(combo, Qt::Key_Down);
  EXPECT_EQ(combo->currentIndex(), 1);
  // Down goes from 1 to 2 and Up returns to 1, so the struck-out row is reached from both sides.
  QTest::keyClick(combo, Qt::Key_Down);
  QTest::keyClick(combo, Qt::Key_Up);
  EXPECT_EQ(combo->currentIndex(), 1);
  combo->SetItemEnabled(1, true);
  EXPECT_TRUE(combo->GetItemEnabled(1));
}

TEST_F(MyComboBoxTest, ADoubleClickDoesNoMoreThanTheClick) {
  // The system delivers a double click as press, release, double click, release: the
  // first release picks; the double click itself is swallowed by the list.
  Open();
  auto double_click = [&](int row) {
    const QPointF at = Item_Centre(row);
    QMouseEvent event(QEvent::MouseButtonDblClick, at, combo->view()->viewport()->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    return QApplication::sendEvent(combo->view()->viewport(), &event);
  };
  // The double click alone, with no press or release around it, picks nothing and leaves the list
  // open, which shows that a pick comes from the click.
  double_click(2);
  EXPECT_EQ(combo->currentIndex(), 0);
  EXPECT_TRUE(combo->view()->isVisible());
  QTest::mouseClick(combo->view()->viewport(), Qt::LeftButton, {}, Item_Centre(2));
  EXPECT_EQ(combo->currentIndex(), 2);
  EXPECT_EQ(changes, 1);
  Open();
  double_click(1);
  QTest::mouseClick(combo->view()->viewport(), Qt::LeftButton, {}, Item_Centre(1));
  EXPECT_EQ(combo->currentIndex(), 2) << "nor on a struck-out item";
  EXPECT_EQ(changes, 1);
}

TEST_F(MyComboBoxTest, TheFormsDrawItemGetsAStruckOutFont) {
  QMap<int, bool> struck;
  combo->OnDrawItem = [&](TMyComboBox*, int index, QPainter& canvas, const QRect& rect, QStyle::State) {
    struck[index] = canvas.font().strikeOut();
    canvas.fillRect(rect, Qt::yellow);
  };
  Open();
  // grab() paints the list at once, so the handler has filled struck before it is read.
  combo->view()->viewport()->grab();
  ASSERT_EQ(struck.size(), 3);
  EXPECT_FALSE(struck[0]);
  EXPECT_TRUE(struck[1]);
  EXPECT_FALSE(struck[2]);
  EXPECT_EQ(combo->view()->visualRect(combo->model()->index(0, 0)).height(), 17);
}

}  // namespace
}  // namespace zento
