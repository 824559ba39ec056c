#pragma once
// The label of the forms, with events for show, hide, text change, enable change and mouse
// enter and leave, and a switch that lets presses fall through to what lies beneath (a
// panel or form that drags its window) while it has no click handler.

#include "components/control_events.h"
#include "components/ex_form_logic.h"

#include <QLabel>

namespace zento {

// Whether a press on a label falls through to its parent: with AsCaption and no click
// handler, and on a borderless base form, which drags on every label without one.
bool Label_Press_Falls_Through(const QWidget* label, bool as_caption, bool has_click);

class TMyLabel : public QLabel, public TLoadingState, public TFormDragThrough {
 public:
  explicit TMyLabel(QWidget* parent = nullptr);
  ~TMyLabel() override;

  QString Caption() const { return text(); }
  void SetCaption(const QString& caption);
  bool AsCaption() const { return as_caption_; }
  void SetAsCaption(bool on) { as_caption_ = on; }

  TNotifyEvent OnShow;
  TNotifyEvent OnHide;
  TNotifyEvent OnChange;
  TNotifyEvent OnMouseEnter;
  TNotifyEvent OnMouseLeave;
  TNotifyEvent OnEnableChanged;
  TNotifyEvent OnClick;

  bool Form_Drags_Through() const override { return !OnClick; }

 protected:
  bool event(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool Silent() const { return Loading() || Destroying(); }

  bool as_caption_ = false;
  bool pressed_ = false;
};

}  // namespace zento
