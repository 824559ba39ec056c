#include "mainwindow/form1.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QTimer>

#include "core/services/debug_log.h"
#include "core/services/pms_interfaces.h"
#include "core/settings.h"
#include "database/data_module.h"
#include "mainwindow/daily_timer.h"
#include "mainwindow/ifc_forwarding.h"
#include "mainwindow/adapters/main_window_services.h"
#include "mainwindow/station_link.h"
#include "mainwindow/workstation_link.h"
#include "platform/message_ids.h"

namespace zento {

TForm1::TForm1(QWidget* parent) : QMainWindow(parent), MessageReceiver(this) {
  setWindowTitle(QStringLiteral("ZENTO CS"));
  setMainWindowHandle(handle());
  services_ = std::make_unique<TMain_Window_Services>(handle());
  daily_timer_ = std::make_unique<TDaily_Timer>();
  // Before the settings are read: the station's own address is checked against it.
  Refresh_Local_Addresses();
}

TForm1::~TForm1() {
  Stop_IFC_Forwarding();
  Stop_PMS_Link();
  Stop_Timers();
  Stop_Workstation_Server();
  Stop_Station_Link();
  services_.reset();
  if (mainWindowHandle() == handle()) setMainWindowHandle(No_Window);
  releaseHandle();
}

void TForm1::bringToFront() {
  if (isMinimized()) showNormal();
  show();
  raise();
  activateWindow();
}

intptr_t TForm1::handleMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) {
  if (workstation_link_ && workstation_link_->Handle_Message(msg, wParam, lParam)) return 0;
  if (station_link_) station_link_->Handle_Message(msg, wParam, lParam);
  if (ifc_forwarding_ && ifc_forwarding_->Handle_Message(msg, wParam, lParam)) return 0;
  if (msg == WM_FIAS_RECORD) Pms_Interfaces().On_FIAS_Record(wParam, lParam);
  if (msg == WM_FIAS_STATE) Pms_Interfaces().On_FIAS_Socket_State(static_cast<int>(wParam), static_cast<int>(lParam));
  return 0;
}

void TForm1::Start_Timers() {
  if (DB_INIT) daily_timer_->Start();
}

void TForm1::Stop_Timers() { daily_timer_->Stop(); }

void TForm1::Start_Station_Link() {
  if (station_link_) return;
  station_link_ = std::make_unique<TStation_Link>(&services_->Link_Window());
  station_link_->Start();
}

void TForm1::Stop_Station_Link() {
  if (!station_link_) return;
  if (!station_link_->Stop()) Debug_Line(QStringLiteral("Room connection threads still running at the end"));
  station_link_.reset();
}

void TForm1::Start_Workstation_Server() {
  if (!workstation_link_) workstation_link_ = std::make_unique<TWorkstation_Link>();
}

void TForm1::Stop_Workstation_Server() {
  if (!workstation_link_) return;
  workstation_link_->Stop();
  workstation_link_.reset();
}

void TForm1::Start_PMS_Link() {
  if (fias_timer_ || !Settings.PROT_SYNC) return;
  Pms_Interfaces().Create_FIAS_Client();
  fias_timer_ = new QTimer(this);
  connect(fias_timer_, &QTimer::timeout, this, [] { Pms_Interfaces().FIAS_Tick(); });
  fias_timer_->start(1000);
}

void TForm1::Stop_PMS_Link() {
  if (fias_timer_) {
    fias_timer_->stop();
    delete fias_timer_;
    fias_timer_ = nullptr;
  }
  Pms_Interfaces().Free_FIAS_Client();
}

void TForm1::Start_IFC_Forwarding() {
  if (!ifc_forwarding_) ifc_forwarding_ = std::make_unique<TIfc_Forwarding>();
  ifc_forwarding_->Start();
}

void TForm1::Stop_IFC_Forwarding() {
  if (ifc_forwarding_) ifc_forwarding_->Stop();
}

void TForm1::closeEvent(QCloseEvent* event) {
  event->accept();
  Stop_IFC_Forwarding();
  Stop_PMS_Link();
  Stop_Timers();
  // From here on the connection threads make no more events or lines.
  if (station_link_) station_link_->Set_Program_Closing();
  // Nothing is posted to the main window once it closes.
  if (mainWindowHandle() == handle()) setMainWindowHandle(No_Window);
  // The program ends with its main window, also when other windows are still open.
  QCoreApplication::quit();
}

}  // namespace zento
