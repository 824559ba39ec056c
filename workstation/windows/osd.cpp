/*
 * Shows a short notice as bare text over the other windows. Show sets the text and makes the
 * window visible; Layout measures the text, sizes the window, cuts its mask and has Move_To_Place
 * position it, and paintEvent draws the text again in colour. Mask and painting must use the same
 * font, flags and lines, or letters would be cut off. One timer hides the notice; the other keeps
 * running and raises the window while it is visible.
 */
#include "workstation/windows/osd.h"

#include <QBitmap>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>

#include "workstation/osd_logic.h"

namespace zento::ws {

namespace {

// The screen less the task bar (the desktop's panels).
QRect Free_Area() {
  // Without a primary screen a 1024 by 768 area stands in, so the layout still has a size to work
  // with.
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

}  // namespace

TOSD::TOSD(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowTransparentForInput |
                           Qt::WindowDoesNotAcceptFocus) {
  setObjectName(QStringLiteral("OSD"));
  setAttribute(Qt::WA_ShowWithoutActivating);
  setAttribute(Qt::WA_TranslucentBackground);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  Set_Font(nullptr, false);
  display_timer_.setSingleShot(true);
  connect(&display_timer_, &QTimer::timeout, this, [this] { hide(); });
  top_timer_.setInterval(Top_Interval_Ms);
  connect(&top_timer_, &QTimer::timeout, this, [this] { Keep_On_Top(); });
  top_timer_.start();
  if (QScreen* screen = QGuiApplication::primaryScreen())
    connect(screen, &QScreen::availableGeometryChanged, this, [this] { Layout(); });
}

TOSD::~TOSD() {
  display_timer_.stop();
  top_timer_.stop();
}

// The text is set before the window is made visible, so it appears at its new size. A second call
// with 2000 ms, one second into a 5000 ms notice, hides it two seconds after that call.
void TOSD::Show(const QString& text, int ms) {
  display_timer_.stop();
  display_timer_.start(ms);
  Set_Text(text);
  Set_Visible(true);
}

void TOSD::Set_Text(const QString& text) {
  if (text == text_) return;
  text_ = text;
  Layout();
}

void TOSD::Set_Colour(const QColor& colour) {
  if (colour == colour_) return;
  colour_ = colour;
  if (isVisible()) update();
}

void TOSD::Set_Alignment(uint8_t alignment) {
  if (alignment == alignment_ || alignment > OSD_Align_Centre) return;
  alignment_ = alignment;
  Layout();
}

void TOSD::Set_Placement(uint8_t placement) {
  if (placement == placement_ || placement > OSD_Custom) return;
  // The text area depends on the custom position, so going to or from OSD_Custom can wrap the text
  // differently and needs a full layout. Between the other places the window only moves.
  const bool custom_changed = placement == OSD_Custom || placement_ == OSD_Custom;
  placement_ = placement;
  if (custom_changed) Layout();
  else Move_To_Place();
}

void TOSD::Set_Font(const QFont* font, bool relayout) {
  if (font) {
    font_ = *font;
  } else {
    font_ = QFont(QStringLiteral("Verdana"));
    font_.setPointSize(18);
    font_.setBold(true);
  }
  // Applied to a caller's font too, since the one-bit mask cannot hold half-covered edge pixels.
  font_.setStyleStrategy(QFont::NoAntialias);
  if (relayout) Layout();
}

void TOSD::Set_Visible(bool visible) {
  if (!visible) {
    hide();
    return;
  }
  show();
  raise();
  update();
}

void TOSD::Set_Custom_Position(QPoint position) {
  if (position == custom_) return;
  custom_ = position;
  if (placement_ == OSD_Custom) Layout();
}

int TOSD::Text_Flags() const {
  const int align = alignment_ == OSD_Align_Right ? Qt::AlignRight : alignment_ == OSD_Align_Centre ? Qt::AlignHCenter : Qt::AlignLeft;
  return align | Qt::AlignTop | Qt::TextWordWrap;
}

void TOSD::Layout() {
  // An empty text keeps the window where it was.
  if (text_.isEmpty()) {
    update();
    return;
  }
  const QRect area = OSD_Text_Area(Free_Area(), placement_, custom_);
  // Only the extent's size is used. Right-aligned text 200 wide in an area of 800 is measured at x
  // = 600, but is drawn from 0 in a window 200 wide.
  const QRect extent = QFontMetrics(font_).boundingRect(QRect(0, 0, area.width(), area.height()), Text_Flags(),
                                                        OSD_Lines(text_));
  resize(extent.size());
  // Only the text's own pixels belong to the window, also where the screen cannot show
  // see-through windows (the font draws without antialiasing, so the mask is exact).
  QBitmap mask(extent.size());
  mask.fill(Qt::color0);
  QPainter painter(&mask);
  painter.setFont(font_);
  painter.setPen(Qt::color1);
  painter.drawText(QRect(QPoint(0, 0), extent.size()), Text_Flags(), OSD_Lines(text_));
  // The painter must be finished with the bitmap before the bitmap is used as the mask.
  painter.end();
  setMask(mask);
  // Comes after the resize, because the position is worked out from the window's size.
  Move_To_Place();
  update();
}

void TOSD::Move_To_Place() { move(OSD_Position(Free_Area(), placement_, size(), custom_)); }

void TOSD::Keep_On_Top() {
  if (isVisible()) raise();
}

void TOSD::paintEvent(QPaintEvent*) {
  if (text_.isEmpty()) return;
  QPainter painter(this);
  painter.setFont(font_);
  painter.setPen(colour_);
  painter.drawText(rect(), Text_Flags(), OSD_Lines(text_));
}

}  // namespace zento::ws
