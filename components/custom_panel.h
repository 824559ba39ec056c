#pragma once
// The plain panel the own panels build on: colour, bevels, border and a caption, painted
// as the desktop's panels are; the colour events; a colour that follows the parent's by a
// percentage; and the press rule each panel gives (let it through, move the panel, move
// its form).

#include "components/alignment.h"
#include "components/color_logic.h"
#include "components/control_events.h"
#include "components/panel_as_caption_logic.h"
#include "components/window_drag.h"

#include <QWidget>

namespace zento {

class TParentColorLink;

enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };

class TCustomPanel : public QWidget, public TStateEvents {
 public:
  explicit TCustomPanel(QWidget* parent = nullptr);
  ~TCustomPanel() override;

  QString Caption() const { return caption_; }
  void SetCaption(const QString& caption);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment alignment);
  TBevelCut BevelInner() const { return bevel_inner_; }
  void SetBevelInner(TBevelCut cut);
  TBevelCut BevelOuter() const { return bevel_outer_; }
  void SetBevelOuter(TBevelCut cut);
  int BevelWidth() const { return bevel_width_; }
  void SetBevelWidth(int width);
  int BorderWidth() const { return border_width_; }
  void SetBorderWidth(int width);

  TColor Color() const { return color_; }
  void SetColor(TColor color);
  // Positive: the parent's colour lightened by this many percent; negative: darkened;
  // 0: the parent's colour.
  int ParentColorPercent() const;
  void SetParentColorPercent(int percent);

  TNotifyEvent OnColorChange;

 protected:
  // What a press at a point of the panel does; the plain panel keeps it.
  virtual TPanelPress Press_At(const QPoint&) const { return TPanelPress::Own; }

  // The plain panel's face: bevels, border, fill and caption; answers the rectangle
  // inside the bevels and border.
  QRect Paint_Plain_Panel(QPainter& painter);
  // The rectangle inside the bevels and border.
  QRect Inner_Rect() const;

  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void Apply_Color(TColor color);

  QString caption_;
  TAlignment alignment_ = taCenter;
  TBevelCut bevel_inner_ = bvNone;
  TBevelCut bevel_outer_ = bvRaised;
  int bevel_width_ = 1;
  int border_width_ = 0;
  TColor color_ = clBtnFace;
  TParentColorLink* parent_color_;
  TWindowDrag drag_;
};

}  // namespace zento
