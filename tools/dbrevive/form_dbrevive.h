#pragma once
// TForm1: dbrevive's one window. Four owner-drawn tabs (RESTORE, RESTRUCTURE, BACKUP /
// CHECK, Settings) over the backup-file and database rows, the backup destination, the
// options, the log and the action button; "dbrevive.ini" beside the program keeps its
// position, its controls' states and the choosers' folders. What the controls decide is
// dbrevive_logic.h; the operations (dbrevive_operations.h) run on a worker thread of
// their own, so that the window keeps drawing its log while the server works, and while
// one runs the action button, Close and the tab bar or the file area are disabled.

#include "components/form_base.h"
#include "components/form_storage_logic.h"
#include "tools/dbrevive/dbrevive_logic.h"
#include "tools/dbrevive/dbrevive_operations.h"

#include <QTabBar>

#include <functional>
#include <map>
#include <memory>

class QAction;
class QFrame;
class QGroupBox;
class QLabel;
class QListWidget;
class QMenu;
class QProgressBar;
class QThread;

namespace zento {
class TIPv4_Edit;
class TLbSpeedButton;
class TMyCheckBox;
class TMyComboBox;
class TMyEdit;
class TMyJvHTLabel;
class TMyLabel;
class TMyRadioButton;
class TMyRxSpinEdit;
class TRxSpeedButton;
}  // namespace zento

namespace zento::tools {

class TForm_Write_Key_Msg;

// The owner-drawn tab bar: the selected tab on red, the others two pixels lower.
class TDbrevive_Tab_Bar : public QTabBar {
 public:
  explicit TDbrevive_Tab_Bar(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
  QSize tabSizeHint(int index) const override;
};

// What the program hands the window.
struct TDbrevive_Setup {
  // With a trailing separator: "dbrevive.ini", "database.ini" and "radius.ini" are there.
  QString Program_Folder;
  // The seams of the operations; the system's own when none.
  TDbrevive_Files* Files = nullptr;
  TDbrevive_Clock* Clock = nullptr;
};

class TForm1 : public TFormBase {
 public:
  explicit TForm1(TDbrevive_Setup setup, QWidget* parent = nullptr);
  ~TForm1() override;

  // The handlers of the controls.
  void Tab1Change();
  void LbSpeedButton2Click();  // the backup-file chooser
  void LbSpeedButton1Click();  // the database chooser
  void OpenDir_BtnClick();
  void gbak_ButtonClick();
  void use_gbak_checkChange();
  void SaveBtnClick();
  void BACKUP1Click();
  void Limbo1Click(const TValidation_Item& item);
  void Statistics1Click();
  void Protocol_Click(TProtocol_Choice choice);

  const TDbrevive_Settings& Settings() const { return settings_; }
  TDbrevive_Tab Current_Tab() const;
  // What an operation would get now.
  TDbrevive_Job Job() const;
  // An operation runs on the worker.
  bool Running() const { return worker_ != nullptr; }
  // Runs once an operation has ended and the controls are enabled again.
  std::function<void()> On_Operation_Ended;
  // How an operation reaches authgate; made on the operation's thread (tests give their
  // own). Default: the datagrams with the key and port of the program folder's radius.ini.
  std::function<std::unique_ptr<TAuthgate_Lending>()> Make_Lending;
  // The kind of drive a backup folder lives on (tests give a mount table of their own).
  std::function<TDrive_Kind(const QString&)> Drive_Kind = System_Drive_Kind_Of;
  TForm_Write_Key_Msg* Wait_Box() const { return wait_box_.get(); }

  TDbrevive_Tab_Bar* Tab1 = nullptr;
  TMyLabel* Label2 = nullptr;
  TMyEdit* GBK_Edit = nullptr;
  TLbSpeedButton* LbSpeedButton2 = nullptr;
  TMyJvHTLabel* Label1 = nullptr;
  TMyLabel* Label3 = nullptr;
  TMyEdit* FDB_Edit = nullptr;
  TLbSpeedButton* LbSpeedButton1 = nullptr;
  QFrame* Bevel2 = nullptr;
  TMyLabel* Label4 = nullptr;
  TMyRadioButton* Radio0 = nullptr;
  TMyLabel* def_dest_label = nullptr;
  TMyRadioButton* Radio1 = nullptr;
  TMyEdit* MyEdit3 = nullptr;
  TLbSpeedButton* OpenDir_Btn = nullptr;
  TMyCheckBox* use_gbak_check = nullptr;
  TLbSpeedButton* gbak_Button = nullptr;
  QLabel* gbak_novalid_img = nullptr;
  TMyCheckBox* gbak_upgrade_check = nullptr;
  TMyCheckBox* Validity_Check = nullptr;
  TMyCheckBox* Fix_FSS_Metadata_Check = nullptr;
  TMyCheckBox* Fix_FSS_Data_Check = nullptr;
  TMyCheckBox* TBXCheckBox1 = nullptr;
  TMyCheckBox* ZipAfter_Check = nullptr;
  QListWidget* Log_Box = nullptr;
  QProgressBar* One_Bar = nullptr;
  TRxSpeedButton* SaveBtn = nullptr;
  TRxSpeedButton* CloseBtn = nullptr;
  QMenu* PopupMenu1 = nullptr;
  QAction* BACKUP1 = nullptr;
  QAction* Statistics1 = nullptr;
  QWidget* SettingsPanel = nullptr;
  QGroupBox* FBClient_Group = nullptr;
  TMyRadioButton* FBClient_System_Radio = nullptr;
  TMyRadioButton* FBClient_Specific_Radio = nullptr;
  TMyEdit* FBClient_Filename_Edit = nullptr;
  QGroupBox* Protocol_Group = nullptr;
  TMyRadioButton* Protocol_Local_Radio = nullptr;
  TMyRadioButton* Protocol_TCP_localhost_Radio = nullptr;
  TMyRadioButton* Protocol_TCP_addr_Radio = nullptr;
  TIPv4_Edit* tcp_addr_Edit = nullptr;
  QGroupBox* GroupBox1 = nullptr;
  TMyComboBox* PageSize_Combo = nullptr;
  TMyRxSpinEdit* PageBuffers_Edit = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  class TWorker_Output;

  void FormCreate();
  void FormShow();
  void FormClose();
  void Build_Controls();
  void Build_Settings_Panel();
  void Build_Storage();
  void Load_Stored_Values();
  void Place_Database_Row(bool top);
  void Apply_Window_Color(TColor color);
  void Show_Default_Folder();
  void Line_Up_Gbak_Controls();
  TProtocol_Choice Protocol_Choice() const;
  void Log_Add(const QString& line);
  void Show_Bar(const TBackup_Bar& bar);
  void Show_Wait_Box();
  void Free_Wait_Box();
  // Runs `work` on the worker; with lock_tabs the tab bar is disabled meanwhile, else the
  // file area.
  void Run_Operation(std::function<void(TDbrevive_Operations&)> work, bool lock_tabs);
  void Set_Running(bool running, bool lock_tabs);
  void Operation_Ended();

  TDbrevive_Setup setup_;
  TDbrevive_Settings settings_;
  TFormStorage storage_;
  std::unique_ptr<TFormStorageLink> storage_link_;
  std::unique_ptr<TForm_Write_Key_Msg> wait_box_;
  // What a click on each of the protocol radios does (a restored state runs it too).
  std::map<const TMyRadioButton*, std::function<void()>> radio_clicks_;
  std::shared_ptr<TWorker_Output> output_;
  QThread* worker_ = nullptr;
  bool lock_tabs_ = false;
  bool shown_once_ = false;
};

}  // namespace zento::tools
