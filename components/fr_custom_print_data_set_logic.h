#pragma once
// The base of the grid print components: a grid (or a rich text) turned into a report
// of the report layer, built in code on every run and then previewed or only prepared
// (the owner prints the prepared pages or writes them to PDF).
//
// All of them carry one page set-up: paper, margins, orientation (fixed or chosen by the
// width of the columns), a report title, a page header and a page footer of three texts
// each, the looks of the column titles and the cells, black-and-white printing, the
// centring of a narrow table and the reports printed before and after. The page options
// dialog (fr_tblopt_form.h) edits it.
//
// The printout: the report title on the first page, the column titles at the top of
// every page, one row per record and one column per printed column at their on-screen
// widths, a totals row after the last record, and the page header and footer texts,
// where "[DATE]", "[PAGE#]" and "[TITLE]" (the title's own text) print as they say.

#include <QString>

#include <functional>
#include <memory>
#include <vector>

#include "components/fr_section_params_logic.h"
#include "components/report/report_layout_logic.h"
#include "components/report/report_logic.h"

class QObject;

namespace zento {

enum TPrinterOrientation { poPortrait, poLandscape };

class TfrCustomPrintDataSet {
 public:
  using TPrintColumnEvent = std::function<void(int ColumnNo, int& Width)>;
  using TBeginDocEvent = std::function<void()>;

  TfrCustomPrintDataSet();
  virtual ~TfrCustomPrintDataSet();
  TfrCustomPrintDataSet(const TfrCustomPrintDataSet&) = delete;
  TfrCustomPrintDataSet& operator=(const TfrCustomPrintDataSet&) = delete;

  // The most columns a printout has; further columns are left out.
  static constexpr int Max_Print_Columns = 256;

  // Page set-up. PageWidth and PageHeight (millimetres) hold only with the custom paper.
  int PageSize = 9;
  int PageWidth = 0;
  int PageHeight = 0;
  TfrPageMargins PageMargins;
  TPrinterOrientation Orientation = poPortrait;
  TfrAdvSectionParams Title;
  TfrAdvSectionParams PageHeaderLeft;
  TfrAdvSectionParams PageHeaderCenter;
  TfrAdvSectionParams PageHeaderRight;
  TfrAdvSectionParams PageFooterLeft;
  TfrAdvSectionParams PageFooterCenter;
  TfrAdvSectionParams PageFooterRight;
  // The column titles and the cells.
  TfrSectionParams Header;
  TfrSectionParams Body;
  TPrintColumnEvent OnPrintColumn;
  TBeginDocEvent OnBeginDoc;
  bool Monochrome = false;
  // Reports printed before and after the grid, in the same document; the caller's.
  TReport* ReportBefore = nullptr;
  TReport* ReportAfter = nullptr;
  TfrAutoOrientation AutoOrientation;
  bool TryToCenter = true;
  bool HeaderOnlyOnFirstPage = true;
  bool HeaderOnFirstPage = true;
  bool FooterOnFirstPage = true;
  bool FooterOnLastPage = true;
  // A preview widget to show the preview in; none: the modal preview.
  QObject* Preview = nullptr;

  // Builds the report from the bound source and shows the preview (answers false), or
  // only prepares it and answers whether that succeeded. RowHeight 0 is the height of
  // Body. Without a bound source nothing is built.
  virtual bool PreviewOrPrepare(bool Preview, bool WordWrap, int RowHeight);
  bool PrepareOnly(bool WordWrap, int RowHeight) { return PreviewOrPrepare(false, WordWrap, RowHeight); }

  // The component's own report, built by the last run; its prepared pages with those of
  // the reports before and after.
  TReport& Report() { return report_; }
  const TPreparedReport& Prepared() const { return prepared_; }
  void Clear_Prepared() { prepared_ = TPreparedReport(); }

  // The seven texts in the order of the page options dialog: title, the page header
  // left, centre and right, the page footer left, centre and right.
  TfrAdvSectionParams& Print_Text(int index);

 protected:
  // The report's variables: TITLE is the title's own text.
  virtual bool GetValue(const QString& name, QString& value);
  // Fills an object just before it prints.
  virtual void FillCell(TReportView& view, const TReportFillContext& context);
  // The width of a printed column (ColumnNo from 1).
  virtual int ColumnWidth(int ColumnNo);
  virtual int PrintColumnCount() const { return 0; }
  // When the report starts: centring and OnBeginDoc.
  virtual void BeginDoc();
  // Reads the bound source: the row source, the column widths, the orientation.
  virtual void CollectColumns() {}
  // Builds the report's bands and objects; the rich text component has its own.
  virtual void BuildReport(int RowHeight);
  // The width the printed columns add up to, for centring; the totals row prints.
  virtual int Total_Print_Width() const { return 0; }
  virtual bool Prints_Totals() const { return true; }

  // The orientation by the collected widths, written back into Orientation.
  void ChooseOrientation();
  // Monochrome: black text and no fill.
  void Apply_Monochrome(TReportView& view) const;
  // The page geometry of the report: the left edge of the printout and its width.
  int Left_Edge() const { return x0_; }
  int Printable_Width() const { return p_; }
  void Page_Geometry();
  // The width of a printed column as the run took it.
  int Print_Width_Of(int ColumnNo) const;
  // A page header or footer text as its band prints it.
  void Add_Page_Text(TReportBand& band, const QString& name, const TfrAdvSectionParams& section, int top,
                     int height, bool stretched, bool fill);

  TReport report_;
  TPreparedReport prepared_;
  TReportDBDataSource db_rows_{QStringLiteral("frGridDBDataSet1")};
  TReportUserDataSource user_rows_{QStringLiteral("frGridDBDataSet1")};
  TReportUserDataSource columns_{QStringLiteral("frGridUserDataSet1")};
  // The row source of the run: db_rows_, user_rows_ or none.
  TReportDataSource* rows_ = nullptr;
  // The totals row's look.
  TfrSectionParams totals_;
  std::vector<int> widths_;
  std::vector<int> print_widths_;
  bool word_wrap_ = true;

 private:
  int x0_ = 0;
  int p_ = 0;
};

}  // namespace zento
