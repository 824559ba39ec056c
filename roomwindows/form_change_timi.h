#pragma once
// TForm_Change_Timi: the small dialog that gives a record a new number and letter. "Old:"
// shows the number it has, "New:" takes a number in a range and one letter 'A'..'F';
// "[Enter] OK" (also Enter) confirms, "[Esc] Cancel" (also Esc) cancels. A digit typed
// in the window that opened it starts the new number. Main thread.

#include <QRect>
#include <QString>

#include <cstdint>

#include "roomwindows/room_dialog.h"

class QLineEdit;

namespace zento {

class TMyCurEdit;
class TMyLabel;
class TRxSpeedButton;

struct TChange_Timi_Request {
  int32_t Old_Number = 0;
  char Old_Letter = 0;
  int Min_Digits = 0;        // the old number's display: at least this many digits
  int Max_Length = 4;
  int32_t Minimum = 1;
  int32_t Maximum = 9999;
  // A character typed before the dialog opened: the new number starts with it.
  QString First_Typed;
};

class TForm_Change_Timi : public TRoom_Dialog {
 public:
  explicit TForm_Change_Timi(const TChange_Timi_Request& request, QWidget* parent = nullptr);
  ~TForm_Change_Timi() override;

  // The typed number (clamped to the range) and letter.
  int32_t Number() const;
  char Letter() const;

  TMyLabel* Old_Label = nullptr;
  TMyLabel* Old_Value = nullptr;
  TMyLabel* New_Label = nullptr;
  TMyCurEdit* MyCurEdit1 = nullptr;
  QLineEdit* CharEdit = nullptr;
  TRxSpeedButton* OkBtn = nullptr;
  TRxSpeedButton* CancelBtn = nullptr;

 protected:
  bool Form_Key(QKeyEvent* key) override;
  void showEvent(QShowEvent* event) override;

 private:
  TChange_Timi_Request request_;
};

// Shows the dialog at rect of owner (owner's coordinates); true only when the operator
// confirmed a number or letter other than the old ones, which number and letter then hold.
bool Change_Room_Number(QWidget* owner, const QRect& rect, const TChange_Timi_Request& request, int32_t& number,
                        char& letter);

}  // namespace zento
