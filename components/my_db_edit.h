#pragma once
// TMyDBEdit: the field editor of the guest, group, operator, e-mail and fault windows. A
// one-line edit bound to a field: it shows the field's display text, and its edit text
// while focused; typing puts the record into edit state; the text it writes into the
// field is trimmed as HowToTrim says; typed keys are filtered by the field's type (one
// decimal separator and a leading sign for numbers, letter case and the typing language
// for text); a mere reformatting (display text to edit text and back) is no change. While
// its text is changed during an edit of the record it is framed (Shape1_Visible).
//
// It carries the input convention (input_convention.h): Enter and the arrows move between
// fields, Escape runs its handler or shows the field's value again, the focused field is
// yellow unless read-only, a disabled one silver.

#include <QLineEdit>

#include "components/db_control.h"
#include "components/field_edit_mask.h"
#include "components/input_convention.h"

namespace zento {

class TMyDBEdit : public QLineEdit, public TInputConvention, public TDBControl, public TModified_Control {
  Q_OBJECT

 public:
  explicit TMyDBEdit(QWidget* parent = nullptr);
  ~TMyDBEdit() override;

  // The text as read: trimmed as HowToTrim says; the edit keeps what was typed.
  QString Text() const;
  // Sets the text as it is.
  void SetText(const QString& value) { setText(value); }

  bool ReadOnly() const { return link_.ReadOnly; }
  void SetReadOnly(bool value) { link_.ReadOnly = value; }
  // Typed text is turned to this case (text fields).
  TEditCharCase CharCase() const { return char_case_; }
  void SetCharCase(TEditCharCase value) { char_case_ = value; }
  // Select the whole text on entry (not when entered by a mouse click); off: the caret
  // goes to the end.
  bool AutoSelect() const { return auto_select_; }
  void SetAutoSelect(bool value) { auto_select_ = value; }
  // The longest text; 0: none, and a text field's size once bound.
  int MaxLength() const { return max_length_; }
  void SetMaxLength(int value);

  bool Has_Modified_Mark() const override { return isModified(); }
  void Reset_Modified_Mark() override { setModified(false); }

  TNotifyEvent OnChange;

  // The clipboard, as the keys and the context menu run it: a paste needs Allow_Paste, a
  // writable edit and a data source that lets an edit start.
  void PasteFromClipboard();
  void CutToClipboard();

  void setVisible(bool visible) override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void changeEvent(QEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void dropEvent(QDropEvent* event) override;

  QString Convention_Text() const override { return Text(); }
  bool Convention_Read_Only() const override { return link_.ReadOnly; }

 private:
  QString Platform_Text() const;
  bool May_Paste() const;
  void Data_Change();
  void Show_Text(const QString& text);
  void Editing_Change();
  void Update_Data();
  void Text_Changed();
  // What the edit of a field does on a change of its text: the link learns of it, then
  // OnChange.
  void Data_Edit_Change();
  // The edit gains or loses the focus as a field editor: the field shows in its edit or
  // display form.
  void Set_Focused(bool focused);
  void Update_Frame();
  // The typed character through the field's rules; false when it is refused or dropped.
  bool Typed_Char(QKeyEvent* event, QString* text);

  TEditCharCase char_case_ = ecNormal;
  bool auto_select_ = true;
  int max_length_ = 0;
  bool focused_ = false;   // the edit has the focus as a field editor
  bool showing_ = false;   // the edit shows the field's value itself
  TField_Edit_Mask mask_;
};

}  // namespace zento
