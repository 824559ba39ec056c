#pragma once
// TForm_Com_Settings "Communication Settings": the four network ports of the main station
// with their socket options, read from and written back into the port settings
// (wsserver/zento_port_settings.h) and stored by the data module. The listeners take the
// new values when the main window reopens them after the settings window.

#include <array>
#include <functional>

#include "admin/windows/form_com_settings_logic.h"
#include "components/form_base.h"

class QLabel;

namespace zento {

class TCustomNumEdit;
class TIPv4_Edit;
class TLbSpeedButton;
class TMyCheckBox;

// Stores the port settings (Tdm1::Save_Port_Settings); false when it failed.
using TCom_Settings_Store = std::function<bool()>;

void Show_Com_Settings_Form(const TCom_Settings_Store& store, QWidget* parent = nullptr);

class TForm_Com_Settings : public TDialogBase {
 public:
  TForm_Com_Settings(TCom_Settings_Store store, int language, QWidget* parent = nullptr);

  // What the edits show now.
  TCom_Ports Edited() const;
  void SaveBtnClick();

  std::array<QLabel*, Com_Port_Count> Port_Labels{};
  std::array<TCustomNumEdit*, Com_Port_Count> Port_Edits{};  // TCP_1200_Port_Edit ... TCP_4468_Port_Edit
  std::array<TMyCheckBox*, Com_Port_Count> Excl_Checks{};
  std::array<TMyCheckBox*, Com_Port_Count> ReUse_Checks{};
  TIPv4_Edit* TCP_1200_Port_Addr = nullptr;
  TIPv4_Edit* TCP_4468_Port_Addr = nullptr;
  TLbSpeedButton* SaveBtn = nullptr;
  TLbSpeedButton* LbSpeedButton2 = nullptr;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  TCom_Settings_Store store_;
};

// The four ports as the settings in memory hold them, in the window's order.
TCom_Ports Current_Com_Ports();
void Set_Com_Ports(const TCom_Ports& ports);

}  // namespace zento
