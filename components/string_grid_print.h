#pragma once
// The four process-wide hooks through which the string grid prints and exports: empty at
// program start, set by the grid printing module when it starts and cleared when it ends.
// Without them the grid's print operations show their "not possible" messages.

#include <functional>

namespace zento {

class TMyStringGrid;
class TGridReport;

// The optional reports of the caller, printed after and before the grid.
struct TGridReports {
  TGridReport* ReportAfter = nullptr;
  TGridReport* ReportBefore = nullptr;
};

using TStrGrid_Hook = std::function<void(TMyStringGrid* grid, const TGridReports& reports)>;

extern TStrGrid_Hook StrGrid_ExportPdf_Proc;
extern TStrGrid_Hook StrGrid_Print_Proc;
// These two get no reports.
extern TStrGrid_Hook StrGrid_PrintSettings_Proc;
extern TStrGrid_Hook StrGrid_PreparePrint_Proc;

// Clears all four (program end, and tests).
void Reset_StrGrid_Hooks();

// The messages of a program without the printing module.
inline constexpr const char* No_Pdf_Export_Text = "Δεν είναι δυνατό να γίνει εξαγωγή σε PDF.";
inline constexpr const char* No_Print_Text = "Δεν είναι δυνατό να γίνει εκτύπωση.";
inline constexpr const char* No_Print_Settings_Text = "Δεν είναι δυνατό να ρυθμίσετε τις εκτυπώσεις.";

}  // namespace zento
