#pragma once
// The printers the reports know and the one they are printed on.
//
// The report layer asks the installed TReportPrinters which printers there are, which
// papers each knows, how much of a paper each can print on, and has it print and
// preview prepared pages. The widget library installs the system's printers and the
// print preview (report_printer.h: Use_System_Printers); without them there is no
// printer, every paper is known, the whole paper is printable and a report goes only to
// PDF.
//
// The selected printer starts as the default printer; the page options dialog selects
// another by name.

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <QStringList>

#include <vector>

#include "core/services/service_slot.h"

class QObject;

namespace zento {

struct TPreparedReport;

class TReportPrinters {
 public:
  virtual ~TReportPrinters() = default;
  virtual QStringList Printer_Names() const = 0;
  // Empty when there is none.
  virtual QString Default_Printer() const = 0;
  // The paper codes the printer knows (report_paper_logic.h), the custom size last.
  virtual std::vector<int> Printer_Papers(const QString& printer) const = 0;
  // The edges of a paper the printer cannot print on, in millimetres.
  virtual QMarginsF Unprintable_Margins_Mm(const QString& printer, const QPageSize& paper,
                                           QPageLayout::Orientation orientation) const = 0;
  // Prints the pages; false with the reason.
  virtual bool Print_Pages(const QString& printer, const TPreparedReport& report, QString* why) = 0;
  // Shows the pages in `preview` (a preview widget) when given, else in the modal print
  // preview. The pages stay the caller's and live while they are shown.
  virtual void Preview_Pages(const TPreparedReport& report, QObject* preview) = 0;
};

// No printer: only PDF.
class TNo_Report_Printers final : public TReportPrinters {
 public:
  QStringList Printer_Names() const override { return {}; }
  QString Default_Printer() const override { return QString(); }
  std::vector<int> Printer_Papers(const QString& printer) const override;
  QMarginsF Unprintable_Margins_Mm(const QString&, const QPageSize&, QPageLayout::Orientation) const override {
    return {};
  }
  bool Print_Pages(const QString& printer, const TPreparedReport& report, QString* why) override;
  void Preview_Pages(const TPreparedReport&, QObject*) override {}
};

inline TReportPrinters& Report_Printers() { return Installed_Or<TReportPrinters, TNo_Report_Printers>(); }

// The printer the reports go to: the selected one while it exists, else the default
// printer (empty: none).
QString Report_Printer_Name();
// Selects a printer by name (empty: back to the default).
void Select_Report_Printer(const QString& name);
// No printer is selected by name: the reports go to the default printer.
bool Report_Printer_Is_Default();

// The printable edges of a paper on the selected printer, in report units.
QMarginsF Report_Printer_Margins(const QPageSize& paper, QPageLayout::Orientation orientation);

// Prints on the selected printer; shows the preview.
bool Print_Report(const TPreparedReport& report, QString* why);
void Preview_Report(const TPreparedReport& report, QObject* preview = nullptr);

}  // namespace zento
