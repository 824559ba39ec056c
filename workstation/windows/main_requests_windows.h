#pragma once
// The windows behind the main window's requests: the Yes/No questions and the error
// boxes, the clean-selection dialog under the DIRTY title and the please-wait window,
// given to the requests' logic. The grids give the rest (repaint, select, hints).

#include <QRect>

#include "mainwindow/views/sel_bro_form.h"

class QWidget;

namespace zento::ws {

class TMain_Requests;

// The clean-selection dialog is the main station's own window, shared.
using TForm_Sel_Bro_CS = TForm_Sel_Bro;

// The dialog next to rect (owner's coordinates), modal: -1 unless closed by OK, else the
// rooms (1 rented, 2 vacant, 3 all) plus 256 for "clean".
int Select_Clean_Rooms(QWidget* owner, const QRect& rect);

void Connect_Main_Requests_Windows(TMain_Requests& requests, QWidget* main_window);

}  // namespace zento::ws
