#pragma once
// TForm_PLC: the modal window of one room's PLC program: eight input rows (name, kind,
// "push" and "hold" outputs, presence), eight output columns, the follow radios and the
// times D1..D3; "Read" asks the room's controller for its program (answer 1648, lParam
// 1), Save writes it (acknowledged by 1648, lParam 2), "Copy to" sends it to other rooms
// and "Print" prints it with the template plc.frf. What the controls decide is
// form_plc_logic.h's. Main thread.

#include <QRect>

#include <array>
#include <atomic>

#include "components/form_base.h"
#include "devicewindows/form_plc_logic.h"
#include "platform/messages.h"

class QCheckBox;
class QComboBox;
class QKeyEvent;
class QLabel;
class QRadioButton;
class QSpinBox;

namespace zento {

struct TRoom;
class TRxSpeedButton;

// The PLC window's handle while it is shown (No_Window otherwise); the main window sends
// it the PLC answers.
extern std::atomic<WindowHandle> PLC_Window_Handle;

class TForm_PLC : public TDialogBase, public MessageReceiver {
 public:
  TForm_PLC(QWidget* parent, TRoom* room);
  ~TForm_PLC() override;

  void ReadBtnClick();
  void ClearBtnClick();
  void PrintBtnClick();
  void CopyToBtnClick();
  void SaveBtnClick();
  void CloseBtnClick();
  // The template's folder (the program folder unless a test names one).
  void Set_Template_Folder(const QString& folder) { template_folder_ = folder; }

  const TPLC_Controls& Controls() const { return controls_; }
  // A read answer shown (the cover goes); false for an empty packet.
  bool Show_Packet(const TPLC_Packeto& packet);
  bool Covered() const;

  std::array<QLabel*, PLC_Inputs> Input_Name{};
  std::array<QComboBox*, PLC_Inputs> Kind_Box{};
  std::array<std::array<QCheckBox*, PLC_Outputs>, PLC_Inputs> Push{};
  std::array<std::array<QCheckBox*, PLC_Outputs>, PLC_Inputs> Hold{};
  std::array<QLabel*, PLC_Inputs> Push_Label{};
  std::array<QLabel*, PLC_Inputs> Hold_Label{};
  std::array<QCheckBox*, PLC_Inputs> Presence{};
  std::array<QLabel*, PLC_Inputs> Input_State{};
  std::array<QWidget*, PLC_Outputs> Output_Name{};
  std::array<QLabel*, PLC_Outputs> Output_State{};
  std::array<QRadioButton*, PLC_Outputs - 1> Follow{};  // outputs 2..8
  std::array<QSpinBox*, 3> D{};
  QLabel* Title_Label = nullptr;
  QLabel* Follow_Label = nullptr;
  QLabel* Cover_Panel = nullptr;
  TRxSpeedButton* Read_Btn = nullptr;
  TRxSpeedButton* Clear_Btn = nullptr;
  TRxSpeedButton* Print_Btn = nullptr;
  TRxSpeedButton* Copy_Btn = nullptr;
  TRxSpeedButton* Save_Btn = nullptr;
  TRxSpeedButton* Close_Btn = nullptr;

  intptr_t handleMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void done(int result) override;

 private:
  void Show_Controls();
  void Take_Delays();
  void Set_Covered(bool covered);
  TPLC_Print_Facts Print_Facts() const;

  TRoom* room_ = nullptr;
  int language_ = 0;
  TPLC_Controls controls_;
  TPLC_Packeto packet_;
  QString template_folder_;
  std::array<QWidget*, PLC_Inputs> rows_{};
};

// Show_PLC_Settings: the room's PLC window over `rect` of `owner`, modal; nothing without
// a room.
void Show_PLC_Settings(QWidget* owner, const QRect& rect, TRoom* room);

}  // namespace zento
