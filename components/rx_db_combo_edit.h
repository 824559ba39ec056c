#pragma once
// TRxDBComboEdit: a combo edit (custom_combo_edit.h) bound to one field. It shows the
// field's display text, and its edit text while focused; typing, cutting and pasting put
// the record into edit state where the data source allows it; the text is written into
// the field when the record is updated. Its Modified mark survives a refresh of the record
// that shows the text it already had, and frames it (Shape1_Visible). With DirectInput
// off and AlwaysDropDown on, a click anywhere in the edit acts as a click on its button.

#include "components/db_control.h"
#include "components/custom_combo_edit.h"
#include "components/field_edit_mask.h"
#include "components/input_convention_logic.h"

namespace zento {

class TRxDBComboEdit : public TCustomComboEdit, public TDBControl {
  Q_OBJECT

 public:
  explicit TRxDBComboEdit(QWidget* parent = nullptr);
  ~TRxDBComboEdit() override;

  // The data link's flag: a read-only edit starts no edit of its record.
  bool ReadOnly() const override { return link_.ReadOnly; }
  void SetReadOnly(bool read_only) override;
  // Typed letters are turned to this case.
  TEditCharCase CharCase() const { return char_case_; }
  void SetCharCase(TEditCharCase value) { char_case_ = value; }
  // The longest text; 0: none, and a text field's size once bound.
  int MaxLength() const { return max_length_; }
  void SetMaxLength(int value);

 protected:
  void Change() override;
  void Paste_Text() override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void Data_Change();
  void Show_Text(const QString& text);
  void Editing_Change();
  void Update_Data();

  TEditCharCase char_case_ = ecNormal;
  int max_length_ = 0;
  bool has_focus_ = false;
  bool showing_ = false;  // the edit shows the field's value itself
  // The field's text when the edit of the record began.
  QString starting_text_;
  TField_Edit_Mask mask_;
};

}  // namespace zento
