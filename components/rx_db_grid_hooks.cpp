/*
 * Defines the storage of the process-wide hooks, empties them together, and wraps layout saving
 * and deletion so that callers need no test of their own. Calling an empty std::function throws
 * std::bad_function_call, so both wrappers look first and do nothing while their hook is unset.
 */
#include "components/rx_db_grid_hooks.h"

namespace zento {

TDBGrid_ExportPdf_Hook DBGrid_ExportPdf_Proc;
TDBGrid_Print_Hook DBGrid_Print_Proc;
TDBGrid_File_Hook DBGrid_ExportHtml_Proc;
TDBGrid_File_Hook DBGrid_ExportXml_Proc;
TDBGrid_Hook DBGrid_PrintSettings_Proc;
TDBGrid_Hook Grid_Setup_Proc;
TDBGrid_Hook DBGrid_PreparePrint_Proc;
TDBGrid_Hook Grid_SaveLayout_Proc;
TDBGrid_Load_Hook Grid_LoadLayout_Proc;
TDBGrid_Hook Grid_DeleteLayout_Proc;

void Reset_DBGrid_Hooks() {
  DBGrid_ExportPdf_Proc = nullptr;
  DBGrid_Print_Proc = nullptr;
  DBGrid_ExportHtml_Proc = nullptr;
  DBGrid_ExportXml_Proc = nullptr;
  DBGrid_PrintSettings_Proc = nullptr;
  Grid_Setup_Proc = nullptr;
  DBGrid_PreparePrint_Proc = nullptr;
  Grid_SaveLayout_Proc = nullptr;
  Grid_LoadLayout_Proc = nullptr;
  Grid_DeleteLayout_Proc = nullptr;
}

void Save_Grid_Layout(TRxDBGrid* grid) {
  if (Grid_SaveLayout_Proc) Grid_SaveLayout_Proc(grid);
}

void Delete_Grid_Layout(TRxDBGrid* grid) {
  if (Grid_DeleteLayout_Proc) Grid_DeleteLayout_Proc(grid);
}

}  // namespace zento
