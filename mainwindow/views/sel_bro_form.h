#pragma once
// TForm_Sel_Bro: the bulk clean/dirty choice that the room grid's DIRTY header opens:
// which rooms (rented, vacant, all) are to be set dirty or clean. One window for the whole
// run (made at the first use, above the main window); Enter chooses, Escape cancels.
// Both programs show it; the main station gives its buttons the pictures of its own
// image list, the workstation's have none.

#include <QPixmap>
#include <QRect>

#include "components/form_base.h"

class QComboBox;

namespace zento {

class TMyLabel;
class TMyListBox;
class TRxSpeedButton;
class TmeiBlotter;

// The pictures of OkBtn and CancelBtn; null: a button without a picture.
struct TSel_Bro_Glyphs {
  QPixmap Ok;
  QPixmap Cancel;
};

class TForm_Sel_Bro : public TDialogBase {
 public:
  explicit TForm_Sel_Bro(QWidget* parent = nullptr, const TSel_Bro_Glyphs& glyphs = {});

  // The texts of the active language (ComboBox1 2 pixels right of Label1's text); the
  // result back to -1, the state to "dirty".
  void Prepare();
  int Result() const { return result_; }

  void OkBtnClick();
  void CancelBtnClick();

  TmeiBlotter* meiBlotter1 = nullptr;
  TMyLabel* Label1 = nullptr;
  TMyLabel* Label2 = nullptr;
  TMyListBox* L = nullptr;
  QComboBox* ComboBox1 = nullptr;
  TRxSpeedButton* OkBtn = nullptr;
  TRxSpeedButton* CancelBtn = nullptr;

 protected:
  // The window sees every key first: Enter is OK, Escape is Cancel, both used up.
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  bool FormKeyDown(int key);
  int result_ = -1;
};

// Shows the choice modally below rect (in owner's coordinates): -1 when cancelled, else
// the group (1 rented, 2 vacant, 3 all) plus 256 for "clean". The glyphs are taken when
// the window is made, at the first call.
int Show_Sel_Bro(QWidget* owner, const QRect& rect, const TSel_Bro_Glyphs& glyphs = {});

}  // namespace zento
