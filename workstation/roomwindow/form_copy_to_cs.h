#pragma once
// TForm_Copy_To_CS: the room window's copy-to picker. It lists the other rooms of the
// hotel for one mode and either sends the open room's setting to the ticked ones through
// the main station (modes 1..5) or hands at most two ticked rooms back (mode 7). A
// borderless pop-up, modal, for one use; its handle is in the copy-to slot while shown.
//
// TForm_select_twin_room_CS: the suite twin picker; it sends nothing and returns the
// chosen room.

#include <QDialog>

#include <array>
#include <functional>
#include <vector>

#include "platform/messages.h"
#include "workstation/roomwindow/form_copy_to_cs_logic.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace zento::ws {

class TForm_Copy_To_CS : public QDialog, public MessageReceiver {
 public:
  TForm_Copy_To_CS(const TRoom& source, TCopy_To_Values values, std::function<bool(const TReq_Bytes&)> send,
                   int language, QWidget* parent = nullptr);
  ~TForm_Copy_To_CS() override;
  intptr_t handleMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override;

  // "Apply" (modes 1..5) or "Select" (mode 7).
  void SaveBtnClick();
  // Mode 7: the ticked rooms' AAs in list order, 0 where fewer.
  std::array<int32_t, 2> Chosen_Pair() const;
  int Ticked() const;
  // The list anew; the rooms given are ticked (mode 7's family rooms; 0 matches none).
  void Fill(const std::array<int32_t, 2>& ticked);

  QListWidget* Select_Rooms_Box = nullptr;
  QCheckBox* To_All_Check = nullptr;
  QPushButton* Invert_Selected = nullptr;
  QLabel* Sel_Count_Label = nullptr;
  QPushButton* SaveBtn = nullptr;
  QPushButton* CloseBtn = nullptr;
  QProgressBar* Bar32 = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Item_Ticked(int row);
  void Show_Count(bool changed);

  const TRoom& source_;
  TCopy_To_Values values_;
  std::function<bool(const TReq_Bytes&)> send_;
  int language_ = 0;
  bool ticking_ = false;
};

// The entries of the room window's buttons; each does nothing (false) without a room.
// owner and at place the pop-up beside the button.
bool Copy_To_CS(QWidget* owner, const QRect& at, const TRoom* source, const TCopy_To_Values& values,
                const std::function<bool(const TReq_Bytes&)>& send, int language);
// Mode 7: the two family rooms in and out; true on "Select".
bool Select_Family_Rooms_CS(QWidget* owner, const QRect& at, const TRoom* source, std::array<int32_t, 2>& family,
                            int language);

class TForm_select_twin_room_CS : public QDialog, public MessageReceiver {
 public:
  TForm_select_twin_room_CS(const TRoom& open, bool no_sharers, int32_t current_twin_aa, int language,
                            QWidget* parent = nullptr);
  ~TForm_select_twin_room_CS() override;
  intptr_t handleMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override;

  void SaveBtnClick();
  int32_t Chosen_AA() const { return chosen_; }
  QList<TPicker_Room> Candidates;

  QListWidget* Select_Rooms_Box = nullptr;
  QPushButton* SaveBtn = nullptr;
  QPushButton* CloseBtn = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  int32_t chosen_ = 0;
};

// The twin button's call: true on "Select", with the chosen room in twin_aa.
bool Select_Twin_Room_CS(QWidget* owner, const QRect& at, const TRoom* open, bool no_sharers, int32_t& twin_aa,
                         int language);

}  // namespace zento::ws
