/*
 * Supplies the entry fields the device editors share and the conversions for their texts and
 * times. Each line edit pairs a length limit with a validator that is its child, so the two are
 * deleted together. Stored times pass through Time_Of_Day and Day_Fraction_Of, which work in whole
 * minutes.
 */
#include "devicewindows/device_editor_widgets.h"

#include <QLineEdit>
#include <QSpinBox>
#include <QValidator>

#include <cstdint>

#include "devicewindows/device_editor_rules.h"

namespace zento {

namespace {

// Refuses the characters the description may not hold as they are typed.
class TDescription_Validator final : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int&) const override {
    for (const QChar c : input)
      if (Description_Char_Refused(c)) return Invalid;
    return Acceptable;
  }
};

// One letter "A".."F"; a lower-case one is taken upper-case.
class TLetter_Validator final : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int&) const override {
    // The text is changed in place, so a typed "c" appears as "C"; this has to happen before the
    // letter is checked.
    input = input.toUpper();
    // Accepting an empty field lets the operator delete the letter.
    if (input.isEmpty()) return Acceptable;
    return input.size() == 1 && Letter_Of_Text(input) != 0 ? Acceptable : Invalid;
  }
};

}  // namespace

QSpinBox* New_Number_Edit(QWidget* parent) {
  auto* edit = new QSpinBox(parent);
  edit->setObjectName(QStringLiteral("RoomEdit"));
  edit->setRange(1, 9999);
  edit->setFixedWidth(80);
  return edit;
}

QLineEdit* New_Letter_Edit(QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QStringLiteral("Room_Letter"));
  edit->setMaxLength(1);
  edit->setFixedWidth(28);
  edit->setValidator(new TLetter_Validator(edit));
  return edit;
}

QLineEdit* New_Description_Edit(QWidget* parent, const QString& name) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  edit->setMaxLength(30);
  edit->setValidator(new TDescription_Validator(edit));
  return edit;
}

QString Html_Lines(const QString& text) {
  QString html = text.toHtmlEscaped();
  // The pair goes first, since replacing a lone "\r" earlier would leave a stray "\n". Escaping
  // precedes both, or the inserted breaks would show as text.
  html.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
  html.replace(QLatin1Char('\r'), QStringLiteral("<br>"));
  return html;
}

QString Editor_Text(const char* english, const char* greek, int language) {
  return QString::fromUtf8(language == 1 ? greek : english);
}

QTime Time_Of_Day(double when) {
  const double fraction = when - static_cast<double>(static_cast<int64_t>(when));
  // Rounds to the nearest minute: 0.75 gives 1080.5, cut to 1080, which is 18:00. The modulo turns
  // 1440, reached from 23:59:30 on, into 00:00.
  const int minutes = static_cast<int>(fraction * 24 * 60 + 0.5) % (24 * 60);
  return QTime(minutes / 60, minutes % 60);
}

double Day_Fraction_Of(const QTime& time) { return (time.hour() * 60 + time.minute()) / (24.0 * 60.0); }

}  // namespace zento
