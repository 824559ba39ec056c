#pragma once
// TForm_Change_Pin: the PIN pad that gives a terminal a new PIN. Four cells after "PIN:"
// fill from the digit keys and show only that they hold a digit; "[Enter] OK" stays
// disabled until the four are there; a fifth digit, Backspace on an empty pad and any
// other key beep (form_change_pin_logic.h). Enter confirms, Escape cancels.

#include <QRect>
#include <QString>

#include <array>

#include "components/form_base.h"
#include "devicewindows/form_change_pin_logic.h"

class QKeyEvent;
class QLabel;

namespace zento {

class TRxSpeedButton;

class TForm_Change_Pin : public TDialogBase {
 public:
  explicit TForm_Change_Pin(QWidget* parent = nullptr);
  ~TForm_Change_Pin() override;

  // The four digits once the pad closed with OK.
  QString PIN() const { return pad_.Digits(); }

  std::array<QLabel*, TPIN_Pad::Cells> Cells{};
  TRxSpeedButton* Btn_OK = nullptr;
  TRxSpeedButton* Btn_Cancel = nullptr;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Redraw();

  TPIN_Pad pad_;
};

// Enter_PIN: the pad beside rect of owner; true and the four digits when closed with OK.
bool Enter_PIN(QWidget* owner, const QRect& rect, QString& pin);

}  // namespace zento
