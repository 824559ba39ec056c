#pragma once
// TDebug_Panel: the main window's debug panel (Panel2) for service technicians. Its list
// Memo1 shows the debug lines that its check boxes let through, while the panel is open;
// a double click saves the list as plain text beside the program and empties it. The
// buttons choose the room whose lines are shown, show every room again, or close the
// panel. It also carries the thread and identity-save counters and the state labels of
// the sockets and links.
//
// The panel writes what other folders read of it (open, room filter, their boxes) into
// the station's flags (mainwindow/station_flags.h). Main thread only: lines from
// other threads reach Add_Debug_Line through the debug log's adapter.

#include <QFrame>

#include <functional>

#include "mainwindow/debug_panel_logic.h"

class QCheckBox;
class QLabel;

namespace zento {

class TMyJvHTLabel;
class TMyJvhtListBox;
class TRxSpeedButton;
class TStation_Flags;

class TDebug_Panel : public QFrame {
 public:
  // flags: where the panel's state goes; folder: where saved lists are written.
  TDebug_Panel(TStation_Flags& flags, QString folder, QWidget* parent = nullptr);
  ~TDebug_Panel() override;

  // TForm1.Add_Debug_Line: the line joins the list when the panel is open and its boxes
  // let it through; the list is emptied first when it holds more than 500 lines.
  void Add_Debug_Line(const QString& text, int32_t source, int category);
  // Memo1DblClick: the list's plain text saved as "yyyymmdd_hhnnss.txt" (nothing written
  // for an empty list) and the list emptied; false (the list kept) when the save failed.
  bool Save_And_Clear(const QDateTime& now);

  // Opens (the debug-panel flag set) or closes (LbSpeedButton3Click) the panel.
  void Open_Panel();
  void Close_Panel();
  bool Is_Open() const;

  // The room filter (LbSpeedButton1Click, LbSpeedButton2Click).
  void Select_Room();
  // The lines shown are those of the device (its name on Label10), as after Select_Room;
  // the packet debug window's own picker comes here too.
  void Show_Debug_Device(int32_t aa, const QString& name);
  void Show_All_Rooms();

  // The Greek captions of the buttons for language 1, the English ones otherwise; the
  // "last line" box in the language.
  void Apply_Language(int language);
  // Alt+F11: the "Παράνοια" box appears.
  void Show_Paranoia_Box();

  // The "debug.log" queue and its writer (Flush_Debug_Log, every main-timer tick).
  TDebug_Log_Queue& Debug_Log_Queue() { return debug_log_queue_; }
  void Flush_Debug_Log(const QDateTime& now);
  bool Write_Debug_Log_Checked() const;

  // The counters and state labels of the panel.
  void Show_Thread_Count(const QString& markup);
  void Show_Save_ID_Count(int count);
  // 0 controller server, 1 W_UDP, 2 W_GPIO, 3 workstation server, 4 FIAS client.
  void Show_State(int label, const QString& markup, const QString& hint);

  TMyJvhtListBox* Memo1 = nullptr;
  QCheckBox* Last_Line_Check = nullptr;
  QCheckBox* Show_Bytes_Check = nullptr;
  QCheckBox* Log_Clients_Check = nullptr;
  QCheckBox* Tries_Only_Check = nullptr;
  QCheckBox* SQL_Time_Check = nullptr;
  QCheckBox* Show_Data_Check = nullptr;
  QCheckBox* Write_Debug_Log_Check = nullptr;
  QCheckBox* Log_Usb_Check = nullptr;
  QCheckBox* Email_Check = nullptr;
  QCheckBox* Log_FIAS_Check = nullptr;
  QCheckBox* Gpio_Pong_Check = nullptr;
  QCheckBox* Gpio_Ping_Check = nullptr;
  QCheckBox* Airc_Log_Check = nullptr;
  QCheckBox* W_UDP_Check = nullptr;
  QCheckBox* Grid_Check = nullptr;
  QCheckBox* Paranoia_Check = nullptr;
  TRxSpeedButton* LbSpeedButton1 = nullptr;  // Select
  TRxSpeedButton* LbSpeedButton2 = nullptr;  // All
  TRxSpeedButton* LbSpeedButton3 = nullptr;  // Hide
  TMyJvHTLabel* Label10 = nullptr;
  TMyJvHTLabel* Threads_Label = nullptr;
  TMyJvHTLabel* Save_ID_Label = nullptr;
  TMyJvHTLabel* State_Labels[5] = {};

  // The panel opened or closed (the main window places the splitter and repaints the
  // room grid); "Παράνοια" clicked; a state label double-clicked (the workstation server's
  // and the FIAS client's log the workstations).
  std::function<void(bool open)> OnOpenChanged;
  std::function<void()> OnParanoiaClick;
  std::function<void()> OnStateLabelDblClick;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TDebug_Boxes Boxes() const;
  QCheckBox* Add_Box(const QString& caption, int row, int column, const QString& hint = {});
  void Follow_Box(QCheckBox* box, unsigned flag);

  TStation_Flags& flags_;
  QString folder_;
  TDebug_Log_Queue debug_log_queue_;
  bool destroying_ = false;
};

}  // namespace zento
