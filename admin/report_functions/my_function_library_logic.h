#pragma once
// TMyFunctionLibrary: the main station's own functions for its report templates, 47 of
// them by number (amounts and dates in Greek words, month and day names, date arithmetic
// in years, months and days, SQL literal texts, fields and binary fields of the report's
// data sets, bits, and the value of a name in a URL-encoded or XML text). Registered
// once at the program's start.

#include <QString>
#include <QVariant>

#include <functional>

#include "components/report/report_functions_logic.h"
#include "platform/date_time.h"

namespace zento {

inline constexpr int My_Function_Count = 47;

class TMyFunctionLibrary : public TReport_Function_Library {
 public:
  TMyFunctionLibrary();

  std::vector<TReport_Function_Info> Functions() const override;
  void Do_Function(int number, const TReport_Arguments& arguments, QVariant& result) const override;

  // Today and now (tests set them).
  std::function<TDateTime()> Clock;
  // A message of a template's design fault: text, caption ("ΛΑΘΟΣ" or empty).
  std::function<void(const QString& text, const QString& caption)> Message;
};

// The value of a name in "a=1&b=2" (URL-decoded first; names compared in upper case).
QString Url_Value_Of_Name(const QString& text, const QString& name);
// The value of <field name="..." value="..."/> (or a value child) below the first
// "fields" element under the root; a text that is no XML throws.
QString Xml_Value_Of_Name(const QString& xml, const QString& name);
// The days of a year marked in a 46-byte bitmap, with their hours.
QString Bytes_To_Dates(int year, const QByteArray& days, const QByteArray* hours);

}  // namespace zento
