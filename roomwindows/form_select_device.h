#pragma once
// TForm_Select_Device: the picker of a special device's kind 1..9 for a newly found
// module. "Select" (also Enter and a double click) needs the database and answers the
// selected kind; the Cancel button (also Esc) none. Main thread.

#include <QRect>

#include "roomwindows/room_dialog.h"

class QListWidget;

namespace zento {

class TMyLabel;
class TRxSpeedButton;

class TForm_Select_Device : public TRoom_Dialog {
 public:
  explicit TForm_Select_Device(QWidget* parent = nullptr);
  ~TForm_Select_Device() override;

  // The kind chosen by Select, 0 for none.
  int Kind() const { return kind_; }
  void OkBtnClick();

  TMyLabel* Title_Label = nullptr;
  QListWidget* L = nullptr;
  TRxSpeedButton* OkBtn = nullptr;
  TRxSpeedButton* CancelBtn = nullptr;

 protected:
  bool Form_Key(QKeyEvent* key) override;

 private:
  int kind_ = 0;
};

// Shows the picker at rect of owner; the chosen kind 1..9, 0 when Select found no
// selected item, -1 on cancel.
int Select_Device_Kind(QWidget* owner, const QRect& rect);

}  // namespace zento
