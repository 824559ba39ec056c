/*
 * Lays reports out into pages of positioned items. Prepare_Reports runs one Layout per report over
 * a shared TPreparedReport, so a later report sees the pages and End_Y left by the earlier ones.
 * Run finds the bands, fixes geometry and column widths, then sends title, header, records and
 * footer through Place_Flowing. That calls Build to turn a band into items measured from its top,
 * and Place to move them to y_ on the last page. New_Page adds the headers as pages fill; page
 * footers come last, once the last page is known.
 */
#include "components/report/report_layout_logic.h"

#include "components/report/font_metrics_cache_logic.h"
#include "components/report/report_paper_logic.h"
#include "components/report/report_printers_logic.h"
#include "platform/date_time.h"
#include "platform/format_settings.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace zento {

namespace report_layout_logic {

// Line breaks are first unified to "\n", so "a\r\nb\rc" gives three paragraphs. An empty paragraph
// stays as an empty line and so keeps its height in the count of lines.
QStringList Lines_Of(const QString& text, const QFont& font, const QFontMetricsF& metrics, double width,
                     bool word_wrap) {
  QString plain = text;
  plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
  QStringList lines;
  for (const QString& paragraph : plain.split(QLatin1Char('\n'))) {
    if (!word_wrap || paragraph.isEmpty() || metrics.horizontalAdvance(paragraph) <= width) {
      lines << paragraph;
      continue;
    }
    QTextLayout layout(paragraph, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      // A text narrower than its gaps gives a width of zero or less; the minimum of 1 still lets
      // the layout break it into lines.
      line.setLineWidth(std::max(1.0, width));
      // The space at which a line was wrapped belongs to that line; it is cut off so that
      // right-aligned and centred lines are not shifted by it.
      QString part = paragraph.mid(line.textStart(), line.textLength());
      while (part.endsWith(QLatin1Char(' '))) part.chop(1);
      lines << part;
    }
    layout.endLayout();
  }
  return lines;
}

// The bottom of the last line of the document that ends at or above `from + room`, and
// below `from`; `from + room` when no line does (a line taller than the room).
double Rich_Break(QTextDocument& document, double from, double room) {
  double best = from;
  QAbstractTextDocumentLayout* layout = document.documentLayout();
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    const QRectF box = layout->blockBoundingRect(block);
    const QTextLayout* lines = block.layout();
    if (!lines) continue;
    for (int i = 0; i < lines->lineCount(); ++i) {
      const QTextLine line = lines->lineAt(i);
      const double bottom = box.top() + line.y() + line.height();
      if (bottom > from && bottom <= from + room) best = std::max(best, bottom);
    }
  }
  return best > from ? best : from + room;
}

// Whether the document's first line fits into `room`.
bool First_Line_Fits(QTextDocument& document, double room) {
  const QTextBlock block = document.begin();
  const QTextLayout* lines = block.isValid() ? block.layout() : nullptr;
  if (!lines || lines->lineCount() == 0) return true;
  const QRectF box = document.documentLayout()->blockBoundingRect(block);
  return box.top() + lines->lineAt(0).y() + lines->lineAt(0).height() <= room;
}

// The kinds of band whose objects repeat per column; in the others an object inside the cross
// band's span prints once.
bool Crossable(TReportBandKind kind) {
  return kind == TReportBandKind::Master_Header || kind == TReportBandKind::Master_Data ||
         kind == TReportBandKind::Master_Footer;
}

// The number counts through the document, so a report that starts on page 3 prints nothing marked
// First_Page_Only.
bool Visible_On(TReportVisibility visibility, int page_no) {
  switch (visibility) {
    case TReportVisibility::Never: return false;
    case TReportVisibility::First_Page_Only: return page_no == 1;
    case TReportVisibility::Always: break;
  }
  return true;
}

// One band as it prints: its items placed from the band's top, and its height.
struct Built_Band {
  std::vector<TPreparedItem> items;
  std::vector<bool> stretched;
  std::vector<double> offsets;
  double height = 0;
};

// Serves one run for one report: widths_ and cross_left_ are only appended to, and the band
// pointers point into the report, which must outlive the run.
class Layout {
 public:
  Layout(TReport& report, TPreparedReport& out, const QString& date_text)
      : report_(report), out_(out), date_text_(date_text) {}

  void Run();

 private:
  void Page_Geometry();
  void Column_Widths();
  void New_Page();
  void Place_Page_Header();
  void Place_Master_Header();
  void Place_Flowing(const TReportBand& band);
  void Place(Built_Band& built, double height);
  // The footers of the report's pages from `from`; its first page is report_first_page_.
  void Place_Page_Footers(int from, int last_page);
  int Page_No() const { return page_no_; }
  Built_Band Build(const TReportBand& band);
  void Add_Instance(const TReportView& view, const TReportBand& band, int column_no, int left, Built_Band& built);
  QString Expand(const QString& text) const;

  TReport& report_;
  TPreparedReport& out_;
  QString date_text_;
  TFontMetricsCache metrics_;

  QPageSize paper_;
  QPageLayout::Orientation orientation_ = QPageLayout::Portrait;
  QSizeF size_;
  double top_ = 0;
  double bottom_limit_ = 0;  // above the page footer
  double y_ = 0;
  // The page's first free place below its headers: a record that does not fit there
  // prints all the same.
  double content_top_ = 0;
  bool in_data_ = false;

  const TReportBand* page_header_ = nullptr;
  const TReportBand* page_footer_ = nullptr;
  const TReportBand* master_header_ = nullptr;
  const TReportBand* cross_ = nullptr;
  std::vector<int> widths_;
  std::vector<int> cross_left_;
  int report_first_page_ = 0;  // index in out_.Pages
  // The document's number of the page being filled, from 1.
  int page_no_ = 0;
};

// Needs page_footer_ to be set, as its height is taken off the usable page. On A4 portrait the
// page is 297 x 3.6 = 1069.2 units high; a bottom margin of 36 and a footer of 30 leave
// bottom_limit_ at 1003.2. A margin of 0 falls back to the printer's, even with Use_Margins on.
void Layout::Page_Geometry() {
  const TReportPage& page = report_.Page;
  paper_ = Paper_Page_Size(page.Paper, page.Width_Mm, page.Height_Mm);
  orientation_ = page.Orientation;
  const QSizeF mm = Paper_Size_Mm(paper_, orientation_);
  size_ = QSizeF(mm.width() * Report_Units_Per_Mm, mm.height() * Report_Units_Per_Mm);
  const QMarginsF printer = Report_Printer_Margins(paper_, orientation_);
  const double top = page.Use_Margins && page.Margin_Top > 0 ? page.Margin_Top : printer.top();
  const double bottom = page.Use_Margins && page.Margin_Bottom > 0 ? page.Margin_Bottom : printer.bottom();
  top_ = top;
  bottom_limit_ = size_.height() - bottom - (page_footer_ ? page_footer_->Height : 0);
}

// Walks the column source once and stores each column's width and left edge. With the cross band
// at 100 and handler widths of 50 and 70, the columns start at 100 and 150. Without a cross band
// or source both lists stay empty, and objects inside the cross band's span do not print.
void Layout::Column_Widths() {
  if (!cross_ || !cross_->Data_Source) return;
  TReportDataSource& columns = *cross_->Data_Source;
  int left = cross_->Left;
  for (columns.First(); !columns.Eof(); columns.Next()) {
    int width = cross_->Width;
    if (report_.OnColumnWidth) report_.OnColumnWidth(columns.RecNo() + 1, width);
    widths_.push_back(width);
    cross_left_.push_back(left);
    left += width;
  }
}

QString Layout::Expand(const QString& text) const {
  if (!text.contains(QLatin1Char('['))) return text;
  QString out;
  int at = 0;
  while (at < text.size()) {
    const int open = text.indexOf(QLatin1Char('['), at);
    // The bracket that closes this one: an expression may hold fields in brackets.
    int close = -1;
    // Counts nested brackets, so "[Sum([QTY])]" gives the name "Sum([QTY])" and does not stop at
    // the first "]".
    for (int i = open + 1, depth = 1; open >= 0 && i < text.size(); ++i) {
      if (text[i] == QLatin1Char('[')) ++depth;
      if (text[i] == QLatin1Char(']') && --depth == 0) {
        close = i;
        break;
      }
    }
    // With no further bracket, or one that is never closed, the rest is copied as it stands.
    if (open < 0 || close < 0) {
      out += text.mid(at);
      break;
    }
    out += text.mid(at, open - at);
    const QString name = text.mid(open + 1, close - open - 1);
    QString value;
    if (name == QLatin1String("DATE")) out += date_text_;
    else if (name == QLatin1String("PAGE#")) out += QString::number(Page_No());
    else if (report_.OnGetValue && report_.OnGetValue(name, value)) out += value;
    else out += text.mid(open, close - open + 1);
    // Goes on behind the closing bracket, so an inserted value is not searched for variables
    // again. A name that nobody knows was copied with its brackets.
    at = close + 1;
  }
  return out;
}

void Layout::Add_Instance(const TReportView& view, const TReportBand& band, int column_no, int left,
                          Built_Band& built) {
  // The handler works on a copy, so its changes hold for this one instance and the next record
  // starts from the template again. Left is set first, so the handler sees the column's position
  // and may still move it.
  std::unique_ptr<TReportView> copy = view.Clone();
  copy->Left = left;
  if (report_.OnBeforePrint) report_.OnBeforePrint(*copy, TReportFillContext{&band, column_no, Page_No()});
  // Tested after the handler, which may hide the object. A hidden object adds no item and does not
  // stretch the band.
  if (!copy->Visible || !Visible_On(copy->Visibility, Page_No())) return;

  TPreparedItem item;
  item.Kind = copy->Kind();
  item.Name = copy->Name;
  // Object and band tops are counted from the same origin, so the difference is the place within
  // the band.
  const double offset = copy->Top - band.Top;
  item.Rect = QRectF(copy->Left, offset, copy->Width, copy->Height);
  item.Fill = copy->FillColor;
  item.Frame = copy->Frame;
  item.Frame_Width = copy->FrameWidth;
  item.Frame_Color = copy->FrameColor;
  double needed = copy->Height;
  switch (copy->Kind()) {
    case TReportView::TKind::Text: {
      const auto& text = static_cast<const TReportText&>(*copy);
      item.Font = text.Font;
      item.Font.Font = Report_Unit_Font(text.Font.Font);
      item.Alignment = text.Alignment;
      item.GapX = text.GapX;
      item.GapY = text.GapY;
      const QFontMetricsF& metrics = metrics_.Of(item.Font.Font);
      item.Lines = Lines_Of(text.Expand_Variables ? Expand(text.Text) : text.Text, item.Font.Font, metrics,
                            text.Width - 2 * text.GapX, text.WordWrap);
      needed = item.Lines.size() * metrics.height() + 2 * text.GapY;
      break;
    }
    case TReportView::TKind::Picture: {
      const auto& picture = static_cast<const TReportPicture&>(*copy);
      item.Picture = picture.Picture;
      break;
    }
    case TReportView::TKind::Rich_Text: {
      const auto& rich = static_cast<const TReportRichText&>(*copy);
      item.Document = rich.Document;
      if (item.Document) {
        // The height of a rich text is known only after its width is set. The item shares the
        // document with the report's object; it is not a copy.
        item.Document->setTextWidth(copy->Width);
        needed = item.Document->size().height();
      }
      break;
    }
  }
  // A band grows only when both it and the object are marked Stretched. With a band 20 high, an
  // object at offset 4 and 39.5 needed, the height becomes 4 + 40 = 44.
  if (copy->Stretched && band.Stretched) built.height = std::max(built.height, offset + std::ceil(needed));
  built.items.push_back(std::move(item));
  built.stretched.push_back(copy->Stretched);
  built.offsets.push_back(offset);
}

Built_Band Layout::Build(const TReportBand& band) {
  Built_Band built;
  built.height = band.Height;
  const bool crossed_band = cross_ && Crossable(band.Kind);
  for (const auto& view : band.Objects) {
    // Only the object's left edge decides whether it belongs to the cross band; the right end of
    // the span is excluded. With the span starting at 100 and columns at 100 and 150, an object at
    // 105 prints at 105 and 155.
    const bool crossed = crossed_band && view->Left >= cross_->Left && view->Left < cross_->Left + cross_->Width;
    if (!crossed) {
      Add_Instance(*view, band, 0, view->Left, built);
      continue;
    }
    for (size_t c = 0; c < widths_.size(); ++c)
      Add_Instance(*view, band, static_cast<int>(c) + 1, cross_left_[c] + (view->Left - cross_->Left), built);
  }
  // A second pass, because the band's final height is known only after all objects were measured.
  // In a band grown to 44, a stretched item at offset 4 becomes 40 high, so frames end level at
  // the band's bottom.
  for (size_t i = 0; i < built.items.size(); ++i)
    if (built.stretched[i] && band.Stretched)
      built.items[i].Rect.setHeight(std::max(built.items[i].Rect.height(), built.height - built.offsets[i]));
  return built;
}

// Moves the items out of `built`, which is empty afterwards. The height is passed separately
// because a breaking band uses up only the part placed on this page.
void Layout::Place(Built_Band& built, double height) {
  TPreparedPage& page = out_.Pages.back();
  for (TPreparedItem& item : built.items) {
    item.Rect.translate(0, y_);
    page.Items.push_back(std::move(item));
  }
  built.items.clear();
  y_ += height;
}

// The page is added and page_no_ set before any header is built: Place writes to the last page,
// and visibility and "[PAGE#]" read the number. content_top_ is taken last, below all headers.
void Layout::New_Page() {
  TPreparedPage page;
  page.Paper = paper_;
  page.Orientation = orientation_;
  page.Size = size_;
  out_.Pages.push_back(std::move(page));
  page_no_ = static_cast<int>(out_.Pages.size());
  y_ = top_;
  Place_Page_Header();
  if (in_data_ && master_header_ && master_header_->Repeat_On_Every_Page) Place_Master_Header();
  content_top_ = y_;
}

void Layout::Place_Page_Header() {
  if (!page_header_ || !Visible_On(page_header_->Visibility, Page_No())) return;
  // Page numbers start at 1 and report_first_page_ is an index from 0, so Run must set that index
  // before the first New_Page.
  if (Page_No() - 1 == report_first_page_ && !page_header_->On_First_Page) return;
  Built_Band built = Build(*page_header_);
  Place(built, built.height);
}

void Layout::Place_Master_Header() {
  if (!Visible_On(master_header_->Visibility, Page_No())) return;
  Built_Band built = Build(*master_header_);
  Place(built, built.height);
}

// A band in the flow of the records: on a new page when it does not fit below what the
// page holds already; a band that may break goes on over the next pages at its lines.
void Layout::Place_Flowing(const TReportBand& band) {
  if (!Visible_On(band.Visibility, Page_No())) return;
  Built_Band built = Build(band);
  // Finds the first item with a document. It is a lambda because the search must be repeated
  // whenever the band is rebuilt, which makes the old iterator invalid.
  auto rich_of = [](Built_Band& b) {
    return std::find_if(b.items.begin(), b.items.end(), [](const TPreparedItem& item) { return item.Document; });
  };
  auto rich = rich_of(built);
  const bool breaks = band.May_Break && rich != built.items.end();
  // A breaking band starts where it is when its first line fits there.
  const bool starts_here =
      breaks && First_Line_Fits(*rich->Document, bottom_limit_ - y_ - rich->Rect.top());
  // The test against content_top_ stops a band taller than a page from asking for new pages again
  // and again: at the top of a page it prints where it is. With y_ 980, height 40 and a limit of
  // 1003, a record further down the page moves on.
  if (y_ + built.height > bottom_limit_ && y_ > content_top_ && !starts_here) {
    New_Page();
    // Built again because page number, visibility and the handler's changes may differ on the new
    // page.
    built = Build(band);
    rich = rich_of(built);
  }
  if (!breaks || y_ + built.height <= bottom_limit_) {
    Place(built, built.height);
    return;
  }
  // A breaking band: its rich text goes on page after page; its other objects print
  // with its first part.
  TPreparedItem whole = *rich;
  const double rich_offset = whole.Rect.top();
  const double rich_height = whole.Document->size().height();
  double from = 0;
  bool first = true;
  while (true) {
    const double room = std::max(1.0, bottom_limit_ - y_ - rich_offset);
    const double end = rich_height - from <= room ? rich_height : Rich_Break(*whole.Document, from, room);
    TPreparedItem part = whole;
    part.Document_Top = from;
    part.Rect.setHeight(end - from);
    if (first) {
      *rich = part;
      Place(built, rich_offset + (end - from));
      first = false;
    } else {
      // Later parts form a band of their own with just the rich text, starting at the top of the
      // free space.
      Built_Band next;
      part.Rect.moveTop(0);
      next.items.push_back(std::move(part));
      Place(next, end - from);
    }
    from = end;
    // Leaves before New_Page, so a text that ends exactly here adds no blank page.
    if (from >= rich_height) break;
    New_Page();
  }
}

// Runs after the flow, since On_Last_Page needs the final page count. Items go directly into each
// page, because Place would write to the last page and move y_. On a report of one page both
// On_First_Page and On_Last_Page must be set for the footer to print.
void Layout::Place_Page_Footers(int from, int last_page) {
  if (!page_footer_) return;
  for (int p = from; p <= last_page; ++p) {
    const int page_no = p + 1;
    if (!Visible_On(page_footer_->Visibility, page_no)) continue;
    if (p == report_first_page_ && !page_footer_->On_First_Page) continue;
    if (p == last_page && !page_footer_->On_Last_Page) continue;
    // Build reads the page number from this member, so it must be set for each page before the
    // footer is built.
    page_no_ = page_no;
    Built_Band built = Build(*page_footer_);
    const double y = bottom_limit_;
    TPreparedPage& page = out_.Pages[p];
    for (TPreparedItem& item : built.items) {
      item.Rect.translate(0, y);
      page.Items.push_back(std::move(item));
    }
  }
}

void Layout::Run() {
  page_header_ = report_.Band_Of(TReportBandKind::Page_Header);
  page_footer_ = report_.Band_Of(TReportBandKind::Page_Footer);
  master_header_ = report_.Band_Of(TReportBandKind::Master_Header);
  cross_ = report_.Band_Of(TReportBandKind::Cross_Data);
  const TReportBand* title = report_.Band_Of(TReportBandKind::Report_Title);
  const TReportBand* data = report_.Band_Of(TReportBandKind::Master_Data);
  const TReportBand* footer = report_.Band_Of(TReportBandKind::Master_Footer);

  Page_Geometry();
  // The geometry is already fixed here, so a handler's change to paper or margins comes too late
  // for this run. The column source may still be filled, as Column_Widths walks it afterwards.
  if (report_.OnBeginDoc) report_.OnBeginDoc();
  Column_Widths();

  const bool go_on = report_.Page.Print_To_Previous_Page && !out_.Pages.empty() &&
                     out_.Pages.back().Paper.isEquivalentTo(paper_) && out_.Pages.back().Orientation == orientation_;
  // Continuing needs the same paper and orientation as the last page; otherwise the report starts
  // a new one. No page header is printed on the shared page.
  if (go_on) {
    page_no_ = static_cast<int>(out_.Pages.size());
    report_first_page_ = page_no_ - 1;
    y_ = out_.End_Y;
    content_top_ = y_;
  } else {
    report_first_page_ = static_cast<int>(out_.Pages.size());
    New_Page();
  }
  if (title) Place_Flowing(*title);
  if (master_header_) Place_Flowing(*master_header_);
  // Set only after the master header is placed: a page break caused by the header itself would
  // otherwise print it twice. It stays on for the master footer, so a footer moved to a new page
  // also gets the repeated header.
  in_data_ = true;
  content_top_ = std::min(content_top_, y_);
  if (data && data->Data_Source) {
    TReportDataSource& rows = *data->Data_Source;
    for (rows.First(); !rows.Eof(); rows.Next()) Place_Flowing(*data);
  }
  if (footer) Place_Flowing(*footer);
  in_data_ = false;
  const int last_page = static_cast<int>(out_.Pages.size()) - 1;
  out_.End_Y = y_;
  // A page another report began keeps that report's footer.
  Place_Page_Footers(go_on ? report_first_page_ + 1 : report_first_page_, last_page);
}

}  // namespace report_layout_logic

bool Prepare_Reports(const std::vector<TReport*>& reports, TPreparedReport& out) {
  out = TPreparedReport();
  // Formatted once, so "[DATE]" reads the same throughout the document even when midnight passes
  // during the layout.
  const QString date = Format_Date_Time(Format_Settings()->ShortDateFormat, Date());
  bool any = false;
  for (TReport* report : reports) {
    if (!report || report->Bands().empty()) continue;
    report_layout_logic::Layout(*report, out, date).Run();
    any = true;
  }
  return any;
}

// Uses the same breaking as the layout, but takes the font as given: pass one from
// Report_Unit_Font to get the lines as they print.
QStringList Report_Text_Lines(const QString& text, const QFont& unit_font, double width, bool word_wrap) {
  return report_layout_logic::Lines_Of(text, unit_font, QFontMetricsF(unit_font), width, word_wrap);
}

// Compares names exactly. An object on the data band gives one text per record on the page; page
// footer texts come last because they are added after the flow.
QStringList Prepared_Texts(const TPreparedPage& page, const QString& name) {
  QStringList texts;
  for (const TPreparedItem& item : page.Items)
    if (item.Kind == TReportView::TKind::Text && (name.isEmpty() || item.Name == name))
      texts << item.Lines.join(QLatin1Char('\n'));
  return texts;
}

}  // namespace zento
