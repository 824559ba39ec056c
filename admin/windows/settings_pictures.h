#pragma once
// The pictures of the settings window: the clean states beside the DND switches, the
// room grid's column layouts of the automation-column balloon and the controllers
// warning, drawn from the grid's own image lists.

#include <QImage>
#include <QPixmap>
#include <QString>

#include "admin/windows/form_settings_logic.h"

namespace zento {

// A picture of the grid's 6x6 clean-state list, enlarged so that it reads beside a check box.
QPixmap Clean_State_Pixmap(int picture);
// The title row of the room grid as the layout has it: room and customer, then the alarm
// pictures, the automation columns or both.
QImage Column_Layout_Picture(TColumn_Layout layout);
// The balloon's markup of a picture above a text.
QString Picture_Balloon(const QImage& picture, const QString& text);
QPixmap Warning_Pixmap(int size);

}  // namespace zento
