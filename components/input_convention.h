#pragma once
// The keyboard, focus and colour convention of the own input controls, written once.
//
// Every input control of the library (edits, numeric, time, date and file-name edits,
// combo edits, memo, spin edit, check boxes, radio button, list boxes, combo boxes and
// their data-aware kinds) mixes TInputConvention in and calls its steps from its own
// handlers, in the order its behaviour needs:
//   keyPressEvent:  Convention_Key_Down (arrows), then Convention_Key_Press (Enter,
//                   Escape, Backspace and the typed-character rules), then the base
//                   class with the text the rules left;
//   focusInEvent:   Convention_Focus_In, the base class, Convention_After_Focus_In;
//   focusOutEvent:  Convention_Focus_Out, the base class;
//   changeEvent:    Convention_Change (enabled state);
//   setVisible:     the base class, then Convention_Visibility_Changed;
//   paste:          only when Convention_May_Paste().
// The few ways the controls differ (list boxes move from the form's active control,
// the combo box posts its moves, which controls consume Escape...) are the fields of
// TConventionVariant that a control passes once, at construction.
//
// All handlers get the control as sender. Until the control's window ran its loaded
// step (Run_Loaded_Steps) the enable and visibility events stay silent.

#include <QPoint>
#include <QPointer>
#include <QProxyStyle>
#include <QString>
#include <QWidget>

#include "components/color_logic.h"
#include "components/input_convention_logic.h"
#include "components/loading_state.h"
#include "components/notify_event.h"
#include "components/shape_frame.h"

class QFont;
class QKeyEvent;

namespace zento {

// The average character width (x) and the character height (y) of a font on the screen.
QPoint Font_Avg_Char_Size(const QFont& font);

// How one class of controls differs from the edits.
struct TConventionVariant {
  // The control has a caret and a text: Left and Right test the caret, Backspace in an
  // empty text moves back, typed characters pass the text rules. Off for check boxes,
  // radio buttons and list boxes.
  bool has_text = true;
  // The typed-character rules (language, accept and reject lists, number rules) apply.
  bool text_rules = true;
  // The control publishes UpDownType; without it both arrows always move.
  bool has_updown_type = true;
  // The control has ByPressedEnter.
  bool has_enter_target = true;
  // List boxes: ByPressedEnter is taken only while the control itself is enabled.
  bool enter_target_needs_enabled = false;
  // Moves start from the form's active control, skipped when it has none (list boxes,
  // the data-aware check box), and then ignore whether the form is visible.
  bool move_from_active_control = false;
  // The arrow rules act only while the control is enabled (check boxes, radio button,
  // list boxes).
  bool arrows_need_enabled = false;
  // The escape handler consumes the key (edits, the data-aware check box); off: the key
  // goes on to the control after the handler (list boxes, check box, radio button).
  bool escape_consumed = true;
  // Without an escape handler the key is dropped rather than handed on (the own edit).
  bool escape_dropped = false;
  // The combo box: Enter runs its handler and target whatever EnterAsTab says and its
  // move is posted, moves by the arrows are posted, Left and Right never move (with
  // UpDown the combo box steps its items with them, see Combo_Arrow_Key), Escape is
  // always consumed and closes an open list without the handler.
  bool combo_box = false;
  // The focus moves once the key handling is over (the spin edit's Enter).
  bool posted_moves = false;
  // Combo edits and data-aware edits keep their colours while read-only on entry.
  bool read_only_keeps_enter_colors = false;
  // Combo edits return to LeaveColor (never the parent's) when enabled again.
  bool reenable_to_leave_color = false;
  // The data-aware check box and the radio button always leave to the parent's colour.
  bool leave_to_parent_color = false;
  // List boxes: no enable events; disabled they show DisabledColor with the window text
  // colour (also when they lose the focus then), enabled the enter colours when focused or
  // when ChangeColors is off, else the leave colours.
  bool list_box_colors = false;
  // The control owns a Shape1 frame.
  bool has_frame = false;
};

class TInputConvention : public TLoadingState {
 public:
  TInputConvention(const TInputConvention&) = delete;
  TInputConvention& operator=(const TInputConvention&) = delete;

  // Enter moves on.
  bool EnterAsTab() const { return enter_as_tab_; }
  void SetEnterAsTab(bool value) { enter_as_tab_ = value; }
  // The control Enter focuses instead of the next one; cleared when it goes.
  QWidget* ByPressedEnter() const { return by_pressed_enter_; }
  void SetByPressedEnter(QWidget* value) { by_pressed_enter_ = value; }
  TNotifyEvent ByPressedEnterEvent;
  TNotifyEvent ByPressedEscapeEvent;

  bool UpDown() const { return arrows_.UpDown; }
  void SetUpDown(bool value) { arrows_.UpDown = value; }
  updown_type UpDownType() const { return arrows_.UpDownType; }
  void SetUpDownType(updown_type value) { arrows_.UpDownType = value; }
  bool AutoLeft() const { return arrows_.AutoLeft; }
  void SetAutoLeft(bool value) { arrows_.AutoLeft = value; }
  bool AutoRight() const { return arrows_.AutoRight; }
  void SetAutoRight(bool value) { arrows_.AutoRight = value; }

  bool ChangeColors() const { return change_colors_; }
  void SetChangeColors(bool value) { change_colors_ = value; }
  TColor EnterColor() const { return enter_color_; }
  void SetEnterColor(TColor value) { enter_color_ = value; }
  TColor EnterFontColor() const { return enter_font_color_; }
  void SetEnterFontColor(TColor value) { enter_font_color_ = value; }
  TColor LeaveColor() const { return leave_color_; }
  void SetLeaveColor(TColor value) { leave_color_ = value; }
  TColor LeaveFontColor() const { return leave_font_color_; }
  void SetLeaveFontColor(TColor value);
  bool LeaveParentColor() const { return leave_parent_color_; }
  void SetLeaveParentColor(bool value);
  TColor DisabledColor() const { return disabled_color_; }
  void SetDisabledColor(TColor value);

  TNotifyEvent OnEnabled;
  TNotifyEvent OnDisabled;
  TNotifyEvent OnShow;
  TNotifyEvent OnHide;

  // The block caret while focused.
  bool BoldCursor() const { return bold_cursor_; }
  void SetBoldCursor(bool value);

  ch_lang_type Lang_Type() const { return char_rules_.Lang_Type; }
  void SetLang_Type(ch_lang_type value) { char_rules_.Lang_Type = value; }
  QString CharsToAccept() const { return char_rules_.CharsToAccept; }
  void SetCharsToAccept(const QString& value) { char_rules_.CharsToAccept = value; }
  QString CharsToReject() const { return char_rules_.CharsToReject; }
  void SetCharsToReject(const QString& value) { char_rules_.CharsToReject = value; }
  bool AsNumericInput() const { return char_rules_.AsNumericInput; }
  void SetAsNumericInput(bool value) { char_rules_.AsNumericInput = value; }
  my_trim_type HowToTrim() const { return how_to_trim_; }
  void SetHowToTrim(my_trim_type value) { how_to_trim_ = value; }
  bool Allow_Paste() const { return allow_paste_; }
  void SetAllow_Paste(bool value) { allow_paste_ = value; }

  // The Shape1 frame (controls whose variant has one; the others ignore these).
  bool Shape1_Visible() const;
  void SetShape1_Visible(bool value);
  TColor Shape1_PenColor() const;
  void SetShape1_PenColor(TColor value);
  int Shape1_PenWidth() const;
  void SetShape1_PenWidth(int value);
  TShapeFrame* Shape1() const { return frame_; }

  // The background and font colours the convention gave the control last.
  TColor Color() const { return color_; }
  void SetColor(TColor value);
  TColor FontColor() const { return font_color_; }
  void SetFontColor(TColor value);

 protected:
  TInputConvention(QWidget* control, const TConventionVariant& variant);
  ~TInputConvention() override;

  // The steps a control calls; each answers true when it consumed the key.
  // Convention_Key is both key steps for a control without steps of its own between them.
  bool Convention_Key(QKeyEvent* event, QString* text);
  bool Convention_Key_Down(QKeyEvent* event);
  // text: what the control should insert (the typed text after the language rule).
  bool Convention_Key_Press(QKeyEvent* event, QString* text);
  void Convention_Focus_In();
  void Convention_After_Focus_In();
  void Convention_Focus_Out();
  void Convention_Change(QEvent* event);
  void Convention_Visibility_Changed(bool was_hidden);
  bool Convention_May_Paste() const;

  // Moves the focus in the control's form; false when no form took the move.
  bool Move_Back();
  bool Move_On();
  // The key a combo box hands its list for an arrow: with UpDown on and no modifier,
  // Right steps like Down and Left like Up; other keys stay.
  int Combo_Arrow_Key(const QKeyEvent* event) const;

  // Marks the control for its Shape1 frame (a changed value).
  void Set_Frame_Marked(bool marked);

  // What the control tells the convention; line edits need none of these.
  virtual TCaretState Convention_Caret() const;
  virtual QString Convention_Text() const;      // the text as read (trimmed)
  virtual bool Convention_Read_Only() const;
  virtual bool Convention_Popup_Open() const { return false; }
  virtual void Convention_Close_Popup() {}

  void Loaded() override;

  const TConventionVariant& Variant() const { return variant_; }
  // A subclass that differs from its base class's variant (the own currency edit).
  TConventionVariant& Own_Variant() { return variant_; }
  // The control shows capitals only: the Latin transliteration types capitals too.
  void Set_Upper_Case_Input(bool value) { char_rules_.upper_case = value; }
  // The background of the control's parent.
  TColor Parent_Color() const;

 private:
  bool Move(TFocusMove move, bool posted);
  bool Posted_Moves() const;
  void Apply_Colors();
  void Apply_Leave_Colors();
  bool Explicitly_Enabled() const;

  QWidget* control_;
  TConventionVariant variant_;
  bool enter_as_tab_ = true;
  QPointer<QWidget> by_pressed_enter_;
  TArrowSettings arrows_;
  bool change_colors_ = true;
  TColor enter_color_ = clYellow;
  TColor enter_font_color_ = clBlack;
  TColor leave_color_ = clWhite;
  TColor leave_font_color_ = clBlack;
  bool leave_parent_color_ = false;
  TColor disabled_color_ = clWhite;
  bool bold_cursor_ = false;
  TTypedCharRules char_rules_;
  my_trim_type how_to_trim_ = trim_str_none;
  bool allow_paste_ = true;
  TColor color_ = clWindow;
  TColor font_color_ = clWindowText;
  bool enabled_ = true;
  QPointer<TShapeFrame> frame_;
  QPointer<QProxyStyle> caret_style_;
};

}  // namespace zento
