/*
 * Holds the four hooks, empty until assigned, and clears them together; calling an empty
 * std::function throws, so callers must test first.
 */
#include "components/string_grid_print.h"

namespace zento {

TStrGrid_Hook StrGrid_ExportPdf_Proc;
TStrGrid_Hook StrGrid_Print_Proc;
TStrGrid_Hook StrGrid_PrintSettings_Proc;
TStrGrid_Hook StrGrid_PreparePrint_Proc;

void Reset_StrGrid_Hooks() {
  StrGrid_ExportPdf_Proc = nullptr;
  StrGrid_Print_Proc = nullptr;
  StrGrid_PrintSettings_Proc = nullptr;
  StrGrid_PreparePrint_Proc = nullptr;
}

}  // namespace zento
