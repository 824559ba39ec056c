#pragma once
// The image control of the forms: a picture drawn at its natural size, centred, tiled or
// scaled keeping its proportions (by default only when it does not fit), optionally with
// a transparent colour, a frame around the picture and one around the control.

#include "components/color_logic.h"
#include "components/control_events.h"
#include "components/ex_form_logic.h"
#include "components/my_image_logic.h"

#include <QPixmap>
#include <QWidget>

namespace zento {

class TMyImage : public QWidget, public TStateEvents, public TFormDragThrough {
 public:
  explicit TMyImage(QWidget* parent = nullptr);
  ~TMyImage() override;

  const QPixmap& Picture() const { return picture_; }
  // Assigning a picture takes its bottom-left pixel as the transparent colour.
  void SetPicture(const QPixmap& picture);

  bool AutoSize() const { return auto_size_; }
  void SetAutoSize(bool on);
  bool Center() const { return layout_.center; }
  void SetCenter(bool on);
  bool Stretch() const { return layout_.stretch; }
  void SetStretch(bool on);  // switches Tiled off
  bool StretchOnlyWhenBigger() const { return layout_.stretch_only_when_bigger; }
  void SetStretchOnlyWhenBigger(bool on);
  bool Tiled() const { return tiled_; }
  void SetTiled(bool on);  // switches Stretch off
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool on);
  bool TransparentAuto() const { return transparent_auto_; }
  void SetTransparentAuto(bool on) { transparent_auto_ = on; }
  TColor TransparentColor() const { return transparent_color_; }
  void SetTransparentColor(TColor color);
  bool TranspBackToEmpty() const { return transp_back_to_empty_; }
  void SetTranspBackToEmpty(bool on);
  bool RectInternal() const { return rect_internal_; }
  void SetRectInternal(bool on);
  TColor RectIntColor() const { return rect_int_color_; }
  void SetRectIntColor(TColor color);
  bool RectExternal() const { return rect_external_; }
  void SetRectExternal(bool on);
  TColor RectExtColor() const { return rect_ext_color_; }
  void SetRectExtColor(TColor color);
  // The background colour; clDefault shows the parent's colour.
  TColor Color() const { return color_; }
  void SetColor(TColor color);
  bool AsCaption() const { return as_caption_; }
  void SetAsCaption(bool on) { as_caption_ = on; }

  int Tag2 = 0;

  // The rectangle the picture is drawn into.
  QRect Picture_Rect() const;

  TNotifyEvent OnMouseEnter;
  TNotifyEvent OnMouseLeave;
  TNotifyEvent OnMove;
  TNotifyEvent OnClick;

  bool Form_Drags_Through() const override { return true; }

 protected:
  virtual void MouseEntered();
  virtual void MouseLeft();

  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void Picture_Changed();
  TColor Bottom_Left_Colour() const;

  QPixmap picture_;
  TImageLayout layout_;
  bool auto_size_ = false;
  bool tiled_ = false;
  bool transparent_ = false;
  bool transparent_auto_ = true;
  TColor transparent_color_ = clBlack;
  bool transp_back_to_empty_ = false;
  bool rect_internal_ = false;
  TColor rect_int_color_ = clRed;
  bool rect_external_ = false;
  TColor rect_ext_color_ = clYellow;
  TColor color_ = clDefault;
  bool as_caption_ = true;
  bool pressed_ = false;
};

}  // namespace zento
