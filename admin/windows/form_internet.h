#pragma once
// TForm_Internet "Internet Charge/Access": how guests reach the Internet (none, free,
// charged by volume or by time, with the unit price) and the hard and idle time-outs of
// a guest's session, in minutes. A save stores the six values, has the RADIUS service
// told, and only then has the main window send the settings to the workstations (1621);
// a failed save puts the old values back and shows why. What it decides is
// form_internet_logic.h. Main thread.

#include "admin/windows/form_internet_logic.h"
#include "components/form_base.h"

class QKeyEvent;

namespace zento {

class TMyCurEdit;
class TMyJvHTLabel;
class TMyLabel;
class TMyRadioButton;
class TRxSpeedButton;
class TRxSpinEdit;

class TForm_Internet : public TDialogBase {
 public:
  explicit TForm_Internet(QWidget* parent = nullptr);

  void Save_BtnClick();
  void Close_BtnClick() { reject(); }
  // The choice the controls hold.
  TInternet_Choice Choice() const;
  // True once a save stored the values.
  bool Saved = false;

  TMyRadioButton* NoInternet_Radio = nullptr;
  TMyRadioButton* FreeInternet_Radio = nullptr;
  TMyRadioButton* Volume_Radio = nullptr;
  TMyRadioButton* Time_Radio = nullptr;
  TMyRadioButton* Kb_Radio = nullptr;
  TMyRadioButton* MB_Radio = nullptr;
  TMyRadioButton* Minute_Radio = nullptr;
  TMyRadioButton* Hour_Radio = nullptr;
  TMyLabel* Label2 = nullptr;
  TMyCurEdit* Ammount_Edit = nullptr;
  TRxSpinEdit* Session_Timeout_Secs_Edit = nullptr;
  TMyJvHTLabel* Label1 = nullptr;
  TRxSpinEdit* Idle_Timeout_Secs_Edit = nullptr;
  TMyJvHTLabel* JvHTLabel1 = nullptr;
  TRxSpeedButton* Save_Btn = nullptr;
  TRxSpeedButton* Close_Btn = nullptr;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Mode_Changed();
};

// The window, modal: true when the settings were saved.
bool Show_Internet_Form(QWidget* owner);

}  // namespace zento
