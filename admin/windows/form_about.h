#pragma once
// TForm_About "Zento net": the about box (modal) and the start-up splash (non-modal, told
// of the progress by 1642 through About_Window_Handle). The version, the computer's
// addresses, the encoders, the PMS link and the listeners, each line 8 pixels below the
// one above. While Busy it refuses to close. What it decides is form_about_logic.h.
// Main thread.

#include <QTimer>

#include "admin/windows/form_about_logic.h"
#include "components/form_base.h"
#include "platform/messages.h"

class QKeyEvent;
class QProgressBar;

namespace zento {

class TMyJvHTLabel;

class TForm_About : public TDialogBase, public MessageReceiver {
 public:
  TForm_About(QWidget* parent, bool splash);
  ~TForm_About() override;

  // Writes information line 1 (encoders), 3 (PMS) or 4 (IP); 2 writes the listeners.
  void Fill_Line(int line);
  const TAbout_Progress& Progress() const { return progress_; }
  bool Busy() const { return progress_.Busy; }
  void Set_Busy(bool busy) { progress_.Busy = busy; }

  intptr_t handleMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override;

  TMyJvHTLabel* version_Label = nullptr;
  TMyJvHTLabel* IP_Info_Label = nullptr;
  TMyJvHTLabel* Quarlen_Info_Label = nullptr;
  TMyJvHTLabel* IFCs_Info_Label = nullptr;
  TMyJvHTLabel* Fias_Info_Label = nullptr;
  TMyJvHTLabel* Net_Info = nullptr;
  QProgressBar* Bar1 = nullptr;
  QTimer Timer1;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void done(int result) override;

 private:
  void Place_Below(TMyJvHTLabel* label, const QWidget* above, const QString& text);
  void Show_Bar();

  bool splash_ = false;
  TAbout_Progress progress_;
};

// The shown about or splash window; No_Window when none is shown.
WindowHandle About_Window_Handle();
// The splash window while it exists.
extern TForm_About* Splash_About;

// The about box, modal.
void Show_About_Box();
// The splash, unless an about window is shown already: its handle, or No_Window.
WindowHandle Show_Splash_About();
// Frees the splash when there is one.
void Close_Splash_About();

}  // namespace zento
