/*
 * Binds a combo box to a field in both directions. From the record, link_ calls Data_Change, which
 * shows the field's text through the virtual SetComboValue and Show_Value. From the operator, Qt's
 * signals lead to Operator_Selected or Operator_Changed, which put the record into edit state and
 * set the change mark; Update_Data later writes ComboValue to the field. The flag setting_
 * separates the two: while it is on, signals caused by the combo box's own updates are not taken
 * as operator changes.
 */
#include "components/rx_db_combo_box.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

#include "components/services/dialogs.h"

namespace zento {

namespace rx_db_combo_box {

TConventionVariant Combo_Box_Variant() {
  TConventionVariant variant;
  variant.has_text = false;
  variant.text_rules = false;
  variant.combo_box = true;
  variant.has_frame = true;
  return variant;
}

}  // namespace rx_db_combo_box

TCustomDBComboBox::TCustomDBComboBox(QWidget* parent)
    : QComboBox(parent), TInputConvention(this, rx_db_combo_box::Combo_Box_Variant()) {
  SetDisabledColor(clSilver);
  setInsertPolicy(QComboBox::NoInsert);
  link_.OnDataChange = [this] { Data_Change(); };
  link_.OnUpdateData = [this] { Update_Data(); };
  link_.OnEditingChange = [this] { Editing_Change(); };
  // last_index_ is recorded even while setting_ is on, so the comparison in the text handler below
  // stays right after the combo box shows a value itself.
  connect(this, &QComboBox::currentIndexChanged, this, [this](int index) {
    last_index_ = index;
    if (!setting_) Operator_Selected(index);
  });
  // Typing leaves the index equal to last_index_ and counts as a change here. Going from item 1 to
  // item 3 brings the text while last_index_ is still 1, so it is left to the index handler.
  connect(this, &QComboBox::editTextChanged, this, [this] {
    // A new item's text comes before the news of the new item: that change is the item's.
    if (!setting_ && currentIndex() == last_index_) Operator_Changed();
  });
  SetColor(LeaveColor());
}

TCustomDBComboBox::~TCustomDBComboBox() {
  Begin_Destroying();
  // Signals raised while the base classes are torn down must not count as operator changes, and
  // the callbacks of link_ capture this, so they are cleared first.
  setting_ = true;
  link_.OnDataChange = nullptr;
  link_.OnUpdateData = nullptr;
  link_.OnEditingChange = nullptr;
  ByPressedEnterEvent = nullptr;
  ByPressedEscapeEvent = nullptr;
}

void TCustomDBComboBox::SetStyle(TComboBoxStyle style) {
  style_ = style;
  // Switching editability can change the text and raise signals, hence the guard. A newly made
  // line edit also needs its read-only state set again.
  setting_ = true;
  setEditable(style != csDropDownList);
  if (QLineEdit* edit = lineEdit()) edit->setReadOnly(!link_.Editing());
  setting_ = false;
  Data_Change();
}

QStringList TCustomDBComboBox::Items() const {
  QStringList items;
  for (int i = 0; i < count(); ++i) items << itemText(i);
  return items;
}

void TCustomDBComboBox::SetItems(const QStringList& items) {
  setting_ = true;
  clear();
  addItems(items);
  // Adding items to an empty combo box selects the first one; clearing the selection keeps it from
  // standing for the field's value.
  setCurrentIndex(-1);
  setting_ = false;
  Data_Change();
}

TComboState TCustomDBComboBox::State_Of(bool enable_values, const QStringList& values) const {
  TComboState state;
  state.style = style_;
  state.enable_values = enable_values;
  state.text = currentText();
  state.index = currentIndex();
  state.items = Items();
  state.values = values;
  return state;
}

QString TCustomDBComboBox::ComboValue() const { return Combo_Value(State_Of(false, {})); }

void TCustomDBComboBox::SetComboValue(const QString& value) {
  if (value != ComboValue()) Show_Value(value, State_Of(false, {}));
}

// A csDropDownList selects the matching item or none, a csDropDown only sets the text, and a
// csSimple selects a match or else shows the text. The previous setting_ is put back rather than
// cleared, because Data_Change calls this with the guard already on.
void TCustomDBComboBox::Show_Value(const QString& value, const TComboState& state) {
  const bool was_setting = setting_;
  setting_ = true;
  const int index = state.style != csDropDown ? Combo_Index_Of_Value(value, state, case_sensitive_) : -1;
  if (state.style != csDropDown) setCurrentIndex(index);
  if (index < 0 && state.style != csDropDownList) setEditText(value);
  setting_ = was_setting;
}

void TCustomDBComboBox::Data_Change() {
  // While the list is open on a record in edit state, the field's value must not replace the
  // choice being made.
  if (Convention_Popup_Open() && Data_Set_Editing()) return;
  const bool was_setting = setting_;
  setting_ = true;
  SetComboValue(Field() != nullptr ? Field()->EditText() : QString());
  setting_ = was_setting;
}

void TCustomDBComboBox::Update_Data() {
  TField* field = Field();
  // ComboValue is virtual, so a TRxDBComboBox writes its stored value here, not the text it shows.
  if (field != nullptr && !field->SetText(ComboValue())) Field_Refused();
}

void TCustomDBComboBox::Editing_Change() {
  // The text can be typed into only while the record is in edit state. The change mark is cleared
  // on each such notice, so the frame waits for the next operator change.
  if (QLineEdit* edit = lineEdit()) edit->setReadOnly(!link_.Editing());
  modified_ = false;
  Update_Frame();
}

void TCustomDBComboBox::Operator_Changed() {
  // Edit comes first so that OnChange handlers run after the record was asked into edit state. The
  // mark is set last, because a change of edit state runs Editing_Change, which clears it.
  link_.Edit();
  Fire(OnChange, this);
  link_.Modify();
  modified_ = true;
  Update_Frame();
}

void TCustomDBComboBox::Operator_Selected(int) {
  if (!link_.Edit()) {
    // The record cannot be edited: the choice is not taken, the list opens again.
    Data_Change();
    if (style_ != csSimple) {
      // The list opens from the event loop, once the handling of this selection is over. By then
      // the combo box may be deleted or hidden, so both are checked.
      QPointer<TCustomDBComboBox> self(this);
      QTimer::singleShot(0, this, [self] {
        if (self && self->isVisible()) self->showPopup();
      });
    }
    return;
  }
  Fire(OnClick, this);
  Operator_Changed();
}

void TCustomDBComboBox::ShowFocusShape(bool value) {
  if (modified_ == value) return;
  modified_ = value;
  Update_Frame();
}

void TCustomDBComboBox::Update_Frame() { Set_Frame_Marked(modified_); }

void TCustomDBComboBox::Select_All_Text() {
  if (QLineEdit* edit = lineEdit()) edit->selectAll();
}

bool TCustomDBComboBox::Convention_Popup_Open() const { return view() != nullptr && view()->isVisible(); }

void TCustomDBComboBox::showPopup() {
  // The result is not needed here: the list opens even when the record cannot be edited, and
  // Operator_Selected turns the choice down. OnDropDown fires before the list shows, so a handler
  // can still fill the items.
  link_.Edit();
  Fire(OnDropDown, this);
  QComboBox::showPopup();
}

void TCustomDBComboBox::hidePopup() {
  QComboBox::hidePopup();
  Fire(OnCloseUp, this);
  if (!link_.Editing()) link_.Reset();
}

void TCustomDBComboBox::keyPressEvent(QKeyEvent* event) {
  const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
  if (event->key() == Qt::Key_Escape && modifiers == Qt::NoModifier) {
    QString text;
    Convention_Key_Press(event, &text);  // closes an open list, or runs the handler
    link_.Reset();                       // and the field's value shows again
    Select_All_Text();
    event->accept();
    return;
  }
  // The input convention sees the key before the combo box does; a key it handles goes no further.
  if (Convention_Key_Down(event)) return;
  QString text;
  if (Convention_Key_Press(event, &text)) return;
  const int key = Combo_Arrow_Key(event);
  // Up and Down would select another item, so they are swallowed when the record cannot go into
  // edit state.
  if ((key == Qt::Key_Up || key == Qt::Key_Down) && !link_.Edit()) {
    event->accept();
    return;
  }
  const QString typed = event->text();
  // Printable means one character from code 32 up without Ctrl or Alt: "a" (97) counts, Tab (9)
  // does not.
  const bool printable = typed.size() == 1 && typed[0].unicode() >= 32 &&
                         (modifiers & (Qt::ControlModifier | Qt::AltModifier)) == 0;
  if (printable && Field() != nullptr && !Field()->IsValidChar(typed[0])) {
    Dialogs().Beep();
    event->accept();
    return;
  }
  // The line edit is read-only until the record is in edit state, so Edit has to run before the
  // base class gets the key; otherwise the first keystroke would be lost.
  if (printable || event->key() == Qt::Key_Backspace || event->matches(QKeySequence::Paste) ||
      event->matches(QKeySequence::Cut))
    link_.Edit();
  if (key != event->key()) {
    // The arrow rule replaced the key, so the base class gets a new event with that key. Its
    // accepted flag is copied back, because Qt looks at the original event to decide whether the
    // parent gets it.
    QKeyEvent stepped(event->type(), key, event->modifiers());
    QComboBox::keyPressEvent(&stepped);
    event->setAccepted(stepped.isAccepted());
    return;
  }
  QComboBox::keyPressEvent(event);
}

void TCustomDBComboBox::focusInEvent(QFocusEvent* event) {
  Convention_Focus_In();
  QComboBox::focusInEvent(event);
  Convention_After_Focus_In();
}

void TCustomDBComboBox::focusOutEvent(QFocusEvent* event) {
  Convention_Focus_Out();
  QComboBox::focusOutEvent(event);
  if (Convention_Popup_Open()) return;  // the focus went to the list
  // When the pending change cannot be written, the focus returns with the text selected, ready to
  // be typed over.
  if (!Write_Pending_Change()) {
    Select_All_Text();
    Take_Focus_Back(this);
  }
}

void TCustomDBComboBox::changeEvent(QEvent* event) {
  QComboBox::changeEvent(event);
  Convention_Change(event);
}

// ---- TRxDBComboBox ----

TRxDBComboBox::TRxDBComboBox(QWidget* parent) : TCustomDBComboBox(parent) {}

void TRxDBComboBox::SetValues(const QStringList& values) {
  values_ = values;
  // The values affect what is shown only while they are enabled.
  if (enable_values_) Data_Change();
}

void TRxDBComboBox::SetEnableValues(bool value) {
  if (enable_values_ == value) return;
  enable_values_ = value;
  // The flag is already set at this point, so the Data_Change inside SetStyle shows the field by
  // Values.
  if (value && Style() != csDropDownList) TCustomDBComboBox::SetStyle(csDropDownList);
  Data_Change();
}

void TRxDBComboBox::SetStyle(TComboBoxStyle style) {
  // Free text has no index into Values, so the editable styles turn them off. This comes before
  // the base call, whose Data_Change already reads the flag.
  if (style == csDropDown || style == csSimple) enable_values_ = false;
  TCustomDBComboBox::SetStyle(style);
}

// With items "Yes", "No" and values "Y", "N", a combo box showing "No" (index 1) gives "N".
QString TRxDBComboBox::ComboValue() const { return Combo_Value(State_Of(enable_values_, values_)); }

void TRxDBComboBox::SetComboValue(const QString& value) {
  if (value != ComboValue()) Show_Value(value, State_Of(enable_values_, values_));
}

}  // namespace zento
