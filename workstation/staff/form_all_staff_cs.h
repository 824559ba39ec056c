#pragma once
// TForm_all_staff_cs: the workstation's list of the hotel staff that the main station
// pushed (Staff_List, records 7). From it an entitled operator creates, edits and deletes
// members, erases a member's network key, sets the rooms and hours the key opens and the
// rooms he lives in, and prints the list; each change is a request the station checks,
// and the list changes only when the station's staff notices (1622) arrive. Borderless,
// with an OK button, it is the staff picker of the key wizard and the event history.
// Rows keep the member's id only: every action looks him up in Staff_List again. Modal,
// made for one use. Main thread.

#include <QRect>
#include <QString>

#include <cstdint>
#include <vector>

#include "components/form_base.h"
#include "platform/messages.h"
#include "workstation/staff/form_all_staff_cs_logic.h"

class QFrame;
class QKeyEvent;
class QLabel;
class QProgressBar;
class QTimer;

namespace zento {
class TMyStringGrid;
class TRxSpeedButton;
}

namespace zento::ws {

struct TStaff_Rec;

class TForm_all_staff_cs : public TDialogBase, public MessageReceiver {
 public:
  TForm_all_staff_cs(QWidget* parent, int filter, bool picker);
  ~TForm_all_staff_cs() override;

  void Fill_Grid();
  void NewYBtnClick();
  void EditYBtnClick();
  void DelYBtnClick();
  void DelKeyBtnClick();
  void Access_BtnClick();
  void Lives_In_BtnClick(int kind);
  void Ok_btnClick();
  void Print_BtnUp(Qt::KeyboardModifiers modifiers);
  void Timer1Timer();
  void Title_Click(int col);
  void Search_Key(QKeyEvent* event);

  int32_t Chosen() const { return chosen_; }
  int Order() const { return order_; }
  bool Busy() const { return busy_; }
  bool Waiting() const { return wait_.Running(); }
  const std::vector<TStaff_Notice>& Pending() const { return pending_; }
  QString Search_Text() const { return search_; }
  // The current row's member id, 0 none; its record when he is still in Staff_List.
  int32_t Current_AA() const;
  TStaff_Rec* Current_Member() const;
  int Row_Of(int32_t staff_aa) const;
  int Data_Rows() const;

  intptr_t handleMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override;

  QLabel* RxLabel1 = nullptr;
  QLabel* Empty_Label = nullptr;
  TMyStringGrid* Grid1 = nullptr;
  QLabel* Search_Label = nullptr;
  QLabel* LeftArrowShape1 = nullptr;
  QLabel* Looking_for = nullptr;
  QProgressBar* Bar1 = nullptr;
  QTimer* Timer1 = nullptr;
  QFrame* Shape1 = nullptr;
  TRxSpeedButton* NewYBtn = nullptr;
  TRxSpeedButton* EditYBtn = nullptr;
  TRxSpeedButton* DelYBtn = nullptr;
  TRxSpeedButton* Access_Btn = nullptr;
  TRxSpeedButton* Lives_In_Btn = nullptr;
  TRxSpeedButton* Lives_In2_Btn = nullptr;
  TRxSpeedButton* DelKeyBtn = nullptr;
  TRxSpeedButton* Print_Btn = nullptr;
  TRxSpeedButton* Ok_btn = nullptr;
  TRxSpeedButton* Cancel_Btn = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void done(int result) override;

 private:
  class Busy_Scope;
  void Put_Row(int row, const TStaff_Rec& staff);
  void Remove_Row(int row);
  void Show_Grid();
  void Set_Buttons(bool enabled);
  void Start_Wait(TStaff_Wait_For action, int32_t staff_aa, int row);
  void End_Wait();
  void Apply(const std::vector<TStaff_Notice>& notices);
  void Set_Indicator();
  void Column_Op(int col);
  void Clear_Search();
  QRect Cell_Rect(int col, int row) const;
  bool Refused(int right, const QString& text) const;

  int filter_ = 0;
  bool picker_ = false;
  int language_ = 0;
  int order_ = Staff_CS_By_Name;
  bool busy_ = false;
  int32_t chosen_ = 0;
  TStaff_Answer_Wait wait_;
  TStaff_Wait_For wait_for_ = TStaff_Wait_For::Nothing;
  int32_t wait_aa_ = 0;
  int wait_row_ = -1;
  int lives_kind_ = 0;
  std::vector<TStaff_Notice> pending_;
  QString search_;
  std::vector<int32_t> row_aa_;  // the member id of each data row (index row - 1)
};

// The list as a picker (or, picker off, the list) left-aligned below or above rect of
// parent; staff_id out: the member picked. True when it closed with OK.
bool Show_All_Staff_Form_CS(QWidget* parent, const QRect& rect, int32_t& staff_id, int filter, bool picker);
// The list of the main window's staff entry.
void Show_Staff_Window_CS(QWidget* parent, const QRect& rect);

}  // namespace zento::ws
