/*
 * Keeps the text of a date edit and one dataset field in step. From field to text, the link calls
 * Data_Change, which sets the date under showing_ so that Change does not take it for typing. From
 * text to field, typing marks the link as modified and Update_Data stores the date when the link
 * asks for it, while a paste or a picked date goes through Write_Date at once. The inner edit is
 * read-only unless the link is editing, so an edit has to be started before the text can be
 * changed by hand.
 */
#include "components/db_date_edit.h"

#include <QFocusEvent>
#include <QKeyEvent>

#include "components/edit_button.h"
#include "components/services/dialogs.h"
#include "platform/date_time.h"

namespace zento {

TDBDateEdit::TDBDateEdit(QWidget* parent) : TCustomDateEdit(parent) {
  // The edit opens for typing only while its record is being edited.
  Set_Inner_Read_Only(true);
  Button_Ignores_ReadOnly = true;
  Button()->setCursor(Qt::PointingHandCursor);
  link_.OnDataChange = [this] { Data_Change(); };
  link_.OnEditingChange = [this] { Editing_Change(); };
  link_.OnUpdateData = [this] { Update_Data(); };
  link_.OnFocusControl = [this] {
    if (isEnabled() && isVisible()) setFocus(Qt::OtherFocusReason);
    return hasFocus();
  };
  // A date from the calendar or the dialog is taken only where the record may be edited.
  OnAcceptDate = [this](QObject*, QDate&, bool& action) { action = action && Accepts_Date(); };
  // A virtual call in the base constructor cannot reach this class's RebuildFormat, so the format
  // and the field's date are set up here.
  RebuildFormat();
}

// The handlers capture this, and the link outlives this body; clearing them keeps a late
// notification from calling into a half-destroyed control.
TDBDateEdit::~TDBDateEdit() {
  link_.OnDataChange = nullptr;
  link_.OnEditingChange = nullptr;
  link_.OnUpdateData = nullptr;
  link_.OnFocusControl = nullptr;
  OnAcceptDate = nullptr;
}

void TDBDateEdit::SetReadOnly(bool read_only) {
  // Both flags are needed: the link's decides whether an edit may start, the base's governs the
  // edit itself.
  link_.ReadOnly = read_only;
  TCustomDateEdit::SetReadOnly(read_only);
}

bool TDBDateEdit::Accepts_Date() {
  const TDataSet* data_set = link_.DataSet();
  // Edit comes last in the chain, so no edit is started on a dataset that cannot be modified.
  return data_set != nullptr && data_set->CanModify() && link_.Edit();
}

void TDBDateEdit::RebuildFormat() {
  TCustomDateEdit::RebuildFormat();
  Data_Change();
}

void TDBDateEdit::Data_Change() {
  const bool was_modified = isModified();
  QDate date;
  if (const TField* field = Field(); field != nullptr && !field->IsNull()) date = To_QDate(field->AsDateTime());
  // The default is only shown here; the field stays null until something writes it.
  if (!date.isValid() && DefaultToday) date = QDate::currentDate();
  // The date already shown keeps the caret and the selection.
  const QDate shown = Parse_Date(text(), Format());
  // A half-typed text and a null field both read as the null date and would compare equal, so the
  // text is checked as well: "12/  /" over a null field is still cleared.
  if (shown != date || (!date.isValid() && !Date_Text_Empty(text(), BlanksChar(), Format().separator))) {
    showing_ = true;
    SetDate(date);
    showing_ = false;
  }
  // Showing a field's date must not mark the edit as modified; the flag survives only if it was
  // set before or the link holds an unsaved change.
  if (isModified() != was_modified) setModified((link_.Modified() && link_.Editing()) || was_modified);
  Set_Frame_Marked(isModified());
}

void TDBDateEdit::Editing_Change() {
  // The default is stored before the flags below are cleared, so a mark it causes does not remain.
  if (link_.Editing() && DefaultToday) {
    if (TField* field = Field(); field != nullptr && field->IsNull()) field->SetAsDateTime(Now());
  }
  Set_Inner_Read_Only(!link_.Editing());
  setModified(false);
  Set_Frame_Marked(false);
}

void TDBDateEdit::Update_Data() {
  TField* field = Field();
  if (field == nullptr) return;
  // Checked before Date() is called, because with DefaultToday that would turn an unreadable text
  // into today and store it.
  if (!Date_Text_Empty(text(), BlanksChar(), Format().separator) && !Parse_Date(text(), Format()).isValid()) {
    Field_Refused(Invalid_Date_Text(text()));
    return;
  }
  const QDate date = Date();
  // Only the day is replaced: a field at 10 March 14:30 with the text set to 12 March is stored as
  // 12 March 14:30. A null field gets midnight.
  const TDateTime time = field->IsNull() ? 0.0 : Time_Of(field->AsDateTime());
  const bool written = date.isValid() ? field->SetAsDateTime(Combine_Date_Time(From_QDate(date), time)) : field->Clear();
  if (!written) Field_Refused();
}

void TDBDateEdit::Write_Date(const QDate& date) {
  TField* field = Field();
  if (field == nullptr) return;
  // The field's text before and after decides whether a change is announced, so writing the same
  // date again stays silent.
  const QString before = field->EditText();
  if (date.isValid()) {
    const TDateTime time = field->IsNull() ? 0.0 : Time_Of(field->AsDateTime());
    field->SetAsDateTime(Combine_Date_Time(From_QDate(date), time));
  } else {
    field->Clear();
  }
  if (field->EditText() != before) Change();
  Set_Frame_Marked(isModified());
}

void TDBDateEdit::Change() {
  // While a picked date is taken, the change is swallowed whole. Under showing_ or Formatting()
  // the base is still told, but the link is not marked as modified.
  if (taking_) return;
  if (!showing_ && !Formatting()) link_.Modify();
  TCustomDateEdit::Change();
}

void TDBDateEdit::SetDateSelect(const QDate& date) {
  // The today key passes keyPressEvent without a guard, so the check sits here; a refusal leaves
  // the text as it was.
  if (!Start_Guarded_Edit()) return;
  TCustomDateEdit::SetDateSelect(date);
}

void TDBDateEdit::Paste_Text() {
  // The edit must start before the base pastes, as that is what opens the inner edit for writing.
  if (!Start_Guarded_Edit()) return;
  TCustomDateEdit::Paste_Text();
  setModified(true);
  Write_Date(Date());
}

void TDBDateEdit::TakeValue(const QVariant& value) {
  // The text shows the picked date; the field takes it with one change below.
  taking_ = true;
  TCustomDateEdit::TakeValue(value);
  taking_ = false;
  Write_Date(Date());
}

void TDBDateEdit::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  // The keypad flag is dropped so that a keypad key counts as unmodified; the step test below
  // reads it from the event again.
  const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
  // Escape first closes an open popup, and only the next one restores the field's value. With
  // ByPressedEscapeEvent set, that second case goes to the base.
  if (key == Qt::Key_Escape && mods == Qt::NoModifier) {
    if (GetPopupVisible()) {
      ClosePopup(false);
      event->accept();
      return;
    }
    if (!ByPressedEscapeEvent) {
      // The field's value shows again.
      link_.Reset();
      SelectAll();
      event->accept();
      return;
    }
  }
  if (event->matches(QKeySequence::Cut)) {
    if (Start_Guarded_Edit()) TCustomDateEdit::keyPressEvent(event);
    // Accepted even when no edit could start, so a refused cut goes no further.
    event->accept();
    return;
  }
  // The result is not needed: after a refusal the key still goes to the base, where the inner edit
  // has stayed read-only.
  if (key == Qt::Key_Delete || (key == Qt::Key_Insert && (mods & Qt::ShiftModifier))) Start_Guarded_Edit();
  const QString typed = event->text();
  if (!GetPopupVisible() && (mods & (Qt::ControlModifier | Qt::AltModifier)) == 0 && typed.size() == 1 &&
      !event->matches(QKeySequence::Paste)) {
    const QChar c = typed.at(0);
    const bool stepping = (event->modifiers() & Qt::KeypadModifier) && (key == Qt::Key_Plus || key == Qt::Key_Minus);
    if (stepping) {
      // The day steps change the date like typing.
      if (!Start_Guarded_Edit()) {
        event->accept();
        return;
      }
    } else if (Is_Today_Key(typed) || c == QLatin1Char('+') || c == QLatin1Char('-')) {
      // The date edit's own keys.
    } else if (c == QLatin1Char('\b') || c.isDigit()) {
      link_.Edit();
    } else if (c.unicode() >= 32 && c != Format().separator && Field() != nullptr) {
      Dialogs().Beep();
      event->accept();
      return;
    }
  }
  TCustomDateEdit::keyPressEvent(event);
}

void TDBDateEdit::focusInEvent(QFocusEvent* event) {
  // The link is reset before the base handles the focus, so the edit starts from the field's
  // current value.
  link_.Reset();
  TCustomDateEdit::focusInEvent(event);
}

void TDBDateEdit::focusOutEvent(QFocusEvent* event) {
  // An invalid text the exit check refuses keeps the edit (the base takes the focus back).
  const bool refused = CheckOnExit && !Date_Text_Empty(text(), BlanksChar(), Format().separator) &&
                       !Parse_Date(text(), Format()).isValid();
  // The refusal was worked out above from the text as the operator left it, since the base handler
  // may rewrite it.
  TCustomDateEdit::focusOutEvent(event);
  if (refused) return;
  if (!Write_Pending_Change()) {
    SelectAll();
    Take_Focus_Back(this);
    return;
  }
  // Reached only when the write was not refused; the edit then shows the field's value again.
  link_.Reset();
}

}  // namespace zento
