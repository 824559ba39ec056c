#pragma once
// TForm1: the main window of the main station. Its message handle is the main window
// handle that the rest of the system posts to; closing it ends the program. It owns the
// link to the room controllers (mainwindow/station_link.h), the daily timer
// (mainwindow/daily_timer.h) and the room-state routines of its grids. What it asks of the
// program's parts above it (the desk encoders with the key writers, the workstation
// server) goes through the calls of Station, which the program folder fills in
// (station/station_form.h); the services the window's adapters answer are installed by the
// program's install table (station/station_services.h).

#include <QMainWindow>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include "mainwindow/debug_panel_logic.h"
#include "mainwindow/main_commands_logic.h"
#include "mainwindow/room_grid_link.h"
#include "mainwindow/room_server_restart.h"
#include "mainwindow/station_link.h"
#include "mainwindow/station_pictures.h"
#include "mainwindow/station_start_logic.h"
#include "platform/messages.h"

class QAbstractButton;
class QCloseEvent;
class QAction;
class QLabel;
class QMenu;
class QSplitter;
class QStatusBar;
class QTimer;
class QToolButton;

namespace zento {

class StationDatabase;
struct TRoom;
struct TSettings_Apply_Plan;
class TCpu_Meter;
class TDaily_Timer;
class TDebug_Panel;
class TDestroy_Log;
class TMain_Timer;
class TIfc_Forwarding;
class TStation_Desk;
class TPms_Status;
class TRoom_Grids;
class TRoom_Reactions;
class TRxSpeedButton;
class TEvents_Grid;
class TStation_Link_Window;
class TStation_Wake_Ups;

class TForm1 : public QMainWindow, public MessageReceiver {
  Q_OBJECT
 public:
  explicit TForm1(QWidget* parent = nullptr);
  ~TForm1() override;

  // Shows the window on top of the others (asked for by a second start of the program).
  void bringToFront();

  intptr_t handleMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override;

  // --- the timers
  // Start-up stage two: the main timer and the daily timer run, only when the database
  // is connected.
  void Start_Timers();
  // Closing, first of all: no timer fires any more. Safe to call twice.
  void Stop_Timers();
  TDaily_Timer& Daily_Timer() const { return *daily_timer_; }
  // What the start read of "Layouts.ini" (the room notices' MINIMA_SHOW among them).
  const TLayouts_Settings& Layouts() const { return layouts_; }

  // --- the link to the room controllers
  // Start-up stage two, once the database, the SQL thread and the live model are there:
  // the server and the module sockets open.
  void Start_Station_Link();
  // Shutdown, before the SQL thread and the data module go: every connection thread is
  // ended (bounded wait) and the sockets are closed. Safe to call twice.
  void Stop_Station_Link();
  TStation_Link* Station_Link() const { return station_link_.get(); }

  // What the link shows on the window (its labels, events, error boxes, counters).
  TStation_Link_Window& Link_Window() const { return *link_window_; }
  // The room-state routines of the grids, the service messages and the workstations'
  // room orders.
  TRoom_Reactions& Room_Reactions() const { return *reactions_; }

  // --- the workstation server (Station's calls)
  // Start-up stage two, after the link to the room controllers: the workstation port opens.
  void Start_Workstation_Server();
  // Shutdown, before the SQL thread and the data module go. Safe to call twice.
  void Stop_Workstation_Server();

  // What the window asks of the program's parts above it: the desk encoders with the key
  // writers and the workstation server are the program folder's objects (station/), as
  // are the installs of the link's services. Each call may be empty: the window then goes
  // on as without that part.
  struct TStation_Calls {
    // Creation, steps 29 and 30: the desk encoders and the two key writers.
    std::function<void()> Create_Encoder_Links;
    // Destruction, steps 7 to 9: the USB encoder thread (stopped and waited for, each
    // step logged through `step`), the HID receiver and the key writers.
    std::function<void(const std::function<void(const QString& text)>& step)> Free_Encoder_Links;
    // The key buttons and the encoder icons, after the encoders or the devices changed.
    std::function<void()> Update_Key_Buttons;
    // Creation, step 10: ROOMS/INJECT of "Layouts.ini" (a card's room number typed into
    // the active window).
    std::function<void(bool inject)> Set_Key_Card_Inject;
    // Stage two, step 12: the workstation server is made (it posts 1616, which opens its
    // port).
    std::function<void()> Start_Workstation_Server;
    // Destruction, step 3: every workstation connection, then the port. Safe to call twice.
    std::function<void()> Stop_Workstation_Server;
    // The workstation messages (and 1595, which the workstations hear of too); false for
    // any other and while there is no workstation server.
    std::function<bool(unsigned msg, uintptr_t wParam, intptr_t lParam)> Workstation_Message;
    // The workstation server's state for the debug panel (its label's text and hint);
    // none while there is no server.
    struct TServer_State {
      QString Text;
      QString Hint;
    };
    std::function<std::optional<TServer_State>()> Workstation_Server_State;
    // Whether the workstation port was made (on 1616); the settings reopen only that.
    std::function<bool()> Workstation_Port_Made;
    // One debug line per connected workstation.
    std::function<void()> Log_Workstations;
    // The settings moved the workstation port: the server reopens on CLI_PORT (nothing
    // while its port was not made).
    std::function<void()> Reopen_Workstation_Server;
    // Where the link to the room controllers installs its services (empty: itself).
    TStation_Link::TService_Table Link_Services;
  };
  TStation_Calls Station;
  // --- the PMS link
  // Start-up stage two: with PROT_SYNC on the link is made; the main timer steps it.
  // Closing: the link is freed (LE first when ready). Safe to call twice.
  void Start_PMS_Link();
  void Stop_PMS_Link();
  // The PMS icon FIAS_Img, Fias_Client_Label and the workstation server's state label
  // (mainwindow/pms_status.h).
  TPms_Status& Pms_Status() const { return *pms_status_; }
  // --- the other FIAS interfaces (mainwindow/ifc_forwarding.h)
  // Start-up stage two with DO_FC on; closing, before the data module goes. Safe to call
  // twice. The main timer steps the links, the window's messages hand them room changes
  // and door results.
  void Start_IFC_Forwarding();
  void Stop_IFC_Forwarding();

  // ===== start-up and shutdown (form1_start.cpp)
  // FormCreate: the checks, the per-computer settings, the database, the encoder links;
  // stage two is posted to the window. False when the station cannot start (the server
  // does not answer, no database, a server older than 2.1): the window is then never
  // shown and stage two never runs.
  bool FormCreate(StationDatabase& database);
  // Message 1594: the live model, the timers, the sockets and the workstation server,
  // then the window shows. Nothing while the program is ending.
  void WMStartupStage2();
  // Closing and destruction in their fixed orders ("destroy.log"); each safe to call
  // twice, the destruction closes first when that has not run.
  void FormClose();
  void FormDestroy();
  bool Stage_Two_Done() const { return stage_two_done_; }
  TMain_Timer& Main_Timer() const { return *main_timer_; }

  // What the main window's neighbours (alarm sounds, events list, login) fill in; an
  // empty call does nothing.
  struct TNeighbour_Calls {
    // Stage two, step 9: the sound module is made.
    std::function<void()> Create_Sound_Module;
    // Closing, step 2: the sound interface is dropped (the sounds stop).
    std::function<void()> Drop_Sound_Module;
    // Creation, step 22: the login picture for the current login state.
    std::function<void()> Show_Login_State;
    // Destruction, step 12: the events list's line objects are freed.
    std::function<void()> Free_Events_List_Objects;
    // Main timer: the events list's return to its top, the auto-logout tick, the sound
    // button's mute countdown and the e-mail notices' tick (each counts its own ticks).
    std::function<void()> Events_Back_To_Top;
    std::function<void()> Auto_Logout_Tick;
    std::function<void()> Mute_Countdown;
    std::function<void()> Email_Tick;
    // Messages 1597 (play: index, flags) and 1598 (stop: index, reset).
    std::function<void(uintptr_t, intptr_t)> Play_Sound;
    std::function<void(uintptr_t, intptr_t)> Stop_Sound;
    // The forwarding to other FIAS interfaces (DO_FC): a room's change, a door result.
    std::function<void(TRoom* room, uint32_t mask)> FC_Send_Room_Event;
    std::function<void(int32_t client, int32_t room_aa, const QString& result)> FC_Send_Door_Open_Result;
  };
  TNeighbour_Calls Neighbours;

  // The status bar (Status_Panel) and its items.
  QStatusBar* Status_Panel = nullptr;
  QLabel* Unlocked_Image = nullptr;
  QLabel* CPU_Panel = nullptr;
  QLabel* Label3 = nullptr;
  QLabel* Hint_Panel = nullptr;
  QLabel* Bromika_Panel = nullptr;
  QLabel* ChipNo_Img = nullptr;
  QLabel* FIAS_Img = nullptr;
  QLabel* Quarlen_Img = nullptr;
  QLabel* Hid_Img = nullptr;
  QLabel* Terminals_Img = nullptr;
  QLabel* Terminals_Count_Label = nullptr;
  QLabel* Lang_Image = nullptr;
  // The mute button (alarm_sounds_logic.h): shown while a sound is requested and for a
  // while after a mute.
  QToolButton* Sound_Btn = nullptr;
  // ===== end of start-up and shutdown

  // ===== the language (form1_language.cpp)
  // Lang_Image pops it up; the items' tags are the languages 0 English, 1 Greek, 2 German.
  QMenu* Lang_popmenu = nullptr;
  QAction* Lang_English_Item = nullptr;
  QAction* Lang_Greek_Item = nullptr;
  QAction* Lang_Deutsch_Item = nullptr;
  // A language item: another language than the active one is switched to, the window's
  // texts follow and "Layouts.ini" [LANGUAGE] FLAG is written; the active one does nothing.
  void Language_Item_Click(int tag);
  // The active language's texts on the window's controls (also at start-up).
  void Apply_Language_Texts();
  // ===== end of the language
  // A click on Quarlen_Img or Hid_Img: the reception's encoder setup beside Quarlen_Img,
  // for an operator with right 8.
  static constexpr int Encoder_Setup_Command = 8;
  void Quarlen_ImgClick();
  // An encoder icon (Quarlen_Img, Hid_Img) shows a device image (mainwindow/station_pictures.h).
  void Show_Device_Image(QLabel* label, int image) { Show_Picture(label, TStation_Picture_List::Device_Images, image); }

  // ===== the wake-up panel and the small popups (form1_panels.cpp)
  // The work area (above the debug panel): the room grid, the special devices and the
  // wake-up panel at its bottom.
  QWidget* Panel8 = nullptr;
  // In the room grid's button bar; shows and hides the wake-up panel.
  QToolButton* BTN_CLOCK = nullptr;
  TStation_Wake_Ups& Wake_Ups() const { return *wake_ups_; }
  // What the panels and popups ask of the room grid; the grid fills it in.
  TRoom_Grid_Link Room_Grid;
  // The rectangle a room's popup opens at (in Panel8's coordinates); brings the program to
  // the front unless an editing window is open.
  QRect Popup_Rect_For_Room(TRoom* room);
  // The main timer's step 11a: the room's note popup beside its row.
  void Show_Room_Note(TRoom* room);
  // ===== end of the wake-up panel and the small popups

  // ===== the debug panel (mainwindow/debug_panel.h)
  // Panel2 below the window's work area, above the status bar, behind RxSplitter1.
  TDebug_Panel* Panel2 = nullptr;
  // Opens the panel for an administrator or an operator with right 8; false otherwise.
  bool Open_Debug_Panel();
  // Alt+F12: the panel closes.
  void Close_Debug_Panel();
  // ===== end of the debug panel

  // ===== the window's keys (form1_keys.cpp, form1_keys_logic.h)
  // A key typed anywhere in the window, before the focused control: the room grid's
  // staff walks and balloons, and the debug panel's keys (Alt+5, Alt+3, Alt+3 opens;
  // Alt+F12 closes; Alt+F11 shows "Παράνοια"). True when the key goes no further.
  bool FormKeyDown(int key, Qt::KeyboardModifiers modifiers);
  // ===== end of the window's keys

  // ===== the events list, alarm sounds, operator login and e-mail notices
  // (mainwindow/station_desk.h); made with the window, its player in stage two.
  TStation_Desk& Desk() const { return *desk_; }
  TEvents_Grid* GS_Grid = nullptr;

  // ===== the room grid and the special-devices grid in the work area Panel8
  // (mainwindow/room_grids.h, form1_grids.cpp)
  TRoom_Grids& Room_Grids() const { return *room_grids_; }

  // ===== the settings command (form1_settings_apply.cpp)
  // In the room grids' bar: the settings dialog for an operator with right 8.
  QAbstractButton* CONFIGURE_BTN = nullptr;
  // The settings dialog, then the station restarts what the changes touch (the
  // room-controller server also after Cancel: its port may have been changed meanwhile).
  // Nothing while one runs already.
  void CONFIGURE_BTNClick();
  // What the open settings dialog asks of the window: the PMS link's settings after
  // "Connect now" made its client (TForm1.Keep_Fias_Settings), and the room grid's title
  // row redrawn.
  void Keep_Fias_Settings();
  void Redraw_Title_Row();
  // What the settings command asks of the window's other parts; each may be empty.
  struct TSettings_Command_Links {
    // Users_TBXItem shows only while operators log in.
    std::function<void(bool visible)> Users_Item_Visible;
    // The room list changed: TForm1::Update_New_Devices_Button.
    std::function<void()> Update_New_Devices_Button;
    // The room-controller server it restarts; empty: the station link's.
    std::function<TRoom_Server_Control*()> Room_Server;
    // The bound of the wait for the server to close.
    int Room_Server_Wait_Ms = Room_Server_Close_Wait_Ms;
    // Where the socket messages 1591, 1592 and 1599 go; No_Window: this window.
    WindowHandle Socket_Messages = No_Window;
  };
  TSettings_Command_Links Settings_Command;
  // ===== end of the settings command
  // ===== the commands of the bar, its menu and the status bar (form1_commands.cpp)
  // In the room grids' bar BtnContainer; the menu items in TBXPopupMenu1.
  TRxSpeedButton* BTN_NEW_ROOMS = nullptr;
  TRxSpeedButton* BOOK_BTN = nullptr;
  TRxSpeedButton* XSET_Btn = nullptr;
  TRxSpeedButton* Print_Btn = nullptr;
  QAction* Staff_List_Item = nullptr;
  QAction* Users_TBXItem = nullptr;
  QAction* AboutItem = nullptr;
  // Each command checks its right first; a modal window marks the window busy meanwhile.
  void BTN_NEW_ROOMSClick();
  void BOOK_BTNClick();
  void XSET_BtnClick();
  void Print_BtnMouseUp();
  void Staff_List_ItemClick();
  void Users_TBXItemClick();
  void AboutItemClick();
  void Terminals_ImgClick();
  // Either state label of the debug panel: one debug line per connected workstation.
  void tcp_DM_State_LabelDblClick();
  // BTN_NEW_ROOMS is enabled while new devices are known; its hint counts them.
  void Update_New_Devices_Button();
  // Users_TBXItem shows only with MULTI_USER.
  void Update_Users_Item();
  // The commands' hints and menu captions in the active language.
  void Apply_Command_Texts();
  // ===== end of the commands

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::unique_ptr<TStation_Link_Window> link_window_;
  std::unique_ptr<TRoom_Reactions> reactions_;
  std::unique_ptr<TDaily_Timer> daily_timer_;
  std::unique_ptr<TStation_Link> station_link_;
  bool fias_client_made_ = false;
  std::unique_ptr<TPms_Status> pms_status_;
  // ===== start-up and shutdown
  void Build_Status_Bar();
  void Destroy_Step(const QString& text);
  // The messages whose handlers are this window's own (form1_messages.cpp); false for
  // the others, which go on to the links.
  bool Handle_Station_Message(unsigned msg, uintptr_t wParam, intptr_t lParam);
  void WMRoomChanged(TRoom* room, uint32_t mask);
  void WMChipState(TRoom* room, intptr_t state);
  void WMIfcDoorResult(uintptr_t record);
  void Install_Timer_Steps();
  void Build_Language_Menu();
  TLayouts_Settings layouts_;
  std::unique_ptr<TCpu_Meter> cpu_meter_;
  StationDatabase* database_ = nullptr;
  std::unique_ptr<TDestroy_Log> destroy_log_;
  std::unique_ptr<TMain_Timer> main_timer_;
  bool stage_two_done_ = false;
  bool closed_ = false;
  bool destroyed_ = false;
  // ===== end of start-up and shutdown

  // ===== the debug panel
  void Build_Debug_Panel();
  // The panel opened or closed, by a key or its own button: the splitter placed, the
  // room grid repainted (its looks follow the panel).
  void Debug_Panel_Open_Changed(bool open);
  QSplitter* RxSplitter1 = nullptr;
  TDebug_Key_Sequence debug_keys_;
  // ===== end of the debug panel
  std::unique_ptr<TStation_Desk> desk_;
  void Install_Desk();
  TRoom_Grids* room_grids_ = nullptr;
  void Install_Room_Grids();
  // The grids' own messages (1595 after the window's steps, 1610, 1650, 1651, 1660).
  bool Room_Grids_Message(unsigned msg, uintptr_t wParam, intptr_t lParam);
  std::unique_ptr<TIfc_Forwarding> ifc_forwarding_;
  // ===== the wake-up panel, the small popups and the status bar's pictures
  void Install_Panels();
  void Install_Status_Pictures();
  void Show_Picture(QLabel* label, TStation_Picture_List list, int index);
  void Show_Bitmap(QLabel* label, const QString& name);
  void Sound_Btn_Changed();
  std::unique_ptr<TStation_Wake_Ups> wake_ups_;
  // ===== the settings command
  void Install_Settings_Command();
  void Apply_Settings_Plan(const TSettings_Apply_Plan& plan, TRoom_Server_Control& server);
  void Restart_Room_Server(TRoom_Server_Control& server);
  WindowHandle Socket_Messages_Target() const;
  bool settings_command_running_ = false;
  // The settings as they were before the dialog, while it is open.
  std::optional<TKept_Settings> settings_before_;
  // ===== end of the settings command
  // ===== the commands
  void Install_Commands();
  // Over the header cell of column 1 of the room grid, or over the grid when it shows no
  // rows; the widget the rectangle belongs to goes to `owner`.
  QRect Room_Grid_Header_Rect(QWidget*& owner) const;
  // The application's hints (the long part to Hint_Panel), Terminals_Img's click.
  std::unique_ptr<QObject> commands_events_;
};

}  // namespace zento
