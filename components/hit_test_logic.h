#pragma once
// Answers of the mouse hit rules of the panels and forms: what a press at a point does.
// The numbers are those the window system's hit test gives, so that the edge tables read
// as they always have; a widget turns them into a system move or resize of its window, or
// lets the press go on to what lies beneath.

#include <QPoint>
#include <QSize>
#include <Qt>

namespace zento {

enum THitCode : int {
  HTTRANSPARENT = -1,  // the press belongs to what lies beneath
  HTNOWHERE = 0,
  HTCLIENT = 1,        // the control's own handling
  HTCAPTION = 2,       // a press and drag moves the window
  HTLEFT = 10,
  HTRIGHT = 11,
  HTTOP = 12,
  HTTOPLEFT = 13,
  HTTOPRIGHT = 14,
  HTBOTTOM = 15,
  HTBOTTOMLEFT = 16,
  HTBOTTOMRIGHT = 17,
};

// The window edges a resize code moves; none for every other code.
Qt::Edges Edges_Of_Hit_Code(int code);

// Whether a point lies inside a rectangle of that size at the origin, edges included (the
// window system's child walk counts the right and bottom edges as inside).
bool Contains_With_Edges(const QSize& size, const QPoint& p);

}  // namespace zento
