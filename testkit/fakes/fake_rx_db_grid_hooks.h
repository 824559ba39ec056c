#pragma once
// Recording hooks of the form grids for window tests: all ten installed for the lifetime
// of the object (and cleared after), each call kept as "Hook(grid name, arguments)" with
// reports as "-" for none and "report" otherwise. load_answer is what the layout loading
// answers (true: a layout was applied); load_error, when set, makes it throw instead.

#include <QStringList>

#include <functional>
#include <stdexcept>

#include "components/rx_db_grid.h"
#include "components/rx_db_grid_hooks.h"

namespace zento::testkit {

class FakeRxDBGridHooks {
 public:
  FakeRxDBGridHooks() {
    DBGrid_ExportPdf_Proc = [this](TRxDBGrid* grid, bool word_wrap, const TGridReports& reports) {
      Record(QStringLiteral("ExportPdf"), grid, {Flag(word_wrap), Report(reports.ReportBefore), Report(reports.ReportAfter)});
    };
    DBGrid_Print_Proc = [this](TRxDBGrid* grid, bool preview, bool word_wrap, const TGridReports& reports) {
      Record(QStringLiteral("Print"), grid,
             {Flag(preview), Flag(word_wrap), Report(reports.ReportBefore), Report(reports.ReportAfter)});
    };
    DBGrid_ExportHtml_Proc = [this](TRxDBGrid* grid, const QString& file) { Record(QStringLiteral("ExportHtml"), grid, {file}); };
    DBGrid_ExportXml_Proc = [this](TRxDBGrid* grid, const QString& file) { Record(QStringLiteral("ExportXml"), grid, {file}); };
    DBGrid_PrintSettings_Proc = [this](TRxDBGrid* grid) { Record(QStringLiteral("PrintSettings"), grid, {}); };
    Grid_Setup_Proc = [this](TRxDBGrid* grid) { Record(QStringLiteral("Setup"), grid, {}); };
    DBGrid_PreparePrint_Proc = [this](TRxDBGrid* grid) { Record(QStringLiteral("PreparePrint"), grid, {}); };
    Grid_SaveLayout_Proc = [this](TRxDBGrid* grid) { Record(QStringLiteral("SaveLayout"), grid, {}); };
    Grid_LoadLayout_Proc = [this](TRxDBGrid* grid) {
      Record(QStringLiteral("LoadLayout"), grid, {});
      if (load_error) throw std::runtime_error("layout file unreadable");
      return load_answer;
    };
    Grid_DeleteLayout_Proc = [this](TRxDBGrid* grid) { Record(QStringLiteral("DeleteLayout"), grid, {}); };
  }
  ~FakeRxDBGridHooks() { Reset_DBGrid_Hooks(); }
  FakeRxDBGridHooks(const FakeRxDBGridHooks&) = delete;
  FakeRxDBGridHooks& operator=(const FakeRxDBGridHooks&) = delete;

  QStringList calls;
  bool load_answer = true;
  bool load_error = false;
  // Runs inside every hook (what a window sees meanwhile).
  std::function<void(TRxDBGrid*)> during;

 private:
  static QString Flag(bool on) { return on ? QStringLiteral("true") : QStringLiteral("false"); }
  static QString Report(const TGridReport* report) { return report ? QStringLiteral("report") : QStringLiteral("-"); }
  void Record(const QString& what, TRxDBGrid* grid, QStringList arguments) {
    arguments.prepend(grid ? grid->objectName() : QStringLiteral("none"));
    calls << QStringLiteral("%1(%2)").arg(what, arguments.join(QStringLiteral(", ")));
    if (during) during(grid);
  }
};

}  // namespace zento::testkit
