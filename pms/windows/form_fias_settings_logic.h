#pragma once
// What the FIAS technician settings window (form_fias_settings.h) decides without
// widgets: its twenty controls with their captions and settings, the values the globals
// hold, and the saving of all of them in table order.

#include <QString>

#include <array>
#include <cstdint>

namespace zento {

struct TSettings;

// One control: its name, caption, INT_VARS setting and the global it shows (a check box
// for a flag, an edit for a number of milliseconds).
struct TFias_Setting_Control {
  const char* Control;
  const char* Caption;
  const char* Setting;
  bool TSettings::* Flag;
  int32_t TSettings::* Number;
};

constexpr int Fias_Setting_Count = 20;
using TFias_Setting_Values = std::array<int32_t, Fias_Setting_Count>;

// In the order they are saved.
const std::array<TFias_Setting_Control, Fias_Setting_Count>& Fias_Setting_Controls();

// What the globals hold now, in table order (check boxes 1 or 0).
TFias_Setting_Values Fias_Setting_Current();
// Sets every global and stores it by name (INT_VARS), in table order.
void Fias_Setting_Save(const TFias_Setting_Values& values);

// The hints: of the three time-out labels ("Default 69000 ms" ...), and of the field
// switches whose change reaches the PMS only with the link's next greeting (empty for the
// others).
QString Fias_Setting_Hint(int index);
// A field switch of the greeting (marked "*" in the window).
bool Fias_Setting_Needs_Restart(int index);

}  // namespace zento
