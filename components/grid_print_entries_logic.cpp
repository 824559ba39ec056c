/*
 * Runs a grid's print and export hooks in a fixed order: bookmark, before step, hook, after step,
 * return to the bookmark. PreparePrint runs its hook alone, and a missing hook ends the call
 * early.
 */
#include "components/grid_print_entries_logic.h"

#include "components/string_grid_print.h"
#include "database/data_set.h"

namespace zento {

QString No_Print_Hook_Text(TGridPrintEntry entry) {
  switch (entry) {
    case TGridPrintEntry::ExportToPdf: return QString::fromUtf8(No_Pdf_Export_Text);
    case TGridPrintEntry::PrintGrid: return QString::fromUtf8(No_Print_Text);
    case TGridPrintEntry::PrintSettings: return QString::fromUtf8(No_Print_Settings_Text);
    case TGridPrintEntry::ExportToHtml: return QStringLiteral("Δεν είναι δυνατό να γίνει εξαγωγή σε html");
    case TGridPrintEntry::ExportToXml: return QStringLiteral("Δεν είναι δυνατό να γίνει εξαγωγή σε xml");
    case TGridPrintEntry::PreparePrint: break;
  }
  return QString();
}

TGridPrintResult Run_Grid_Print_Entry(TGridPrintFrame& grid, TGridPrintEntry entry, const TGridPrintCall& hook) {
  if (!hook) {
    const QString text = No_Print_Hook_Text(entry);
    if (!text.isEmpty()) grid.Print_Frame_Message(text);
    return TGridPrintResult::No_Hook;
  }
  if (entry == TGridPrintEntry::PreparePrint) return hook() ? TGridPrintResult::Done : TGridPrintResult::Hook_Failed;

  // Kept for comparison after the hook: the bookmark is used only if the grid still has this same
  // dataset.
  TDataSet* data_set = grid.Print_Frame_Data_Set();
  const TBookmark bookmark = data_set ? data_set->GetBookmark() : TBookmark();
  grid.Print_Frame_Before();
  // A failed hook leaves at once, so the dataset is not moved back to the bookmark either.
  if (!hook()) return TGridPrintResult::Hook_Failed;
  grid.Print_Frame_After();
  // The hook may have taken the grid off its dataset.
  if (data_set && data_set == grid.Print_Frame_Data_Set() && !bookmark.isEmpty()) data_set->GotoBookmark(bookmark);
  return TGridPrintResult::Done;
}

}  // namespace zento
