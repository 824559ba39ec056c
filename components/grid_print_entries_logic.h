#pragma once
// The frame the form grid puts around its print and export hooks: the dataset's current
// record is kept, OnBeforePrint and OnAfterPrint fire around the hook, and the record
// is restored after it. A hook that fails leaves out the after steps and its failure
// goes back to the caller. Without the hook the grid shows its "not possible" message
// and nothing else happens; preparing the print has neither message nor frame.

#include <QString>

#include <functional>

namespace zento {

class TDataSet;

enum class TGridPrintEntry { ExportToPdf, PrintGrid, PrintSettings, PreparePrint, ExportToHtml, ExportToXml };

// The message of an entry whose hook is not set (none for PreparePrint).
QString No_Print_Hook_Text(TGridPrintEntry entry);

// What the frame needs of the grid.
class TGridPrintFrame {
 public:
  virtual ~TGridPrintFrame() = default;
  // The dataset of the grid's data link; none without one.
  virtual TDataSet* Print_Frame_Data_Set() const = 0;
  // The grid's before-print and after-print steps (they fire its events).
  virtual void Print_Frame_Before() = 0;
  virtual void Print_Frame_After() = 0;
  // Shows a message in the plain message box.
  virtual void Print_Frame_Message(const QString& text) = 0;
};

enum class TGridPrintResult { Done, No_Hook, Hook_Failed };

// One call of an installed hook: true when it did its work.
using TGridPrintCall = std::function<bool()>;

// Runs an entry point: `hook` empty means the hook is not set.
TGridPrintResult Run_Grid_Print_Entry(TGridPrintFrame& grid, TGridPrintEntry entry, const TGridPrintCall& hook);

}  // namespace zento
