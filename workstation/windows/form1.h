#pragma once
// The workstation's main window TForm1 as its frame: the grids' panel with the connect
// label, the button row (shown once the station's options arrive), the server and client
// panels, the debug list, the status bar with its icons, the menus and the language menu.
// It owns the link to the main station and writes the debug lines of the whole program.
// Its operator icon with the login, its sounds and its on-screen display are in
// form1_operator.cpp; the grids, the events list and the history are other windows'.

#include <QLabel>
#include <QRect>
#include <QString>
#include <QTimer>

#include <array>
#include <functional>
#include <memory>

#include "components/form_base.h"
#include "core/services/debug_log.h"
#include "platform/messages.h"
#include "devicelink/encoder/encoder_transport.h"
#include "workstation/dm1.h"
#include "workstation/form1_logic.h"
#include "workstation/main_requests_logic.h"
#include "workstation/server_link.h"
#include "workstation/sound_dm1.h"
#include "workstation/services/ws_grid_cell.h"
#include "workstation/services/ws_main_view.h"
#include "workstation/services/ws_sharing_debug.h"
#include "workstation/windows/ws_events_list_logic.h"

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

class TOSD;
class TLog_Panel;
class TWs_Encoders;
class TWs_Events_Panel;
class TWs_Grids;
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
  // The encoder transports' state (the key buttons follow).
  void Set_Encoder_State(bool usb_open, bool hid_present, bool writer_busy);
  // FormShow steps 4 and 5: the HID and USB encoders (the real ones, or in tests the
  // given transports), their state shown and their packets routed.
  void Start_Encoders(std::unique_ptr<TEncoder_Transport> usb = nullptr,
                      std::unique_ptr<TEncoder_Transport> hid = nullptr);
  TWs_Encoders* Encoders() { return encoders_.get(); }
  void Show_Alive_Counters(int32_t connected, int32_t rooms);

  intptr_t handleMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override;
  // The grids' rows after their lists changed (the main view); built anew first when the
  // columns changed (record 3, the client panel).
  void Refresh_Grids(bool special);
  // The rectangle of a grid's cell in this window's coordinates (empty when hidden): the
  // openers of the windows a cell opens place them there.
  QRect Grid_Cell_Rect(TGrid_Cell at) const;

  // --- the requests of the grids' clicks, BTN_DELETE, Special_Btn_Delete and
  // MoveToRoom_Item (the grids give Repaint_Cell, Select_Row, Hide_Hints, View_Right and
  // Move_To_Room_Available)
  TMain_Requests& Requests() { return requests_; }
  // The events list of Panel1 (record 0 through the main view, SecTimer's idle return).
  TWs_Events_List& Events_List() { return events_; }
  // --- the operator, the sounds and the display (form1_operator.cpp)
  // The login (the operator icon's click and the rights gate run it).
  bool Do_Login();
  // The operator icon of the logged-in operator (cur_user.h).
  void Update_User_Icon();
  // The two view-rights flags of the grid's switches, as the operator icon sets them.
  std::function<void(bool on)> View_Rights_Changed;
  Tsound_dm1* Sound_Dm1() { return sound_dm1_.get(); }
  // The data module (the room faults of the room window read and write through it).
  Tdm1* Data_Module() { return dm1.get(); }
  TOSD* OSD() { return osd_.get(); }
  // The sound player the sound module is made with (tests give a fake one).
  static TSound_Player_Factory Make_Sound_Player;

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
  void Connect_Grids();  // form1_grids.cpp
  void Disconnect_Grids();
  // FormCreate's steps 2 and 4: the sound module with Sound_Btn, the display.
  void Create_Sounds_And_OSD();
  void Speaker_Click();

  QString program_folder_;
  TDebug_List debug_;
  TServer_Link link_;
  TRights_Gate gate_;
  TMain_Requests requests_;
  QTimer timer2_;
  QTimer sec_timer_;
  int language_ = 0;
  int debug_keys_ = 0;
  QString local_address_ = QStringLiteral("0.0.0.0");
  std::unique_ptr<TWs_Main_View_Service> view_;
  std::unique_ptr<TWs_Encoders> encoders_;
  TWs_Events_List events_;
  std::unique_ptr<TWs_Sharing_Debug_Service> sharing_debug_;
  std::array<int, 3> grid_shape_{};  // the columns the grids were built for
  std::unique_ptr<TSound_Button> sound_btn_;
  std::unique_ptr<Tsound_dm1> sound_dm1_;
  std::unique_ptr<TOSD> osd_;
  // The key writer on the desk's encoder, made with the encoders.
  std::unique_ptr<TWs_Key_Cards> key_cards_;

 public:
  // --- the data module and the event history (Log_Panel)
  std::unique_ptr<Tdm1> dm1;
  TLog_Panel* History_Panel = nullptr;

  // The children, by their names in the window.
  QWidget* Grids_Panel = nullptr;
  QLabel* Connect_Label = nullptr;
  TWs_Grids* Grids = nullptr;  // Grid1 and Special_Grid (ws_grids.h)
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
  QToolButton* MoveToRoom_Item = nullptr;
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
  // The events list at the right, beside every panel.
  TWs_Events_Panel* Panel1 = nullptr;
};

}  // namespace zento::ws
