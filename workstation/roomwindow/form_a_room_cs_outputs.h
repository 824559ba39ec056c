#pragma once
// One output's page of the room window's "Automations" page: the eight rule radios with
// the settings of each, shown from and read back into the station's output sheet
// (roomwindows/room_outputs_rules.h), and the output's live switch.

#include <QWidget>

#include <array>
#include <functional>

#include "roomwindows/room_outputs_rules.h"

class QCheckBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace zento {
class TRxSwitch;
class TTimeEdit;
}  // namespace zento

namespace zento::ws {

class TOutput_Page_CS : public QWidget {
 public:
  TOutput_Page_CS(int output, int language, QWidget* parent = nullptr);

  int Output() const { return output_; }
  void Show_Sheet(const TOutput_Sheet& sheet);
  TOutput_Sheet Sheet() const;
  // The enabling rules for the checked radio and the operator's right.
  void Update_IO_Controls(bool right_edit, bool io9_exists, bool follow_offered);
  // The switch without firing its events.
  void Show_Switch(bool on);
  int Checked_Radio() const;

  // A rule radio was clicked (the window re-applies the rules), the follow tick changed,
  // the operator switched the output.
  std::function<void()> Radio_Clicked;
  std::function<void()> Follow_Clicked;
  std::function<void(bool on)> Switched;

  std::array<QRadioButton*, Output_Radio_Count> Radios{};
  TRxSwitch* Switch = nullptr;
  QPushButton* Remote_Name = nullptr;   // the input label: general in / magnetic trap
  QLabel* Alarm_Note = nullptr;         // what an underlined alarm input means
  TTimeEdit* Open_At = nullptr;
  TTimeEdit* Close_At = nullptr;
  QLabel* Open_At_Old = nullptr;
  QLabel* Close_At_Old = nullptr;
  QPushButton* Timer_Filter = nullptr;
  QSpinBox* Open_Seconds = nullptr;
  QRadioButton* Heat = nullptr;
  QRadioButton* Cool = nullptr;
  QRadioButton* One_Limit = nullptr;
  QRadioButton* Two_Limits = nullptr;
  QDoubleSpinBox* Limit = nullptr;
  QDoubleSpinBox* Limit_In = nullptr;
  QDoubleSpinBox* Limit_Out = nullptr;
  QPushButton* Thermo_Filter = nullptr;
  QPushButton* Rented_Filter = nullptr;
  QCheckBox* Door = nullptr;
  QCheckBox* Ac_Switch = nullptr;
  QCheckBox* Follow_Me = nullptr;
  QPushButton* Presence = nullptr;
  QCheckBox* Time_Control = nullptr;
  QRadioButton* All_Day = nullptr;
  QRadioButton* Interval = nullptr;
  TTimeEdit* From = nullptr;
  TTimeEdit* To = nullptr;
  QSpinBox* Wait_Minutes = nullptr;
  QSpinBox* Run_Minutes = nullptr;
  QCheckBox* Key_Internal = nullptr;
  QCheckBox* Key_External = nullptr;
  QSpinBox* Delay_Seconds = nullptr;
  std::array<QCheckBox*, 6> Alarms{};

 private:
  void Show_Labels();

  int output_ = 1;
  int language_ = 0;
  bool showing_ = false;
  int input_label_ = 0;
  int timer_filter_ = 0, thermo_filter_ = 0, rented_filter_ = 0, presence_ = 0;
  bool wait_changed_ = false, run_changed_ = false;
};

}  // namespace zento::ws
