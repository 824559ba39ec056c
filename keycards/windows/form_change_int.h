#pragma once
// TForm_Change_int: the small dialog that edits one whole number (a workstation's encoder
// ID in the encoder setup): the old value, an edit for the new one within its bounds and
// length, "[Enter] OK" and "[Esc] Cancel". What OK gives is Changed_Integer's
// (keycards/change_int_logic.h).

#include <optional>

#include "components/form_base.h"

namespace zento {
class TMyLabel;
class TMyRxSpinEdit;
class TRxSpeedButton;
class TmeiBlotter;
}  // namespace zento

namespace zento::keycards {

class TForm_Change_int : public TDialogBase {
 public:
  // typed: a character typed just before the dialog opened; it becomes the edit's text
  // without being selected.
  TForm_Change_int(int value, const QString& format, int max_length, int maximum, int minimum,
                   const QString& typed = QString(), QWidget* parent = nullptr);
  ~TForm_Change_int() override;

  // The new value after OK, when it changed.
  std::optional<int> New_Value() const { return new_value_; }

  TmeiBlotter* meiBlotter1 = nullptr;
  TMyLabel* Old_Label = nullptr;
  TMyLabel* Old_Value_Label = nullptr;
  TMyLabel* New_Label = nullptr;
  TMyRxSpinEdit* Value_Edit = nullptr;
  TRxSpeedButton* OkBtn = nullptr;
  TRxSpeedButton* CancelBtn = nullptr;

  void OkBtnClick();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  int old_value_;
  int minimum_;
  int maximum_;
  QString typed_;
  std::optional<int> new_value_;
};

// Shows the dialog next to rect (in window's coordinates) with the old value; true with
// the new value when OK was pressed and the value changed.
bool Edit_Integer_Value(QWidget* window, const QRect& rect, int& value, const QString& format, int max_length,
                        int maximum, int minimum, const QString& typed = QString());

}  // namespace zento::keycards
