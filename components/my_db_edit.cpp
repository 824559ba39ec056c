/*
 * Keeps a one-line edit and a field in step through link_. Data_Change shows the field, in its
 * edit form while focused_ is set and the field can be modified, otherwise in its display form;
 * Update_Data writes the trimmed text back. QLineEdit itself stays read-only until Editing_Change
 * reports an edit, so typing, pasting, cutting and dropping call link_.Edit() before they touch
 * the text. showing_ separates text set by the field from text changed by the operator, and
 * Text_Changed also leaves out mere changes of form.
 */
#include "components/my_db_edit.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

#include "components/control_events.h"
#include "components/my_db_edit_logic.h"
#include "components/services/dialogs.h"
#include "platform/format_settings.h"

namespace zento {

namespace my_db_edit {

TConventionVariant DB_Edit_Variant() {
  TConventionVariant variant;
  variant.text_rules = false;  // the field's own rules, by its type
  variant.read_only_keeps_enter_colors = true;
  variant.has_frame = true;
  return variant;
}

}  // namespace my_db_edit

TMyDBEdit::TMyDBEdit(QWidget* parent) : QLineEdit(parent), TInputConvention(this, my_db_edit::DB_Edit_Variant()) {
  SetDisabledColor(clSilver);
  // The edit opens for typing only while its record is being edited.
  QLineEdit::setReadOnly(true);
  link_.OnDataChange = [this] { Data_Change(); };
  link_.OnEditingChange = [this] { Editing_Change(); };
  link_.OnUpdateData = [this] { Update_Data(); };
  // The result tells the link whether the focus really arrived; a hidden or disabled edit does not
  // ask for it.
  link_.OnFocusControl = [this] {
    if (isEnabled() && isVisible()) setFocus(Qt::OtherFocusReason);
    return hasFocus();
  };
  connect(this, &QLineEdit::textChanged, this, [this] { Text_Changed(); });
  SetColor(LeaveColor());
}

TMyDBEdit::~TMyDBEdit() {
  // The link must not call back into the edit during destruction, as these callbacks capture this.
  Begin_Destroying();
  link_.OnDataChange = nullptr;
  link_.OnEditingChange = nullptr;
  link_.OnUpdateData = nullptr;
  link_.OnFocusControl = nullptr;
  ByPressedEnterEvent = nullptr;
  ByPressedEscapeEvent = nullptr;
}

QString TMyDBEdit::Platform_Text() const { return mask_.Text_Of(*this); }

// Text() may be shorter than what the edit holds, because trimming happens on reading;
// Platform_Text() is the untrimmed form.
QString TMyDBEdit::Text() const { return Trim_Text(Platform_Text(), HowToTrim()); }

void TMyDBEdit::SetMaxLength(int value) {
  // Zero or less means no limit of its own: -5 becomes 0, and QLineEdit gets its usual maximum of
  // 32767. Data_Change may then apply the field's size instead.
  max_length_ = qMax(0, value);
  setMaxLength(max_length_ > 0 ? max_length_ : 32767);
}

void TMyDBEdit::Data_Change() {
  // setText emits textChanged at once, which leads to Data_Edit_Change; with this flag set,
  // displaying a record is not reported to the link as a modification.
  showing_ = true;
  if (TField* field = Field()) {
    if (alignment() != (field->Alignment() | Qt::AlignVCenter)) setAlignment(field->Alignment() | Qt::AlignVCenter);
    // The mask goes in before the text, so that the value is laid out under the mask of the
    // current field.
    mask_.Apply(*this, field->EditMask);
    const TFieldType type = field->DataType();
    // (Qt rewrites the text on every new maximum: only a different one is set.)
    if ((type == TFieldType::ftString || type == TFieldType::ftFixedChar) && max_length_ == 0 && field->Size() > 0 &&
        maxLength() != field->Size())
      setMaxLength(field->Size());
    if (focused_ && link_.CanModify()) {
      Show_Text(field->EditText());
    } else {
      Show_Text(field->DisplayText());
      // setText clears QLineEdit's modified flag, so it is set again while the link still holds an
      // unwritten change.
      if (link_.Editing() && link_.Modified()) setModified(true);
    }
  } else {
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    mask_.Apply(*this, QString());
    Show_Text(QString());
  }
  showing_ = false;
}

void TMyDBEdit::Show_Text(const QString& text) {
  // The same text again keeps the caret and the selection (the record going into edit
  // state while the operator types).
  if (Platform_Text() != text) setText(text);
}

void TMyDBEdit::Editing_Change() {
  // This calls the base class on purpose: it opens or closes typing with the edit state, while the
  // ReadOnly property lives in link_.
  QLineEdit::setReadOnly(!link_.Editing());
  setModified(false);
  Set_Frame_Marked(false);
}

void TMyDBEdit::Update_Data() {
  TField* field = Field();
  if (field != nullptr && !field->SetText(Text())) Field_Refused();
}

void TMyDBEdit::Data_Edit_Change() {
  // OnChange fires for shown values too; only the link is spared.
  if (!showing_) link_.Modify();
  Fire(OnChange, this);
}

void TMyDBEdit::Text_Changed() {
  if (const TField* field = Field()) {
    // A text that only shows the field in another form is no change.
    const QString shown = hasFocus() ? field->EditText() : field->DisplayText();
    // If a field shows "1,234.50" and edits as "1234.5", swapping one for the other on a focus
    // change lands here and keeps the modified flag as it was.
    if (Text() == shown) {
      const bool was_modified = isModified();
      Data_Edit_Change();
      setModified(was_modified);
      return;
    }
  }
  // The mark is worked out before Data_Edit_Change, because an edit state change during that call
  // would clear the modified flag through Editing_Change.
  const bool marked = link_.Editing() && isModified();
  Data_Edit_Change();
  Set_Frame_Marked(marked);
}

void TMyDBEdit::Update_Frame() { Set_Frame_Marked(link_.Editing() && isModified()); }

void TMyDBEdit::Set_Focused(bool focused) {
  if (focused_ == focused) return;
  // focused_ is set before Reset(), since Data_Change reads it to choose between edit and display
  // text.
  focused_ = focused;
  link_.Reset();
}

bool TMyDBEdit::May_Paste() const { return Convention_May_Paste() && Source_Allows_Edit(); }

void TMyDBEdit::PasteFromClipboard() {
  if (!May_Paste()) return;
  // paste() does nothing on a read-only QLineEdit, so the edit has to be opened first; if that is
  // refused, the text stays unchanged.
  link_.Edit();
  paste();
}

void TMyDBEdit::CutToClipboard() {
  link_.Edit();
  // When no edit could be started, the selection still reaches the clipboard but is not removed.
  if (isReadOnly()) copy();
  else cut();
}

bool TMyDBEdit::Typed_Char(QKeyEvent* event, QString* text) {
  // Keys without a single character, such as the arrows, pass unfiltered and start no edit here.
  if (text->size() != 1) return true;
  QChar c = text->at(0);
  if (c == QLatin1Char('\b')) {
    link_.Edit();
    return true;
  }
  if (c.unicode() < 32) return true;
  if (const TField* field = Field()) {
    TDBEditCharRules rules;
    rules.Lang_Type = Lang_Type();
    rules.CharCase = char_case_;
    rules.CharsToAccept = CharsToAccept();
    rules.CharsToReject = CharsToReject();
    TDBEditCharContext context;
    context.text = Text();
    // A typed character replaces the selection, so its position is where the selection starts:
    // with "34" selected in "12345" that is 2, wherever the cursor stands.
    context.caret = hasSelectedText() ? selectionStart() : cursorPosition();
    context.selected = selectedText();
    const auto separators = Format_Settings();
    context.decimal_separator = separators->DecimalSeparator;
    context.thousand_separator = separators->ThousandSeparator;
    const TTypedCharVerdict verdict = Filter_DB_Edit_Char(c, Field_Class_Of(field->DataType()), rules, context);
    // A refused key is accepted and goes no further; only Refuse_With_Beep is audible.
    if (verdict.kind != TTypedCharVerdict::Accept) {
      if (verdict.kind == TTypedCharVerdict::Refuse_With_Beep) Dialogs().Beep();
      event->accept();
      return false;
    }
    // The filter may hand back a different character, for instance in another letter case, and it
    // is this one the field has to accept.
    c = verdict.ch;
    // What the field itself cannot hold.
    if (!field->IsValidChar(c)) {
      Dialogs().Beep();
      event->accept();
      return false;
    }
  }
  // The edit starts only after every check has passed, so a refused key does not put the record
  // into edit state.
  link_.Edit();
  *text = QString(c);
  return true;
}

void TMyDBEdit::keyPressEvent(QKeyEvent* event) {
  // Paste and cut are caught before QLineEdit sees them, as its own handling would skip
  // May_Paste() and link_.Edit().
  if (event->matches(QKeySequence::Paste)) {
    PasteFromClipboard();
    event->accept();
    return;
  }
  if (event->matches(QKeySequence::Cut)) {
    CutToClipboard();
    event->accept();
    return;
  }
  // While a mouse button is held, the convention's key-down step is left out.
  const bool buttons_held = QGuiApplication::mouseButtons() != Qt::NoButton;
  if (!buttons_held && Convention_Key_Down(event)) return;
  const bool modifier = (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) != 0;
  if (event->key() == Qt::Key_Up && UpDown() && !modifier && !buttons_held &&
      (UpDownType() == updown_down || UpDownType() == updown_none)) {
    event->accept();  // Up that may not move stays with the edit, unused
    return;
  }
  if (event->key() == Qt::Key_Delete || (event->key() == Qt::Key_Insert && (event->modifiers() & Qt::ShiftModifier)))
    link_.Edit();
  QString text;
  if (Convention_Key_Press(event, &text)) return;
  if (event->key() == Qt::Key_Escape) {
    // The field's value shows again.
    link_.Reset();
    // With everything selected, the next typed character replaces the restored value.
    selectAll();
    event->accept();
    return;
  }
  if (!Typed_Char(event, &text)) return;
  // The filtered text is handed on in place of the event's own, so a character changed by
  // Typed_Char is the one inserted.
  Pass_Key_As(event, text, [this](QKeyEvent* key) { QLineEdit::keyPressEvent(key); });
}

void TMyDBEdit::focusInEvent(QFocusEvent* event) {
  const TField* field = Field();
  // This must be read before Set_Focused(true) swaps the display text for the edit text; the
  // modified flag saved beside it is put back once the swap is done.
  const bool reformat_only = field != nullptr && Text() == field->DisplayText();
  const bool was_modified = isModified();
  Convention_Focus_In();
  Set_Focused(true);
  QLineEdit::focusInEvent(event);
  if (reformat_only) setModified(was_modified);
  if (auto_select_) {
    // After a mouse click nothing is selected, so the caret stays where the operator clicked.
    if (event->reason() != Qt::MouseFocusReason) selectAll();
  } else {
    deselect();
    setCursorPosition(static_cast<int>(Text().size()));
  }
  Convention_After_Focus_In();
}

void TMyDBEdit::focusOutEvent(QFocusEvent* event) {
  Update_Frame();
  const TField* field = Field();
  const bool reformat_only = field != nullptr && Text() == field->EditText();
  const bool was_modified = isModified();
  Convention_Focus_Out();
  QLineEdit::focusOutEvent(event);
  // The pending change is written while focused_ is still true. Set_Focused(false) resets the link
  // to the field's value, so running it after a refusal would lose the typed text the operator has
  // to correct.
  if (!Write_Pending_Change()) {
    selectAll();
    Take_Focus_Back(this);
    return;
  }
  Set_Focused(false);
  if (reformat_only) setModified(was_modified);
}

void TMyDBEdit::changeEvent(QEvent* event) {
  QLineEdit::changeEvent(event);
  Convention_Change(event);
}

void TMyDBEdit::setVisible(bool visible) {
  // The hidden state is read first because the base call changes it.
  const bool was_hidden = isHidden();
  QLineEdit::setVisible(visible);
  Convention_Visibility_Changed(was_hidden);
  if (visible) Update_Frame();
}

void TMyDBEdit::contextMenuEvent(QContextMenuEvent* event) {
  // The menu's paste and cut follow the same rules as the keys.
  QMenu* menu = createStandardContextMenu();
  // popup() returns at once, so the menu deletes itself when it closes.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  for (QAction* action : menu->actions()) {
    const QString name = action->objectName();
    if (name == QLatin1String("edit-paste")) {
      action->setEnabled(May_Paste() && !QApplication::clipboard()->text().isEmpty());
      // Dropping QLineEdit's own connection leaves PasteFromClipboard as the action's handler;
      // otherwise the text would be pasted twice, once without the checks.
      action->disconnect();
      connect(action, &QAction::triggered, this, [this] { PasteFromClipboard(); });
    } else if (name == QLatin1String("edit-cut")) {
      action->disconnect();
      connect(action, &QAction::triggered, this, [this] { CutToClipboard(); });
    }
  }
  menu->popup(event->globalPos());
}

void TMyDBEdit::mouseReleaseEvent(QMouseEvent* event) {
  // The middle button pastes the selection on X11: a paste like any other.
  if (event->button() == Qt::MiddleButton) {
    if (!May_Paste()) {
      event->accept();
      return;
    }
    // The base handler does the pasting on this release, so the edit must be open before it runs.
    link_.Edit();
  }
  QLineEdit::mouseReleaseEvent(event);
}

void TMyDBEdit::dropEvent(QDropEvent* event) {
  // An ignored drop leaves both the text and the record's state untouched.
  if (!May_Paste()) {
    event->ignore();
    return;
  }
  link_.Edit();
  QLineEdit::dropEvent(event);
}

}  // namespace zento
