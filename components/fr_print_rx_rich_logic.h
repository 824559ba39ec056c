#pragma once
// The print component of a rich text: the whole text on as many pages as it needs, with
// the page set-up, title, page header and page footer of the grid printouts (no
// automatic orientation, no centring).

#include "components/fr_custom_print_data_set_logic.h"

class QTextDocument;

namespace zento {

class TfrPrintRxRich : public TfrCustomPrintDataSet {
 public:
  TfrPrintRxRich();

  QTextDocument* RxRich() const { return rich_; }
  // Binds the text and takes its font for the body; none is ignored. The text stays the
  // caller's.
  void SetRxRich(QTextDocument* rich);

  // Only Preview counts.
  bool PreviewOrPrepare(bool Preview, bool WordWrap, int RowHeight) override;

 protected:
  void CollectColumns() override;
  void BuildReport(int RowHeight) override;
  void FillCell(TReportView& view, const TReportFillContext& context) override;

 private:
  QTextDocument* rich_ = nullptr;
  TReportUserDataSource one_record_{QStringLiteral("frRichDataSet1")};
};

}  // namespace zento
