/*
 * Keeps the list's selection and a dataset field in step through the data link's callbacks.
 * Data_Change carries the field into the selection, and Update_Data carries the selection back
 * into the field. Both can raise modified_, which Update_Frame turns into the frame, and a change
 * of the editing state clears it again.
 */
#include "components/my_db_list_box.h"

#include <QKeyEvent>

#include "components/my_db_edit_logic.h"

namespace zento {

TMyDBListBox::TMyDBListBox(QWidget* parent) : TMyCustomListBox(parent) {
  link_.OnDataChange = [this] { Data_Change(); };
  link_.OnUpdateData = [this] { Update_Data(); };
  link_.OnEditingChange = [this] {
    modified_ = false;
    Update_Frame();
  };
}

TMyDBListBox::~TMyDBListBox() {
  Begin_Destroying();
  // The callbacks capture this, and the inherited link outlives modified_, so they are emptied
  // before that member goes.
  link_.OnDataChange = nullptr;
  link_.OnUpdateData = nullptr;
  link_.OnEditingChange = nullptr;
}

void TMyDBListBox::SetItems(const QStringList& items) {
  TMyCustomListBox::SetItems(items);
  Data_Change();
}

void TMyDBListBox::Data_Change() {
  const int before = ItemIndex();
  TField* field = Field();
  if (field == nullptr) {
    SetItemIndex(-1);
    modified_ = false;
  } else {
    int index = -1;
    if (Is_Numeric_Field(field->DataType())) {
      index = field->AsInteger();
    } else {
      // The whole text must match. Of duplicate items the first is taken, and a text not in the
      // list leaves -1, no selection.
      const QList<QListWidgetItem*> found = findItems(field->EditText(), Qt::MatchFixedString);
      if (!found.isEmpty()) index = row(found.first());
    }
    SetItemIndex(index);
    // Once set, the mark survives later notices that leave the index unchanged.
    modified_ = modified_ || (Data_Set_Editing() && ItemIndex() != before);
  }
  Update_Frame();
}

void TMyDBListBox::Update_Data() {
  TField* field = Field();
  if (field == nullptr) return;
  // Taken before the write, so that choosing the item the field already holds does not count as a
  // change.
  const QString before = field->EditText();
  const int index = ItemIndex();
  bool written = true;
  if (index < 0) {
    written = field->SetText(QString());
    modified_ = false;
  } else {
    written = Is_Numeric_Field(field->DataType()) ? field->SetAsInteger(index) : field->SetText(item(index)->text());
    modified_ = modified_ || (Data_Set_Editing() && field->EditText() != before);
  }
  if (!written) Field_Refused();
  Update_Frame();
}

void TMyDBListBox::Update_Frame() { Set_Frame_Marked(modified_); }

void TMyDBListBox::Click() {
  // The write comes first because it settles modified_; without the mark the click is not passed
  // on.
  Update_Data();
  if (modified_ && link_.Edit()) {
    TMyCustomListBox::Click();
    link_.Modify();
  }
  Update_Frame();
}

bool TMyDBListBox::Own_Key(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_End:
    case Qt::Key_Home:
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
      if (link_.Edit()) return false;
      event->accept();
      return true;
    case Qt::Key_Escape:
      link_.Reset();  // the field's value shows again
      return false;
    default:
      break;
  }
  const QString text = event->text();
  // Typed characters can move the selection too, so they need edit state. Ctrl+A arrives as code
  // 1, below 32, and passes without it.
  if (text.size() == 1 && text[0].unicode() >= 32 && !link_.Edit()) {
    event->accept();
    return true;
  }
  return false;
}

bool TMyDBListBox::May_Press_Select() { return link_.Edit(); }

void TMyDBListBox::focusOutEvent(QFocusEvent* event) {
  const bool written = Write_Pending_Change();
  TMyCustomListBox::focusOutEvent(event);
  // Only after the base has handled the loss of focus, so that its handling does not follow the
  // return.
  if (!written) Take_Focus_Back(this);
}

}  // namespace zento
