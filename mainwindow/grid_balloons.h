#pragma once
// The room grid's three balloons, children of the grid's panel: the staff balloon
// Staff_Hint and the guest balloon SharersHint beside a reader cell, and the facilities
// balloon Cool_Facs beside a room cell (its list ListBox1 draws a facility per item).
// What they show comes from grid_balloons_logic.h.

#include <QFrame>

#include <array>

#include "mainwindow/grid_balloons_logic.h"

class QLabel;
class QListWidget;

namespace zento {

class TRxSpeedButton;

// A frame with a beak at its left top (or left bottom) corner.
class TGrid_Balloon : public QFrame {
 public:
  explicit TGrid_Balloon(QWidget* parent);
  // Placed and raised; the beak on the side the place says.
  void Show_At(const TBalloon_Place& place);
  bool Beak_Bottom() const { return beak_bottom_; }
  // The balloon's tag: the staff member, the PMS guest, or the facilities' key slot.
  int Tag = 0;

 protected:
  void paintEvent(QPaintEvent* event) override;
  // The room left for the beak above and below the contents.
  static constexpr int Beak_Height = 10;

 private:
  bool beak_bottom_ = false;
};

class TStaff_Hint : public TGrid_Balloon {
 public:
  explicit TStaff_Hint(QWidget* parent);
  void Set(const TStaff_Balloon& balloon);
  // The title and the captions in the active language.
  void Apply_Language_Texts();
  QLabel* Staff_Title_Label = nullptr;
  QLabel* Staff_Surname_Caption = nullptr;
  QLabel* Staff_Name_Caption = nullptr;
  QLabel* Staff_Created_Caption = nullptr;
  QLabel* Staff_Surname_Label = nullptr;
  QLabel* Staff_Name_Label = nullptr;
  QLabel* Staff_Created_Label = nullptr;
};

class TSharers_Hint : public TGrid_Balloon {
 public:
  explicit TSharers_Hint(QWidget* parent);
  void Set(const TGuest_Balloon& balloon);
  QLabel* Sharer_Name_Label = nullptr;
  QLabel* Sharer_Arrived_Label = nullptr;
  QLabel* Sharer_Leaving_Label = nullptr;
  QLabel* MyImage1 = nullptr;
  QLabel* PMS_Label2 = nullptr;
  std::array<QLabel*, Key_Slot_Count> Image_Key{};
  std::array<QFrame*, Key_Slot_Count> key_Shape{};
  TRxSpeedButton* small_close_btn = nullptr;
};

class TCool_Facs : public TGrid_Balloon {
 public:
  explicit TCool_Facs(QWidget* parent);
  // The list (Real_Clear_Cool_ListBox1 first), the key picture and the slot digit; the
  // height follows the list.
  void Set(const TFacilities_Balloon& balloon);
  // The title in the active language.
  void Apply_Language_Texts();
  QLabel* Label1 = nullptr;  // the title
  QListWidget* ListBox1 = nullptr;
  QLabel* Image_Key = nullptr;
  QLabel* Image_small_num = nullptr;
};

}  // namespace zento
