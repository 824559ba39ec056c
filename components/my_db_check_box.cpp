/*
 * Ties a check box to a field through link_, whose callbacks are set in the constructor.
 * Data_Change turns the field into one of three box states, and Update_Data turns the box state
 * back into a field value. An operator's toggle arrives in nextCheckState, which must get the
 * record into edit state before anything changes. The frame follows modified_, judged against
 * edit_start_state_, the box state taken when the record's edit was first noticed.
 */
#include "components/my_db_check_box.h"

#include <QKeyEvent>

#include "components/my_check_box.h"

namespace zento {

namespace my_db_check_box {

TConventionVariant DB_Check_Box_Variant() {
  TConventionVariant variant;
  variant.has_text = false;
  variant.text_rules = false;
  variant.has_enter_target = false;
  variant.move_from_active_control = true;
  variant.arrows_need_enabled = true;
  variant.leave_to_parent_color = true;
  variant.has_frame = true;
  return variant;
}

// Whether text is one of the ";"-separated values (without regard to case).
bool Value_Matches(const QString& values, const QString& text) {
  // Parts are compared untrimmed: "Yes; Y" holds "Yes" and " Y", so a field text of "Y" does not
  // match it.
  const QStringList list = values.split(QLatin1Char(';'));
  for (const QString& value : list)
    if (value.compare(text, Qt::CaseInsensitive) == 0) return true;
  return false;
}

// Only the first value is ever written: with "Yes;Y" a field holding "Y" reads as checked, but
// checking the box stores "Yes".
QString First_Value(const QString& values) { return values.section(QLatin1Char(';'), 0, 0); }

}  // namespace my_db_check_box

TMyDBCheckBox::TMyDBCheckBox(QWidget* parent) : TMyDBCheckBox(QString(), parent) {}

TMyDBCheckBox::TMyDBCheckBox(const QString& caption, QWidget* parent)
    : QCheckBox(caption, parent), TInputConvention(this, my_db_check_box::DB_Check_Box_Variant()) {
  setAutoFillBackground(true);
  link_.OnDataChange = [this] { Data_Change(); };
  link_.OnEditingChange = [this] { Editing_Change(); };
  link_.OnUpdateData = [this] { Update_Data(); };
  link_.OnActiveChange = [this] { Active_Change(); };
  Update_Cursor();
}

TMyDBCheckBox::~TMyDBCheckBox() {
  // The callbacks capture this, so they are cleared before the members go; a late call from the
  // link would otherwise reach a half-destroyed box.
  Begin_Destroying();
  link_.OnDataChange = nullptr;
  link_.OnEditingChange = nullptr;
  link_.OnUpdateData = nullptr;
  link_.OnActiveChange = nullptr;
  ByPressedEnterEvent = nullptr;
  ByPressedEscapeEvent = nullptr;
}

void TMyDBCheckBox::SetReadOnly(bool value) {
  link_.ReadOnly = value;
  Update_Cursor();
}

void TMyDBCheckBox::Update_Cursor() {
  if (link_.ReadOnly) unsetCursor();
  else setCursor(Qt::PointingHandCursor);
}

Qt::CheckState TMyDBCheckBox::Field_State() const {
  const TField* field = Field();
  // Null is tested before the type, so a null boolean field shows grey rather than unchecked.
  if (field == nullptr || field->IsNull()) return Qt::PartiallyChecked;
  if (field->DataType() == TFieldType::ftBoolean) return field->AsBoolean() ? Qt::Checked : Qt::Unchecked;
  const QString text = field->AsString();
  // ValueChecked is tried first, so a text listed in both values counts as checked.
  if (my_db_check_box::Value_Matches(ValueChecked, text)) return Qt::Checked;
  if (my_db_check_box::Value_Matches(ValueUnchecked, text)) return Qt::Unchecked;
  return Qt::PartiallyChecked;
}

void TMyDBCheckBox::Set_State(Qt::CheckState state) {
  // The grey state needs a box with three states; the operator's toggles skip it unless
  // AllowGrayed (nextCheckState).
  if (state == Qt::PartiallyChecked) setTristate(true);
  // Setting the state from code does not pass through nextCheckState, so showing a record neither
  // starts an edit nor fires OnClick.
  setCheckState(state);
}

void TMyDBCheckBox::Data_Change() {
  if (!Data_Set_Editing()) edit_noticed_ = false;
  Set_State(Field_State());
  // The first data change seen during an edit records the state just shown as the starting point.
  // If the field then showed unchecked, a later change to checked differs from it and sets the
  // mark.
  if (!edit_noticed_ && Data_Set_Editing()) {
    edit_noticed_ = true;
    edit_start_state_ = checkState();
    modified_ = false;
  }
  modified_ = link_.Editing() && checkState() != edit_start_state_;
  Update_Frame();
}

void TMyDBCheckBox::Editing_Change() {
  modified_ = false;
  // Whenever edit state begins or ends, the state on show becomes the new basis for comparison.
  edit_start_state_ = checkState();
  Update_Frame();
}

void TMyDBCheckBox::Update_Data() {
  TField* field = Field();
  if (field != nullptr) {
    bool written = true;
    // Grey is stored as null, which Field_State reads back as grey.
    if (checkState() == Qt::PartiallyChecked) written = field->Clear();
    else if (field->DataType() == TFieldType::ftBoolean) written = field->SetAsBoolean(Checked());
    else written = field->SetText(my_db_check_box::First_Value(Checked() ? ValueChecked : ValueUnchecked));
    if (!written) Field_Refused();
  }
  modified_ = link_.Editing() && checkState() != edit_start_state_;
  Update_Frame();
}

void TMyDBCheckBox::Active_Change() {
  edit_noticed_ = false;
  Update_Cursor();
}

void TMyDBCheckBox::nextCheckState() {
  // Edit() comes before the toggle because Data_Change and Editing_Change take the displayed state
  // as the starting point. When the edit is refused, the box keeps its state and OnClick stays
  // silent.
  if (link_.Edit()) {
    switch (checkState()) {
      case Qt::Unchecked:
        Set_State(AllowGrayed ? Qt::PartiallyChecked : Qt::Checked);
        break;
      case Qt::Checked:
        Set_State(Qt::Unchecked);
        break;
      case Qt::PartiallyChecked:
        Set_State(Qt::Checked);
        break;
    }
    link_.Modify();
    Fire(OnClick, this);
  }
  // The old mark is kept during an edit: from unchecked, one toggle sets it, and a second toggle
  // back to unchecked leaves it set.
  modified_ = link_.Editing() && (modified_ || checkState() != edit_start_state_);
  Update_Frame();
}

void TMyDBCheckBox::ShowFocusShape(bool value) {
  if (modified_ == value) return;
  modified_ = value;
  Update_Frame();
}

void TMyDBCheckBox::Update_Frame() { Set_Frame_Marked(modified_); }

void TMyDBCheckBox::keyPressEvent(QKeyEvent* event) {
  QString text;
  if (Convention_Key(event, &text)) return;
  // With UpDown the box wants the arrow keys for itself, and does nothing else with them.
  if (UpDown() && Is_Arrow_Key(event)) {
    event->accept();
    return;
  }
  if (event->key() == Qt::Key_Escape) {
    // Accepting Escape after the reset keeps it from reaching a parent dialog, which would close
    // on it.
    link_.Reset();
    event->accept();
    return;
  }
  // QCheckBox toggles on the release of Space, so the edit is already requested when the key goes
  // down.
  if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Backspace) link_.Edit();
  QCheckBox::keyPressEvent(event);
}

void TMyDBCheckBox::focusInEvent(QFocusEvent* event) {
  Convention_Focus_In();
  QCheckBox::focusInEvent(event);
  Convention_After_Focus_In();
}

void TMyDBCheckBox::focusOutEvent(QFocusEvent* event) {
  Convention_Focus_Out();
  QCheckBox::focusOutEvent(event);
  // A change that could not be written brings the focus back, so the operator cannot leave it
  // behind unnoticed.
  if (!Write_Pending_Change()) Take_Focus_Back(this);
}


}  // namespace zento
