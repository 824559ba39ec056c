#include "database/fb/fb_value.h"

#include <cmath>
#include <limits>

namespace zento {

namespace {

int64_t powerOfTen(int exponent) {
  int64_t result = 1;
  for (int i = 0; i < exponent; ++i) result *= 10;
  return result;
}

}  // namespace

FbValue FbValue::withInteger(Kind kind, int64_t value) {
  FbValue result(kind);
  result.integer_ = value;
  return result;
}
FbValue FbValue::withReal(Kind kind, double value) {
  FbValue result(kind);
  result.real_ = value;
  return result;
}
FbValue FbValue::withText(Kind kind, const QString& value) {
  FbValue result(kind);
  result.text_ = value;
  return result;
}

FbValue FbValue::int16(int16_t value) { return withInteger(Kind::Int16, value); }
FbValue FbValue::int32(int32_t value) { return withInteger(Kind::Int32, value); }
FbValue FbValue::int64(int64_t value) { return withInteger(Kind::Int64, value); }
FbValue FbValue::numeric(int64_t scaled, int scale) {
  if (scale == 0) return int64(scaled);
  FbValue result = withInteger(Kind::Numeric, scaled);
  result.scale_ = scale;
  return result;
}
FbValue FbValue::boolean(bool value) { return withInteger(Kind::Boolean, value ? 1 : 0); }
FbValue FbValue::real(double value) { return withReal(Kind::Double, value); }
FbValue FbValue::date(TDateTime value) { return withReal(Kind::Date, value); }
FbValue FbValue::time(TDateTime value) { return withReal(Kind::Time, value); }
FbValue FbValue::timestamp(TDateTime value) { return withReal(Kind::Timestamp, value); }
FbValue FbValue::text(const QString& value) { return withText(Kind::Text, value); }
FbValue FbValue::blobText(const QString& value) { return withText(Kind::BlobText, value); }
FbValue FbValue::bytes(const QByteArray& value) {
  FbValue result(Kind::Bytes);
  result.bytes_ = value;
  return result;
}

int64_t FbValue::scaledInteger() const {
  return kind_ == Kind::Numeric ? integer_ : toInt64();
}

int64_t FbValue::toInt64(bool* ok) const {
  bool good = true;
  int64_t result = 0;
  switch (kind_) {
    case Kind::Int16:
    case Kind::Int32:
    case Kind::Int64:
    case Kind::Boolean:
      result = integer_;
      break;
    case Kind::Numeric: {
      // Rounded half away from zero, as a decimal is rounded to a whole number.
      const int64_t scaled = integer_;
      if (scale_ > 0) {
        good = scale_ <= 18 && std::llabs(scaled) <= std::numeric_limits<int64_t>::max() / powerOfTen(scale_);
        if (good) result = scaled * powerOfTen(scale_);
      } else {
        const int64_t divisor = -scale_ > 18 ? 0 : powerOfTen(-scale_);
        if (divisor == 0) break;
        result = scaled / divisor;
        const int64_t rest = scaled % divisor;
        if (std::llabs(rest) * 2 >= divisor) result += scaled < 0 ? -1 : 1;
      }
      break;
    }
    case Kind::Double: {
      const double value = real_;
      good = std::isfinite(value) && std::fabs(value) < 9.2e18;
      if (good) result = std::llround(value);
      break;
    }
    case Kind::Text:
    case Kind::BlobText:
      result = text_.trimmed().toLongLong(&good);
      break;
    default:
      good = false;
      break;
  }
  if (ok) *ok = good;
  return good ? result : 0;
}

int FbValue::toInt(bool* ok) const {
  bool good = false;
  const int64_t value = toInt64(&good);
  good = good && value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
  if (ok) *ok = good;
  return good ? static_cast<int>(value) : 0;
}

double FbValue::toDouble(bool* ok) const {
  bool good = true;
  double result = 0;
  switch (kind_) {
    case Kind::Int16:
    case Kind::Int32:
    case Kind::Int64:
    case Kind::Boolean:
      result = static_cast<double>(integer_);
      break;
    case Kind::Numeric:
      result = static_cast<double>(integer_) * std::pow(10.0, scale_);
      break;
    case Kind::Double:
    case Kind::Date:
    case Kind::Time:
    case Kind::Timestamp:
      result = real_;
      break;
    case Kind::Text:
    case Kind::BlobText:
      result = text_.trimmed().toDouble(&good);
      break;
    default:
      good = false;
      break;
  }
  if (ok) *ok = good;
  return good ? result : 0;
}

QString FbValue::toString() const {
  switch (kind_) {
    case Kind::Null:
      return QString();
    case Kind::Int16:
    case Kind::Int32:
    case Kind::Int64:
      return QString::number(integer_);
    case Kind::Numeric: {
      // Exact decimal text: 12345 with scale -2 is "123.45".
      const int64_t scaled = integer_;
      if (scale_ > 0) return QString::number(scaled) + QString(scale_, QLatin1Char('0'));
      QString digits = QString::number(scaled < 0 ? -static_cast<uint64_t>(scaled)
                                                  : static_cast<uint64_t>(scaled));
      const int decimals = -scale_;
      if (digits.size() <= decimals) digits.prepend(QString(decimals - digits.size() + 1, QLatin1Char('0')));
      digits.insert(digits.size() - decimals, QLatin1Char('.'));
      return scaled < 0 ? QLatin1Char('-') + digits : digits;
    }
    case Kind::Double:
    case Kind::Date:
    case Kind::Time:
    case Kind::Timestamp:
      return QString::number(real_, 'g', 17);
    case Kind::Text:
    case Kind::BlobText:
      return text_;
    case Kind::Bytes:
      return QString::fromLatin1(bytes_);
    case Kind::Boolean:
      return integer_ ? QStringLiteral("true") : QStringLiteral("false");
  }
  return QString();
}

QByteArray FbValue::toBytes() const {
  if (kind_ == Kind::Bytes) return bytes_;
  if (kind_ == Kind::Null) return QByteArray();
  return toString().toUtf8();
}

TDateTime FbValue::toDateTime(bool* ok) const {
  const bool good = kind_ == Kind::Date || kind_ == Kind::Time || kind_ == Kind::Timestamp;
  if (ok) *ok = good;
  return good ? real_ : No_Date;
}

bool FbValue::toBool() const {
  if (kind_ == Kind::Text || kind_ == Kind::BlobText) {
    const QString text = text_.trimmed();
    return !text.isEmpty() && text != QLatin1String("0") &&
           text.compare(QLatin1String("false"), Qt::CaseInsensitive) != 0;
  }
  return toDouble() != 0;
}

QVariant FbValue::toVariant() const {
  switch (kind_) {
    case Kind::Null:
      return QVariant();
    case Kind::Int16:
    case Kind::Int32:
      return QVariant(static_cast<int>(integer_));
    case Kind::Int64:
      return QVariant(static_cast<qlonglong>(integer_));
    case Kind::Numeric:
      return QVariant(toDouble());
    case Kind::Double:
    case Kind::Date:
    case Kind::Time:
    case Kind::Timestamp:
      return QVariant(real_);
    case Kind::Text:
    case Kind::BlobText:
      return QVariant(text_);
    case Kind::Bytes:
      return QVariant(bytes_);
    case Kind::Boolean:
      return QVariant(integer_ != 0);
  }
  return QVariant();
}

}  // namespace zento
