/*
 * Turns a set of rows and columns into a banded report, then previews it or prepares it for
 * printing. PreviewOrPrepare drives a run: it clears the state of the last one, has CollectColumns
 * supply the rows and widths, lays out the bands in BuildReport and passes the report on to
 * Prepare_Reports. The report calls back through the handlers set in the constructor for values,
 * cell looks, column widths and the start of the document. The data bands describe a single column
 * cell, which is crossed with the column source. The left edge and usable width worked out by
 * Page_Geometry are shared by the layout and the centring.
 */
#include "components/fr_custom_print_data_set_logic.h"

#include "components/report/report_paper_logic.h"
#include "components/report/report_printers_logic.h"
#include "database/data_set.h"

#include <algorithm>
#include <numeric>

namespace zento {

namespace fr_custom_print_data_set_logic {

QPageLayout::Orientation Page_Orientation(TPrinterOrientation orientation) {
  return orientation == poLandscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

// The printable width and height of a blank page of the paper on the selected printer,
// in report units.
QSizeF Printable_Size(const QPageSize& paper, QPageLayout::Orientation orientation) {
  // The paper size is converted from millimetres before the subtraction, because the printer's
  // edges are already in report units.
  const QSizeF mm = Paper_Size_Mm(paper, orientation);
  const QMarginsF edges = Report_Printer_Margins(paper, orientation);
  return QSizeF(mm.width() * Report_Units_Per_Mm - edges.left() - edges.right(),
                mm.height() * Report_Units_Per_Mm - edges.top() - edges.bottom());
}

// A text in a section's look: its font, fill and frame, and its vertical alignment after
// the given horizontal one.
void Section_Look(TReportText& text, const TfrSectionParams& section, int horizontal) {
  // Colours are set here even for a monochrome print; Apply_Monochrome takes them away from each
  // text just before it prints.
  text.Font = section.Font;
  text.FillColor = section.Color;
  text.Frame = Report_Frame_Of(section.Frame);
  text.FrameWidth = section.FrameWidth;
  text.Alignment = horizontal | Report_Vertical_Of(section.VertAlignment);
}

}  // namespace fr_custom_print_data_set_logic

// Sets the default looks and connects the report to this object. The handlers capture this, so the
// object must stay at its address for as long as report_ can call them.
TfrCustomPrintDataSet::TfrCustomPrintDataSet() {
  Title.Font.Font.setBold(true);
  Title.Font.Font.setPointSize(12);
  TfrAdvSectionParams* headers[] = {&PageHeaderLeft, &PageHeaderCenter, &PageHeaderRight};
  TfrAdvSectionParams* footers[] = {&PageFooterLeft, &PageFooterCenter, &PageFooterRight};
  const TAlignment aligns[] = {taLeftJustify, taCenter, taRightJustify};
  for (int i = 0; i < 3; ++i) {
    headers[i]->Color = clWhite;
    headers[i]->Align = aligns[i];
    footers[i]->Color = clWhite;
    footers[i]->Align = aligns[i];
  }
  Header.Font.Font.setBold(true);
  Header.Font.Color = clWhite;
  Header.Color = clNavy;
  Header.SetVertSpacing(1.5);
  totals_.Font.Font.setItalic(true);
  totals_.Color = clSilver;
  totals_.SetVertSpacing(1.5);
  totals_.Frame = frAllLines;

  report_.OnGetValue = [this](const QString& name, QString& value) { return GetValue(name, value); };
  report_.OnBeforePrint = [this](TReportView& view, const TReportFillContext& context) { FillCell(view, context); };
  report_.OnColumnWidth = [this](int column_no, int& width) {
    width = ColumnWidth(column_no);
    if (column_no >= 1) {
      // Column numbers start at 1, and gaps are filled with 0. If column 3 is asked for first, the
      // list grows to three entries and the first two stay 0 until their own widths are asked for.
      if (print_widths_.size() < static_cast<size_t>(column_no)) print_widths_.resize(column_no);
      print_widths_[column_no - 1] = width;
    }
  };
  report_.OnBeginDoc = [this] { BeginDoc(); };
}

TfrCustomPrintDataSet::~TfrCustomPrintDataSet() = default;

TfrAdvSectionParams& TfrCustomPrintDataSet::Print_Text(int index) {
  TfrAdvSectionParams* texts[] = {&Title,          &PageHeaderLeft,   &PageHeaderCenter, &PageHeaderRight,
                                  &PageFooterLeft, &PageFooterCenter, &PageFooterRight};
  // An index out of range is clamped: -1 gives the title and 9 gives the right page footer.
  return *texts[std::clamp(index, 0, 6)];
}

bool TfrCustomPrintDataSet::GetValue(const QString& name, QString& value) {
  if (name != QLatin1String("TITLE")) return false;
  // The placeholder is cut out of its own value, so the title never contains the name it is being
  // put in place of. "Sales [TITLE]" gives "Sales ".
  value = QString(Title.Text).remove(QStringLiteral("[TITLE]"));
  return true;
}

void TfrCustomPrintDataSet::FillCell(TReportView& view, const TReportFillContext&) { Apply_Monochrome(view); }

// Gives the collected width, or 0 for a number out of range, and calls OnPrintColumn in both cases
// before returning.
int TfrCustomPrintDataSet::ColumnWidth(int ColumnNo) {
  int width = ColumnNo >= 1 && ColumnNo <= static_cast<int>(widths_.size()) ? widths_[ColumnNo - 1] : 0;
  if (OnPrintColumn) OnPrintColumn(ColumnNo, width);
  return width;
}

// Reads the width recorded when the report last asked for it, without running OnPrintColumn again.
// It is 0 for a column not asked for in this run.
int TfrCustomPrintDataSet::Print_Width_Of(int ColumnNo) const {
  return ColumnNo >= 1 && ColumnNo <= static_cast<int>(print_widths_.size()) ? print_widths_[ColumnNo - 1] : 0;
}

void TfrCustomPrintDataSet::Apply_Monochrome(TReportView& view) const {
  // The kind is tested first because the cast below is valid only for texts. Pictures keep their
  // fill.
  if (!Monochrome || view.Kind() != TReportView::TKind::Text) return;
  static_cast<TReportText&>(view).Font.Color = clBlack;
  view.FillColor = clNone;
}

// Compares the collected widths with the blank page and may change Orientation. It has to run
// after widths_ is filled and before Page_Geometry copies Orientation to the page. An explicit
// page width or height turns it off, and a total of 0 returns before it can be a divisor.
void TfrCustomPrintDataSet::ChooseOrientation() {
  if (!AutoOrientation.Enabled || PageWidth != 0 || PageHeight != 0) return;
  const double w = std::accumulate(widths_.begin(), widths_.end(), 0.0);
  if (w <= 0) return;
  // The page is always measured upright, whatever the present orientation, so u is the short
  // side's room and v the long side's on ordinary paper.
  const QSizeF blank = fr_custom_print_data_set_logic::Printable_Size(Paper_Page_Size(PageSize), QPageLayout::Portrait);
  const double u = blank.width();
  const double v = blank.height();
  const double keep = 100 - AutoOrientation.ResizePercent();
  // With a resize percent of 20, keep is 80. Columns of 800 on a portrait room of 720 give 90, so
  // the page turns to landscape. Columns of 500 on a landscape page give 69 and, if they are also
  // narrower than v, turn it back to portrait.
  if (Orientation == poPortrait && u < w && u * 100 / w > keep) Orientation = poLandscape;
  else if (Orientation == poLandscape && w < v && w * 100 / u < keep) Orientation = poPortrait;
}

void TfrCustomPrintDataSet::Page_Geometry() {
  TReportPage& page = report_.Page;
  page.Paper = PageSize;
  // The own width and height count only with the custom paper code; for other papers they are
  // zeroed and the code decides the size.
  page.Width_Mm = PageSize == Custom_Paper_Code ? PageWidth : 0;
  page.Height_Mm = PageSize == Custom_Paper_Code ? PageHeight : 0;
  page.Orientation = fr_custom_print_data_set_logic::Page_Orientation(Orientation);
  page.Margin_Left = Mm_To_Units(PageMargins.Left);
  page.Margin_Top = Mm_To_Units(PageMargins.Top);
  page.Margin_Right = Mm_To_Units(PageMargins.Right);
  page.Margin_Bottom = Mm_To_Units(PageMargins.Bottom);
  page.Use_Margins = PageMargins.UseMargins;
  const QPageSize paper = Paper_Page_Size(page.Paper, page.Width_Mm, page.Height_Mm);
  const QMarginsF edges = Report_Printer_Margins(paper, page.Orientation);
  const QSizeF printable = fr_custom_print_data_set_logic::Printable_Size(paper, page.Orientation);
  x0_ = page.Margin_Left > 0 ? page.Margin_Left : qRound(edges.left());
  // A printable width of 700 with margins of 20 and 30 leaves 649. BeginDoc adds the 1 back when
  // it works out the room for centring.
  p_ = qRound(printable.width()) - page.Margin_Left - page.Margin_Right - 1;
}

// Each text spans the full width from the same left edge, so the left, centre and right ones lie
// over each other and differ only in alignment. That is why the caller lets just one of them fill
// its background.
void TfrCustomPrintDataSet::Add_Page_Text(TReportBand& band, const QString& name, const TfrAdvSectionParams& section,
                                          int top, int height, bool stretched, bool fill) {
  TReportText& text = band.Add_Text(name, x0_, top, p_, height);
  text.Stretched = stretched;
  text.Text = section.Text;
  text.Font = section.Font;
  text.Frame = Report_Frame_Of(section.Frame);
  text.FrameWidth = section.FrameWidth;
  text.Alignment = section.Align | Report_Vertical_Of(section.VertAlignment);
  text.FillColor = fill && !Monochrome ? section.Color : clNone;
}

// Rebuilds the whole layout from nothing; without a row source the report stays empty.
// Page_Geometry must come first because the positions below use x0_ and p_. A positive RowHeight
// replaces the body section's own height.
void TfrCustomPrintDataSet::BuildReport(int RowHeight) {
  report_.Clear();
  if (!rows_) return;
  Page_Geometry();
  const int x0 = x0_;
  const int p = p_;
  const int t = Title.Text.isEmpty() ? 0 : Title.SectionHeight();
  const int hh = Header.SectionHeight();
  const int hr = RowHeight > 0 ? RowHeight : Body.SectionHeight();
  const int hf = totals_.SectionHeight();
  // The order is left, right, centre, and the name lists and fill rules below rely on the same
  // indexes.
  const TfrAdvSectionParams* headers[] = {&PageHeaderLeft, &PageHeaderRight, &PageHeaderCenter};
  const TfrAdvSectionParams* footers[] = {&PageFooterLeft, &PageFooterRight, &PageFooterCenter};
  int hp = 0;
  bool any_header = false;
  bool any_footer = false;
  for (const auto* section : headers)
    if (!section->Text.isEmpty()) {
      any_header = true;
      // The page header band is as high as its tallest text; sections without text do not count.
      hp = std::max(hp, section->SectionHeight());
    }
  for (const auto* section : footers) any_footer = any_footer || !section->Text.isEmpty();
  const int hl = PageFooterLeft.SectionHeight();

  if (!Title.Text.isEmpty()) {
    TReportBand& band = report_.Add_Band(TReportBandKind::Report_Title, QStringLiteral("TitleBand"), 20, t + 1);
    band.Stretched = true;
    TReportText& memo = band.Add_Text(QStringLiteral("TitleMemo"), x0, 20, p, t);
    memo.Stretched = true;
    memo.WordWrap = true;
    memo.Text = Title.Text;
    memo.Font = Title.Font;
    memo.Alignment = Title.Align | Report_Vertical_Of(Title.VertAlignment);
    memo.Frame = Report_Frame_Of(Title.Frame);
    memo.FrameWidth = Title.FrameWidth;
    memo.FillColor = Monochrome ? clNone : Title.Color;
  }

  TReportBand& header_band =
      report_.Add_Band(TReportBandKind::Master_Header, QStringLiteral("HeaderBand"), 2 * t + 38, hh);
  header_band.Stretched = true;
  header_band.Repeat_On_Every_Page = true;
  TReportText& header = header_band.Add_Text(QStringLiteral("Header1"), x0, 2 * t + 40, 20, hh);
  header.Stretched = true;
  header.WordWrap = true;
  header.Text = QStringLiteral("[Header]");
  fr_custom_print_data_set_logic::Section_Look(header, Header, raCenter);

  // The band tops are stacked from the heights. With t 30, hh 20, hr 18 and hf 20, the header text
  // is at 100, r0 is 130, r1 is 158 and r2 is 188.
  const int r0 = 2 * t + hh + 50;
  TReportBand& master = report_.Add_Band(TReportBandKind::Master_Data, QStringLiteral("MasterBand"), r0, hr);
  master.Stretched = true;
  master.Data_Source = rows_;
  // Crosses the row band with the column source. Its left edge and width of 20 match those of
  // Cell1, Header1 and Footer1, which stand for one column; the real widths come through
  // OnColumnWidth. Anything that moves one of them must move the others too, as BeginDoc does.
  TReportBand& cross = report_.Add_Band(TReportBandKind::Cross_Data, QStringLiteral("Cross1"), 0, 1000);
  cross.Left = x0;
  cross.Width = 20;
  cross.Data_Source = &columns_;
  TReportText& cell = master.Add_Text(QStringLiteral("Cell1"), x0, r0, 20, hr);
  cell.Stretched = true;
  cell.WordWrap = word_wrap_;
  cell.GapX = 3;
  cell.Text = QStringLiteral("[Cell]");
  fr_custom_print_data_set_logic::Section_Look(cell, Body, raLeft);
  // The picture starts one unit inside the cell on the left and at the top, which leaves the
  // cell's frame lines there uncovered.
  TReportPicture& picture = master.Add_Picture(QStringLiteral("PIC1"), x0 + 1, r0 + 1, 19, hr - 1);
  picture.FillColor = Body.Color;

  const int r1 = r0 + hr + 10;
  TReportBand& footer_band = report_.Add_Band(TReportBandKind::Master_Footer, QStringLiteral("FooterBand"), r1, hf);
  TReportText& footer = footer_band.Add_Text(QStringLiteral("Footer1"), x0, r1, 20, hf);
  footer.Stretched = true;
  footer.WordWrap = true;
  footer.Text = QStringLiteral("[Footer]");
  fr_custom_print_data_set_logic::Section_Look(footer, totals_, raCenter);
  // Without totals only the text is suppressed; the footer band is still added with its height.
  if (!Prints_Totals()) footer.Visibility = TReportVisibility::Never;

  const int r2 = r1 + hf + 10;
  if (any_header) {
    TReportBand& band = report_.Add_Band(TReportBandKind::Page_Header, QStringLiteral("PageHeaderBand"), r2, hp + 1);
    band.Stretched = true;
    // Printing only on the first page also switches the first page on, otherwise the two settings
    // together would leave the band no page at all.
    band.On_First_Page = HeaderOnFirstPage || HeaderOnlyOnFirstPage;
    if (HeaderOnlyOnFirstPage) band.Visibility = TReportVisibility::First_Page_Only;
    const QString names[] = {QStringLiteral("LeftHeaderMemo"), QStringLiteral("RightHeaderMemo"),
                             QStringLiteral("CenterHeaderMemo")};
    for (int i = 0; i < 3; ++i) {
      if (headers[i]->Text.isEmpty()) continue;
      // Only the first text present, in the order left, right, centre, is filled, so that no later
      // background covers an earlier text. With the left one empty, the right one fills and the
      // centre one does not.
      const bool fill = i == 0 || (i == 1 ? PageHeaderLeft.Text.isEmpty()
                                          : PageHeaderLeft.Text.isEmpty() && PageHeaderRight.Text.isEmpty());
      Add_Page_Text(band, names[i], *headers[i], r2, hp, true, fill);
    }
  }
  // Keeps the page footer below whatever precedes it: with r2 at 188 it lands at 283 for a page
  // header of 15, or at 288 without one when hf is 20.
  const int r3 = r2 + 80 + (any_header ? hp : hf);
  if (any_footer) {
    TReportBand& band = report_.Add_Band(TReportBandKind::Page_Footer, QStringLiteral("PageFooterBand"), r3 - 1, hl);
    band.On_First_Page = FooterOnFirstPage;
    band.On_Last_Page = FooterOnLastPage;
    const QString names[] = {QStringLiteral("LeftFooterMemo"), QStringLiteral("RightFooterMemo"),
                             QStringLiteral("CenterFooterMemo")};
    for (int i = 0; i < 3; ++i) {
      if (footers[i]->Text.isEmpty()) continue;
      const bool fill = i == 0 || (i == 1 ? PageFooterLeft.Text.isEmpty()
                                          : PageFooterLeft.Text.isEmpty() && PageFooterRight.Text.isEmpty());
      Add_Page_Text(band, names[i], *footers[i], r3, hl, false, fill);
    }
  }
}

// Centres the columns once the report starts, then calls OnBeginDoc, which therefore sees the
// final positions. Columns wider than the room, or with no width, stay at the left edge.
void TfrCustomPrintDataSet::BeginDoc() {
  const int total = Total_Print_Width();
  const int room = p_ + 1;
  if (TryToCenter && total > 0 && total <= room) {
    const QMarginsF edges = Report_Printer_Margins(Paper_Page_Size(report_.Page.Paper, report_.Page.Width_Mm,
                                                                   report_.Page.Height_Mm),
                                                   report_.Page.Orientation);
    // With a left edge of 20, a room of 700 and columns of 500, x becomes 20 + 100 = 120. The
    // cross band and the cell, header and footer texts all move there, and the picture goes to 121
    // to keep its one unit inset.
    const int x = std::max(qRound(edges.left()), report_.Page.Margin_Left) + (room - total) / 2;
    if (TReportBand* cross = report_.Band_Of(TReportBandKind::Cross_Data)) cross->Left = x;
    for (const char* name : {"Cell1", "Header1", "Footer1", "PIC1"})
      if (TReportView* view = report_.Find_Object(QString::fromLatin1(name)))
        view->Left = x + (view->Kind() == TReportView::TKind::Picture ? 1 : 0);
  }
  if (OnBeginDoc) OnBeginDoc();
}

bool TfrCustomPrintDataSet::PreviewOrPrepare(bool Preview, bool WordWrap, int RowHeight) {
  word_wrap_ = WordWrap;
  widths_.clear();
  print_widths_.clear();
  // The row source is cleared so that one left from an earlier run cannot be printed when
  // CollectColumns sets none.
  rows_ = nullptr;
  CollectColumns();
  TDataSet* data_set = rows_ == &db_rows_ ? db_rows_.DataSet : nullptr;
  // The state is noted before anything is disabled, so that controls the caller had already
  // disabled are not enabled at the end.
  const bool were_disabled = data_set && data_set->ControlsDisabled();
  BuildReport(RowHeight);
  // While the report walks through the records, the controls bound to the dataset do not follow
  // every move. This applies only when the rows come from the dataset.
  if (data_set && !were_disabled) data_set->DisableControls();
  report_.Page.Print_To_Previous_Page = true;

  // The list order is the print order: the optional report before, this one, then the optional
  // report after, all prepared together into prepared_.
  std::vector<TReport*> reports;
  if (ReportBefore) reports.push_back(ReportBefore);
  reports.push_back(&report_);
  if (ReportAfter) reports.push_back(ReportAfter);
  const bool prepared = Prepare_Reports(reports, prepared_);
  if (data_set && !were_disabled) data_set->EnableControls();
  if (Preview) {
    // The parameter hides the member of the same name, hence this->. A preview returns false even
    // when it was shown, so the result tells success only for a call without preview.
    if (prepared) Preview_Report(prepared_, this->Preview);
    return false;
  }
  return prepared;
}

}  // namespace zento
