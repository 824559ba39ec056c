#pragma once
// What the device-kind picker TForm_Select_Device offers: kinds 1..9 by their item texts
// in the language, and its captions.

#include <QString>
#include <QStringList>

namespace zento {

// Item n-1 is kind n.
QStringList Device_Kind_Items(int language);

struct TSelect_Device_Captions {
  QString Title, Select, Cancel;
};
TSelect_Device_Captions Select_Device_Captions(int language);

// The kind of the selected item (row 0..8), 0 for none.
int Device_Kind_Of_Row(int row);

}  // namespace zento
