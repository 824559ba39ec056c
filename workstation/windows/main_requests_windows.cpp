#include "workstation/windows/main_requests_windows.h"

#include <QRect>
#include <QWidget>

#include "components/msg_box.h"
#include "workstation/main_requests_logic.h"
#include "workstation/windows/form_please_wait.h"

namespace zento::ws {

namespace {

// Yes/No with the question icon, No as default.
constexpr int Yes_No_Question = 4 | 32 | 256;
constexpr int Answer_Yes = 6;
constexpr int Information = 64;

}  // namespace

int Select_Clean_Rooms(QWidget* owner, const QRect& rect) { return Show_Sel_Bro(owner, rect); }

void Connect_Main_Requests_Windows(TMain_Requests& requests, QWidget* main_window) {
  requests.Ask = [](const QString& text, const QString& caption) {
    return Msg_Box_Result(text, Yes_No_Question, caption) == Answer_Yes;
  };
  requests.Show_Error = [](const QString& text, const QString& caption) { Msg_Box(text, caption, Information); };
  requests.Select_Clean_Rooms = [main_window](QPoint global_under_title) {
    // A one-pixel rectangle whose bottom is the title's bottom: the dialog drops below it.
    const QPoint at = main_window ? main_window->mapFromGlobal(global_under_title) : global_under_title;
    return Select_Clean_Rooms(main_window, QRect(at - QPoint(0, 1), QSize(1, 1)));
  };
  requests.Show_Please_Wait = [main_window] { Show_Please_Wait(main_window); };
}

}  // namespace zento::ws
