#pragma once
// TForm_automaton_settings: the editor of an automation controller: on each output page
// the nine rule radios with their fields, the list of associated rooms with its four
// buttons and the six alarm counters; on page "Other" the four alarm-disable lists;
// around the common frame of device_editor_frame.h. Created on first use and kept. Main
// thread.

#include <QRect>

#include <array>

#include "devicewindows/device_editor_frame.h"

class QButtonGroup;
class QCheckBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QRadioButton;
class QSpinBox;
class QTimeEdit;

namespace zento {

class TForm_automaton_settings : public TDevice_Editor_Frame {
 public:
  explicit TForm_automaton_settings(QWidget* parent);

  struct TPage_Controls {
    std::array<QRadioButton*, Automation_Radio_Count> Radio{};
    QButtonGroup* Radios = nullptr;
    QTimeEdit* Open_At = nullptr;
    QTimeEdit* Close_At = nullptr;
    QLabel* Open_At_Label = nullptr;
    QLabel* Close_At_Label = nullptr;
    QLabel* Open_At_Old = nullptr;
    QLabel* Close_At_Old = nullptr;
    QGroupBox* Magnet_Group = nullptr;
    QCheckBox* Customer_Exit = nullptr;
    QCheckBox* Magnet_Trap = nullptr;
    QLabel* Or_Label = nullptr;
    QLabel* Magnet_Time_Label = nullptr;
    QSpinBox* Open_Seconds = nullptr;
    QLabel* Prepay_Toggle = nullptr;
    int Prepay_Value = 0;
    QGroupBox* Thermo_Group = nullptr;
    QRadioButton* Heating = nullptr;
    QRadioButton* Cooling = nullptr;
    QLabel* Limit_Label = nullptr;
    QDoubleSpinBox* Limit = nullptr;
    QGroupBox* Key_Group = nullptr;
    QCheckBox* Internal = nullptr;
    QCheckBox* External = nullptr;
    QCheckBox* Asterisk = nullptr;
    QLabel* Key_Delay_Label = nullptr;
    QSpinBox* Key_Delay = nullptr;
    QLabel* Timer_Toggle = nullptr;
    int Timer_Value = 0;
    QLabel* Pre_Wait_Label = nullptr;
    QSpinBox* Pre_Wait = nullptr;
    QGroupBox* Input_Group = nullptr;
    std::array<QCheckBox*, 4> Inputs{};
    QGroupBox* Alarm_Group = nullptr;
    std::array<QCheckBox*, 6> Alarms{};
    QSpinBox* Out_Spin = nullptr;
    QLabel* Rooms_Title = nullptr;
    QListWidget* Rooms = nullptr;
    std::array<QWidget*, 4> List_Buttons{};  // all, none, clear selected, invert selected
    std::array<QLabel*, 6> Counters{};
  };
  const TPage_Controls& Page(int slot) const { return pages_[static_cast<std::size_t>(slot - 1)]; }
  // The four alarm-disable lists of page "Other" (fire, bath, break-in, balcony).
  std::array<QListWidget*, 4> Disable_List{};

  void RadioButton1Click(int slot);
  // The list buttons of page `slot`: 0 all, 1 none, 2 clear selected, 3 invert selected.
  void List_Button_Click(int slot, int button);
  // Ticks the candidate of that AA in page `slot`'s list.
  void Check_Room(int slot, int32_t aa, bool checked);

 protected:
  void Build_Page(int slot, QWidget* page) override;
  void Build_Other(QWidget* other) override;
  void Set_Texts(int language) override;
  void Load_Page(int slot, const TDevice_Page& page) override;
  void Load_Other() override;
  TDevice_Page Page_Values(int slot) const override;
  void Apply_Enables(int slot) override;
  void Save_Extras(TDevice_Editor_Save& save) const override;
  void Page_Changed(int page) override;
  QString No_Answer_Text(int language) const override { return Automation_No_Answer_Text(language); }
  int Editor_Right() const override { return 7; }
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TPage_Controls& P(int slot) { return pages_[static_cast<std::size_t>(slot - 1)]; }
  void Refresh_Counters(int slot);
  std::array<TPage_Controls, Device_Output_Slots> pages_{};
};

// Edit_Automaton: the editor at `rect` of `owner` on an automation controller, opened on
// the clicked column's page; true when the operator saved.
bool Edit_Automaton(QWidget* owner, const QRect& rect, TRoom* device, int col);

}  // namespace zento
