// TForm1's start in two stages, its closing and its destruction, in their fixed orders.
#include "mainwindow/form1.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QStatusBar>
#include <QThread>
#include <QTimer>

#include <exception>

#include "components/rx_speed_button.h"
#include "components/window_helpers.h"
#include "core/events/event_codes.h"
#include "core/events/language.h"
#include "core/rooms/global_lists.h"
#include "core/routines/file_version.h"
#include "core/services/debug_log.h"
#include "core/settings.h"
#include "database/data_module.h"
#include "database/services/message_box.h"
#include "mainwindow/station_flags.h"
#include "mainwindow/cpu_meter.h"
#include "mainwindow/daily_timer.h"
#include "mainwindow/daily_timer_logic.h"
#include "mainwindow/debug_panel.h"
#include "mainwindow/destroy_log.h"
#include "mainwindow/views/live_grid.h"
#include "mainwindow/main_timer.h"
#include "mainwindow/pms_status.h"
#include "mainwindow/room_grids.h"
#include "mainwindow/services/closing_popups.h"
#include "mainwindow/services/splash_window.h"
#include "mainwindow/station_database.h"
#include "mainwindow/station_link.h"
#include "mainwindow/services/key_card_windows.h"
#include "mainwindow/station_start_logic.h"
#include "mainwindow/station_wake_ups.h"
#include "platform/date_time.h"
#include "platform/message_ids.h"

namespace zento {

void TForm1::Build_Status_Bar() {
  Status_Panel = new QStatusBar(this);
  Status_Panel->setObjectName(QStringLiteral("Status_Panel"));
  Status_Panel->setSizeGripEnabled(false);
  auto add = [this](QLabel*& label, const char* name, int width, bool permanent = false) {
    label = new QLabel(Status_Panel);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(Qt::AlignCenter);
    if (width > 0) label->setMinimumWidth(width);
    if (permanent)
      Status_Panel->addPermanentWidget(label);
    else
      Status_Panel->addWidget(label);
  };
  // The PMS icon and the login picture in one box: FIAS_Img, 30 pixels wide with its
  // picture at its left, keeps its left edge 30 pixels left of Unlocked_Image's; hidden,
  // it takes no room.
  auto* login_area = new QWidget(Status_Panel);
  login_area->setObjectName(QStringLiteral("Login_Area"));
  auto* login_row = new QHBoxLayout(login_area);
  login_row->setContentsMargins(0, 0, 0, 0);
  login_row->setSpacing(0);
  FIAS_Img = new QLabel(login_area);
  FIAS_Img->setObjectName(QStringLiteral("FIAS_Img"));
  FIAS_Img->setFixedWidth(TPms_Status::Icon_Width);
  FIAS_Img->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  Unlocked_Image = new QLabel(login_area);
  Unlocked_Image->setObjectName(QStringLiteral("Unlocked_Image"));
  Unlocked_Image->setAlignment(Qt::AlignCenter);
  Unlocked_Image->setMinimumWidth(24);
  login_row->addWidget(FIAS_Img);
  login_row->addWidget(Unlocked_Image);
  Status_Panel->addWidget(login_area);
  add(Hint_Panel, "Hint_Panel", 120);
  add(Bromika_Panel, "Bromika_Panel", 150);
  add(Terminals_Img, "Terminals_Img", 20);
  add(Terminals_Count_Label, "Terminals_Count_Label", 24);
  add(ChipNo_Img, "ChipNo_Img", 20, true);
  add(Quarlen_Img, "Quarlen_Img", 20, true);
  add(Hid_Img, "Hid_Img", 20, true);
  add(Lang_Image, "Lang_Image", 24, true);
  add(CPU_Panel, "CPU_Panel", 50, true);
  add(Label3, "Label3", 44, true);
  Terminals_Count_Label->setText(QStringLiteral("0"));
  CPU_Panel->setText(QStringLiteral("??"));
  setStatusBar(Status_Panel);
}

bool TForm1::FormCreate(StationDatabase& database) {
  database_ = &database;
  const QString short_version = Version_Str_Short();
  // 1. "destroy.log" begins anew (a file that cannot be written is skipped)
  destroy_log_ = std::make_unique<TDestroy_Log>(Program_Folder + QStringLiteral("destroy.log"));
  destroy_log_->Start(short_version, QDateTime::currentDateTime());
  // 4, 10. "Layouts.ini": the window's placement and the three keys
  const QString layouts = Program_Folder + QStringLiteral("Layouts.ini");
  const QByteArray placement = Read_Window_Placement(layouts);
  if (!placement.isEmpty()) restoreGeometry(placement);
  TLayouts_Settings current;
  current.Language = Language_Index;
  layouts_ = Read_Layouts(layouts, current);
  if (Station.Set_Key_Card_Inject) Station.Set_Key_Card_Inject(layouts_.Inject);
  // 6, 8, 9. The grids' panel fills its place by its layout, the key pictures are the
  // guest balloon's own and the grids draw straight on their widgets; the two grids stay
  // hidden until stage two has filled them.
  room_grids_->Grid1->hide();
  room_grids_->Special_Panel->hide();
  // 7, 11. the room filter, the flags
  Station_Flags().Set_Debug_Room_Filter(-1);
  Station_Flags().Set_Network_Setup_Phase(false);
  // 12. no larger than the screen's work area
  if (QScreen* screen = QGuiApplication::primaryScreen()) setMaximumSize(screen->availableGeometry().size());
  // 13. the caption
  setWindowTitle(Station_Caption(QCoreApplication::applicationName(), short_version));
  Hint_Panel->setText(QStringLiteral("Version ") + short_version);
  // 14. the language
  Set_Language(layouts_.Language);
  Apply_Language_Texts();
  // 15. a display of 256 colours or fewer is told of; the start goes on
  Check_Screen_Colors();
  // 2, 3, 16, 18, 28. the server check (server mode), the data module with its settings,
  // install records and operators, the SQL thread
  database.Set_Load_Model_At_Start(false);
  if (!database.Start(QCoreApplication::arguments().mid(1))) return false;
  // 17. the server's version
  QString path, version;
  if (dm1 && dm1->Read_Server_Info(path, version)) {
    const QString too_old = Server_Version_Error(version);
    if (!too_old.isEmpty()) {
      Message_Box().Show_Message(too_old, Lang_Table[LANG_ERROR], Msg_Icon_Error);
      return false;
    }
  }
  // 19. the controllers' picture
  ChipNo_Img->setVisible(!Settings.CONTR_YES);
  ChipNo_Img->setToolTip(QStringLiteral("CONTR_YES"));
  // 22. the operators item by the settings just loaded (the commands were made before
  // them), the login picture
  Update_Users_Item();
  Bromika_Panel->clear();
  if (Neighbours.Show_Login_State) Neighbours.Show_Login_State();
  // 24. the clock (23, the language flag, came with the language's texts)
  Label3->setText(QTime::currentTime().toString(QStringLiteral("HH:mm")));
  // 29, 30. the encoder links and the key writers (without a device they run and wait
  // for one)
  if (Station.Create_Encoder_Links) Station.Create_Encoder_Links();
  // 32. stage two, once the event loop runs
  PostMessage(handle(), WM_STARTUP_STAGE2, 0, 0);
  // 33. the CPU meter
  cpu_meter_ = std::make_unique<TCpu_Meter>();
  main_timer_->Hooks.Cpu_Usage = [this] { return cpu_meter_->Usage(); };
  return true;
}

void TForm1::WMStartupStage2() {
  if (stage_two_done_ || closed_ || QCoreApplication::closingDown()) return;
  stage_two_done_ = true;
  // 1. the splash while the station loads; without one the window shows at once
  const WindowHandle splash = Splash_Window().Show_Splash_About();
  const auto progress = [splash](TSplash_Progress kind, intptr_t value) {
    if (splash != No_Window) SendMessage(splash, WM_SPLASH_PROGRESS, kind, value);
  };
  if (splash == No_Window) show();
  // 2. the room grid's panel stays hidden while it fills; the sort button shows
  room_grids_->PanelAsCaption1->hide();
  room_grids_->BTN_ASC->show();
  // An exception still leaves the window shown.
  try {
    // 3. the start event
    const QString short_version = Version_Str_Short();
    if (dm1) dm1->Save_Gegonos(0, EV_PROGRAM_START, short_version, short_version, 0);
    // 5. the live model
    progress(Splash_Info_Line, 1);
    if (database_) database_->Load_Model();
    progress(Splash_Advance, 40);
    progress(Splash_Info_Line, 2);
    // 6. the grids for the rooms and devices loaded, the rooms by number
    room_grids_->Sort_Rooms(TRoom_Sort::Rooms_Asc, false);
    room_grids_->Setup_Room_Grid(true);
    room_grids_->Setup_Special_Grid();
    // 7. the special-devices panel only with devices; 8. the key buttons
    room_grids_->Special_Panel->setVisible(Devices_List.Count() > 0);
    if (Station.Update_Key_Buttons) Station.Update_Key_Buttons();
    progress(Splash_Advance, 20);
    progress(Splash_Info_Line, 3);
    // 9. the sound module
    if (Neighbours.Create_Sound_Module) Neighbours.Create_Sound_Module();
    // 10. the wake-up panel (its clock runs from now)
    wake_ups_->Setup_Wakeup_Panel(true);
    progress(Splash_Advance, 10);
    progress(Splash_Info_Line, 4);
    // 11. the timers, with the database only
    Start_Timers();
    // 12. the sockets (1591, 1599), the workstation server (1616), the end mark (1668)
    Start_Station_Link();
    Start_Workstation_Server();
    PostMessage(handle(), WM_STARTUP_END, 0, 0);
    // 13. the PMS link
    Start_PMS_Link();
  } catch (const std::exception& error) {
    Debug_Line(QStringLiteral("Start-up stage two failed: ") + QString::fromLocal8Bit(error.what()));
  }
  // 14. the splash fills its bar and goes (also after a failure: it would stay in front)
  if (splash != No_Window) {
    progress(Splash_Hide_Bar, 0);
    progress(Splash_Done, 0);
    Splash_Window().Close_Splash_About();
  }
  // 15. the window shows, with the grid's panel and the search in its customer mode
  show();
  room_grids_->PanelAsCaption1->show();
  if (room_grids_->Label4->property("Tag").toInt() != 0) room_grids_->Switch_Search_Mode();
  // 16. the other FIAS interfaces
  try {
    Start_IFC_Forwarding();
  } catch (const std::exception& error) {
    Debug_Line(QStringLiteral("The forwarding did not start: ") + QString::fromLocal8Bit(error.what()));
  }
}

void TForm1::FormClose() {
  if (closed_) return;
  closed_ = true;
  // 1. the address watch ends; the connection threads make no more events or lines
  if (station_link_) station_link_->Set_Program_Closing();
  // 2. the sounds
  if (Neighbours.Drop_Sound_Module) Neighbours.Drop_Sound_Module();
  // 3. the timers and the wake-up panel's clock
  Stop_Timers();
  wake_ups_->Stop();
  // 4. the grids' balloons
  room_grids_->Hide_Balloons();
  // 5. the PMS link and the other FIAS interfaces
  Stop_PMS_Link();
  Stop_IFC_Forwarding();
  // 6.
  QThread::msleep(10);
  // 7. the key card popup with the next-key popup, the on-hold notice popup
  Key_Card_Windows().Free_Key_Card();
  Key_Card_Windows().Free_Write_Key_Msg();
  if (TOnHoldPopupService* on_hold = On_Hold_Popup()) on_hold->Free_Minima_Wnd();
  // 8. the close event (a failure is ignored)
  try {
    if (dm1) dm1->Save_Gegonos(0, EV_PROGRAM_STOP, QString(), QString(), 0);
  } catch (...) {
  }
  // The placement for the next start (FormStorage1).
  if (database_) Write_Window_Placement(Program_Folder + QStringLiteral("Layouts.ini"), saveGeometry());
  // 9. nothing more is posted to the main window
  if (mainWindowHandle() == handle()) setMainWindowHandle(No_Window);
}

void TForm1::Destroy_Step(const QString& text) {
  if (destroy_log_) destroy_log_->Step(text);
}

void TForm1::FormDestroy() {
  if (destroyed_) return;
  FormClose();
  destroyed_ = true;
  // The wake-up panel takes no more refreshes.
  wake_ups_->Stop();
  // 1, 2.
  Destroy_Step(QStringLiteral("FormDestroy begin ["));
  Stop_Timers();
  room_grids_->Hide_Balloons();
  // 3. the workstations and their server
  Stop_Workstation_Server();
  // 4, 6. the sockets, then every room-connection thread (bounded wait)
  Destroy_Step(QStringLiteral("  Πριν το Kill_All_Threads ["));
  Stop_Station_Link();
  // 7 .. 9. the encoder links: the USB thread waited for when it runs, the HID receiver,
  // the key writers
  Destroy_Step(QStringLiteral("  Πριν τον τερματισμό του USB Thread ["));
  if (Station.Free_Encoder_Links) Station.Free_Encoder_Links([this](const QString& text) { Destroy_Step(text); });
  // 10. the SQL thread runs its queue once more and ends
  Destroy_Step(QStringLiteral("  Πριν τον τερματισμό του SQL Thread ["));
  if (database_) database_->Stop_SQL_Thread();
  // 11. the data module
  Destroy_Step(QStringLiteral("  Πριν τον τερματισμό του dm1 ["));
  if (database_) database_->Stop();
  // 12. the events list's line objects
  Destroy_Step(QStringLiteral("  Μετά την αποδέσμευση του dm1 ["));
  if (Neighbours.Free_Events_List_Objects) Neighbours.Free_Events_List_Objects();
  // 13 .. 15. the facilities list, the locks and the drawing buffers belong to their
  // owners and go with them
  Destroy_Step(QStringLiteral("  Πριν την Real_Clear_Cool_ListBox1 ["));
  Destroy_Step(QStringLiteral("  Πριν τα .Free ["));
  Destroy_Step(QStringLiteral("  Πριν τα bmp.Free ["));
  // 16.
  Destroy_Step(QStringLiteral("FormDestroy: end ["));
}

}  // namespace zento
