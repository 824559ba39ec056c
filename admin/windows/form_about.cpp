/*
 * Shows version, address, encoder and PMS lines in a window that serves as modal about box or as
 * start-up splash. Progress messages arrive in handleMessage, Apply_Splash_Progress turns them
 * into bar state and requests, and the window carries these out. The Busy flag blocks closing, so
 * the timer and the clicks clear it before they close. A shown window registers its handle in a
 * file-wide variable, through which senders find it and a second splash is held back.
 */
#include "admin/windows/form_about.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QProgressBar>

#include "components/desktop_routines.h"
#include "components/loading_state.h"
#include "components/my_jv_ht_label.h"
#include "core/rooms/global_lists.h"
#include "core/routines/file_version.h"
#include "core/settings.h"
#include "platform/message_ids.h"

namespace zento {

namespace {

WindowHandle about_window_handle = No_Window;

constexpr int Line_Gap = 8;

TMyJvHTLabel* New_Line(QWidget* parent, const QString& name, QRect geometry, bool visible) {
  auto* label = new TMyJvHTLabel(parent);
  label->setObjectName(name);
  label->SetAutoSize(true);
  label->setGeometry(geometry);
  label->setVisible(visible);
  return label;
}

}  // namespace

TForm_About* Splash_About = nullptr;

WindowHandle About_Window_Handle() { return about_window_handle; }

TForm_About::TForm_About(QWidget* parent, bool splash)
    : TDialogBase(parent, splash ? Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::FramelessWindowHint
                                 : Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint),
      MessageReceiver(this), splash_(splash) {
  setObjectName(QStringLiteral("Form_About"));
  setWindowTitle(QStringLiteral("Zento net"));
  version_Label = New_Line(this, QStringLiteral("version_Label"), {12, 12, 330, 20}, true);
  version_Label->SetCaption(
      About_Version_Line(QCoreApplication::applicationName(), Version_Str_Short()));
  if (!splash_) {
    version_Label->setCursor(Qt::PointingHandCursor);
    version_Label->OnClick = [this](QObject*) {
      const QString page = QString::fromUtf8(Product_Web_Page);
      if (!page.isEmpty()) Shell_Open(page);
      progress_.Busy = false;
      close();
    };
  }
  IP_Info_Label = New_Line(this, QStringLiteral("IP_Info_Label"), {12, 40, 330, 20}, false);
  Quarlen_Info_Label = New_Line(this, QStringLiteral("Quarlen_Info_Label"), {12, 68, 330, 20}, false);
  IFCs_Info_Label = New_Line(this, QStringLiteral("IFCs_Info_Label"), {12, 96, 330, 20}, false);
  Fias_Info_Label = New_Line(this, QStringLiteral("Fias_Info_Label"), {12, 124, 330, 20}, false);
  Net_Info = New_Line(this, QStringLiteral("Net_Info"), {12, 152, 330, 20}, false);
  Bar1 = new QProgressBar(this);
  Bar1->setObjectName(QStringLiteral("Bar1"));
  Bar1->setRange(0, progress_.Max);
  Bar1->setValue(0);
  Bar1->setTextVisible(false);
  Bar1->hide();
  // Started by the Splash_Done step, so the finished splash stays two seconds more before it
  // closes itself.
  Timer1.setInterval(2000);
  Timer1.setSingleShot(true);
  QObject::connect(&Timer1, &QTimer::timeout, this, [this] {
    progress_.Busy = false;
    close();
  });
  const QSize client = splash_ ? QSize(356, 256) : QSize(370, 300);
  Bar1->setGeometry(12, client.height() - 24, client.width() - 24, 14);
  setFixedSize(client);
  // Both kinds start busy; Show_About_Box lifts this before exec, while the splash waits for a
  // final progress message, a click on the full bar's window or Close_Splash_About.
  progress_.Busy = true;
  Run_Loaded_Steps(this);
}

TForm_About::~TForm_About() {
  Timer1.stop();
  // The base destructor can hide the window only after this class's hideEvent is out of reach, so
  // the handle is dropped here too, and only if no other window has registered since.
  if (about_window_handle == handle()) about_window_handle = No_Window;
  if (Splash_About == this) Splash_About = nullptr;
}

// Stacks by the real height of the line above, so that line must be filled first; repaint draws at
// once instead of waiting for the event loop.
void TForm_About::Place_Below(TMyJvHTLabel* label, const QWidget* above, const QString& text) {
  label->SetCaption(text);
  label->move(label->x(), above->y() + above->height() + Line_Gap);
  label->show();
  label->repaint();
}

void TForm_About::Fill_Line(int line) {
  const TStation_Status status = Station_Status().Station_Status();
  switch (line) {
    case 4: Place_Below(IP_Info_Label, version_Label, About_IP_Line(Local_IP_List)); break;
    case 1: Place_Below(Quarlen_Info_Label, IP_Info_Label, About_Encoder_Line(status)); break;
    case 3: Place_Below(Fias_Info_Label, IFCs_Info_Label, About_Fias_Line(Settings.PROT_SYNC, status.Fias_Hint_Text)); break;
    case 2: Place_Below(Net_Info, Fias_Info_Label, About_Net_Line(status)); break;
    default: break;
  }
}

void TForm_About::Show_Bar() {
  Bar1->setValue(progress_.Position);
  Bar1->setVisible(progress_.Bar_Visible);
  Bar1->repaint();
}

intptr_t TForm_About::handleMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) {
  if (msg != WM_SPLASH_PROGRESS) return 0;
  const TAbout_Step step = Apply_Splash_Progress(progress_, wParam, lParam);
  if (step.Refresh_Line) Fill_Line(step.Refresh_Line);
  if (step.Repaint) Show_Bar();
  if (step.Start_Timer) Timer1.start();
  return 0;
}

void TForm_About::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    // The splash has no keys; the about box closes on Esc once it may.
    if (!splash_ && event->modifiers() == Qt::NoModifier && !progress_.Busy) close();
    return;
  }
  TDialogBase::keyPressEvent(event);
}

void TForm_About::done(int result) {
  // Accept and reject end here without a close event, so Busy has to be checked in both places.
  if (progress_.Busy) return;
  TDialogBase::done(result);
}

void TForm_About::closeEvent(QCloseEvent* event) {
  if (progress_.Busy) {
    event->ignore();
    return;
  }
  TDialogBase::closeEvent(event);
}

void TForm_About::mouseReleaseEvent(QMouseEvent* event) {
  // With the bar full a click cuts the two-second wait short; while the bar stands below its
  // maximum the click goes to the base class.
  if (event->button() == Qt::LeftButton && Bar1->value() == Bar1->maximum()) {
    Timer1.stop();
    progress_.Busy = false;
    close();
    return;
  }
  TDialogBase::mouseReleaseEvent(event);
}

void TForm_About::showEvent(QShowEvent* event) {
  TDialogBase::showEvent(event);
  about_window_handle = handle();
}

void TForm_About::hideEvent(QHideEvent* event) {
  if (about_window_handle == handle()) about_window_handle = No_Window;
  // Otherwise the timer would still fire and call close on a hidden window.
  Timer1.stop();
  TDialogBase::hideEvent(event);
}

void Show_About_Box() {
  TForm_About form(nullptr, false);
  form.Set_Busy(false);
  // The order matters in two places: 1 is placed under the IP line of 4, and 2 under the Fias line
  // of 3.
  for (int line : {4, 1, 3, 2}) form.Fill_Line(line);
  form.exec();
}

WindowHandle Show_Splash_About() {
  if (about_window_handle != No_Window) return No_Window;
  // It has no parent to delete it, so Close_Splash_About does.
  Splash_About = new TForm_About(nullptr, true);
  Splash_About->show();
  return Splash_About->handle();
}

void Close_Splash_About() {
  if (!Splash_About) return;
  TForm_About* splash = Splash_About;
  // Cleared before the delete, so nothing that runs during destruction finds a half-destroyed
  // splash through the pointer.
  Splash_About = nullptr;
  splash->Set_Busy(false);
  delete splash;
}

}  // namespace zento
