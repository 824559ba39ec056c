/*
 * Builds a panel from a title bar and a close button that sits inside the bar, and keeps both laid
 * out as the title settings or the panel's size change. Title setters store a value and call back
 * into the panel, which pushes the settings to the bar and places it again. Left presses that
 * reach the panel become a hit code, which starts a move or a resize, lets the press through, or
 * is simply consumed.
 */
#include "components/jv_outlook_panel.h"

#include "components/rx_speed_button.h"

#include <QMouseEvent>
#include <QPainter>

namespace zento {

namespace {

constexpr int Close_Button_Size = 20;

// The close glyph: a dark cross; the white of its bottom-left pixel is transparent.
QPixmap Close_Glyph() {
  QPixmap glyph(12, 12);
  glyph.fill(Qt::white);
  QPainter painter(&glyph);
  painter.setPen(QPen(Qt::black, 2));
  painter.drawLine(2, 2, 9, 9);
  painter.drawLine(9, 2, 2, 9);
  return glyph;
}

}  // namespace

TTransparentPanel::TTransparentPanel(QWidget* parent) : TCustomPanel(parent) { setFocusPolicy(Qt::NoFocus); }

TPanelPress TTransparentPanel::Press_At(const QPoint&) const {
  // Transparency outranks the caption role when both are on.
  if (PTransparent()) return TPanelPress::Transparent;
  if (AsCaption()) return TPanelPress::MovePanel;
  return TPanelPress::Own;
}

// The font is set directly, not through SetFont: the panel builds its title before bar_ and
// button_, and Changed() would reach for them too early.
TJvOutlookTitle::TJvOutlookTitle(TJvOutlookPanel* panel) : panel_(panel) { font_.setBold(true); }

void TJvOutlookTitle::Changed() { panel_->Title_Changed(); }

void TJvOutlookTitle::SetAlignment(TAlignment alignment) {
  alignment_ = alignment;
  Changed();
}
void TJvOutlookTitle::SetCaption(const QString& caption) {
  caption_ = caption;
  Changed();
}
void TJvOutlookTitle::SetFont(const QFont& font) {
  font_ = font;
  Changed();
}
void TJvOutlookTitle::SetPosition(TTitlePosition position) {
  position_ = position;
  Changed();
}
void TJvOutlookTitle::SetGlyph(const QPixmap& glyph) {
  glyph_ = glyph;
  Changed();
}
void TJvOutlookTitle::SetColor(TColor color) {
  color_ = color;
  Changed();
}
void TJvOutlookTitle::SetHeight(int height) {
  height_ = height;
  Changed();
}

TJvOutlookPanel::TJvOutlookPanel(QWidget* parent)
    : QWidget(parent), title_(this), bar_(new TTransparentPanel(this)), button_(new TRxSpeedButton(bar_)) {
  resize(275, 200);
  // A child widget does not fill its background by default, so without this the palette colour
  // from SetColor would not show inside a parent.
  setAutoFillBackground(true);
  SetColor(color_);
  bar_->SetBevelOuter(bvRaised);
  bar_->SetPTransparent(true);
  button_->SetFlat(true);
  button_->SetTransparent(true);
  button_->SetGlyph(Close_Glyph());
  button_->setCursor(Qt::PointingHandCursor);
  button_->setToolTip(QStringLiteral("Κλείσιμο"));
  button_->setFocusPolicy(Qt::NoFocus);
  // ClosePanel is virtual, so a click runs a subclass's override.
  QObject::connect(button_, &QAbstractButton::clicked, this, [this] { ClosePanel(); });
  Title_Changed();
}

TJvOutlookPanel::~TJvOutlookPanel() { Begin_Destroying(); }

void TJvOutlookPanel::SetButtonVisible(bool on) {
  button_visible_ = on;
  button_->setVisible(on);
  update();
}

void TJvOutlookPanel::SetColor(TColor color) {
  color_ = color;
  QPalette pal = palette();
  pal.setColor(QPalette::Window, To_QColor(color));
  setPalette(pal);
}

void TJvOutlookPanel::Title_Changed() {
  const TOutlookTitleLayout layout = Outlook_Title_Layout(title_.position_);
  // Only the bar loses the text; title_ keeps it, and it returns once a position that shows
  // captions is chosen.
  bar_->SetCaption(layout.shows_caption ? title_.caption_ : QString());
  bar_->setFont(title_.font_);
  bar_->SetAlignment(title_.alignment_);
  bar_->SetColor(title_.color_);
  Place_Title();
}

void TJvOutlookPanel::Place_Title() {
  const TOutlookTitleLayout layout = Outlook_Title_Layout(title_.position_);
  // The title's height is the bar's thickness, so it becomes the width when the bar stands at the
  // left or right.
  const int t = title_.height_;
  const int W = width(), H = height();
  switch (layout.bar) {
    case TDockSide::Top: bar_->setGeometry(0, 0, W, t); break;
    case TDockSide::Bottom: bar_->setGeometry(0, H - t, W, t); break;
    case TDockSide::Left: bar_->setGeometry(0, 0, t, H); break;
    case TDockSide::Right: bar_->setGeometry(W - t, 0, t, H); break;
  }
  // The button is a child of the bar, so it is placed in the bar's coordinates. With a 275 by 20
  // bar and the button at the right, it starts at x = 255.
  const QSize bar = bar_->size();
  switch (layout.button) {
    case TDockSide::Right:
      button_->setGeometry(bar.width() - Close_Button_Size, 0, Close_Button_Size, bar.height());
      break;
    case TDockSide::Top: button_->setGeometry(0, 0, bar.width(), Close_Button_Size); break;
    case TDockSide::Bottom:
      button_->setGeometry(0, bar.height() - Close_Button_Size, bar.width(), Close_Button_Size);
      break;
    case TDockSide::Left: button_->setGeometry(0, 0, Close_Button_Size, bar.height()); break;
  }
}

int TJvOutlookPanel::Hit_Test(const QPoint& p) const { return Outlook_Panel_Hit(flags_, size(), bar_->geometry(), p); }

void TJvOutlookPanel::ClosePanel() {
  if (OnBeforeHide) {
    bool do_close = true;
    OnBeforeHide(this, do_close);
    // A handler that leaves do_close alone lets the panel close; a refusal skips both the hiding
    // and OnHide.
    if (!do_close) return;
  }
  hide();
  // Fired after hide(), so the handler finds the panel already hidden.
  Fire(OnHide, this);
}

void TJvOutlookPanel::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The title is placed before OnResize fires, so handlers see the bar and button at their new
  // geometry.
  Place_Title();
  Fire(OnResize, this);
}

void TJvOutlookPanel::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  const int code = Hit_Test(event->position().toPoint());
  // An ignored press is offered by Qt to the parent widget.
  if (code == HTTRANSPARENT) return event->ignore();
  // Empty edges mean a move of the panel; an edge code gives the edges to resize. A code with no
  // edges starts no drag.
  if (code == HTCAPTION)
    drag_.Begin(this, {}, event);
  else if (const Qt::Edges edges = Edges_Of_Hit_Code(code))
    drag_.Begin(this, edges, event);
  event->accept();  // the panel's own inside goes no further, as on any window
}

void TJvOutlookPanel::mouseMoveEvent(QMouseEvent* event) {
  // Moves the drag does not take go to the base class, as do releases below.
  if (!drag_.Mouse_Move(event)) QWidget::mouseMoveEvent(event);
}

void TJvOutlookPanel::mouseReleaseEvent(QMouseEvent* event) {
  if (!drag_.Mouse_Release(event)) QWidget::mouseReleaseEvent(event);
}

}  // namespace zento
