#pragma once
// TForm_KO1: the editor of one KO row. A position 1..20, a symbol, either up to two extra
// rooms or one access kind, "Αποθήκευση" and "[Esc] Κλείσιμο". Clicking the title
// "Symbol" clears the symbol, "Rooms" and "2" empty the room lists and "Access" the access
// kind. OK (form_ko1_logic.h) refuses the same room twice, an empty symbol and an access
// kind with rooms, each with its message, and stays open. Escape closes it unless a list
// is dropped down.

#include <QList>
#include <QRect>

#include <memory>
#include <vector>

#include "core/rooms/room_aa.h"
#include "pms/windows/form_ko1_logic.h"
#include "pms/windows/pms_dialog.h"

namespace zento {

class TMyComboBox;
class TMyEdit;
class TMyLabel;
class TMyRxSpinEdit;
class TRxSpeedButton;
struct TKO_Rec;

class TForm_KO1 : public TPms_Dialog {
 public:
  explicit TForm_KO1(QWidget* parent = nullptr);
  ~TForm_KO1() override;

  // The controls show the values.
  void Show_Values(const TKO1_Values& values);
  // What the controls hold.
  TKO1_Values Values() const;

  void OkBtnClick();
  void CancelBtnClick() { reject(); }

  TMyRxSpinEdit* Pos_Edit = nullptr;
  TMyEdit* Symbol_Edit = nullptr;
  TMyComboBox* Select_Room1_Box = nullptr;
  TMyComboBox* Select_Room2_Box = nullptr;
  TMyComboBox* Select_Access_Box = nullptr;
  TMyLabel* Pos_Label = nullptr;
  TMyLabel* Symbol_Label = nullptr;
  TMyLabel* Rooms_Label = nullptr;
  TMyLabel* Or_Label = nullptr;
  TMyLabel* Room2_Label = nullptr;
  TMyLabel* Access_Label = nullptr;
  TRxSpeedButton* OkBtn = nullptr;
  TRxSpeedButton* CancelBtn = nullptr;

 protected:
  bool Form_Key(QKeyEvent* key) override;

 private:
  void Fill_Room_Lists();
  static int32_t Room_AA_Of(const TMyComboBox* box);

  // The rooms of the two lists, each entry's item (its item data is the room's AA).
  std::vector<std::unique_ptr<TRoom_AA>> room_items_;
};

// With a row: the editor shows it and, on OK, writes it back (its KO_DATA row too).
// Without one: the editor starts with a new row's values and, on OK, inserts it; row then
// is the new record in the KO list, or none when the insert failed. True on OK.
bool Show_KO1(QWidget* owner, const QRect& rect, TKO_Rec*& row);

}  // namespace zento
