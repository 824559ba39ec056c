// The pickers' marks: which picture of the 16-pixel list each mark takes, and where the
// columns of a listed room's icon fall.

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include "components/image_list_logic.h"
#include "workstation/roomwindow/picker_marks_logic.h"

using namespace zento;
using namespace zento::ws;

namespace {

// A list of 50 pictures, each a solid square of a colour its index gives.
TImageList Coloured_List() {
  TImageList list(16, 16);
  for (int i = 0; i < 50; ++i) {
    QImage square(16, 16, QImage::Format_ARGB32);
    square.fill(QColor(i * 5, 255 - i * 5, 100));
    list.Add(square);
  }
  return list;
}
QColor Colour_Of(int index) { return QColor(index * 5, 255 - index * 5, 100); }

TEST(PickerMarksTest, EachMarkTakesItsPicture) {
  EXPECT_EQ(Picker_Mark_Image(TPicker_Mark::Pms), 42);
  EXPECT_EQ(Picker_Mark_Image(TPicker_Mark::Staff_Key), 33);
  EXPECT_EQ(Picker_Mark_Image(TPicker_Mark::Rented), 1);
  EXPECT_EQ(Picker_Mark_Image(TPicker_Mark::Twin), 10);
  EXPECT_EQ(Picker_Mark_Image(TPicker_Mark::None), -1);
}

TEST(PickerMarksTest, TheColumnsFallAtTheirStepsAndAnEmptyOneStaysClear) {
  const TImageList list = Coloured_List();
  struct Case {
    bool pms_column;
    TPicker_Mark pms, key, twin;
    bool copy_to;
    int width;
    int key_x;  // where the key column starts
  } const cases[] = {
      {true, TPicker_Mark::Pms, TPicker_Mark::Rented, TPicker_Mark::Twin, true, 9 + 34, 9},
      {false, TPicker_Mark::None, TPicker_Mark::Staff_Key, TPicker_Mark::Twin, true, 34, 0},
      {true, TPicker_Mark::None, TPicker_Mark::Rented, TPicker_Mark::None, false, 9 + 17, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    TPicker_Item_Look look;
    look.Pms_Column = c.pms_column;
    look.Pms_Mark = c.pms;
    look.Key_Mark = c.key;
    look.Twin_Mark = c.twin;
    const QImage image = Picker_Marks_Image(look, c.copy_to, list);
    ASSERT_EQ(image.width(), c.width);
    ASSERT_EQ(image.height(), 16);
    // The key column's picture is drawn over the PMS one from its own x on.
    EXPECT_EQ(image.pixelColor(c.key_x + 1, 8), Colour_Of(Picker_Mark_Image(c.key)));
    if (c.pms_column && c.pms == TPicker_Mark::Pms) {
      EXPECT_EQ(image.pixelColor(1, 8), Colour_Of(42));
    }
    if (c.pms_column && c.pms == TPicker_Mark::None) {
      EXPECT_EQ(image.pixelColor(1, 8).alpha(), 0);
    }
    if (c.copy_to) {
      EXPECT_EQ(image.pixelColor(c.key_x + 17 + 1, 8), Colour_Of(10));
    }
  }
}

}  // namespace
