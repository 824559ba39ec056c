/*
 * Writes values as SQL literals and builds date conditions from them. Date and time literals are
 * formatted with sqlSettings, so that the computer's regional separators can't change a statement,
 * and then pass through quoted. SQL_Date_Range_Desc puts such literals into one bracketed
 * condition and describes the same period in Greek, day first.
 */
#include "core/routines/sql_literals.h"

#include "core/routines/numbers.h"
#include "platform/format_settings.h"

namespace zento {
namespace {

// The regional settings with the separators SQL expects.
TFormatSettings sqlSettings() {
  // A copy is changed, so the settings used for display keep their own separators.
  TFormatSettings s = *Format_Settings();
  s.DateSeparator = u'/';
  s.TimeSeparator = u':';
  s.DecimalSeparator = u'.';
  return s;
}

QString quoted(const QString& text, bool quote) {
  return quote ? SQL_Quote(text) : text;
}

QString dateText(TDateTime value) {
  return Format_Date_Time(QStringLiteral("dd/mm/yyyy"), value);
}

// The last millisecond of the value's day.
TDateTime endOfDay(TDateTime value) {
  return Combine_Date_Time(Date_Of(value), Encode_Time(23, 59, 59, 999));
}

}  // namespace

QString SQL_Escape(const QString& text) {
  QString out = text;
  out.replace(u'\'', QStringLiteral("''"));
  return out;
}

QString SQL_Quote(const QString& text) { return u'\'' + text + u'\''; }

QString SQL_Str(const QString& text) {
  if (text.isEmpty()) return QStringLiteral("null");
  // Escaping must come first: done after quoting, it would double the enclosing apostrophes as
  // well.
  return SQL_Quote(SQL_Escape(text));
}

QString SQL_Char(QChar ch) {
  if (ch.isNull()) return QStringLiteral("null");
  return SQL_Str(QString(ch));
}

QString SQL_Date(TDateTime date, bool quote) {
  // Month first, unlike the descriptions: 5 March 2024 becomes 3/5/2024.
  return quoted(Format_Date_Time(QStringLiteral("m/d/yyyy"), date, sqlSettings()), quote);
}

QString SQL_Time(TDateTime time, bool quote) {
  return quoted(Format_Date_Time(QStringLiteral("h:n:s"), time, sqlSettings()), quote);
}

QString SQL_DateTime(TDateTime value, bool quote) {
  return quoted(Format_Date_Time(QStringLiteral("m/d/yyyy h:n:s"), value, sqlSettings()), quote);
}

QString Float_To_Dot_Str(double value) {
  const QString text = Float_To_Str(Float_Normalize(value), 15, sqlSettings());
  return text.isEmpty() ? QStringLiteral("0") : text;
}

int Bool_To_Int(bool value) { return value ? 1 : 0; }

QString Bool_To_Int_Str(bool value) { return value ? QStringLiteral("1") : QStringLiteral("0"); }

// The field goes into the condition as it is, so it must be a column name chosen by the program.
// The dates are not put in order: with `from` after `to`, the "between" matches nothing.
QString SQL_Date_Range_Desc(const QString& field, bool whole_days, TDateTime from, TDateTime to,
                            QString& description) {
  const bool has_from = from != No_Date;
  const bool has_to = to != No_Date;
  if (!has_from && !has_to) {
    description.clear();
    return {};
  }
  if (!has_to) {
    description = QString::fromUtf8("από ") + dateText(from);
    // `whole_days` makes no difference here, as SQL_Date leaves out the time and the period starts
    // at midnight either way.
    return u'(' + field + QStringLiteral(" >= ") + SQL_Date(from, true) + u')';
  }
  if (!has_from) {
    description = QString::fromUtf8("μέχρι ") + dateText(to);
    // With a bare date the bound is midnight, which would leave out what happened later on the
    // last day; whole days therefore need the end-of-day time.
    const QString bound = whole_days ? SQL_DateTime(endOfDay(to), true) : SQL_Date(to, true);
    return u'(' + field + QStringLiteral(" <= ") + bound + u')';
  }
  if (from != to)
    description = QString::fromUtf8("από ") + dateText(from) + QString::fromUtf8(" μέχρι ") + dateText(to);
  else
    description = Format_Date_Time(QStringLiteral("ddd dd/mm/yyyy"), from);
  if (whole_days)
    return u'(' + field + QStringLiteral(" between ") + SQL_DateTime(Date_Of(from), true) +
           QStringLiteral(" and ") + SQL_DateTime(endOfDay(to), true) + u')';
  if (from != to)
    return u'(' + field + QStringLiteral(" between ") + SQL_Date(from, true) + QStringLiteral(" and ") +
           SQL_Date(to, true) + u')';
  // One date without `whole_days` is an equality with midnight, so it suits fields that hold no
  // time of day.
  return u'(' + field + QStringLiteral(" = ") + SQL_Date(from, true) + u')';
}

QString SQL_Date_Range(const QString& field, bool whole_days, TDateTime from, TDateTime to) {
  QString description;
  return SQL_Date_Range_Desc(field, whole_days, from, to, description);
}

}  // namespace zento
