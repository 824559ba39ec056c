// The message dialog's flag word, its buttons and captions, and where the text, the
// buttons and the wait window's parts go.
#include <gtest/gtest.h>

#include "components/msg_box_logic.h"
#include "core/events/language.h"

namespace zento {
namespace {

TEST(MsgBoxLogicTest, TheFlagWordIsReadPartByPart) {
  struct Row {
    int flags;
    bool front;
    int default_button;
    int icon;
    int set;
  };
  const Row rows[] = {
      {0, false, 0, 0, 0},         {36, false, 0, 32, 4},        {291, false, 1, 32, 3},
      {65600, true, 0, 64, 0},     {16, false, 0, 16, 0},        {768 + 48 + 2, false, 3, 48, 2},
      {512 + 5, false, 2, 0, 5},   {65536 + 256 + 16 + 1, true, 1, 16, 1},
      {6, false, 0, 0, 6},         {64 + 64, false, 0, 64, 64},  // what is left over is the set
  };
  for (const Row& row : rows) {
    const TMsg_Flags read = Read_Msg_Flags(row.flags);
    EXPECT_EQ(read.bring_to_front, row.front) << row.flags;
    EXPECT_EQ(read.default_button, row.default_button) << row.flags;
    EXPECT_EQ(read.icon, row.icon) << row.flags;
    EXPECT_EQ(read.button_set, row.set) << row.flags;
  }
}

TEST(MsgBoxLogicTest, EachSetHasItsLettersAndTheDefaultButtonAnswersWithoutAScreen) {
  EXPECT_EQ(Msg_Button_Letters(0), u"o");
  EXPECT_EQ(Msg_Button_Letters(1), u"oc");
  EXPECT_EQ(Msg_Button_Letters(2), u"ari");
  EXPECT_EQ(Msg_Button_Letters(3), u"ync");
  EXPECT_EQ(Msg_Button_Letters(4), u"yn");
  EXPECT_EQ(Msg_Button_Letters(5), u"rc");
  EXPECT_TRUE(Msg_Button_Letters(6).isEmpty());
  EXPECT_TRUE(Msg_Button_Letters(-1).isEmpty());

  EXPECT_EQ(Msg_Default_Result(36), mrYes);
  EXPECT_EQ(Msg_Default_Result(291), mrNo);
  EXPECT_EQ(Msg_Default_Result(512 + 3), mrCancel);
  EXPECT_EQ(Msg_Default_Result(65600), mrOk);
  EXPECT_EQ(Msg_Default_Result(512 + 2), mrIgnore);
  EXPECT_EQ(Msg_Default_Result(256 + 5), mrCancel);
  // A default the set does not have falls back to its first button.
  EXPECT_EQ(Msg_Default_Result(768 + 4), mrYes);
  // An unknown set shows nothing.
  EXPECT_EQ(Msg_Default_Result(6), mrNone);
}

TEST(MsgBoxLogicTest, CaptionsFollowTheLanguageAndGreekFillsTheEmptyOnes) {
  struct Row {
    uint8_t language;
    const char16_t* captions[7];  // y n c o r a i
  };
  const Row rows[] = {
      {LANG_GREEK, {u"Ναι", u"Οχι", u"Ακυρο", u"Εντάξει", u"Επανάληψη", u"Διακοπή", u"Αγνόησε"}},
      {LANG_ENGLISH, {u"Yes", u"No", u"Cancel", u"Ok", u"Retry", u"Abort", u"Ignore"}},
      {LANG_GERMAN, {u"Ja", u"Nein", u"Cancel", u"Ok", u"Retry", u"Abort", u"Ignore"}},
  };
  const QString letters = QStringLiteral("yncorai");
  for (const Row& row : rows) {
    Set_Language(row.language);
    for (int i = 0; i < letters.size(); ++i)
      EXPECT_EQ(Msg_Letter_Caption(letters[i]), QString::fromUtf16(row.captions[i])) << int(row.language) << i;
  }
  Set_Language(LANG_GREEK);
  EXPECT_TRUE(Message_Button_Captions[MSG_NO].isEmpty());
  Fill_Msg_Button_Captions();
  EXPECT_EQ(Message_Button_Captions[MSG_NO], u"Οχι");
  EXPECT_EQ(Message_Button_Captions[MSG_IGNORE], u"Αγνόησε");
  Set_Language(LANG_ENGLISH);
  EXPECT_EQ(Message_Button_Captions[MSG_NO], u"No");

  EXPECT_EQ(Msg_Letter_Result(u'y'), mrYes);
  EXPECT_EQ(Msg_Letter_Result(u'i'), mrIgnore);
  EXPECT_EQ(Msg_Letter_Result(u'x'), mrNone);
}

TEST(MsgBoxLogicTest, TheTextStandsBesideTheIconAndWrapsAtHalfTheScreen) {
  const auto no_wrap = [](int) -> int {
    ADD_FAILURE() << "measured wrapped";
    return 0;
  };
  // Without an icon: x 18, y 18, and a short text centred on the height of 32.
  TMsg_Text_Place place = Place_Msg_Text(QSize(), QSize(100, 16), 640, no_wrap);
  EXPECT_TRUE(place.icon.isEmpty());
  EXPECT_EQ(place.text, QRect(18, 18 + 16 - 8, 100, 16));
  EXPECT_EQ(place.text_right, 118);
  EXPECT_EQ(place.y, 42);

  // A 32 x 32 icon at (18, 18); the text starts at 18 + 32 + 16.
  place = Place_Msg_Text(QSize(32, 32), QSize(200, 48), 640, no_wrap);
  EXPECT_EQ(place.icon, QRect(18, 18, 32, 32));
  EXPECT_EQ(place.text, QRect(66, 18, 200, 48));
  EXPECT_EQ(place.y, 66);

  // A 16 x 16 icon moves 8 right and down, the text 16 further right.
  place = Place_Msg_Text(QSize(16, 16), QSize(50, 10), 640, no_wrap);
  EXPECT_EQ(place.icon, QRect(18, 18, 16, 16));
  EXPECT_EQ(place.text.left(), 10 + 16 + 8 + 16);
  EXPECT_EQ(place.text.top(), 8 + 18 - 5);

  // Wider than half the screen: the width left up to there, the wrapped height.
  int asked = 0;
  place = Place_Msg_Text(QSize(32, 32), QSize(900, 16), 640, [&](int width) {
    asked = width;
    return 64;
  });
  EXPECT_TRUE(place.word_wrap);
  EXPECT_EQ(asked, 640 - 66);
  EXPECT_EQ(place.text, QRect(66, 18, 574, 64));
  EXPECT_EQ(place.text_right, 640);
}

TEST(MsgBoxLogicTest, ButtonsGoInRowsUnderTheText) {
  // Buttons of 75 x 24 (gap 12) under a text from 66 to 466 whose running y is 50.
  const QSize button(75, 24);
  struct Row {
    int count;
    int text_right;
    std::vector<QPoint> at;
    QSize client;
  };
  const Row rows[] = {
      // One button centred under the text.
      {1, 466, {{228, 62}}, {490, 98}},
      // One wider than the text's right edge starts at the text.
      {1, 70, {{66, 62}}, {153, 98}},
      // A pair centred.
      {2, 466, {{185, 62}, {272, 62}}, {490, 98}},
      // A pair that does not fit starts at the text.
      {2, 120, {{66, 62}, {153, 62}}, {240, 98}},
      // Three across, centred; the width keeps a button and two gaps more.
      {3, 466, {{135, 62}, {222, 62}, {309, 62}}, {495, 98}},
      // Four: two rows of two.
      {4, 466, {{185, 62}, {272, 62}, {185, 98}, {272, 98}}, {490, 134}},
      // Five: a row of three and one of two.
      {5, 466, {{135, 62}, {222, 62}, {309, 62}, {135, 98}, {222, 98}}, {495, 134}},
      // Ten: four across.
      {10,
       466,
       {{92, 62}, {179, 62}, {266, 62}, {353, 62}, {92, 98}, {179, 98}, {266, 98}, {353, 98}, {92, 134}, {179, 134}},
       {539, 170}},
  };
  for (const Row& row : rows) {
    const TMsg_Button_Place place = Place_Msg_Buttons(row.count, button, 66, row.text_right, 50, false);
    EXPECT_EQ(place.buttons, row.at) << row.count << " buttons, text right " << row.text_right;
    EXPECT_EQ(place.client, row.client) << row.count << " buttons, text right " << row.text_right;
  }
  // A title strip adds its 20 pixels.
  EXPECT_EQ(Place_Msg_Buttons(1, button, 66, 466, 50, true).client, QSize(490, 118));
}

TEST(MsgBoxLogicTest, TheWaitWindowStacksTextBarAndCancel) {
  // Text only: 20 around.
  TWait_Place place = Place_Wait_Window(QSize(), QSize(150, 16), false, QSize(), QSize());
  EXPECT_EQ(place.text, QRect(20, 20, 150, 16));
  EXPECT_TRUE(place.bar.isEmpty());
  EXPECT_TRUE(place.button.isEmpty());
  EXPECT_EQ(place.client, QSize(190, 56));

  // Bar and Cancel: the bar spans the width but 20 each side, the button centred.
  place = Place_Wait_Window(QSize(), QSize(150, 16), true, QSize(75, 25), QSize());
  EXPECT_EQ(place.bar, QRect(20, 56, 150, 20));
  EXPECT_EQ(place.button, QRect(95 - 37, 96, 75, 25));
  EXPECT_EQ(place.client, QSize(190, 141));

  // A picture above the text; a button wider than the text sets the width.
  place = Place_Wait_Window(QSize(40, 30), QSize(20, 16), false, QSize(75, 25), QSize());
  EXPECT_EQ(place.picture, QRect(20, 20, 40, 30));
  EXPECT_EQ(place.text, QRect(20, 70, 20, 16));
  EXPECT_EQ(place.button, QRect(20, 106, 75, 25));
  EXPECT_EQ(place.client, QSize(115, 151));

  // A size asked for wins; the bar follows the width.
  place = Place_Wait_Window(QSize(), QSize(150, 16), true, QSize(), QSize(400, 120));
  EXPECT_EQ(place.client, QSize(400, 120));
  EXPECT_EQ(place.bar.width(), 360);

  EXPECT_EQ(Wait_Bar_Colour(clSilver), clGreen);
  EXPECT_EQ(Wait_Bar_Colour(clBtnFace), clSilver);
  EXPECT_EQ(Wait_Bar_Colour(clWhite), clSilver);
}

}  // namespace
}  // namespace zento
