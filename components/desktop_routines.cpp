#include "components/desktop_routines.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QScreen>
#include <QUrl>

namespace zento {

QRect Get_Work_Area() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->availableGeometry() : QRect();
}

bool Shell_Open(const QString& file_or_address) {
  if (file_or_address.isEmpty()) return false;
  QUrl url(file_or_address, QUrl::StrictMode);
  // A drive-less absolute path or a relative name has no scheme; a one-letter scheme
  // would be a drive, which this platform has not.
  if (!url.isValid() || url.scheme().size() < 2) url = QUrl::fromLocalFile(file_or_address);
  return QDesktopServices::openUrl(url);
}

void Wine_Fix_Form(QWidget*) {}

}  // namespace zento
