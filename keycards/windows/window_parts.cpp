/*
 * Creates a label or button on a given parent and sets its object name, caption and geometry in
 * one call; the Qt parent owns the control, so callers do not delete it.
 */
#include "keycards/windows/window_parts.h"

#include "components/my_label.h"
#include "components/rx_speed_button.h"

namespace zento::keycards {

TMyLabel* Named_Label(QWidget* parent, const char* name, const QString& caption, QRect geometry) {
  auto* label = new TMyLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->SetCaption(caption);
  label->setGeometry(geometry);
  return label;
}

TRxSpeedButton* Text_Button(QWidget* parent, const char* name, const QString& caption, QRect geometry) {
  auto* button = new TRxSpeedButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->SetCaption(caption);
  // Strong focus accepts both Tab and a click.
  button->setFocusPolicy(Qt::StrongFocus);
  button->setGeometry(geometry);
  return button;
}

}  // namespace zento::keycards
