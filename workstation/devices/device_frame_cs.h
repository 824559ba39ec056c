#pragma once
// TDevice_Frame_CS: the workstation's frame of its two device editors (the automation
// controller's, TForm_automaton_settings_CS, and the other special devices',
// TForm_a_device_CS): the header (number, letter, description, info), the nine output pages
// in page order with their rule radios and settings, page "Other" (temperature offset,
// output names and, for the automation controller, the alarm-disable lists), the hand
// switches with their answer wait (Timer1, Bar32), "Open door", the network-sync close
// (PROTEL_STOP_PANEL, Timer2), Save and Close. It shows what the station sent and sends
// Save as request 22; the station applies it. One page widget set serves both editors:
// each shows the rows of its rule kinds. Main thread.

#include <QRect>

#include <array>
#include <functional>
#include <vector>

#include "components/form_base.h"
#include "platform/messages.h"
#include "workstation/devices/device_frame_cs_logic.h"

class QButtonGroup;
class QCheckBox;
class QDoubleSpinBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTimeEdit;
class QTimer;

namespace zento {
class TRxSwitch;
}

namespace zento::ws {

struct TRoom;

// What the editors ask of the main window.
struct TDevice_Frame_Links {
  std::function<bool(const TReq_Bytes&)> Send_Request;                     // TForm1.Send_Request_Rec
  std::function<bool(int32_t aa, uint8_t command, uint8_t argument)> Send_Room_Cmd;
  std::function<bool(int command_id)> Is_Action_Allowed;
  std::function<void(const QString& line)> Log_Debug;
  // A message box (text, caption, flags); none: Msg_Box.
  std::function<void(const QString&, const QString&, int)> Show_Message;
};

// The controls of one output page.
struct TOutput_Page_Controls {
  QWidget* Page = nullptr;
  TRxSwitch* Switch = nullptr;
  QLabel* Label = nullptr;  // "OUT" + page
  QButtonGroup* Radios_Group = nullptr;
  std::vector<QRadioButton*> Radios;  // by radio index of the editor
  QTimeEdit* Open_At = nullptr;
  QTimeEdit* Close_At = nullptr;
  QLabel* Open_At_Old = nullptr;
  QLabel* Close_At_Old = nullptr;
  QCheckBox* Customer_Exit = nullptr;
  QCheckBox* Magnet_Trap = nullptr;
  QLabel* Or_Label = nullptr;
  QSpinBox* Open_Seconds = nullptr;
  QLabel* Prepay_Toggle = nullptr;  // Prepay_Active_Check<n>
  int Prepay_Value = 0;
  QRadioButton* Heating = nullptr;
  QRadioButton* Cooling = nullptr;
  QDoubleSpinBox* Limit = nullptr;
  QCheckBox* Door = nullptr;
  QCheckBox* Ac_Switch = nullptr;
  QCheckBox* Internal = nullptr;
  QCheckBox* External = nullptr;
  QCheckBox* Asterisk = nullptr;
  QSpinBox* Key_Delay = nullptr;
  QLabel* Timer_Toggle = nullptr;  // Start_or_End_of_Stimulation<n>
  int Timer_Value = 0;
  std::array<QCheckBox*, 4> Inputs{};
  QSpinBox* Pre_Wait = nullptr;
  std::array<QCheckBox*, 6> Alarms{};
  QSpinBox* Out_Spin = nullptr;
  QListWidget* Rooms_Box = nullptr;  // Rooms<n>_Box
  QLabel* Rooms_Caption = nullptr;
  std::array<QPushButton*, 4> List_Buttons{};  // all, none, clear selected, invert selected
  std::vector<QWidget*> Rows;                  // the settings row of each radio
};

class TDevice_Frame_CS : public TDialogBase, public MessageReceiver {
 public:
  TDevice_Frame_CS(TDevice_Editor editor, TDevice_Frame_Links links, QWidget* parent = nullptr);
  ~TDevice_Frame_CS() override;

  // Opens on the device at the clicked column, modal: true when the operator saved; false at
  // once without a device or with no device in the model.
  bool Edit(QWidget* owner, const QRect& rect, TRoom* device, int column);
  // Fills the window for the device without showing it (Edit's steps before the modal loop).
  void Open_On(TRoom* device, int column);

  void Ok_BtnClick();
  void Close_BtnClick();
  void OpenPortBtnClick();
  void Timer1Timer();
  void Timer2Timer();
  // A hand switch of page `slot` moved (IO<n>_SwitchOn / IO<n>_SwitchOff).
  void IO_Switched(int slot, bool on);
  // The list buttons of page `slot`: 0 all, 1 none, 2 clear selected, 3 invert selected.
  void List_Button(int slot, int which);

  bool Waiting_Answer() const { return wait_.Waiting(); }
  TRoom* Device() const { return device_; }
  TDevice_Editor Editor() const { return editor_; }
  // What Save would send now.
  TDevice_Frame_Save Save_Values() const;

  intptr_t handleMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override;

  QSpinBox* RoomEdit = nullptr;
  QLineEdit* Room_Letter = nullptr;
  QLineEdit* CustomerEdit = nullptr;
  QLabel* IP_Label = nullptr;
  QLabel* DeviceType_Label = nullptr;
  QTabWidget* IO_Panel = nullptr;
  std::array<TOutput_Page_Controls, Device_Output_Slots> Out{};
  QWidget* TabSheet_Others = nullptr;
  QDoubleSpinBox* Temp_Edit = nullptr;
  std::array<QComboBox*, 4> Disable_Boxes{};  // fire, bath, radar, balcony
  std::array<QLineEdit*, Device_Output_Slots> IO_Name{};
  QPushButton* Ok_Btn = nullptr;
  QPushButton* Close_Btn = nullptr;
  QPushButton* OpenPortBtn = nullptr;
  QProgressBar* Bar32 = nullptr;
  QLabel* PROTEL_STOP_PANEL = nullptr;
  QTimer* Timer1 = nullptr;
  QTimer* Timer2 = nullptr;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void done(int result) override;

 private:
  void Build();
  void Build_Page(int slot);
  void Build_Other();
  void Set_Lang_Str();
  void Load_values();
  void Fill_Select_Rooms_Box();
  void Set_IO_Names();
  void Main_IO_Radio_Click(int slot);
  void Set_E(bool on);
  void Show_Switches(const std::array<bool, Device_Output_Slots>& on);
  void End_Wait(bool timed_out);
  void Name_Changed(int slot);
  void Sync_Came(intptr_t lparam);
  void Trace(const QString& routine);
  TDevice_Page Page_Values(int slot) const;
  bool Right() const;
  int Language() const;
  void Show_Box(const QString& text, const QString& caption, int flags);

  TDevice_Editor editor_;
  TDevice_Frame_Links links_;
  TRoom* device_ = nullptr;
  TDevice_Frame_Load load_;
  TSwitch_Wait wait_;
  int last_page_ = 1;
  bool filling_ = false;
  bool destroying_ = false;
};

class TForm_automaton_settings_CS final : public TDevice_Frame_CS {
 public:
  explicit TForm_automaton_settings_CS(TDevice_Frame_Links links, QWidget* parent = nullptr)
      : TDevice_Frame_CS(TDevice_Editor::Automation, std::move(links), parent) {}
  bool Handle_Automato_Settings(QWidget* owner, const QRect& rect, TRoom* device, int column) {
    return Edit(owner, rect, device, column);
  }
};

class TForm_a_device_CS final : public TDevice_Frame_CS {
 public:
  explicit TForm_a_device_CS(TDevice_Frame_Links links, QWidget* parent = nullptr)
      : TDevice_Frame_CS(TDevice_Editor::Special, std::move(links), parent) {}
  bool Device_Settings(QWidget* owner, const QRect& rect, TRoom* device, int column) {
    return Edit(owner, rect, device, column);
  }
};

}  // namespace zento::ws
