/*
 * Keeps a line edit and one database field in step. Callbacks from the data link bring the field's
 * text in and write the typed text back, while key, paste and focus handlers ask the link for edit
 * state before the text may change. The inner edit stays read-only until the link reports editing.
 * The flag showing_ separates text set from the field from text typed by the user, and has_focus_
 * selects between edit text and display text.
 */
#include "components/rx_db_combo_edit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>

#include "components/control_events.h"
#include "components/services/dialogs.h"

namespace zento {

namespace {

// Locales whose typing goes through an input method that needs a writable window.
bool Far_East_Locale() {
  const QLocale::Language language = QLocale::system().language();
  return language == QLocale::Chinese || language == QLocale::Japanese || language == QLocale::Korean;
}

}  // namespace

TRxDBComboEdit::TRxDBComboEdit(QWidget* parent) : TCustomComboEdit(parent) {
  // The edit opens for typing only while its record is being edited.
  Set_Inner_Read_Only(true);
  Button_Ignores_ReadOnly = true;
  AlwaysDropDown = true;
  SetGlyphKind(gkCustom);
  link_.OnDataChange = [this] { Data_Change(); };
  link_.OnEditingChange = [this] { Editing_Change(); };
  link_.OnUpdateData = [this] { Update_Data(); };
  link_.OnFocusControl = [this] {
    if (isEnabled() && isVisible()) setFocus(Qt::OtherFocusReason);
    return hasFocus();
  };
}

TRxDBComboEdit::~TRxDBComboEdit() {
  // The link is inherited and outlives the members declared in this class, so its callbacks are
  // cleared before mask_ and starting_text_ are destroyed.
  link_.OnDataChange = nullptr;
  link_.OnEditingChange = nullptr;
  link_.OnUpdateData = nullptr;
  link_.OnFocusControl = nullptr;
}

void TRxDBComboEdit::SetReadOnly(bool read_only) {
  link_.ReadOnly = read_only;
  TCustomComboEdit::SetReadOnly(read_only);
}

void TRxDBComboEdit::SetMaxLength(int value) {
  max_length_ = qMax(0, value);
  // Zero lifts the limit to 32767, the line edit's own default; a negative value counts as zero.
  setMaxLength(max_length_ > 0 ? max_length_ : 32767);
}

void TRxDBComboEdit::Data_Change() {
  showing_ = true;
  // Setting the text of a line edit clears its modified flag, so the flag is saved here and put
  // back once the new text is in.
  const bool was_modified = isModified();
  if (TField* field = Field()) {
    const Qt::Alignment alignment = field->Alignment() | Qt::AlignVCenter;
    if (this->alignment() != alignment) {
      clear();
      setAlignment(alignment);
    }
    mask_.Apply(*this, field->EditMask);
    const TFieldType type = field->DataType();
    // An explicit maximum wins; only with max_length_ at 0 does a text field's size become the
    // limit. It is set before the text is shown.
    if ((type == TFieldType::ftString || type == TFieldType::ftFixedChar) && max_length_ == 0 && field->Size() > 0 &&
        maxLength() != field->Size())
      setMaxLength(field->Size());
    const QString before = mask_.Text_Of(*this);
    bool modified = false;
    if (has_focus_ && link_.CanModify()) {
      Show_Text(field->EditText());
      const QString now = mask_.Text_Of(*this);
      // The mark is set only if the shown text really changed and also differs from the text at
      // the start of the edit. Going from "A" to "B" with a starting text of "A" marks it; going
      // back to "A" does not by itself.
      modified = link_.Editing() && before != now && now != starting_text_;
    } else {
      Show_Text(field->DisplayText());
      const QString now = mask_.Text_Of(*this);
      if (Data_Set_Editing() || link_.Editing()) modified = before != now && now != starting_text_;
    }
    setModified(was_modified || modified);
  } else {
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    mask_.Apply(*this, QString());
    clear();
    setModified(was_modified);
  }
  showing_ = false;
  Set_Frame_Marked(isModified());
}

void TRxDBComboEdit::Show_Text(const QString& text) {
  // The same text again keeps the caret and the selection (the record going into edit
  // state while the operator types).
  if (mask_.Text_Of(*this) != text) setText(text);
}

void TRxDBComboEdit::Editing_Change() {
  const TField* field = Field();
  if (field == nullptr) return;
  // Lifting read-only here is what lets a key through after link_.Edit() has succeeded. The
  // modified mark and the starting text begin afresh with each change of the editing state.
  Set_Inner_Read_Only(!link_.Editing());
  setModified(false);
  starting_text_ = has_focus_ && link_.CanModify() ? field->EditText() : field->DisplayText();
  Set_Frame_Marked(false);
}

void TRxDBComboEdit::Update_Data() {
  TField* field = Field();
  if (field == nullptr) return;
  const QString before = field->EditText();
  if (!field->SetText(mask_.Text_Of(*this))) Field_Refused();
  // The write itself can change the field without the edit being marked, so the field's text
  // before and after is compared.
  if (!isModified() && link_.Editing() && field->EditText() != before) setModified(true);
  Set_Frame_Marked(isModified());
}

void TRxDBComboEdit::Change() {
  // Text that comes from the field must not count as typing, or merely showing a record would mark
  // it as changed.
  if (!showing_) link_.Modify();
  TCustomComboEdit::Change();
}

void TRxDBComboEdit::Paste_Text() {
  if (!Start_Guarded_Edit()) return;
  TCustomComboEdit::Paste_Text();
}

void TRxDBComboEdit::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Cut)) {
    // The key is accepted even when the edit is refused, so a cut never travels on to the parent
    // widget.
    if (Start_Guarded_Edit()) TCustomComboEdit::keyPressEvent(event);
    event->accept();
    return;
  }
  const int key = event->key();
  // An open popup keeps Escape for itself, as the base class handles it then.
  if (key == Qt::Key_Escape && !GetPopupVisible() && !ByPressedEscapeEvent) {
    // The field's value shows again.
    link_.Reset();
    SelectAll();
    event->accept();
    return;
  }
  // Edit state is requested before the base class sees the key, since the inner edit is still
  // read-only until then.
  if (key == Qt::Key_Delete || (key == Qt::Key_Insert && (event->modifiers() & Qt::ShiftModifier))) link_.Edit();
  const bool command = (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) != 0;
  const QString typed = event->text();
  if (!command && typed.size() == 1 && !event->matches(QKeySequence::Paste)) {
    const QChar c = typed.at(0);
    if (c == QLatin1Char('\b')) {
      link_.Edit();
    } else if (c.unicode() >= 32) {
      const TField* field = Field();
      // The character is checked before the edit starts, so a refused key leaves the record in its
      // present state.
      if (field != nullptr && !field->IsValidChar(c)) {
        Dialogs().Beep();
        event->accept();
        return;
      }
      link_.Edit();
      Pass_Key_As(event, In_Char_Case(typed, char_case_), [this](QKeyEvent* k) { TCustomComboEdit::keyPressEvent(k); });
      return;
    }
  }
  TCustomComboEdit::keyPressEvent(event);
}

void TRxDBComboEdit::mousePressEvent(QMouseEvent* event) {
  // A click anywhere in an edit that takes no typing acts as its button.
  if (event->button() == Qt::LeftButton && !DirectInput() && OnButtonClick && !ReadOnly() && AlwaysDropDown)
    Fire(OnButtonClick, this);
  TCustomComboEdit::mousePressEvent(event);
}

void TRxDBComboEdit::focusInEvent(QFocusEvent* event) {
  has_focus_ = true;
  // The focus flag is set first, so that a data change raised by the reset already shows the edit
  // text.
  link_.Reset();
  if (Far_East_Locale() && link_.CanModify()) Set_Inner_Read_Only(false);
  TCustomComboEdit::focusInEvent(event);
}

void TRxDBComboEdit::focusOutEvent(QFocusEvent* event) {
  TCustomComboEdit::focusOutEvent(event);
  // When the pending text can't be written, focus returns and has_focus_ stays true, so the edit
  // text remains in use. Only after a successful write does the reset bring back the display text.
  if (!Write_Pending_Change()) {
    SelectAll();
    Take_Focus_Back(this);
    return;
  }
  has_focus_ = false;
  link_.Reset();
}

}  // namespace zento
