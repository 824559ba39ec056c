#pragma once
// TForm_a_quarlen: the small modal editor of a network card encoder's number, letter and
// description, with its addresses shown. Created on first use and kept; every opening
// refills it from the record, which it holds only while open. Main thread.

#include <QRect>

#include "components/form_base.h"
#include "devicewindows/form_a_quarlen_logic.h"

class QLabel;
class QLineEdit;
class QSpinBox;

namespace zento {

struct TRoom;
class TRxSpeedButton;

class TForm_a_quarlen : public TDialogBase {
 public:
  explicit TForm_a_quarlen(QWidget* parent);

  // Fills the window from the record in the language's texts.
  void Load(const TRoom& device, int language);
  // The window keeps the record only while it is open.
  void Forget() { device_ = nullptr; }
  // The entries as typed.
  TQuarlen_Values Values() const;

  void OkBtnClick();
  void CloseBtnClick();

  QSpinBox* RoomEdit = nullptr;
  QLineEdit* Room_Letter = nullptr;
  QLineEdit* CustomerEdit = nullptr;
  QLabel* IP_Label = nullptr;
  QLabel* Number_Label = nullptr;
  QLabel* Description_Label = nullptr;
  QLabel* Hint_Label = nullptr;
  TRxSpeedButton* OkBtn = nullptr;
  TRxSpeedButton* CloseBtn = nullptr;

 private:
  const TRoom* device_ = nullptr;
  int language_ = 0;
};

// The one encoder editor (none before its first use).
TForm_a_quarlen* Form_a_quarlen();

// Edit_Quarlen_Device: the editor at `rect` of `owner` on the device; true when the
// operator saved (the record changed in memory, the rename event written). False at once
// without a record or while there are no special devices.
bool Edit_Quarlen_Device(QWidget* owner, const QRect& rect, TRoom* device);

}  // namespace zento
