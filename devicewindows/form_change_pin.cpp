/*
 * Runs the PIN pad as a modal dialog and passes each key press to the widget-free pad_, which
 * holds the digits and decides what a key does. keyPressEvent maps the Qt key to one character,
 * asks pad_.Key and then redraws, beeps or closes the dialog. Redraw copies the pad's state to the
 * cells and to OK, so it has to follow every change of the digits.
 */
#include "devicewindows/form_change_pin.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "components/rx_speed_button.h"
#include "components/services/dialogs.h"
#include "components/window_helpers.h"
#include "core/language.h"

namespace zento {

TForm_Change_Pin::TForm_Change_Pin(QWidget* parent) : TDialogBase(parent) {
  setObjectName(QStringLiteral("Form_Change_Pin"));
  setModal(true);
  setWindowTitle(QStringLiteral("PIN"));
  const TPIN_Pad_Texts texts = PIN_Pad_Texts(Active_Language());
  auto* column = new QVBoxLayout(this);
  auto* cells = new QHBoxLayout;
  auto* label = new QLabel(texts.label, this);
  label->setObjectName(QStringLiteral("Label_PIN"));
  cells->addWidget(label);
  QFont big = font();
  big.setPointSize(big.pointSize() + 6);
  big.setBold(true);
  for (int i = 0; i < TPIN_Pad::Cells; ++i) {
    auto* cell = new QLabel(this);
    cell->setObjectName(QStringLiteral("PIN_Cell_%1").arg(i + 1));
    cell->setFixedSize(34, 38);
    cell->setAlignment(Qt::AlignCenter);
    cell->setFrameShape(QFrame::Box);
    cell->setFont(big);
    cell->setFocusPolicy(Qt::NoFocus);
    cells->addWidget(cell);
    Cells[std::size_t(i)] = cell;
  }
  column->addLayout(cells);
  auto* buttons = new QHBoxLayout;
  Btn_OK = new TRxSpeedButton(this);
  Btn_OK->setObjectName(QStringLiteral("Btn_OK"));
  Btn_OK->SetCaption(texts.ok);
  Btn_OK->setFixedSize(110, 28);
  Btn_Cancel = new TRxSpeedButton(this);
  Btn_Cancel->setObjectName(QStringLiteral("Btn_Cancel"));
  Btn_Cancel->SetCaption(texts.cancel);
  Btn_Cancel->setFixedSize(110, 28);
  buttons->addWidget(Btn_OK);
  buttons->addWidget(Btn_Cancel);
  column->addLayout(buttons);
  // The click asks the pad again, so accepting does not rest on the button's enabled state alone.
  Btn_OK->OnClick = [this](QObject*) {
    if (pad_.OK_Enabled()) accept();
  };
  Btn_Cancel->OnClick = [this](QObject*) { reject(); };
  // The keys go to the pad, never to a button.
  Btn_OK->setFocusPolicy(Qt::NoFocus);
  Btn_Cancel->setFocusPolicy(Qt::NoFocus);
  setFocusPolicy(Qt::StrongFocus);
  Redraw();
}

TForm_Change_Pin::~TForm_Change_Pin() = default;

void TForm_Change_Pin::Redraw() {
  for (int i = 0; i < TPIN_Pad::Cells; ++i) Cells[std::size_t(i)]->setText(pad_.Cell_Text(i));
  Btn_OK->setEnabled(pad_.OK_Enabled());
}

void TForm_Change_Pin::keyPressEvent(QKeyEvent* event) {
  QChar key;
  switch (event->key()) {
    case Qt::Key_Backspace: key = QLatin1Char('\b'); break;
    case Qt::Key_Return:
    case Qt::Key_Enter: key = QLatin1Char('\r'); break;
    case Qt::Key_Escape: key = QChar(0x1B); break;
    default:
      if (event->text().isEmpty()) {
        // A modifier alone is no key of the pad.
        if (event->key() >= Qt::Key_Shift && event->key() <= Qt::Key_ScrollLock) return;
        // A key without text, such as an arrow, becomes U+FFFF, which the pad answers with a beep.
        key = QChar(0xFFFF);
      } else {
        key = event->text().at(0);
      }
      break;
  }
  // The base class is not called for keys handled here, so Enter with two digits beeps instead of
  // closing the dialog.
  event->accept();
  switch (pad_.Key(key)) {
    case TPIN_Pad::TKey_Result::Taken: Redraw(); break;
    case TPIN_Pad::TKey_Result::Beep: Dialogs().Beep(); break;
    case TPIN_Pad::TKey_Result::Confirm: accept(); break;
    case TPIN_Pad::TKey_Result::Cancel: reject(); break;
  }
}

// pin is written only after an accepted close; after Cancel or Escape the caller's string keeps
// its value.
bool Enter_PIN(QWidget* owner, const QRect& rect, QString& pin) {
  TForm_Change_Pin pad(owner);
  pad.adjustSize();
  Place_Form_At_Rect(owner, rect, &pad, 0, pmDropDown);
  if (pad.exec() != QDialog::Accepted) return false;
  pin = pad.PIN();
  return true;
}

}  // namespace zento
