#pragma once
// TForm_Backup: the "Backup" window of the settings. The operator backs up the live
// database into the program's "backup" folder or a folder of his own (optionally zipped),
// sweeps it and lists the server's properties; every line of the services shows in the
// log list. What the buttons do is TForm_Backup_Logic's (form_backup_logic.h). Borderless,
// centred on its parent, Esc closes. The own folder, both boxes and both radio buttons are
// kept in the caller's ini file.

#include "components/form_backup_logic.h"
#include "components/form_base.h"

#include <memory>

class QListWidget;
class QMenu;
class QAction;
class QProgressBar;

namespace zento {

class FbAttachment;
class TMyCheckBox;
class TMyEdit;
class TMyLabel;
class TMyRadioButton;
class TRxLabel;
class TRxSpeedButton;
class TmeiBlotter;

class TForm_Backup : public TDialogBase, private TBackup_View {
 public:
  explicit TForm_Backup(TBackup_Setup setup, QWidget* parent = nullptr);
  ~TForm_Backup() override;

  TForm_Backup_Logic& Logic() { return *logic_; }
  // The English or the Greek texts by the program's language.
  void Set_Language_Texts();
  void Set_Folder_Button_Visible(bool visible);

  // The handlers of the controls.
  void SaveBtnClick();
  void Limbo1Click();
  void Statistics1Click();
  void OpenDir_BtnClick();
  void CloseBtnClick();

  // What the controls hold now.
  TBackup_Choice Choice() const;

  TRxLabel* RxLabel1 = nullptr;
  TMyLabel* Server_Caption = nullptr;
  TMyLabel* Server_Label = nullptr;
  TMyLabel* DBFile_Caption = nullptr;
  TMyLabel* DBFile_Label = nullptr;
  TMyLabel* DestDir_Caption = nullptr;
  TMyRadioButton* Radio0 = nullptr;
  TMyLabel* Default_Dir_Label = nullptr;
  TMyRadioButton* Radio1 = nullptr;
  TMyEdit* Dir_Edit = nullptr;
  TRxSpeedButton* OpenDir_Btn = nullptr;
  QWidget* Options_Panel = nullptr;
  TMyCheckBox* Zip_Check = nullptr;
  TMyCheckBox* Erase_Check = nullptr;
  QListWidget* ListBox1 = nullptr;
  QProgressBar* ProgressBar1 = nullptr;
  TRxSpeedButton* CloseBtn = nullptr;
  TRxSpeedButton* SaveBtn = nullptr;
  TRxSpeedButton* Tools_Btn = nullptr;
  QMenu* PopupMenu1 = nullptr;
  QAction* Limbo1 = nullptr;
  QAction* Statistics1 = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void done(int result) override;

 private:
  void FormCreate();
  void FormShow();
  void FormClose();
  void Build_Controls();
  void Shorten_Labels();
  void Center_On_Parent();

  void Log_Clear() override;
  void Log_Add(const QString& line) override;
  void Set_Controls_Enabled(bool enabled) override;
  void Show_Bar(const TBackup_Bar& bar) override;
  void Show_Error(const QString& text, const QString& caption) override;
  void Process_Messages() override;

  std::unique_ptr<TForm_Backup_Logic> logic_;
  TmeiBlotter* blotter_ = nullptr;
  QWidget* info_panel_ = nullptr;
  bool shown_once_ = false;
};

// Shows the backup window modally: the connection's database, the services' user and
// password (sent to a server only), the zip comment; in local mode the server label stays
// empty and the connection is closed while the window is shown. True when a backup was
// made.
bool Show_Backup_Form(const QString& ini_file, FbAttachment& connection, bool show_folder_button,
                      const QString& password, const QString& user_name, const QString& zip_comment,
                      bool local_mode, QWidget* parent = nullptr);

}  // namespace zento
