#pragma once
// TForm_Rooms_e: the picker of a saved guest room, or of a saved special device, that a
// newly found module is to replace. A grid of name, MAC and address (form_rooms_e_logic.h
// says which records and in what order); "Select" (also Enter and a double click) returns
// the record of the current row, "Close" (also Esc) none. Main thread.

#include <QList>
#include <QRect>

#include "roomwindows/form_rooms_e_logic.h"
#include "roomwindows/room_dialog.h"

namespace zento {

class TMyLabel;
class TMyStringGrid;
class TRxSpeedButton;
struct TRoom;

class TForm_Rooms_e : public TRoom_Dialog {
 public:
  // rooms: the guest rooms; otherwise the special devices.
  explicit TForm_Rooms_e(bool rooms, QWidget* parent = nullptr);
  ~TForm_Rooms_e() override;

  const QList<TSaved_Record_Row>& Rows() const { return rows_; }
  // The live record chosen by Select; none before, after Close, or when it went meanwhile.
  TRoom* Chosen() const { return chosen_; }
  void Btn_SelectClick();

  TMyLabel* Heading = nullptr;
  TMyStringGrid* Grid1 = nullptr;
  TRxSpeedButton* Btn_Select = nullptr;
  TRxSpeedButton* Btn_Close = nullptr;

 protected:
  bool Form_Key(QKeyEvent* key) override;

 private:
  QList<TSaved_Record_Row> rows_;
  TRoom* chosen_ = nullptr;
};

// Shows the picker at rect of owner; the chosen live record, or none.
TRoom* Select_Saved_Room(QWidget* owner, const QRect& rect, bool rooms);

}  // namespace zento
