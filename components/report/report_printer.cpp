/*
 * Connects the report layer to the system's printers through QPrinterInfo and QPrinter.
 * Use_System_Printers puts one System_Printers object into the TReportPrinters slot, and the
 * report layer reaches it through that interface. The object keeps no state and looks a printer up
 * by name on each call. Printing and preview both end in Render_Report_Pages, printing with a
 * reason on failure and preview without one.
 */
#include "components/report/report_printer.h"

#include "components/report/report_layout_logic.h"
#include "components/report/report_paper_logic.h"
#include "components/report/report_printers_logic.h"
#include "components/report/report_render_logic.h"
#include "components/services/dialogs.h"

#include <QPageLayout>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>

namespace zento {

namespace report_printer {

void Paint_Pages(QPrinter* printer, const TPreparedReport& report) {
  printer->setFullPage(true);
  Render_Report_Pages(*printer, report, nullptr);
}

class System_Printers final : public TReportPrinters {
 public:
  QStringList Printer_Names() const override { return QPrinterInfo::availablePrinterNames(); }
  QString Default_Printer() const override { return QPrinterInfo::defaultPrinterName(); }

  std::vector<int> Printer_Papers(const QString& printer) const override {
    const QPrinterInfo info = QPrinterInfo::printerInfo(printer);
    if (info.isNull()) return Report_Paper_Codes();
    std::vector<int> codes;
    for (const QPageSize& size : info.supportedPageSizes()) {
      const int code = Paper_Code_Of(size);
      // Sizes without a code come back as the custom code and are skipped here with the
      // duplicates. It is added once after the sort, so it stays last: A4, A3, an unlisted size
      // and A4 again give 8, 9, 256.
      if (code != Custom_Paper_Code && std::find(codes.begin(), codes.end(), code) == codes.end())
        codes.push_back(code);
    }
    std::sort(codes.begin(), codes.end());
    codes.push_back(Custom_Paper_Code);
    return codes;
  }

  QMarginsF Unprintable_Margins_Mm(const QString& printer, const QPageSize& paper,
                                   QPageLayout::Orientation orientation) const override {
    const QPrinterInfo info = QPrinterInfo::printerInfo(printer);
    if (info.isNull()) return {};
    QPrinter device(info, QPrinter::HighResolution);
    device.setPageSize(paper);
    device.setPageOrientation(orientation);
    return device.pageLayout().minimumMargins();
  }

  bool Print_Pages(const QString& printer, const TPreparedReport& report, QString* why) override {
    const QPrinterInfo info = QPrinterInfo::printerInfo(printer);
    if (info.isNull()) {
      if (why) *why = QStringLiteral("No printer is installed.");
      return false;
    }
    QPrinter device(info, QPrinter::HighResolution);
    device.setFullPage(true);
    return Render_Report_Pages(device, report, why);
  }

  void Preview_Pages(const TPreparedReport& report, QObject* preview) override {
    // Holds the report by reference and runs on each paint request, so the report must live as
    // long as the preview can repaint.
    auto paint = [&report](QPrinter* printer) { Paint_Pages(printer, report); };
    if (auto* widget = qobject_cast<QPrintPreviewWidget*>(preview)) {
      // Drops the connection of an earlier preview in the same widget, which would otherwise paint
      // its old report, perhaps gone by now, along with the new one.
      QObject::disconnect(widget, &QPrintPreviewWidget::paintRequested, nullptr, nullptr);
      QObject::connect(widget, &QPrintPreviewWidget::paintRequested, widget, paint);
      widget->updatePreview();
      return;
    }
    // Nobody could close a modal preview on a platform without a screen.
    if (!Modal_Boxes_Shown()) return;
    QPrinter printer(QPrinterInfo::printerInfo(Report_Printer_Name()), QPrinter::HighResolution);
    QPrintPreviewDialog dialog(&printer);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, paint);
    // Blocks until the dialog closes, so the local printer and the report outlive its paint
    // requests.
    dialog.exec();
  }
};

}  // namespace report_printer

void Use_System_Printers() {
  // Static, because the slot is given a pointer to it.
  static report_printer::System_Printers printers;
  if (!Installed<TReportPrinters>()) Install<TReportPrinters>(&printers);
}

}  // namespace zento
