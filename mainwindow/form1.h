#pragma once
// TForm1: the main window of the main station. Its message handle is the main window
// handle that the rest of the system posts to; closing it ends the program. It is the
// database layer's window side from its making to its end, the core model's main window,
// and the window side of the link to the room controllers (mainwindow/station_link.h),
// which it owns.

#include <QMainWindow>

#include <memory>
#include <mutex>

#include "core/services/main_window.h"
#include "database/services/db_window.h"
#include "devicelink/services/station_window.h"
#include "platform/messages.h"

class QCloseEvent;

namespace zento {

class RadiusControlSender;
class TStation_Link;

class TForm1 : public QMainWindow,
               public MessageReceiver,
               public TDbWindowService,
               public TMainWindowService,
               public TStation_Window {
  Q_OBJECT
 public:
  explicit TForm1(QWidget* parent = nullptr);
  ~TForm1() override;

  // Shows the window on top of the others (asked for by a second start of the program).
  void bringToFront();

  intptr_t handleMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override;

  // --- the link to the room controllers
  // Start-up stage two, once the database, the SQL thread and the live model are there:
  // the server and the module sockets open.
  void Start_Station_Link();
  // Shutdown, before the SQL thread and the data module go: every connection thread is
  // ended (bounded wait) and the sockets are closed. Safe to call twice.
  void Stop_Station_Link();
  TStation_Link* Station_Link() const { return station_link_.get(); }

  // --- the database layer's window side
  // Every message also goes to the error output; the box itself is shown only where a
  // display can show it (never on the offscreen platform, where nobody could close it).
  int Show_Message(const QString& text, const QString& caption, int flags) override;
  // Until the debug window exists, lines go to the error output.
  void Add_Debug_Line(const QString& text, int room_aa, int category) override;
  bool Show_SQL_Time() const override { return false; }
  // The Internet settings to the RADIUS service, from a port of the system's choosing.
  void Send_Radius_Notice() override;
  // The room's Internet account added to or removed from the RADIUS service, the same
  // way; nothing for a room without a user name (or, to add, without a password).
  void Send_Radius_Account_Notice(TRoom* room, bool remove) override;

  // --- the core model's main window
  void Remove_Wakeup(TRoom* room) override;
  bool Debug_Mode() const override { return false; }
  void Show_Debug_Info(const QString& text) override;
  // No room grid yet: every floor.
  int Floor_Filter() const override { return -1; }
  void Room_Disconnected() override;
  void Add_Debug_Log(int source, int category, const QString& text) override {
    Add_Debug_Line(text, source, category);
  }

  // --- the link's window side: until the labels, grids and the events list exist, the
  // socket states and the events go to the debug lines and the errors to a message box.
  void Show_Socket_State(TStation_Socket socket, const QString& text, const QString& hint) override;
  void Show_Error_Box(const QString& text, const QString& caption) override;
  void Add_Event_Line(const TGS_Object& line) override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  std::mutex output_lock_;
  std::unique_ptr<RadiusControlSender> radius_sender_;
  std::unique_ptr<TStation_Link> station_link_;
};

}  // namespace zento
