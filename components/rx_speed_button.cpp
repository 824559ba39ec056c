/*
 * A button that draws itself from a strip of glyphs and a caption, can stay down as one of a group
 * and can open a menu. State() combines enabled, pressed, down and hover flags into one
 * TButtonState, which selects the glyph and the frame. Groups are formed by direct children of one
 * parent with the same nonzero group index, and they keep their down_ flags in step by writing to
 * each other. A click from the base class runs clicked_once, which updates the group, then fires
 * OnClick, then closes the dialog if a modal result is set.
 */
#include "components/rx_speed_button.h"

#include <QDialog>
#include <QEnterEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QStringList>
#include <qdrawutil.h>

namespace zento {

TRxSpeedButton::TRxSpeedButton(QWidget* parent) : QAbstractButton(parent) {
  resize(25, 25);
  setFocusPolicy(Qt::NoFocus);
  setAutoRepeatDelay(500);
  setAutoRepeatInterval(100);
  setAttribute(Qt::WA_Hover);
  // Everything a click does hangs on the base class's signal, so mouse, keyboard and programmatic
  // clicks take the same path.
  connect(this, &QAbstractButton::clicked, this, [this] { clicked_once(); });
}

void TRxSpeedButton::SetGroupIndex(int index) {
  group_index_ = index;
  if (down_) release_group_others();
}

void TRxSpeedButton::SetDown(bool down) {
  // Without a group the button cannot stay down, so a request for it is treated as up.
  if (group_index_ == 0) down = false;
  if (down == down_) return;
  if (!down && !allow_all_up_) return;  // one button of a group stays down
  down_ = down;
  if (down_) release_group_others();
  update();
}

void TRxSpeedButton::SetAllowAllUp(bool allow) {
  allow_all_up_ = allow;
  // The buttons of a group share it.
  if (!parentWidget() || group_index_ == 0) return;
  for (TRxSpeedButton* other : parentWidget()->findChildren<TRxSpeedButton*>(Qt::FindDirectChildrenOnly))
    if (other != this && other->group_index_ == group_index_) other->allow_all_up_ = allow;
}

// Clears down_ directly instead of calling SetDown, which would refuse to release a button while
// allow_all_up_ is off.
void TRxSpeedButton::release_group_others() {
  if (!parentWidget() || group_index_ == 0) return;
  for (TRxSpeedButton* other : parentWidget()->findChildren<TRxSpeedButton*>(Qt::FindDirectChildrenOnly)) {
    if (other == this || other->group_index_ != group_index_ || !other->down_) continue;
    other->down_ = false;
    other->update();
  }
}

void TRxSpeedButton::SetLayout(TButtonLayout layout) {
  layout_ = layout;
  update();
}
void TRxSpeedButton::SetMargin(int margin) {
  margin_ = std::max(margin, -1);
  update();
}
void TRxSpeedButton::SetSpacing(int spacing) {
  spacing_ = spacing;
  update();
}
void TRxSpeedButton::SetFlat(bool flat) {
  flat_ = flat;
  update();
}
void TRxSpeedButton::SetTransparent(bool transparent) {
  transparent_ = transparent;
  update();
}
void TRxSpeedButton::SetGrayedInactive(bool grayed) {
  grayed_inactive_ = grayed;
  update();
}
void TRxSpeedButton::SetMarkDropDown(bool mark) {
  mark_drop_down_ = mark;
  update();
}
void TRxSpeedButton::SetDropDownMenu(QMenu* menu) {
  drop_down_menu_ = menu;
  update();
}
void TRxSpeedButton::SetCaption(const QString& caption) {
  setText(caption);
  update();
}
void TRxSpeedButton::SetColor(const QColor& color) {
  color_ = color;
  update();
}

void TRxSpeedButton::SetGlyph(const QPixmap& strip) {
  glyph_ = strip;
  // The count is derived anew from each strip, so a count set by SetNumGlyphs lasts only until the
  // next SetGlyph.
  num_glyphs_ = Glyph_Count_Of(strip.size());
  build_glyphs();
}

void TRxSpeedButton::SetNumGlyphs(int count) {
  num_glyphs_ = std::clamp(count, 1, Max_Glyphs);
  build_glyphs();
}

void TRxSpeedButton::build_glyphs() {
  images_ = {};
  if (glyph_.isNull()) {
    update();
    return;
  }
  // The strip is cut into equal parts: 64 pixels with 4 glyphs give 16 each, and glyph 2 starts at
  // x 32. A remainder at the right end is not used.
  const int width = glyph_.width() / num_glyphs_;
  const QImage strip = glyph_.toImage().convertToFormat(QImage::Format_ARGB32);
  // The bottom left pixel of the whole strip names the transparent colour for all its glyphs.
  const QRgb transparent = strip.pixel(0, strip.height() - 1);
  std::array<QImage, Max_Glyphs> images{};
  for (int i = 0; i < num_glyphs_; ++i) {
    QImage image = strip.copy(i * width, 0, width, strip.height());
    // The strip's transparent colour becomes see-through.
    for (int y = 0; y < image.height(); ++y) {
      auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
      for (int x = 0; x < image.width(); ++x)
        if (line[x] == transparent) line[x] = 0;
    }
    images[static_cast<size_t>(i)] = image;
  }
  // States that the strip does not supply are made from the up image: embossed for disabled,
  // greyed for inactive, unchanged for down and exclusive. Images from the strip are kept as they
  // are.
  const QImage& up = images[bsUp];
  const QRgb face = palette().color(QPalette::Button).rgb();
  if (images[bsDisabled].isNull())
    images[bsDisabled] = Embossed_Glyph(up, transparent, palette().color(QPalette::Light).rgb(),
                                        palette().color(QPalette::Dark).rgb());
  if (images[bsDown].isNull()) images[bsDown] = up;
  if (images[bsExclusive].isNull()) images[bsExclusive] = up;
  if (images[bsInactive].isNull()) images[bsInactive] = Grey_Glyph(up, transparent, face);
  for (size_t i = 0; i < images.size(); ++i) images_[i] = QPixmap::fromImage(images[i]);
  update();
}

QPixmap TRxSpeedButton::glyph_of(TButtonState state) const {
  if (state == bsInactive && !grayed_inactive_) return images_[bsUp];
  return images_[static_cast<size_t>(state)];
}

TButtonState TRxSpeedButton::State() const {
  return Speed_Button_State(isEnabled(), isDown(), down_, flat_, mouse_in_);
}

void TRxSpeedButton::clicked_once() {
  // A button that is down goes up only if the group allows all up; otherwise the argument is true
  // and SetDown changes nothing. This precedes OnClick, so the handler reads the new state.
  if (group_index_ != 0) SetDown(!(down_ && allow_all_up_));
  Fire(OnClick, this);
  if (modal_result_ != 0)
    if (auto* dialog = qobject_cast<QDialog*>(window())) dialog->done(modal_result_);
}

void TRxSpeedButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const TButtonState state = State();
  const QRect all = rect();
  if (!transparent_) painter.fillRect(all, color_.isValid() ? color_ : palette().color(QPalette::Button));
  const bool sunken = state == bsDown || state == bsExclusive;
  if (state == bsExclusive) {
    painter.fillRect(all.adjusted(1, 1, -1, -1), QBrush(palette().color(QPalette::Light), Qt::Dense4Pattern));
  }
  // A flat button has no frame while it is inactive or disabled; the frame appears with the hover
  // or the press.
  if (!(flat_ && state == bsInactive) && !(flat_ && !isEnabled()))
    qDrawShadePanel(&painter, all, palette(), sunken, 1);
  QRect face = all.adjusted(2, 2, -2, -2);
  // The contents shift by one pixel with the sunken frame, which makes the button look pressed in.
  if (sunken) face.translate(1, 1);
  DrawFace(painter, face, state);
  if (hasFocus()) {
    // Marked whenever it has the focus: the style would mark it only once the keyboard
    // had moved the focus, and a dialog's default button has it from the start.
    painter.setPen(QPen(palette().color(QPalette::ButtonText), 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    // drawRect outlines one pixel more than the rectangle's width and height, hence -4 against 3.
    // On a button 25 wide the line runs from 3 to 21 and leaves 3 pixels on either side.
    painter.drawRect(all.adjusted(3, 3, -4, -4));
  }
}

void TRxSpeedButton::DrawFace(QPainter& painter, QRect face, TButtonState state) {
  const bool mark = mark_drop_down_ && drop_down_menu_;
  // Nine pixels at the right are reserved for the triangle before glyph and text are placed. With
  // a right edge of 20 the face ends at 11, and the triangle spans 13 to 20.
  if (mark) face.setRight(face.right() - 9);
  const QPixmap glyph = glyph_of(state);
  const QFontMetrics metrics(font());
  const QSize text_size = text().isEmpty() ? QSize() : metrics.size(Qt::TextShowMnemonic, text());
  const TButton_Face_Place place = Calc_Button_Layout(face, glyph.size(), text_size, layout_, margin_, spacing_);
  if (!glyph.isNull()) painter.drawPixmap(place.glyph, glyph);
  if (!text().isEmpty()) {
    // Each line of a caption of several lines is cut on its own.
    QStringList lines = text().split(u'\n');
    for (QString& line : lines) line = metrics.elidedText(line, Qt::ElideRight, place.text.width() + 1, Qt::TextShowMnemonic);
    const QString shown = lines.join(u'\n');
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    // The box is one pixel wider than the calculated place, matching the width to which the lines
    // were cut.
    painter.drawText(place.text.adjusted(0, 0, 1, 0), Qt::AlignCenter | Qt::TextShowMnemonic, shown);
  }
  if (mark) {
    // A small triangle pointing down, 7 pixels wide.
    const int x = face.right() + 2;
    const int y = face.center().y() - 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette().color(QPalette::ButtonText));
    const QPoint points[] = {{x, y}, {x + 7, y}, {x + 3, y + 4}};
    painter.drawPolygon(points, 3);
  }
}

void TRxSpeedButton::enterEvent(QEnterEvent* event) {
  QAbstractButton::enterEvent(event);
  if (!isEnabled() || mouse_in_) return;
  mouse_in_ = true;
  // Only a flat button is repainted here, since its frame depends on the hover.
  if (flat_) update();
  Fire(OnMouseEnter, this);
}

void TRxSpeedButton::leaveEvent(QEvent* event) {
  QAbstractButton::leaveEvent(event);
  if (!mouse_in_) return;
  mouse_in_ = false;
  if (flat_) update();
  Fire(OnMouseLeave, this);
}

void TRxSpeedButton::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && drop_down_menu_) {
    // setDown is the base class's momentary pressed state, not SetDown with its group state. It
    // keeps the button drawn as pressed while exec blocks until the menu closes.
    setDown(true);
    const QPoint at = menu_position_ == dmpBottom ? rect().bottomLeft() + QPoint(0, 1) : rect().topRight() + QPoint(1, 0);
    drop_down_menu_->exec(mapToGlobal(at));
    setDown(false);
    // The base class never sees this press, so opening the menu does not start a click.
    return;
  }
  QAbstractButton::mousePressEvent(event);
}

void TRxSpeedButton::changeEvent(QEvent* event) {
  QAbstractButton::changeEvent(event);
  if (event->type() == QEvent::EnabledChange) {
    // The hover is dropped without firing OnMouseLeave, and the later leave event then finds
    // mouse_in_ false and fires nothing either.
    if (!isEnabled()) mouse_in_ = false;
    update();
  } else if (event->type() == QEvent::PaletteChange) {
    // The embossed and grey images are computed from palette colours, so they have to be made
    // again when the palette changes.
    build_glyphs();
  }
}

}  // namespace zento
