#pragma once
// The graphic speed button: a glyph strip with an image per state, flat or raised, in
// groups that release each other, with a drop-down menu and auto-repeat while held. Its
// flat style is the button of the message dialog and of the popup panel's close button.

#include <QAbstractButton>
#include <QPixmap>

#include <array>

#include "components/notify_event.h"
#include "components/rx_speed_button_logic.h"

class QMenu;

namespace zento {

enum TDropDownMenuPos { dmpBottom, dmpRight };

class TRxSpeedButton : public QAbstractButton {
  Q_OBJECT
 public:
  explicit TRxSpeedButton(QWidget* parent = nullptr);

  int GroupIndex() const { return group_index_; }
  void SetGroupIndex(int index);
  bool Down() const { return down_; }
  void SetDown(bool down);
  bool AllowAllUp() const { return allow_all_up_; }
  void SetAllowAllUp(bool allow);
  TButtonLayout Layout() const { return layout_; }
  void SetLayout(TButtonLayout layout);
  int Margin() const { return margin_; }
  void SetMargin(int margin);
  int Spacing() const { return spacing_; }
  void SetSpacing(int spacing);
  bool Flat() const { return flat_; }
  void SetFlat(bool flat);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool transparent);
  bool GrayedInactive() const { return grayed_inactive_; }
  void SetGrayedInactive(bool grayed);
  bool MarkDropDown() const { return mark_drop_down_; }
  void SetMarkDropDown(bool mark);
  QMenu* DropDownMenu() const { return drop_down_menu_; }
  void SetDropDownMenu(QMenu* menu);
  TDropDownMenuPos MenuPosition() const { return menu_position_; }
  void SetMenuPosition(TDropDownMenuPos position) { menu_position_ = position; }
  int ModalResult() const { return modal_result_; }
  void SetModalResult(int result) { modal_result_ = result; }
  bool AllowTimer() const { return autoRepeat(); }
  void SetAllowTimer(bool allow) { setAutoRepeat(allow); }
  int InitPause() const { return autoRepeatDelay(); }
  void SetInitPause(int ms) { setAutoRepeatDelay(ms); }
  int RepeatInterval() const { return autoRepeatInterval(); }
  void SetRepeatInterval(int ms) { setAutoRepeatInterval(ms); }
  QString Caption() const { return text(); }
  void SetCaption(const QString& caption);
  // The face colour (the button face by default).
  QColor Color() const { return color_; }
  void SetColor(const QColor& color);
  // The glyph strip: NumGlyphs images side by side (up, disabled, down, exclusive,
  // inactive); the strip's bottom-left pixel is its transparent colour.
  const QPixmap& Glyph() const { return glyph_; }
  void SetGlyph(const QPixmap& strip);
  int NumGlyphs() const { return num_glyphs_; }
  void SetNumGlyphs(int count);
  TButtonState State() const;

  // Clicks the button: toggles Down in a group, passes ModalResult to its dialog and
  // fires OnClick.
  void Click() { click(); }

  TNotifyEvent OnClick;
  TNotifyEvent OnMouseEnter;
  TNotifyEvent OnMouseLeave;

  QSize sizeHint() const override { return {25, 25}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;
  virtual void DrawFace(QPainter& painter, QRect face, TButtonState state);

 private:
  void clicked_once();
  void release_group_others();
  QPixmap glyph_of(TButtonState state) const;
  void build_glyphs();

  int group_index_ = 0;
  bool down_ = false;
  bool allow_all_up_ = false;
  TButtonLayout layout_ = blGlyphTop;
  int margin_ = -1;
  int spacing_ = 1;
  bool flat_ = false;
  bool transparent_ = false;
  bool grayed_inactive_ = true;
  bool mark_drop_down_ = true;
  QMenu* drop_down_menu_ = nullptr;
  TDropDownMenuPos menu_position_ = dmpBottom;
  int modal_result_ = 0;
  QColor color_;
  QPixmap glyph_;
  int num_glyphs_ = 1;
  std::array<QPixmap, Max_Glyphs> images_{};
  bool mouse_in_ = false;
};

}  // namespace zento
