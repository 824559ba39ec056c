#pragma once
// TForm_Write_Key_Msg: the maintenance tool's please-wait box while gbak runs, a
// borderless stay-on-top box with "Παρακαλώ περιμένετε" in large bold type, placed by
// Show_Near_Main over the main window (dbrevive_logic.h, Wait_Box_Place). It is the
// tool's own: the station's box of that name belongs to its key writer.

#include "components/ex_form.h"

namespace zento {
class TRxLabel;
class TmeiBlotter;
}  // namespace zento

namespace zento::tools {

class TForm_Write_Key_Msg : public TExForm {
 public:
  TForm_Write_Key_Msg();
  ~TForm_Write_Key_Msg() override;

  // Centred over the main window and just above it, below it when it does not fit, inside
  // the work area; without a main window, the work area's bottom-right corner. Shown and
  // raised.
  void Show_Near_Main(const QWidget* main_window);

  TmeiBlotter* meiBlotter1 = nullptr;
  TRxLabel* msg_Label = nullptr;
};

}  // namespace zento::tools
