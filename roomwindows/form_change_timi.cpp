/*
 * Builds and runs a small modal dialog that takes a new number and an optional letter.
 * Change_Room_Number is the way in: it constructs the form from the request, places it, runs it
 * and reads Number() and Letter() after an accept. The request is copied into the form, because
 * the range is needed again when the number is read and First_Typed again when the window is
 * shown. An accept with the old values counts as no change.
 */
#include "roomwindows/form_change_timi.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <QTimer>

#include <algorithm>

#include "components/loading_state.h"
#include "components/my_cur_edit.h"
#include "components/my_label.h"
#include "components/rx_speed_button.h"
#include "core/language.h"
#include "roomwindows/form_change_timi_logic.h"

namespace zento {

TForm_Change_Timi::TForm_Change_Timi(const TChange_Timi_Request& request, QWidget* parent)
    : TRoom_Dialog(parent), request_(request) {
  setObjectName(QStringLiteral("Form_Change_Timi"));
  const TChange_Timi_Captions captions = Change_Timi_Captions(Active_Language());

  Old_Label = new TMyLabel(this);
  Old_Label->setObjectName(QStringLiteral("Old_Label"));
  Old_Label->SetCaption(captions.Old);
  Old_Label->setGeometry(8, 10, 60, 22);
  Old_Value = new TMyLabel(this);
  Old_Value->setObjectName(QStringLiteral("Old_Value"));
  Old_Value->SetCaption(Change_Timi_Old_Text(request_.Old_Number, request_.Min_Digits, request_.Old_Letter));
  Old_Value->setGeometry(72, 10, 120, 22);
  New_Label = new TMyLabel(this);
  New_Label->setObjectName(QStringLiteral("New_Label"));
  New_Label->SetCaption(captions.New);
  New_Label->setGeometry(8, 40, 60, 24);

  MyCurEdit1 = new TMyCurEdit(this);
  MyCurEdit1->setObjectName(QStringLiteral("MyCurEdit1"));
  MyCurEdit1->SetDecimalPlaces(0);
  MyCurEdit1->SetDisplayFormat(QStringLiteral("0"));
  MyCurEdit1->SetMinValue(request_.Minimum);
  MyCurEdit1->SetMaxValue(request_.Maximum);
  MyCurEdit1->setMaxLength(request_.Max_Length);
  MyCurEdit1->SetValue(request_.Old_Number);
  MyCurEdit1->setGeometry(72, 40, 80, 24);
  CharEdit = new QLineEdit(this);
  CharEdit->setObjectName(QStringLiteral("CharEdit"));
  CharEdit->setMaxLength(1);
  // The question mark lets the field be empty, which is how a number without a letter is entered.
  // Lower case passes too and is raised by the handler below.
  CharEdit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Fa-f]?")), CharEdit));
  // textEdited fires for the user's edits and not for setText, so the correction below does not
  // call this handler again.
  QObject::connect(CharEdit, &QLineEdit::textEdited, CharEdit, [this](const QString& text) {
    if (text != text.toUpper()) CharEdit->setText(text.toUpper());
  });
  // An old letter outside 'A'..'F', such as 0 for none, leaves the field empty.
  if (request_.Old_Letter >= 'A' && request_.Old_Letter <= 'F') CharEdit->setText(QString(QChar(request_.Old_Letter)));
  CharEdit->setGeometry(158, 40, 30, 24);

  OkBtn = new TRxSpeedButton(this);
  OkBtn->setObjectName(QStringLiteral("OkBtn"));
  OkBtn->SetCaption(captions.Ok);
  OkBtn->setGeometry(8, 76, 100, 28);
  OkBtn->OnClick = [this](QObject*) { accept(); };
  CancelBtn = new TRxSpeedButton(this);
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  CancelBtn->SetCaption(captions.Cancel);
  CancelBtn->setGeometry(114, 76, 100, 28);
  CancelBtn->OnClick = [this](QObject*) { reject(); };
  setFixedSize(222, 112);

  // Must follow SetValue above, since the typed text replaces the old number that was put there.
  // Without a typed character the old number stays as the starting value.
  if (!request_.First_Typed.isEmpty()) {
    MyCurEdit1->SetText(request_.First_Typed);
    MyCurEdit1->deselect();
  }
  Run_Loaded_Steps(this);
}

TForm_Change_Timi::~TForm_Change_Timi() = default;

void TForm_Change_Timi::showEvent(QShowEvent* event) {
  TRoom_Dialog::showEvent(event);
  MyCurEdit1->setFocus();
  // Once the window has the keyboard (its activation selects the edit's text): the typed
  // character stays as typed, the caret after it; otherwise the old number is selected,
  // to be typed over.
  QTimer::singleShot(0, this, [this] {
    // The same test as in the constructor: with First_Typed "5" the caret goes to position 1, so a
    // following 2 makes 52 and does not replace the 5.
    if (request_.First_Typed.isEmpty()) MyCurEdit1->selectAll();
    else MyCurEdit1->setCursorPosition(static_cast<int>(MyCurEdit1->text().size()));
  });
}

// Text that is no whole number, an empty field included, gives Minimum; other values are pulled
// into the range. With the range 1..9999, both "" and "0" give 1. Minimum must not exceed Maximum,
// as std::clamp requires.
int32_t TForm_Change_Timi::Number() const {
  bool ok = false;
  const int32_t typed = MyCurEdit1->text().trimmed().toInt(&ok);
  if (!ok) return request_.Minimum;
  return std::clamp(typed, request_.Minimum, request_.Maximum);
}

char TForm_Change_Timi::Letter() const { return Letter_Of_Edit(CharEdit->text()); }

bool TForm_Change_Timi::Form_Key(QKeyEvent* key) {
  // Combinations with Ctrl or Alt are reported as not handled, so Ctrl+Enter does not confirm
  // here.
  if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
  if (key->key() == Qt::Key_Escape) {
    reject();
    return true;
  }
  if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
    accept();
    return true;
  }
  return false;
}

bool Change_Room_Number(QWidget* owner, const QRect& rect, const TChange_Timi_Request& request, int32_t& number,
                        char& letter) {
  TForm_Change_Timi form(request, owner);
  form.Place_At(owner, rect, 0, 0);
  if (form.exec() != QDialog::Accepted) return false;
  const int32_t typed = form.Number();
  const char typed_letter = form.Letter();
  // number and letter are written only past this test, so the caller's variables keep their values
  // after a cancel or an unchanged OK.
  if (!Number_Changed(request.Old_Number, request.Old_Letter, typed, typed_letter)) return false;
  number = typed;
  letter = typed_letter;
  return true;
}

}  // namespace zento
