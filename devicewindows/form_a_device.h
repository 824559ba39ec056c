#pragma once
// TForm_a_device: the editor of a parking, hotel door, access or shop device ("Device
// data"): on each output page the rule radios of kinds 0..6 with their fields, around
// the common frame of device_editor_frame.h. Created on first use and kept. Main thread.

#include <QRect>

#include <array>

#include "devicewindows/device_editor_frame.h"

class QButtonGroup;
class QCheckBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QSpinBox;
class QTimeEdit;

namespace zento {

class TForm_a_device : public TDevice_Editor_Frame {
 public:
  explicit TForm_a_device(QWidget* parent);

  // The controls of one output page.
  struct TPage_Controls {
    std::array<QRadioButton*, 7> Radio{};  // kinds 0..6
    QButtonGroup* Radios = nullptr;
    QLabel* Open_At_Label = nullptr;
    QLabel* Close_At_Label = nullptr;
    QTimeEdit* Open_At = nullptr;
    QTimeEdit* Close_At = nullptr;
    QLabel* Open_At_Old = nullptr;
    QLabel* Close_At_Old = nullptr;
    QLabel* Open_For_Label = nullptr;
    QSpinBox* Open_Seconds = nullptr;
    QLabel* Seconds_Label = nullptr;
    QGroupBox* Thermo_Group = nullptr;
    QRadioButton* Heating = nullptr;
    QRadioButton* Cooling = nullptr;
    QLabel* Limit_Label = nullptr;
    QDoubleSpinBox* Limit = nullptr;
    QLabel* Not_If_Open = nullptr;
    QCheckBox* Door = nullptr;
    QCheckBox* Ac_Switch = nullptr;
    QLabel* Prepay_Toggle = nullptr;  // kind 4: presence / absence
    QLabel* Pelati = nullptr;         // "πελάτη", Greek only
    QGroupBox* Key_Group = nullptr;
    QCheckBox* Internal = nullptr;
    QCheckBox* External = nullptr;
    QLabel* Key_Delay_Label = nullptr;
    QSpinBox* Key_Delay = nullptr;
    QGroupBox* Input_Group = nullptr;
    std::array<QCheckBox*, 4> Inputs{};
    int Prepay_Value = 0;
  };
  const TPage_Controls& Page(int slot) const { return pages_[static_cast<std::size_t>(slot - 1)]; }
  QLabel* DeviceType_Label = nullptr;

  void RadioButton1Click(int slot);
  void Prepay_Active_Check3Click(int slot);

 protected:
  void Build_Page(int slot, QWidget* page) override;
  void Build_Other(QWidget* other) override;
  void Set_Texts(int language) override;
  void Load_Page(int slot, const TDevice_Page& page) override;
  TDevice_Page Page_Values(int slot) const override;
  void Apply_Enables(int slot) override;
  void Save_Extras(TDevice_Editor_Save&) const override {}
  QString No_Answer_Text(int language) const override { return Special_No_Answer_Text(language); }
  int Editor_Right() const override { return 5; }
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TPage_Controls& P(int slot) { return pages_[static_cast<std::size_t>(slot - 1)]; }
  std::array<TPage_Controls, Device_Output_Slots> pages_{};
};

// Edit_Special_Device: the editor at `rect` of `owner` on a device of kind 3..9, opened
// on the clicked column's page; true when the operator saved. False at once, showing
// nothing, without a record or while there are no special devices.
bool Edit_Special_Device(QWidget* owner, const QRect& rect, TRoom* device, int col);

}  // namespace zento
