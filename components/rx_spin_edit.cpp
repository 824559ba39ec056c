/*
 * The field's text is the only store of the number: Value parses it, SetValue formats it, and
 * steps and changes of kind, limits or decimals go through both. The arrow buttons and the Up and
 * Down keys end in UpClick and DownClick, while typed characters pass Type_Key and Is_Valid_Char.
 * Limits are applied when the text is written, not when it is read, so Value can lie outside them
 * while the user types.
 */
#include "components/rx_spin_edit.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QTimer>

#include "components/control_events.h"
#include "components/services/dialogs.h"
#include "platform/format_settings.h"

namespace zento {

namespace rx_spin_edit {

// The two arrow buttons, one above the other; a held button repeats its step.
class TSpinButtons : public QWidget {
 public:
  explicit TSpinButtons(TRxSpinEdit* edit) : QWidget(edit), edit_(edit) {
    setFocusPolicy(Qt::NoFocus);
    // Without a cursor of its own the child would show the line edit's text cursor.
    setCursor(Qt::ArrowCursor);
    repeat_.setInterval(100);
    connect(&repeat_, &QTimer::timeout, this, [this] { Step(); });
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    for (int half = 0; half < 2; ++half) {
      QStyleOptionButton button;
      button.initFrom(this);
      button.rect = Half(half);
      if (pressed_ == half + 1) button.state |= QStyle::State_Sunken;
      else button.state |= QStyle::State_Raised;
      style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &button, &painter, this);
      QStyleOption arrow;
      arrow.initFrom(this);
      arrow.rect = Half(half).adjusted(2, 1, -2, -1);
      style()->drawPrimitive(half == 0 ? QStyle::PE_IndicatorArrowUp : QStyle::PE_IndicatorArrowDown, &arrow,
                             &painter, this);
    }
  }
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton || !edit_->isEnabled()) return;
    if (edit_->focusPolicy() != Qt::NoFocus) edit_->setFocus(Qt::MouseFocusReason);
    pressed_ = event->position().y() < height() / 2.0 ? 1 : 2;
    update();
    Step();
    // The first step is immediate; repeats start after 400 ms and then come every 100 ms. The test
    // skips them when no button is held by then.
    QTimer::singleShot(400, &repeat_, [this] {
      if (pressed_ != 0) repeat_.start();
    });
  }
  void mouseReleaseEvent(QMouseEvent*) override {
    pressed_ = 0;
    repeat_.stop();
    update();
  }

 private:
  QRect Half(int half) const {
    const int top_height = height() / 2;
    return half == 0 ? QRect(0, 0, width(), top_height) : QRect(0, top_height, width(), height() - top_height);
  }
  void Step() {
    if (pressed_ == 1) edit_->UpClick();
    else if (pressed_ == 2) edit_->DownClick();
  }

  TRxSpinEdit* edit_;
  QTimer repeat_;
  int pressed_ = 0;  // 1 the upper button, 2 the lower one
};

}  // namespace rx_spin_edit

TRxSpinEdit::TRxSpinEdit(QWidget* parent) : QLineEdit(parent), buttons_(new rx_spin_edit::TSpinButtons(this)) {
  resize(121, 21);
  connect(this, &QLineEdit::textChanged, this, [this] { Fire(OnChange, this); });
  setText(Spin_Value_Text(0, settings_, Format_Settings()->DecimalSeparator));
  // Qt holds back the resize event of a hidden widget until it is shown, so the first layout is
  // done here.
  Place_Buttons();
}

double TRxSpinEdit::Value() const {
  return Spin_Text_Value(text(), settings_, Format_Settings()->DecimalSeparator);
}

void TRxSpinEdit::SetValue(double value) {
  setText(Spin_Value_Text(value, settings_, Format_Settings()->DecimalSeparator));
}

void TRxSpinEdit::SetValueType(TValueType type) {
  // The text must be read in the old kind first: 255 becomes FF, whereas reading "255" as
  // hexadecimal would give 597.
  const double value = Value();
  settings_.ValueType = type;
  SetValue(value);
}

void TRxSpinEdit::SetMinValue(double value) {
  settings_.MinValue = value;
  // Rewriting the text applies the new limit at once. From limits of 0 and 0, a minimum of -10
  // already gives the range -10 to 0 and turns 50 into 0, so the order of the two limit setters
  // matters.
  SetValue(Value());
}

void TRxSpinEdit::SetMaxValue(double value) {
  settings_.MaxValue = value;
  SetValue(Value());
}

void TRxSpinEdit::SetDecimal(int value) {
  const double kept = Value();
  settings_.Decimal = std::max(0, value);
  SetValue(kept);
}

void TRxSpinEdit::UpClick() {
  // Read-only stops the user's editing but not setText, so the step has to check it itself.
  if (isReadOnly()) {
    Dialogs().Beep();
    return;
  }
  // SetValue stops at the limit: 95 plus 10 with a maximum of 100 gives 100, and OnTopClick still
  // fires.
  SetValue(Value() + Increment);
  Fire(OnTopClick, this);
}

void TRxSpinEdit::DownClick() {
  if (isReadOnly()) {
    Dialogs().Beep();
    return;
  }
  SetValue(Value() - Increment);
  Fire(OnBottomClick, this);
}

bool TRxSpinEdit::Is_Valid_Char(QChar typed) const {
  return Spin_Char_Valid(typed, text(), settings_, Format_Settings()->DecimalSeparator);
}

bool TRxSpinEdit::May_Paste() const { return Allow_Paste && settings_.EditorEnabled && !isReadOnly(); }

void TRxSpinEdit::Type_Key(QKeyEvent* event, const QString& text) {
  // Only single characters are judged; keys without text, such as Home, go on to the line edit.
  if (text.size() == 1 && !Is_Valid_Char(text[0])) {
    Dialogs().Beep();
    event->accept();
    return;
  }
  Pass_Key_As(event, text, [this](QKeyEvent* key) { QLineEdit::keyPressEvent(key); });
}

void TRxSpinEdit::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
    if (event->key() == Qt::Key_Up) UpClick();
    else DownClick();
    event->accept();
    return;
  }
  // Spin_Char_Valid lets most control characters through even with the editor off, so paste and
  // cut need their own tests before Type_Key.
  if (event->matches(QKeySequence::Paste)) {
    if (May_Paste()) paste();
    event->accept();
    return;
  }
  if (event->matches(QKeySequence::Cut) && (!settings_.EditorEnabled || isReadOnly())) {
    event->accept();
    return;
  }
  Type_Key(event, event->text());
}

void TRxSpinEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  // A typed value outside the limits is brought inside them.
  const double value = Value();
  // A number within the limits keeps the form it was typed in.
  if (Spin_Check_Value(value, settings_) != value) SetValue(value);
}

void TRxSpinEdit::resizeEvent(QResizeEvent* event) {
  QLineEdit::resizeEvent(event);
  Place_Buttons();
}

void TRxSpinEdit::Place_Buttons() {
  const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
  // Height 21 with a frame of 2 gives 17 * 3 / 4 = 12 pixels.
  const int width = std::max(11, (height() - 2 * frame) * 3 / 4);
  buttons_->setGeometry(this->width() - width - frame, frame, width, height() - 2 * frame);
  setTextMargins(0, 0, width, 0);
}

void TRxSpinEdit::contextMenuEvent(QContextMenuEvent* event) {
  QMenu* menu = createStandardContextMenu();
  // The call to popup returns at once, so the menu has to delete itself when it closes.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  for (QAction* action : menu->actions()) {
    const QString name = action->objectName();
    // The menu's actions bypass keyPressEvent, so the same rules are applied here. Actions are
    // only switched off, which leaves alone those Qt has already disabled.
    if (name == QLatin1String("edit-paste") && !May_Paste()) action->setEnabled(false);
    if (name == QLatin1String("edit-cut") && (!settings_.EditorEnabled || isReadOnly())) action->setEnabled(false);
  }
  menu->popup(event->globalPos());
}

}  // namespace zento
