/*
 * Decides, from its arguments alone, how text is trimmed, where an arrow or Enter sends the focus
 * and what becomes of a typed character. It keeps no state and touches no widget, so the caller
 * supplies the caret, text and separators afresh and carries out the answer itself: moving the
 * focus, beeping or inserting the returned character.
 */
#include "components/input_convention_logic.h"

#include "components/numeric_entry_logic.h"
#include "core/routines/greek_keyboard.h"

namespace zento {

QString Trim_Text(const QString& text, my_trim_type how) {
  qsizetype first = 0;
  qsizetype last = text.size();
  // With both ends trimmed, "  ab " ends with first 2 and last 4. In an all-blank text first stops
  // at last, so the result is empty.
  if (how == trim_str_left || how == trim_str_both) {
    while (first < last && text[first] == QLatin1Char(' ')) first++;
  }
  if (how == trim_str_right || how == trim_str_both) {
    while (last > first && text[last - 1] == QLatin1Char(' ')) last--;
  }
  return text.mid(first, last - first);
}

TFocusMove Arrow_Move(TArrowKey key, bool modifier_held, const TArrowSettings& s, const TCaretState& caret) {
  if (!s.UpDown || modifier_held) return TFocusMove::None;
  const updown_type type = s.has_updown_type ? s.UpDownType : updown_both;
  switch (key) {
    case TArrowKey::Up:
      return (type == updown_both || type == updown_up) ? TFocusMove::Back : TFocusMove::None;
    case TArrowKey::Down:
      return (type == updown_both || type == updown_down) ? TFocusMove::On : TFocusMove::None;
    case TArrowKey::Left: {
      // AutoLeft is barred only by updown_down, so updown_none silences Up and Down but still lets
      // Left move back.
      if (!s.AutoLeft || type == updown_down) return TFocusMove::None;
      if (!s.has_caret) return TFocusMove::Back;
      const bool at_start = caret.selection_start == 0 &&
                            (caret.selection_length == 0 || (caret.masked && caret.selection_length == 1));
      return at_start ? TFocusMove::Back : TFocusMove::None;
    }
    case TArrowKey::Right: {
      if (!s.AutoRight || type == updown_up) return TFocusMove::None;
      if (!s.has_caret) return TFocusMove::On;
      // A selection that reaches the end counts too: 0 + 5 >= 5 moves on. Trimming can leave
      // text_length below the caret, hence >= and not ==.
      return caret.selection_start + caret.selection_length >= caret.text_length ? TFocusMove::On
                                                                                   : TFocusMove::None;
    }
    case TArrowKey::Other:
      break;
  }
  return TFocusMove::None;
}

TEnterAction Enter_Action(bool enter_as_tab, bool has_handler, bool target_can_take_focus) {
  if (!enter_as_tab) return TEnterAction::Ordinary;
  // The handler wins over the target, so a control with both runs only its handler here.
  if (has_handler) return TEnterAction::Run_Handler;
  if (target_can_take_focus) return TEnterAction::Focus_Target;
  return TEnterAction::Move_On;
}

TTypedCharVerdict Filter_Typed_Char(QChar typed, const TTypedCharRules& rules, const TTypedCharContext& context) {
  QChar c = typed;
  // The conversion comes first, so both lists must hold the converted letters, not the typed ones.
  if (rules.Lang_Type == ch_English) c = Greek_To_Latin_Char(c, rules.upper_case);
  else if (rules.Lang_Type == ch_Greek) c = Latin_To_Greek_Char(c, true);

  const bool printable = c.unicode() >= 32;
  if (!rules.CharsToAccept.isEmpty() && printable && !rules.CharsToAccept.contains(c))
    return {TTypedCharVerdict::Refuse_With_Beep, c};
  if (!rules.CharsToReject.isEmpty() && printable && rules.CharsToReject.contains(c))
    return {TTypedCharVerdict::Refuse_With_Beep, c};

  if (rules.AsNumericInput) {
    TFormatSettings separators;
    separators.DecimalSeparator = context.decimal_separator;
    separators.ThousandSeparator = context.thousand_separator;
    c = Thousand_To_Decimal(c, separators);
    if (c == context.decimal_separator && context.text.contains(context.decimal_separator))
      return {TTypedCharVerdict::Refuse_With_Beep, c};
    // Without a selection, a sign is taken only at caret 0 of a text that has none: "-" at caret 2
    // of "12" is dropped, without the beep verdict.
    if (!context.has_selection && (c == QLatin1Char('+') || c == QLatin1Char('-'))) {
      const bool signed_already = context.text.contains(QLatin1Char('-')) || context.text.contains(QLatin1Char('+'));
      if (context.caret != 0 || signed_already) return {TTypedCharVerdict::Drop, c};
    }
  }
  return {TTypedCharVerdict::Accept, c};
}

QString In_Char_Case(const QString& text, TEditCharCase char_case) {
  switch (char_case) {
    // The result can be longer than the input ("ß" becomes "SS"), so caret positions may not carry
    // over.
    case ecUpperCase: return text.toUpper();
    case ecLowerCase: return text.toLower();
    case ecNormal: break;
  }
  return text;
}

}  // namespace zento
