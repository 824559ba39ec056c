/*
 * Decides from the data source's state whether a bound control may start an edit, and turns a
 * refusal raised while its pending change is written into one error message.
 */
#include "components/db_control.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "components/custom_combo_edit.h"

namespace zento {

void Take_Focus_Back(QWidget* control) {
  QPointer<QWidget> self(control);
  // The zero timer fires only after the current event is handled. By then the control may be gone,
  // hidden or disabled, so all three are checked.
  QTimer::singleShot(0, control, [self] {
    if (self && self->isEnabled() && self->isVisible()) self->setFocus(Qt::OtherFocusReason);
  });
}

bool TDBControl::Data_Set_Editing() const {
  const TDataSource* source = link_.DataSource();
  if (source == nullptr) return false;
  const TDataSetState state = source->State();
  return state == TDataSetState::dsEdit || state == TDataSetState::dsInsert;
}

bool TDBControl::Source_Allows_Edit() const {
  const TDataSource* source = link_.DataSource();
  if (link_.ReadOnly || source == nullptr) return false;
  return source->AutoEdit || Data_Set_Editing();
}

bool TDBControl::Start_Guarded_Edit() {
  if (!Source_Allows_Edit()) return false;
  link_.Edit();
  return true;
}

bool TDBControl::Write_Pending_Change() {
  // Cleared first, because the update handler reports through Field_Refused during UpdateRecord
  // and an older refusal must not count.
  refused_ = false;
  link_.UpdateRecord();
  if (!refused_) return true;
  refused_ = false;
  const TDataSet* data_set = link_.DataSet();
  // The control's own reason goes before the dataset's error text.
  Show_Refusal(!refusal_.isEmpty() ? refusal_ : data_set != nullptr ? data_set->Last_Error_Text() : QString());
  return false;
}

}  // namespace zento
