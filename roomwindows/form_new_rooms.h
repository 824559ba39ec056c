#pragma once
// TForm_New_Rooms: the modal list of the modules found on the LAN that belong to no saved
// room, device or terminal (New_Devices_List). The operator numbers an entry ("Room Name
// or device", Enter, a double click on its name, or a digit typed in the grid), saves one
// or all named entries as guest rooms, saves one as a special device of a chosen kind,
// lets one take over a saved room or device whose module or card was exchanged, or
// deletes one. What each save does is form_new_rooms_logic.h's. The window closes by
// itself once its last entry is saved or deleted, and answers what it did. Main thread.

#include <QList>
#include <QRect>
#include <QString>

#include <cstdint>
#include <functional>

#include "roomwindows/form_change_timi.h"
#include "roomwindows/form_new_rooms_logic.h"
#include "roomwindows/room_dialog.h"

namespace zento {

class TMyLabel;
class TMyStringGrid;
class TRxLabel;
class TRxSpeedButton;
struct TRoom;

class TForm_New_Rooms : public TRoom_Dialog {
 public:
  explicit TForm_New_Rooms(QWidget* parent = nullptr);
  ~TForm_New_Rooms() override;

  const TNew_Rooms_Outcome& Outcome() const { return outcome_; }
  // The entries of the grid's data rows, in order.
  const QList<TRoom*>& Entries() const { return entries_; }

  // The pickers the actions open (the dialogs of this folder; tests answer in their place).
  std::function<bool(QWidget* owner, const QRect& rect, const TChange_Timi_Request& request, int32_t& number,
                     char& letter)>
      Ask_Number;
  std::function<int(QWidget* owner, const QRect& rect)> Ask_Kind;
  std::function<TRoom*(QWidget* owner, const QRect& rect, bool rooms)> Ask_Saved;

  // first_typed: the digit typed in the grid that opened the number dialog.
  void Name_Current(const QString& first_typed = {});
  void Refresh_List();
  void Btn_Save1Click();
  void Btn_Save_AllClick();
  void Btn_Save_SpecialClick();
  void Btn_ReplaceClick();
  void Btn_Special_ReplaceClick();
  void Del_Sel_BtnClick();

  TRxLabel* RxLabel1 = nullptr;
  TMyStringGrid* Grid1 = nullptr;
  TMyLabel* Label3 = nullptr;
  TRxSpeedButton* Btn_Name = nullptr;
  TRxSpeedButton* Refresh_List_Btn = nullptr;
  TRxSpeedButton* Del_Sel_Btn = nullptr;
  TMyLabel* Label1 = nullptr;
  TRxSpeedButton* Btn_Save1 = nullptr;
  TRxSpeedButton* Btn_Save_All = nullptr;
  TRxSpeedButton* Btn_Replace = nullptr;
  TMyLabel* Label2 = nullptr;
  TRxSpeedButton* Btn_Save_Special = nullptr;
  TRxSpeedButton* Btn_Special_Replace = nullptr;
  TRxSpeedButton* Btn_Close = nullptr;

 protected:
  bool Form_Key(QKeyEvent* key) override;

 private:
  // The current row's entry while the new-device list still holds it, else none.
  TRoom* Current_Entry() const;
  // The rectangle of a column of the current row, in the window's coordinates.
  QRect Current_Cell_Rect(int col) const;
  void Show_Rows();
  void Show_Count();
  // The row of the entry goes; the window closes with OK when it was the last one.
  void Remove_Row(TRoom* entry);
  void Replace_With(bool rooms);
  void Error_Box(const QString& text) const;

  QList<TRoom*> entries_;
  TNew_Rooms_Outcome outcome_;
  int language_ = 0;
};

// Shows the window at rect of owner (owner's coordinates) until it closes; what it did.
TNew_Rooms_Outcome Show_New_Rooms(QWidget* owner, const QRect& rect);

}  // namespace zento
