#pragma once
// TForm_key_read, the workstation's read-key wizard: it shows what TWs_Key_Read_Logic
// decides (workstation/form_key_read_logic.h) on the key wizards' frame. Made once on
// first use and kept.

#include <QString>

#include "keycards/wizards/key_wizard_frame.h"
#include "workstation/form_key_read_logic.h"

namespace zento::ws {

class TForm_key_read : public keycards::TKey_Wizard_Frame {
 public:
  explicit TForm_key_read(const QString& ini_path, QWidget* parent = nullptr);

  TWs_Key_Read_Logic& Logic() { return logic_; }
  // Prepared and shown modally.
  int Show_Modal();
  void Show_View();

 protected:
  bool Wizard_Can_Close() const override { return logic_.Can_Close(false); }
  void Wizard_Shown() override;
  void Wizard_Closed() override;

 private:
  // "Layouts.ini" [QUARLEN]: where the wizard stood when it was last closed.
  void Restore_Placement();
  TWs_Key_Read_Logic logic_;
  QString ini_path_;
};

// The main window's key-read button and menu; ini_path: "Layouts.ini".
void Show_Key_Read_Wizard_CS(const QString& ini_path);
TForm_key_read* Key_Read_Form();
void Free_Key_Read_Form();

}  // namespace zento::ws
