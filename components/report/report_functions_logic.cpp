/*
 * Keeps one process-wide list of function libraries and finds a report function in it by name.
 * Registration order decides both the listing and the lookup, so when two libraries offer the same
 * name, the one registered first answers. The list holds bare pointers and owns nothing.
 */
#include "components/report/report_functions_logic.h"

#include <algorithm>
#include <typeinfo>

namespace zento {

namespace report_functions_logic {

// The list is created on first use, so a library may register even during static initialisation.
std::vector<const TReport_Function_Library*>& Libraries() {
  static std::vector<const TReport_Function_Library*> libraries;
  return libraries;
}

}  // namespace report_functions_logic

void Register_Report_Functions(const TReport_Function_Library* library) {
  auto& libraries = report_functions_logic::Libraries();
  for (const TReport_Function_Library* known : libraries)
    if (typeid(*known) == typeid(*library)) return;
  libraries.push_back(library);
}

void Unregister_Report_Functions(const TReport_Function_Library* library) {
  std::erase(report_functions_logic::Libraries(), library);
}

std::vector<TReport_Function_Info> Report_Function_List() {
  std::vector<TReport_Function_Info> all;
  for (const TReport_Function_Library* library : report_functions_logic::Libraries()) {
    const std::vector<TReport_Function_Info> functions = library->Functions();
    all.insert(all.end(), functions.begin(), functions.end());
  }
  return all;
}

std::optional<QVariant> Call_Report_Function(const QString& name, const QStringList& arguments,
                                             const TReport_Expression& expression) {
  for (const TReport_Function_Library* library : report_functions_logic::Libraries()) {
    const std::vector<TReport_Function_Info> functions = library->Functions();
    for (std::size_t number = 0; number < functions.size(); ++number) {
      if (functions[number].Name.compare(name, Qt::CaseInsensitive) != 0) continue;
      QVariant result = 0;
      // The position in Functions() is the number handed to Do_Function, so a library must keep
      // both in the same order.
      library->Do_Function(static_cast<int>(number), TReport_Arguments(arguments, expression), result);
      return result;
    }
  }
  return std::nullopt;
}

}  // namespace zento
