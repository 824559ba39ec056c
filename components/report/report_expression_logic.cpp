/*
 * Evaluates report expressions directly while reading them, without building a tree. Evaluate
 * starts a TParser on the text, and its levels call one another from the loosest operator to the
 * tightest: Or, And, Not, Compare, Sum, Product, Unary, Primary. They share the position at_,
 * which each level leaves just after what it has read. Fields, variables and functions are
 * resolved through the owner's callbacks, where an empty answer means the name is unknown there.
 * Values travel as QVariant and are converted by To_Number, To_Bool and To_Text when an operator
 * needs it; errors leave as TReport_Expression_Error.
 */
#include "components/report/report_expression_logic.h"

#include <QDateTime>

#include <cmath>

namespace zento {

namespace report_expression_logic {

// A recursive-descent reader over the text; each level answers its value.
class TParser {
 public:
  // The owner is held by reference and must outlive the parser.
  TParser(const TReport_Expression& owner, const QString& text) : owner_(owner), text_(text) {}

  QVariant Whole() {
    QVariant value = Or();
    Skip();
    // Text left over after a complete expression is an error: "1 2" fails at the 2.
    if (at_ < text_.size()) Fail(QStringLiteral("unexpected \"%1\"").arg(text_.mid(at_)));
    return value;
  }

 private:
  [[noreturn]] void Fail(const QString& why) const {
    throw TReport_Expression_Error(QStringLiteral("%1 in [%2]").arg(why, text_).toStdString());
  }
  void Skip() {
    while (at_ < text_.size() && text_[at_].isSpace()) ++at_;
  }
  // Moves past the token and answers true when it comes next, ignoring case. On failure only
  // leading spaces have been passed, so callers can try one token after another.
  bool Take(const QString& token) {
    Skip();
    if (!text_.mid(at_).startsWith(token, Qt::CaseInsensitive)) return false;
    // A word operator must stand alone.
    if (token[0].isLetter()) {
      const int end = at_ + static_cast<int>(token.size());
      // Keeps "or" from matching the start of a name such as "order".
      if (end < text_.size() && (text_[end].isLetterOrNumber() || text_[end] == QLatin1Char('_'))) return false;
    }
    at_ += static_cast<int>(token.size());
    return true;
  }

  QVariant Or() {
    QVariant left = And();
    while (Take(QStringLiteral("or"))) {
      // The right side has to be read even when the left is already true, to move the position
      // past it. There is no short circuit, so an error on the right is raised either way.
      const QVariant right = And();
      left = TReport_Expression::To_Bool(left) || TReport_Expression::To_Bool(right);
    }
    // Without an operator the operand comes back unconverted, so numbers and texts pass through
    // the logical levels with their type.
    return left;
  }
  QVariant And() {
    QVariant left = Not();
    while (Take(QStringLiteral("and"))) {
      const QVariant right = Not();
      left = TReport_Expression::To_Bool(left) && TReport_Expression::To_Bool(right);
    }
    return left;
  }
  QVariant Not() {
    // Calls itself, so "not not X" works. As Compare lies below, "not A = B" means not (A = B).
    if (Take(QStringLiteral("not"))) return !TReport_Expression::To_Bool(Not());
    return Compare();
  }
  QVariant Compare() {
    const QVariant left = Sum();
    // The two-character operators come first, otherwise "<" would match the start of "<=" and
    // leave the "=" behind. Only one comparison is read per level, so "1 < 2 < 3" ends in an error
    // unless brackets group it.
    for (const char* op : {"<>", "<=", ">=", "=", "<", ">"}) {
      if (!Take(QString::fromLatin1(op))) continue;
      const QVariant right = Sum();
      const int order = Order(left, right);
      const QByteArray o(op);
      if (o == "=") return order == 0;
      if (o == "<>") return order != 0;
      if (o == "<") return order < 0;
      if (o == ">") return order > 0;
      if (o == "<=") return order <= 0;
      // Only ">=" is left at this point.
      return order >= 0;
    }
    return left;
  }
  // Answers -1, 0 or 1. Values compare as numbers unless a text is involved and one side does not
  // read as a number: '10' against '9' gives 1, while 'abc' against 5 compares as text. A null
  // equals 0 and also equals an empty text.
  static int Order(const QVariant& a, const QVariant& b) {
    const bool texts = a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString;
    if (texts && !(Numeric(a) && Numeric(b))) {
      const int c = QString::compare(TReport_Expression::To_Text(a), TReport_Expression::To_Text(b));
      return c < 0 ? -1 : c > 0 ? 1 : 0;
    }
    const double x = TReport_Expression::To_Number(a);
    const double y = TReport_Expression::To_Number(b);
    return x < y ? -1 : x > y ? 1 : 0;
  }
  static bool Numeric(const QVariant& v) {
    // Other types count as numeric here; one that cannot be converted fails later in To_Number.
    if (v.typeId() != QMetaType::QString) return true;
    bool ok = false;
    v.toString().toDouble(&ok);
    return ok;
  }
  QVariant Sum() {
    QVariant left = Product();
    for (;;) {
      if (Take(QStringLiteral("+"))) {
        const QVariant right = Product();
        // Two texts are joined even when they look like numbers: '1' + '2' gives 12. With one
        // text, numeric content is added, so '1' + 2 gives 3, and otherwise both are joined, so
        // 'a' + 2 gives a2.
        if (left.typeId() == QMetaType::QString && right.typeId() == QMetaType::QString)
          left = left.toString() + right.toString();
        else if (left.typeId() == QMetaType::QString || right.typeId() == QMetaType::QString)
          left = Numeric(left) && Numeric(right) ? QVariant(TReport_Expression::To_Number(left) + TReport_Expression::To_Number(right))
                                                 : QVariant(TReport_Expression::To_Text(left) + TReport_Expression::To_Text(right));
        else
          left = TReport_Expression::To_Number(left) + TReport_Expression::To_Number(right);
      } else if (Take(QStringLiteral("-"))) {
        left = TReport_Expression::To_Number(left) - TReport_Expression::To_Number(Product());
      } else {
        // The loop folds each result into left, so operators of equal rank group from the left: 10
        // - 3 - 2 is 5.
        return left;
      }
    }
  }
  QVariant Product() {
    QVariant left = Unary();
    for (;;) {
      if (Take(QStringLiteral("*"))) {
        left = TReport_Expression::To_Number(left) * TReport_Expression::To_Number(Unary());
      } else if (Take(QStringLiteral("/"))) {
        const double d = TReport_Expression::To_Number(Unary());
        if (d == 0) Fail(QStringLiteral("division by zero"));
        left = TReport_Expression::To_Number(left) / d;
      } else if (Take(QStringLiteral("div")) || Take(QStringLiteral("mod"))) {
        // Take has just moved past a three-letter word, so the three characters before the
        // position tell which of the two it was.
        const bool div = text_.mid(at_ - 3, 3).compare(QLatin1String("div"), Qt::CaseInsensitive) == 0;
        // Both operands lose their fraction before dividing, and the quotient is cut toward zero:
        // 7.9 div 2 is 3, -7 div 2 is -3 and -7 mod 2 is -1.
        const qlonglong a = static_cast<qlonglong>(std::trunc(TReport_Expression::To_Number(left)));
        const qlonglong b = static_cast<qlonglong>(std::trunc(TReport_Expression::To_Number(Unary())));
        // Tested after truncation, so a divisor of 0.5 is refused too.
        if (b == 0) Fail(QStringLiteral("division by zero"));
        left = div ? a / b : a % b;
      } else {
        return left;
      }
    }
  }
  QVariant Unary() {
    // The sign binds tighter than multiplication, and the recursion accepts repeated signs. The
    // result is a number even for a numeric text, so +'5' is 5.
    if (Take(QStringLiteral("-"))) return -TReport_Expression::To_Number(Unary());
    if (Take(QStringLiteral("+"))) return TReport_Expression::To_Number(Unary());
    return Primary();
  }
  QVariant Primary() {
    Skip();
    if (at_ >= text_.size()) Fail(QStringLiteral("missing value"));
    const QChar ch = text_[at_];
    if (ch == QLatin1Char('(')) {
      ++at_;
      // Parentheses restart at the loosest level, so a full expression may stand inside them.
      const QVariant value = Or();
      if (!Take(QStringLiteral(")"))) Fail(QStringLiteral("missing )"));
      return value;
    }
    if (ch == QLatin1Char('\'')) return Text_Literal();
    // A point starts a number only when a digit follows, as in .5.
    if (ch.isDigit() || (ch == QLatin1Char('.') && at_ + 1 < text_.size() && text_[at_ + 1].isDigit())) return Number();
    if (ch == QLatin1Char('[')) return Field_Reference();
    if (ch.isLetter() || ch == QLatin1Char('_')) return Name();
    Fail(QStringLiteral("unexpected \"%1\"").arg(ch));
  }
  QVariant Text_Literal() {
    QString value;
    ++at_;
    for (;;) {
      if (at_ >= text_.size()) Fail(QStringLiteral("unclosed text"));
      if (text_[at_] == QLatin1Char('\'')) {
        // A doubled quote stands for one quote within the text: 'it''s' yields it's.
        if (at_ + 1 < text_.size() && text_[at_ + 1] == QLatin1Char('\'')) {
          value += QLatin1Char('\'');
          at_ += 2;
          continue;
        }
        ++at_;
        return value;
      }
      value += text_[at_++];
    }
  }
  QVariant Number() {
    const int start = at_;
    while (at_ < text_.size() && (text_[at_].isDigit() || text_[at_] == QLatin1Char('.'))) ++at_;
    const QString digits = text_.mid(start, at_ - start);
    bool ok = false;
    if (!digits.contains(QLatin1Char('.'))) {
      // Whole numbers stay integers; one too large for 64 bits falls through and becomes a double.
      const qlonglong whole = digits.toLongLong(&ok);
      if (ok) return whole;
    }
    const double value = digits.toDouble(&ok);
    if (!ok) Fail(QStringLiteral("bad number %1").arg(digits));
    return value;
  }
  // [FIELD], [Dataset."FIELD"], or a whole expression in brackets.
  QVariant Field_Reference() {
    int depth = 0;
    const int start = at_;
    for (; at_ < text_.size(); ++at_) {
      // Counting depth finds the bracket that closes the first one: for "[[A] + 1]" the inside is
      // "[A] + 1".
      if (text_[at_] == QLatin1Char('[')) ++depth;
      if (text_[at_] == QLatin1Char(']') && --depth == 0) break;
    }
    if (at_ >= text_.size()) Fail(QStringLiteral("missing ]"));
    const QString inside = text_.mid(start + 1, at_ - start - 1).trimmed();
    ++at_;
    const int quote = inside.indexOf(QLatin1String(".\""));
    if (quote > 0 && inside.endsWith(QLatin1Char('"'))) {
      const QString data_set = inside.left(quote);
      // The 3 removed covers the point and both quotes. For Orders."TOTAL" the quote index is 6
      // and the size 14, so five characters are taken from position 8: TOTAL.
      const QString field = inside.mid(quote + 2, inside.size() - quote - 3);
      if (owner_.Field)
        if (const std::optional<QVariant> value = owner_.Field(data_set, field)) return *value;
      Fail(QStringLiteral("no field %1.\"%2\"").arg(data_set, field));
    }
    // The content is first tried whole as a field without a data set, then as a variable, and only
    // then as an expression. A field whose name contains spaces or operators is therefore found
    // before it could be split up.
    if (owner_.Field)
      if (const std::optional<QVariant> value = owner_.Field(QString(), inside)) return *value;
    if (owner_.Variable)
      if (const std::optional<QVariant> value = owner_.Variable(inside)) return *value;
    // A new parser reads the inside from its own start, so an error message quotes only the
    // bracketed part.
    return TParser(owner_, inside).Whole();
  }
  QVariant Name() {
    const int start = at_;
    while (at_ < text_.size() && (text_[at_].isLetterOrNumber() || text_[at_] == QLatin1Char('_'))) ++at_;
    const QString name = text_.mid(start, at_ - start);
    if (name.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
    if (name.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return false;
    if (name.compare(QLatin1String("null"), Qt::CaseInsensitive) == 0) return QVariant();
    Skip();
    // With parentheses the name can only be a function; variables are not tried.
    if (at_ < text_.size() && text_[at_] == QLatin1Char('(')) {
      const QStringList arguments = Arguments();
      if (owner_.Call)
        if (const std::optional<QVariant> value = owner_.Call(name, arguments)) return *value;
      Fail(QStringLiteral("no function %1").arg(name));
    }
    // A bare name is offered as a function without arguments first, so a function hides a variable
    // of the same name.
    if (owner_.Call)
      if (const std::optional<QVariant> value = owner_.Call(name, {})) return *value;
    if (owner_.Variable)
      if (const std::optional<QVariant> value = owner_.Variable(name)) return *value;
    Fail(QStringLiteral("unknown name %1").arg(name));
  }
  // The texts of the arguments, split at the commas of the call's own level.
  QStringList Arguments() {
    QStringList arguments;
    ++at_;
    int depth = 0;
    bool quoted = false;
    QString current;
    for (; at_ < text_.size(); ++at_) {
      const QChar ch = text_[at_];
      // A doubled quote flips the flag twice and so leaves the state as it was. Commas and
      // brackets inside a text are not counted.
      if (ch == QLatin1Char('\'')) quoted = !quoted;
      if (!quoted) {
        if (ch == QLatin1Char('(') || ch == QLatin1Char('[')) ++depth;
        if (ch == QLatin1Char(']')) --depth;
        if (ch == QLatin1Char(')')) {
          if (depth == 0) {
            ++at_;
            // "()" gives an empty list, while "(a,)" gives "a" and an empty text. Arguments stay
            // unevaluated: "(a, G(b, c))" gives "a" and "G(b, c)".
            if (!current.trimmed().isEmpty() || !arguments.isEmpty()) arguments << current.trimmed();
            return arguments;
          }
          --depth;
        }
        if (ch == QLatin1Char(',') && depth == 0) {
          arguments << current.trimmed();
          current.clear();
          continue;
        }
      }
      current += ch;
    }
    Fail(QStringLiteral("missing )"));
  }

  const TReport_Expression& owner_;
  QString text_;
  int at_ = 0;
};

}  // namespace report_expression_logic

QVariant TReport_Expression::Evaluate(const QString& text) const {
  return report_expression_logic::TParser(*this, text).Whole();
}

bool TReport_Expression::Has_Value(const QVariant& value) {
  // An empty text counts as no value, but 0, false and a single blank do count as values.
  return value.isValid() && !value.isNull() && !(value.typeId() == QMetaType::QString && value.toString().isEmpty());
}

double TReport_Expression::To_Number(const QVariant& value) {
  // Null counts as 0, so sums over missing fields do not fail.
  if (!value.isValid() || value.isNull()) return 0;
  switch (value.typeId()) {
    case QMetaType::Bool:
      return value.toBool() ? 1 : 0;
    case QMetaType::QDateTime: {
      // Days since 30 December 1899, as the report's date values count.
      const QDateTime at = value.toDateTime();
      const QDateTime epoch(QDate(1899, 12, 30), QTime(0, 0));
      // 86400000 is the number of milliseconds in a day, so the time of day becomes the fraction.
      return epoch.msecsTo(at) / 86400000.0;
    }
    case QMetaType::QString: {
      bool ok = false;
      const double number = value.toString().trimmed().toDouble(&ok);
      if (!ok) throw TReport_Expression_Error(QStringLiteral("\"%1\" is no number").arg(value.toString()).toStdString());
      return number;
    }
    default: {
      bool ok = false;
      const double number = value.toDouble(&ok);
      if (!ok) throw TReport_Expression_Error("a value is no number");
      return number;
    }
  }
}

bool TReport_Expression::To_Bool(const QVariant& value) {
  if (!value.isValid() || value.isNull()) return false;
  if (value.typeId() == QMetaType::QString) {
    const QString text = value.toString().trimmed();
    if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
    if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return false;
  }
  // Texts other than true and false must be numeric: '2' is true, '0' is false and 'yes' throws.
  return To_Number(value) != 0;
}

QString TReport_Expression::To_Text(const QVariant& value) {
  if (!value.isValid() || value.isNull()) return QString();
  // Fifteen significant digits hide binary rounding, so 0.1 + 0.2 prints as 0.3.
  if (value.typeId() == QMetaType::Double) return QString::number(value.toDouble(), 'g', 15);
  if (value.typeId() == QMetaType::QDateTime) return value.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
  return value.toString();
}

}  // namespace zento
