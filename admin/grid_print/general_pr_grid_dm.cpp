/*
 * Prints, previews and exports grids through three print components that live as long as the
 * module object. A run binds the grid, loads the printer and page settings stored under the grid's
 * key, puts in the texts the operator may not edit, builds the report and then clears the
 * component for the next run. HTML export uses the same preparation but writes its own page, while
 * XML export goes straight to the data set. The monochrome flag of Grid_Report1 is the shared one:
 * it is read from the ini file at the start, passed to each settings load and written back by the
 * destructor.
 */
#include "admin/grid_print/general_pr_grid_dm.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>
#include <QPrinter>
#include <QSettings>
#include <QWidget>

#include <stdexcept>

#include "admin/grid_print/dataset_xml_logic.h"
#include "admin/grid_print/grid_html_page_logic.h"
#include "admin/grid_print/print_settings_file_logic.h"
#include "components/font_style_logic.h"
#include "components/grid_export_logic.h"
#include "components/fr_tblopt_form.h"
#include "components/my_string_grid.h"
#include "components/my_string_grid_print_source.h"
#include "components/report/report_printers_logic.h"
#include "components/report/report_render_logic.h"
#include "components/rx_db_grid.h"
#include "components/services/dialogs.h"

namespace zento {

namespace general_pr_grid_dm {

constexpr const char* Storage_Section = "general_pr_grid_DM";
constexpr const char* Monochrome_Key = "Grid_Report1_Monochrome";

// A height of 16 gives 12 points and 13 gives 9.75, which is why the size is set as a fraction.
void Set_Font(TfrSectionParams& section, int pixel_height, bool bold, TColor color) {
  section.Font.Font = QFont(QStringLiteral("Arial"));
  // The character heights of the design are pixels on a 96 dpi screen.
  section.Font.Font.setPointSizeF(pixel_height * 72.0 / 96.0);
  section.Font.Font.setBold(bold);
  section.Font.Color = color;
}

// The design of the sections of the three components.
void Design(TfrCustomPrintDataSet& print, double page_spacing) {
  Set_Font(print.Title, 16, true, clWindowText);
  print.Title.Color = clWhite;
  print.Title.Frame = 0;
  print.Title.SetVertSpacing(1.5);
  print.Title.VertAlignment = fralMiddle;
  // Index 0 is the title, which has its own design above. The indexes 1 to 6 are the three page
  // header and three page footer texts.
  for (int i = 1; i < 7; ++i) {
    TfrAdvSectionParams& section = print.Print_Text(i);
    Set_Font(section, 13, false, clWindowText);
    section.Color = clWhite;
    section.Frame = 0;
    section.SetVertSpacing(page_spacing);
  }
  print.PageHeaderLeft.Align = taLeftJustify;
  print.PageFooterLeft.Align = taLeftJustify;
  print.PageHeaderRight.Align = taRightJustify;
  print.PageFooterRight.Align = taRightJustify;
  Set_Font(print.Header, 13, true, clBlack);
  print.Header.Color = clSilver;
  print.Header.Frame = frAllLines;
  print.Header.SetVertSpacing(1.5);
  print.Header.VertAlignment = fralMiddle;
  Set_Font(print.Body, 13, false, clWindowText);
  print.Body.Color = clWhite;
  print.Body.Frame = frAllLines;
  print.Body.SetVertSpacing(1.0);
  print.Body.VertAlignment = fralMiddle;
  print.PageSize = 9;
  print.PageWidth = 0;
  print.PageHeight = 0;
  print.PageMargins.UseMargins = true;
  print.Monochrome = false;
  print.HeaderOnlyOnFirstPage = true;
  print.HeaderOnFirstPage = true;
  print.FooterOnFirstPage = true;
  print.FooterOnLastPage = true;
}

// Unbinds the data grid at the end of a run, also after an error.
struct TUnbind_Grid {
  // Only a reference is held, so the component must outlive this object.
  TfrPrintGrid& print;
  ~TUnbind_Grid() { print.SetDBGrid(nullptr); }
};

// "PDF files (*.pdf)|*.pdf" becomes "PDF files (*.pdf)". A filter without a bar comes back whole.
QString Qt_Filter(const char* filter) {
  // "Name (*.ext)|*.ext" as the file dialog's "Name (*.ext)".
  return QString::fromUtf8(filter).section(QLatin1Char('|'), 0, 0);
}

}  // namespace general_pr_grid_dm

namespace gpd = general_pr_grid_dm;

QString Grid_Print_Key(const QWidget* grid) {
  const QWidget* form = grid->window();
  QString form_class;
  // window() returns the widget itself when it has no parent window, so a grid that stands alone
  // gets an empty form class.
  if (form && form != grid) {
    form_class = QString::fromLatin1(form->metaObject()->className());
    // The namespace is cut off, so a class zento::TSomeForm gives "TSomeForm" in the key.
    const int colons = form_class.lastIndexOf(QLatin1String("::"));
    if (colons >= 0) form_class = form_class.mid(colons + 2);
  }
  // A grid without a "Tag" property gives an invalid QVariant, which toInt turns into 0.
  return Grid_Print_Key_Of(form_class, grid->objectName(), grid->property("Tag").toInt());
}

// Design sets the common look of a component, so the settings that differ must come after it. This
// holds for the stored monochrome flag too, since Design resets it to false.
Tgeneral_pr_grid_DM::Tgeneral_pr_grid_DM(const QString& program_folder, const QString& rpt_folder)
    : ini_file_(program_folder + QStringLiteral("Layouts.ini")), rpt_folder_(rpt_folder) {
  gpd::Design(Grid_Report1, 1.0);
  Grid_Report1.AutoOrientation.Enabled = true;
  Grid_Report1.AutoOrientation.SetResizePercent(95);
  gpd::Design(frPrint1, 2.0);
  frPrint1.AutoOrientation.Enabled = true;
  frPrint1.AutoOrientation.SetResizePercent(20);
  gpd::Design(frPrintRich, 2.0);
  frPrintRich.Body.Frame = 0;
  frPrintRich.TryToCenter = false;
  QSettings ini(ini_file_, QSettings::IniFormat);
  ini.beginGroup(QString::fromLatin1(gpd::Storage_Section));
  Grid_Report1.Monochrome = ini.value(QString::fromLatin1(gpd::Monochrome_Key), false).toBool();

  // The three hooks get working defaults here. They are public members, so a caller can replace
  // them before a run.
  Page_Options = [](TfrCustomPrintDataSet& print, const TPrintTextsEditable& e) {
    return ShowPageOptions(print, e[0], e[1], e[2], e[3], e[4], e[5], e[6]);
  };
  Print_Dialog = [] {
    // Without any printer the dialog is not shown, and the false result makes Print_Prepared
    // return without printing.
    if (Report_Printers().Printer_Names().isEmpty()) return false;
    QPrinter printer;
    printer.setPrinterName(Report_Printer_Name());
    if (!Dialogs().Print_Setup(printer)) return false;
    // A printer picked in the dialog becomes the report printer for later runs too, not just for
    // this one. Nothing is selected again when the name is empty or unchanged.
    if (!printer.printerName().isEmpty() && printer.printerName() != Report_Printer_Name())
      Select_Report_Printer(printer.printerName());
    return true;
  };
  Ask_Pdf_File = [] {
    TFile_Request request;
    request.filter = gpd::Qt_Filter(Pdf_File_Filter);
    return Dialogs().Save_File_Name(request);
  };
}

Tgeneral_pr_grid_DM::~Tgeneral_pr_grid_DM() {
  if (!Print_Settings_Saved) return;
  QSettings ini(ini_file_, QSettings::IniFormat);
  ini.beginGroup(QString::fromLatin1(gpd::Storage_Section));
  ini.setValue(QString::fromLatin1(gpd::Monochrome_Key), Grid_Report1.Monochrome);
  ini.endGroup();
  ini.sync();
  Print_Settings_Saved = false;
}

// The shared monochrome flag is passed in from Grid_Report1 whichever component is loaded. Only
// the result Bad_Value throws, with the offending value in the message; other results return
// normally.
void Tgeneral_pr_grid_DM::Load_Print_Settings(const QString& key, TfrCustomPrintDataSet& print) {
  QString bad;
  const TPrint_Settings_Read read = Load_Print_Settings_From(
      rpt_folder_, key, print, Grid_Report1.Monochrome,
      [](const QString& text) { Dialogs().Message_Dialog({text, QString(), 0}); }, &bad);
  if (read == TPrint_Settings_Read::Bad_Value)
    throw std::runtime_error(QStringLiteral("print settings of %1: %2 is not a valid value").arg(key, bad).toStdString());
}

void Tgeneral_pr_grid_DM::Save_Print_Settings(const QString& key, const TfrCustomPrintDataSet& print) {
  const QString file_name = Print_Settings_File_Name(rpt_folder_, key);
  // Only the grid's own file: the default one is never written by a save.
  if (key != QLatin1String(Default_Print_Settings_Key)) Write_Print_Settings(file_name, key, print);
  // The flag is set even for the default key, where no settings file was written, so the
  // destructor still stores the monochrome flag.
  Print_Settings_Saved = true;
}

// The key becomes a group name in the ini file. A key that fails the check leaves the present
// printer selected.
void Tgeneral_pr_grid_DM::Load_Printer_Choice(const QString& key) {
  if (!Is_Safe_File_Key(key)) return;
  QSettings ini(ini_file_, QSettings::IniFormat);
  ini.beginGroup(key);
  TPrinter_Choice stored;
  stored.Name = ini.value(QStringLiteral("PRINTER_NAME"), QString()).toString();
  bool ok = false;
  stored.Index = ini.value(QStringLiteral("PRINTER_INDEX"), -1).toInt(&ok);
  // A failed toInt returns 0, which would pass for a real index. It is put back to -1, the value
  // used when nothing is stored.
  if (!ok) stored.Index = -1;
  const QStringList printers = Report_Printers().Printer_Names();
  const QString present = Report_Printer_Name();
  // An empty result leaves the selected printer alone. The index of the present printer is -1 when
  // it is not in the list.
  if (const std::optional<QString> chosen = Printer_To_Choose(stored, printers, printers.indexOf(present), present))
    Select_Report_Printer(*chosen);
}

void Tgeneral_pr_grid_DM::Save_Printer_Choice(const QString& key) {
  if (!Is_Safe_File_Key(key)) return;
  const QString present = Report_Printer_Name();
  const TPrinter_Choice choice = Printer_Choice_To_Store(Report_Printer_Is_Default(), present,
                                                         Report_Printers().Printer_Names().indexOf(present));
  QSettings ini(ini_file_, QSettings::IniFormat);
  ini.beginGroup(key);
  ini.setValue(QStringLiteral("PRINTER_NAME"), choice.Name);
  ini.setValue(QStringLiteral("PRINTER_INDEX"), choice.Index);
  ini.endGroup();
  ini.sync();
}

// The order is title, then left, centre and right header, then left, centre and right footer. It
// must match the indexes of Print_Text, the list in Put_Fixed_Texts and the arguments passed to
// ShowPageOptions. If only the User_Title bit is set, the result is true followed by six times
// false.
TPrintTextsEditable Tgeneral_pr_grid_DM::Editable_Texts(const TMyCustomGrid& grid) {
  const int memos = grid.Allow_Print_Memos;
  return {(memos & TMyCustomGrid::User_Title) != 0,    (memos & TMyCustomGrid::User_L_Header) != 0,
          (memos & TMyCustomGrid::User_C_Header) != 0, (memos & TMyCustomGrid::User_R_Header) != 0,
          (memos & TMyCustomGrid::User_L_Footer) != 0, (memos & TMyCustomGrid::User_C_Footer) != 0,
          (memos & TMyCustomGrid::User_R_Footer) != 0};
}

// This has to run after Load_Print_Settings, so that the grid's own texts win over those a load
// has put in. Texts the operator may edit keep what the component already holds.
void Tgeneral_pr_grid_DM::Put_Fixed_Texts(const TMyCustomGrid& grid, TfrCustomPrintDataSet& print) {
  const TPrintTextsEditable editable = Editable_Texts(grid);
  const QString* own[] = {&grid.User_T_Str,  &grid.User_LH_Str, &grid.User_CH_Str, &grid.User_RH_Str,
                          &grid.User_LF_Str, &grid.User_CF_Str, &grid.User_RF_Str};
  for (int i = 0; i < Print_Text_Count; ++i)
    if (!editable[i]) print.Print_Text(i).Text = *own[i];
}

// The grid is still bound on return. The print and export methods of this class create a
// TUnbind_Grid first, so that the binding ends with the run.
void Tgeneral_pr_grid_DM::Prepare_DBGrid_Print(TRxDBGrid* grid) {
  Grid_Report1.SetDBGrid(grid);
  const QString key = Grid_Print_Key(grid);
  Load_Printer_Choice(key);
  Load_Print_Settings(key, Grid_Report1);
  Put_Fixed_Texts(*grid, Grid_Report1);
}

void Tgeneral_pr_grid_DM::Prepare_StrGrid_Print_On(TMyStringGrid* grid, TfrPrintStringGrid& print) {
  const QString key = Grid_Print_Key(grid);
  Load_Printer_Choice(key);
  Load_Print_Settings(key, print);
  // The component stays bound to the last grid until the next use binds another.
  auto source = std::make_unique<TMyStringGridPrintSource>(grid);
  // The component is pointed at the new source before the map entry is replaced. The assignment
  // below destroys the previous source, so the other order would leave the component holding a
  // dangling pointer for a moment. Moving the unique_ptr does not change the address.
  print.SetStrGrid(source.get());
  str_sources_[&print] = std::move(source);
  Put_Fixed_Texts(*grid, print);
}

void Tgeneral_pr_grid_DM::Set_Reports(TfrCustomPrintDataSet& print, const TGridReports& reports) {
  // Anything that is not one of the report layer's reports counts as none.
  print.ReportBefore = dynamic_cast<TReport*>(reports.ReportBefore);
  print.ReportAfter = dynamic_cast<TReport*>(reports.ReportAfter);
}

// Drops the pointers to the caller's reports and the prepared pages, so that nothing of this run
// shows up in the next one. The bound grid is left alone.
void Tgeneral_pr_grid_DM::Clear_Run(TfrCustomPrintDataSet& print) {
  print.ReportBefore = nullptr;
  print.ReportAfter = nullptr;
  print.Report().Clear();
  print.Clear_Prepared();
}

// An unset hook counts as a refusal, and both end quietly. Only a failed print throws, with the
// reason given by Print_Report.
void Tgeneral_pr_grid_DM::Print_Prepared(TfrCustomPrintDataSet& print) {
  if (!Print_Dialog || !Print_Dialog()) return;
  QString why;
  if (!Print_Report(print.Prepared(), &why)) throw std::runtime_error(why.toStdString());
}

void Tgeneral_pr_grid_DM::Write_Pdf(TfrCustomPrintDataSet& print, const QString& file_name) {
  QString why;
  if (!Export_Report_Pdf(print.Prepared(), file_name, &why, QString::fromLatin1(Pdf_Creator_Text)))
    throw std::runtime_error(why.toStdString());
}

void Tgeneral_pr_grid_DM::DBGrid_Print(TRxDBGrid* grid, bool preview, bool word_wrap, const TGridReports& reports) {
  // Created before the preparation, so the grid is also unbound when loading its settings throws.
  // Its destructor runs after Clear_Run on both ways out.
  gpd::TUnbind_Grid unbind{Grid_Report1};
  Prepare_DBGrid_Print(grid);
  Set_Reports(Grid_Report1, reports);
  try {
    const bool built = Grid_Report1.PreviewOrPrepare(preview, word_wrap, 0);
    // With preview on, this direct printing step is skipped. Without it, the pages go to the print
    // dialog only if a report was built.
    if (!preview && built) Print_Prepared(Grid_Report1);
  } catch (...) {
    Clear_Run(Grid_Report1);
    throw;
  }
  Clear_Run(Grid_Report1);
}

// A string grid is shown as a preview with word wrap on. No unbinding follows, because the source
// object stays in str_sources_ until another grid is bound.
void Tgeneral_pr_grid_DM::StrGrid_Print(TMyStringGrid* grid, const TGridReports& reports) {
  Prepare_StrGrid_Print(grid);
  Set_Reports(frPrint1, reports);
  try {
    frPrint1.PreviewOrPrepare(true, true, 0);
  } catch (...) {
    Clear_Run(frPrint1);
    throw;
  }
  Clear_Run(frPrint1);
}

void Tgeneral_pr_grid_DM::DBGrid_Export_Pdf(TRxDBGrid* grid, bool word_wrap, const TGridReports& reports) {
  // The file is asked for first, so a cancel ends the run before any printer or settings are
  // loaded.
  QString file_name = Ask_Pdf_File ? Ask_Pdf_File() : QString();
  if (file_name.isEmpty()) return;
  gpd::TUnbind_Grid unbind{Grid_Report1};
  Prepare_DBGrid_Print(grid);
  Set_Reports(Grid_Report1, reports);
  try {
    if (Grid_Report1.PreviewOrPrepare(false, word_wrap, 0)) {
      // The name "list" becomes "list.pdf", while "list.txt" keeps its own suffix.
      if (QFileInfo(file_name).suffix().isEmpty()) file_name += QStringLiteral(".pdf");
      Write_Pdf(Grid_Report1, file_name);
    }
  } catch (...) {
    Clear_Run(Grid_Report1);
    throw;
  }
  Clear_Run(Grid_Report1);
}

void Tgeneral_pr_grid_DM::StrGrid_Export_Pdf(TMyStringGrid* grid, const TGridReports& reports) {
  const QString file_name = Ask_Pdf_File ? Ask_Pdf_File() : QString();
  if (file_name.isEmpty()) return;
  // From here the run matches the one for data grids, but on frPrint1 and without an unbinding
  // object.
  Prepare_StrGrid_Print(grid);
  Set_Reports(frPrint1, reports);
  try {
    // Written only when the report was built (an empty report has no page to write).
    if (frPrint1.PreviewOrPrepare(false, true, 0)) Write_Pdf(frPrint1, file_name);
  } catch (...) {
    Clear_Run(frPrint1);
    throw;
  }
  Clear_Run(frPrint1);
}

void Tgeneral_pr_grid_DM::DBGrid_Export_Html(TRxDBGrid* grid, const QString& file_name) {
  gpd::TUnbind_Grid unbind{Grid_Report1};
  Prepare_DBGrid_Print(grid);
  // The look comes from the grid as it is on screen, while the page start and end also take the
  // prepared Grid_Report1 with its texts and settings.
  TGrid_Html_Look look;
  look.Font_Name = grid->font().family();
  look.Font_Pixels = Font_Pixel_Height(grid->font());
  look.Font_Color = From_QColor(grid->palette().color(QPalette::Text));
  look.Empty_Color = grid->EmptyColor();
  look.Line_Width = grid->GridLineWidth();
  look.Line_Color = grid->LineColor();
  const QString title = QGuiApplication::applicationDisplayName();

  // The page goes to the file line by line as the rows are walked, so a long grid's page
  // is never held whole; the file is opened with the table's first line, so a grid with
  // nothing to export leaves no file.
  const auto failed = [&file_name] {
    return std::runtime_error(QStringLiteral("%1 could not be written").arg(file_name).toStdString());
  };
  QSaveFile file(file_name);
  const auto write = [&file](const QString& line) { file.write(Grid_Html_Line_Bytes(line)); };
  // Grid_To_Html_Table fills this, and table_line reads it when the first line arrives to write
  // the page start. The rules must therefore be complete before that first line is passed on.
  QString column_rules;
  const auto table_line = [&](const QString& line) {
    if (!file.isOpen()) {
      if (!file.open(QIODevice::WriteOnly)) throw failed();
      for (const QString& start : Grid_Html_Page_Start(look, Grid_Report1, title, column_rules)) write(start);
    }
    write(line);
  };
  // Returning here without a commit leaves a file that already has this name untouched.
  if (!Grid_To_Html_Table(grid, table_line, column_rules, QString(), QString::fromLatin1(Html_Table_Id))) return;
  for (const QString& end : Grid_Html_Page_End(Grid_Report1)) write(end);
  // The single writes are not checked, because QSaveFile remembers a write error and then lets
  // commit fail.
  if (!file.commit()) throw failed();
}

void Tgeneral_pr_grid_DM::DBGrid_Export_Xml(TRxDBGrid* grid, const QString& file_name) {
  // The empty root makes the data set's own name the root element. A grid without a data set, or
  // with a closed one, writes no file and raises no error.
  if (grid->DataSource() && grid->DataSet()) DataSet_To_Xml_File(grid->DataSet(), QString(), file_name);
}

void Tgeneral_pr_grid_DM::DBGrid_Print_Settings(TRxDBGrid* grid) {
  const QString key = Grid_Print_Key(grid);
  Load_Printer_Choice(key);
  Load_Print_Settings(key, Grid_Report1);
  // When the dialog is not confirmed, nothing is stored, but the component keeps the settings
  // loaded above until the next load.
  if (!Page_Options || !Page_Options(Grid_Report1, Editable_Texts(*grid))) return;
  Save_Print_Settings(key, Grid_Report1);
  Save_Printer_Choice(key);
  // The flag is one for all grids, so the other two components take over what was confirmed here.
  frPrint1.Monochrome = Grid_Report1.Monochrome;
  frPrintRich.Monochrome = Grid_Report1.Monochrome;
}

void Tgeneral_pr_grid_DM::StrGrid_Print_Settings(TMyStringGrid* grid) {
  const QString key = Grid_Print_Key(grid);
  Load_Printer_Choice(key);
  Load_Print_Settings(key, frPrint1);
  if (!Page_Options || !Page_Options(frPrint1, Editable_Texts(*grid))) return;
  Save_Print_Settings(key, frPrint1);
  Save_Printer_Choice(key);
  // Grid_Report1 must get the flag from a string grid as well, since its copy is the one that
  // later loads use and the destructor stores.
  Grid_Report1.Monochrome = frPrint1.Monochrome;
  frPrintRich.Monochrome = frPrint1.Monochrome;
}

}  // namespace zento
