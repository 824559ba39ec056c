#pragma once
// TDevice_Editor_Frame: what the automation controller's editor and the other special
// devices' editor share around their output pages: the header (number, letter,
// description, temperature offset), the info label, page "Other" with the output names,
// the hand switches with their answer wait (Timer1, Bar32), the open-door and UDP-test
// buttons, the network-sync close (PROTEL_STOP_PANEL, Timer2), Save and Close, Escape,
// the tab colours and the one open-editor registration it shares with the room window.
// The editors build their pages and say what a page holds. Main thread.

#include <QRect>

#include <array>
#include <utility>
#include <vector>

#include "components/form_base.h"
#include "devicewindows/device_editor_logic.h"
#include "platform/messages.h"

class QDoubleSpinBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QProgressBar;
class QSpinBox;
class QTabWidget;
class QTimer;

namespace zento {

struct TRoom;
class TRxSpeedButton;
class TRxSwitch;

class TDevice_Editor_Frame : public TDialogBase, public MessageReceiver {
 public:
  TDevice_Editor_Frame(QWidget* parent, TDevice_Editor editor);
  ~TDevice_Editor_Frame() override;

  // Opens on the device at the clicked column, modal; true when the operator saved.
  bool Edit(QWidget* owner, const QRect& rect, TRoom* device, int col);
  // Fills the window for the device without showing it (Edit's first step; the gallery).
  void Open_On(TRoom* device, int col);

  void Ok_BtnClick();
  void Close_BtnClick();
  void OpenPortBtnClick();
  void UdpTest_BtnClick();
  void Timer1Timer();
  void Timer2Timer();
  // A hand switch of page `slot` moved by the operator.
  void IO_Switched(int slot, bool on);

  bool Closed_By_Sync() const { return closed_by_sync_; }
  bool Waiting_Answer() const { return waiting_; }
  TRoom* Device() const { return device_; }

  QTabWidget* IO_Panel = nullptr;
  QSpinBox* RoomEdit = nullptr;
  QLineEdit* Room_Letter = nullptr;
  QLineEdit* CustomerEdit = nullptr;
  QDoubleSpinBox* Temp_Edit = nullptr;
  QLabel* Info_Label = nullptr;
  QLabel* Number_Label = nullptr;
  QLabel* Description_Label = nullptr;
  QLabel* Hint_Label = nullptr;
  QLabel* Temp_Label = nullptr;
  QLabel* Names_Label = nullptr;
  std::array<QLineEdit*, Device_Output_Slots> IO_Name{};
  std::array<QLabel*, Device_Output_Slots> IO_Label{};
  std::array<TRxSwitch*, Device_Output_Slots> IO_Switch{};
  std::array<QWidget*, Device_Output_Slots> Pages{};
  QWidget* Other_Page = nullptr;
  QTimer* Timer1 = nullptr;  // the answer wait, 100 ms
  QTimer* Timer2 = nullptr;  // the close after a network sync, 1000 ms
  QProgressBar* Bar32 = nullptr;
  QLabel* PROTEL_STOP_PANEL = nullptr;
  TRxSpeedButton* OpenPortBtn = nullptr;
  TRxSpeedButton* UdpTest_Btn = nullptr;
  TRxSpeedButton* Ok_Btn = nullptr;
  TRxSpeedButton* Close_Btn = nullptr;

  intptr_t handleMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override;

 protected:
  // What an editor adds to the frame.
  virtual void Build_Page(int slot, QWidget* page) = 0;
  virtual void Build_Other(QWidget* other) = 0;
  virtual void Set_Texts(int language) = 0;
  virtual void Load_Page(int slot, const TDevice_Page& page) = 0;
  virtual void Load_Other() {}
  virtual TDevice_Page Page_Values(int slot) const = 0;
  // The enables of a page from its checked radio (and the operator's right).
  virtual void Apply_Enables(int slot) = 0;
  virtual void Save_Extras(TDevice_Editor_Save& save) const = 0;
  virtual void Page_Changed(int) {}
  virtual QString No_Answer_Text(int language) const = 0;
  virtual int Editor_Right() const = 0;

  // Builds the frame and through the hooks the editor's pages; the editor's constructor
  // calls it (the hooks are not there yet in this constructor).
  void Build_Frame();
  // The hand switch of page `slot` moves only while its manual radio is checked.
  void Set_Switch_Movable(int slot, bool movable);
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void done(int result) override;

  TDevice_Editor editor_;
  TRoom* device_ = nullptr;
  TDevice_Editor_Load load_;
  bool right_ = false;
  int language_ = 0;
  std::array<bool, Device_Output_Slots> page_enabled_{};

 private:
  void Show_Switches();
  void Lock_Controls(bool lock);
  void End_Answer_Wait(bool show_message);
  void Show_Connection_Buttons(intptr_t state);
  void Name_Changed(int slot);

  bool closed_by_sync_ = false;
  bool waiting_ = false;
  bool filling_ = false;
  std::vector<std::pair<QWidget*, bool>> locked_;
};

}  // namespace zento
