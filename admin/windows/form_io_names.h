#pragma once
// TForm_io_names "IO Names": the names of the nine IO channels of the room controllers in
// the room grid's column order, their save-to-log flags, the pay-TV off-when-vacant flag
// and the names of the access devices and the shop. TForm_plc_io_names "PLC IO Names":
// the names of the PLC's eight inputs and outputs. Both save through the data module.
// What they decide is form_io_names_logic.h. Main thread.

#include <QList>
#include <QRect>

#include "admin/windows/form_io_names_logic.h"
#include "components/form_base.h"

class QKeyEvent;

namespace zento {

class TMyCheckBox;
class TMyEdit;
class TMyLabel;
class TRxSpeedButton;

class TForm_io_names : public TDialogBase {
 public:
  explicit TForm_io_names(QWidget* parent = nullptr);
  void Btn_OkClick();

  QList<TMyEdit*> in_edit;   // rows 1..9 at [0..8]
  QList<TMyEdit*> out_edit;  // rows 1..5 at [0..4]
  TMyLabel* Label1 = nullptr;
  TMyLabel* Label10 = nullptr;
  TMyCheckBox* IO1_savelog_Check = nullptr;
  TMyCheckBox* IO2_savelog_Check = nullptr;
  TMyCheckBox* IO3_savelog_Check = nullptr;
  TMyCheckBox* Pay_tv_auto_off_Check = nullptr;
  TRxSpeedButton* Btn_Ok = nullptr;
  TRxSpeedButton* Btn_Cancel = nullptr;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

class TForm_plc_io_names : public TDialogBase {
 public:
  explicit TForm_plc_io_names(QWidget* parent = nullptr);
  void Btn_OkClick();

  QList<TMyEdit*> in_edit;   // inputs 1..8 at [0..7]
  QList<TMyEdit*> out_edit;  // outputs 1..8 at [0..7]
  TMyLabel* Label1 = nullptr;
  TMyLabel* Label10 = nullptr;
  TRxSpeedButton* Btn_Ok = nullptr;
  TRxSpeedButton* Btn_Cancel = nullptr;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

// The IO names window left-aligned below or above rect of owner: true when saved.
bool Show_IO_Names(QWidget* owner, const QRect& rect);
// The PLC IO names window, placed the same way.
void Show_PLC_IO_Names(QWidget* owner, const QRect& rect);

}  // namespace zento
