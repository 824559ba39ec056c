// The image, the labels and the markup list on screen.
#include "components/loading_state.h"
#include "components/my_image.h"
#include "components/my_jv_ht_label.h"
#include "components/my_jvht_list_box.h"
#include "components/my_label.h"
#include "components/panel_as_caption.h"
#include "components/tests/mouse_steps.h"

#include <gtest/gtest.h>

#include "testkit/widgets/qt_app_fixture.h"

namespace zento {
namespace {

using testing_steps::Drag;
using testing_steps::Press;

// Drives the image, label and list widgets and checks what the user would notice. Painting is
// checked by grabbing a widget into an image and reading pixels, mouse handling by looking at
// which widget received a press or drag, and events by handlers that count or record their calls.
// Order matters in the event test, where handlers stay silent until the loading steps have run.
class ImageAndLabelsTest : public testkit::QtAppTest {};

QPixmap Solid(int w, int h, const QColor& c) {
  QPixmap p(w, h);
  p.fill(c);
  return p;
}

TEST_F(ImageAndLabelsTest, StretchedPictureIsDrawnIntoItsRectangle) {
  TMyImage image;
  image.resize(100, 100);
  image.SetColor(clWhite);
  image.SetStretch(true);
  image.SetCenter(true);
  image.SetPicture(Solid(400, 100, Qt::red));
  // The width limits the scale: 400 to 100 is a quarter, so the height is 100 / 4 = 25. Centring
  // leaves (100 - 25) / 2 = 37 rows above, and the picture fills rows 37 to 61.
  EXPECT_EQ(image.Picture_Rect(), QRect(0, 37, 100, 25));
  const QImage shot = image.grab().toImage();
  EXPECT_EQ(shot.pixelColor(50, 36), QColor(Qt::white));
  EXPECT_EQ(shot.pixelColor(50, 37), QColor(Qt::red));
  EXPECT_EQ(shot.pixelColor(50, 61), QColor(Qt::red));
  EXPECT_EQ(shot.pixelColor(50, 62), QColor(Qt::white));

  // Stretch and Tiled switch each other off.
  image.SetTiled(true);
  EXPECT_FALSE(image.Stretch());
  image.SetStretch(true);
  EXPECT_FALSE(image.Tiled());
}

TEST_F(ImageAndLabelsTest, FramesAndTransparency) {
  TMyImage image;
  image.resize(40, 40);
  image.SetColor(clWhite);
  image.SetRectExternal(true);
  EXPECT_EQ(image.grab().toImage().pixelColor(0, 0), QColor(Qt::white));  // no picture, no frame

  QPixmap picture = Solid(20, 20, Qt::green);
  {
    // The painter lives in its own block because it must finish before the pixmap is handed on.
    QPainter p(&picture);
    p.fillRect(0, 10, 20, 10, Qt::blue);  // the bottom half, with the bottom-left pixel
  }
  image.SetPicture(picture);
  image.SetRectInternal(true);
  const QImage framed = image.grab().toImage();
  // The outer frame, switched on above, follows the widget's edge, pixel 39 of 40. The inner one
  // follows the picture, whose last column is 19.
  EXPECT_EQ(framed.pixelColor(39, 39), To_QColor(clYellow));
  EXPECT_EQ(framed.pixelColor(19, 5), To_QColor(clRed));  // frame on the picture's last column
  EXPECT_EQ(framed.pixelColor(10, 5), QColor(Qt::green));

  image.SetRectInternal(false);
  image.SetTransparent(true);
  image.SetTranspBackToEmpty(true);  // the free background filled with the colour
  // The transparent colour is taken from the picture's bottom-left pixel, hence the blue half.
  // That half then shows the white fill while the green one stays.
  EXPECT_EQ(image.TransparentColor(), From_QColor(Qt::blue));
  const QImage clear = image.grab().toImage();
  EXPECT_EQ(clear.pixelColor(10, 15), QColor(Qt::white));
  EXPECT_EQ(clear.pixelColor(10, 5), QColor(Qt::green));
}

TEST_F(ImageAndLabelsTest, AutoSizeTakesThePictureAndMovesAreReported) {
  QWidget window;
  auto* image = new TMyImage(&window);
  window.show();
  int moves = 0;
  image->OnMove = [&](QObject*) { ++moves; };
  image->SetAutoSize(true);
  image->SetPicture(Solid(30, 12, Qt::red));
  EXPECT_EQ(image->size(), QSize(30, 12));
  image->move(5, 6);
  // Only the explicit move counts; the resize caused by the picture must not be reported.
  EXPECT_EQ(moves, 1);
}

TEST_F(ImageAndLabelsTest, LabelWithAsCaptionPassesThePressUntilItHasAClickHandler) {
  QWidget window;
  window.resize(300, 200);
  auto* panel = new TPanelAsCaption(&window);
  panel->setGeometry(10, 10, 200, 60);
  panel->SetAsCaption(true);
  auto* label = new TMyLabel(panel);
  label->setGeometry(20, 20, 80, 20);
  label->SetCaption(QStringLiteral("Title"));

  EXPECT_EQ(Press(label, {5, 5}), label);  // a plain label keeps it
  label->SetAsCaption(true);
  // The second pair is the distance dragged, not a target: the panel goes from (10, 10) by (15, 4)
  // to (25, 14).
  EXPECT_EQ(Drag(label, {5, 5}, {15, 4}), panel);  // reaches the panel, which moves
  EXPECT_EQ(panel->pos(), QPoint(25, 14));

  int clicks = 0;
  label->OnClick = [&](QObject*) { ++clicks; };
  // A drag of no distance is a click. AsCaption is still on, so the handler alone makes the label
  // keep the press and the panel stay put.
  EXPECT_EQ(Drag(label, {5, 5}, {0, 0}), label);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(panel->pos(), QPoint(25, 14));

  auto* html = new TMyJvHTLabel(panel);
  html->setGeometry(110, 20, 80, 20);
  html->SetAsCaption(true);
  EXPECT_EQ(Press(html, {2, 2}), panel);
}

TEST_F(ImageAndLabelsTest, LabelEventsStaySilentWhileLoading) {
  QWidget window;
  auto* label = new TMyLabel(&window);
  std::vector<std::string> fired;
  label->OnChange = [&](QObject*) { fired.push_back("change"); };
  label->OnHide = [&](QObject*) { fired.push_back("hide"); };
  label->OnEnableChanged = [&](QObject*) { fired.push_back("enable"); };
  label->SetCaption(QStringLiteral("a"));
  label->hide();
  EXPECT_TRUE(fired.empty());
  // Ends the loading state for the window and the label inside it; the same kinds of change are
  // reported from here on.
  Run_Loaded_Steps(&window);
  label->SetCaption(QStringLiteral("b"));
  label->SetCaption(QStringLiteral("b"));  // no change
  label->setEnabled(false);
  label->show();
  label->hide();
  // One entry per real change: the repeated caption adds nothing, and showing has no event of its
  // own. Hiding is reported although the window was never shown.
  EXPECT_EQ(fired, (std::vector<std::string>{"change", "enable", "hide"}));
}

// Whether any pixel of the image is near the colour.
bool Has_Colour(const QImage& image, const QColor& c) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor p = image.pixelColor(x, y);
      // The three channel differences are summed to tolerate smoothed glyph edges: against pure
      // red, (246, 10, 10) gives 9 + 10 + 10 = 29 and still matches.
      if (std::abs(p.red() - c.red()) + std::abs(p.green() - c.green()) + std::abs(p.blue() - c.blue()) < 30)
        return true;
    }
  return false;
}

TEST_F(ImageAndLabelsTest, HtmlLabelPaintsColoursAndShowsTheRestAsText) {
  TMyJvHTLabel label;
  QPalette pal = label.palette();
  // Fixed background and text colours ensure that any red found comes from the markup.
  pal.setColor(QPalette::Window, Qt::white);
  pal.setColor(QPalette::WindowText, Qt::black);
  label.setPalette(pal);
  label.setAutoFillBackground(true);
  label.SetCaption(QStringLiteral("<b>Room</b> <font color=\"clRed\">WWWW<br>MMMM"));
  // The label sizes itself to its caption, so half of this height separates the two lines.
  const QSize two_lines = label.size();
  QImage shot = label.grab().toImage();
  EXPECT_TRUE(Has_Colour(shot, QColor(Qt::red)));
  // The red ends with the first line: the second line is in the text colour.
  EXPECT_FALSE(Has_Colour(shot.copy(0, two_lines.height() / 2, two_lines.width(), two_lines.height() / 2),
                          QColor(Qt::red)));

  label.SetCaption(QStringLiteral("<img src=\"x\">"));
  // An unsupported tag should be drawn literally, so its width must equal that of the same text
  // written with entities.
  const int text_width = label.width();
  label.SetCaption(QStringLiteral("&lt;img src=\"x\"&gt;"));
  EXPECT_EQ(label.width(), text_width);  // the tag is shown as the text it is
  EXPECT_LT(label.height(), two_lines.height());
}

TEST_F(ImageAndLabelsTest, MarkupListKeepsItsItemsAndCanSelectNothing) {
  TMyJvhtListBox list;
  list.resize(300, 200);
  EXPECT_EQ(list.Add(QStringLiteral("<b>one</b>")), 0);
  EXPECT_EQ(list.Add(QStringLiteral("<font color=\"clBlue\">two")), 1);
  EXPECT_EQ(list.Count(), 2);
  EXPECT_EQ(list.Item(1), QStringLiteral("<font color=\"clBlue\">two"));
  // The model gives the text without tags, while Item returns the markup as it was added.
  EXPECT_EQ(list.model()->data(list.model()->index(0, 0)).toString(), QStringLiteral("one"));
  list.SetItemIndex(1);
  EXPECT_EQ(list.ItemIndex(), 1);
  EXPECT_TRUE(Has_Colour(list.grab().toImage(), QColor(Qt::blue)));

  list.SetDont_Select(true);
  // Item 1 is still selected from above, so the selection is emptied first; setting an index must
  // then select nothing.
  list.clearSelection();
  list.SetItemIndex(0);
  EXPECT_TRUE(list.selectionModel()->selectedIndexes().isEmpty());
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  // An index past the end gives an empty text.
  EXPECT_EQ(list.Item(0), QString());
}

}  // namespace
}  // namespace zento
