#pragma once
// The wait window: a small non-modal window with a waiting text, optionally a progress
// bar and a Cancel button, shown during long steps (the database upgrade, deleting
// rooms). At most one is shown at a time; main thread only. Its Cancel button posts
// WM_WAIT_CANCEL (platform/message_ids.h) to the window named to notify.

#include <QPixmap>
#include <QString>
#include <QWidget>

#include "components/color_logic.h"
#include "components/form_base.h"
#include "platform/messages.h"

class QLabel;
class QProgressBar;

namespace zento {

class TRxSpeedButton;

enum class TWait_Position {
  Screen_Center,          // the middle of the screen
  Program_Window_Center,  // the middle of the program's window (the screen without one)
};

// Everything a wait window can be asked for.
struct TWait_Options {
  QString text;
  QString caption;
  bool with_cancel = false;
  bool with_bar = false;
  WindowHandle notify = No_Window;
  int maximum = 100;
  int minimum = 0;
  int client_width = 0;   // 0 or less: as the content needs
  int client_height = 0;
  TColor colour = clBtnFace;
  bool stay_on_top = true;
  TWait_Position position = TWait_Position::Program_Window_Center;
  QPixmap picture;
};

class TWait_Window : public TFormBase {
  Q_OBJECT
 public:
  explicit TWait_Window(const TWait_Options& options);
  ~TWait_Window() override;

  QProgressBar* Bar() const { return bar_; }
  TRxSpeedButton* Cancel_Button() const { return cancel_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  QProgressBar* bar_ = nullptr;
  TRxSpeedButton* cancel_ = nullptr;
};

// True when the window was shown; false when one is shown already.
bool Show_Wait_Window_Ex(TWait_Options options);
// No bar, no button, automatic size, stay on top; the active form's caption and colour,
// centred on the program's window (without an active form: the button face colour,
// centred on the screen).
bool Show_Wait_Window(const QString& text, const QString& caption);
bool Show_Wait_Msg(const QString& text, const QString& caption);
// Centred on the program's window (on the screen when no form is active), no picture.
bool Show_Wait_Window_Opts(const QString& text, const QString& caption, bool stay_on_top, TColor colour,
                           int client_width, int client_height, int minimum, int maximum, WindowHandle notify,
                           bool with_bar, bool with_cancel);
// A wait window with a bar, no Cancel button, automatic size, stay on top.
bool Show_Progress_Window(const QString& text, const QString& caption, TColor colour, int minimum,
                          int maximum);
// Moves the bar, repaints it and lets the message loop run once; false when no window
// with a bar is shown.
bool Set_Wait_Progress(int position);
bool Set_Progress_Position(int position);
// Frees the window; false when none is shown.
bool Close_Wait_Window();
bool Close_Progress_Window();

// The window shown, or null.
TWait_Window* Wait_Window();

}  // namespace zento
