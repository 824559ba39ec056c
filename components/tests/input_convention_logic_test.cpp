/*
 * Checks the input rules as plain functions, without a widget: trimming, the choice of a focus
 * move from an arrow key and caret state, the filter for typed number characters, and the
 * translation of edit masks to Qt's. Settings and state go in as structs and a verdict comes back.
 * Several tests keep one settings struct and change it between calls, so a later expectation
 * depends on the assignments above it.
 */
#include "components/edit_mask_logic.h"
#include "components/input_convention_logic.h"
#include "components/numeric_entry_logic.h"

#include <gtest/gtest.h>

namespace zento {
namespace {

TEST(InputConventionLogic, TrimmingRemovesOnlyBlanksAtTheChosenEnds) {
  const QString text = QStringLiteral("  a\tb  ");
  EXPECT_EQ(Trim_Text(text, trim_str_none), text);
  EXPECT_EQ(Trim_Text(text, trim_str_left), "a\tb  ");
  EXPECT_EQ(Trim_Text(text, trim_str_right), "  a\tb");
  EXPECT_EQ(Trim_Text(text, trim_str_both), "a\tb");
  EXPECT_EQ(Trim_Text("   ", trim_str_both), "");
  EXPECT_EQ(Trim_Text("\tx\t", trim_str_both), "\tx\t");  // a tab is no blank
}

TEST(InputConventionLogic, LeftAndRightNeedTheCaretAtTheEnds) {
  TArrowSettings s;
  s.AutoLeft = true;
  s.AutoRight = true;
  struct Case {
    // The caret values are selection start, selection length, text length and whether the field is
    // masked. Right looks at the end of the selection: 1 + 2 = 3 reaches the end of a text of 3.
    TArrowKey key;
    TCaretState caret;
    TFocusMove move;
  } cases[] = {
      {TArrowKey::Left, {0, 0, 3, false}, TFocusMove::Back},
      {TArrowKey::Left, {0, 2, 3, false}, TFocusMove::None},  // two characters selected
      {TArrowKey::Left, {0, 1, 3, false}, TFocusMove::None},
      {TArrowKey::Left, {0, 1, 3, true}, TFocusMove::Back},   // a masked caret is one selected character
      {TArrowKey::Left, {1, 0, 3, false}, TFocusMove::None},
      {TArrowKey::Right, {3, 0, 3, false}, TFocusMove::On},
      {TArrowKey::Right, {1, 2, 3, false}, TFocusMove::On},   // a selection up to the end
      {TArrowKey::Right, {2, 0, 3, false}, TFocusMove::None},
  };
  for (const Case& c : cases) EXPECT_EQ(Arrow_Move(c.key, false, s, c.caret), c.move);

  s.UpDownType = updown_up;  // only back: Right no longer moves, Left still does
  EXPECT_EQ(Arrow_Move(TArrowKey::Right, false, s, {3, 0, 3, false}), TFocusMove::None);
  EXPECT_EQ(Arrow_Move(TArrowKey::Down, false, s, {}), TFocusMove::None);
  EXPECT_EQ(Arrow_Move(TArrowKey::Left, false, s, {0, 0, 3, false}), TFocusMove::Back);
  s.UpDownType = updown_none;  // neither Up nor Down, Left and Right still
  EXPECT_EQ(Arrow_Move(TArrowKey::Up, false, s, {}), TFocusMove::None);
  EXPECT_EQ(Arrow_Move(TArrowKey::Right, false, s, {3, 0, 3, false}), TFocusMove::On);
  s.has_updown_type = false;  // a control without the setting: both arrows move
  // UpDownType still holds updown_none here, and has_updown_type false makes it count for nothing.
  EXPECT_EQ(Arrow_Move(TArrowKey::Up, false, s, {}), TFocusMove::Back);
  s.has_caret = false;  // a check box: Left and Right move at once
  EXPECT_EQ(Arrow_Move(TArrowKey::Right, false, s, {0, 0, 5, false}), TFocusMove::On);
}

TEST(InputConventionLogic, NumberTypingUnderGermanSeparators) {
  TTypedCharRules rules;
  rules.AsNumericInput = true;
  TTypedCharContext context;
  context.decimal_separator = QLatin1Char(',');
  context.thousand_separator = QLatin1Char('.');
  context.text = QStringLiteral("12");
  context.caret = 2;
  // The point is the thousand separator here, yet it is accepted and comes back as the decimal
  // comma in ch, so the caller has to insert ch and not the key that was typed.
  TTypedCharVerdict v = Filter_Typed_Char(QLatin1Char('.'), rules, context);
  EXPECT_EQ(v.kind, TTypedCharVerdict::Accept);
  EXPECT_EQ(v.ch, QLatin1Char(','));
  context.text = QStringLiteral("12,5");
  // The point would again become a comma, and the text already has one, so it is refused.
  EXPECT_EQ(Filter_Typed_Char(QLatin1Char('.'), rules, context).kind, TTypedCharVerdict::Refuse_With_Beep);
  // With the whole text selected a sign replaces it.
  context.caret = 0;
  context.has_selection = true;
  context.text = QStringLiteral("-12");
  EXPECT_EQ(Filter_Typed_Char(QLatin1Char('-'), rules, context).kind, TTypedCharVerdict::Accept);

  TFormatSettings german;
  german.DecimalSeparator = QLatin1Char(',');
  german.ThousandSeparator = QLatin1Char('.');
  EXPECT_EQ(Thousand_To_Decimal(QLatin1Char('.'), german), QLatin1Char(','));
  EXPECT_EQ(Thousand_To_Decimal(QLatin1Char(','), german), QLatin1Char(','));
  EXPECT_EQ(Thousand_To_Decimal(QLatin1Char('7'), german), QLatin1Char('7'));
}

// Qt reads 9 as a required digit and 0 as an optional one, the reverse of the source masks, so the
// two swap: 00:00 becomes 99.99 and 99/99 becomes 00-00. The part after the first semicolon sets
// keep_literals, the next one the blank character; when they are left out, as in the mask <>A_9,
// literals are kept and the blank is a space.
TEST(EditMaskLogic, MasksTranslateToQtsDigitCodes) {
  struct Case {
    const char* mask;
    const char* qt_mask;
    bool keep_literals;
  } cases[] = {
      {"00:00;1; ", "99.99; ", true},            // the time separator of the region ('.')
      {"00:00:00;1; ", "99.99.99; ", true},
      {"!99/99/0000;1;_", "00-00-9999;_", true},  // the date separator ('-'); "!" has no counterpart
      {"LLL-aa;0;*", "AAA-nn;*", false},
      {">cC\\0#;1", ">xX\\0#; ", true},           // an escaped 0 stays a literal
      {"<>A_9", "!N 0; ", true},
      {"", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mask);
    const TEditMask m = Translate_Edit_Mask(QString::fromLatin1(c.mask), QLatin1Char('.'), QLatin1Char('-'));
    EXPECT_EQ(m.qt_mask, QString::fromLatin1(c.qt_mask));
    EXPECT_EQ(m.keep_literals, c.keep_literals);
  }
  const TEditMask dropped = Translate_Edit_Mask("00:00;0;_", QLatin1Char(':'), QLatin1Char('/'));
  // Unfilled positions become spaces instead of vanishing, so the 3 keeps its place; only the
  // colon goes when literals are dropped.
  EXPECT_EQ(Masked_Text("1_:3_", dropped), "1 3 ");
  const TEditMask kept = Translate_Edit_Mask("00:00;1;_", QLatin1Char(':'), QLatin1Char('/'));
  EXPECT_EQ(Masked_Text("1_:3_", kept), "1 :3 ");
}

}  // namespace
}  // namespace zento
