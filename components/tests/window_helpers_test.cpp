/*
 * Checks the window helpers on real Qt widgets: placing controls and popups, opening tabs,
 * modified marks, drop-downs, label fonts, screen colours and picture copies. Each test builds its
 * own widgets, calls a helper and compares the resulting geometry, index, mark or pixel with a
 * known value. Widgets made with new end up under a parent that deletes them, while the top-level
 * ones live on the stack. The fixture's fake dialogs record message boxes, so the colour test can
 * read what was shown.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QTabWidget>

#include "components/custom_combo_edit.h"
#include "components/form_base.h"
#include "components/my_image.h"
#include "components/rx_label.h"
#include "components/rx_speed_button.h"
#include "components/time_edit.h"
#include "components/window_helpers.h"
#include "testkit/fakes/fake_dialogs.h"
#include "testkit/widgets/qt_app_fixture.h"

namespace zento {
namespace {

class WindowHelpersTest : public testkit::QtAppTest {
 protected:
  // GoogleTest builds a new fixture object for each test, so messages recorded in one test are not
  // counted in another.
  testkit::ScopedFakeDialogs dialogs;
};

// The other widget spans x 100 to 180 and y 50 to 90, and the control is 30 by 10. Centred across
// gives 100 + (80 - 30) / 2 = 125, centred down 50 + (40 - 10) / 2 = 65, and in the parent (300 -
// 10) / 2 = 145. With a gap of 4, right of it is 180 + 4 = 184 and left of it 100 - 4 - 30 = 66.
TEST_F(WindowHelpersTest, LayoutRoutinesPlaceRelativeToTheOther) {
  QWidget parent;
  parent.resize(400, 300);
  auto* other = new QWidget(&parent);
  other->setGeometry(100, 50, 80, 40);
  auto* control = new QWidget(&parent);
  control->setGeometry(0, 0, 30, 10);
  struct Row {
    const char* name;
    std::function<void()> place;
    QPoint at;
  } rows[] = {
      {"Center_Horz_On", [&] { Center_Horz_On(control, other); }, {125, 0}},
      {"Center_Vert_On", [&] { Center_Vert_On(control, other); }, {0, 65}},
      {"Center_Vert_In_Parent", [&] { Center_Vert_In_Parent(control); }, {0, 145}},
      {"Place_Bottom_At", [&] { Place_Bottom_At(control, other, 5); }, {0, 45}},
      {"Place_Right_Of", [&] { Place_Right_Of(control, other, 4); }, {184, 0}},
      {"Place_Left_Of", [&] { Place_Left_Of(control, other, 4); }, {66, 0}},
  };
  for (const Row& row : rows) {
    // Back to the origin before each row, so the coordinate a routine must leave alone shows as 0.
    control->move(0, 0);
    row.place();
    EXPECT_EQ(control->pos(), row.at) << row.name;
  }
  QWidget orphan;
  // Without a parent there is nothing to centre in, so the position has to stay.
  orphan.move(3, 7);
  Center_Vert_In_Parent(&orphan);
  EXPECT_EQ(orphan.pos(), QPoint(3, 7));
}

TEST_F(WindowHelpersTest, ShowTabOfControlOpensEveryPageAroundIt) {
  TFormBase form;
  auto* outer = new QTabWidget(&form);
  outer->addTab(new QWidget, "first");
  auto* page = new QWidget;
  outer->addTab(page, "second");
  auto* inner = new QTabWidget(page);
  inner->addTab(new QWidget, "a");
  auto* inner_page = new QWidget;
  inner->addTab(inner_page, "b");
  auto* field = new QWidget(inner_page);
  // Both tab widgets still show page 0, because Qt selects the first tab added; the indexes of 1
  // below come from this call.
  Show_Tab_Of_Control(field);
  EXPECT_EQ(outer->currentIndex(), 1);
  EXPECT_EQ(inner->currentIndex(), 1);
}

TEST_F(WindowHelpersTest, PlaceFormAtRectTakesTheRectangleInTheWindowsCoordinates) {
  QWidget window;
  window.setGeometry(200, 100, 300, 200);
  QWidget popup;
  popup.resize(120, 80);
  const QPoint origin = window.mapToGlobal(QPoint(0, 0));
  // The work area ends 300 below the window's origin (-100 + 400), which decides whether the popup
  // fits under the rectangle.
  const QRect work(origin.x() - 200, origin.y() - 100, 1000, 400);
  Place_Form_At_Rect(work, &window, QRect(10, 20, 60, 22), &popup, 0, pmDropDown);
  // One pixel below the rectangle: 20 + 22 + 1 = 43.
  EXPECT_EQ(popup.pos(), origin + QPoint(10, 43));
  // Near the work area's bottom it opens above: the rectangle's top - 1 - height.
  Place_Form_At_Rect(work, &window, QRect(10, 260, 60, 22), &popup, 0, pmDropDown);
  // Opening below would reach 260 + 22 + 1 + 80 = 363, past the limit of 300.
  EXPECT_EQ(popup.pos(), origin + QPoint(10, 259 - 80));
  Place_Form_At_Rect(work, &window, QRect(10, 20, 60, 22), &popup, 0, pmAsWide);
  // pmAsWide also resizes the popup: it takes the rectangle's width of 60, starts one pixel above
  // it and is 22 + 2 = 24 high.
  EXPECT_EQ(popup.geometry(), QRect(origin + QPoint(10, 19), QSize(60, 24)));
}

TEST_F(WindowHelpersTest, ModifiedMarksAndOpenDropDowns) {
  TFormBase form;
  auto* combo_edit = new TCustomComboEdit(&form);
  auto* time_edit = new TTimeEdit(&form);
  auto* combo = new QComboBox(&form);
  // Qt opens no popup for an empty combo box, so the drop-down checks need these items.
  combo->addItems({"one", "two"});
  EXPECT_FALSE(Form_Is_Modified(&form));
  combo_edit->setModified(true);
  EXPECT_TRUE(Form_Is_Modified(&form));
  Reset_Form_Modified(&form);
  EXPECT_FALSE(Form_Is_Modified(&form));
  EXPECT_FALSE(combo_edit->isModified());
  // A Tag of 1 counts as a modified mark on the time field, and the reset puts it back to 0.
  time_edit->Tag = 1;
  EXPECT_TRUE(Form_Is_Modified(&form));
  Reset_Form_Modified(&form);
  EXPECT_EQ(time_edit->Tag, 0);

  ASSERT_TRUE(testkit::Show_Active(&form));
  EXPECT_FALSE(Form_Has_Open_DropDown(&form));
  combo->showPopup();
  EXPECT_TRUE(Form_Has_Open_DropDown(&form));
  combo->hidePopup();
  EXPECT_FALSE(Form_Has_Open_DropDown(&form));
  EXPECT_FALSE(Form_Has_Open_DropDown(nullptr));
}

TEST_F(WindowHelpersTest, FitRxLabelFontKeepsTheLargestSizeThatFits) {
  QWidget parent;
  auto* label = new TRxLabel(&parent);
  label->SetAutoSize(false);
  label->SetCaption("Room 1203");
  label->setGeometry(0, 0, 90, 30);
  Fit_RxLabel_Font(label, 6, 40);
  const int fitted = label->font().pointSize();
  EXPECT_LT(fitted, 40);
  EXPECT_GE(fitted, 6);
  auto fits = [&](int size) {
    QFont font = label->font();
    font.setPointSize(size);
    const QRect needed = QFontMetrics(font).boundingRect(label->rect(), 0, label->Caption());
    return needed.width() <= label->width() && needed.height() <= label->height();
  };
  EXPECT_TRUE(fits(fitted));
  // The fitted size passes and the next one fails, which together show that no larger neighbour
  // was missed.
  EXPECT_FALSE(fits(fitted + 1));
  // Nothing fits: the smallest size tried stays.
  label->setGeometry(0, 0, 5, 5);
  Fit_RxLabel_Font(label, 7, 12);
  EXPECT_EQ(label->font().pointSize(), 7);
  // Refused: maximum below minimum, auto size, no parent.
  Fit_RxLabel_Font(label, 12, 9);
  EXPECT_EQ(label->font().pointSize(), 7);
  label->SetAutoSize(true);
  // The range 20 to 20 is valid and would leave 20, so auto size is what keeps the font at 7.
  Fit_RxLabel_Font(label, 20, 20);
  EXPECT_EQ(label->font().pointSize(), 7);
}

TEST_F(WindowHelpersTest, CheckScreenColorsShowsTheTextAndAnswersFalseAtEightBitsOrLess) {
  EXPECT_FALSE(Check_Screen_Colors(4));
  ASSERT_EQ(dialogs.fake.messages().size(), 1);
  // The fake joins the parts of a message box with "|"; 4 bits give 2^4 = 16 colours, the number
  // looked for in the text below.
  EXPECT_EQ(dialogs.fake.messages()[0], "ΠΡΟΒΛΗΜΑ|" + *Screen_Colors_Message(4) + "|64");
  EXPECT_TRUE(dialogs.fake.messages()[0].contains("έχετε 16 χρώματα"));
  EXPECT_TRUE(Check_Screen_Colors(16));
  EXPECT_TRUE(Check_Screen_Colors(24));
  EXPECT_EQ(dialogs.fake.messages().size(), 1) << "above 8 bits nothing is shown";
}

TEST_F(WindowHelpersTest, ImageCopiesAndGlyphs) {
  TPngImageCollection png;
  QImage item(4, 4, QImage::Format_ARGB32);
  item.fill(qRgba(200, 0, 0, 255));
  png.Add(item);
  TMyImage image;
  PngCollection_To_MyImage(png, 0, &image, false, true, true);
  EXPECT_EQ(image.Picture().toImage().pixel(1, 1), qRgba(200, 0, 0, 255));
  EXPECT_TRUE(image.Transparent());
  PngCollection_To_MyImage(png, 0, &image, true, false, false);
  const QRgb dimmed_grey = image.Picture().toImage().convertToFormat(QImage::Format_ARGB32).pixel(1, 1);
  // 85 is a third of the full alpha 255, and equal red and green show that the pure red source
  // lost its colour.
  EXPECT_EQ(qAlpha(dimmed_grey), 85);
  EXPECT_EQ(qRed(dimmed_grey), qGreen(dimmed_grey));
  EXPECT_FALSE(image.Transparent());
  // Copies of a QPixmap share one cacheKey until a copy is changed, so an equal key later means
  // the picture was not replaced.
  const QPixmap before = image.Picture();
  PngCollection_To_MyImage(png, 3, &image, false, true, false);
  EXPECT_EQ(image.Picture().cacheKey(), before.cacheKey()) << "an index out of range copies nothing";

  TImageList list(8, 8);
  QImage glyph(8, 8, QImage::Format_RGB32);
  glyph.fill(Qt::blue);
  list.Add(glyph);
  TRxSpeedButton button;
  Set_Glyph_From_ImageList(&button, list, 0);
  EXPECT_EQ(button.NumGlyphs(), 1);
  EXPECT_EQ(button.Glyph().size(), QSize(8, 8));
}

}  // namespace
}  // namespace zento
