#pragma once
// What the network card encoder's editor decides on the station's record: the entries it
// opens with, the checks of a save and what a save changes in the record (the number,
// the letter and the description, with the rename event when the number or letter
// changed). Saving the record to ROOMS is the grid's step. Main thread.

#include <QString>

#include <cstdint>

#include "devicewindows/device_editor_rules.h"

namespace zento {

struct TRoom;

struct TQuarlen_Values {
  int32_t Number = 0;
  QString Letter;       // "A".."F" or empty
  QString Description;
  QString Info;         // the address label
};

TQuarlen_Values Quarlen_Values_Of(const TRoom& device);
// The checks of OK over the live lists: the database connected, the number unused.
TDevice_Save_Check Check_Quarlen_Save(const TRoom& device, const TQuarlen_Values& values, int language);
// The entries into the record: event 19 with the old number when the number or letter
// changed, then number, letter (0 without one "A".."F") and description (30 characters).
void Apply_Quarlen_Values(TRoom& device, const TQuarlen_Values& values, int language);

// The captions of the window in language 0 / 1 / 2.
struct TQuarlen_Texts {
  QString Caption, Number_Label, Description_Label, Hint_Label, Save, Close;
};
TQuarlen_Texts Quarlen_Texts(int language);

}  // namespace zento
