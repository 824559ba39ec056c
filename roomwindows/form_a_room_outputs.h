#pragma once
// The controls of one output sheet of the room window (TForm_a_room's "Automations" tab):
// the eight rule radios, the switch, and the controls of each rule (time switch, customer
// exit, thermostat with its balloon, activation with the presence balloon, key, input,
// alarm inputs). The window builds one per output and runs them in
// form_a_room_outputs.cpp; what they decide is room_outputs_rules.h's.

#include <array>

class QCheckBox;
class QFrame;
class QGroupBox;
class QRadioButton;
class QWidget;

namespace zento {

class TMyJvHTLabel;
class TMyLabel;
class TMyRxSpinEdit;
class TRxSwitch;
class TTimeEdit;

struct TOutput_Sheet_Controls {
  int Output = 1;
  QWidget* Sheet = nullptr;
  std::array<QRadioButton*, 8> Radios{};  // TOutput_Radio order
  TRxSwitch* Switch = nullptr;
  // Time switch.
  TMyLabel* Open_Label = nullptr;
  TTimeEdit* Open_At_Edit = nullptr;
  TMyLabel* Open_SubLabel = nullptr;
  TMyLabel* Close_Label = nullptr;
  TTimeEdit* Close_At_Edit = nullptr;
  TMyLabel* Close_SubLabel = nullptr;
  TMyJvHTLabel* Timer_Filter = nullptr;
  // Customer exit.
  TMyLabel* OpenFor_Label = nullptr;
  TMyRxSpinEdit* Open_Secs_Edit = nullptr;
  TMyLabel* Secs_Label = nullptr;
  // Thermostat.
  QGroupBox* Thermo_Group = nullptr;
  QRadioButton* Heat_Radio = nullptr;
  QRadioButton* Cool_Radio = nullptr;
  QFrame* Thermostat_Baloon = nullptr;
  TMyLabel* ThermoDoors_Label = nullptr;
  QCheckBox* DoorOpen_Check = nullptr;
  QCheckBox* BalkonOpen_Check = nullptr;
  TMyJvHTLabel* Rented_Filter_Label = nullptr;
  QGroupBox* Thermo_Style_Group = nullptr;
  QRadioButton* Thermo_Old_Style_Radio = nullptr;
  TMyLabel* Orio_Label = nullptr;
  TMyRxSpinEdit* Orio_Edit = nullptr;
  TMyLabel* C_Label = nullptr;
  TMyJvHTLabel* Thermo_Filter = nullptr;
  QRadioButton* Thermo_New_Style_Radio = nullptr;
  TMyRxSpinEdit* Orio_Not_Empty_Edit = nullptr;
  TMyLabel* C_Not_Empty_Label = nullptr;
  TMyJvHTLabel* Thermo_Filter_Not_Empty = nullptr;
  TMyRxSpinEdit* Orio_Empty_Edit = nullptr;
  TMyLabel* C_Empty_Label = nullptr;
  TMyJvHTLabel* Thermo_Filter_Empty = nullptr;
  QCheckBox* Follow_Me_Check = nullptr;  // outputs 1..8
  // Activation.
  TMyJvHTLabel* Prepay_Active_Label = nullptr;
  QFrame* Prepay_Baloon = nullptr;
  QCheckBox* Pre_Time_Check = nullptr;
  QRadioButton* Pre_All_Hours_Radio = nullptr;
  QRadioButton* Pre_From_Radio = nullptr;
  TTimeEdit* Pre_From_Time = nullptr;
  TMyLabel* Pre_To_Label = nullptr;
  TTimeEdit* Pre_To_Time = nullptr;
  TMyLabel* Pre_Kathe_Label = nullptr;
  TMyRxSpinEdit* Pre_Wait_Spin = nullptr;
  TMyLabel* Pre_Lepta_Open_Label = nullptr;
  TMyRxSpinEdit* Pre_Exec_Spin = nullptr;
  TMyLabel* Pre_Lepta_Open2_Label = nullptr;
  // Key.
  QGroupBox* Key_Group = nullptr;
  QCheckBox* Key_Internal_Check = nullptr;
  QCheckBox* Key_External_Check = nullptr;
  TMyLabel* Key_Delay_Label = nullptr;
  TMyRxSpinEdit* Sec_Edit = nullptr;
  // Input and alarm inputs.
  TMyJvHTLabel* Remote_Label = nullptr;
  QGroupBox* Multi_Group = nullptr;
  std::array<QCheckBox*, 6> Multi_Alarms{};

  // The coded labels' values (their Tag).
  int Timer_Value = 0, Rented_Value = 0, Thermo_Value = 0, Presence_Value = 0, Input_Value = 0;
  // The presence spins were moved since the window opened.
  bool Wait_Changed = false, Run_Changed = false;
};

}  // namespace zento
