/*
 * Stores the new language first and then sends the event synchronously, so a window that rereads
 * its texts in the handler finds the new language.
 */
#include "components/language_change.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include "core/events/language.h"

namespace zento {

void Notify_Language_Change() {
  const QList<QWidget*> windows = QApplication::topLevelWidgets();
  for (QWidget* window : windows) {
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(window, &change);
  }
}

void Switch_Language(int language) {
  Set_Language(language);
  Notify_Language_Change();
}

bool Grid_Setup_Texts_English() { return Grid_Setup_English; }

}  // namespace zento
