// The shadowed label's geometry and shadow, the check list's state rules and the speed
// button's state, glyphs and face layout.
#include <gtest/gtest.h>

#include "components/rx_check_list_box_logic.h"
#include "components/rx_label_logic.h"
#include "components/rx_speed_button_logic.h"

namespace zento {
namespace {

TEST(RxLabelLogicTest, ShadowFallsTowardsItsPositionAndADisabledLabelKeepsOne) {
  EXPECT_EQ(Shadow_Offset(spLeftTop, 2), QPoint(-2, -2));
  EXPECT_EQ(Shadow_Offset(spLeftBottom, 1), QPoint(-1, 1));
  EXPECT_EQ(Shadow_Offset(spRightBottom, 3), QPoint(3, 3));
  EXPECT_EQ(Shadow_Offset(spRightTop, 1), QPoint(1, -1));

  const struct {
    bool enabled;
    int size;
    TShadowPosition position;
    int shown_size;
    TShadowPosition shown_position;
  } rows[] = {
      {true, 0, spLeftTop, 0, spLeftTop},       // no shadow
      {false, 0, spLeftTop, 1, spRightBottom},  // a disabled label still shows one
      {false, 2, spLeftBottom, 2, spLeftBottom},
      {true, 1, spRightTop, 1, spRightTop},
  };
  for (const auto& row : rows) {
    const TLabel_Shadow shadow = Label_Shadow(row.enabled, row.size, row.position);
    EXPECT_EQ(shadow.size, row.shown_size) << row.enabled << row.size;
    EXPECT_EQ(shadow.position, row.shown_position) << row.enabled << row.size;
  }
}

TEST(RxLabelLogicTest, TextRectLayoutAndAutoSize) {
  EXPECT_EQ(Label_Text_Rect(QRect(0, 0, 100, 20), 5, 10), QRect(6, 0, 83, 20));
  EXPECT_EQ(Label_Layout_Rect(QRect(0, 0, 100, 40), 10, tlTop), QRect(0, 0, 100, 40));
  EXPECT_EQ(Label_Layout_Rect(QRect(0, 0, 100, 40), 10, tlCenter), QRect(0, 15, 100, 40));
  EXPECT_EQ(Label_Layout_Rect(QRect(0, 0, 100, 40), 10, tlBottom), QRect(0, 30, 100, 40));
  // Text width + margins + 2; with right alignment the right edge stays.
  EXPECT_EQ(Label_Auto_Size(QRect(10, 5, 65, 17), QSize(40, 14), 3, 4, false), QRect(10, 5, 49, 14));
  EXPECT_EQ(Label_Auto_Size(QRect(10, 5, 65, 17), QSize(40, 14), 3, 4, true), QRect(26, 5, 49, 14));
}

TEST(RxCheckListLogicTest, AClickCyclesTheStateAndRadioItemsNeverReadGrayed) {
  EXPECT_EQ(Toggled_State(cbUnchecked, false), cbChecked);
  EXPECT_EQ(Toggled_State(cbUnchecked, true), cbGrayed);
  EXPECT_EQ(Toggled_State(cbGrayed, true), cbUnchecked);
  EXPECT_EQ(Toggled_State(cbChecked, true), cbUnchecked);
  EXPECT_TRUE(Grayed_Allowed(true, ckCheckBoxes));
  EXPECT_TRUE(Grayed_Allowed(true, ckCheckMarks));
  EXPECT_FALSE(Grayed_Allowed(true, ckRadioButtons));
  EXPECT_FALSE(Grayed_Allowed(false, ckCheckBoxes));
  EXPECT_EQ(Read_State(cbGrayed, ckRadioButtons), cbUnchecked);
  EXPECT_EQ(Read_State(cbGrayed, ckCheckBoxes), cbGrayed);
  EXPECT_EQ(Radio_Checked_Index({cbUnchecked, cbChecked, cbChecked}), 1);
  EXPECT_EQ(Radio_Checked_Index({cbUnchecked, cbGrayed}), 0);
  EXPECT_EQ(Radio_Checked_Index({}), -1);
}

TEST(RxSpeedButtonLogicTest, StateGlyphCountAndGrey) {
  EXPECT_EQ(Speed_Button_State(false, true, true, true, true), bsDisabled);
  EXPECT_EQ(Speed_Button_State(true, true, true, true, false), bsDown);
  EXPECT_EQ(Speed_Button_State(true, false, true, true, false), bsExclusive);
  EXPECT_EQ(Speed_Button_State(true, false, false, true, false), bsInactive);
  EXPECT_EQ(Speed_Button_State(true, false, false, true, true), bsUp);
  EXPECT_EQ(Speed_Button_State(true, false, false, false, false), bsUp);

  EXPECT_EQ(Glyph_Count_Of(QSize(16, 16)), 1);
  EXPECT_EQ(Glyph_Count_Of(QSize(32, 16)), 2);
  EXPECT_EQ(Glyph_Count_Of(QSize(80, 16)), 5);
  EXPECT_EQ(Glyph_Count_Of(QSize(96, 16)), 1);  // six would be too many
  EXPECT_EQ(Glyph_Count_Of(QSize(40, 16)), 1);  // not a whole multiple

  // (77 R + 150 G + 29 B) / 256.
  EXPECT_EQ(Grey_Of_Colour(qRgb(255, 0, 0)), qRgb(76, 76, 76));
  EXPECT_EQ(Grey_Of_Colour(qRgb(0, 255, 0)), qRgb(149, 149, 149));
  EXPECT_EQ(Grey_Of_Colour(qRgb(255, 255, 255)), qRgb(255, 255, 255));
  QImage up(2, 1, QImage::Format_ARGB32);
  up.setPixel(0, 0, qRgb(0, 0, 255));
  up.setPixel(1, 0, qRgb(255, 0, 255));  // the transparent colour stays
  const QImage grey = Grey_Glyph(up, qRgb(255, 0, 255), qRgb(240, 240, 240));
  EXPECT_EQ(grey.pixel(0, 0), qRgb(28, 28, 28));
  EXPECT_EQ(grey.pixel(1, 0), qRgb(255, 0, 255));
}

TEST(RxSpeedButtonLogicTest, GlyphAndCaptionPlaces) {
  const QRect face(0, 0, 100, 40);
  // Centred together: glyph 16 + spacing 4 + text 40 = 60, 20 each side.
  TButton_Face_Place place = Calc_Button_Layout(face, QSize(16, 16), QSize(40, 12), blGlyphLeft, -1, 4);
  EXPECT_EQ(place.glyph, QPoint(20, 12));
  EXPECT_EQ(place.text, QRect(40, 14, 40, 12));
  // A margin from the right edge.
  place = Calc_Button_Layout(face, QSize(16, 16), QSize(40, 12), blGlyphRight, 5, 4);
  EXPECT_EQ(place.glyph, QPoint(79, 12));
  EXPECT_EQ(place.text, QRect(35, 14, 40, 12));
  // Glyph on top, equal thirds when neither margin nor spacing is given.
  place = Calc_Button_Layout(QRect(0, 0, 40, 43), QSize(16, 16), QSize(30, 12), blGlyphTop, -1, -1);
  EXPECT_EQ(place.glyph, QPoint(12, 5));
  EXPECT_EQ(place.text, QRect(5, 26, 30, 12));
  // A caption too long for what is left is cut to it.
  place = Calc_Button_Layout(QRect(0, 0, 60, 20), QSize(16, 16), QSize(100, 12), blGlyphLeft, 2, 2);
  EXPECT_EQ(place.text, QRect(20, 4, 40, 12));
}

}  // namespace
}  // namespace zento
