#pragma once
// The caption panel: a plain panel that can act as a window caption or as the grip of its
// form, let the mouse through, paint a gradient in bands, change colour as the mouse
// enters and leaves, and take a shade of its parent's colour.

#include "components/custom_panel.h"

namespace zento {

class TPanelAsCaption : public TCustomPanel {
 public:
  explicit TPanelAsCaption(QWidget* parent = nullptr);

  bool PTransparent() const { return p_transparent_; }
  void SetPTransparent(bool on);
  bool AsCaption() const { return as_caption_; }
  void SetAsCaption(bool on) { as_caption_ = on; }
  bool AsFormCaption() const { return as_form_caption_; }
  void SetAsFormCaption(bool on) { as_form_caption_ = on; }

  TColor StartColor() const { return start_color_; }
  void SetStartColor(TColor color);
  TColor EndColor() const { return end_color_; }
  void SetEndColor(TColor color);
  int Steps() const { return steps_; }
  void SetSteps(int steps);
  bool Gradient() const { return gradient_; }
  void SetGradient(bool on);
  TGradientDirection Direction() const { return direction_; }
  void SetDirection(TGradientDirection direction);
  bool GradientNoBorder() const { return gradient_no_border_; }
  void SetGradientNoBorder(bool on);

  bool PanelMouseChangeColors() const { return mouse_change_colors_; }
  void SetPanelMouseChangeColors(bool on) { mouse_change_colors_ = on; }
  TColor PanelColorEnter() const { return color_enter_; }
  void SetPanelColorEnter(TColor color);
  TColor PanelColorLeave() const { return color_leave_; }
  void SetPanelColorLeave(TColor color);
  bool Mouse_Inside() const { return mouse_inside_; }

  TNotifyEvent OnMouseEnter;
  TNotifyEvent OnMouseLeave;

 protected:
  virtual void PanelMouseEnter();
  virtual void PanelMouseLeave();

  TPanelPress Press_At(const QPoint& p) const override;
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  void Repaint_Gradient();

  bool p_transparent_ = false;
  bool as_caption_ = false;
  bool as_form_caption_ = false;
  TColor start_color_ = clBlack;
  TColor end_color_ = clWhite;
  int steps_ = 32;
  bool gradient_ = false;
  TGradientDirection direction_ = gdVertical;
  bool gradient_no_border_ = true;
  bool mouse_change_colors_ = false;
  TColor color_enter_ = clBlack;
  TColor color_leave_ = clBlack;
  bool mouse_inside_ = false;
};

}  // namespace zento
