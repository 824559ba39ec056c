/*
 * Edits the number, letter and description of one device in a modal dialog. Load fills the fields,
 * Values reads them, and the OK button closes the dialog only once Check_Quarlen_Save agrees. The
 * device is written by Edit_Quarlen_Device after the dialog has closed, so cancelling leaves it as
 * it was. One form is kept and reloaded for each edit.
 */
#include "devicewindows/form_a_quarlen.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSpinBox>

#include "components/msg_box.h"
#include "components/rx_speed_button.h"
#include "components/window_helpers.h"
#include "components/window_helpers_logic.h"
#include "core/language.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_list.h"
#include "devicewindows/device_editor_widgets.h"

namespace zento {

namespace {
// Becomes null when the parent window takes the form down with it, which makes the next edit
// create a new one.
QPointer<TForm_a_quarlen> quarlen_form;
}

TForm_a_quarlen::TForm_a_quarlen(QWidget* parent) : TDialogBase(parent) {
  setObjectName(QStringLiteral("Form_a_quarlen"));
  setModal(true);
  auto* grid = new QGridLayout(this);
  Number_Label = new QLabel(this);
  RoomEdit = New_Number_Edit(this);
  Room_Letter = New_Letter_Edit(this);
  Description_Label = new QLabel(this);
  CustomerEdit = New_Description_Edit(this, QStringLiteral("CustomerEdit"));
  Hint_Label = new QLabel(this);
  IP_Label = new QLabel(this);
  IP_Label->setObjectName(QStringLiteral("IP_Label"));
  grid->addWidget(Number_Label, 0, 0);
  grid->addWidget(RoomEdit, 0, 1);
  grid->addWidget(Room_Letter, 0, 2);
  grid->addWidget(Hint_Label, 1, 1, 1, 3);
  grid->addWidget(Description_Label, 2, 0);
  grid->addWidget(CustomerEdit, 2, 1, 1, 3);
  grid->addWidget(IP_Label, 3, 0, 1, 4);
  auto* buttons = new QHBoxLayout;
  OkBtn = new TRxSpeedButton(this);
  OkBtn->setObjectName(QStringLiteral("OkBtn"));
  OkBtn->setFixedSize(105, 28);
  OkBtn->OnClick = [this](QObject*) { OkBtnClick(); };
  CloseBtn = new TRxSpeedButton(this);
  CloseBtn->setObjectName(QStringLiteral("CloseBtn"));
  CloseBtn->setFixedSize(110, 28);
  CloseBtn->OnClick = [this](QObject*) { CloseBtnClick(); };
  buttons->addStretch();
  buttons->addWidget(OkBtn);
  buttons->addWidget(CloseBtn);
  grid->addLayout(buttons, 4, 0, 1, 4);
}

// Keeps a pointer to the device and not a copy, so the record must stay alive while the dialog is
// open. Number, letter and description come from Quarlen_Values_Of, as does the read-only
// information line.
void TForm_a_quarlen::Load(const TRoom& device, int language) {
  device_ = &device;
  language_ = language;
  const TQuarlen_Texts texts = Quarlen_Texts(language);
  setWindowTitle(texts.Caption);
  Number_Label->setText(Html_Lines(texts.Number_Label));
  Description_Label->setText(Html_Lines(texts.Description_Label));
  Hint_Label->setText(texts.Hint_Label);
  OkBtn->SetCaption(texts.Save);
  CloseBtn->SetCaption(texts.Close);
  const TQuarlen_Values values = Quarlen_Values_Of(device);
  RoomEdit->setValue(values.Number);
  Room_Letter->setText(values.Letter);
  CustomerEdit->setText(values.Description);
  IP_Label->setText(Html_Lines(values.Info));
}

// The information line is not read back, so Info keeps its default here. The description passes
// through Stored_Description first, so the check and the save see the same form of it.
TQuarlen_Values TForm_a_quarlen::Values() const {
  TQuarlen_Values values;
  values.Number = RoomEdit->value();
  values.Letter = Room_Letter->text();
  values.Description = Stored_Description(CustomerEdit->text());
  return values;
}

void TForm_a_quarlen::OkBtnClick() {
  if (!device_) return;
  // Checks the typed values against the device before anything is written. On a refusal the dialog
  // stays open with the input intact.
  const TDevice_Save_Check check = Check_Quarlen_Save(*device_, Values(), language_);
  if (check.Check != TDevice_Check::Ok) {
    Msg_Box(check.Text, check.Caption, check.Flags);
    // Focus moves after the message has been closed, and just when the number field can take it.
    if (check.Focus_Number && isVisible() && RoomEdit->isEnabled()) RoomEdit->setFocus();
    return;
  }
  accept();
}

void TForm_a_quarlen::CloseBtnClick() { reject(); }

// Null until the first edit has created the form, so callers have to test the result.
TForm_a_quarlen* Form_a_quarlen() { return quarlen_form.data(); }

bool Edit_Quarlen_Device(QWidget* owner, const QRect& rect, TRoom* device) {
  if (!device || Devices_List.Count() == 0) return false;
  if (!quarlen_form) quarlen_form = new TForm_a_quarlen(owner ? owner->window() : nullptr);
  TForm_a_quarlen* form = quarlen_form.data();
  const int language = Active_Language();
  // Loading precedes sizing because the texts set the size, and sizing precedes placing because
  // the position may depend on it.
  form->Load(*device, language);
  form->adjustSize();
  Place_Form_At_Rect(owner, rect, form, 0, pmDropDown);
  const bool saved = form->exec() == QDialog::Accepted;
  // The closed dialog still holds what was typed, so Values can be read after exec returns. Forget
  // follows on both outcomes, after this last use of the fields.
  if (saved) Apply_Quarlen_Values(*device, form->Values(), language);
  form->Forget();
  return saved;
}

}  // namespace zento
