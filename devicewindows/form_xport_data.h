#pragma once
// TForm_Xport_data: "Setup Devices", the network setup window of the Ethernet-serial
// modules. Its session (form_xport_data_logic.h) speaks the setup datagrams over the
// window's socket bound to this computer's chosen address; the window shows the module
// tree X_Tree with its eight columns, the buttons, options, counters and the address
// label, opens the IP setup dialog of a row (double click, Enter) and the terminal list.

#include <QRect>
#include <QStringList>

#include <array>
#include <memory>

#include "components/form_base.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QKeyEvent;
class QProgressBar;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace zento {

class TMyJvHTLabel;
class TRxSpeedButton;
class TXport_Setup;
class TXport_Setup_Port;
struct TXport_Row;

class TForm_Xport_data : public TDialogBase {
 public:
  // port: the socket the session speaks through (the real one by default); addresses:
  // this computer's addresses (its own list without loopback by default).
  explicit TForm_Xport_data(QWidget* parent = nullptr, TXport_Setup_Port* port = nullptr,
                            const QStringList* addresses = nullptr);
  ~TForm_Xport_data() override;

  TXport_Setup& Session() { return *session_; }

  void Terminals_BtnClick();
  // Double click or Enter on the row at index: the IP setup dialog beside it.
  void Open_Row_Dialog(int index);
  // The tree from the session's rows (all of them, or the one at index).
  void Redraw_Rows(int index = -1);
  void Redraw_Counters();

  QTreeWidget* X_Tree = nullptr;
  QWidget* Button_Panel = nullptr;
  TRxSpeedButton* Search_Devices_Btn = nullptr;
  TRxSpeedButton* Set_Com_Selected_Btn = nullptr;
  TRxSpeedButton* Reset_Btn = nullptr;
  TRxSpeedButton* Lock_Btn = nullptr;
  TRxSpeedButton* Unlock_Btn = nullptr;
  TRxSpeedButton* Terminals_Btn = nullptr;
  TRxSpeedButton* Btn_Clear = nullptr;
  TRxSpeedButton* Inverse_Btn = nullptr;
  TRxSpeedButton* Close_Btn = nullptr;
  QCheckBox* Select_All_Check = nullptr;
  QCheckBox* Search_All_Check = nullptr;
  QGroupBox* Type_Group = nullptr;
  QButtonGroup* Type_Buttons = nullptr;
  QGroupBox* Addressing_Group = nullptr;
  QRadioButton* Fixed_IP_Radio = nullptr;
  QRadioButton* DHCP_Radio = nullptr;
  TMyJvHTLabel* Address_Label = nullptr;
  std::array<TMyJvHTLabel*, 5> Counter_Labels{};
  TMyJvHTLabel* Errors_Label = nullptr;
  QProgressBar* Progress = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void done(int result) override;

 private:
  void Build();
  void Fill_Item(QTreeWidgetItem* item, const TXport_Row& row);
  void Set_Controls(bool enabled);
  void Redraw_Address_Label();

  std::unique_ptr<TXport_Setup_Port> own_port_;
  std::unique_ptr<TXport_Setup> session_;
  bool closed_ = false;
};

// Show_Xport_Data: the window at rect of owner, shown modally and freed.
void Show_Xport_Data(QWidget* owner, const QRect& rect);

}  // namespace zento
