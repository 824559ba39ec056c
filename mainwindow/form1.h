#pragma once
// TForm1: the main window of the main station. Its message handle is the main window
// handle that the rest of the system posts to; closing it ends the program. From its
// making to its end its adapters answer for it to the folders below
// (mainwindow/adapters/main_window_services.h), and it owns the link to the room
// controllers (mainwindow/station_link.h) and the daily timer (mainwindow/daily_timer.h).

#include <QMainWindow>

#include <memory>

#include "platform/messages.h"

class QCloseEvent;
class QTimer;

namespace zento {

class TDaily_Timer;
class TIfc_Forwarding;
class TMain_Window_Services;
class TStation_Link;
class TWorkstation_Link;

class TForm1 : public QMainWindow, public MessageReceiver {
  Q_OBJECT
 public:
  explicit TForm1(QWidget* parent = nullptr);
  ~TForm1() override;

  // Shows the window on top of the others (asked for by a second start of the program).
  void bringToFront();

  intptr_t handleMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override;

  // --- the timers
  // Start-up stage two: the daily timer runs, only when the database is connected.
  void Start_Timers();
  // Closing, first of all: no timer fires any more. Safe to call twice.
  void Stop_Timers();
  TDaily_Timer& Daily_Timer() const { return *daily_timer_; }

  // --- the link to the room controllers
  // Start-up stage two, once the database, the SQL thread and the live model are there:
  // the server and the module sockets open.
  void Start_Station_Link();
  // Shutdown, before the SQL thread and the data module go: every connection thread is
  // ended (bounded wait) and the sockets are closed. Safe to call twice.
  void Stop_Station_Link();
  TStation_Link* Station_Link() const { return station_link_.get(); }

  // --- the workstation server (mainwindow/workstation_link.h)
  // Start-up stage two, after the link to the room controllers: the workstation port opens.
  void Start_Workstation_Server();
  // Shutdown, before the SQL thread and the data module go. Safe to call twice.
  void Stop_Workstation_Server();
  TWorkstation_Link* Workstation_Link() const { return workstation_link_.get(); }
  // --- the PMS link
  // Start-up stage two: with PROT_SYNC on the link is made, and a tick each second
  // steps it. Closing: the tick stops and the link is freed (LE first when ready).
  // Safe to call twice.
  void Start_PMS_Link();
  void Stop_PMS_Link();
  // --- the other FIAS interfaces (mainwindow/ifc_forwarding.h)
  // Start-up stage two with DO_FC on; shutdown, before the data module goes. Safe to call
  // twice.
  void Start_IFC_Forwarding();
  void Stop_IFC_Forwarding();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  std::unique_ptr<TMain_Window_Services> services_;
  std::unique_ptr<TDaily_Timer> daily_timer_;
  std::unique_ptr<TStation_Link> station_link_;
  std::unique_ptr<TWorkstation_Link> workstation_link_;
  QTimer* fias_timer_ = nullptr;
  std::unique_ptr<TIfc_Forwarding> ifc_forwarding_;
};

}  // namespace zento
