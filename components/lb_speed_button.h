#pragma once
// TLbSpeedButton: the flat speed button of the editors and list windows (the graphic speed
// button, flat from the start).

#include "components/rx_speed_button.h"

namespace zento {

class TLbSpeedButton : public TRxSpeedButton {
  Q_OBJECT
 public:
  explicit TLbSpeedButton(QWidget* parent = nullptr) : TRxSpeedButton(parent) { SetFlat(true); }
};

}  // namespace zento
