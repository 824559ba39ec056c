/*
 * Prints a rich text as a report with a single record. SetRxRich binds the document,
 * CollectColumns offers the one-record source, and BuildReport lays out the title, a master band
 * that stretches with the text, and the page header and footer. The text itself enters late:
 * FillCell puts a copy of the document into the rich text object just before it prints, so margin
 * and colour changes never touch the caller's document.
 */
#include "components/fr_print_rx_rich_logic.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>

namespace zento {

namespace fr_print_rx_rich_logic {

// Black text, or white where the text was the fill's colour or white without a fill (so
// that what could not be seen stays so), and no backgrounds.
void Make_Monochrome(QTextDocument& document, TColor fill) {
  const QColor fill_colour = To_QColor(fill);
  QTextCursor cursor(&document);
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (!fragment.isValid()) continue;
      QTextCharFormat format = fragment.charFormat();
      const QColor colour = format.foreground().color();
      // Yellow text on a yellow fill turns white, red text on it black; without a fill white stays
      // white. Text with no colour of its own reads as black, the default brush's colour.
      const bool hidden = (fill != clNone && colour == fill_colour) || (fill == clNone && colour == Qt::white);
      format.setForeground(hidden ? Qt::white : Qt::black);
      format.clearBackground();
      // The first call drops the old selection, the second extends from there over the fragment.
      cursor.setPosition(fragment.position());
      cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
      // Replaces the whole character format. Bold, size and the like survive because the format
      // began as the fragment's own.
      cursor.setCharFormat(format);
    }
  }
}

}  // namespace fr_print_rx_rich_logic

TfrPrintRxRich::TfrPrintRxRich() {
  TryToCenter = false;
  Body.Frame = 0;
  // One record makes the master band print once, with the whole text in it.
  one_record_.RangeEndCount = 1;
}

// Ignoring null means a bound document stays bound. Just the pointer is kept, so the document must
// outlive the runs that print it.
void TfrPrintRxRich::SetRxRich(QTextDocument* rich) {
  if (!rich) return;
  rich_ = rich;
  Body.Font.Font = rich->defaultFont();
}

bool TfrPrintRxRich::PreviewOrPrepare(bool Preview, bool, int) {
  return TfrCustomPrintDataSet::PreviewOrPrepare(Preview, true, 0);
}

void TfrPrintRxRich::CollectColumns() {
  if (rich_) rows_ = &one_record_;
}

// Clears the old report before testing the source, so a run without a bound text leaves an empty
// report and not the last one.
void TfrPrintRxRich::BuildReport(int) {
  report_.Clear();
  if (!rows_) return;
  // Needed before the two reads below, which return stored values.
  Page_Geometry();
  const int x0 = Left_Edge();
  const int p = Printable_Width();
  if (!Title.Text.isEmpty()) {
    TReportBand& band = report_.Add_Band(TReportBandKind::Report_Title, QStringLiteral("TitleBand"), 20, 50);
    TReportText& memo = band.Add_Text(QStringLiteral("TitleMemo"), x0, 20, p, 40);
    memo.Text = Title.Text;
    memo.Font = Title.Font;
    memo.Alignment = Title.Align | raMiddle;
    memo.Frame = Report_Frame_Of(Title.Frame);
    memo.FrameWidth = Title.FrameWidth;
    memo.FillColor = Monochrome ? clNone : Title.Color;
  }
  TReportBand& master = report_.Add_Band(TReportBandKind::Master_Data, QStringLiteral("MasterBand"), 80, 40);
  // The 40 units are only a starting height: the band grows with the text and may continue on the
  // next page.
  master.Stretched = true;
  master.May_Break = true;
  master.Data_Source = rows_;
  TReportRichText& rich = master.Add_Rich_Text(QStringLiteral("RxRich1"), x0, 80, p, 40);
  rich.Stretched = true;
  // Set even for black-and-white printing: FillCell needs the fill to tell which text was hidden
  // against it, and removes it afterwards.
  rich.FillColor = Body.Color;
  rich.Frame = Report_Frame_Of(Body.Frame);
  rich.FrameWidth = Body.FrameWidth;

  // The order left, right, centre matters: the fill rule in add_texts goes by it, and the names
  // below must match it.
  const TfrAdvSectionParams* headers[] = {&PageHeaderLeft, &PageHeaderRight, &PageHeaderCenter};
  const TfrAdvSectionParams* footers[] = {&PageFooterLeft, &PageFooterRight, &PageFooterCenter};
  const QString header_names[] = {QStringLiteral("LeftHeaderMemo"), QStringLiteral("RightHeaderMemo"),
                                  QStringLiteral("CenterHeaderMemo")};
  const QString footer_names[] = {QStringLiteral("LeftFooterMemo"), QStringLiteral("RightFooterMemo"),
                                  QStringLiteral("CenterFooterMemo")};
  auto add_texts = [&](TReportBand& band, const TfrAdvSectionParams* const* sections, const QString* names, int top,
                       int height) {
    for (int i = 0; i < 3; ++i) {
      if (sections[i]->Text.isEmpty()) continue;
      // True for the first non-empty text in the order left, right, centre. With the left one
      // empty and the other two set, the right one gets true and the centre one false.
      const bool fill = i == 0 || (i == 1 ? sections[0]->Text.isEmpty()
                                          : sections[0]->Text.isEmpty() && sections[1]->Text.isEmpty());
      Add_Page_Text(band, names[i], *sections[i], top, height, false, fill);
    }
  };
  if (!headers[0]->Text.isEmpty() || !headers[1]->Text.isEmpty() || !headers[2]->Text.isEmpty()) {
    TReportBand& band = report_.Add_Band(TReportBandKind::Page_Header, QStringLiteral("PageHeaderBand"), 200, 30);
    // HeaderOnlyOnFirstPage wins over a HeaderOnFirstPage that is off; otherwise the header would
    // be limited to a page it is barred from.
    band.On_First_Page = HeaderOnFirstPage || HeaderOnlyOnFirstPage;
    if (HeaderOnlyOnFirstPage) band.Visibility = TReportVisibility::First_Page_Only;
    add_texts(band, headers, header_names, 200, 30);
  }
  if (!footers[0]->Text.isEmpty() || !footers[1]->Text.isEmpty() || !footers[2]->Text.isEmpty()) {
    TReportBand& band = report_.Add_Band(TReportBandKind::Page_Footer, QStringLiteral("PageFooterBand"), 300, 30);
    band.On_First_Page = FooterOnFirstPage;
    band.On_Last_Page = FooterOnLastPage;
    // Starts 5 units below the band's top at 300 and ends with it at 330.
    add_texts(band, footers, footer_names, 305, 25);
  }
}

void TfrPrintRxRich::FillCell(TReportView& view, const TReportFillContext&) {
  if (view.Kind() == TReportView::TKind::Rich_Text && rich_) {
    auto& rich = static_cast<TReportRichText&>(view);
    // The clone belongs to the report object through the shared pointer.
    rich.Document = std::shared_ptr<QTextDocument>(rich_->clone());
    rich.Document->setDocumentMargin(0);
    if (Monochrome) {
      // Must run before the fill is cleared, as it compares the text colours with it.
      fr_print_rx_rich_logic::Make_Monochrome(*rich.Document, rich.FillColor);
      rich.FillColor = clNone;
    }
    return;
  }
  if (view.Kind() == TReportView::TKind::Text && Monochrome) {
    auto& text = static_cast<TReportText&>(view);
    // The same rule as Make_Monochrome, for the title and page texts: white text on a blue fill
    // turns black, white text without a fill stays white.
    const bool hidden = (text.FillColor != clNone && text.Font.Color == text.FillColor) ||
                        (text.FillColor == clNone && Color_To_Rgb(text.Font.Color) == clWhite);
    text.Font.Color = hidden ? clWhite : clBlack;
    text.FillColor = clNone;
  }
}

}  // namespace zento
