#pragma once
// The ten process-wide hooks through which the printing, export, layout-file and grid
// setup code serves every form grid: all empty at program start, set by that code when it
// starts. A grid calls a hook only when it is set.

#include <QString>

#include <functional>

#include "components/string_grid_print.h"

namespace zento {

class TRxDBGrid;

// grid, word wrap, the reports printed before and after the grid.
using TDBGrid_ExportPdf_Hook = std::function<void(TRxDBGrid* grid, bool word_wrap, const TGridReports& reports)>;
// grid, preview, word wrap, the reports.
using TDBGrid_Print_Hook =
    std::function<void(TRxDBGrid* grid, bool preview, bool word_wrap, const TGridReports& reports)>;
// grid, file name.
using TDBGrid_File_Hook = std::function<void(TRxDBGrid* grid, const QString& file_name)>;
using TDBGrid_Hook = std::function<void(TRxDBGrid* grid)>;
// Answers true when a saved layout was applied to the grid's columns.
using TDBGrid_Load_Hook = std::function<bool(TRxDBGrid* grid)>;

extern TDBGrid_ExportPdf_Hook DBGrid_ExportPdf_Proc;
extern TDBGrid_Print_Hook DBGrid_Print_Proc;
extern TDBGrid_File_Hook DBGrid_ExportHtml_Proc;
extern TDBGrid_File_Hook DBGrid_ExportXml_Proc;
extern TDBGrid_Hook DBGrid_PrintSettings_Proc;
extern TDBGrid_Hook Grid_Setup_Proc;
extern TDBGrid_Hook DBGrid_PreparePrint_Proc;
extern TDBGrid_Hook Grid_SaveLayout_Proc;
extern TDBGrid_Load_Hook Grid_LoadLayout_Proc;
extern TDBGrid_Hook Grid_DeleteLayout_Proc;

// Clears all ten (program end, and tests).
void Reset_DBGrid_Hooks();

// The grid setup window saves and deletes a grid's layout file through these.
void Save_Grid_Layout(TRxDBGrid* grid);
void Delete_Grid_Layout(TRxDBGrid* grid);

}  // namespace zento
