#pragma once
// TForm_Settings: the system settings dialog of the main station. It shows the settings in
// memory page by page and copies them back only on an accepted "Save" (the caller stores
// and applies them); the multi-user switch, a confirmed room-status sync and "Connect now"
// store their values at once. It is also the launch point of the administration tools.
// The questions it asks of the station go through TSettings_Form_Hooks, so tests run it
// offscreen over fakes.

#include <QString>

#include <QRect>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>

#include "admin/windows/form_settings_logic.h"
#include "components/cool_hint.h"
#include "components/form_base.h"
#include "mainwindow/services/admin_windows.h"
#include "platform/messages.h"

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace zento {

class TDateEdit;
class TIP_Parts_Edit;
class TRom_Image_Holder;
class TSettings_Device_Pages;
class TTimeEdit;
struct TRoom;

struct TSettings_Form_Hooks {
  std::function<bool()> Db_Connected;
  std::function<bool()> Save_Multi_User;                        // Tdm1::Save_Multi_User
  std::function<bool(const QString& name, int32_t value)> Set_Int_Var;
  std::function<bool()> Save_Fias_Settings;                     // Tdm1::Save_FIAS_Settings
  std::function<void()> Keep_Fias_Settings;                     // the main window notes them
  std::function<int32_t(TRoom*)> Save_Room;                     // new AA or -1
  std::function<int(QString& file_name)> Zip_Logs;              // 0 or the error number
  std::function<void(QWidget* owner)> Show_Backup;
  std::function<void(QWidget* owner)> Show_Statistics;
  std::function<void(QWidget* owner)> Show_Com_Settings;
  std::function<void(QWidget* owner, const QRect& rect)> Show_Fias_Extra;  // next to its button
  std::function<void(QWidget* owner, const QRect& rect)> Show_Other_Fias;
  // The administration windows the "Other" and "Events Window" pages open; the bool ones
  // answer whether something changed that the workstations must hear.
  std::function<bool(QWidget* owner)> Show_Internet;
  std::function<void()> Show_About;
  std::function<bool(QWidget* owner, const QRect& rect)> Show_IO_Names;  // next to its button
  std::function<void(QWidget* owner, const QRect& rect)> Show_PLC_IO_Names;
  std::function<void(QWidget* owner, const QRect& rect)> Show_Email_Settings;
  std::function<void()> Show_Email_Groups;
  bool* Clean_By_DND = nullptr;  // the running program's flag (no stored setting)
  // The key-code and upgrade pages.
  TRom_Image_Holder* Rom = nullptr;                     // the firmware image, kept by the station
  std::function<bool()> Save_Hotel_Code;
  std::function<bool()> Save_Master_Settings;
  std::function<QString(const QString& folder)> Choose_Rom_File;  // empty: cancelled
  std::function<void()> Sort_Grid;                              // the room grid by its order
  std::function<int()> Floor_Filter;
  std::function<void(int auto_secs)> Lower_Countdown;           // the log-out countdown
  std::function<void()> Redraw_Title_Row;                       // row 0 of the room grid
  std::function<void(const QString& text, const QString& caption)> Message;
  std::function<bool(const QString& question)> Ask;             // Yes/No, No the default
  QString Layouts_Ini;                                          // "Layouts.ini" of this computer
  QString Program_Path;                                         // for the autostart entry
};

// The window's handle while it exists (1603, 1604 and 1627 go there), else No_Window.
extern std::atomic<WindowHandle> Settings_Wnd_Handle;

TSettings_Form_Result Show_Settings_Form(const TSettings_Form_Hooks& hooks, QWidget* owner, const QRect& rect);

class TForm_Settings : public TDialogBase, public MessageReceiver {
 public:
  TForm_Settings(TSettings_Form_Hooks hooks, int language, QWidget* parent = nullptr);
  ~TForm_Settings() override;

  void Btn_OkClick();
  void Btn_CancelClick();
  void Create_Virtual_Rooms_BtnClick();
  void Sync_Rooms_BtnClick();
  void Connect_Now_BtnClick();

  bool Rooms_Created() const { return rooms_created_; }
  bool Publish() const { return publish_; }
  bool Accepted() const { return accepted_; }
  // Save and Close are off while a key push or an upgrade waits for answers.
  void Set_Busy(bool busy);

  intptr_t handleMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override;

  QTabWidget* PageControl1 = nullptr;
  // General
  TTimeEdit* TimeEdit3 = nullptr;
  TTimeEdit* TimeEdit1 = nullptr;
  TTimeEdit* TimeEdit2 = nullptr;
  QComboBox* Adeia_Bromika_Box = nullptr;
  QSpinBox* Empty_Bromika_Days = nullptr;
  QComboBox* LockRoomsNames_Box = nullptr;
  QComboBox* Erase_Keys_Radio = nullptr;
  QComboBox* Log_Create_Erase_Key_Radio = nullptr;
  QComboBox* Empty_Staff_Rooms_Radio = nullptr;
  QSpinBox* Radar_Alarm_Delay_Secs_Edit = nullptr;
  QSpinBox* Radar_Alarm_cust_Delay_Secs_Edit = nullptr;
  QSpinBox* Balkoni_Delay_Secs_Edit = nullptr;
  QComboBox* ActionByDeparture_Box = nullptr;
  QComboBox* Action_After_Vacant_Box = nullptr;
  QComboBox* Clean_By_DND_Box = nullptr;
  QComboBox* Balkoni_Alarm_Door_Box = nullptr;
  // Appearance
  QComboBox* Show_Pelatis_Box = nullptr;
  QComboBox* Mouse_Over_Box = nullptr;
  QComboBox* Show_Temp_Box = nullptr;
  QComboBox* SHOW_AUTO_LINE_ = nullptr;
  std::array<QComboBox*, 5> Mute_Boxes{};     // fire, bath, radar, balcony, wake-ups
  std::array<QComboBox*, 4> Disable_Boxes{};  // fire, bath, radar, balcony
  QComboBox* LANG0_Box = nullptr;
  QComboBox* LANG1_Box = nullptr;
  QCheckBox* Show_Global_Minima_Check = nullptr;
  QCheckBox* Show_Local_Minima_Check = nullptr;
  QComboBox* Show_IO_Cols_Box = nullptr;
  QComboBox* Show_RIGHT_IO_Cols_Box = nullptr;
  QComboBox* Controllers_Exists_Box = nullptr;
  QLabel* Controllers_Warning = nullptr;  // the warning picture while no controllers exist
  QPushButton* Export_Btn = nullptr;
  // Other
  QComboBox* Divisor_Box = nullptr;
  QComboBox* EKSODOS_DELAY_BOX = nullptr;
  QCheckBox* Thermostat_internal_Check = nullptr;
  QSpinBox* Thermo_over_timeout_edit = nullptr;
  QComboBox* Modules_Box = nullptr;
  QCheckBox* Alarm_Mini_Bar_after_CheckOut_Check = nullptr;
  QSpinBox* Virtual_Rooms_Edit = nullptr;
  QLabel* Autostart_Label = nullptr;
  // Events Window
  QListWidget* GS_Check_List = nullptr;
  QSpinBox* Max_Events_Edit = nullptr;
  QComboBox* multi_gsShow_Radio1 = nullptr;
  QComboBox* aposindesi_save_Radio1 = nullptr;
  QCheckBox* HasEmail_Check = nullptr;
  // Key Coding (the DND switches)
  QCheckBox* master_cleaner_is_supervisor_check = nullptr;
  QCheckBox* Inspected_Rooms_Blue_Check = nullptr;
  QCheckBox* Disable_Master_Simple_RePress_Check = nullptr;
  QCheckBox* Clean_is_Yellow_Check = nullptr;
  QCheckBox* Clean_In_Progress_is_Green_Check = nullptr;
  QCheckBox* Disable_Net_Simple_RePress_Check = nullptr;
  std::array<QLabel*, 6> Dnd_Pictures{};  // the state each of the six switches leads to
  // Key Coding and Room upgrade: the pushes, the upgrade and the device list.
  TSettings_Device_Pages* Device_Pages = nullptr;
  // PMS/Quarlen/Lists
  QCheckBox* PMS_SYNC_Check = nullptr;
  QCheckBox* PROTEL_LOCK_FIELDS_Check = nullptr;
  QLabel* On_Hold_Label = nullptr;  // enabled and red while the PMS sync is on
  QLabel* Fias_Label = nullptr;
  TIP_Parts_Edit* Fias_Ip_Edit = nullptr;  // the four parts S1..S4
  QSpinBox* Fias_Port_Edit = nullptr;
  QCheckBox* Empty_After_Sync_Check = nullptr;
  QCheckBox* Use_Fias_for_Keys_Check = nullptr;
  QCheckBox* Use_Fias_for_dirty = nullptr;
  QCheckBox* Use_Fias_for_Disturb = nullptr;
  TDateEdit* PMS_DateEdit = nullptr;
  QCheckBox* Clone_Check = nullptr;
  QCheckBox* Erase_Keys_Check = nullptr;
  QCheckBox* PROTEL_CREATE_UNKNOWN_ROOMS_Check = nullptr;
  QCheckBox* Auto_Move_OnHold_Check = nullptr;
  QCheckBox* DO_FC_CLIENTS_Check = nullptr;
  QPushButton* Connect_Now_Btn = nullptr;
  QPushButton* Disconnect_Btn = nullptr;
  QPushButton* Sync_Rooms_Btn = nullptr;
  QPushButton* Fias_Extra_Btn = nullptr;
  QPushButton* Email_Settings_Btn = nullptr;  // both enabled only while HasEmail_Check is
  QPushButton* Email_Groups_Btn = nullptr;
  QPushButton* Other_Fias_Btn = nullptr;
  // Below the pages
  QComboBox* Multiuser_Radio = nullptr;
  QComboBox* Autologoff_Radio = nullptr;
  QSpinBox* auto_logout_after_sec_Edit = nullptr;
  QPushButton* Btn_Ok = nullptr;
  QPushButton* Btn_Cancel = nullptr;
  // The balloon of the automation-column lists and of the controllers list; a click closes it.
  TCoolHint2KControl CoolHint1;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void reject() override;

 private:
  QComboBox* No_Yes(QWidget* page, const QString& name);
  QWidget* Build_General();
  QWidget* Build_Appearance();
  QWidget* Build_Other();
  QWidget* Build_Events();
  QWidget* Build_Key_Coding();
  QWidget* Build_Pms();
  QWidget* Build_Upgrade();
  void Build_Device_Pages();
  void Load();
  void Copy_In();
  void Multi_User_Changed();
  void Pms_Sync_Changed();
  void Master_Cleaner_Changed();
  void Io_Cols_Changed();
  void Show_Column_Balloon(QWidget* box);
  void Controllers_Changed();
  void Dnd_Switches_Changed();
  void Refresh_Pms_Buttons();
  void Refresh_Autostart();
  bool Db_Or_Message();
  void Show(const QString& text, const QString& caption = {});

  TSettings_Form_Hooks hooks_;
  int language_ = 0;
  bool close_permission_ = false;
  bool accepted_ = false;
  bool rooms_created_ = false;
  bool publish_ = false;
  bool posted_ = false;
  bool loading_ = false;  // no balloons while the controls are loaded
  int fias_state_ = 0;
  QBoxLayout* key_column_ = nullptr;
  QBoxLayout* key_side_ = nullptr;
  QBoxLayout* upgrade_column_ = nullptr;
  QBoxLayout* upgrade_side_ = nullptr;
};

}  // namespace zento
