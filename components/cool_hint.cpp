/*
 * Shows balloons through Qt's one application-wide tool tip and keeps the last text to recognise
 * its own.
 */
#include "components/cool_hint.h"

#include <QToolTip>
#include <QWidget>

namespace zento {

QString Balloon_Rich_Text(const QString& markup) {
  QString text = markup;
  // The pair goes first, or "\r\n" would give two breaks.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
  text.replace(QLatin1Char('\r'), QStringLiteral("<br>"));
  text.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
  return QStringLiteral("<qt>") + text + QStringLiteral("</qt>");
}

void TCoolHint2KControl::ShowHint(const QString& markup, QPoint at, QWidget* control) {
  text_ = Balloon_Rich_Text(markup);
  const QPoint global = control ? control->mapToGlobal(at) : at;
  QToolTip::showText(global, text_, control);
}

void TCoolHint2KControl::HideHint() { QToolTip::hideText(); }

// Another control's tip may be showing, hence the text comparison.
bool TCoolHint2KControl::Visible() const { return QToolTip::isVisible() && QToolTip::text() == text_; }

}  // namespace zento
