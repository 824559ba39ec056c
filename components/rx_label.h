#pragma once
// The label of the forms with a shadow: drawn text with an offset copy in a shadow colour
// (a disabled label greys and keeps a one-pixel highlight shadow), margins, vertical
// layout, antialiased text, a focus control for its accelerator key, and a caption mode
// that lets presses through to what lies beneath while it has no click handler.

#include <QPointer>
#include <QWidget>

#include "components/color_logic.h"
#include "components/loading_state.h"
#include "components/notify_event.h"
#include "components/rx_label_logic.h"

namespace zento {

class TRxLabel : public QWidget, public TLoadingState {
  Q_OBJECT
 public:
  explicit TRxLabel(QWidget* parent = nullptr);
  ~TRxLabel() override;

  QString Caption() const { return caption_; }
  void SetCaption(const QString& caption);
  Qt::Alignment Alignment() const { return alignment_; }
  void SetAlignment(Qt::Alignment alignment);
  bool AutoSize() const { return auto_size_; }
  void SetAutoSize(bool on);
  TTextLayout Layout() const { return layout_; }
  void SetLayout(TTextLayout layout);
  TColor ShadowColor() const { return shadow_color_; }
  void SetShadowColor(TColor color);
  int ShadowSize() const { return shadow_size_; }
  void SetShadowSize(int size);
  TShadowPosition ShadowPos() const { return shadow_pos_; }
  void SetShadowPos(TShadowPosition position);
  bool WordWrap() const { return word_wrap_; }
  void SetWordWrap(bool on);
  bool ShowAccelChar() const { return show_accel_char_; }
  void SetShowAccelChar(bool on);
  bool ShowFocus() const { return show_focus_; }
  void SetShowFocus(bool on);
  int LeftMargin() const { return left_margin_; }
  void SetLeftMargin(int margin);
  int RightMargin() const { return right_margin_; }
  void SetRightMargin(int margin);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool on);
  TColor Color() const { return color_; }
  void SetColor(TColor color);
  bool Antialiased() const { return antialiased_; }
  void SetAntialiased(bool on);
  bool AsCaption() const { return as_caption_; }
  void SetAsCaption(bool on) { as_caption_ = on; }
  QWidget* FocusControl() const { return focus_control_; }
  void SetFocusControl(QWidget* control);
  bool MouseInControl() const { return mouse_in_; }

  TNotifyEvent OnClick;
  TNotifyEvent OnMouseEnter;
  TNotifyEvent OnMouseLeave;
  TNotifyEvent OnShow;
  TNotifyEvent OnHide;
  TNotifyEvent OnEnableChanged;
  TNotifyEvent OnCaptionChange;

 protected:
  // The colour and the text drawn (derived labels show others).
  virtual TColor LabelFontColor() const;
  virtual QString LabelText() const { return caption_; }

  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  int Draw_Flags() const;
  void Adjust_Size();
  void Update_Mouse_Tracking(bool inside);
  void Update_Shortcut();
  bool Silent() const { return Loading() || Destroying(); }

  QString caption_;
  Qt::Alignment alignment_ = Qt::AlignLeft;
  bool auto_size_ = true;
  TTextLayout layout_ = tlTop;
  TColor shadow_color_ = clBtnHighlight;
  int shadow_size_ = 1;
  TShadowPosition shadow_pos_ = spLeftTop;
  bool word_wrap_ = false;
  bool show_accel_char_ = true;
  bool show_focus_ = false;
  int left_margin_ = 0;
  int right_margin_ = 0;
  bool transparent_ = false;
  TColor color_ = clBtnFace;
  bool antialiased_ = true;
  bool as_caption_ = false;
  QPointer<QWidget> focus_control_;
  int shortcut_id_ = 0;
  bool mouse_in_ = false;
  bool pressed_ = false;
};

}  // namespace zento
