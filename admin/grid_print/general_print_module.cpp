/*
 * Connects the grid components to the print module through global hook variables, so the grids can
 * print and export without knowing the module. Starting sets the two folders, creates the single
 * module object and fills the hooks; ending undoes this, except for the three layout hooks. A
 * print hook looks the module up at the time of the call and passes its arguments on. A call that
 * comes while there is no module does nothing.
 */
#include "admin/grid_print/general_print_module.h"

#include <QDir>

#include <memory>

#include "admin/grid_print/general_pr_grid_dm.h"
#include "admin/grid_print/grid_layout_file.h"
#include "admin/grid_setup/form_grid_setup.h"
#include "components/my_string_grid.h"
#include "components/rx_db_grid.h"
#include "components/rx_db_grid_hooks.h"
#include "components/string_grid_print.h"

namespace zento {

// Both are set without a trailing slash at the start and are empty again after the end.
QString Layouts_Folder;
QString Rpt_Folder;

namespace general_print_module {

// Returns a reference to the owning pointer, so the start can fill it and the end can reset it.
// The static is created at the first call, whatever the initialisation order of other files.
std::unique_ptr<Tgeneral_pr_grid_DM>& Module() {
  static std::unique_ptr<Tgeneral_pr_grid_DM> module;
  return module;
}

// Runs `call` on the data module while there is one.
template <class F>
void With_Module(F&& call) {
  if (Tgeneral_pr_grid_DM* module = Module().get()) call(*module);
}

// The lambdas capture no module pointer, so a copy of a hook that outlives the module still finds
// out that it is gone.
void Fill_Print_Hooks() {
  DBGrid_PreparePrint_Proc = [](TRxDBGrid* grid) { With_Module([&](auto& m) { m.Prepare_DBGrid_Print(grid); }); };
  DBGrid_Print_Proc = [](TRxDBGrid* grid, bool preview, bool word_wrap, const TGridReports& reports) {
    With_Module([&](auto& m) { m.DBGrid_Print(grid, preview, word_wrap, reports); });
  };
  DBGrid_ExportPdf_Proc = [](TRxDBGrid* grid, bool word_wrap, const TGridReports& reports) {
    With_Module([&](auto& m) { m.DBGrid_Export_Pdf(grid, word_wrap, reports); });
  };
  DBGrid_PrintSettings_Proc = [](TRxDBGrid* grid) { With_Module([&](auto& m) { m.DBGrid_Print_Settings(grid); }); };
  DBGrid_ExportHtml_Proc = [](TRxDBGrid* grid, const QString& file_name) {
    With_Module([&](auto& m) { m.DBGrid_Export_Html(grid, file_name); });
  };
  DBGrid_ExportXml_Proc = [](TRxDBGrid* grid, const QString& file_name) {
    With_Module([&](auto& m) { m.DBGrid_Export_Xml(grid, file_name); });
  };
  // The reports are ignored here, because preparing only binds the grid and loads its settings.
  StrGrid_PreparePrint_Proc = [](TMyStringGrid* grid, const TGridReports&) {
    With_Module([&](auto& m) { m.Prepare_StrGrid_Print(grid); });
  };
  StrGrid_Print_Proc = [](TMyStringGrid* grid, const TGridReports& reports) {
    With_Module([&](auto& m) { m.StrGrid_Print(grid, reports); });
  };
  StrGrid_ExportPdf_Proc = [](TMyStringGrid* grid, const TGridReports& reports) {
    With_Module([&](auto& m) { m.StrGrid_Export_Pdf(grid, reports); });
  };
  StrGrid_PrintSettings_Proc = [](TMyStringGrid* grid, const TGridReports&) {
    With_Module([&](auto& m) { m.StrGrid_Print_Settings(grid); });
  };
}

// A hook added to Fill_Print_Hooks must be added here too, or it would stay filled after the end.
void Empty_Print_Hooks() {
  DBGrid_PreparePrint_Proc = nullptr;
  DBGrid_Print_Proc = nullptr;
  DBGrid_ExportPdf_Proc = nullptr;
  DBGrid_PrintSettings_Proc = nullptr;
  DBGrid_ExportHtml_Proc = nullptr;
  DBGrid_ExportXml_Proc = nullptr;
  StrGrid_PreparePrint_Proc = nullptr;
  StrGrid_Print_Proc = nullptr;
  StrGrid_ExportPdf_Proc = nullptr;
  StrGrid_PrintSettings_Proc = nullptr;
}

}  // namespace general_print_module

namespace gpm = general_print_module;

void Start_General_Print_Module(const QString& program_folder) {
  QString folder = QDir::fromNativeSeparators(program_folder);
  // The module appends "Layouts.ini" directly to this path, so it must end with a slash:
  // "/opt/app" becomes "/opt/app/", and the folders become "/opt/app/layouts" and "/opt/app/rpt".
  if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
  Layouts_Folder = folder + QStringLiteral("layouts");
  Rpt_Folder = folder + QStringLiteral("rpt");
  // A folder that cannot be made shows later, as a missing file.
  QDir().mkpath(Layouts_Folder);
  QDir().mkpath(Rpt_Folder);
  // A second start keeps the module that exists, along with its unsaved state, and just fills the
  // hooks again.
  if (!gpm::Module()) gpm::Module() = std::make_unique<Tgeneral_pr_grid_DM>(folder, Rpt_Folder);
  gpm::Fill_Print_Hooks();
  // The layout hooks stay filled until the program ends.
  Grid_SaveLayout_Proc = Save_Grid_Layout_File;
  Grid_LoadLayout_Proc = Load_Grid_Layout_File;
  Grid_DeleteLayout_Proc = Delete_Grid_Layout_File;
  Install_Grid_Setup_Hook();
}

void End_General_Print_Module() {
  Remove_Grid_Setup_Hook();
  gpm::Empty_Print_Hooks();
  // This runs the module's destructor, which may write the monochrome flag to the ini file. The
  // module holds its own copies of the paths, so clearing the folders does not affect it.
  gpm::Module().reset();
  Layouts_Folder.clear();
  Rpt_Folder.clear();
}

// Null before the start and after the end. The module keeps ownership, so callers must not delete
// the pointer or hold it past the end.
Tgeneral_pr_grid_DM* general_pr_grid_DM() { return gpm::Module().get(); }

}  // namespace zento
