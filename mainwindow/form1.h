#pragma once
// TForm1: the main window of the main station. Its message handle is the main window
// handle that the rest of the system posts to; closing it ends the program. It is the
// database layer's window side from its making to its end.

#include <QMainWindow>

#include <memory>
#include <mutex>

#include "database/services/db_window.h"
#include "platform/messages.h"

class QCloseEvent;

namespace zento {

class RadiusControlSender;

class TForm1 : public QMainWindow, public MessageReceiver, public TDbWindowService {
  Q_OBJECT
 public:
  explicit TForm1(QWidget* parent = nullptr);
  ~TForm1() override;

  // Shows the window on top of the others (asked for by a second start of the program).
  void bringToFront();

  intptr_t handleMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override;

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

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  std::mutex output_lock_;
  std::unique_ptr<RadiusControlSender> radius_sender_;
};

}  // namespace zento
