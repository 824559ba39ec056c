/*
 * Turns a dataset column's stored values into text and typed text back into values, using the
 * regional separators and the field's own patterns. Reading goes from the dataset through Value to
 * Text, where OnGetText may take over, and otherwise on to Format_Value. Writing goes from SetText
 * to OnSetText, or through Parse_Text and Convert_To_Field_Type to SetValue. A field holds no
 * value itself: the dataset keeps the records, takes the writes and carries the error text.
 * Parsing and formatting alone change nothing in the dataset.
 */
#include "database/data_set_field.h"

#include "database/data_set.h"
#include "platform/format_settings.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace zento {

namespace {

bool isText(TFieldType type) {
  return type == TFieldType::ftString || type == TFieldType::ftFixedChar || type == TFieldType::ftMemo;
}
bool isInteger(TFieldType type) {
  return type == TFieldType::ftSmallint || type == TFieldType::ftInteger || type == TFieldType::ftLargeint;
}
bool isNumber(TFieldType type) {
  return isInteger(type) || type == TFieldType::ftFloat || type == TFieldType::ftBCD;
}

// Stops at 10^18, the largest power of ten an int64_t can hold. A zero or negative exponent gives
// 1, so a positive scale in Convert_To_Field_Type multiplies by nothing.
int64_t powerOfTen(int exponent) {
  int64_t result = 1;
  for (int i = 0; i < exponent && i < 18; ++i) result *= 10;
  return result;
}

// "true;false" split into its two texts.
std::pair<QString, QString> booleanTexts(const QString& display_values) {
  // An unset pair falls back to True and False, so Format_Value and Parse_Text always agree on the
  // same two words.
  if (display_values.isEmpty()) return {QStringLiteral("True"), QStringLiteral("False")};
  const qsizetype semicolon = display_values.indexOf(QLatin1Char(';'));
  // Without a semicolon the whole string is the text for true, and false shows as an empty text.
  // Only the first semicolon splits: "Y;N;X" gives "Y" and "N;X".
  if (semicolon < 0) return {display_values, QString()};
  return {display_values.left(semicolon), display_values.mid(semicolon + 1)};
}

// A number typed with the regional separators: thousand separators are dropped, the
// decimal separator becomes '.'.
bool parseNumber(const QString& text, double& out) {
  const auto settings = Format_Settings();
  QString plain;
  for (const QChar ch : text.trimmed()) {
    if (ch == settings->DecimalSeparator) plain += QLatin1Char('.');
    else if (ch == settings->ThousandSeparator) continue;
    else plain += ch;
  }
  bool ok = false;
  out = plain.toDouble(&ok);
  return ok && std::isfinite(out);
}

// A date in the regional short date order with any of the usual separators, and a time
// of hours, minutes and optional seconds. Either part may be asked for alone.
bool parseDateTime(const QString& text, TFieldType type, TDateTime& out) {
  static const QRegularExpression date_re(QStringLiteral(R"(^(\d{1,4})[/.\-](\d{1,2})[/.\-](\d{1,4})$)"));
  static const QRegularExpression time_re(QStringLiteral(R"(^(\d{1,2})[:.](\d{1,2})(?:[:.](\d{1,2}))?$)"));
  const auto settings = Format_Settings();
  QString date_text = text.trimmed();
  QString time_text;
  // For a time field the whole text is the time. Otherwise the first blank divides date from time,
  // so "5/3/2024 14:30" gives "5/3/2024" and "14:30".
  if (type == TFieldType::ftTime) {
    time_text = date_text;
    date_text.clear();
  } else {
    const qsizetype blank = date_text.indexOf(QLatin1Char(' '));
    if (blank >= 0) {
      time_text = date_text.mid(blank + 1).trimmed();
      date_text = date_text.left(blank);
    }
  }
  TDateTime date = 0;
  if (!date_text.isEmpty()) {
    QString normal = date_text;
    // The regional separator may be one the pattern does not list, so it is turned into '/' before
    // matching. The time below gets the same treatment with ':'.
    normal.replace(settings->DateSeparator, QLatin1Char('/'));
    const QRegularExpressionMatch m = date_re.match(normal);
    if (!m.hasMatch()) return false;
    int a = m.captured(1).toInt(), b = m.captured(2).toInt(), c = m.captured(3).toInt();
    int year = 0, month = 0, day = 0;
    // The pattern only finds three numbers; the regional order says which is which. "5/3/2024" is
    // 5 March in day-month-year order and 3 May in month-day-year order.
    switch (Short_Date_Order(*settings)) {
      case DateOrder::DayMonthYear: day = a, month = b, year = c; break;
      case DateOrder::MonthDayYear: month = a, day = b, year = c; break;
      case DateOrder::YearMonthDay: year = a, month = b, day = c; break;
    }
    // Two-digit years fall in 1950 to 2049: 49 becomes 2049 and 50 becomes 1950. In day-first or
    // month-first order a year typed with more digits, such as "0049", is left as it is.
    if (m.captured(3).size() <= 2 && year < 100) year += year < 50 ? 2000 : 1900;
    if (!Try_Encode_Date(year, month, day, date)) return false;
  } else if (type != TFieldType::ftTime) {
    return false;
  }
  TDateTime time = 0;
  if (!time_text.isEmpty()) {
    QString normal = time_text;
    normal.replace(settings->TimeSeparator, QLatin1Char(':'));
    const QRegularExpressionMatch m = time_re.match(normal);
    if (!m.hasMatch()) return false;
    // Seconds that were not typed leave an empty third capture, which toInt turns into 0, so
    // "14:30" is 14:30:00.
    if (!Try_Encode_Time(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(), 0, time))
      return false;
  } else if (type == TFieldType::ftTime) {
    return false;
  }
  // A time field gets the time alone, with no date part. For the others a missing time has stayed
  // 0, so a date typed alone means midnight.
  out = type == TFieldType::ftTime ? time : Combine_Date_Time(date, time);
  return true;
}

}  // namespace

// Text comes back as ftString and never as ftFixedChar, so the value's kind alone does not tell a
// CHAR column. Null has no type of its own and gives ftUnknown, which Convert_To_Field_Type passes
// through unchanged.
TFieldType Field_Type_Of(FbValue::Kind kind) {
  switch (kind) {
    case FbValue::Kind::Int16: return TFieldType::ftSmallint;
    case FbValue::Kind::Int32: return TFieldType::ftInteger;
    case FbValue::Kind::Int64: return TFieldType::ftLargeint;
    case FbValue::Kind::Numeric: return TFieldType::ftBCD;
    case FbValue::Kind::Double: return TFieldType::ftFloat;
    case FbValue::Kind::Text: return TFieldType::ftString;
    case FbValue::Kind::BlobText: return TFieldType::ftMemo;
    case FbValue::Kind::Bytes: return TFieldType::ftBlob;
    case FbValue::Kind::Date: return TFieldType::ftDate;
    case FbValue::Kind::Time: return TFieldType::ftTime;
    case FbValue::Kind::Timestamp: return TFieldType::ftDateTime;
    case FbValue::Kind::Boolean: return TFieldType::ftBoolean;
    case FbValue::Kind::Null: break;
  }
  return TFieldType::ftUnknown;
}

// Null converts to null for every type. In several branches `out` is written before the check that
// decides the result, so a caller may use it only when this returns true.
bool Convert_To_Field_Type(const FbValue& value, TFieldType type, int scale, FbValue& out) {
  if (value.isNull()) {
    out = FbValue();
    return true;
  }
  bool ok = true;
  switch (type) {
    case TFieldType::ftString:
    case TFieldType::ftFixedChar:
      out = FbValue::text(value.toString());
      return value.kind() != FbValue::Kind::Bytes;
    case TFieldType::ftMemo:
      out = FbValue::blobText(value.toString());
      return value.kind() != FbValue::Kind::Bytes;
    case TFieldType::ftSmallint: {
      const int64_t v = value.toInt64(&ok);
      out = FbValue::int16(static_cast<int16_t>(v));
      // The test is made on the full 64-bit number, not on the narrowed copy in `out`: 40000 for a
      // smallint is refused because it exceeds 32767.
      return ok && v >= std::numeric_limits<int16_t>::min() && v <= std::numeric_limits<int16_t>::max();
    }
    case TFieldType::ftInteger: {
      const int64_t v = value.toInt64(&ok);
      out = FbValue::int32(static_cast<int32_t>(v));
      return ok && v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
    }
    case TFieldType::ftLargeint:
      out = FbValue::int64(value.toInt64(&ok));
      return ok;
    case TFieldType::ftFloat:
      out = FbValue::real(value.toDouble(&ok));
      return ok;
    case TFieldType::ftBCD: {
      // A numeric already at the right scale is copied as it is. Sending it through double could
      // change its last digits, since a double holds only about 15 to 17 significant ones.
      if (value.kind() == FbValue::Kind::Numeric && value.scale() == scale) {
        out = value;
        return true;
      }
      const double v = value.toDouble(&ok);
      // Scales are negative powers of ten, as in Firebird: with scale -2 the value 12.5 is
      // multiplied by 100 and stored as the integer 1250. Digits beyond the scale are rounded,
      // halves away from zero.
      const double scaled = std::round(v * static_cast<double>(powerOfTen(-scale)));
      out = FbValue::numeric(static_cast<int64_t>(scaled), scale);
      return ok && std::fabs(scaled) < 9.2e18;
    }
    case TFieldType::ftBoolean:
      out = FbValue::boolean(value.toBool());
      return value.kind() != FbValue::Kind::Bytes;
    case TFieldType::ftDate:
    case TFieldType::ftTime:
    case TFieldType::ftDateTime: {
      TDateTime v = value.toDateTime(&ok);
      if (!ok) v = value.toDouble(&ok);  // a date-time as its number of days
      if (!ok) return false;
      // The part the type has no room for is cut off here, so a time typed into a date field must
      // be valid but is then dropped.
      out = type == TFieldType::ftDate ? FbValue::date(Date_Of(v))
            : type == TFieldType::ftTime ? FbValue::time(Time_Of(v))
                                         : FbValue::timestamp(v);
      return true;
    }
    case TFieldType::ftBlob:
      out = FbValue::bytes(value.toBytes());
      return true;
    case TFieldType::ftUnknown:
      break;
  }
  out = value;
  return true;
}

// A size is kept only for ftString and ftFixedChar. A memo gets 0, which switches off the length
// test in Parse_Text.
TField::TField(TDataSet& data_set, const QString& name, TFieldType type, int size, TFieldKind kind)
    : data_set_(data_set), name_(name), type_(type), size_(isText(type) && type != TFieldType::ftMemo ? size : 0),
      kind_(kind) {}

int TField::DisplayWidth() const {
  // Any negative width means unset, so a width of 0 counts as set and is returned.
  if (display_width_ >= 0) return display_width_;
  switch (type_) {
    case TFieldType::ftString:
    case TFieldType::ftFixedChar: return size_;
    case TFieldType::ftSmallint: return 6;
    case TFieldType::ftInteger: return 11;
    case TFieldType::ftLargeint: return 15;
    case TFieldType::ftFloat:
    case TFieldType::ftBCD: return 10;
    case TFieldType::ftBoolean: return 5;
    case TFieldType::ftDate:
    case TFieldType::ftTime: return 10;
    case TFieldType::ftDateTime: return 18;
    case TFieldType::ftMemo:
    case TFieldType::ftBlob: return 10;
    case TFieldType::ftUnknown: break;
  }
  return 10;
}

Qt::Alignment TField::Alignment() const {
  // No flags means unset. SetAlignment keeps only the horizontal flags, so giving it a purely
  // vertical alignment brings back the type's own side.
  if (alignment_ != Qt::Alignment()) return alignment_;
  return isNumber(type_) ? Qt::AlignRight : Qt::AlignLeft;
}

void TField::SetIndex(int index) {
  if (index == index_) return;
  // index_ is not assigned here; Move_Field has to do it as part of the reordering. The layout
  // notice comes after the move so that listeners find the new order.
  data_set_.Move_Field(this, index);
  data_set_.Layout_Changed();
}

// Asks the dataset on every call, so the result follows whichever record the dataset is reading at
// that moment.
FbValue TField::Value() const { return data_set_.Value_Of(*this); }
QString TField::AsString() const { return Text(false); }
int32_t TField::AsInteger() const { return static_cast<int32_t>(Value().toInt64()); }
int64_t TField::AsLargeInt() const { return Value().toInt64(); }
double TField::AsFloat() const { return Value().toDouble(); }
bool TField::AsBoolean() const { return Value().toBool(); }
TDateTime TField::AsDateTime() const {
  bool ok = false;
  const TDateTime v = Value().toDateTime(&ok);
  // The flag decides, not the number returned: a value that does not convert gives No_Date and
  // cannot be taken for a real date.
  return ok ? v : No_Date;
}

// The typed setters below all end here. They wrap their argument in one fixed kind, such as a
// 64-bit integer, whatever type the field has, so the value handed to the dataset may still need
// converting.
bool TField::SetValue(const FbValue& value) { return data_set_.Write_Value(*this, value); }
bool TField::SetAsInteger(int64_t value) { return SetValue(FbValue::int64(value)); }
bool TField::SetAsFloat(double value) { return SetValue(FbValue::real(value)); }
bool TField::SetAsBoolean(bool value) { return SetValue(FbValue::boolean(value)); }
bool TField::SetAsDateTime(TDateTime value) { return SetValue(FbValue::timestamp(value)); }

QString TField::DisplayText() const { return Text(true); }
QString TField::EditText() const { return Text(false); }

QString TField::Text(bool display) const {
  // The handler replaces the formatting completely, for null values too, and starts from an empty
  // text: if it sets nothing, the field shows nothing. It must not call DisplayText, EditText or
  // AsString on the same field, since these come back here and would call it again without end;
  // Value and Format_Value are free of that.
  if (OnGetText) {
    QString text;
    OnGetText(const_cast<TField&>(*this), text, display);
    return text;
  }
  return Format_Value(Value(), display);
}

QString TField::Format_Value(const FbValue& value, bool display) const {
  if (value.isNull()) return QString();
  // DisplayFormat serves the display form only. An edit text without an EditFormat has an empty
  // pattern and takes the plain form of its type below.
  const QString pattern = display || EditFormat.isEmpty() ? (display ? DisplayFormat : QString()) : EditFormat;
  switch (type_) {
    case TFieldType::ftFixedChar: {
      // CHAR values come padded with blanks to the column's length, so "AB   " is shown as "AB".
      // Leading blanks stay.
      QString text = value.toString();
      while (text.endsWith(QLatin1Char(' '))) text.chop(1);
      return text;
    }
    case TFieldType::ftString:
    case TFieldType::ftMemo:
    case TFieldType::ftUnknown:
      return value.toString();
    case TFieldType::ftBlob:
      return display ? QStringLiteral("(BLOB)") : QString();
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
    case TFieldType::ftLargeint:
      if (pattern.isEmpty()) return QString::number(value.toInt64());
      return Format_Float(pattern, static_cast<double>(value.toInt64()));
    case TFieldType::ftFloat:
    case TFieldType::ftBCD:
      if (pattern.isEmpty()) return Float_To_Str(value.toDouble());
      return Format_Float(pattern, value.toDouble());
    case TFieldType::ftBoolean: {
      const auto texts = booleanTexts(DisplayValues);
      return value.toBool() ? texts.first : texts.second;
    }
    case TFieldType::ftDate:
    case TFieldType::ftTime:
    case TFieldType::ftDateTime: {
      bool ok = false;
      const TDateTime v = value.toDateTime(&ok);
      if (!ok) return QString();
      QString format = pattern;
      if (format.isEmpty()) {
        const QString date = Format_Settings()->ShortDateFormat;
        // A date-time at exactly midnight shows its date alone; at any other time of day the
        // hours, minutes and seconds follow.
        if (type_ == TFieldType::ftDate) format = date;
        else if (type_ == TFieldType::ftTime) format = QStringLiteral("hh:nn:ss");
        else format = Time_Of(v) == 0 ? date : date + QStringLiteral(" hh:nn:ss");
      }
      return Format_Date_Time(format, v);
    }
  }
  return value.toString();
}

// Only works out the value; storing it is left to SetText. `why` may be null and is filled only on
// refusal, when `out` must not be used.
bool TField::Parse_Text(const QString& text, FbValue& out, QString* why) const {
  auto refuse = [&](const QString& reason) {
    if (why) *why = reason;
    return false;
  };
  // For types other than text, blanks alone mean null, even for a blob, which refuses any other
  // text. In text fields only a truly empty text is null, and typed blanks are kept as content.
  if (type_ != TFieldType::ftString && type_ != TFieldType::ftFixedChar && type_ != TFieldType::ftMemo &&
      text.trimmed().isEmpty()) {
    out = FbValue();
    return true;
  }
  switch (type_) {
    case TFieldType::ftString:
    case TFieldType::ftFixedChar:
    case TFieldType::ftMemo:
      if (text.isEmpty()) {
        out = FbValue();
        return true;
      }
      // The length is counted in UTF-16 units, as QString::size does, so a character outside the
      // basic plane takes two places.
      if (size_ > 0 && text.size() > size_)
        return refuse(QStringLiteral("'%1' is longer than the %2 characters of field '%3'")
                          .arg(text).arg(size_).arg(DisplayName()));
      out = type_ == TFieldType::ftMemo ? FbValue::blobText(text) : FbValue::text(text);
      return true;
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
    case TFieldType::ftLargeint: {
      double number = 0;
      // Whole numbers are read as a double first, so "1E3" is accepted as 1000 while a fraction is
      // refused by the floor test. The conversion then applies the range of the field's type.
      if (!parseNumber(text, number) || number != std::floor(number) ||
          !Convert_To_Field_Type(FbValue::real(number), type_, Scale, out))
        return refuse(QStringLiteral("'%1' is not a valid integer value for field '%2'").arg(text, DisplayName()));
      return true;
    }
    case TFieldType::ftFloat:
    case TFieldType::ftBCD: {
      double number = 0;
      if (!parseNumber(text, number) || !Convert_To_Field_Type(FbValue::real(number), type_, Scale, out))
        return refuse(QStringLiteral("'%1' is not a valid number for field '%2'").arg(text, DisplayName()));
      return true;
    }
    case TFieldType::ftBoolean: {
      const auto texts = booleanTexts(DisplayValues);
      const QString typed = text.trimmed();
      if (typed.compare(texts.first, Qt::CaseInsensitive) == 0) out = FbValue::boolean(true);
      else if (typed.compare(texts.second, Qt::CaseInsensitive) == 0) out = FbValue::boolean(false);
      else return refuse(QStringLiteral("'%1' is not a valid boolean value for field '%2'").arg(text, DisplayName()));
      return true;
    }
    case TFieldType::ftDate:
    case TFieldType::ftTime:
    case TFieldType::ftDateTime: {
      TDateTime v = 0;
      // The parsed value travels as a timestamp for all three types, and the conversion cuts it
      // down to the date or the time.
      if (!parseDateTime(text, type_, v) || !Convert_To_Field_Type(FbValue::timestamp(v), type_, Scale, out))
        return refuse(QStringLiteral("'%1' is not a valid date or time for field '%2'").arg(text, DisplayName()));
      return true;
    }
    case TFieldType::ftBlob:
    case TFieldType::ftUnknown:
      break;
  }
  return refuse(QStringLiteral("Field '%1' cannot be set from text").arg(DisplayName()));
}

bool TField::SetText(const QString& text) {
  if (OnSetText) {
    // The handler runs only in edit or insert state. Otherwise the write of the unchanged value is
    // there for its refusal and error text.
    if (!data_set_.Active() || (data_set_.State() != TDataSetState::dsEdit && data_set_.State() != TDataSetState::dsInsert))
      return SetValue(Value());  // refused with the dataset's reason
    // The handler has to store the value itself, through SetValue or a typed setter. SetText and
    // SetAsString would call it again. The true that follows says only that it ran, not that
    // anything was stored.
    OnSetText(*this, text);
    return true;
  }
  FbValue value;
  QString why;
  if (!Parse_Text(text, value, &why)) {
    data_set_.Set_Error(why);
    return false;
  }
  return SetValue(value);
}

// Judges one character without its place in the text: "1--2" passes here sign by sign and is
// refused only by Parse_Text.
bool TField::IsValidChar(QChar ch) const {
  if (OnValidChar) return OnValidChar(*this, ch);
  const auto settings = Format_Settings();
  switch (type_) {
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
    case TFieldType::ftLargeint:
      return ch.isDigit() || ch == QLatin1Char('+') || ch == QLatin1Char('-');
    case TFieldType::ftFloat:
    case TFieldType::ftBCD:
      return ch.isDigit() || ch == QLatin1Char('+') || ch == QLatin1Char('-') || ch == settings->DecimalSeparator ||
             ch == settings->ThousandSeparator || ch == QLatin1Char('E') || ch == QLatin1Char('e');
    case TFieldType::ftDate:
    case TFieldType::ftTime:
    case TFieldType::ftDateTime:
      return ch.isDigit() || ch == settings->DateSeparator || ch == settings->TimeSeparator ||
             ch == QLatin1Char(' ');
    case TFieldType::ftBlob:
      return false;
    default:
      return true;
  }
}

bool TField::CanModify() const {
  // Calculated and lookup fields are never changeable here, whatever ReadOnly says; for data
  // fields the dataset has the last word.
  return !ReadOnly && kind_ == TFieldKind::fkData && data_set_.CanModify();
}

}  // namespace zento
