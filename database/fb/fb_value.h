#pragma once
// One value that goes to or comes from the database: a statement parameter or a field of
// a fetched row. Text is QString here; the layer converts it to Windows-1253 on the way
// in and back on the way out. Dates and times are our TDateTime.

#include "platform/date_time.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <vector>

namespace zento {

class FbValue {
 public:
  enum class Kind {
    Null,
    Int16,
    Int32,
    Int64,
    Numeric,   // a 64-bit integer with a decimal scale: NUMERIC(18,2) gives 12345 and -2
    Double,
    Text,
    BlobText,  // text stored in a text blob
    Bytes,     // octets or a binary blob
    Date,
    Time,
    Timestamp,
    Boolean,
  };

  FbValue() = default;
  // The easy forms for parameters: {42, name, 3.5, nullptr}.
  FbValue(std::nullptr_t) {}
  FbValue(int value) : kind_(Kind::Int32), integer_(value) {}
  FbValue(long value) : kind_(Kind::Int64), integer_(value) {}
  FbValue(long long value) : kind_(Kind::Int64), integer_(static_cast<int64_t>(value)) {}
  FbValue(double value) : kind_(Kind::Double), real_(value) {}
  FbValue(const QString& value) : kind_(Kind::Text), text_(value) {}
  FbValue(const char* utf8) : kind_(Kind::Text), text_(QString::fromUtf8(utf8)) {}

  static FbValue null() { return FbValue(); }
  static FbValue int16(int16_t value);
  static FbValue int32(int32_t value);
  static FbValue int64(int64_t value);
  static FbValue numeric(int64_t scaled, int scale);
  static FbValue real(double value);
  static FbValue text(const QString& value);
  static FbValue blobText(const QString& value);
  static FbValue bytes(const QByteArray& value);
  static FbValue date(TDateTime value);
  static FbValue time(TDateTime value);
  static FbValue timestamp(TDateTime value);
  static FbValue boolean(bool value);

  Kind kind() const { return kind_; }
  bool isNull() const { return kind_ == Kind::Null; }
  // The decimal scale of a Numeric value (0 for the others) and its scaled integer.
  int scale() const { return scale_; }
  int64_t scaledInteger() const;

  // Conversions answer a neutral value (0, empty) for null and for values that have no
  // such form; `ok`, when given, tells which.
  int64_t toInt64(bool* ok = nullptr) const;
  int toInt(bool* ok = nullptr) const;
  double toDouble(bool* ok = nullptr) const;
  QString toString() const;
  QByteArray toBytes() const;
  TDateTime toDateTime(bool* ok = nullptr) const;
  bool toBool() const;
  // Null gives a null QVariant; numbers, text, bytes and booleans their own type;
  // dates and times their TDateTime as a double.
  QVariant toVariant() const;

  bool operator==(const FbValue& other) const = default;

 private:
  explicit FbValue(Kind kind) : kind_(kind) {}
  // The factories of the kinds that share a member.
  static FbValue withInteger(Kind kind, int64_t value);
  static FbValue withReal(Kind kind, double value);
  static FbValue withText(Kind kind, const QString& value);

  // Only the member of the kind is used: integers (and booleans) in integer_, doubles
  // and date-times in real_, text in text_, octets in bytes_.
  Kind kind_ = Kind::Null;
  int64_t integer_ = 0;
  double real_ = 0;
  QString text_;
  QByteArray bytes_;
  int scale_ = 0;
};

using FbParams = std::vector<FbValue>;

}  // namespace zento
