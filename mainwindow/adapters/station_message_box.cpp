/*
 * Copies a message to the error output and then, where the platform can display one, runs a modal
 * box with a single OK button and returns its result.
 */
#include "mainwindow/adapters/station_message_box.h"

#include <QGuiApplication>
#include <QMessageBox>

#include "mainwindow/adapters/error_output.h"

namespace zento {

namespace {

QMessageBox::Icon Box_Icon(int flags) {
  // Bits 4 to 7 of flags choose the icon; the mask keeps other bits from upsetting the match.
  switch (flags & 0xF0) {
    case Msg_Icon_Error: return QMessageBox::Critical;
    case Msg_Icon_Question: return QMessageBox::Question;
    case Msg_Icon_Warning: return QMessageBox::Warning;
    case Msg_Icon_Info: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
  }
}

bool Display_Can_Show_Boxes() {
  const QString platform = QGuiApplication::platformName();
  return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

}  // namespace

int TStation_Message_Box::Show_Message(const QString& text, const QString& caption, int flags) {
  Write_Error_Output(caption + QStringLiteral(": ") + text);
  // The caller gets the same answer as from a pressed OK, so its flow goes on.
  if (!Display_Can_Show_Boxes()) return QMessageBox::Ok;
  QMessageBox box(Box_Icon(flags), caption, text, QMessageBox::Ok,
                  main_window_.isVisible() ? &main_window_ : nullptr);
  return box.exec();
}

}  // namespace zento
