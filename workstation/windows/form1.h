#pragma once
// The workstation's main window TForm1 as its frame: the grids' panel with the connect
// label, the button row (shown once the station's options arrive), the server and client
// panels, the debug list, the status bar with its icons, the menus and the language menu.
// It owns the link to the main station and writes the debug lines of the whole program.
// The grids, the events list, the history, the login and the sounds are other windows'.

#include <QLabel>
#include <QString>
#include <QTimer>

#include <array>
#include <memory>

#include "components/form_base.h"
#include "core/services/debug_log.h"
#include "platform/messages.h"
#include "devicelink/encoder/encoder_transport.h"
#include "workstation/form1_logic.h"
#include "workstation/server_link.h"
#include "workstation/services/ws_main_view.h"

class QCheckBox;
class QFrame;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QToolButton;
class QWidget;

namespace zento {
class TMyJvhtListBox;
}

namespace zento::ws {

class TWs_Encoders;
class TWs_Key_Cards;

class TForm1 : public TFormBase, public MessageReceiver, public TDebugLogService {
 public:
  // The program folder (its settings, its link key, the files the station serves).
  explicit TForm1(QString program_folder, QWidget* parent = nullptr);
  ~TForm1() override;

  // FormShow's steps that need the screen: the local address, the link's start.
  void Start();
  TServer_Link& Link() { return link_; }
  // Where this instance's single-instance socket listens: the upgrader's contact.
  QString Upgrader_Contact;
  // Starts zento_upgrader beside the program with the contact, this program's path and
  // the new copy (or "RESTART"); false when it could not be started.
  bool Start_Upgrader(const QString& new_program);
  // The upgrader's close request: every window of the program closes, a message box that
  // waits for an answer too (it answers as to Escape), so that the program ends in time
  // for its file to be replaced.
  void Close_For_Upgrade();

  // TDebugLogService: a line of the debug list, while it is shown.
  void Add_Debug_Line(const QString& text, int source, int category) override;
  void Log_Debug(const QString& text) { Add_Debug_Line(text, -1, 0); }
  void Show_Debug_Panel(bool show);
  const TDebug_List& Debug_List() const { return debug_; }

  void Show_OSD_Text(const QString& text, int ms, TOSD_Colour colour);
  void Set_Language_Texts(int language);
  void Show_Server_Panel();
  void Show_Client_Panel();
  void Set_Local_Address(const QString& address, const QString& name);
  // The operators' icon after record 3 or a login.
  void Update_User_Icon(int32_t cur_user, const QString& name);
  // The encoder transports' state (the key buttons follow).
  void Set_Encoder_State(bool usb_open, bool hid_present, bool writer_busy);
  // FormShow steps 4 and 5: the HID and USB encoders (the real ones, or in tests the
  // given transports), their state shown and their packets routed.
  void Start_Encoders(std::unique_ptr<TEncoder_Transport> usb = nullptr,
                      std::unique_ptr<TEncoder_Transport> hid = nullptr);
  TWs_Encoders* Encoders() { return encoders_.get(); }
  void Show_Alive_Counters(int32_t connected, int32_t rooms);

  intptr_t handleMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Build();
  QWidget* Build_Server_Panel();
  QWidget* Build_Client_Panel();
  QWidget* Build_Status_Bar();
  void Show_Only(QWidget* panel);
  void Save_Server_Panel();
  void Accept_Client_Panel_Now();
  void Set_Icon(QWidget* icon, int image, const QString& hint = {});
  void Timer2_Tick();
  void Show_Link_Key_State();

  QString program_folder_;
  TDebug_List debug_;
  TServer_Link link_;
  TRights_Gate gate_;
  QTimer timer2_;
  QTimer sec_timer_;
  int language_ = 0;
  int debug_keys_ = 0;
  QString local_address_ = QStringLiteral("0.0.0.0");
  std::unique_ptr<TWs_Main_View_Service> view_;
  std::unique_ptr<TWs_Encoders> encoders_;
  // The key writer on the desk's encoder, made with the encoders.
  std::unique_ptr<TWs_Key_Cards> key_cards_;

 public:
  // The children, by their names in the window.
  QWidget* Grids_Panel = nullptr;
  QLabel* Connect_Label = nullptr;
  QWidget* BtnContainer = nullptr;
  QWidget* Memo_panel = nullptr;
  TMyJvhtListBox* Memo1 = nullptr;
  QWidget* DBServer_Panel = nullptr;
  QWidget* ClientData_Panel = nullptr;
  QWidget* Log_Panel = nullptr;
  QLineEdit* S1_Str = nullptr;
  QCheckBox* Dns_Check = nullptr;
  QSpinBox* ServerPort_Edit = nullptr;
  QLineEdit* SERVER_Path_Edit = nullptr;
  QLineEdit* LinkKey_Edit = nullptr;
  QLabel* LinkKey_State = nullptr;
  QPushButton* UnlockBtn = nullptr;
  QPushButton* SaveBtn = nullptr;
  QPushButton* SERVER_Close_Btn = nullptr;
  QLabel* Label10 = nullptr;
  QLineEdit* Desc_Edit = nullptr;
  QCheckBox* Inject_Check = nullptr;
  QCheckBox* Show_Minima_Check = nullptr;
  QCheckBox* Show_IO_Cols_Box = nullptr;
  QCheckBox* Show_IO_Cols_Check = nullptr;
  QLabel* Label8 = nullptr;
  QLabel* Label9 = nullptr;
  QLabel* Label13 = nullptr;
  QPushButton* CLIENT_Refresh_Btn = nullptr;
  QPushButton* CLIENT_Close_Btn = nullptr;
  QToolButton* Settings_Item = nullptr;
  QMenu* Settings_Menu = nullptr;
  QToolButton* Staff_List_Item = nullptr;
  QToolButton* Users_TBXItem = nullptr;
  QToolButton* Upgrade_Item = nullptr;
  QPushButton* BOOK_BTN = nullptr;
  QPushButton* BTN_KEY_WRITE = nullptr;
  QPushButton* BTN_KEY_READ = nullptr;
  QPushButton* Print_Btn = nullptr;
  QPushButton* Groups_Btn = nullptr;
  QPushButton* SPECIAL_BTN = nullptr;
  QPushButton* Sound_Btn = nullptr;
  QLabel* STATUS_BAR_PCS_Img = nullptr;
  QLabel* STATUS_BAR_USB_QUARLEN_Img = nullptr;
  QLabel* HID_Img = nullptr;
  QLabel* STATUS_BAR_CHIP_Img = nullptr;
  QToolButton* STATUS_BAR_SPEAKER_Img = nullptr;
  QToolButton* STATUS_BAR_FLAG_Img = nullptr;
  QToolButton* STATUS_BAR_USER_Img = nullptr;
  QLabel* Hint_Panel = nullptr;
  QLabel* Rooms_Num_Panel = nullptr;
  QProgressBar* Bar1 = nullptr;
  QMenu* Lang_popmenu = nullptr;
};

}  // namespace zento::ws
