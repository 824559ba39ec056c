#pragma once
// The layout of reports into pages. Each page gets, from the top: the page header (when
// its rules let it print there), on the report's first page the report title, the
// master header (on every page when it repeats), then the records of the master data
// band as far as they fit above the page footer, which is kept free on every page; the
// master footer follows the last record. Objects of the master bands that lie inside the
// cross band print once for each column, side by side, each as wide as its column.
// Texts are broken into lines here, so that every output shows the same lines.
//
// Reports laid out one after the other form one document: a report whose page set-up
// says so goes on on the page where the report before it ended; page numbers count
// through the document.

#include <QPageSize>
#include <QRectF>
#include <QSizeF>
#include <QStringList>

#include <memory>
#include <vector>

#include "components/report/report_logic.h"

namespace zento {

// One object as it prints, in report units on its page.
struct TPreparedItem {
  TReportView::TKind Kind = TReportView::TKind::Text;
  QString Name;
  QRectF Rect;
  TColor Fill = clNone;
  int Frame = 0;
  double Frame_Width = 1;
  TColor Frame_Color = clBlack;
  // Text: its lines, font, alignment and gaps.
  QStringList Lines;
  TReportFont Font;
  int Alignment = 0;
  int GapX = 0;
  int GapY = 0;
  // Picture.
  QImage Picture;
  // Rich text: the part of the document from Document_Top, as high as the item.
  std::shared_ptr<QTextDocument> Document;
  double Document_Top = 0;
};

struct TPreparedPage {
  QPageSize Paper;
  QPageLayout::Orientation Orientation = QPageLayout::Portrait;
  // The page's size in report units.
  QSizeF Size;
  std::vector<TPreparedItem> Items;
};

struct TPreparedReport {
  std::vector<TPreparedPage> Pages;
  // Where the last report ended on the last page.
  double End_Y = 0;
};

// Lays the reports out one after the other; false when none of them has a band.
bool Prepare_Reports(const std::vector<TReport*>& reports, TPreparedReport& out);

// The lines of a text in a font of report units, broken at words to fit `width` when
// `word_wrap` is on (a word longer than the width is broken where it must).
QStringList Report_Text_Lines(const QString& text, const QFont& unit_font, double width, bool word_wrap);

// The texts of a page's items of that name (every item without a name given), in the
// order they print: one text per item, its lines joined by "\n".
QStringList Prepared_Texts(const TPreparedPage& page, const QString& name = QString());

}  // namespace zento
