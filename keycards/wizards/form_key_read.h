#pragma once
// TForm_key_read, the read-key wizard's window: it shows what TKey_Read_Wizard_Logic
// decides (form_key_read_logic.h) and hands the operator's presses back. Made once and
// kept; each showing prepares it again.

#include <QString>

#include "keycards/form_key_read_logic.h"
#include "keycards/wizards/key_wizard_frame.h"

namespace zento::keycards {

class TForm_key_read : public TKey_Wizard_Frame {
 public:
  // ini_path: the program folder's "Layouts.ini", read once here.
  TForm_key_read(const QString& ini_path, QWidget* parent = nullptr);

  TKey_Read_Wizard_Logic& Logic() { return logic_; }
  // Prepares the wizard for the writers and shows it modally.
  int Show_Modal(const TWizard_Writers& writers);
  // Shows the logic's view.
  void Show_View();

 protected:
  bool Wizard_Can_Close() const override { return logic_.Can_Close(false); }
  void Wizard_Shown() override;
  void Wizard_Closed() override;

 private:
  TKey_Read_Wizard_Logic logic_;
  QString ini_path_;
};

}  // namespace zento::keycards
