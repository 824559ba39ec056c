/*
 * Shows messages, waits and progress in the program's dialogs. It counts the progress steps
 * itself: Show_Progress sets the count to 0 and must come first, and after three calls of
 * Step_Progress the position is 3.
 */
#include "station/adapters/station_message_box.h"

#include "components/msg_box.h"
#include "components/wait_window.h"
#include "station/adapters/error_output.h"

namespace zento {

int TStation_Message_Box::Show_Message(const QString& text, const QString& caption, int flags) {
  // Written before the box opens, so the text is already logged while the box waits.
  if (Modal_Boxes_Shown()) Write_Error_Output(caption + QStringLiteral(": ") + text);
  return Msg_Box_Result(text, flags, caption);
}

void TStation_Message_Box::Show_Wait(const QString& text, const QString& caption) { Show_Wait_Window(text, caption); }

void TStation_Message_Box::Close_Wait() { Close_Wait_Window(); }

void TStation_Message_Box::Show_Progress(const QString& text, const QString& caption, int range) {
  progress_ = 0;
  Show_Progress_Window(text, caption, clSilver, 0, range);
}

void TStation_Message_Box::Step_Progress() { Set_Progress_Position(++progress_); }

void TStation_Message_Box::Close_Progress() { Close_Progress_Window(); }

}  // namespace zento
