#pragma once
// The functions a report template may call by name, registered once by a program with
// their number, name, category and help text (the part before "/" the call, after it
// the description). A call hands over up to three argument texts, evaluated only when
// the function asks for them; the result is the number 0 unless the function sets one.

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>
#include <vector>

#include "components/report/report_expression_logic.h"

namespace zento {

struct TReport_Function_Info {
  QString Name;
  QString Category;
  QString Help;
};

// The arguments of one call: their count and their values on demand.
class TReport_Arguments {
 public:
  TReport_Arguments(const QStringList& texts, const TReport_Expression& expression)
      : texts_(texts), expression_(expression) {}
  int Count() const { return static_cast<int>(texts_.size()); }
  // Evaluates argument i (from 0); a missing one is null.
  QVariant Value(int i) const { return i < Count() ? expression_.Evaluate(texts_[i]) : QVariant(); }
  const TReport_Expression& Expression() const { return expression_; }

 private:
  QStringList texts_;
  const TReport_Expression& expression_;
};

class TReport_Function_Library {
 public:
  virtual ~TReport_Function_Library() = default;
  // The functions in number order.
  virtual std::vector<TReport_Function_Info> Functions() const = 0;
  // Sets `result` for function `number`; it starts as 0.
  virtual void Do_Function(int number, const TReport_Arguments& arguments, QVariant& result) const = 0;
};

// Registers a library (a second one of the same kind is left out); the libraries stay
// the caller's. Unregister before it goes.
void Register_Report_Functions(const TReport_Function_Library* library);
void Unregister_Report_Functions(const TReport_Function_Library* library);
// Every registered function, in order.
std::vector<TReport_Function_Info> Report_Function_List();
// Calls a function by name (names compared without regard to letter case); none when no
// library has it.
std::optional<QVariant> Call_Report_Function(const QString& name, const QStringList& arguments,
                                             const TReport_Expression& expression);

}  // namespace zento
