#pragma once
// The report layer's printers for tests: a printer list of the test's choice, papers and
// unprintable edges given by the test, and every print and preview recorded with its
// page count and the last one's pages (nothing reaches a real printer).

#include <QStringList>

#include "components/report/report_layout_logic.h"
#include "components/report/report_paper_logic.h"
#include "components/report/report_printers_logic.h"
#include "testkit/fakes/call_recorder.h"
#include "testkit/fakes/scoped_fake.h"

namespace zento::testkit {

class FakeReportPrinters : public TReportPrinters, public CallRecorder {
 public:
  QStringList Printer_Names() const override { return names; }
  QString Default_Printer() const override { return names.isEmpty() ? QString() : names.front(); }
  std::vector<int> Printer_Papers(const QString& printer) const override {
    return printer == names.value(1) && !second_papers.empty() ? second_papers : Report_Paper_Codes();
  }
  QMarginsF Unprintable_Margins_Mm(const QString&, const QPageSize&, QPageLayout::Orientation) const override {
    return edges_mm;
  }
  bool Print_Pages(const QString& printer, const TPreparedReport& report, QString*) override {
    record(__func__, printer, static_cast<int>(report.Pages.size()));
    last_report = report;
    return true;
  }
  void Preview_Pages(const TPreparedReport& report, QObject* preview) override {
    record(__func__, static_cast<int>(report.Pages.size()), preview != nullptr);
    last_report = report;
  }

  QStringList names;
  // The papers of the second printer of the list (all of them when empty).
  std::vector<int> second_papers;
  QMarginsF edges_mm;
  // A copy of the pages last printed or previewed.
  TPreparedReport last_report;
};

using ScopedFakeReportPrinters = ScopedFake<FakeReportPrinters, TReportPrinters>;

}  // namespace zento::testkit
