#include "mainwindow/station_link_window.h"

#include <QRegularExpression>

#include "core/events/gs_object.h"
#include "core/services/debug_log.h"
#include "database/services/message_box.h"

namespace zento {

namespace {

// A label's rich text as a plain debug line.
QString Plain_Text(const QString& rich) {
  static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
  return QString(rich).remove(tags);
}

}  // namespace

void TStation_Link_Window::Show_Socket_State(TStation_Socket socket, const QString& text, const QString& hint) {
  Debug_Line(Plain_Text(text) + QStringLiteral(" (") + hint + QLatin1Char(')'));
  if (!panel_) return;
  const int label = socket == TStation_Socket::TCP_Server ? 0 : socket == TStation_Socket::W_UDP ? 1 : 2;
  panel_->Show_State(label, text, hint);
}

void TStation_Link_Window::Show_Thread_Count(const QString& text) {
  if (panel_) panel_->Show_Thread_Count(text);
}

void TStation_Link_Window::Show_Error_Box(const QString& text, const QString& caption) {
  Message_Box().Show_Message(text, caption, Msg_Icon_Error);
}

void TStation_Link_Window::Add_Event_Line(const TGS_Object& line) {
  Debug_Line(QStringLiteral("event %1: %2 %3 %4 %5")
                 .arg(line.CODE)
                 .arg(line.ROOM_LABEL, line.EVENT_NAME, line.EXTRA_TEXT, line.TIME_STR)
                 .trimmed(),
             line.ROOM_AA);
  if (On_Event_Line) On_Event_Line(line);
}

}  // namespace zento
