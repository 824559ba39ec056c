#pragma once
// Painting prepared pages: on any painter (a printer, the preview, a PDF file, a
// picture), at a scale from report units to the painter's pixels.

#include <QString>

class QPainter;
class QPagedPaintDevice;

namespace zento {

struct TPreparedPage;
struct TPreparedReport;

// Paints one page with its top-left corner at the painter's origin; `scale` is the
// painter's pixels per report unit.
void Render_Report_Page(QPainter& painter, const TPreparedPage& page, double scale);

// Paints every page on a paged device (a printer or a PDF writer) that is not yet being
// painted on: each page in its own paper and orientation, from the paper's corner.
// False with the reason when painting could not begin.
bool Render_Report_Pages(QPagedPaintDevice& device, const TPreparedReport& report, QString* why);

// Writes the pages into a PDF file (the file is replaced). False with the reason when
// there is no page or the file cannot be written.
bool Export_Report_Pdf(const TPreparedReport& report, const QString& file_name, QString* why);
// The same with the document's creator named (the other one names "ZENTO").
bool Export_Report_Pdf(const TPreparedReport& report, const QString& file_name, QString* why,
                       const QString& creator);

}  // namespace zento
