#pragma once
// The windows behind the main window's requests: the Yes/No questions and the error
// boxes, the clean-selection dialog under the DIRTY title and the please-wait window,
// given to the requests' logic. The grids give the rest (repaint, select, hints).

class QWidget;

namespace zento::ws {

class TMain_Requests;

void Connect_Main_Requests_Windows(TMain_Requests& requests, QWidget* main_window);

}  // namespace zento::ws
