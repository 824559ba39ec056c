/*
 * Keeps the name of the selected printer and passes report printing and preview on to the
 * installed TReportPrinters. The name is one process-wide string, checked against the current
 * printer list when it is used and not when it is set. Print_Report and Report_Printer_Margins
 * both resolve it through Report_Printer_Name, so they use the same printer.
 */
#include "components/report/report_printers_logic.h"

#include "components/report/report_logic.h"
#include "components/report/report_paper_logic.h"

namespace zento {

namespace report_printers_logic {

QString& Selected() {
  static QString name;
  return name;
}

}  // namespace report_printers_logic

std::vector<int> TNo_Report_Printers::Printer_Papers(const QString&) const { return Report_Paper_Codes(); }

bool TNo_Report_Printers::Print_Pages(const QString&, const TPreparedReport&, QString* why) {
  if (why) *why = QStringLiteral("No printer is installed.");
  return false;
}

QString Report_Printer_Name() {
  const QString& selected = report_printers_logic::Selected();
  // A selected printer that vanishes is passed over but not forgotten: its name stays stored and
  // counts again once the printer is back in the list.
  if (!selected.isEmpty() && Report_Printers().Printer_Names().contains(selected)) return selected;
  return Report_Printers().Default_Printer();
}

void Select_Report_Printer(const QString& name) { report_printers_logic::Selected() = name; }

bool Report_Printer_Is_Default() {
  const QString& selected = report_printers_logic::Selected();
  // The same test as in Report_Printer_Name, reversed; the two must change together.
  return selected.isEmpty() || !Report_Printers().Printer_Names().contains(selected);
}

QMarginsF Report_Printer_Margins(const QPageSize& paper, QPageLayout::Orientation orientation) {
  const QMarginsF mm = Report_Printers().Unprintable_Margins_Mm(Report_Printer_Name(), paper, orientation);
  return QMarginsF(mm.left() * Report_Units_Per_Mm, mm.top() * Report_Units_Per_Mm, mm.right() * Report_Units_Per_Mm,
                   mm.bottom() * Report_Units_Per_Mm);
}

bool Print_Report(const TPreparedReport& report, QString* why) {
  return Report_Printers().Print_Pages(Report_Printer_Name(), report, why);
}

void Preview_Report(const TPreparedReport& report, QObject* preview) {
  Report_Printers().Preview_Pages(report, preview);
}

}  // namespace zento
