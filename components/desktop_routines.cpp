#include "components/desktop_routines.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QUrl>

namespace zento {

QRect Get_Work_Area() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->availableGeometry() : QRect();
}

QUrl Shell_Target(const QString& file_or_address) {
  if (file_or_address.isEmpty()) return {};
  const QUrl url(file_or_address, QUrl::StrictMode);
  // A path has no scheme; a one-letter one would be a drive letter, which names no
  // address either.
  if (url.isValid() && url.scheme().size() >= 2) return url;
  return QUrl::fromLocalFile(QFileInfo(file_or_address).absoluteFilePath());
}

bool Shell_Open(const QString& file_or_address) {
  const QUrl target = Shell_Target(file_or_address);
  return !target.isEmpty() && QDesktopServices::openUrl(target);
}

void Wine_Fix_Form(QWidget*) {}

}  // namespace zento
