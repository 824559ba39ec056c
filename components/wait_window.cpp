/*
 * Shows a single wait or progress window for the whole program and drives it through free
 * functions. The Show functions gather their arguments in TWait_Options and pass them to
 * Show_Wait_Window_Ex, which creates the window unless one is already up. Set_Wait_Progress then
 * moves the bar, and Close_Wait_Window deletes the window. They share the shown_window pointer,
 * which the destructor clears.
 */
#include "components/wait_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMainWindow>
#include <QPainter>
#include <QProgressBar>
#include <QScreen>
#include <qdrawutil.h>

#include "components/msg_box_logic.h"
#include "components/rx_speed_button.h"
#include "platform/message_ids.h"

namespace zento {

namespace {

constexpr QSize Wait_Button_Size(75, 25);

// Null means that no wait window exists. Show_Wait_Window_Ex sets it, and the window's destructor
// resets it.
TWait_Window* shown_window = nullptr;

// The program's window: its main window, else the active form.
QWidget* Program_Window() {
  for (QWidget* top : QApplication::topLevelWidgets())
    if (qobject_cast<QMainWindow*>(top) && top->isVisible()) return top;
  // Can be null when no window of the program is active; the constructor then centres on the
  // screen.
  return QApplication::activeWindow();
}


}  // namespace

// Builds the window in one pass: the label and options give the sizes, Place_Wait_Window turns
// them into rectangles, and the widgets are set to those. The optional parts, bar_ and cancel_,
// are created on request.
TWait_Window::TWait_Window(const TWait_Options& options)
    : TFormBase(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           (options.stay_on_top ? Qt::WindowStaysOnTopHint : Qt::WindowFlags())) {
  setObjectName(QStringLiteral("WaitWindow"));
  // Closing must not free the window, since its lifetime belongs to Close_Wait_Window.
  setAttribute(Qt::WA_DeleteOnClose, false);
  setWindowTitle(options.caption);
  QPalette colours = palette();
  colours.setColor(QPalette::Window, To_QColor(options.colour));
  setPalette(colours);
  setAutoFillBackground(true);

  auto* label = new QLabel(options.text, this);
  label->setObjectName(QStringLiteral("WaitText"));
  // Plain text keeps Qt from reading markup into the caller's message.
  label->setTextFormat(Qt::PlainText);
  // Gives the label its natural size, which the layout below takes as input.
  label->adjustSize();
  // Stays an invalid size when there is no Cancel button.
  QSize button;
  if (options.with_cancel) {
    Fill_Msg_Button_Captions();
    button = Wait_Button_Size;
  }
  const TWait_Place place = Place_Wait_Window(options.picture.size(), label->size(), options.with_bar, button,
                                              QSize(options.client_width, options.client_height));
  if (!options.picture.isNull()) {
    auto* image = new QLabel(this);
    image->setObjectName(QStringLiteral("WaitImage"));
    image->setPixmap(options.picture);
    image->setGeometry(place.picture);
  }
  label->setGeometry(place.text);
  if (options.with_bar) {
    bar_ = new QProgressBar(this);
    bar_->setObjectName(QStringLiteral("WaitBar"));
    bar_->setTextVisible(false);
    bar_->setRange(options.minimum, options.maximum);
    bar_->setValue(options.minimum);
    QPalette bar_colours = bar_->palette();
    bar_colours.setColor(QPalette::Highlight, To_QColor(Wait_Bar_Colour(options.colour)));
    bar_->setPalette(bar_colours);
    bar_->setGeometry(place.bar);
  }
  if (options.with_cancel) {
    cancel_ = new TRxSpeedButton(this);
    cancel_->setObjectName(QStringLiteral("CancelBtn"));
    cancel_->SetFlat(true);
    cancel_->SetCaption(Msg_Letter_Caption(u'c'));
    cancel_->setCursor(Qt::PointingHandCursor);
    cancel_->setGeometry(place.button);
    // The handle is copied because the click comes after the constructor has returned, when the
    // options it refers to may be gone.
    const WindowHandle notify = options.notify;
    cancel_->OnClick = [notify](QObject*) {
      // A click posts a message and leaves the window open; whoever receives it has to close the
      // window.
      if (notify > Wait_Notify_Handle_Min) PostMessage(notify, WM_WAIT_CANCEL, 0, 0);
    };
  }
  // Fixed before the centring below, which uses the window's width and height.
  setFixedSize(place.client);

  QRect around;
  if (options.position == TWait_Position::Program_Window_Center)
    if (QWidget* program = Program_Window()) around = program->frameGeometry();
  // Also reached when the program's window was wanted but none was found.
  if (!around.isValid())
    if (const QScreen* screen = QGuiApplication::primaryScreen()) around = screen->availableGeometry();
  // For a 300 by 100 window around the centre (960, 540) this gives (810, 490).
  if (around.isValid()) move(around.center() - QPoint(width() / 2, height() / 2));
}

TWait_Window::~TWait_Window() {
  // Another instance being destroyed must not clear the pointer to the shown one.
  if (shown_window == this) shown_window = nullptr;
}

void TWait_Window::closeEvent(QCloseEvent* event) {
  // The window has no Close: only Close_Wait_Window ends it.
  event->ignore();
}

void TWait_Window::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // A sunken line one pixel wide, drawn 3 pixels inside the edges.
  qDrawShadeRect(&painter, rect().adjusted(3, 3, -3, -3), palette(), true, 1);
}

// Takes the options by value because it fills in the caption and position itself. Answers false,
// changing nothing, while a wait window is already up.
bool Show_Wait_Window_Ex(TWait_Options options) {
  if (shown_window) return false;
  if (const QWidget* active = QApplication::activeWindow()) {
    if (options.caption.isEmpty()) options.caption = active->windowTitle();
  } else {
    // With no active window there is nothing to centre over or take a title from, so the requested
    // position is overridden.
    options.position = TWait_Position::Screen_Center;
  }
  shown_window = new TWait_Window(options);
  shown_window->show();
  // Paints at once instead of waiting for the event loop, which a busy caller may not return to
  // soon.
  shown_window->repaint();
  return true;
}

namespace {

bool Show_Plain_Wait(const QString& text, const QString& caption) {
  TWait_Options options;
  options.text = text;
  options.caption = caption;
  // Takes the active window's background so that both match; without one the default colour of the
  // options stays.
  if (const QWidget* active = QApplication::activeWindow()) options.colour = From_QColor(active->palette().color(QPalette::Window));
  return Show_Wait_Window_Ex(options);
}

}  // namespace

bool Show_Wait_Window(const QString& text, const QString& caption) { return Show_Plain_Wait(text, caption); }
bool Show_Wait_Msg(const QString& text, const QString& caption) { return Show_Plain_Wait(text, caption); }

bool Show_Wait_Window_Opts(const QString& text, const QString& caption, bool stay_on_top, TColor colour,
                           int client_width, int client_height, int minimum, int maximum, WindowHandle notify,
                           bool with_bar, bool with_cancel) {
  TWait_Options options;
  options.text = text;
  options.caption = caption;
  options.stay_on_top = stay_on_top;
  options.colour = colour;
  options.client_width = client_width;
  options.client_height = client_height;
  options.minimum = minimum;
  options.maximum = maximum;
  options.notify = notify;
  options.with_bar = with_bar;
  options.with_cancel = with_cancel;
  return Show_Wait_Window_Ex(options);
}

bool Show_Progress_Window(const QString& text, const QString& caption, TColor colour, int minimum,
                          int maximum) {
  TWait_Options options;
  options.text = text;
  options.caption = caption;
  options.colour = colour;
  options.minimum = minimum;
  options.maximum = maximum;
  options.with_bar = true;
  return Show_Wait_Window_Ex(options);
}

bool Set_Wait_Progress(int position) {
  // A wait window without a bar also answers false.
  if (!shown_window || !shown_window->Bar()) return false;
  shown_window->Bar()->setValue(position);
  shown_window->Bar()->repaint();
  // Lets pending clicks, such as Cancel, be handled during long work. A handler run here may close
  // the window, so shown_window must not be used after this call without a new check.
  QCoreApplication::processEvents();
  return true;
}

bool Set_Progress_Position(int position) { return Set_Wait_Progress(position); }

bool Close_Wait_Window() {
  if (!shown_window) return false;
  // The destructor resets shown_window, so a second call answers false and a new window can be
  // shown.
  delete shown_window;
  return true;
}

bool Close_Progress_Window() { return Close_Wait_Window(); }

// Null when none is shown; the pointer is no longer valid after Close_Wait_Window.
TWait_Window* Wait_Window() { return shown_window; }

}  // namespace zento
