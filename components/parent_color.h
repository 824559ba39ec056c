#pragma once
// A panel's colour taken as a percentage lighter or darker than its parent's, and kept so
// when the parent's colour changes.

#include "components/color_logic.h"

#include <QObject>

#include <functional>

class QWidget;

namespace zento {

// The parent's colour lightened by a positive percent, darkened by a negative one, the
// parent's colour itself for 0.
TColor Parent_Color_Shade(TColor parent_colour, int percent);

// The colour a widget shows as its background, as a TColor.
TColor Widget_Color(const QWidget* widget);

// Watches the parent of a control for colour changes and gives the control its shade.
class TParentColorLink : public QObject {
 public:
  // apply receives the new colour; it is called at once when percent is set.
  TParentColorLink(QWidget* control, std::function<void(TColor)> apply);

  int Percent() const { return percent_; }
  // Any percent, 0 included (the parent's own colour), follows the parent from now on.
  void SetPercent(int percent);
  // The control's colour was set directly: with percent 0 it no longer follows its parent.
  void Color_Set_Directly() { following_ = percent_ != 0; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Watch_Parent();
  void Apply();

  QWidget* control_;
  QObject* watched_ = nullptr;
  std::function<void(TColor)> apply_;
  int percent_ = 0;
  bool following_ = false;
};

}  // namespace zento
