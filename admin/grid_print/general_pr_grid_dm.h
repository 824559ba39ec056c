#pragma once
// Tgeneral_pr_grid_DM: the grid print module's one object per program. It prints the
// program's data and string grids through the grid print components, previews them,
// writes them to PDF and shows their page options dialog, each grid with its own page
// settings file and remembered printer (print_settings_file_logic.h). The black-and-white
// flag is one for all grids of the computer, kept in "Layouts.ini" [general_pr_grid_DM]
// Grid_Report1_Monochrome and written back only by a run that saved some print settings.

#include <QString>

#include <functional>
#include <map>
#include <memory>

#include "components/fr_print_grid_logic.h"
#include "components/fr_print_rx_rich_logic.h"
#include "components/fr_print_string_grid_logic.h"
#include "components/fr_tblopt_form_logic.h"
#include "components/string_grid_print.h"

class QWidget;

namespace zento {

class TMyCustomGrid;
class TMyStringGrid;
class TMyStringGridPrintSource;
class TRxDBGrid;

inline constexpr const char* Pdf_File_Filter = "PDF files (*.pdf)|*.pdf";
inline constexpr const char* Pdf_Creator_Text = "Zento net";

// The print key of a grid: its form's class name and its name, "_" and its "Tag"
// property when that is not 0.
QString Grid_Print_Key(const QWidget* grid);

class Tgeneral_pr_grid_DM {
 public:
  // program_folder ends with "/"; rpt_folder holds the print settings files.
  Tgeneral_pr_grid_DM(const QString& program_folder, const QString& rpt_folder);
  ~Tgeneral_pr_grid_DM();
  Tgeneral_pr_grid_DM(const Tgeneral_pr_grid_DM&) = delete;
  Tgeneral_pr_grid_DM& operator=(const Tgeneral_pr_grid_DM&) = delete;

  TfrPrintGrid Grid_Report1;
  TfrPrintStringGrid frPrint1;
  TfrPrintRxRich frPrintRich;
  bool Print_Settings_Saved = false;

  // Binding a grid: key, printer, settings, then the grid's own texts.
  void Prepare_DBGrid_Print(TRxDBGrid* grid);
  void Prepare_StrGrid_Print_On(TMyStringGrid* grid, TfrPrintStringGrid& print);
  void Prepare_StrGrid_Print(TMyStringGrid* grid) { Prepare_StrGrid_Print_On(grid, frPrint1); }

  void DBGrid_Print(TRxDBGrid* grid, bool preview, bool word_wrap, const TGridReports& reports);
  void StrGrid_Print(TMyStringGrid* grid, const TGridReports& reports);
  void DBGrid_Export_Pdf(TRxDBGrid* grid, bool word_wrap, const TGridReports& reports);
  void StrGrid_Export_Pdf(TMyStringGrid* grid, const TGridReports& reports);
  void DBGrid_Print_Settings(TRxDBGrid* grid);
  // The grid as an HTML page like its printout, and its data set as XML; a file that
  // cannot be written throws.
  void DBGrid_Export_Html(TRxDBGrid* grid, const QString& file_name);
  void DBGrid_Export_Xml(TRxDBGrid* grid, const QString& file_name);
  void StrGrid_Print_Settings(TMyStringGrid* grid);

  // The settings file of a key into a component; a value that does not read throws.
  void Load_Print_Settings(const QString& key, TfrCustomPrintDataSet& print);
  void Save_Print_Settings(const QString& key, const TfrCustomPrintDataSet& print);
  void Load_Printer_Choice(const QString& key);
  void Save_Printer_Choice(const QString& key);

  const QString& Ini_File() const { return ini_file_; }

  // What the module asks the operator; tests answer them.
  // The page options dialog with the seven "may edit" flags; true when confirmed.
  std::function<bool(TfrCustomPrintDataSet& print, const TPrintTextsEditable& editable)> Page_Options;
  // The print dialog before a prepared report is printed; false: nothing is printed.
  std::function<bool()> Print_Dialog;
  // The PDF file to write; empty when cancelled.
  std::function<QString()> Ask_Pdf_File;

 private:
  // The grid's own texts for every text the operator may not set.
  static void Put_Fixed_Texts(const TMyCustomGrid& grid, TfrCustomPrintDataSet& print);
  static TPrintTextsEditable Editable_Texts(const TMyCustomGrid& grid);
  void Set_Reports(TfrCustomPrintDataSet& print, const TGridReports& reports);
  static void Clear_Run(TfrCustomPrintDataSet& print);
  void Print_Prepared(TfrCustomPrintDataSet& print);
  void Write_Pdf(TfrCustomPrintDataSet& print, const QString& file_name);

  QString ini_file_;
  QString rpt_folder_;
  // What each string-grid component is bound to.
  std::map<const TfrPrintStringGrid*, std::unique_ptr<TMyStringGridPrintSource>> str_sources_;
};

}  // namespace zento
