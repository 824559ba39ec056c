#pragma once
// TForm_RI_Report: "Client Asked Fields (RI)", what another FIAS interface asked for in
// its LR: its family and vendor and, for each of GI, GC, GO and RE, the fields it needs
// (form_ri_report_logic.h). A kind it did not ask for shows its title disabled and no
// ticked box. The boxes only display. Escape closes the window.

#include <QRect>

#include <array>

#include "pms/ifc/fias_ri_obj.h"
#include "pms/windows/form_ri_report_logic.h"
#include "pms/windows/pms_dialog.h"

class QGroupBox;

namespace zento {

class TMyJvHTLabel;

class TForm_RI_Report : public TPms_Dialog {
 public:
  explicit TForm_RI_Report(const Fias_RI_Obj& ri, QWidget* parent = nullptr);
  ~TForm_RI_Report() override;

  TMyJvHTLabel* Family_Label = nullptr;
  TMyJvHTLabel* Vendor_Label = nullptr;
  // GI, GC, GO and RE.
  std::array<QGroupBox*, RI_Report_Group_Count> Groups{};

 protected:
  bool Form_Key(QKeyEvent* key) override;
};

// The report of the selection, placed beside rect of owner, modal.
void Show_RI_Report(QWidget* owner, const QRect& rect, const Fias_RI_Obj& ri);

}  // namespace zento
