#pragma once
// The rules of the room window's Room data, Other and Wake up tabs over plain values
// shared by the station's room window and the workstation's: the category
// the facilities copy passes, where the temperature offset shows, what ticking "Wakeup
// enable" fills, and the wake-up date's earliest day. QtCore only.

#include <QDate>

#include <array>
#include <cstdint>
#include <optional>

namespace zento {

// The checked category radio 1..4; 4 when none of the first three is checked.
int Copy_Category_Of(const std::array<bool, 4>& radios);

// Label8, Temp_Edit and Copy4_To_Btn: on the Other tab of a room that is not virtual.
inline bool Temp_Offset_Shown(int tab, int other_tab, bool is_virtual) { return tab == other_tab && !is_virtual; }

// Ticking "Wakeup enable" without "Daily", with an empty date and the time 00:00 fills
// today and the current time.
inline bool Wakeup_Fills_Now(bool enabled, bool daily, bool date_empty, int hour, int minute) {
  return enabled && !daily && date_empty && hour == 0 && minute == 0;
}

// The wake-up date's earliest day: today while the date shows ("Daily" hides it), none
// otherwise.
inline std::optional<QDate> Wakeup_Min_Date(bool date_visible, QDate today) {
  if (date_visible) return today;
  return std::nullopt;
}

// The room window's tab bar: the unselected tabs on the window's colour (the selected one is
// the tab painter's blue).
constexpr int32_t Room_Tab_Inactive_Colour = 207 | (202 << 8) | (232 << 16);

}  // namespace zento
