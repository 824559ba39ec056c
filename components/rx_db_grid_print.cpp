// The form grid's print and export entry points and what its printout reads.

#include <QGuiApplication>

#include "components/msg_box.h"
#include "components/rx_db_grid.h"
#include "database/services/message_box.h"

namespace zento {

namespace rx_db_grid_print {

// The hook's own call: false when it failed.
TGridPrintCall Guarded(const std::function<void()>& call) {
  // Any exception from the hook, whatever its type, becomes false and does not reach the caller.
  // The returned function holds call by reference, so it must not be run after call is gone.
  return [&call] {
    try {
      call();
      return true;
    } catch (...) {
      return false;
    }
  };
}

}  // namespace rx_db_grid_print

// Without a hook an empty TGridPrintCall is passed and call is never run. Running it would invoke
// an unset hook, and the guard would turn that into an ordinary failure, hiding the difference
// between a missing hook and a failed one.
void TRxDBGrid::Run_Print_Entry(TGridPrintEntry entry, const std::function<void()>& call, bool hook_set) {
  last_print_result_ =
      Run_Grid_Print_Entry(*this, entry, hook_set ? rx_db_grid_print::Guarded(call) : TGridPrintCall());
}

// The lambda captures the arguments by reference, which holds only for the duration of this call.
// The hook gets the report that follows the grid first and the one that precedes it second.
void TRxDBGrid::ExportToPdf(bool Flag, TGridReport* ReportAfter, TGridReport* ReportBefore) {
  Run_Print_Entry(
      TGridPrintEntry::ExportToPdf, [&] { DBGrid_ExportPdf_Proc(this, Flag, {ReportAfter, ReportBefore}); },
      static_cast<bool>(DBGrid_ExportPdf_Proc));
}

void TRxDBGrid::PrintGrid(bool Flag1, bool Flag2, TGridReport* ReportAfter, TGridReport* ReportBefore) {
  Run_Print_Entry(
      TGridPrintEntry::PrintGrid, [&] { DBGrid_Print_Proc(this, Flag1, Flag2, {ReportAfter, ReportBefore}); },
      static_cast<bool>(DBGrid_Print_Proc));
}

void TRxDBGrid::PrintSettings() {
  Run_Print_Entry(
      TGridPrintEntry::PrintSettings, [&] { DBGrid_PrintSettings_Proc(this); },
      static_cast<bool>(DBGrid_PrintSettings_Proc));
}

void TRxDBGrid::PreparePrint() {
  Run_Print_Entry(
      TGridPrintEntry::PreparePrint, [&] { DBGrid_PreparePrint_Proc(this); },
      static_cast<bool>(DBGrid_PreparePrint_Proc));
}

void TRxDBGrid::ExportToHtml(const QString& file_name) {
  Run_Print_Entry(
      TGridPrintEntry::ExportToHtml, [&] { DBGrid_ExportHtml_Proc(this, file_name); },
      static_cast<bool>(DBGrid_ExportHtml_Proc));
}

void TRxDBGrid::ExportToXml(const QString& file_name) {
  Run_Print_Entry(
      TGridPrintEntry::ExportToXml, [&] { DBGrid_ExportXml_Proc(this, file_name); },
      static_cast<bool>(DBGrid_ExportXml_Proc));
}

void TRxDBGrid::Print_Frame_Before() { DoBeforePrint(this); }
void TRxDBGrid::Print_Frame_After() { DoAfterPrint(this); }

void TRxDBGrid::Print_Frame_Message(const QString& text) {
  Msg_Box_Flags(text, QGuiApplication::applicationDisplayName(), Msg_Icon_Info);
}

bool TRxDBGrid::Print_Has_Indicator() const { return (Options() & dgIndicator) != 0; }

bool TRxDBGrid::Print_Cell_Params(TField* field, QFont& font, TColor& font_color, TColor& background,
                                  bool highlight, bool high_active_row) {
  // Without a handler the result is false and font and colours stay as passed in. Only
  // OnGetCellParams is consulted here, so colours set through OnGetCellProps on the screen do not
  // come through this method.
  if (!OnGetCellParams) return false;
  OnGetCellParams(this, field, font, font_color, background, highlight, high_active_row);
  return true;
}

}  // namespace zento
