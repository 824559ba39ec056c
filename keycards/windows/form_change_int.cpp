/*
 * Runs a small modal dialog that edits one whole number. Edit_Integer_Value builds it over the
 * caller's window, places it by the given rectangle and waits; OK or Enter passes the edit's text
 * through Changed_Integer, and the optional result decides whether the caller's value is written.
 */
#include "keycards/windows/form_change_int.h"

#include <QShowEvent>

#include "components/mei_blotter.h"
#include "components/my_label.h"
#include "components/my_rx_spin_edit.h"
#include "components/rx_speed_button.h"
#include "components/window_helpers.h"
#include "core/language.h"
#include "keycards/change_int_logic.h"
#include "keycards/windows/window_parts.h"

namespace zento::keycards {

TForm_Change_int::TForm_Change_int(int value, const QString& format, int max_length, int maximum, int minimum,
                                   const QString& typed, QWidget* parent)
    : TDialogBase(parent, Qt::FramelessWindowHint), old_value_(value), minimum_(minimum), maximum_(maximum),
      typed_(typed) {
  setObjectName(QStringLiteral("Form_Change_int"));
  setFixedSize(230, 104);
  const TChange_Int_Texts texts = Change_Int_Texts(Active_Language());
  meiBlotter1 = new TmeiBlotter(this);
  meiBlotter1->setObjectName(QStringLiteral("meiBlotter1"));
  meiBlotter1->setGeometry(rect());
  Old_Label = Named_Label(meiBlotter1, "Old_Label", texts.old_label, {14, 14, 60, 22});
  Old_Value_Label = Named_Label(meiBlotter1, "Old_Value_Label", Integer_Text(value, format), {80, 14, 130, 22});
  New_Label = Named_Label(meiBlotter1, "New_Label", texts.new_label, {14, 40, 60, 22});
  Value_Edit = new TMyRxSpinEdit(meiBlotter1);
  Value_Edit->setObjectName(QStringLiteral("Value_Edit"));
  Value_Edit->SetMinValue(minimum);
  Value_Edit->SetMaxValue(maximum);
  // The minus sign is allowed only when the range reaches below zero: a minimum of 0 refuses it,
  // -5 permits it.
  Value_Edit->SetAllow_Negatives(minimum < 0);
  // A max_length of zero or less means no practical length limit.
  Value_Edit->setMaxLength(max_length > 0 ? max_length : 32767);
  Value_Edit->SetAsInteger(value);
  Value_Edit->setGeometry(80, 40, 80, 22);
  OkBtn = Text_Button(meiBlotter1, "OkBtn", texts.ok, {14, 70, 98, 24});
  CancelBtn = Text_Button(meiBlotter1, "CancelBtn", texts.cancel, {118, 70, 98, 24});
  OkBtn->OnClick = [this](QObject*) { OkBtnClick(); };
  CancelBtn->OnClick = [this](QObject*) { reject(); };
  // Enter in the edit is OK.
  Value_Edit->ByPressedEnterEvent = [this](QObject*) { OkBtnClick(); };
}

TForm_Change_int::~TForm_Change_int() = default;

void TForm_Change_int::OkBtnClick() {
  // The result stays empty when the value did not change, yet the dialog still closes as accepted.
  new_value_ = Changed_Integer(old_value_, Value_Edit->text(), minimum_, maximum_);
  accept();
}

void TForm_Change_int::showEvent(QShowEvent* event) {
  TDialogBase::showEvent(event);
  Value_Edit->setFocus();
  // With nothing typed beforehand the whole old value is selected, so the first key replaces it.
  if (typed_.isEmpty()) {
    Value_Edit->selectAll();
    return;
  }
  // The character that opened the dialog starts the new value, not selected.
  Value_Edit->AutoSelect = false;
  // This replaces the old value set in the constructor. The cursor goes behind the text so typing
  // continues it: opened with 4, then 2, gives 42.
  Value_Edit->setText(typed_);
  Value_Edit->deselect();
  Value_Edit->setCursorPosition(static_cast<int>(typed_.size()));
}

bool Edit_Integer_Value(QWidget* window, const QRect& rect, int& value, const QString& format, int max_length,
                        int maximum, int minimum, const QString& typed) {
  TForm_Change_int form(value, format, max_length, maximum, minimum, typed, window);
  Place_Form_At_Rect(window, rect, &form, 0, 0);
  // Accepted alone is not enough, since an unchanged number also ends so; the second test keeps
  // the empty optional from being read. On false, value is untouched.
  if (form.exec() != QDialog::Accepted || !form.New_Value()) return false;
  value = *form.New_Value();
  return true;
}

}  // namespace zento::keycards
