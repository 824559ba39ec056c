/*
 * Builds the main window and ties the station's parts together: timers, room link, desk, PMS link
 * and debug panel. Posted messages enter at handleMessage and are offered to one part after
 * another. The timers reach the other parts through hooks and the Neighbours calls, which
 * Install_Desk fills in. Several parts hold pointers to others or callbacks into this window, so
 * the order of construction matters, and the destructor detaches and stops them before the members
 * go.
 */
#include "mainwindow/form1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QSplitter>
#include <QDockWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "core/events/gs_object.h"
#include "core/services/debug_log.h"
#include "core/services/pms_interfaces.h"
#include "devicelink/network/station_sockets.h"
#include "core/settings.h"
#include "database/data_module.h"
#include "core/rooms/global_lists.h"
#include "mainwindow/station_flags.h"
#include "mainwindow/cpu_meter.h"
#include "mainwindow/daily_timer.h"
#include "mainwindow/destroy_log.h"
#include "mainwindow/main_timer.h"
#include "mainwindow/debug_panel.h"
#include "mainwindow/services/key_card_windows.h"
#include "mainwindow/services/operator_rights.h"
#include "mainwindow/ifc_forwarding.h"
#include "mainwindow/views/events_grid.h"
#include "mainwindow/views/grid_images.h"
#include "mainwindow/pms_status.h"
#include "mainwindow/room_grids.h"
#include "mainwindow/room_state_reactions.h"
#include "mainwindow/station_desk.h"
#include "mainwindow/station_link.h"
#include "mainwindow/station_link_window.h"
#include "mainwindow/station_wake_ups.h"
#include "platform/message_ids.h"

namespace zento {

TForm1::TForm1(QWidget* parent) : QMainWindow(parent), MessageReceiver(this) {
  setWindowTitle(QStringLiteral("ZENTO CS"));
  resize(1024, 720);
  // Other code posts its messages to this handle, so it is set before the parts are made.
  setMainWindowHandle(handle());
  link_window_ = std::make_unique<TStation_Link_Window>();
  // The room-state routines' event lines go where the link's do; manual outputs go
  // through the module link while it is there.
  reactions_ = std::make_unique<TRoom_Reactions>(TRoom_Reactions::TCalls{
      [this](const TGS_Object& line) { link_window_->Add_Event_Line(line); },
      [this]() -> TGpio_Sender* {
        // Asked anew at each call, since the link is made after the window and may be gone again;
        // null means there is no module link.
        return station_link_ && station_link_->Sockets() ? &station_link_->Sockets()->Modules() : nullptr;
      }});
  // Made before the main timer, which is given a pointer to it.
  daily_timer_ = std::make_unique<TDaily_Timer>();
  main_timer_ = std::make_unique<TMain_Timer>(
      [this] { return station_link_ ? station_link_->Sockets() : nullptr; }, daily_timer_.get());
  main_timer_->Set_Main_Window(handle());
  Build_Debug_Panel();
  Build_Status_Bar();
  // Needs the status bar's picture and the debug panel, so both are built before it.
  pms_status_ = std::make_unique<TPms_Status>(FIAS_Img, Panel2);
  Pms_Interfaces().Set_Look_Changed([this] { pms_status_->Refresh(); });
  pms_status_->Refresh();
  Build_Language_Menu();
  Install_Timer_Steps();
  Install_Desk();
  Install_Room_Grids();  // before the panels: they share the work area's layout
  Install_Settings_Command();  // its button joins the room grids' bar
  Install_Status_Pictures();
  Install_Panels();
  Install_Commands();  // the bar's command buttons join those of the grids
  // Before the settings are read: the station's own address is checked against it.
  Refresh_Local_Addresses();
}

// The order matters: first the event filter and the callbacks into this window are taken away,
// then the timers stop, and only then the workstation server and the room link, because the main
// timer asks for the link's sockets.
TForm1::~TForm1() {
  if (qApp) qApp->removeEventFilter(this);
  link_window_->Attach_Panel(nullptr);
  Stop_PMS_Link();
  Pms_Interfaces().Set_Look_Changed({});
  Stop_Timers();
  Stop_Workstation_Server();
  Stop_Station_Link();
  // The global handle is cleared only if it is still this window's; a later window may have set
  // its own.
  if (mainWindowHandle() == handle()) setMainWindowHandle(No_Window);
  releaseHandle();
}

void TForm1::bringToFront() {
  if (isMinimized()) showNormal();
  show();
  raise();
  activateWindow();
}

// The first part that handles a message ends the search. The room link and the PMS calls at the
// end are different: the link's answer is not looked at, so a message passes on to them as well.
intptr_t TForm1::handleMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) {
  if (Handle_Station_Message(msg, wParam, lParam)) return 0;
  // The workstation server's handler is optional and comes before the fallback below; if it takes
  // an event line, the line is not freed here.
  if (Station.Workstation_Message && Station.Workstation_Message(msg, wParam, lParam)) return 0;
  // An event line for the workstations without a workstation server: only freed.
  if (msg == WM_EVENT_TO_CLIENTS) {
    // The message carries ownership of a heap copy in lParam, so whoever ends its way must delete
    // it.
    delete reinterpret_cast<TGS_Object*>(lParam);
    return 0;
  }
  if (desk_->Handle_Message(msg, wParam, lParam)) return 0;
  // Unlike the desk, which the constructor makes, the wake-ups and the room link may not exist yet
  // when a message arrives.
  if (wake_ups_ && wake_ups_->Handle_Message(msg, wParam, lParam)) return 0;
  if (station_link_) station_link_->Handle_Message(msg, wParam, lParam);
  if (msg == WM_FIAS_RECORD) Pms_Interfaces().On_FIAS_Record(wParam, lParam);
  if (msg == WM_FIAS_STATE) Pms_Interfaces().On_FIAS_Socket_State(static_cast<int>(wParam), static_cast<int>(lParam));
  return 0;
}

void TForm1::Start_Timers() {
  // Without an initialised database neither timer starts.
  if (!DB_INIT) return;
  daily_timer_->Start();
  main_timer_->Start();
}

void TForm1::Stop_Timers() {
  main_timer_->Stop();
  daily_timer_->Stop();
}

void TForm1::Install_Timer_Steps() {
  // The hooks are set in the constructor, while the timers start only with Start_Timers, so no
  // tick can run before they are filled.
  TMain_Timer_Hooks& hooks = main_timer_->Hooks;
  // The neighbours' calls are read when the step runs: they may be filled in later.
  hooks.Events_Back_To_Top = [this] {
    if (Neighbours.Events_Back_To_Top) Neighbours.Events_Back_To_Top();
  };
  hooks.Auto_Logout_Tick = [this] {
    if (Neighbours.Auto_Logout_Tick) Neighbours.Auto_Logout_Tick();
  };
  hooks.Mute_Countdown = [this] {
    if (Neighbours.Mute_Countdown) Neighbours.Mute_Countdown();
  };
  hooks.Email_Tick = [this] {
    if (Neighbours.Email_Tick) Neighbours.Email_Tick();
  };
  hooks.FC_Clients_Tick = [] {
    // The tick is skipped while no client is active.
    if (Pms_Interfaces().FC_Active_Clients() > 0) Pms_Interfaces().FC_Clients_Tick();
  };
  hooks.Show_Cpu = [this](const QString& text) { CPU_Panel->setText(text); };
  hooks.Flush_Debug_Log = [this](const QDateTime& now) { Panel2->Flush_Debug_Log(now); };
  daily_timer_->OnCountdown = [this](const QString& text) { Bromika_Panel->setText(text); };
  Panel2->OnParanoiaClick = [this] { main_timer_->Paranoia_CheckClick(); };
}

void TForm1::Start_Station_Link() {
  // A second call while the link exists does nothing, so the running link and its threads are
  // kept.
  if (station_link_) return;
  station_link_ = std::make_unique<TStation_Link>(link_window_.get(), Station.Link_Services);
  station_link_->Start();
}

void TForm1::Stop_Station_Link() {
  if (!station_link_) return;
  // Stop answers false when threads did not end; this is logged and the link is freed all the
  // same.
  if (!station_link_->Stop()) Debug_Line(QStringLiteral("Room connection threads still running at the end"));
  station_link_.reset();
}

void TForm1::Start_Workstation_Server() {
  if (Station.Start_Workstation_Server) Station.Start_Workstation_Server();
}

void TForm1::Stop_Workstation_Server() {
  if (Station.Stop_Workstation_Server) Station.Stop_Workstation_Server();
}

void TForm1::Start_PMS_Link() {
  // The client is made at most once until Stop_PMS_Link, and only with PROT_SYNC on. The flag is
  // set only past this check, so a call made while the setting is off does not block a later one.
  if (fias_client_made_ || !Settings.PROT_SYNC) return;
  fias_client_made_ = true;
  Pms_Interfaces().Create_FIAS_Client();
}

void TForm1::Stop_PMS_Link() {
  fias_client_made_ = false;
  Pms_Interfaces().Free_FIAS_Client();
}

void TForm1::Install_Desk() {
  desk_ = std::make_unique<TStation_Desk>(this);
  // The events list on the left panel under its caption.
  auto* events_panel = new QDockWidget(TEvents_Grid::Title_Text(), this);
  events_panel->setObjectName(QStringLiteral("Events_Panel"));
  // With no features the dock can be neither closed, moved nor floated.
  events_panel->setFeatures(QDockWidget::NoDockWidgetFeatures);
  GS_Grid = new TEvents_Grid(desk_->Events_List(), events_panel);
  GS_Grid->setObjectName(QStringLiteral("GS_Grid"));
  GS_Grid->Set_Event_Images(&Grid_Images().IMG_24);
  events_panel->setWidget(GS_Grid);
  addDockWidget(Qt::LeftDockWidgetArea, events_panel);
  // The list takes ownership of its lines, while the link only lends this one, so a copy is handed
  // over.
  link_window_->On_Event_Line = [this](const TGS_Object& line) {
    desk_->Events_List().Add_Event_Line(std::make_unique<TGS_Object>(line));
  };
  desk_->Login().On_Lock_Look = [this](const TLock_Look& look) {
    Show_Picture(Unlocked_Image, TStation_Picture_List::Png_Collection, look.Picture);
    Unlocked_Image->setToolTip(look.Hint);
  };
  // From here on the timer steps and other callers reach the desk through these calls. They use
  // desk_ when they run, so they must not be called after it is gone.
  Neighbours.Create_Sound_Module = [this] { desk_->Start(); };
  Neighbours.Drop_Sound_Module = [this] { desk_->Stop(); };
  Neighbours.Show_Login_State = [this] { desk_->Login().Show_Login_State(); };
  Neighbours.Free_Events_List_Objects = [this] { desk_->Events_List().Clear(); };
  Neighbours.Events_Back_To_Top = [this] { desk_->Events_List().Events_Back_To_Top(); };
  Neighbours.Auto_Logout_Tick = [this] {
    // Both are asked: the station's own flag for an open modal window, and Qt for a modal widget
    // the flag may not cover.
    desk_->Login().Auto_Logout_Tick(Station_Flags().Modal_Window_Open() ||
                                    QApplication::activeModalWidget() != nullptr);
  };
  Neighbours.Mute_Countdown = [this] { desk_->Alarm_Sounds().Mute_Tick(); };
  Neighbours.Email_Tick = [this] { desk_->Email_Notices().Email_Tick(); };
  Neighbours.Play_Sound = [this](uintptr_t index, intptr_t flags) {
    // Goes the same way as a posted sound message, but at once, without the message queue.
    desk_->Handle_Message(WM_PLAY_SOUND, index, flags);
  };
  Neighbours.Stop_Sound = [this](uintptr_t index, intptr_t reset) {
    desk_->Handle_Message(WM_STOP_SOUND, index, reset);
  };
  // The room of a room change was looked up in the live list (form1_messages.cpp).
  Neighbours.FC_Send_Room_Event = [](TRoom* room, uint32_t mask) { Pms_Interfaces().FC_Send_Room_Event(room, mask); };
  Neighbours.FC_Send_Door_Open_Result = [](int32_t client, int32_t room_aa, const QString& result) {
    Pms_Interfaces().FC_Send_Door_Open_Result(client, room_aa, result);
  };
}

void TForm1::Start_IFC_Forwarding() {
  // Made at the first start and kept after a stop, so a later start uses the same object again.
  if (!ifc_forwarding_) ifc_forwarding_ = std::make_unique<TIfc_Forwarding>();
  ifc_forwarding_->Start();
}

void TForm1::Stop_IFC_Forwarding() {
  if (ifc_forwarding_) ifc_forwarding_->Stop();
}

void TForm1::closeEvent(QCloseEvent* event) {
  event->accept();
  FormClose();
  // The program ends with its main window, also when other windows are still open.
  QCoreApplication::quit();
}

}  // namespace zento

namespace zento {

// ===== the debug panel

void TForm1::Build_Debug_Panel() {
  auto* work_area = new QWidget(this);
  work_area->setObjectName(QStringLiteral("Panel8"));
  Panel8 = work_area;
  RxSplitter1 = new QSplitter(Qt::Vertical, this);
  RxSplitter1->setObjectName(QStringLiteral("RxSplitter1"));
  RxSplitter1->setChildrenCollapsible(false);
  RxSplitter1->addWidget(work_area);
  Panel2 = new TDebug_Panel(Station_Flags(), Program_Folder, RxSplitter1);
  RxSplitter1->addWidget(Panel2);
  // Extra height goes to the work area; the debug panel keeps its own when the window grows.
  RxSplitter1->setStretchFactor(0, 1);
  RxSplitter1->setStretchFactor(1, 0);
  setCentralWidget(RxSplitter1);
  Panel2->OnOpenChanged = [this](bool open) { Debug_Panel_Open_Changed(open); };
  // link_window_ must exist by now. The destructor detaches the panel again before the widgets are
  // destroyed.
  link_window_->Attach_Panel(Panel2);
  // The window's keys come first, whatever child has the focus.
  qApp->installEventFilter(this);
}

bool TForm1::Open_Debug_Panel() {
  // An open panel answers true without asking for rights again; false means the rights check
  // refused.
  if (Panel2->Is_Open()) return true;
  if (!CheckRights({Debug_Panel_Command})) return false;
  Panel2->Open_Panel();
  return true;
}

void TForm1::Quarlen_ImgClick() {
  if (!CheckRights({Encoder_Setup_Command})) return;
  Key_Card_Windows().Show_Quarlen_Setup(this, QRect(Quarlen_Img->mapTo(this, QPoint(0, 0)), Quarlen_Img->size()));
}

// Installed on the application, so it sees the events of every object in the main thread, not only
// those of this window; each branch therefore checks the receiver first. Returning true ends the
// event here, and everything else goes on as usual.
bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Lang_Image && event->type() == QEvent::MouseButtonPress) {
    // The menu opens 72 pixels above the flag's top-left corner.
    Lang_popmenu->popup(Lang_Image->mapToGlobal(QPoint(0, -72)));
    return true;
  }
  // Acts on the release of the left button; both pictures open the same setup window, which
  // Quarlen_ImgClick places by Quarlen_Img's rectangle whichever was clicked.
  if ((watched == Quarlen_Img || watched == Hid_Img) && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    Quarlen_ImgClick();
    return true;
  }
  if (watched == Unlocked_Image && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    desk_->Login().Unlocked_ImageClick();
    return true;
  }
  if (event->type() == QEvent::KeyPress) {
    // Once per key: at its first receiver, not again as it goes on to the parents.
    QWidget* first = QApplication::focusWidget() ? QApplication::focusWidget() : this;
    // Qt offers an unhandled key to the parent widgets in turn, and this filter sees it each time.
    // Only the focus widget's turn counts, or this window's when nothing has the focus, so a
    // command runs once. Keys typed in another window, such as a dialog, are left alone.
    if (watched == first && first->window() == this) {
      const auto* key = static_cast<QKeyEvent*>(event);
      // A key that FormKeyDown used does not reach the focused widget; any other is delivered
      // normally.
      if (FormKeyDown(key->key(), key->modifiers())) return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

// ===== end of the debug panel

}  // namespace zento
