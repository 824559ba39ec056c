#pragma once
// TMyDBCheckBox: a check box bound to a field. A boolean field is checked when true; any
// other field when its text matches ValueChecked ("True"; several texts separated by ";"),
// unchecked when it matches ValueUnchecked ("False"), grey otherwise (a null field too).
// The operator's toggle puts the record into edit state; the field is written when the
// record is posted or the box is left. While the state differs from the one the record
// had when its edit began, the box is framed (Shape1_Visible), and stays so until the
// record is posted or cancelled, however often it is toggled; ShowFocusShape sets or
// clears that mark from outside.
//
// It carries the input convention (input_convention.h): Enter and the arrows move between
// fields (from the form's active control), Escape runs its handler or shows the field's
// value again, the box leaves to its parent's colour.

#include <QCheckBox>

#include "components/db_control.h"
#include "components/input_convention.h"

namespace zento {

class TMyDBCheckBox : public QCheckBox, public TInputConvention, public TDBControl, public TModified_Control {
  Q_OBJECT

 public:
  explicit TMyDBCheckBox(QWidget* parent = nullptr);
  explicit TMyDBCheckBox(const QString& caption, QWidget* parent = nullptr);
  ~TMyDBCheckBox() override;

  // The check boxes' name of the Escape handler.
  TNotifyEvent& ByPressedEscEvent = ByPressedEscapeEvent;

  bool ReadOnly() const { return link_.ReadOnly; }
  void SetReadOnly(bool value);
  QString ValueChecked = QStringLiteral("True");
  QString ValueUnchecked = QStringLiteral("False");
  // The operator's toggles pass through the grey state.
  bool AllowGrayed = false;

  bool Checked() const { return checkState() == Qt::Checked; }

  // Sets or clears the mark of the operator's change and shows or hides the frame.
  void ShowFocusShape(bool value);
  bool Modified_Mark() const { return modified_; }
  bool Has_Modified_Mark() const override { return modified_; }
  void Reset_Modified_Mark() override { ShowFocusShape(false); }

  TNotifyEvent OnClick;

 protected:
  void nextCheckState() override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  // No disabled colour of its own: the box keeps its look.
  void Loaded() override {}

 private:
  Qt::CheckState Field_State() const;
  void Data_Change();
  void Editing_Change();
  void Update_Data();
  void Active_Change();
  void Update_Cursor();
  void Update_Frame();
  void Set_State(Qt::CheckState state);

  bool modified_ = false;
  Qt::CheckState edit_start_state_ = Qt::PartiallyChecked;  // when the record's edit began
  bool edit_noticed_ = false;  // this edit of the record has been seen
};

}  // namespace zento
