#pragma once
// The desktop questions of the window programs: the screen's work area, opening a file
// or an address with the desktop's own program, and the form fix for a Windows emulation
// layer, which never runs here.

#include <QRect>
#include <QString>

class QWidget;

namespace zento {

// The primary screen without the desktop's panels and task bars (the whole screen when
// it has none); empty when no screen is known.
QRect Get_Work_Area();

// Opens a file or an address with the program the desktop gives its kind; false when
// the desktop refused. A text with a scheme (http:, mailto:...) is an address, anything
// else a local file name.
bool Shell_Open(const QString& file_or_address);

// Nothing: it only mattered under a Windows emulation layer (Is_Wine is false here).
void Wine_Fix_Form(QWidget* form);

}  // namespace zento
