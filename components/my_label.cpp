/*
 * Adds notifications and click handling to a plain-text QLabel. State events and caption changes
 * are reported only while Silent() is false, whereas a click does not consult it. The press rule
 * is a free function so that other labels can share it.
 */
#include "components/my_label.h"

#include "components/ex_form.h"

#include <QEvent>
#include <QMouseEvent>

namespace zento {

bool Label_Press_Falls_Through(const QWidget* label, bool as_caption, bool has_click) {
  if (has_click) return false;
  if (as_caption) return true;
  // Only the direct parent is examined, so a label inside a panel does not find the form; no
  // parent gives false.
  const auto* form = dynamic_cast<const TExForm*>(label->parentWidget());
  return form != nullptr && form->Drags_By_Client_Area();
}

// Plain text keeps a caption containing tags from being shown as rich text.
TMyLabel::TMyLabel(QWidget* parent) : QLabel(parent) { setTextFormat(Qt::PlainText); }

TMyLabel::~TMyLabel() { Begin_Destroying(); }

void TMyLabel::SetCaption(const QString& caption) {
  // Setting the same text again fires no OnChange.
  if (caption == text()) return;
  setText(caption);
  if (!Silent()) Fire(OnChange, this);
}

bool TMyLabel::event(QEvent* event) {
  if (!Silent()) {
    switch (event->type()) {
      case QEvent::ShowToParent: Fire(OnShow, this); break;
      case QEvent::HideToParent: Fire(OnHide, this); break;
      case QEvent::EnabledChange: Fire(OnEnableChanged, this); break;
      case QEvent::Enter: Fire(OnMouseEnter, this); break;
      case QEvent::Leave: Fire(OnMouseLeave, this); break;
      default: break;
    }
  }
  // Reached in the silent state too, so only the notifications are held back.
  return QLabel::event(event);
}

void TMyLabel::mousePressEvent(QMouseEvent* event) {
  // An ignored press is offered by Qt to the parent widget, and pressed_ stays unset.
  if (Label_Press_Falls_Through(this, as_caption_, static_cast<bool>(OnClick))) return event->ignore();
  pressed_ = event->button() == Qt::LeftButton;
  event->accept();
}

void TMyLabel::mouseReleaseEvent(QMouseEvent* event) {
  const bool click = pressed_ && rect().contains(event->position().toPoint());
  pressed_ = false;
  if (click) Fire(OnClick, this);
}

}  // namespace zento
