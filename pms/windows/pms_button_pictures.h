#pragma once
// The 16x16 button pictures of the PMS windows, our own drawings: add (a green plus),
// edit (a pencil) and delete (a red cross) -- items 3, 8 and 4 of the button picture list.

#include <QPixmap>

namespace zento {

enum class TPms_Button_Picture { Add = 3, Delete = 4, Edit = 8 };

QPixmap Pms_Button_Picture(TPms_Button_Picture picture);

}  // namespace zento
