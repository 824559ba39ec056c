#pragma once
// The small panel with a title bar and a close button that fills the borderless wake-up
// and reminder popups: it asks before it hides, its edges resize it, and presses on its
// title bar and edges can act as a window caption or pass to the window beneath.

#include "components/alignment.h"
#include "components/control_events.h"
#include "components/custom_panel.h"
#include "components/jv_outlook_panel_logic.h"
#include "components/window_drag.h"

#include <QFont>
#include <QPixmap>
#include <QWidget>


namespace zento {

class TJvOutlookPanel;
class TRxSpeedButton;

// The title bar: a panel whose presses can pass through or act as a caption.
class TTransparentPanel : public TCustomPanel {
 public:
  explicit TTransparentPanel(QWidget* parent = nullptr);
  bool AsCaption() const { return as_caption_; }
  void SetAsCaption(bool on) { as_caption_ = on; }
  bool PTransparent() const { return p_transparent_; }
  void SetPTransparent(bool on) { p_transparent_ = on; }

 protected:
  TPanelPress Press_At(const QPoint& p) const override;

 private:
  bool as_caption_ = false;
  bool p_transparent_ = false;
};

// The settings of the title bar; every change is applied to the panel at once.
class TJvOutlookTitle {
 public:
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment alignment);
  QString Caption() const { return caption_; }
  void SetCaption(const QString& caption);
  QFont Font() const { return font_; }
  void SetFont(const QFont& font);
  TTitlePosition Position() const { return position_; }
  void SetPosition(TTitlePosition position);
  // Kept, not drawn.
  QPixmap Glyph() const { return glyph_; }
  void SetGlyph(const QPixmap& glyph);
  TColor Color() const { return color_; }
  void SetColor(TColor color);
  int Height() const { return height_; }
  void SetHeight(int height);

 private:
  friend class TJvOutlookPanel;
  explicit TJvOutlookTitle(TJvOutlookPanel* panel);
  void Changed();

  TJvOutlookPanel* panel_;
  TAlignment alignment_ = taCenter;
  QString caption_ = QStringLiteral("Outlook Panel");
  QFont font_;
  TTitlePosition position_ = tpTop;
  QPixmap glyph_;
  TColor color_ = clBtnFace;
  int height_ = 20;
};

class TJvOutlookPanel : public QWidget, public TLoadingState {
 public:
  explicit TJvOutlookPanel(QWidget* parent = nullptr);
  ~TJvOutlookPanel() override;

  TJvOutlookTitle& Title() { return title_; }
  TTransparentPanel* Title_Bar() const { return bar_; }
  TRxSpeedButton* Close_Button() const { return button_; }

  // The title bar's bevels and border.
  TBevelCut PBevelInner() const { return bar_->BevelInner(); }
  void SetPBevelInner(TBevelCut cut) { bar_->SetBevelInner(cut); }
  TBevelCut PBevelOuter() const { return bar_->BevelOuter(); }
  void SetPBevelOuter(TBevelCut cut) { bar_->SetBevelOuter(cut); }
  int PBevelWidth() const { return bar_->BevelWidth(); }
  void SetPBevelWidth(int width) { bar_->SetBevelWidth(width); }
  int PBorderWidth() const { return bar_->BorderWidth(); }
  void SetPBorderWidth(int width) { bar_->SetBorderWidth(width); }

  bool aCanResize() const { return flags_.aCanResize; }
  void SetaCanResize(bool on) { flags_.aCanResize = on; }
  bool AsCaption() const { return flags_.AsCaption; }
  void SetAsCaption(bool on) { flags_.AsCaption = on; }
  bool PTransparent() const { return flags_.PTransparent; }
  void SetPTransparent(bool on) { flags_.PTransparent = on; }
  bool ButtonVisible() const { return button_visible_; }
  void SetButtonVisible(bool on);
  TColor Color() const { return color_; }
  void SetColor(TColor color);

  // The hit code at a client point (edge codes 10..17, caption, transparent, client).
  int Hit_Test(const QPoint& p) const;

  // Asks OnBeforeHide (do_close preset true); unless it refused, hides and fires OnHide.
  virtual void ClosePanel();

  std::function<void(QObject* Sender, bool& do_close)> OnBeforeHide;
  TNotifyEvent OnHide;
  TNotifyEvent OnResize;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  friend class TJvOutlookTitle;
  void Title_Changed();
  void Place_Title();

  TJvOutlookTitle title_;
  TTransparentPanel* bar_;
  TRxSpeedButton* button_;
  TOutlookPanelHitFlags flags_;
  bool button_visible_ = true;
  TColor color_ = clGrayText;
  TWindowDrag drag_;
};

}  // namespace zento
