#pragma once
// The expressions of the report templates, inside "[...]": literals (numbers, 'texts'),
// variables (NAME), fields ([FIELD] of the band's data set, [Dataset."FIELD"] of a named
// one), arithmetic (+ - * / div mod), comparisons (= <> < > <= >=), and/or/not and
// calls of the report functions (NAME(a, b, c), the arguments handed over as their
// texts and evaluated only when a function asks for them).
//
// Values are QVariants: a null one, numbers (double or qlonglong), booleans, texts,
// QDateTime date values and QByteArray byte arrays. An expression that cannot be read,
// an unknown name or a value that does not convert throws TReport_Expression_Error.

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>
#include <stdexcept>

namespace zento {

class TReport_Expression_Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TReport_Expression {
 public:
  // A variable's value; none: not known.
  std::function<std::optional<QVariant>(const QString& name)> Variable;
  // A field's value (data set empty: the band's); none: no such field.
  std::function<std::optional<QVariant>(const QString& data_set, const QString& field)> Field;
  // A function call with the texts of its arguments; none: no such function.
  std::function<std::optional<QVariant>(const QString& name, const QStringList& arguments)> Call;

  // The value of an expression's text.
  QVariant Evaluate(const QString& text) const;

  // The conversions the functions use; a value that does not convert throws.
  static double To_Number(const QVariant& value);
  static bool To_Bool(const QVariant& value);
  static QString To_Text(const QVariant& value);
  static bool Is_Date(const QVariant& value) { return value.typeId() == QMetaType::QDateTime; }
  static bool Has_Value(const QVariant& value);
};

}  // namespace zento
