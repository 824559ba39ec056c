#pragma once
// Recording hooks of the string grid's printing for window tests: installed for the
// lifetime of the object (and cleared after), each call kept as
// "Hook(grid name, after, before)" with the reports as the names a test gave them
// ("-" for none). during, when set, runs inside each hook (what a window sees meanwhile).

#include <QStringList>

#include <functional>
#include <map>

#include "components/string_grid_print.h"

namespace zento::testkit {

class FakeStringGridPrint {
 public:
  FakeStringGridPrint() {
    StrGrid_ExportPdf_Proc = Hook(QStringLiteral("ExportPdf"));
    StrGrid_Print_Proc = Hook(QStringLiteral("Print"));
    StrGrid_PrintSettings_Proc = Hook(QStringLiteral("PrintSettings"));
    StrGrid_PreparePrint_Proc = Hook(QStringLiteral("PreparePrint"));
  }
  ~FakeStringGridPrint() { Reset_StrGrid_Hooks(); }
  FakeStringGridPrint(const FakeStringGridPrint&) = delete;
  FakeStringGridPrint& operator=(const FakeStringGridPrint&) = delete;

  // Gives a report a name for the recorded calls.
  void name(const TGridReport* report, const QString& text) { names_[report] = text; }

  QStringList calls;
  std::function<void()> during;

 private:
  TStrGrid_Hook Hook(QString what) {
    return [this, what](TMyStringGrid* grid, const TGridReports& reports) {
      calls << QStringLiteral("%1(%2, %3, %4)")
                   .arg(what, grid != nullptr ? QStringLiteral("grid") : QStringLiteral("none"),
                        Name(reports.ReportAfter), Name(reports.ReportBefore));
      if (during) during();
    };
  }
  QString Name(const TGridReport* report) const {
    if (report == nullptr) return QStringLiteral("-");
    const auto it = names_.find(report);
    return it != names_.end() ? it->second : QStringLiteral("?");
  }

  std::map<const TGridReport*, QString> names_;
};

}  // namespace zento::testkit
