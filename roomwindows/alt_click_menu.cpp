/*
 * Filters a button's context-menu event to offer one item, captioned when the menu opens; a
 * disabled button swallows the event.
 */
#include "roomwindows/alt_click_menu.h"

#include <QContextMenuEvent>
#include <QEvent>
#include <QMenu>
#include <QWidget>

namespace zento {

// The button is also the QObject parent, so the filter is deleted with it.
TAlt_Click_Menu::TAlt_Click_Menu(QWidget* button, std::function<QString()> caption, std::function<void()> action)
    : QObject(button), caption_(std::move(caption)), action_(std::move(action)) {
  button->installEventFilter(this);
}

bool TAlt_Click_Menu::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::ContextMenu) return false;
  auto* button = static_cast<QWidget*>(watched);
  if (!button->isEnabled()) return true;
  QMenu menu(button);
  menu.addAction(caption_(), [this] { action_(); });
  menu.exec(static_cast<QContextMenuEvent*>(event)->globalPos());
  return true;
}

}  // namespace zento
