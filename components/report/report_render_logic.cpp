/*
 * Paints prepared report pages on a paged device or any painter, and writes them to PDF through
 * the same path. Render_Report_Pages sets up the device and its page changes, Render_Report_Page
 * scales the painter to report units, and Draw_Item paints each item by its kind. Below that
 * scaling all coordinates and pen widths are in report units, so the drawing functions need not
 * know the device's resolution.
 */
#include "components/report/report_render_logic.h"

#include "components/report/font_metrics_cache_logic.h"
#include "components/report/report_layout_logic.h"

#include <QAbstractTextDocumentLayout>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>
#include <QVarLengthArray>

namespace zento {

namespace report_render_logic {

// Pixels per report unit of a device of `dpi` dots per inch.
double Scale_Of(int dpi) { return dpi / (Report_Units_Per_Mm * 25.4); }

void Draw_Frame(QPainter& painter, const TPreparedItem& item) {
  if (item.Frame == 0 || item.Frame_Width <= 0) return;
  QPen pen(To_QColor(item.Frame_Color));
  pen.setWidthF(item.Frame_Width);
  // Square caps and mitred joins fill the corners where separately drawn sides meet; flat caps
  // would leave a notch there.
  pen.setCapStyle(Qt::SquareCap);
  pen.setJoinStyle(Qt::MiterJoin);
  painter.setPen(pen);
  const QRectF& r = item.Rect;
  // A full frame is one closed rectangle; any smaller set of sides is drawn line by line.
  if ((item.Frame & rfAll) == rfAll) {
    painter.drawRect(r);
    return;
  }
  if (item.Frame & rfLeft) painter.drawLine(r.topLeft(), r.bottomLeft());
  if (item.Frame & rfTop) painter.drawLine(r.topLeft(), r.topRight());
  if (item.Frame & rfRight) painter.drawLine(r.topRight(), r.bottomRight());
  if (item.Frame & rfBottom) painter.drawLine(r.bottomLeft(), r.bottomRight());
}

// The lines in their places; clipped to the object only when some line would reach out
// of it (clipping every object would make a PDF page much larger).
void Draw_Text(QPainter& painter, const TPreparedItem& item, const QFontMetricsF& metrics) {
  if (item.Lines.isEmpty()) return;
  const QRectF area = item.Rect.adjusted(item.GapX, item.GapY, -item.GapX, -item.GapY);
  const double line_height = metrics.height();
  const double block = line_height * item.Lines.size();
  double y = area.top();
  switch (Vertical_Align(item.Alignment)) {
    // The offset may be negative: a block 40 high in an area of 30 starts 5 above it and reaches
    // out equally at both ends.
    case raMiddle: y += (area.height() - block) / 2; break;
    case raBottom: y += area.height() - block; break;
    default: break;
  }
  constexpr double slack = 0.5;
  // The height is held against the whole rectangle, the widths against the area inside the gaps.
  // With the slack of 0.5, a block of 40.4 in a rectangle of 40 is not clipped, one of 40.6 is.
  bool overflows = block > item.Rect.height() + slack;
  QVarLengthArray<double, 4> widths;
  for (const QString& line : item.Lines) {
    widths.append(line.isEmpty() ? 0 : metrics.horizontalAdvance(line));
    overflows = overflows || widths.back() > area.width() + slack;
  }
  if (overflows) {
    painter.save();
    painter.setClipRect(item.Rect);
  }
  painter.setFont(item.Font.Font);
  painter.setPen(To_QColor(item.Font.Color));
  for (int i = 0; i < item.Lines.size(); ++i) {
    double x = area.left();
    switch (Horizontal_Align(item.Alignment)) {
      case raRight: x = area.right() - widths[i]; break;
      case raCenter: x = area.left() + (area.width() - widths[i]) / 2; break;
      default: break;
    }
    // drawText takes the baseline, so the ascent is added to the line's top. An empty line draws
    // nothing but still moves y down.
    if (!item.Lines[i].isEmpty()) painter.drawText(QPointF(x, y + metrics.ascent()), item.Lines[i]);
    y += line_height;
  }
  if (overflows) painter.restore();
}

void Draw_Rich_Text(QPainter& painter, const TPreparedItem& item) {
  if (!item.Document) return;
  painter.save();
  // Moves the document so that its part starting at Document_Top lands on the item's top: with a
  // top of 100 and a Document_Top of 250 the shift is -150, and document height 250 falls on 100.
  painter.translate(item.Rect.left(), item.Rect.top() - item.Document_Top);
  const QRectF part(0, item.Document_Top, item.Rect.width(), item.Rect.height());
  // This clip cuts what is seen, but text outside it would still be written into a PDF; the
  // narrower clip of the paint context keeps such lines from being drawn at all.
  painter.setClipRect(part);
  // The lines of the part only: a line ending at its top or starting at its bottom
  // belongs to the page before or after, and its text must not be in this page too.
  QAbstractTextDocumentLayout::PaintContext context;
  context.clip = part.adjusted(0, 0.5, 0, -0.5);
  item.Document->documentLayout()->draw(&painter, context);
  painter.restore();
}

void Draw_Item(QPainter& painter, const TPreparedItem& item, TFontMetricsCache& metrics) {
  // Fill, content, frame: each step paints over the one before, so the frame must stay last to
  // remain whole.
  if (item.Fill != clNone) painter.fillRect(item.Rect, To_QColor(item.Fill));
  switch (item.Kind) {
    case TReportView::TKind::Text: Draw_Text(painter, item, metrics.Of(item.Font.Font)); break;
    case TReportView::TKind::Picture:
      if (!item.Picture.isNull()) painter.drawImage(item.Rect, item.Picture);
      break;
    case TReportView::TKind::Rich_Text: Draw_Rich_Text(painter, item); break;
  }
  Draw_Frame(painter, item);
}

}  // namespace report_render_logic

void Render_Report_Page(QPainter& painter, const TPreparedPage& page, double scale) {
  painter.save();
  painter.scale(scale, scale);
  painter.setRenderHint(QPainter::Antialiasing, false);
  // With a brush left on the painter, drawRect in Draw_Frame would fill the rectangle and cover
  // the content just drawn.
  painter.setBrush(Qt::NoBrush);
  TFontMetricsCache metrics;
  for (const TPreparedItem& item : page.Items) report_render_logic::Draw_Item(painter, item, metrics);
  painter.restore();
}

bool Render_Report_Pages(QPagedPaintDevice& device, const TPreparedReport& report, QString* why) {
  if (report.Pages.empty()) {
    if (why) *why = QStringLiteral("The report has no page.");
    return false;
  }
  auto layout_of = [](const TPreparedPage& page) {
    return QPageLayout(page.Paper, page.Orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
  };
  // Set before the painter begins, because begin opens the first page. For the same reason the
  // loop calls newPage only from the second page on.
  device.setPageLayout(layout_of(report.Pages.front()));
  QPainter painter;
  if (!painter.begin(&device)) {
    if (why) *why = QStringLiteral("Painting could not begin.");
    return false;
  }
  for (size_t i = 0; i < report.Pages.size(); ++i) {
    const TPreparedPage& page = report.Pages[i];
    if (i > 0) {
      // A printer keeps one layout while it prints: only a page of another paper or
      // orientation asks for a change (a PDF file takes it).
      const QPageLayout current = device.pageLayout();
      // The layout has to be changed before newPage, as it applies to the page that starts next.
      if (!current.pageSize().isEquivalentTo(page.Paper) || current.orientation() != page.Orientation)
        device.setPageLayout(layout_of(page));
      device.newPage();
    }
    // The device may print from its printable area's corner: paint from the paper's.
    const QRectF paint = device.pageLayout().paintRectPixels(device.logicalDpiX());
    painter.save();
    // Done before Render_Report_Page scales, so the shift is in device pixels: a printable area
    // starting at 100, 100 moves the origin by -100, -100, onto the paper's corner.
    painter.translate(-paint.left(), -paint.top());
    Render_Report_Page(painter, page, report_render_logic::Scale_Of(device.logicalDpiX()));
    painter.restore();
  }
  painter.end();
  return true;
}

bool Export_Report_Pdf(const TPreparedReport& report, const QString& file_name, QString* why) {
  return Export_Report_Pdf(report, file_name, why, QStringLiteral("ZENTO"));
}

bool Export_Report_Pdf(const TPreparedReport& report, const QString& file_name, QString* why,
                       const QString& creator) {
  // Refused before a writer is made, so an existing file of that name stays as it is.
  if (report.Pages.empty()) {
    if (why) *why = QStringLiteral("The report has no page.");
    return false;
  }
  QPdfWriter writer(file_name);
  // Sets the fineness and not the size of the output, since the scale is worked out from the
  // device's resolution.
  writer.setResolution(600);
  writer.setCreator(creator);
  const bool done = Render_Report_Pages(writer, report, why);
  if (done && !QFileInfo(file_name).isFile()) {
    if (why) *why = QStringLiteral("The file %1 could not be written.").arg(file_name);
    return false;
  }
  return done;
}

}  // namespace zento
